#pragma once
// The remove-ads side button of the home screen was pressed.

#include "Quillon/Bus/Event.h"

namespace Lexaline::GlobalSignals::HomeSideButtons {

class RemoveAdsButtonClicked : public Kovrin::Quillon::ServiceLocator::Event {};

}  // namespace Lexaline::GlobalSignals::HomeSideButtons
