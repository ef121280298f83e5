#pragma once
// One parsed JSON value with typed views that never fail. Copies share the arrays and maps they refer to.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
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

class JsonObject {
public:
    using ValueType = std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<JsonArray>,
                                   std::shared_ptr<JsonMap>>;

    // Holds none.
    JsonObject() = default;
    JsonObject(std::nullptr_t) {}
    JsonObject(bool value) : _value(value) {}
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    JsonObject(I value) : _value(static_cast<std::int64_t>(value)) {}
    template <class F>
        requires std::is_floating_point_v<F>
    JsonObject(F value) : _value(static_cast<double>(value)) {}
    JsonObject(std::string value) : _value(std::move(value)) {}
    JsonObject(std::string_view value) : _value(std::in_place_type<std::string>, value) {}
    JsonObject(const char* value) {
        if (value) _value = std::string(value);
    }
    JsonObject(JsonArray value) : _value(std::allocate_shared<JsonArray>(BlockAllocator<JsonArray>(), std::move(value))) {}
    JsonObject(JsonMap value) : _value(std::allocate_shared<JsonMap>(BlockAllocator<JsonMap>(), std::move(value))) {}
    JsonObject(std::shared_ptr<JsonArray> value) : _value(value ? ValueType(std::move(value)) : ValueType()) {}
    JsonObject(std::shared_ptr<JsonMap> value) : _value(value ? ValueType(std::move(value)) : ValueType()) {}

    // The wrapped value, unchanged.
    const ValueType& Value() const { return _value; }

    bool IsNone() const { return std::holds_alternative<std::monostate>(_value); }
    bool IsBool() const { return std::holds_alternative<bool>(_value); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(_value); }
    bool IsFloat() const { return std::holds_alternative<double>(_value); }
    bool IsString() const { return std::holds_alternative<std::string>(_value); }
    bool IsArray() const { return std::holds_alternative<std::shared_ptr<JsonArray>>(_value); }
    bool IsMap() const { return std::holds_alternative<std::shared_ptr<JsonMap>>(_value); }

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

    // The shared containers themselves (null when the value is of another kind), for code that builds trees.
    std::shared_ptr<JsonArray> ArrayPointer() const;
    std::shared_ptr<JsonMap> MapPointer() const;

    // Structural equality of the trees (for tests and change detection).
    friend bool operator==(const JsonObject& a, const JsonObject& b);

private:
    ValueType _value;
};

}  // namespace Kovrin::Tamber::Tools

inline Kovrin::Tamber::Tools::JsonObject* std::allocator<Kovrin::Tamber::Tools::JsonObject>::allocate(std::size_t n) {
    return Kovrin::Tamber::Tools::BlockAllocator<value_type>().allocate(n);
}
inline void std::allocator<Kovrin::Tamber::Tools::JsonObject>::deallocate(value_type* p, std::size_t n) noexcept {
    Kovrin::Tamber::Tools::BlockAllocator<value_type>().deallocate(p, n);
}
