#pragma once
// The running app version differs from the last one seen.

#include <string>

#include "Quillon/Bus/Event.h"

namespace Lexaline::GlobalSignals::VersionTracking {

class VersionChangedEvent : public Kovrin::Quillon::ServiceLocator::Event {
public:
    std::string PreviousVersion;
    std::string NewVersion;
};

}  // namespace Lexaline::GlobalSignals::VersionTracking
