#pragma once
// The JSON writer: values into the compact text, byte for byte as the stored files and peers expect it (no white
// space, True/False, 7- and 15-digit floats, enumerations as numbers, packed dates, "#RRGGBBAA" colours, "__type" for
// a record whose run-time class differs from its place).

#include <atomic>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Json/JsonAttributes.h"
#include "Tamber/Json/JsonFormat.h"
#include "Tamber/Json/JsonObject.h"
#include "Tamber/Json/JsonTextBuffer.h"
#include "Tamber/Json/JsonTypes.h"

namespace Kovrin::Tamber::Tools {

namespace detail {

template <class V>
bool IsNoneValue(const V& value) {
    if constexpr (Optional<V> || SharedPtr<V>) {
        return !value;
    } else if constexpr (std::is_same_v<V, JsonObject>) {
        return value.IsNone();
    } else if constexpr (std::is_pointer_v<V>) {
        return value == nullptr;
    } else {
        (void)value;
        return false;
    }
}

template <class V, class D>
bool EqualsDefault(const V& value, const D& def) {
    if constexpr (Optional<V>) {
        return value.has_value() && EqualsDefault(*value, def);
    } else if constexpr (Text<V> && Text<D>) {
        if constexpr (std::is_pointer_v<D>) {
            if (def == nullptr) return false;
        }
        if constexpr (std::is_pointer_v<V>) {
            if (value == nullptr) return false;
        }
        return std::string_view(value) == std::string_view(def);
    } else {
        static_assert(std::is_same_v<V, D>,
                      "the default of JsonIgnoreIfDefaultValue must have the member's type (write INT32_MIN, not "
                      "-2147483648, for a 32-bit member)");
        return value == def;
    }
}

template <class Desc, class V>
bool SkipAsDefault(const Desc& desc, const V& value) {
    if constexpr (!Desc::HasDefaultMarker) {
        (void)desc;
        (void)value;
        return false;
    } else if constexpr (std::is_same_v<typename Desc::DefaultMarker, JsonIgnoreIfDefaultValue<void>>) {
        return IsNoneValue(value);
    } else {
        return !IsNoneValue(value) && EqualsDefault(value, desc.defaultMarker.DefaultValue);
    }
}

// Whether two members of record T can share a key for the mask (bit 1), and whether one is keyed "__type" (bit 2):
// worked out once per record and mask, so that records without such keys skip the per-write check.
template <class T>
int RecordKeyFacts(int mask) {
    static std::atomic<int> cache[64];
    int slot = mask & 63;
    int known = cache[slot].load(std::memory_order_relaxed);
    if (known != 0) return known & 3;
    std::vector<const char*> keys;
    int facts = 0;
    ForEachMember<T>(mask, [&](const auto& desc) {
        if (desc.ignore) return;
        const char* key = desc.Key();
        for (const char* k : keys) {
            if (std::strcmp(k, key) == 0) facts |= 1;
        }
        if (std::strcmp(key, "__type") == 0) facts |= 2;
        keys.push_back(key);
    });
    cache[slot].store(facts | 4, std::memory_order_relaxed);
    return facts;
}

// The class declared for a place holding a V: the pointee of a shared pointer, else V itself.
template <class V>
const Engine::TypeInfo* DeclaredTypeOf() {
    if constexpr (SharedPtr<V>) {
        return &Engine::TypeOf<typename V::element_type>();
    } else {
        return &Engine::TypeOf<V>();
    }
}

}  // namespace detail

class Serializer {
public:
    // Containers and records nested deeper than this fail the write (a cyclic graph of shared records, for example).
    // Every array and object of the text counts, as in the reader, so that whatever is written reads back.
    static constexpr int MaxDepth = 256;

    explicit Serializer(int bindingFlags) : _bindingFlags(bindingFlags) {}

    template <class T>
    static std::string Execute(const T& obj, int bindingFlags) {
        Serializer serializer(bindingFlags);
        // The text is built in the thread's own buffer, which keeps its room from one write to the next, and copied
        // out once at its final size. A write made while another is under way builds its own.
        JsonTextBuffer::Lease lease(serializer._out);
        serializer.SerializeValue(obj);
        return serializer.Text();
    }

    // Writes a value by its kind; a record written here never carries a type member.
    template <class T>
    void SerializeValue(const T& value);
    // Writes a value standing at a place that declares its own static type: a shared record whose run-time class
    // differs gets the type member.
    template <class T>
    void SerializeAt(const T& value) {
        if constexpr (detail::SharedPtr<T>) {
            SerializePointer(value, true, detail::DeclaredTypeOf<T>());
        } else {
            SerializeValue(value);
        }
    }
    // The same for a place that declares `declared` (none: the general object type).
    template <class T>
    void SerializeAtDeclared(const T& value, const Engine::TypeInfo* declared) {
        if constexpr (detail::SharedPtr<T>) {
            SerializePointer(value, true, declared);
        } else {
            SerializeValue(value);
        }
    }

    void SerializeJson(const JsonObject& value);
    void SerializeString(std::string_view text) {
        // Most texts need no escape: they go in with their quotes in one step.
        if (JsonFormat::IsPlainString(text)) return WriteQuotedPlain(text, 0, 0);
        JsonFormat::AppendQuoted(_out, text);
    }
    // The packed date number, or the date in `format` when it is given and not empty; quoted.
    void SerializeDateTime(const Engine::DateTime& value, const char* format);
    void SerializeColor(const Engine::Color& color) {
        char* at = _out.Room(JsonFormat::kColorRoom + 2);
        *at = '"';
        at = JsonFormat::WriteColor(at + 1, color);
        *at = '"';
        _out.EndAt(at + 1);
    }

    template <class T>
    void SerializeClassOrStruct(const T& obj, const Engine::TypeInfo* overridingType);

    // The text written so far.
    std::string Text() const { return std::string(_out.View()); }
    int Flags() const { return _bindingFlags; }

private:
    class Nest {
    public:
        explicit Nest(Serializer& s) : _s(s) {
            if (++_s._depth > MaxDepth) {
                --_s._depth;
                throw Engine::InvalidOperationException("The value nests deeper than " + std::to_string(MaxDepth) +
                                                        " levels.");
            }
        }
        ~Nest() { --_s._depth; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Serializer& _s;
    };

    template <class P>
    void SerializePointer(const P& pointer, bool placeCheck, const Engine::TypeInfo* declared);
    template <class R>
    void SerializeEnumerable(const R& range);
    // A stack from top to bottom, a queue from front to back, taken from a copy.
    template <class A>
    void SerializeDrained(A copy);
    template <class M>
    void SerializeDictionary(const M& map);
    template <class T>
    void SerializeTuple(const T& tuple);
    template <class V>
    void SerializeFloats(const V& value);
    void SerializeFloat(float value) { WriteGeneral(static_cast<double>(value), 7); }
    void WriteGeneral(double value, int digits) {
        _out.EndAt(JsonFormat::WriteGeneral(_out.Room(JsonFormat::kGeneralRoom), value, digits));
    }
    void WriteInteger(std::int64_t value) {
        _out.EndAt(JsonFormat::WriteInteger(_out.Room(JsonFormat::kIntegerRoom), value));
    }
    // A text that needs no escape with its quotes, and `before` and `after` (when not 0) around them, in one step.
    void WriteQuotedPlain(std::string_view text, char before, char after) {
        char* at = _out.Room(text.size() + 4);
        if (before) *at++ = before;
        *at++ = '"';
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        at += text.size();
        *at++ = '"';
        if (after) *at++ = after;
        _out.EndAt(at);
    }
    void SerializeCharacter(std::uint32_t unit);
    // A member's key and colon, after a comma when `comma`; a key that needs no escape goes in one step.
    void WriteKey(std::string_view key, bool comma) {
        if (JsonFormat::IsPlainString(key)) return WriteQuotedPlain(key, comma ? ',' : '\0', ':');
        if (comma) _out.Put(',');
        JsonFormat::AppendQuoted(_out, key);
        _out.Put(':');
    }

    JsonTextBuffer _out;
    int _bindingFlags;
    int _depth = 0;
};

template <class T>
void Serializer::SerializeValue(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t> || std::is_same_v<V, std::monostate>) {
        _out.Put("null");
    } else if constexpr (detail::Optional<V>) {
        if (!value) {
            _out.Put("null");
        } else {
            SerializeValue(*value);
        }
    } else if constexpr (detail::SharedPtr<V>) {
        SerializePointer(value, false, nullptr);
    } else if constexpr (detail::Text<V>) {
        if constexpr (std::is_pointer_v<V>) {
            if (!value) {
                _out.Put("null");
                return;
            }
        }
        SerializeString(value);
    } else if constexpr (std::is_same_v<V, bool>) {
        _out.Put(value ? std::string_view("True") : std::string_view("False"));
    } else if constexpr (detail::Character<V>) {
        SerializeCharacter(static_cast<std::uint32_t>(
            std::is_same_v<V, char> ? static_cast<unsigned char>(value) : static_cast<std::uint32_t>(value)));
    } else if constexpr (detail::Integer<V>) {
        if constexpr (std::is_signed_v<V>) {
            WriteInteger(static_cast<std::int64_t>(value));
        } else {
            _out.EndAt(JsonFormat::WriteUnsigned(_out.Room(JsonFormat::kIntegerRoom), static_cast<std::uint64_t>(value)));
        }
    } else if constexpr (std::is_same_v<V, float>) {
        SerializeFloat(value);
    } else if constexpr (detail::Floating<V>) {
        WriteGeneral(static_cast<double>(value), 15);
    } else if constexpr (detail::Enumeration<V>) {
        if constexpr (std::is_same_v<std::underlying_type_t<V>, std::int32_t>) {
            WriteInteger(static_cast<std::int64_t>(static_cast<std::int32_t>(value)));
        } else {
            throw Engine::InvalidCastException();
        }
    } else if constexpr (std::is_same_v<V, Engine::DateTime>) {
        SerializeDateTime(value, nullptr);
    } else if constexpr (detail::VectorValue<V>) {
        SerializeFloats(value);
    } else if constexpr (std::is_same_v<V, Engine::Color>) {
        SerializeColor(value);
    } else if constexpr (std::is_same_v<V, JsonObject>) {
        SerializeJson(value);
    } else if constexpr (detail::StdArray<V> || detail::ListLike<V> || detail::SetLike<V>) {
        SerializeEnumerable(value);
    } else if constexpr (detail::StackLike<V> || detail::QueueLike<V>) {
        SerializeDrained(value);
    } else if constexpr (detail::MapLike<V>) {
        SerializeDictionary(value);
    } else if constexpr (detail::TupleLike<V>) {
        SerializeTuple(value);
    } else if constexpr (detail::Variant<V>) {
        std::visit([&](const auto& alternative) { SerializeAtDeclared(alternative, nullptr); }, value);
    } else if constexpr (JsonRecord<V>) {
        SerializeClassOrStruct(value, nullptr);
    } else if constexpr (std::is_same_v<V, const Engine::TypeInfo*> || std::is_same_v<V, Engine::TypeInfo*>) {
        if (!value) {
            _out.Put("null");
        } else {
            SerializeString(value->FullName());
        }
    } else if constexpr (detail::HasTextForm<V>) {
        SerializeString(value.ToString());
    } else {
        static_assert(sizeof(V) == 0, "this type has no JSON form");
    }
}

template <class P>
void Serializer::SerializePointer(const P& pointer, bool placeCheck, const Engine::TypeInfo* declared) {
    using E = typename P::element_type;
    if (!pointer) {
        _out.Put("null");
        return;
    }
    if constexpr (JsonRecord<std::remove_cv_t<E>>) {
        const Engine::TypeInfo& runtime = Engine::RuntimeTypeOf(*pointer);
        const Engine::TypeInfo* overriding = placeCheck && &runtime != declared ? &runtime : nullptr;
        if constexpr (std::is_polymorphic_v<E>) {
            if (typeid(*pointer) != typeid(E)) {
                if (const JsonRecordOps* ops = JsonRecordRegistry::Find(std::type_index(typeid(*pointer)))) {
                    ops->write(*this, dynamic_cast<const void*>(pointer.get()), overriding);
                    return;
                }
            }
        }
        SerializeClassOrStruct(*pointer, overriding);
    } else {
        SerializeAtDeclared(*pointer, declared);
    }
}

template <class T>
void Serializer::SerializeClassOrStruct(const T& obj, const Engine::TypeInfo* overridingType) {
    Nest nest(*this);
    int facts = detail::RecordKeyFacts<T>(_bindingFlags);
    bool checkKeys = (facts & 1) != 0 || (overridingType && (facts & 2) != 0);
    std::vector<const char*> used;
    _out.Put('{');
    bool any = false;
    if (overridingType) {
        Nest typeData(*this);  // the reader counts this object as a level too
        _out.Put(R"("__type":{"n":)");
        SerializeString(overridingType->FullName());
        _out.Put('}');
        any = true;
        if (checkKeys) used.push_back("__type");
    }
    ForEachMember<T>(_bindingFlags, [&](const auto& desc) {
        using Desc = std::remove_cvref_t<decltype(desc)>;
        using M = typename Desc::ValueType;
        if (desc.ignore) return;
        const M& value = MemberRef(desc, obj);
        if (detail::SkipAsDefault(desc, value)) return;
        const char* key = desc.Key();
        if (checkKeys) {
            for (const char* k : used) {
                if (std::strcmp(k, key) == 0) {
                    throw Engine::Exception("Field name already in use: " + Engine::RuntimeTypeOf(obj).FullName() +
                                            "/" + key);
                }
            }
            used.push_back(key);
        }
        WriteKey(key, any);
        any = true;
        if constexpr (std::is_same_v<M, Engine::DateTime>) {
            SerializeDateTime(value, desc.meta.hasDate ? desc.meta.dateFormat : nullptr);
        } else if constexpr (std::is_same_v<M, std::optional<Engine::DateTime>>) {
            // A nullable date keeps its pattern too, as the reader applies it.
            if (value) {
                SerializeDateTime(*value, desc.meta.hasDate ? desc.meta.dateFormat : nullptr);
            } else {
                _out.Put("null");
            }
        } else if constexpr (detail::Primitive<M>) {
            SerializeValue(value);
        } else {
            SerializeAt(value);
        }
    });
    _out.Put('}');
}

template <class R>
void Serializer::SerializeEnumerable(const R& range) {
    Nest nest(*this);
    _out.Put('[');
    bool first = true;
    for (const auto& item : range) {
        if (!first) _out.Put(',');
        first = false;
        using Item = std::remove_cvref_t<decltype(item)>;
        SerializeAt(static_cast<const Item&>(item));
    }
    _out.Put(']');
}

template <class A>
void Serializer::SerializeDrained(A copy) {
    Nest nest(*this);
    _out.Put('[');
    for (bool first = true; !copy.empty(); first = false) {
        if (!first) _out.Put(',');
        if constexpr (detail::StackLike<A>) {
            SerializeAt(copy.top());
        } else {
            SerializeAt(copy.front());
        }
        copy.pop();
    }
    _out.Put(']');
}

template <class M>
void Serializer::SerializeDictionary(const M& map) {
    using K = typename M::key_type;
    if constexpr (!std::is_same_v<K, std::string>) {
        (void)map;
        throw Engine::Exception("Only dictionaries with string keys are supported.");
    } else {
        Nest nest(*this);
        _out.Put('{');
        bool first = true;
        for (const auto& [key, item] : map) {
            WriteKey(key, !first);
            first = false;
            SerializeAt(item);
        }
        _out.Put('}');
    }
}

template <class T>
void Serializer::SerializeTuple(const T& tuple) {
    Nest nest(*this);
    const Engine::TypeInfo* declared = detail::DeclaredTypeOf<typename detail::FirstTupleType<T>::type>();
    _out.Put('[');
    bool first = true;
    std::apply(
        [&](const auto&... items) {
            (
                [&] {
                    if (!first) _out.Put(',');
                    first = false;
                    SerializeAtDeclared(items, declared);
                }(),
                ...);
        },
        tuple);
    _out.Put(']');
}

template <class V>
void Serializer::SerializeFloats(const V& v) {
    Nest nest(*this);  // an array to the reader
    _out.Put('[');
    // The parts, comma-separated.
    auto floats = [&](auto... parts) {
        bool first = true;
        ((first ? void() : _out.Put(','), first = false, SerializeFloat(parts)), ...);
    };
    auto integers = [&](auto... parts) {
        bool first = true;
        ((first ? void() : _out.Put(','), first = false, WriteInteger(parts)), ...);
    };
    if constexpr (std::is_same_v<V, Engine::Vector2>) {
        floats(v.x, v.y);
    } else if constexpr (std::is_same_v<V, Engine::Vector3>) {
        floats(v.x, v.y, v.z);
    } else if constexpr (std::is_same_v<V, Engine::Vector4> || std::is_same_v<V, Engine::Quaternion>) {
        floats(v.x, v.y, v.z, v.w);
    } else if constexpr (std::is_same_v<V, Engine::Rect>) {
        floats(v.x, v.y, v.width, v.height);
    } else if constexpr (std::is_same_v<V, Engine::Vector2Int>) {
        integers(v.x, v.y);
    } else {
        integers(v.x, v.y, v.z);
    }
    _out.Put(']');
}

namespace detail {
template <class T>
void WriteRecordErased(Serializer& serializer, const void* object, const Engine::TypeInfo* overridingType) {
    serializer.SerializeClassOrStruct(*static_cast<const T*>(object), overridingType);
}
}  // namespace detail

}  // namespace Kovrin::Tamber::Tools
