#include "_Game/Neighbours/LiveEvents.h"

#include "Engine/Core/Debug.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/GlobalSignals/Hint/HintSignals.h"

namespace Lexaline::ProgressiveEvent {

void BarController::Initialize() { Core::MainMenuAnimationGate::SetIsStartButtonBlocked(false); }

void PopupOpener::OpenPopup() { Engine::Debug::Log("[ProgressiveEvent] the event popup is not built yet"); }

}  // namespace Lexaline::ProgressiveEvent

namespace Lexaline::DailyQuest {

void Controller::Initialize() {
    Base::Initialize();
    Neighbours::Follow<GlobalSignals::Hint::HintUsed>(this, ENGINE_CALLBACK(this, Controller, OnHintUsed));
}

void Controller::Dismiss() {
    Base::Dismiss();
    Neighbours::Unfollow<GlobalSignals::Hint::HintUsed>(this, ENGINE_CALLBACK(this, Controller, OnHintUsed));
}

void Opener::OpenDailyQuest() { Engine::Debug::Log("[DailyQuest] the daily quests are not built yet"); }

}  // namespace Lexaline::DailyQuest
