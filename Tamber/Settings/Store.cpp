/*
 * Turns the two settings enums into text and back, with one constant table of value and name pairs
 * per enum serving both directions. The public functions only choose the table, and the Parse and
 * Name templates scan it from the front. An enumerator added without a row here prints as its
 * number and cannot be parsed, neither by name nor by number.
 */
#include "Tamber/Settings/Store.h"

#include <array>
#include <charconv>
#include <utility>

namespace Kovrin::Tamber::Core {

namespace {

// The array size has to equal the number of rows: a larger one would leave pairs with a null name,
// which cannot be compared or returned as text.
constexpr std::array<std::pair<Store, const char*>, 10> kStores{{
    {Store::Unknown, "Unknown"},
    {Store::Arcade, "Arcade"},
    {Store::AppStore, "AppStore"},
    {Store::PlayStore, "PlayStore"},
    {Store::Amazon, "Amazon"},
    {Store::Huawei, "Huawei"},
    {Store::Samsung, "Samsung"},
    {Store::Xiaomi, "Xiaomi"},
    {Store::Oppo, "Oppo"},
    {Store::RuStore, "RuStore"},
}};

constexpr std::array<std::pair<ProjectEnvironment, const char*>, 3> kEnvironments{{
    {ProjectEnvironment::Dev, "Dev"},
    {ProjectEnvironment::PreProd, "PreProd"},
    {ProjectEnvironment::Prod, "Prod"},
}};

// Folds only A to Z, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

template <class E, std::size_t N>
std::optional<E> Parse(const std::array<std::pair<E, const char*>, N>& table, std::string_view text) {
    text = Trim(text);
    for (const auto& [value, name] : table) {
        if (EqualsIgnoreCase(text, name)) return value;
    }
    int32_t number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number has to fill the whole trimmed text: " 2 " gives Huawei, while "2x" stops early
    // and gives none. A number without a row, such as "7" for a store, gives none too.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
        for (const auto& [value, name] : table) {
            if (static_cast<int32_t>(value) == number) return value;
        }
    }
    return std::nullopt;
}

template <class E, std::size_t N>
std::string Name(const std::array<std::pair<E, const char*>, N>& table, E value) {
    for (const auto& [v, name] : table) {
        if (v == value) return name;
    }
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace

std::string ToString(Store store) { return Name(kStores, store); }
std::string ToString(ProjectEnvironment environment) { return Name(kEnvironments, environment); }
std::optional<Store> ParseStore(std::string_view text) { return Parse(kStores, text); }
std::optional<ProjectEnvironment> ParseProjectEnvironment(std::string_view text) {
    return Parse(kEnvironments, text);
}

}  // namespace Kovrin::Tamber::Core
