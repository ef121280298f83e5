/*
 * Converts the revenue history to and from its saved JSON text and limits its length. Reading is
 * all or nothing: each failed check leaves through Unreadable, which logs a warning and returns an
 * empty history.
 */
#include "Tamber/Mediation/DmaxHistory.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/TamberJson.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

namespace {

// The warning quotes at most 64 characters, so a huge saved text cannot flood the log.
RevenueHistory Unreadable(std::string_view key, std::string_view text, const char* why) {
    constexpr std::size_t shown = 64;
    Core::Log::Warning(Core::Internal::Tag::ADS, std::string(key) + " ignored (" + why + "): " +
                                           std::string(text.substr(0, shown)) + (text.size() > shown ? "..." : ""));
    return {};
}

}  // namespace

RevenueHistory ReadRevenueHistory(std::string_view text, std::string_view key) {
    Tools::JsonObject tree;
    try {
        tree = Tools::TamberJson::Deserialize(text);
    } catch (const std::exception&) {
        return Unreadable(key, text, "not JSON");
    }
    if (!tree.IsArray()) return Unreadable(key, text, "not an array");
    RevenueHistory history;
    for (const Tools::JsonObject& entry : tree.ArrayValue()) {
        // Whole numbers such as 0 may be parsed as integers, so both number types are accepted.
        if (!entry.IsInteger() && !entry.IsFloat()) return Unreadable(key, text, "an entry is not a number");
        const double value = entry.DoubleValue();
        if (!std::isfinite(value) || value < 0) return Unreadable(key, text, "an entry is not a revenue");
        history.push_back(value);
    }
    return history;
}

std::string WriteRevenueHistory(const RevenueHistory& history) {
    return Tools::TamberJson::Serialize(std::vector<double>(history.begin(), history.end()));
}

void TrimRevenueHistory(RevenueHistory& history, int window) {
    // The limit is raised to 1 before the cast, as -1 would become a huge size and stop trimming.
    // With a window of 2, {1, 2, 3} becomes {2, 3}.
    const auto limit = static_cast<std::size_t>(std::max(1, window));
    while (history.size() > limit) history.pop_front();
}

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
