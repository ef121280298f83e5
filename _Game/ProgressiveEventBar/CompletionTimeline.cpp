/*
 * Lays the mission-completion sequence out as a list of steps on one running clock, `now`, which
 * grows by the length of each phase. The loop takes one pass per mission to finish; unless all are
 * complete, a tail then brings up the mission the bar stops on, and the closing step carries the
 * state to record.
 */
#include "_Game/ProgressiveEventBar/CompletionTimeline.h"

namespace Lexaline::ProgressiveEvent::Bar {

std::vector<CompletionStep> CompletionTimeline::Plan(const CompletionTimings& t, const MissionList& missions,
                                                     int fromMission, float startFill, int toMission,
                                                     int currentProgress, float endFill, bool allComplete) {
    using Kind = CompletionStep::Kind;
    const int count = static_cast<int>(missions.size());
    const int last = allComplete ? count : toMission;
    std::vector<CompletionStep> steps;
    float now = 0.0f;
    steps.push_back({Kind::BlockStartButton, now});
    float fill = startFill;
    // A negative start counts as 0, and the count bound keeps the loop on the ladder when
    // toMission lies beyond it.
    for (int i = fromMission < 0 ? 0 : fromMission; i < last && i < count; ++i) {
        const float duration = BarRules::FillDuration(fill, 1.0f, t.fillSpeed, t.minimumAnimationDuration);
        steps.push_back({Kind::FillStarts, now, duration, i});
        now += duration;
        steps.push_back({Kind::MissionShown, now, 0.0f, i + 1, 0});
        now += t.earnedRewardAnimationDuration;
        fill = 0.0f;
        // With the default timings the next fill starts 0.5 + 0.3 + 0.15 = 0.95 s after this one
        // ends. The last pass skips this, since the tail adds its own reappear delay.
        if (i < last - 1) {
            now += t.staticRewardReappearDelay;
            if (i + 1 < count) steps.push_back({Kind::NextRewardShown, now, 0.0f, i + 1});
            now += t.resetPauseDuration;
        }
    }
    if (!allComplete) {
        now += t.staticRewardReappearDelay;
        if (toMission >= 0 && toMission < count) {
            steps.push_back({Kind::NextRewardShown, now, 0.0f, toMission});
            if (endFill > 0.0f) {
                const float duration = BarRules::FillDuration(0.0f, endFill, t.fillSpeed, t.minimumAnimationDuration);
                steps.push_back({Kind::FinalFillStarts, now, duration, toMission});
                now += duration;
            }
        }
    }
    steps.push_back({Kind::Finished, now, 0.0f, toMission, currentProgress});
    return steps;
}

}  // namespace Lexaline::ProgressiveEvent::Bar
