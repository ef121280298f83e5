/*
 * Turns configuration text into the AND/OR setting and turns enum values back into text for logs.
 * The parsers never fail: text they do not recognise takes the AND side.
 */
#include "Tamber/Ads/AdTypes.h"

#include <cctype>

namespace Kovrin::Tamber::Monetization {

namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}
}  // namespace

// The match covers the whole text, so " or" with a leading space reads as AND.
LogicalExpression ParseLogicalExpression(std::string_view text) {
    if (EqualsIgnoreCase(text, "OR") || text == "1") return LogicalExpression::OR;
    return LogicalExpression::AND;
}

const char* ToString(LogicalExpression value) { return value == LogicalExpression::OR ? "OR" : "AND"; }

std::string ToString(RewardedAttemptResult value) {
    switch (value) {
        case RewardedAttemptResult::Success: return "Success";
        case RewardedAttemptResult::Aborted: return "Aborted";
        case RewardedAttemptResult::FailedToPlay: return "FailedToPlay";
        case RewardedAttemptResult::NoAds: return "NoAds";
        case RewardedAttemptResult::Cooldown: return "Cooldown";
        case RewardedAttemptResult::NoConnection: return "NoConnection";
        case RewardedAttemptResult::NoConnectionWithFill: return "NoConnectionWithFill";
        case RewardedAttemptResult::NoFill: return "NoFill";
        case RewardedAttemptResult::NoFillFirstRequest: return "NoFillFirstRequest";
        case RewardedAttemptResult::NotReady: return "NotReady";
    }
    // Reached only by a value that names no enumerator: -5 gives "-5".
    return std::to_string(static_cast<int>(value));
}

// Stricter than ParseLogicalExpression: "1" is not OR here.
bool IsOrText(std::string_view text) { return EqualsIgnoreCase(text, "OR"); }

}  // namespace Kovrin::Tamber::Monetization
