#pragma once
// The values a persistent-data domain holds: a boolean, a character, an integer or floating number of any width, or a
// text. Values of every other type are held as their compact TamberJson text.

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <variant>

namespace Kovrin::Tamber::Core {

using PersistentValue = std::variant<bool, char16_t, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                                     std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double,
                                     std::string>;

// A domain's content. Keys in ascending order.
using PersistentValueMap = std::map<std::string, PersistentValue, std::less<>>;

namespace Internal {
template <class T, class Variant>
struct IsAlternative;
template <class T, class... A>
struct IsAlternative<T, std::variant<A...>> : std::bool_constant<(std::is_same_v<T, A> || ...)> {};
}  // namespace Internal

// The types stored as they are: the primitives (boolean, character, integers, floating numbers) and text.
template <class T>
inline constexpr bool IsPersistentPrimitive =
    Internal::IsAlternative<std::remove_cvref_t<T>, PersistentValue>::value;

}  // namespace Kovrin::Tamber::Core
