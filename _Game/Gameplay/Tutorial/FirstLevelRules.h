#pragma once
// Which board and pieces controllers a gameplay scene gets. The first level is played by its own guided rules (no
// swaps, no saved positions, no reset of the board) only by a new player, one whose progress count is at most 1, and
// only on the first level itself: a later level opened before the first win (the admin rows, the start option) plays
// by the ordinary rules, as it would after a win. The current level comes from the player's level record up the
// context chain; without one the progress count alone decides. Main thread, while a scene's installers run.

#include "Quillon/ServiceLocator/Context.h"

namespace Lexaline::Gameplay::Tutorial {

// The progress count up to which a player is new.
inline constexpr int FirstLevelRulesProgressLimit = 1;
// The level those rules belong to.
inline constexpr int FirstLevelIndex = 1;

bool PlaysFirstLevelRules(Kovrin::Quillon::ServiceLocator::Context& context);

}  // namespace Lexaline::Gameplay::Tutorial
