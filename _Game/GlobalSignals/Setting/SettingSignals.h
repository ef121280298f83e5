#pragma once
// The settings signal: a new interface and level language has been made current.

#include "Quillon/Bus/Event.h"

namespace Lexaline::GlobalSignals::Setting {

class LanguageChanged : public Kovrin::Quillon::ServiceLocator::Event {};

}  // namespace Lexaline::GlobalSignals::Setting
