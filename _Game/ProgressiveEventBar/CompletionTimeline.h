#pragma once
// The timing of the event bar's mission-completion sequence, worked out ahead of time from the animation constants:
// when the start button is blocked, when each mission's fill starts and ends, when each shown mission is recorded
// (UpdateLastDisplayedState, from which moment the home coin figure counts its coins), and when the block is lifted.
// Times are seconds from the moment the sequence starts (after the open fade and the fill start delay). The
// controller's routine waits exactly these intervals; the plan lets the timing be checked without a running scene.
// Stateless.

#include <vector>

#include "_Game/ProgressiveEventBar/BarRules.h"

namespace Lexaline::ProgressiveEvent::Bar {

struct CompletionTimings {
    float fillSpeed = 1.0f;
    float minimumAnimationDuration = 0.15f;
    float earnedRewardAnimationDuration = 0.5f;
    float staticRewardReappearDelay = 0.3f;
    float resetPauseDuration = 0.15f;
};

struct CompletionStep {
    enum class Kind { BlockStartButton, FillStarts, MissionShown, NextRewardShown, FinalFillStarts, Finished };
    Kind kind;
    float at;
    // FillStarts/FinalFillStarts: the fill's duration; otherwise 0.
    float duration = 0.0f;
    // MissionShown: the recorded (mission, progress); NextRewardShown/FinalFillStarts: the mission shown.
    int mission = 0;
    int progress = 0;
};

class CompletionTimeline {
public:
    // The sequence from (fromMission, startFill) up to toMission (every remaining mission when allComplete) ending
    // on (toMission, currentProgress) at endFill. `Finished` records the event's current state and lifts the block.
    static std::vector<CompletionStep> Plan(const CompletionTimings& timings, const MissionList& missions,
                                            int fromMission, float startFill, int toMission, int currentProgress,
                                            float endFill, bool allComplete);
};

}  // namespace Lexaline::ProgressiveEvent::Bar
