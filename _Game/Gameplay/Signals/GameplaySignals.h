#pragma once
// The gameplay scene's own signals (registered on the scene's bus by the gameplay signals installer), all without
// payload: the end of every drop (no service follows it; it is the hook for features that react to every move), a
// full board judged wrong, and the player leaving a won level for the main menu.

#include "Quillon/Bus/Event.h"

namespace Lexaline::Gameplay::Signals {

class PieceDragEnded : public Kovrin::Quillon::ServiceLocator::Event {};
class LevelNotCompletedCheck : public Kovrin::Quillon::ServiceLocator::Event {};
class LevelEndToMainMenuClicked : public Kovrin::Quillon::ServiceLocator::Event {};

}  // namespace Lexaline::Gameplay::Signals
