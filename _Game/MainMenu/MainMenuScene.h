#pragma once
// The "MainMenu" scene as it stands until the home screen is built: a plain placeholder. It has a main camera, a
// scene context from the template "MainMenuContext" bound to the project context (with the assets the context-asset
// registry lists for it) and a canvas with a plain background and the title text. Nothing in it can be pressed.

namespace Lexaline::MainMenu {

inline constexpr const char* MainMenuContextTemplateName = "MainMenuContext";
inline constexpr const char* PlaceholderTitle = "Main menu";

void RegisterMainMenuScene();

}  // namespace Lexaline::MainMenu
