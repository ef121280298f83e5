#pragma once
// One parsed JSON value with typed views that never fail. Copies share the arrays and maps they refer to.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Tamber/Json/OrderedMap.h"

namespace Kovrin::Tamber::Tools {
class JsonObject;
}  // namespace Kovrin::Tamber::Tools

// The element lists of arrays (std::vector<JsonObject>) take their memory from the per-thread block cache, like the
// maps and the arrays themselves: a parse makes them by the hundred, mostly a few elements long. This is the standard
// allocator for JsonObject, so JsonArray stays std::vector<JsonObject>; it is declared before any use of the vector.
template <>
struct std::allocator<Kovrin::Tamber::Tools::JsonObject> {
    using value_type = Kovrin::Tamber::Tools::JsonObject;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using propagate_on_container_move_assignment = std::true_type;
    using is_always_equal = std::true_type;

    constexpr allocator() noexcept = default;
    template <class U>
    constexpr allocator(const allocator<U>&) noexcept {}

    // Defined once JsonObject is complete, at the end of this header.
    value_type* allocate(std::size_t n);
    void deallocate(value_type* p, std::size_t n) noexcept;

    friend constexpr bool operator==(const allocator&, const allocator&) noexcept { return true; }
};

namespace Kovrin::Tamber::Tools {

using JsonArray = std::vector<JsonObject>;
// Keys in the order of their first occurrence; a repeated key replaces the value in place.
using JsonMap = OrderedMap<std::string, JsonObject>;

// A JsonObject is sixteen bytes: a parse makes one per value, so its size sets much of the tree's. Texts of up to
// ShortText bytes are held in the object itself, longer ones in a shared block that copies refer to (texts are never
// changed in place); arrays and maps sit in a counted box from the block cache, which copies share.
class JsonObject {
public:
    // The kinds of value, in the order the writer and the converters tell them apart.
    enum class Kind : unsigned char { None, Bool, Integer, Float, String, Array, Map };
    // The longest text held in the object itself.
    static constexpr std::size_t ShortText = 14;

    // Holds none.
    JsonObject() noexcept { SetTag(Tag::None); }
    JsonObject(std::nullptr_t) noexcept : JsonObject() {}
    JsonObject(bool value) noexcept {
        _payload.boolean = value;
        SetTag(Tag::Bool);
    }
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    JsonObject(I value) noexcept {
        _payload.integer = static_cast<std::int64_t>(value);
        SetTag(Tag::Integer);
    }
    template <class F>
        requires std::is_floating_point_v<F>
    JsonObject(F value) noexcept {
        _payload.real = static_cast<double>(value);
        SetTag(Tag::Float);
    }
    JsonObject(std::string_view value) { SetText(value); }
    JsonObject(const std::string& value) : JsonObject(std::string_view(value)) {}
    JsonObject(std::string&& value) : JsonObject(std::string_view(value)) {}
    JsonObject(const char* value) {
        if (value) {
            SetText(value);
        } else {
            SetTag(Tag::None);
        }
    }
    JsonObject(JsonArray value);
    JsonObject(JsonMap value);
    // Shares the container the pointer holds (none for a null pointer).
    JsonObject(std::shared_ptr<JsonArray> value);
    JsonObject(std::shared_ptr<JsonMap> value);

    JsonObject(const JsonObject& other) noexcept : _payload(other._payload), _extra(other._extra) { Retain(); }
    // The source is left holding none.
    JsonObject(JsonObject&& other) noexcept : _payload(other._payload), _extra(other._extra) { other.SetTag(Tag::None); }
    JsonObject& operator=(const JsonObject& other) noexcept {
        if (this != &other) {
            JsonObject copy(other);
            Swap(copy);
        }
        return *this;
    }
    JsonObject& operator=(JsonObject&& other) noexcept {
        if (this != &other) {
            JsonObject taken(std::move(other));
            Swap(taken);
        }
        return *this;
    }
    ~JsonObject() {
        if (GetTag() >= Tag::LongText) Drop();
    }

    Kind GetKind() const noexcept {
        static constexpr Kind kinds[] = {Kind::None,   Kind::Bool,  Kind::Integer, Kind::Float, Kind::String,
                                         Kind::String, Kind::Array, Kind::Array,   Kind::Map,   Kind::Map};
        return kinds[static_cast<unsigned char>(GetTag())];
    }

    bool IsNone() const { return GetTag() == Tag::None; }
    bool IsBool() const { return GetTag() == Tag::Bool; }
    bool IsInteger() const { return GetTag() == Tag::Integer; }
    bool IsFloat() const { return GetTag() == Tag::Float; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsMap() const { return GetKind() == Kind::Map; }

    // The value of its own kind: null (or no text) when the value is of another kind.
    const bool* BoolIf() const { return IsBool() ? &_payload.boolean : nullptr; }
    const std::int64_t* IntegerIf() const { return IsInteger() ? &_payload.integer : nullptr; }
    const double* FloatIf() const { return IsFloat() ? &_payload.real : nullptr; }
    std::optional<std::string_view> TextIf() const;
    const JsonArray* ArrayIf() const;
    const JsonMap* MapIf() const;

    // Typed views; none of them fails.
    // true for the boolean true, the integer 1, the float 1.0 and the texts "true", "on" and "1".
    bool BoolValue() const;
    // Integers keep their low 32 bits; floats are truncated toward zero (clamped to the range, NaN as 0); texts are
    // read as 64-bit integers (surrounding white space and a leading sign allowed), 0 when they do not read.
    int IntValue() const;
    std::int64_t LongValue() const;
    float FloatValue() const;
    double DoubleValue() const;
    // None for none; True/False, decimal digits, the 15-digit float form, the text itself, or the compact text of an
    // array or map.
    std::optional<std::string> StringValue() const;
    // The array, or an empty one.
    const JsonArray& ArrayValue() const;
    // The map, or an empty one.
    const JsonMap& DictValue() const;
    // The same as StringValue, with none as the empty text.
    std::string ToString() const;

    // The shared containers themselves (null when the value is of another kind), for code that builds trees: a change
    // made through them is seen by every copy of this value.
    std::shared_ptr<JsonArray> ArrayPointer() const;
    std::shared_ptr<JsonMap> MapPointer() const;

    // Structural equality of the trees (for tests and change detection).
    friend bool operator==(const JsonObject& a, const JsonObject& b);

private:
    friend class SafeParser;

    // How the value is held: the short and long texts, and the containers in a box of their own or one that an
    // outside shared pointer holds. Every tag from LongText on refers to a counted block.
    enum class Tag : unsigned char { None, Bool, Integer, Float, ShortText, LongText, OwnArray, SharedArray, OwnMap,
                                     SharedMap };
    // The counted blocks: a long text's bytes follow its head.
    struct TextHead {
        std::atomic<std::int64_t> refs;
        std::size_t size;
        const char* Data() const { return reinterpret_cast<const char*>(this + 1); }
    };
    template <class T>
    struct OwnBox {
        template <class... A>
        explicit OwnBox(A&&... args) : refs(1), value(std::forward<A>(args)...) {}
        std::atomic<std::int64_t> refs;
        T value;
    };
    template <class T>
    struct SharedBox {
        explicit SharedBox(std::shared_ptr<T> shared) : refs(1), value(std::move(shared)) {}
        std::atomic<std::int64_t> refs;
        std::shared_ptr<T> value;
    };
    struct Counted {
        std::atomic<std::int64_t> refs;
    };

    // An empty map or array in a box of its own, for the parser to fill in place.
    static JsonObject NewMap();
    static JsonObject NewArray();
    JsonMap& OwnMapValue() { return static_cast<OwnBox<JsonMap>*>(_payload.block)->value; }
    JsonArray& OwnArrayValue() { return static_cast<OwnBox<JsonArray>*>(_payload.block)->value; }
    JsonArray* MutableArray() const;
    JsonMap* MutableMap() const;

    Tag GetTag() const noexcept { return static_cast<Tag>(_extra.bytes[7]); }
    void SetTag(Tag tag) noexcept { _extra.bytes[7] = static_cast<unsigned char>(tag); }
    void SetText(std::string_view text);
    void Retain() const noexcept {
        if (GetTag() >= Tag::LongText)
            static_cast<Counted*>(_payload.block)->refs.fetch_add(1, std::memory_order_relaxed);
    }
    // Gives back this value's reference to its block; the last one frees it.
    void Drop() noexcept;
    void Swap(JsonObject& other) noexcept {
        std::swap(_payload, other._payload);
        std::swap(_extra, other._extra);
    }

    // The first eight bytes: the scalar, the block, or a short text's first bytes.
    union Payload {
        bool boolean;
        std::int64_t integer;
        double real;
        void* block;
        unsigned char bytes[8];
    } _payload{.integer = 0};
    // The last eight: a short text's other bytes, its length in byte 6, the tag in byte 7.
    struct Extra {
        unsigned char bytes[8];
    } _extra{};
};
static_assert(sizeof(JsonObject) == 16);

}  // namespace Kovrin::Tamber::Tools

inline Kovrin::Tamber::Tools::JsonObject* std::allocator<Kovrin::Tamber::Tools::JsonObject>::allocate(std::size_t n) {
    return Kovrin::Tamber::Tools::BlockAllocator<value_type>().allocate(n);
}
inline void std::allocator<Kovrin::Tamber::Tools::JsonObject>::deallocate(value_type* p, std::size_t n) noexcept {
    Kovrin::Tamber::Tools::BlockAllocator<value_type>().deallocate(p, n);
}
