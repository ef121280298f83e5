// Writing and reading the same data with TamberJson, nlohmann-json and RapidJSON: a domain-like map of a few hundred
// mixed entries and a list of nested records. Each library writes and reads its own text of that data; the figures
// are bytes of text per second. A shipped 300-level set file is read too, by TamberJson into its records and by
// RapidJSON into its tree.
//
// Trees of growing texts, each read by TamberJson and RapidJSON in one pair: the same data with 300 (about 40 KB),
// 10,000 (1.25 MB) and 150,000 (19 MB) records, and arrays of 4 K, 64 K and 1 M small objects (a figure per
// object). Pair them with --benchmark_filter=Size and --benchmark_repetitions, under taskset.

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "Tamber/Json/TamberJson.h"
#include "_Game/Levels/Level.h"

namespace {

using namespace Kovrin::Tamber::Tools;
using Value = std::variant<bool, std::int64_t, double, std::string>;

// The aliases are the same one-letter keys that ToNlohmann writes by hand, here and in the two
// records below; change an alias and its key there together, or the texts stop describing the same
// data.
struct Reward {
    std::string kind;
    int amount = 0;
    TAMBER_JSON_RECORD(Reward, TAMBER_JSON_FIELD(kind, JsonAlias("k")), TAMBER_JSON_FIELD(amount, JsonAlias("a")))
};

struct LevelRecord {
    int level = 0;
    std::string word;
    double score = 0;
    bool solved = false;
    std::vector<int> stars;
    std::vector<Reward> rewards;
    TAMBER_JSON_RECORD(LevelRecord, TAMBER_JSON_FIELD(level, JsonAlias("l")), TAMBER_JSON_FIELD(word, JsonAlias("w")),
                       TAMBER_JSON_FIELD(score, JsonAlias("s")), TAMBER_JSON_FIELD(solved, JsonAlias("d")),
                       TAMBER_JSON_FIELD(stars, JsonAlias("t")), TAMBER_JSON_FIELD(rewards, JsonAlias("r")))
};

// The alias "l" names the list of levels here and the level number inside LevelRecord. The two
// never clash, since they sit in objects of different depth.
struct BenchData {
    OrderedMap<std::string, Value> values;
    std::vector<LevelRecord> levels;
    TAMBER_JSON_RECORD(BenchData, TAMBER_JSON_FIELD(values, JsonAlias("v")), TAMBER_JSON_FIELD(levels, JsonAlias("l")))
};

// Nothing here is random, so every library and every run gets identical data. Only the number of
// records varies; the 400 mixed entries stay, and so weigh less in the larger texts.
BenchData MakeData(int levels = 300) {
    BenchData data;
    for (int i = 0; i < 400; ++i) {
        std::string key = "DUZ.Entry." + std::to_string(i);
        // The remainder picks the type, giving 100 entries of each. Case 0 sees only multiples of
        // 4, so its test on 8 alternates: true for 0, false for 4, true for 8.
        switch (i % 4) {
            case 0: data.values.InsertOrAssign(key, Value(i % 8 == 0)); break;
            // The product is computed in 64 bits, which also selects the integer alternative of
            // the variant. The largest, at i = 397, is 490,123,099.
            case 1: data.values.InsertOrAssign(key, Value(std::int64_t{i} * 1234567)); break;
            case 2: data.values.InsertOrAssign(key, Value(i * 0.37)); break;
            // The quotes inside the value make each writer escape and each reader unescape: i = 3
            // gives the value text value "3" with words.
            default: data.values.InsertOrAssign(key, Value("text value \"" + std::to_string(i) + "\" with words")); break;
        }
    }
    for (int i = 0; i < levels; ++i) {
        LevelRecord level;
        level.level = i;
        level.word = "WORD" + std::to_string(i * 7);
        // A multiple of 10.25 is exact in binary and prints briefly (i = 3 gives 30.75), unlike
        // many of the products with 0.37 above.
        level.score = i * 10.25;
        level.solved = i % 3 == 0;
        // The three values are a rotation of 0, 1, 2: level 4 gets 1, 2, 0.
        level.stars = {i % 3, (i + 1) % 3, (i + 2) % 3};
        level.rewards = {Reward{"coins", i * 5}, Reward{"hint", 1}};
        data.levels.push_back(level);
    }
    return data;
}

// Builds the tree by hand in the key order of the records; ordered_json keeps insertion order
// where the plain json type would sort the keys. Its dump also feeds RapidText and SizedText, so a
// change here alters the RapidJSON figures and the sized TamberJson ones too.
nlohmann::ordered_json ToNlohmann(const BenchData& data) {
    nlohmann::ordered_json j;
    // Made an object explicitly, because a default value is null and an empty map would then be
    // written as null instead of {}.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : data.values) {
        // The visitor assigns the alternative actually held, so a bool stays a JSON bool and an
        // integer does not turn into a double.
        std::visit([&](const auto& v) { values[key] = v; }, value);
    }
    j["v"] = values;
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelRecord& l : data.levels) {
        nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
        // A braced list whose items are all pairs led by a string becomes an object in
        // nlohmann-json, so each push adds one {"k":..., "a":...}. The level below relies on the
        // same rule.
        for (const Reward& r : l.rewards) rewards.push_back({{"k", r.kind}, {"a", r.amount}});
        levels.push_back({{"l", l.level}, {"w", l.word}, {"s", l.score}, {"d", l.solved}, {"t", l.stars},
                          {"r", rewards}});
    }
    j["l"] = levels;
    return j;
}

// Built at the first call, which each benchmark makes before its timed loop, so the construction
// is never measured.
const BenchData& Data() {
    static const BenchData data = MakeData();
    return data;
}

// The string is made and freed inside the loop, so its allocation and release count in the time,
// as they do in the other write benchmarks.
void BM_TamberJson_WriteRecord(benchmark::State& state) {
    const BenchData& data = Data();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = TamberJson::Serialize(data);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_TamberJson_WriteRecord);

// The tree comes from a round trip through text before the timing starts; the loop measures only
// writing untyped nodes, to set against the typed records above.
void BM_TamberJson_WriteTree(benchmark::State& state) {
    const JsonObject tree = TamberJson::Deserialize(TamberJson::Serialize(Data()));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = TamberJson::Serialize(tree);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_TamberJson_WriteTree);

// The tree is destroyed at the end of each iteration, so the figure covers building and freeing
// it. The other read benchmarks work the same way.
void BM_TamberJson_ReadTree(benchmark::State& state) {
    const std::string text = TamberJson::Serialize(Data());
    for (auto _ : state) {
        JsonObject tree = TamberJson::Deserialize(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TamberJson_ReadTree);

// Reads straight into BenchData, so matching keys to fields and converting values is part of the
// time, which the tree read does not have.
void BM_TamberJson_ReadRecord(benchmark::State& state) {
    const std::string text = TamberJson::Serialize(Data());
    for (auto _ : state) {
        BenchData data = TamberJson::Deserialize<BenchData>(text);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TamberJson_ReadRecord);

void BM_Nlohmann_Write(benchmark::State& state) {
    const nlohmann::ordered_json j = ToNlohmann(Data());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = j.dump();
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_Nlohmann_Write);

void BM_Nlohmann_Read(benchmark::State& state) {
    const std::string text = ToNlohmann(Data()).dump();
    for (auto _ : state) {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Nlohmann_Read);

// Passes nlohmann's text through a RapidJSON document and writer, so the benchmarks below use text
// as RapidJSON itself formats it. Parse copies the strings into the document, so the temporary
// dump may die at the end of that statement.
std::string RapidText() {
    rapidjson::Document doc;
    doc.Parse(ToNlohmann(Data()).dump().c_str());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return buffer.GetString();
}

void BM_RapidJson_Write(benchmark::State& state) {
    rapidjson::Document doc;
    doc.Parse(RapidText().c_str());
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new buffer each time makes its growth part of the measurement, as it is for the
        // libraries that return a fresh string.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        doc.Accept(writer);
        // Copies the output so that this run also ends with an owned std::string, like the other
        // writers; the copy is timed.
        std::string text(buffer.GetString(), buffer.GetSize());
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_RapidJson_Write);

void BM_RapidJson_Read(benchmark::State& state) {
    const std::string text = RapidText();
    for (auto _ : state) {
        // A fresh document per iteration keeps its allocator from carrying memory over from the
        // previous parse. This form of Parse leaves the source text unmodified, so it can be read
        // again.
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJson_Read);

// The text of the data with this many records, made once per count.
const std::string& SizedText(int levels) {
    // Nodes of a std::map do not move on insertion, so a reference returned for one count stays
    // valid when another is added. The texts live until the program ends.
    static std::map<int, std::string> texts;
    // Inserts an empty string only if the count is new; the flag then tells whether the text still
    // has to be made. Both readers of a pair therefore get the very same bytes.
    auto [at, made] = texts.try_emplace(levels);
    if (made) at->second = ToNlohmann(MakeData(levels)).dump();  // plain JSON, which both readers take
    return at->second;
}

// An array of this many small objects, made once per count.
const std::string& SmallObjectsText(int count) {
    static std::map<int, std::string> texts;
    auto [at, made] = texts.try_emplace(count);
    if (made) {
        std::string& text = at->second;
        text += '[';
        for (int i = 0; i < count; ++i) {
            if (i > 0) text += ',';
            // For i = 1000 this appends {"id":1000,"w":"W3","s":0.5}, since 1000 % 997 is 3 and
            // 1000 % 50 is 0.
            text += R"({"id":)" + std::to_string(i) + R"(,"w":"W)" + std::to_string(i % 997) + R"(","s":)" +
                    std::to_string(i % 50) + ".5}";
        }
        text += ']';
    }
    return at->second;
}

void ReadTamberTree(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        JsonObject tree = TamberJson::Deserialize(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
void ReadRapidTree(benchmark::State& state, const std::string& text) {
    // A trial parse outside the timing: a parse that stops at an error would otherwise show up as
    // a very fast one. The trial document is freed when the if statement ends, before the loop
    // begins.
    if (rapidjson::Document doc; doc.Parse(text.c_str(), text.size()).HasParseError()) {
        state.SkipWithError("RapidJSON does not read the text");
        return;
    }
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
void PerObject(benchmark::State& state) {
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Size_TamberJson_Tree(benchmark::State& state) {
    ReadTamberTree(state, SizedText(static_cast<int>(state.range(0))));
}
void BM_Size_RapidJson_Tree(benchmark::State& state) {
    ReadRapidTree(state, SizedText(static_cast<int>(state.range(0))));
}
void BM_Size_TamberJson_SmallObjects(benchmark::State& state) {
    ReadTamberTree(state, SmallObjectsText(static_cast<int>(state.range(0))));
    PerObject(state);
}
void BM_Size_RapidJson_SmallObjects(benchmark::State& state) {
    ReadRapidTree(state, SmallObjectsText(static_cast<int>(state.range(0))));
    PerObject(state);
}
// Keep the arguments equal within each pair, so that the rows compare like with like and share one
// cached text.
BENCHMARK(BM_Size_TamberJson_Tree)->Arg(300)->Arg(10000)->Arg(150000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Size_RapidJson_Tree)->Arg(300)->Arg(10000)->Arg(150000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Size_TamberJson_SmallObjects)->Arg(4096)->Arg(65536)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Size_RapidJson_SmallObjects)->Arg(4096)->Arg(65536)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// The path is a macro set by the build. Binary mode keeps the bytes as they are on disk, so the
// byte rates refer to the file's real size.
const std::string& LevelSetText() {
    static const std::string text = [] {
        std::ifstream file(LEXALINE_LEVEL_SET_FILE, std::ios::binary);
        std::ostringstream out;
        out << file.rdbuf();
        return out.str();
    }();
    return text;
}

void BM_TamberJson_ReadLevelSet(benchmark::State& state) {
    const std::string& text = LevelSetText();
    std::size_t levels = 0;
    for (auto _ : state) {
        auto set = TamberJson::Deserialize<Lexaline::LevelsContracts::LevelCollection>(text);
        // Keeps the count of the last read, 0 when the collection has no list, so the report shows
        // how many levels were really read.
        levels = set._levels ? set._levels->size() : 0;
        benchmark::DoNotOptimize(set);
    }
    state.counters["levels"] = static_cast<double>(levels);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TamberJson_ReadLevelSet);

// The same file without the typed records: the direct counterpart of the RapidJSON run below,
// while the gap to the run above shows what filling the records changes.
void BM_TamberJson_ReadLevelSetTree(benchmark::State& state) {
    const std::string& text = LevelSetText();
    for (auto _ : state) {
        JsonObject tree = TamberJson::Deserialize(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TamberJson_ReadLevelSetTree);

void BM_RapidJson_ReadLevelSet(benchmark::State& state) {
    const std::string& text = LevelSetText();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJson_ReadLevelSet);

}  // namespace
