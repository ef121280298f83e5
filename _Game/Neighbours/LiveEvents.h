#pragma once
// Stand-ins of the live events: the progressive event and the daily quests.
//
// Stand-in behaviour: both follow their signals at their orders (the progressive event LevelCompleted at
// UPDATE_PROGRESSIVE_EVENT, the daily quests LevelCompleted at UPDATE_DAILY_QUEST and HintUsed) and do nothing on
// them.

#include "_Game/Neighbours/StandIn.h"

namespace Lexaline::ProgressiveEvent {

class IProgressiveEventData {
public:
    virtual ~IProgressiveEventData() = default;
};
class IProgressiveEventRewardApplier {
public:
    virtual ~IProgressiveEventRewardApplier() = default;
};

class Data : public IProgressiveEventData,
             public IProgressiveEventRewardApplier,
             public Neighbours::LevelCompletedFollower<
                 GlobalSignals::Level::LevelCompletedPriorityOrder::UPDATE_PROGRESSIVE_EVENT> {};

}  // namespace Lexaline::ProgressiveEvent

namespace Lexaline::DailyQuest {

class IDailyQuestData {
public:
    virtual ~IDailyQuestData() = default;
};

class Controller
    : public IDailyQuestData,
      public Neighbours::LevelCompletedFollower<GlobalSignals::Level::LevelCompletedPriorityOrder::UPDATE_DAILY_QUEST> {
    using Base =
        Neighbours::LevelCompletedFollower<GlobalSignals::Level::LevelCompletedPriorityOrder::UPDATE_DAILY_QUEST>;

public:
    void Initialize() override;
    void Dismiss() override;

private:
    void OnHintUsed() {}
};

}  // namespace Lexaline::DailyQuest
