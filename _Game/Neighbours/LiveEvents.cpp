#include "_Game/Neighbours/LiveEvents.h"

#include "_Game/GlobalSignals/Hint/HintSignals.h"

namespace Lexaline::DailyQuest {

void Controller::Initialize() {
    Base::Initialize();
    Neighbours::Follow<GlobalSignals::Hint::HintUsed>(this, ENGINE_CALLBACK(this, Controller, OnHintUsed));
}

void Controller::Dismiss() {
    Base::Dismiss();
    Neighbours::Unfollow<GlobalSignals::Hint::HintUsed>(this, ENGINE_CALLBACK(this, Controller, OnHintUsed));
}

}  // namespace Lexaline::DailyQuest
