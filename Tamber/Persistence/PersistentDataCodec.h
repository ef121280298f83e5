#pragma once
// The text form of a domain's map and the conversions of stored values on reading, both by TamberJson. The text is
// the compact TamberJson form of a map from keys to values: texts and characters as JSON strings, booleans True and
// False, integers in decimal, 32-bit floats with 7 and 64-bit floats with 15 significant digits.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Json/TamberJson.h"
#include "Tamber/Persistence/PersistentValue.h"

namespace Kovrin::Tamber::Core::PersistentDataCodec {

// The compact text of the whole map.
std::string WriteMap(const PersistentValueMap& map);
// The text read as a map: nothing when it does not hold a JSON object. The reader stops after the top-level object,
// so trailing padding is ignored. Whole numbers come back as 64-bit integers, other numbers as 64-bit floats, and
// objects and arrays as their compact text; members without a value (null or an unknown word) are left out.
// Throws Engine::FormatException when the text ends inside the object.
std::optional<PersistentValueMap> ReadMap(std::string_view text);

// The map a domain file holds: its bytes deciphered with the domain's key, inflated when they start as gzip (bytes that
// do not inflate are read as they stand, after `warn` has the reason), decoded as UTF-8 and read by ReadMap. The file
// on disk is outside input (a crash can cut it short, a copy from another device can hold anything): whatever the
// bytes, this returns a map, nothing, or throws.
std::optional<PersistentValueMap> ReadFile(const std::vector<std::uint8_t>& bytes, std::string_view key,
                                           const std::function<void(const std::string&)>& warn);

// The value as the reader's parse tree holds it after a round trip through the text.
Tools::JsonObject ToJsonObject(const PersistentValue& value);

// A stored value as a primitive or text target. A value of exactly that type is returned as it is; any other is
// converted by TamberJson (a value that does not convert gives the target's default value).
template <class T>
T ConvertTo(const PersistentValue& value) {
    static_assert(IsPersistentPrimitive<T>, "ConvertTo takes primitive or text targets");
    if (const T* same = std::get_if<T>(&value)) return *same;
    return Tools::TamberJson::ConvertTo<T>(ToJsonObject(value));
}

}  // namespace Kovrin::Tamber::Core::PersistentDataCodec
