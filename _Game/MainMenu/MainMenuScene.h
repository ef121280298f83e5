#pragma once
// The "MainMenu" scene, the home screen, put together in code: a main camera, an event system and the scene context from the template "MainMenuContext" bound to the project context. That context
// carries MainMenuInstaller, MainMenuComponentInstaller with the twenty feature templates (see MainMenuInstallers.h)
// and the assets the context-asset registry lists for it.
//
// The feature rows that are built: the home interface (coin bar, settings button, close-game confirmation), the
// background with its long press, the first-run welcome and the first-run language selector's stand-in. Rows of
// features not built yet are empty child contexts, or bind the small stand-in the rest of the home screen needs: a
// settings viewer that logs ("MainMenu"), the coin-shop opener that logs, the progressive-event popup opener and bar,
// and the daily-quest opener. Each feature's child context that shows views has a viewer of its
// own, sorted so that the home interface stays above the other home widgets.

#include "_Game/MainMenu/_Context/MainMenuInstallers.h"

namespace Lexaline::MainMenu {

inline constexpr const char* MainMenuContextTemplateName = "MainMenuContext";
// The sorting order of the home interface's canvas: above the home widgets, below the home popups.
inline constexpr short UiSortingOrder = 10;

void RegisterMainMenuScene();
// The twenty feature templates as the scene uses them.
Installers::ContextTemplates HomeContextTemplates();

}  // namespace Lexaline::MainMenu
