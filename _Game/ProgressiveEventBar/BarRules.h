#pragma once
// The event bar's arithmetic, kept apart from its view so that it can be checked on its own: the duration of a fill,
// the fraction text, a mission's normalised progress, the timer text and its compact form, the reward count badge
// and the border opacity of each meta place. Stateless; the timer text reads the localised texts on every call
// (main thread).

#include <string>

#include "Engine/Core/DateTime.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"

namespace Lexaline::ProgressiveEvent::Bar {

using Contracts::MissionList;
using Contracts::ProgressiveEventMission;

class BarRules {
public:
    static constexpr float FullBorderAlpha = 1.0f;
    // Where the timer container stands with the two-unit text, and with the shorter countdown.
    static constexpr float TimerNormalAnchoredX = 10.8f;
    static constexpr float TimerCompactAnchoredX = 5.54f;

    // The duration of a fill from `from` to `to` (a backward fill counts as no distance): the distance over `speed`
    // in bar lengths per second, never shorter than `minimum`; a speed of 0 or less always takes `minimum`.
    static float FillDuration(float from, float to, float speed, float minimum);
    // "7/10": the two counts and a slash, without spaces.
    static std::string FractionText(int count, int target);
    // progress ÷ target of the mission at `missionIndex`; 0 outside the list, for an absent entry or a target of 0
    // or less.
    static float NormalizedForMission(const MissionList& missions, int missionIndex, int progress);
    // The mission at `missionIndex`, or null outside the list and for an absent entry.
    static const ProgressiveEventMission* MissionAt(const MissionList& missions, int missionIndex);

    // The bar's timer for the time left in the cycle: the finished text once nothing is left, the two-unit text from
    // one day, the hours-minutes-seconds countdown below that.
    static std::string TimerText(Engine::TimeSpan timeLeft);
    static bool IsTimerExpired(Engine::TimeSpan timeLeft) { return timeLeft.Ticks() <= 0; }
    // Some time is left, but less than a day.
    static bool IsTimerCompact(Engine::TimeSpan timeLeft);
    static float TimerAnchoredX(bool compact) { return compact ? TimerCompactAnchoredX : TimerNormalAnchoredX; }

    // The count badge shows only for more than one of a reward.
    static bool IsRewardBadgeShown(int amount) { return amount > 1; }
    // The opacity of the bar's border on the given meta place: lighter on the places whose palette needs it.
    static float BorderAlpha(int placeIndex);
};

}  // namespace Lexaline::ProgressiveEvent::Bar
