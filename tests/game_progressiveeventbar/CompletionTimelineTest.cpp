// The mission-completion sequence's timing with the default constants: the worked home-screen case of two missions
// completed in a row, and a run that ends the event.

#include <gtest/gtest.h>

#include "_Game/ProgressiveEventBar/CompletionTimeline.h"

namespace {

using Lexaline::ProgressiveEvent::Contracts::MissionList;
using Lexaline::ProgressiveEvent::Contracts::ProgressiveEventMission;
using Lexaline::ProgressiveEvent::Bar::CompletionStep;
using Lexaline::ProgressiveEvent::Bar::CompletionTimeline;
using Lexaline::ProgressiveEvent::Bar::CompletionTimings;
using Kind = CompletionStep::Kind;

// The open fade (0.15 s delay + 0.35 s) and the fill start delay (0.4 s) come before the sequence.
constexpr float SequenceStartOnHomeScreen = 0.15f + 0.35f + 0.4f;

MissionList ThreeMissionsOfTen() {
    return {ProgressiveEventMission{10, std::nullopt}, ProgressiveEventMission{10, std::nullopt},
            ProgressiveEventMission{10, std::nullopt}};
}

void ExpectSteps(const std::vector<CompletionStep>& actual, const std::vector<CompletionStep>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].kind, expected[i].kind) << "step " << i;
        EXPECT_NEAR(actual[i].at + SequenceStartOnHomeScreen, expected[i].at, 1e-4) << "step " << i;
        EXPECT_NEAR(actual[i].duration, expected[i].duration, 1e-4) << "step " << i;
        EXPECT_EQ(actual[i].mission, expected[i].mission) << "step " << i;
        EXPECT_EQ(actual[i].progress, expected[i].progress) << "step " << i;
    }
}

TEST(CompletionTimelineTest, TwoMissionsCompletedInARowFromTwoOfTenToThreeOfTen) {
    // Shown (0, 2), now (2, 3): times on the home screen's clock.
    const auto steps = CompletionTimeline::Plan(CompletionTimings{}, ThreeMissionsOfTen(), 0, 0.2f, 2, 3, 0.3f, false);
    ExpectSteps(steps, {
                           {Kind::BlockStartButton, 0.9f},
                           {Kind::FillStarts, 0.9f, 0.8f, 0},
                           {Kind::MissionShown, 1.7f, 0.0f, 1, 0},   // coins of mission 0 counted from here
                           {Kind::NextRewardShown, 2.5f, 0.0f, 1},
                           {Kind::FillStarts, 2.65f, 1.0f, 1},
                           {Kind::MissionShown, 3.65f, 0.0f, 2, 0},  // coins of mission 1
                           {Kind::NextRewardShown, 4.45f, 0.0f, 2},
                           {Kind::FinalFillStarts, 4.45f, 0.3f, 2},
                           {Kind::Finished, 4.75f, 0.0f, 2, 3},      // recorded as shown, block lifted
                       });
}

TEST(CompletionTimelineTest, TheLastMissionEndsTheRunWithoutAFinalFill) {
    // Shown (1, 5) of three missions, now all complete: missions 1 and 2 fill, then the completed state.
    const auto steps = CompletionTimeline::Plan(CompletionTimings{}, ThreeMissionsOfTen(), 1, 0.5f, 3, 0, 0.0f, true);
    ExpectSteps(steps, {
                           {Kind::BlockStartButton, 0.9f},
                           {Kind::FillStarts, 0.9f, 0.5f, 1},
                           {Kind::MissionShown, 1.4f, 0.0f, 2, 0},
                           {Kind::NextRewardShown, 2.2f, 0.0f, 2},
                           {Kind::FillStarts, 2.35f, 1.0f, 2},
                           {Kind::MissionShown, 3.35f, 0.0f, 3, 0},
                           {Kind::Finished, 3.85f, 0.0f, 3, 0},
                       });
}

}  // namespace
