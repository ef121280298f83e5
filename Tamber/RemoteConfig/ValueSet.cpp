#include "Tamber/RemoteConfig/ValueSet.h"

#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/RemoteConfig/ConfigText.h"

namespace Kovrin::Tamber::Core {

namespace {

void AddEntry(ValueSet& values, std::string_view key, std::string_view value) {
    if (!values.emplace(std::string(key), std::string(value)).second) {
        throw Engine::DuplicateKeyException("An item with the same key has already been added. Key: " +
                                            std::string(key));
    }
}

}  // namespace

ValueSet ValueSetText::Read(std::string_view text) {
    ValueSet values;
    text = ConfigText::Trim(text);
    if (text.empty()) return values;

    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(KEY_VALUE_SEPARATOR, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + KEY_VALUE_SEPARATOR.size();
    }

    std::string_view key = pieces.front();
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        if (piece.empty()) continue;
        const std::size_t lineFeed = piece.rfind(CONFIG_SEPARATOR);
        if (lineFeed == std::string_view::npos) {
            throw Engine::FormatException("A value-set entry has no line feed before the next key: " +
                                          std::string(piece));
        }
        AddEntry(values, key, piece.substr(0, lineFeed));
        key = piece.substr(lineFeed + 1);
    }
    AddEntry(values, key, pieces.back());
    return values;
}

bool ValueSetText::CanWrite(std::string_view key, std::string_view value) {
    if (key.find(CONFIG_SEPARATOR) != std::string_view::npos) return false;
    return key.find(KEY_VALUE_SEPARATOR) == std::string_view::npos &&
           value.find(KEY_VALUE_SEPARATOR) == std::string_view::npos;
}

std::string ValueSetText::Write(const ValueSet& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        if (!CanWrite(key, value)) {
            // Written, it would break the whole text at the next read; the rest of the set is kept.
            Log::Warning(Internal::Tag::DATA, "A value-set entry that the text cannot hold is not written: " + key);
            continue;
        }
        if (!text.empty()) text += CONFIG_SEPARATOR;
        text += key;
        text += KEY_VALUE_SEPARATOR;
        text += value;
    }
    return text;
}

}  // namespace Kovrin::Tamber::Core
