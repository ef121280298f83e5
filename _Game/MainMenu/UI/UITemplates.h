#pragma once
// The view templates of the home interface's child context, made in code: the home interface (coin bar at the top
// left, settings button at the top right, in 375 x 812 reference units inside the safe area), the close-game popup
// the home view instantiates (its texts in the player's language, from the keys below), and the close-game safe-area
// bar with its close button.

#include "Engine/Runtime/Template.h"

namespace Lexaline::MainMenu::UI {

inline constexpr const char* CloseGameTitleKey = "lexaline_closegame_title";
inline constexpr const char* CloseGameDescriptionKey = "lexaline_closegame_description";
inline constexpr const char* CloseGameYesKey = "lexaline_closegame_quit";
inline constexpr const char* CloseGameNoKey = "lexaline_closegame_cancel";

Engine::TemplatePtr UiViewTemplate();
Engine::TemplatePtr CloseGameViewTemplate();
Engine::TemplatePtr CloseGameSafeAreaViewTemplate();

}  // namespace Lexaline::MainMenu::UI
