#pragma once
// The language selector of the home screen until the settings work builds it: the first-run mode only, and only when
// asked (RequestFirstRun, the start option or a test), since this build cannot tell whether the player's location
// and system language match a language. Asked, its initialisation lists LanguageSelection as open and hides the home
// interface at once under its own cover; Confirm (the player's choice) at progress 0 or 1 hands over to the first-run
// welcome, which loads the first level at its end and closes the selector once it has faded in; at a higher progress
// Confirm closes the selector. Closing unlists the popup and gives the cover back. OpenView (the settings' entry)
// only logs. Main thread.

#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/Neighbours/Settings.h"

namespace Lexaline::MainMenu::LanguageSelector {

class ViewControllerStandIn : public Settings::ILanguageSelectorViewer,
                              public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    // Whether the next home entries open the first-run mode.
    static void RequestFirstRun(bool requested) { _firstRunRequested = requested; }
    static bool FirstRunRequested() { return _firstRunRequested; }

    void Initialize() override;
    void OpenView() override;
    // The player chose a language.
    void Confirm();
    void Close();
    bool IsOpen() const { return _open; }

private:
    static inline bool _firstRunRequested = false;
    bool _open = false;
};

class LanguageSelectorInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

}  // namespace Lexaline::MainMenu::LanguageSelector
