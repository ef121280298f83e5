#pragma once
// The level signals and the invocation orders of their followers. The orders are plain integer constants handed to
// the bus as the follow order; followers run in ascending order, equal orders in the order they followed, so
// several followers may share a value (the progressive event and the daily quests both run at 1).
//
//   ContextExtensions::FollowEvent<LevelCompleted>(this, ENGINE_CALLBACK(this, Timer, OnLevelCompleted),
//                                                  LevelCompletedPriorityOrder::STOP_TIMER);

#include "Quillon/Bus/Event.h"

namespace Lexaline::GlobalSignals::Level {

using Kovrin::Quillon::ServiceLocator::Event;

// A full board was judged correct (or the admin tool completed the level).
class LevelCompleted : public Event {};
// The in-level reset button was pressed.
class ResetButtonClicked : public Event {};
// The domain "InLevelData" has just been deleted (a win, or a change of the played level set).
class ResetInLevelData : public Event {};
// The admin tool set, advanced or stepped back the level index.
class ResetInLevelDataAdmin : public Event {};
// The admin tool asks to fill the board from the deck at random.
class RandomlyFillBoardFromDeckAdmin : public Event {};

struct LevelCompletedPriorityOrder {
    static constexpr int STOP_TIMER = -1;
    static constexpr int SEND_ANALYTIC_EVENT = 0;
    static constexpr int UPDATE_PROGRESSIVE_EVENT = 1;
    static constexpr int UPDATE_DAILY_QUEST = 1;
    static constexpr int UPDATE_PLAYER_LEVEL_DATA = 2;
    static constexpr int MARK_HINT_TUTORIAL_COMPLETE = 3;
    static constexpr int PLAY_LEVEL_COMPLETED_ANIMATION = 4;
};

struct ResetButtonClickedPriorityOrder {
    static constexpr int CONTROLLER = -1;
    static constexpr int HINT_LOGIC_RUNNER = 0;
    static constexpr int GAMEPLAY_TIMER = 1;
    static constexpr int DATA = 2;
};

}  // namespace Lexaline::GlobalSignals::Level
