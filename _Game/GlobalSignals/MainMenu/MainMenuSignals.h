#pragma once
// The home-screen signals: home popups hide and show the home interface over `Duration` seconds as they open and
// close; the hint-reward popup was tapped away; the admin tool forces the rate-us offer.

#include "Quillon/Bus/Event.h"

namespace Lexaline::GlobalSignals::MainMenu {

using Kovrin::Quillon::ServiceLocator::Event;

class HideMainMenuUi : public Event {
public:
    float Duration = 0;
};
class ShowMainMenuUi : public Event {
public:
    float Duration = 0;
};
class HintRewardClosed : public Event {};
class RateUsAdminForceOpen : public Event {};

}  // namespace Lexaline::GlobalSignals::MainMenu
