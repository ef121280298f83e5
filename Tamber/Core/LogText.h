#pragma once
// The text of a log message of any type, built only when a line is really written.
//
// Texts pass as they are; an absent value (a null pointer, an empty optional, nullptr) gives the empty text; booleans
// read "True" and "False"; numbers are written in the shortest form that reads back the same; a type with a
// ToString() member or a stream insertion operator uses it; an enumeration gives its number.

#include <charconv>
#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kovrin::Tamber::Core {

namespace Internal {

template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept Streamable = requires(std::ostream& out, const T& value) { out << value; };

template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
std::string NumberText(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace Internal

template <class T>
std::string ToLogText(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_array_v<U> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<U>>, char>) {
        return std::string(value);
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return value ? std::string(value) : std::string();
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<U, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<U, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_arithmetic_v<U>) {
        return Internal::NumberText(value);
    } else if constexpr (Internal::HasToString<U>) {
        return std::string(value.ToString());
    } else if constexpr (std::is_pointer_v<U> || Internal::IsSmartPointer<U>::value) {
        return value ? ToLogText(*value) : std::string();
    } else if constexpr (Internal::IsOptional<U>::value) {
        return value ? ToLogText(*value) : std::string();
    } else if constexpr (std::is_base_of_v<std::exception, U>) {
        return value.what();
    } else if constexpr (Internal::Streamable<U>) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else if constexpr (std::is_enum_v<U>) {
        return Internal::NumberText(static_cast<std::underlying_type_t<U>>(value));
    } else {
        static_assert(std::is_void_v<T>, "no text form for this message type");
        return {};
    }
}

// A message of any type, kept by reference and turned into text on request. Lives only as long as the call that
// received it.
class LogMessage {
public:
    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, LogMessage>)
    LogMessage(const T& value)  // NOLINT: implicit on purpose
        : _value(static_cast<const void*>(&value)), _text(&TextOf<T>) {}

    std::string Text() const { return _text(_value); }

private:
    template <class T>
    static std::string TextOf(const void* value) {
        return ToLogText(*static_cast<const T*>(value));
    }

    const void* _value;
    std::string (*_text)(const void*);
};

// A log tag; an absent tag (a null text) is the empty tag.
class LogTag {
public:
    LogTag() = default;
    LogTag(const char* tag) : _text(tag ? std::string_view(tag) : std::string_view()) {}  // NOLINT
    LogTag(std::string_view tag) : _text(tag) {}                                           // NOLINT
    LogTag(const std::string& tag) : _text(tag) {}                                         // NOLINT

    std::string_view Text() const { return _text; }

private:
    std::string_view _text;
};

}  // namespace Kovrin::Tamber::Core
