#pragma once
// The admin tool asks the animated widgets of the home and gameplay screens to play their entry animations again.

#include "Quillon/Bus/Event.h"

namespace Lexaline::GlobalSignals::Animations {

class ReplayEntryAnimationsAdmin : public Kovrin::Quillon::ServiceLocator::Event {};

}  // namespace Lexaline::GlobalSignals::Animations
