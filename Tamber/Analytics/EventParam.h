#pragma once
// One event parameter: a text key and a value of one of the kinds senders use (32- and 64-bit integers, 32- and
// 64-bit floats, a bool, a text, an optional 64-bit float, or any JSON value). "No value" is kept as such: the
// adapters drop it from what they send, while listeners still see it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "Tamber/Json/JsonObject.h"

namespace Kovrin::Tamber::GameData {

struct EventParam {
    using Value = std::variant<std::monostate, std::int32_t, std::int64_t, float, double, bool, std::string,
                               Tools::JsonObject>;

    EventParam(std::string key, std::int32_t value) : Key(std::move(key)), Data(value) {}
    EventParam(std::string key, std::int64_t value) : Key(std::move(key)), Data(value) {}
    EventParam(std::string key, float value) : Key(std::move(key)), Data(value) {}
    EventParam(std::string key, double value) : Key(std::move(key)), Data(value) {}
    EventParam(std::string key, bool value) : Key(std::move(key)), Data(value) {}
    EventParam(std::string key, std::string value) : Key(std::move(key)), Data(std::move(value)) {}
    EventParam(std::string key, const char* value) : Key(std::move(key)) {
        if (value) Data = std::string(value);
    }
    EventParam(std::string key, std::optional<double> value) : Key(std::move(key)) {
        if (value) Data = *value;
    }
    EventParam(std::string key, Tools::JsonObject value) : Key(std::move(key)), Data(std::move(value)) {}
    EventParam(std::string key, std::nullptr_t) : Key(std::move(key)) {}

    std::string Key;
    Value Data;

    bool HasValue() const { return !std::holds_alternative<std::monostate>(Data); }
    // Either integer kind widened; none for every other kind.
    std::optional<std::int64_t> AsInteger() const;
    // Either float kind (or an integer) as a 64-bit float; none for every other kind.
    std::optional<double> AsDouble() const;
    // The value as JSON (none for no value).
    Tools::JsonObject ToJson() const;
    // The value as invariant text: decimal integers, shortest round-trip floats, the text itself, "True"/"False",
    // JSON text for any other value, "" for no value.
    std::string ValueText() const;
    // Key, ": " and the JSON text of the value.
    std::string ToString() const;
    // (key, text) for the attribution service; the text is none for no value.
    std::pair<std::string, std::optional<std::string>> ToAppsflyerParameter() const;
};

}  // namespace Kovrin::Tamber::GameData
