#pragma once
// Sent by the hint controller when a hint is asked with no hints left and too few coins; the coin offer opens on it.
// Registered on the bus of the gameplay scene and of the main-menu scene. No payload.

#include "Quillon/Bus/Event.h"

namespace Lexaline::GameplayContracts::Economy {

class InsufficientCoinsForHint : public Kovrin::Quillon::ServiceLocator::Event {};

}  // namespace Lexaline::GameplayContracts::Economy
