#pragma once
// The text of a value handed to the log facade: texts as they are, booleans as "True"/"False", numbers in their
// shortest plain form, objects by their ToString() or stream output. An absent C string is the empty text.

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kovrin::Quillon::Tamber {

template <class T>
std::string ToLogText(const T& value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        return value ? std::string(value) : std::string();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (requires { value.ToString(); }) {
        return std::string(value.ToString());
    } else if constexpr (requires(std::ostream& out) { out << value; }) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        static_assert(sizeof(T) == 0, "a log message needs a text form (a text, a number, ToString() or operator<<)");
    }
}

}  // namespace Kovrin::Quillon::Tamber
