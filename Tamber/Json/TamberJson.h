#pragma once
// The SDK's JSON writer and reader: every saved record, domain file, remote-configuration value and cloud payload
// passes through here.
//
//   std::string text = TamberJson::Serialize(record);                 // compact text
//   auto copy = TamberJson::Deserialize<Record>(text);                 // a new record
//   TamberJson::PartialFill(existing, R"({"c":5})");                   // only the members the text mentions
//   JsonObject tree = TamberJson::Deserialize(text);                   // the parse tree, typed views
//   int n = TamberJson::ConvertTo<int>(tree.DictValue().find("c")->second);

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Json/JsonAttributes.h"
#include "Tamber/Json/JsonConverter.h"
#include "Tamber/Json/JsonDirectReader.h"
#include "Tamber/Json/JsonObject.h"
#include "Tamber/Json/JsonParser.h"
#include "Tamber/Json/JsonSerializer.h"

namespace Kovrin::Tamber::Tools {

class TamberJson {
public:
    // All fields: instance and class-wide, public and not.
    static constexpr int BINDING_FLAGS = 60;
    static constexpr const char* TYPE_FIELD_NAME = "__type";

    // The compact text of `obj`, members chosen by the mask; indented by Prettify when asked.
    template <class T>
    static std::string Serialize(const T& obj, int bindingFlags = BINDING_FLAGS, bool prettify = false) {
        std::string text = Serializer::Execute(obj, bindingFlags);
        if (prettify) return Prettify(text);
        return text;  // moved out, not copied as the branch of a conditional would be
    }

    // The indented form of a compact text: a line break and tabs after every opening bracket and comma, before every
    // closing bracket, and a space after every colon, outside strings. White space already there is kept.
    static std::string Prettify(std::string_view json);
    // The text without spaces, tabs and line feeds outside strings.
    static std::string Uglify(std::string_view json);

    // The parse tree; none for an empty text.
    static JsonObject Deserialize(std::string_view json) { return SafeParser::Execute(json); }
    static JsonObject Deserialize(const std::optional<std::string>& json) {
        return json ? SafeParser::Execute(*json) : JsonObject{};
    }
    static JsonObject Deserialize(const char* json) { return json ? SafeParser::Execute(json) : JsonObject{}; }
    static JsonObject Deserialize(const std::string& json) { return SafeParser::Execute(json); }

    // The text read as a new T: in one pass straight into the value where that reads the same, else through the tree.
    template <class T>
    static T Deserialize(std::string_view json, int bindingFlags = BINDING_FLAGS) {
        UnsafeConverter converter(bindingFlags);
        if constexpr (!JsonCustomConstructed<T>) {
            if (!json.empty()) {
                T value = UnsafeConverter::GetDefaultValue<T>();
                if (DirectReader(json, converter).Read(value)) return value;
            }
        }
        JsonObject tree = SafeParser::Execute(json);
        return converter.ConvertNew<T>(tree);
    }

    // Reads the text into `target` itself: a record keeps every member the text does not mention, a map keeps the
    // entries the text does not mention (both stay as they are when the text reads as none), other values are
    // replaced.
    template <class T>
    static T& PartialFill(T& target, std::string_view json, int bindingFlags = BINDING_FLAGS) {
        JsonObject tree = SafeParser::Execute(json);
        UnsafeConverter converter(bindingFlags);
        if constexpr (JsonRecord<T>) {
            if (!tree.IsNone()) converter.FillRecord(tree, target);
        } else if constexpr (detail::MapLike<T>) {
            if (!tree.IsNone()) converter.ConvertTo(tree, target);
        } else if constexpr (detail::SharedPtr<T>) {
            converter.FillShared(tree, target);
        } else {
            converter.ConvertTo(tree, target);
        }
        return target;
    }

    // `obj` as a T: itself when it is a T; its compact text when T is text; a text read as JSON; a parse tree
    // converted; anything else written and read back. A missing `obj` (null pointer, empty optional) fails with
    // NullReferenceException.
    template <class T, class U>
    static T ConvertTo(const U& obj, int bindingFlags = BINDING_FLAGS) {
        using S = std::remove_cvref_t<U>;
        if constexpr (detail::Optional<S> || detail::SharedPtr<S> || std::is_pointer_v<S>) {
            if (!obj) throw Engine::NullReferenceException();
        }
        if constexpr (std::is_same_v<S, T>) {
            return obj;
        } else if constexpr (std::is_same_v<T, std::string> && detail::Text<S>) {
            return std::string(obj);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return Serialize(obj, bindingFlags);
        } else {
            UnsafeConverter converter(bindingFlags);
            if constexpr (std::is_same_v<S, JsonObject>) {
                return converter.ConvertNew<T>(obj);
            } else if constexpr (detail::Text<S>) {
                return converter.ConvertNew<T>(SafeParser::Execute(std::string_view(obj)));
            } else {
                return converter.ConvertNew<T>(SafeParser::Execute(Serialize(obj, bindingFlags)));
            }
        }
    }
};

}  // namespace Kovrin::Tamber::Tools
