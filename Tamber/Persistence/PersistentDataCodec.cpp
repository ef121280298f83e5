#include "Tamber/Persistence/PersistentDataCodec.h"

#include <exception>
#include <variant>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Crypto/TamberEncryption.h"
#include "Tamber/Crypto/Utf8.h"
#include "Tamber/Persistence/GZip.h"

namespace Kovrin::Tamber::Core::PersistentDataCodec {

using Tools::JsonObject;
using Tools::TamberJson;

std::string WriteMap(const PersistentValueMap& map) { return TamberJson::Serialize(map); }

std::optional<PersistentValueMap> ReadMap(std::string_view text) {
    const JsonObject tree = TamberJson::Deserialize(text);
    if (!tree.IsMap()) return std::nullopt;
    PersistentValueMap map;
    // The writer puts the keys in the map's order, so each one normally goes at the end: the hint makes that
    // insertion constant time (a key out of order is still placed right, at the usual cost).
    for (const auto& [key, value] : tree.DictValue()) {
        switch (value.GetKind()) {
            case JsonObject::Kind::None: break;  // a member without a value is left out
            case JsonObject::Kind::Bool: map.insert_or_assign(map.end(), key, PersistentValue(*value.BoolIf())); break;
            case JsonObject::Kind::Integer:
                map.insert_or_assign(map.end(), key, PersistentValue(*value.IntegerIf()));
                break;
            case JsonObject::Kind::Float: map.insert_or_assign(map.end(), key, PersistentValue(*value.FloatIf())); break;
            case JsonObject::Kind::String:
                map.insert_or_assign(map.end(), key, PersistentValue(std::string(*value.TextIf())));
                break;
            default:
                // Objects and arrays are held as their compact text.
                map.insert_or_assign(map.end(), key, PersistentValue(TamberJson::Serialize(value)));
                break;
        }
    }
    return map;
}

std::optional<PersistentValueMap> ReadFile(const std::vector<std::uint8_t>& bytes, std::string_view key,
                                           const std::function<void(const std::string&)>& warn) {
    const GZip::Bytes plain = Tools::TamberEncryption::Decrypt(bytes, key);
    if (!GZip::IsGZip(plain)) return ReadMap(Tools::Utf8::Decode(plain));
    std::string text;
    try {
        text = Tools::Utf8::Decode(GZip::Decompress(plain));
    } catch (...) {
        warn("GZip decompression failed, reading as raw: " + Engine::ExceptionMessage(std::current_exception()));
        text = Tools::Utf8::Decode(plain);
    }
    return ReadMap(text);
}

JsonObject ToJsonObject(const PersistentValue& value) {
    return TamberJson::Deserialize(std::visit([](const auto& v) { return TamberJson::Serialize(v); }, value));
}

}  // namespace Kovrin::Tamber::Core::PersistentDataCodec
