/*
 * Computes the event bar's numbers and texts from plain values: fill durations, fractions, timer
 * text and border opacity. The mission helpers go through one lookup that turns a bad index or an
 * absent entry into null, and the timer helpers share one expiry test.
 */
#include "_Game/ProgressiveEventBar/BarRules.h"

#include <algorithm>

#include "_Game/Core/DateUtilities/DateFunctions.h"
#include "_Game/Core/LocalizationController.h"

namespace Lexaline::ProgressiveEvent::Bar {

float BarRules::FillDuration(float from, float to, float speed, float minimum) {
    if (speed <= 0.0f) return minimum;
    const float distance = std::max(0.0f, to - from);
    if (distance <= 0.0f) return minimum;
    // From 0.2 to 0.7 at speed 0.5 this gives 0.5 / 0.5 = 1; a result below the minimum is raised
    // to it.
    const float duration = distance / speed;
    return duration < minimum ? minimum : duration;
}

std::string BarRules::FractionText(int count, int target) { return std::to_string(count) + "/" + std::to_string(target); }

const ProgressiveEventMission* BarRules::MissionAt(const MissionList& missions, int missionIndex) {
    if (missionIndex < 0 || missionIndex >= static_cast<int>(missions.size())) return nullptr;
    const auto& entry = missions[static_cast<std::size_t>(missionIndex)];
    // Points at the list's own entry, so the result must not outlive it.
    return entry ? &*entry : nullptr;
}

float BarRules::NormalizedForMission(const MissionList& missions, int missionIndex, int progress) {
    const ProgressiveEventMission* mission = MissionAt(missions, missionIndex);
    if (!mission || mission->target <= 0) return 0.0f;
    return static_cast<float>(progress) / static_cast<float>(mission->target);
}

std::string BarRules::TimerText(Engine::TimeSpan timeLeft) {
    if (IsTimerExpired(timeLeft)) return Core::LocalizationController::GetLocalizedText(Core::DateFunctions::FinishedTextKey);
    // Exactly one day still takes this branch, matching IsTimerCompact, which is false at that
    // point.
    if (timeLeft >= Engine::TimeSpan::FromDays(1)) return Core::DateFunctions::FormatTimeLeft(timeLeft);
    return Core::DateFunctions::FormatTimeCountdown(timeLeft);
}

bool BarRules::IsTimerCompact(Engine::TimeSpan timeLeft) {
    return !IsTimerExpired(timeLeft) && timeLeft < Engine::TimeSpan::FromDays(1);
}

float BarRules::BorderAlpha(int placeIndex) {
    switch (placeIndex) {
        case 6:
        case 8: return 0.8f;
        case 12: return 0.7f;
        default: return FullBorderAlpha;
    }
}

}  // namespace Lexaline::ProgressiveEvent::Bar
