/*
 * Converts an event parameter's variant value to numbers, JSON and text for the senders. The
 * visitors choose a branch by the held type at compile time, and ToString and ToAppsflyerParameter
 * build on ToJson and ValueText.
 */
#include "Tamber/Analytics/EventParam.h"

#include <charconv>

#include "Tamber/Json/TamberJson.h"

namespace Kovrin::Tamber::GameData {

namespace {

template <class F>
std::string ShortestText(F value) {
    char buffer[64];
    // Without a format argument, to_chars writes the shortest text that reads back as the same F,
    // whatever the locale: 0.1f gives "0.1". It adds no terminating zero, hence the string built
    // from the range.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

}  // namespace

// get_if matches the held type exactly, so a bool is not taken for an integer.
std::optional<std::int64_t> EventParam::AsInteger() const {
    if (const auto* i = std::get_if<std::int32_t>(&Data)) return *i;
    if (const auto* l = std::get_if<std::int64_t>(&Data)) return *l;
    return std::nullopt;
}

std::optional<double> EventParam::AsDouble() const {
    if (const auto* f = std::get_if<float>(&Data)) return static_cast<double>(*f);
    if (const auto* d = std::get_if<double>(&Data)) return *d;
    // Integers beyond 2^53 may be rounded here: 9007199254740993 becomes 9007199254740992.
    if (auto i = AsInteger()) return static_cast<double>(*i);
    return std::nullopt;
}

Tools::JsonObject EventParam::ToJson() const {
    return std::visit(
        [](const auto& v) -> Tools::JsonObject {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else {
                return Tools::JsonObject(v);
            }
        },
        Data);
}

std::string EventParam::ValueText() const {
    return std::visit(
        [this](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return ShortestText(v);
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                return Tools::TamberJson::Serialize(ToJson());
            }
        },
        Data);
}

std::string EventParam::ToString() const {
    // A 32-bit float keeps its own shortest text (the JSON value would widen it to a 64-bit float first).
    if (std::holds_alternative<float>(Data)) return Key + ": " + ValueText();
    // Texts appear quoted here because they pass through JSON, while ValueText returns them bare.
    return Key + ": " + Tools::TamberJson::Serialize(ToJson());
}

std::pair<std::string, std::optional<std::string>> EventParam::ToAppsflyerParameter() const {
    if (!HasValue()) return {Key, std::nullopt};
    // A bool takes the JSON route to be sent as lower-case "true" or "false"; ValueText would give
    // "True" or "False".
    if (std::holds_alternative<bool>(Data)) return {Key, Tools::TamberJson::Serialize(ToJson())};
    return {Key, ValueText()};
}

}  // namespace Kovrin::Tamber::GameData
