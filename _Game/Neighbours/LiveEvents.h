#pragma once
// Stand-ins of the live events: the progressive event's bar and popup.
//
// What the rest of the game uses of them is real: the popup opener (the progressive event's data service is
// _Game/ProgressiveEvent; the daily quests are _Game/DailyQuest and _Game/DailyQuestPopup).
//
// Stand-in behaviour: the home scene's event bar only clears the start-button block when it initialises (it never
// plays a sequence, so it never blocks). The popup opener logs the request.

#include "_Game/Neighbours/StandIn.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"

namespace Lexaline::ProgressiveEvent {

// The home scene's event bar: clears the start-button block when it initialises.
class BarController : public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    void Initialize() override;
};

class PopupOpener : public IProgressiveEventPopupOpener {
public:
    void OpenPopup() override;
};

}  // namespace Lexaline::ProgressiveEvent
