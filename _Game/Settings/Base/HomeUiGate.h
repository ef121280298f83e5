#pragma once
// The home interface's gate as the settings family holds it: the home settings, the support topics opened from
// them and the language selector hide the home interface as one cover, so a hand-over between them never brings the
// interface back in between. Hide sets the gate under that shared owner and sends HideMainMenuUi {d} only when the
// gate was clear; Show gives the shared owner's hide back and sends ShowMainMenuUi {d} only when no other cover still
// hides the interface. The sender is any service of a home context (the signals go through its context). Main thread.

#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"

namespace Lexaline::Settings::Base {

class HomeUiGate {
public:
    // The one owner under which the whole family hides the interface.
    static const void* Owner() {
        static const char owner = 0;
        return &owner;
    }
    template <class TSender>
    static void Hide(const TSender* sender, float duration) {
        const bool wasHidden = Core::MainMenuAnimationGate::IsUiHidden();
        Core::MainMenuAnimationGate::HideUi(Owner());
        if (wasHidden) return;
        GlobalSignals::MainMenu::HideMainMenuUi signal;
        signal.Duration = duration;
        Kovrin::Quillon::ServiceLocator::ContextExtensions::SendEvent<GlobalSignals::MainMenu::HideMainMenuUi>(sender,
                                                                                                              signal);
    }

    template <class TSender>
    static void Show(const TSender* sender, float duration) {
        if (!Core::MainMenuAnimationGate::ShowUi(Owner())) return;
        GlobalSignals::MainMenu::ShowMainMenuUi signal;
        signal.Duration = duration;
        Kovrin::Quillon::ServiceLocator::ContextExtensions::SendEvent<GlobalSignals::MainMenu::ShowMainMenuUi>(sender,
                                                                                                              signal);
    }
};

}  // namespace Lexaline::Settings::Base
