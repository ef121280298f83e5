#pragma once
// The values the admin mode reads, writes and passes: a small closed set of kinds (nothing, a boolean, signed and
// unsigned integers, single and double floating-point numbers, a text, a value of a described enumeration), their
// text forms as the admin page shows them, and the conversion of any of them to a member's declared kind.
//
// Conversion does not depend on the locale: a decimal reads the same whether it is written "1.5" or "1,5" (one
// separator at most), booleans read "True"/"False" in any letter case, integers are whole decimal numbers within the
// member's width, enumeration names are matched exactly (a numeric text is taken as the number). A text that does not
// convert raises FormatException (OverflowException when out of range, ArgumentException for an unknown name); the
// caller decides what to do with it, nothing is assigned.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Kovrin::Quillon::Admin {

// An enumeration the admin page can show: its names with their numeric values, in declaration order.
struct AdminEnumInfo {
    std::string typeName;
    std::vector<std::pair<std::string, std::int64_t>> names;
    bool isUnsigned = false;

    // The name of `value`, or its number as text when it has none.
    std::string NameOf(std::int64_t value) const;
    // The names ordered by their values taken as unsigned numbers (ascending): the order of a choice list.
    std::vector<std::string> NamesInValueOrder() const;
};

// A described enumeration. Specialise `AdminEnum<E>::Info()` beside the enumeration:
//   template <> inline const AdminEnumInfo& AdminEnum<Colour>::Info() {
//       static const AdminEnumInfo info{"Colour", {{"Red", 0}, {"Green", 1}}};
//       return info;
//   }
template <class E>
struct AdminEnum {
    static const AdminEnumInfo& Info();
};

struct AdminEnumValue {
    const AdminEnumInfo* type = nullptr;
    std::int64_t value = 0;
    friend bool operator==(const AdminEnumValue& a, const AdminEnumValue& b) {
        return a.type == b.type && a.value == b.value;
    }
};

using AdminValue = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string,
                                AdminEnumValue>;

// A member's or parameter's declared kind.
enum class AdminValueKind { Bool, Integer, Float, Double, Text, Enumeration };

struct AdminValueType {
    AdminValueKind kind = AdminValueKind::Text;
    int bits = 32;            // integers: 8, 16, 32 or 64
    bool isUnsigned = false;  // integers
    const AdminEnumInfo* enumeration = nullptr;

    bool IsIntegral() const { return kind == AdminValueKind::Integer; }
};

// The admin type of a C++ type; unsupported types do not compile.
template <class T>
AdminValueType AdminTypeOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return {AdminValueKind::Bool};
    } else if constexpr (std::is_enum_v<U>) {
        return {AdminValueKind::Enumeration, 0, false, &AdminEnum<U>::Info()};
    } else if constexpr (std::is_integral_v<U>) {
        return {AdminValueKind::Integer, static_cast<int>(sizeof(U) * 8), std::is_unsigned_v<U>};
    } else if constexpr (std::is_same_v<U, float>) {
        return {AdminValueKind::Float};
    } else if constexpr (std::is_same_v<U, double>) {
        return {AdminValueKind::Double};
    } else {
        static_assert(std::is_same_v<U, std::string>, "admin values are booleans, numbers, texts or enumerations");
        return {AdminValueKind::Text};
    }
}

// The text form: "" for nothing, "True"/"False", decimal numbers (shortest form that reads back, "." as the
// separator), the text itself, an enumeration's name.
std::string AdminValueText(const AdminValue& value);

// `value` converted to `type` (see the header comment); throws when it does not convert.
AdminValue ConvertAdminValue(const AdminValue& value, const AdminValueType& type);

// The C++ value of a converted admin value.
template <class T>
T AdminValueAs(const AdminValue& value) {
    using U = std::remove_cvref_t<T>;
    const AdminValue converted = ConvertAdminValue(value, AdminTypeOf<U>());
    if constexpr (std::is_same_v<U, bool>) {
        return std::get<bool>(converted);
    } else if constexpr (std::is_enum_v<U>) {
        return static_cast<U>(std::get<AdminEnumValue>(converted).value);
    } else if constexpr (std::is_integral_v<U> && std::is_unsigned_v<U>) {
        return static_cast<U>(std::get<std::uint64_t>(converted));
    } else if constexpr (std::is_integral_v<U>) {
        return static_cast<U>(std::get<std::int64_t>(converted));
    } else if constexpr (std::is_same_v<U, float>) {
        return std::get<float>(converted);
    } else if constexpr (std::is_same_v<U, double>) {
        return std::get<double>(converted);
    } else {
        return std::get<std::string>(converted);
    }
}

// The admin value of a C++ value.
template <class T>
AdminValue ToAdminValue(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<U>) {
        return AdminEnumValue{&AdminEnum<U>::Info(), static_cast<std::int64_t>(value)};
    } else if constexpr (std::is_integral_v<U> && std::is_unsigned_v<U>) {
        return static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_integral_v<U>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) {
        return value;
    } else if constexpr (std::is_convertible_v<U, std::string>) {
        return std::string(value);
    }
}

}  // namespace Kovrin::Quillon::Admin
