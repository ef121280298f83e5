#pragma once
// The shared enums and result codes of the ad flow. Their numbers appear in ad log lines and in the analytics attempt
// events, so they are fixed. `LogicalExpression` reads its names without regard to case, or as the number 0 or 1;
// anything unreadable reads as AND.

#include <string>
#include <string_view>

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AttributionFacades.h"

namespace Kovrin::Tamber::Monetization {

using GameData::AdType;
using GameData::Mediations;

// The outcome of an interstitial request.
enum class AdAttemptResult : int {
    Success = 1,
    FailedToPlay = -80,
    SceneRestriction = -81,
    LowLevel = -90,
    NoAds = -91,
    Reengagement = -912,
    Cooldown = -92,
    LevelCooldown = -921,
    BGTimeout = -922,
    NoConnection = -93,
    NoConnectionWithFill = -931,
    LowEcpm = -95,
    InsufficientDays = -96,
    SessionLimit = -97,
    NoAdFirstSession = -98,
    NoFill = -99,
    NoFillFirstRequest = -991,
    NotReady = -100,
};

// The outcome of a rewarded request.
enum class RewardedAttemptResult : int {
    Success = 1,
    Aborted = -1,
    FailedToPlay = -80,
    NoAds = -91,
    Cooldown = -92,
    NoConnection = -93,
    NoConnectionWithFill = -931,
    NoFill = -99,
    NoFillFirstRequest = -991,
    NotReady = -100,
};

// The result's name ("Success", "NoFill", ...); a value outside the list reads as its number.
std::string ToString(RewardedAttemptResult value);

// How a mediation rule combines its level and day ranges.
enum class LogicalExpression : int { AND = 0, OR = 1 };

// "AND"/"OR" in any letter case, or "0"/"1"; anything else reads as AND.
LogicalExpression ParseLogicalExpression(std::string_view text);
// "AND" or "OR".
const char* ToString(LogicalExpression value);

// True when the text equals "OR" ignoring case.
bool IsOrText(std::string_view text);

}  // namespace Kovrin::Tamber::Monetization
