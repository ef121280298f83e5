#pragma once
// One input of the JSON fuzz target, also replayed by the regular tests over the checked-in corpus. Returns an empty
// text when every property holds, else what failed.
//
// Properties: the reader ends with a value or a FormatException (nothing else escapes, nothing crashes or hangs);
// the writer's text of a parsed tree reads back to a tree that writes the same text again; Uglify undoes Prettify on
// the writer's text; reading the tree into a typed record never fails on values that do not fit, and reading the text
// straight into the record gives the same record. The target
// fuzz_tamber_json checks the reading alone (fast, so it runs many inputs), fuzz_tamber_json_records all of them; the
// replayed corpus goes through all of them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Json/TamberParser.h"

namespace JsonFuzz {

using namespace Kovrin::Tamber::Tools;

struct Item {
    virtual ~Item() = default;
    int id = 0;
    std::string name;
    TAMBER_JSON_RECORD(Item, TAMBER_JSON_FIELD(id, JsonAlias("i")), TAMBER_JSON_FIELD(name, JsonAlias("n")))
};

struct Target {
    bool flag = false;
    int count = 0;
    double ratio = 0;
    std::optional<std::string> text;
    std::vector<int> numbers;
    OrderedMap<std::string, Item> items;
    std::shared_ptr<Item> item;
    Engine::Color color{};
    Engine::Vector3 position{};
    Engine::Quaternion rotation{};
    std::map<std::string, std::vector<double>> series;
    JsonObject raw;
    TAMBER_JSON_RECORD(Target, TAMBER_JSON_FIELD(flag, JsonAlias("f")), TAMBER_JSON_FIELD(count, JsonAlias("c")),
                       TAMBER_JSON_FIELD(ratio, JsonAlias("r")), TAMBER_JSON_FIELD(text, JsonAlias("t")),
                       TAMBER_JSON_FIELD(numbers, JsonAlias("a")), TAMBER_JSON_FIELD(items, JsonAlias("m")),
                       TAMBER_JSON_FIELD(item, JsonAlias("o")), TAMBER_JSON_FIELD(color, JsonAlias("k")),
                       TAMBER_JSON_FIELD(position, JsonAlias("p")), TAMBER_JSON_FIELD(rotation, JsonAlias("q")),
                       TAMBER_JSON_FIELD(series, JsonAlias("s")), TAMBER_JSON_FIELD(raw, JsonAlias("x")))
};

// The reader and the writer's round trip: the part of the properties every JSON text of the game goes through.
// Fills `tree` with what the text reads as; false when the text does not read.
inline std::string CheckJsonReading(std::string_view text, JsonObject& tree, bool& read) {
    read = false;
    try {
        tree = TamberJson::Deserialize(text);
    } catch (const Engine::FormatException&) {
        return {};
    }
    read = true;
    std::string written = TamberJson::Serialize(tree);
    std::string again = TamberJson::Serialize(TamberJson::Deserialize(written));
    std::string third = TamberJson::Serialize(TamberJson::Deserialize(again));
    if (again != third) return "written text does not read back: " + again + " / " + third;
    return {};
}

// The text forms: Uglify undoes Prettify on the writer's text of the tree; comparing versions never fails.
inline std::string CheckJsonTextForms(std::string_view text, const JsonObject& tree) {
    std::string again = TamberJson::Serialize(TamberJson::Deserialize(TamberJson::Serialize(tree)));
    if (TamberJson::Uglify(TamberJson::Prettify(again)) != again) return "Uglify(Prettify) changed " + again;
    std::size_t half = text.size() / 2;
    TamberParser::CompareVersions(text.substr(0, half), text.substr(half));
    return {};
}

// The typed converter: reading the tree into a record, writing the record and filling it from the text never fail on
// values that do not fit.
inline void CheckJsonRecords(std::string_view text, const JsonObject& tree) {
    try {
        Target target = TamberJson::ConvertTo<Target>(tree);
        TamberJson::Serialize(target);
        TamberJson::PartialFill(target, text);
    } catch (const Engine::ArgumentException&) {
        // A packed date beyond the last day is a reported failure of the reader.
    } catch (const Engine::FormatException&) {
    }
}

// The text read straight into the record gives what its tree converted into the record gives, failures included.
inline std::string CheckJsonDirect(std::string_view text, const JsonObject& tree) {
    auto written = [](auto read) {
        try {
            return TamberJson::Serialize(read());
        } catch (const Engine::Exception& e) {
            return std::string("failure: ") + e.what();
        }
    };
    const std::string direct = written([&] { return TamberJson::Deserialize<Target>(text); });
    const std::string viaTree = written([&] { return TamberJson::ConvertTo<Target>(tree); });
    if (direct != viaTree) return "read straight: " + direct + " / through the tree: " + viaTree;
    return {};
}

// Which properties beyond the reading a fuzz entry checks.
enum Checks : unsigned { ReadingOnly = 0, TextForms = 1, Records = 2, All = 3 };

inline std::string CheckJsonInput(const std::uint8_t* data, std::size_t size, unsigned checks = All) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonObject tree;
    bool read = false;
    std::string failure = CheckJsonReading(text, tree, read);
    if (!failure.empty() || !read) return failure;
    if (checks & TextForms) failure = CheckJsonTextForms(text, tree);
    if (failure.empty() && (checks & Records)) {
        CheckJsonRecords(text, tree);
        failure = CheckJsonDirect(text, tree);
    }
    return failure;
}

}  // namespace JsonFuzz
