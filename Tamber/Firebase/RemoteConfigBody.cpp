/*
 * Turns an answer body into key and value pairs in one pass and stops at the first member that
 * does not fit, so the caller gets the whole set or none of it.
 */
#include "Tamber/Firebase/RemoteConfigBody.h"

#include "Tamber/Json/JsonParser.h"
#include "Tamber/RemoteConfig/ValueSet.h"

namespace Kovrin::Tamber::Data {

std::optional<RemoteConfigValues> ReadRemoteConfigBody(std::string_view body) {
    Tools::JsonObject tree;
    try {
        tree = Tools::SafeParser::Execute(body);
    } catch (...) {
        return std::nullopt;
    }
    if (!tree.IsMap()) return std::nullopt;
    const std::string_view separator = Core::ValueSetText::KEY_VALUE_SEPARATOR;
    RemoteConfigValues values;
    // An empty object skips the loop and gives an empty list, which callers can tell from the
    // nullopt of a refused body.
    for (const auto& [key, value] : tree.DictValue()) {
        if (!value.IsString()) return std::nullopt;
        std::string text = value.ToString();
        if (key.find('\n') != std::string::npos || key.find(separator) != std::string::npos ||
            text.find(separator) != std::string::npos) {
            return std::nullopt;
        }
        values.emplace_back(key, std::move(text));
    }
    return values;
}

}  // namespace Kovrin::Tamber::Data
