#pragma once
// The gameplay scene's own signals (registered on the scene's bus by the gameplay installers), all without payload:
// the player asking to leave the level for the menu (device back key, settings), the check button (nothing sends
// or follows it), the end of every drop (no service follows it; it is the hook for features that react to every
// move), a full board judged wrong, the player leaving a won level for the main menu, and a hint used on the
// hint-tutorial level.

#include "Quillon/Bus/Event.h"

namespace Lexaline::Gameplay::Signals {

class BackToMenuButtonClicked : public Kovrin::Quillon::ServiceLocator::Event {};
class CheckLevelButtonClicked : public Kovrin::Quillon::ServiceLocator::Event {};
class PieceDragEnded : public Kovrin::Quillon::ServiceLocator::Event {};
class LevelNotCompletedCheck : public Kovrin::Quillon::ServiceLocator::Event {};
class LevelEndToMainMenuClicked : public Kovrin::Quillon::ServiceLocator::Event {};

}  // namespace Lexaline::Gameplay::Signals

namespace Lexaline::Gameplay::HintTutorial {

class HintUsedInTutorial : public Kovrin::Quillon::ServiceLocator::Event {};

}  // namespace Lexaline::Gameplay::HintTutorial
