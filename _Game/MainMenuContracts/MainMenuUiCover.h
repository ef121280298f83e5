#pragma once
// How a popup that covers the home screen hides and gives back the home interface. Hide(owner, d) hides the
// interface under the popup's own name (MainMenuAnimationGate::HideUi) and sends HideMainMenuUi {d}; Show(owner, d)
// gives that hide back and sends ShowMainMenuUi {d} only when no other cover still hides the interface, so of two
// overlapping popups the first to close leaves the interface hidden under the other. Home widgets do the same
// check when a ShowMainMenuUi reaches them. The owner is the popup's controller (or any service of its context): it
// sends the signals through its own context. Main thread.

#include <type_traits>

#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"

namespace Lexaline::MainMenu::UI {

class MainMenuUiCover {
public:
    template <class TOwner>
    static void Hide(const TOwner* owner, float duration) {
        Core::MainMenuAnimationGate::HideUi(Identity(owner));
        GlobalSignals::MainMenu::HideMainMenuUi signal;
        signal.Duration = duration;
        Kovrin::Quillon::ServiceLocator::ContextExtensions::SendEvent<GlobalSignals::MainMenu::HideMainMenuUi>(
            owner, signal);
    }
    template <class TOwner>
    static void Show(const TOwner* owner, float duration) {
        if (!Core::MainMenuAnimationGate::ShowUi(Identity(owner))) return;
        GlobalSignals::MainMenu::ShowMainMenuUi signal;
        signal.Duration = duration;
        Kovrin::Quillon::ServiceLocator::ContextExtensions::SendEvent<GlobalSignals::MainMenu::ShowMainMenuUi>(
            owner, signal);
    }

private:
    // The whole object's address, whichever base the caller names it by.
    template <class TOwner>
    static const void* Identity(const TOwner* owner) {
        if constexpr (std::is_polymorphic_v<TOwner>) {
            return dynamic_cast<const void*>(owner);
        } else {
            return owner;
        }
    }
};

}  // namespace Lexaline::MainMenu::UI
