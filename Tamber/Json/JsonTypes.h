/*
 * Sorts C++ types into groups at compile time, so that templates can choose a branch by concept.
 * The container tests match specializations of the named templates exactly: a const std::vector,
 * or a class derived from one, is not ListLike. HasTextForm asks for a member function instead of
 * a named type, so a type can satisfy it together with another concept, and code that branches on
 * several must settle which one it tests first.
 */
#pragma once
// The kinds of C++ values that the JSON writer and reader tell apart.

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <stack>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Json/OrderedMap.h"

namespace Kovrin::Tamber::Tools::detail {

template <class T, template <class...> class Tmpl>
struct IsSpecialization : std::false_type {};
// The pack takes defaulted parameters too, so a std::vector with its own allocator still matches
// std::vector.
template <template <class...> class Tmpl, class... A>
struct IsSpecialization<Tmpl<A...>, Tmpl> : std::true_type {};

template <class T>
concept Optional = IsSpecialization<T, std::optional>::value;
template <class T>
concept SharedPtr = IsSpecialization<T, std::shared_ptr>::value;
template <class T>
concept Variant = IsSpecialization<T, std::variant>::value;

template <class T>
concept Character = std::is_same_v<T, char> || std::is_same_v<T, char16_t>;
// bool, char and char16_t are kept out because they are tested separately. signed char and
// unsigned char stay in, so std::int8_t and std::uint8_t count as numbers and not as characters.
template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool> && !Character<T>;
template <class T>
concept Floating = std::is_floating_point_v<T>;
// For an array the bound is dropped first and then the const of its element, so the type of the
// literal "hello", const char[6], comes down to char and counts as text.
template <class T>
concept Text = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
               std::is_same_v<T, const char*> || std::is_same_v<T, char*> ||
               (std::is_array_v<T> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>);
template <class T>
concept Enumeration = std::is_enum_v<T>;

// Values that the writer puts without a declared-place check (primitives, texts, dates).
template <class T>
concept Primitive = std::is_same_v<T, bool> || Integer<T> || Floating<T> || Character<T>;

// std::array needs a test of its own: its length is a value, which the type-only pack of
// IsSpecialization cannot take.
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
concept StdArray = IsStdArray<T>::value;
template <class T>
concept ListLike = IsSpecialization<T, std::vector>::value || IsSpecialization<T, std::list>::value ||
                   IsSpecialization<T, std::deque>::value;
template <class T>
concept SetLike = IsSpecialization<T, std::set>::value || IsSpecialization<T, std::unordered_set>::value ||
                  IsSpecialization<T, std::multiset>::value;
template <class T>
concept StackLike = IsSpecialization<T, std::stack>::value;
template <class T>
concept QueueLike = IsSpecialization<T, std::queue>::value;
template <class T>
concept MapLike = IsSpecialization<T, std::map>::value || IsSpecialization<T, std::unordered_map>::value ||
                  IsSpecialization<T, OrderedMap>::value;
template <class T>
concept TupleLike = IsSpecialization<T, std::tuple>::value || IsSpecialization<T, std::pair>::value;

template <class T>
concept VectorValue = std::is_same_v<T, Engine::Vector2> || std::is_same_v<T, Engine::Vector3> ||
                      std::is_same_v<T, Engine::Vector4> || std::is_same_v<T, Engine::Rect> ||
                      std::is_same_v<T, Engine::Quaternion> || std::is_same_v<T, Engine::Vector2Int> ||
                      std::is_same_v<T, Engine::Vector3Int>;

// Values written as the text of their ToString() (a version, for example).
template <class T>
concept HasTextForm = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

// Left without a body, so asking for the first type of an empty tuple, or of something that is no
// tuple or pair, fails to compile.
template <class T>
struct FirstTupleType;
template <class F, class... R>
struct FirstTupleType<std::tuple<F, R...>> {
    using type = F;
};
template <class A, class B>
struct FirstTupleType<std::pair<A, B>> {
    using type = A;
};

}  // namespace Kovrin::Tamber::Tools::detail
