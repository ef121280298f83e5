#pragma once
// The view templates of the home interface's child context, made in code: the home interface (coin bar at the top
// left, settings button at the top right, in 375 x 812 reference units inside the safe area), the close-game popup
// the home view instantiates, and the close-game safe-area bar with its close button.

#include "Engine/Runtime/Template.h"

namespace Lexaline::MainMenu::UI {

inline constexpr const char* CloseGameTitle = "Quit the game?";
inline constexpr const char* CloseGameDescription = "Your progress is saved. Come back soon!";
inline constexpr const char* CloseGameYesText = "Quit";
inline constexpr const char* CloseGameNoText = "Cancel";

Engine::TemplatePtr UiViewTemplate();
Engine::TemplatePtr CloseGameViewTemplate();
Engine::TemplatePtr CloseGameSafeAreaViewTemplate();

}  // namespace Lexaline::MainMenu::UI
