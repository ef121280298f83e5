#pragma once
// The hint signals: the admin override of the legacy-user flag of the hint tutorial, and a hinted letter shown.

#include "Quillon/Bus/Event.h"

namespace Lexaline::GlobalSignals::Hint {

class SetLegacyUserOverride : public Kovrin::Quillon::ServiceLocator::Event {
public:
    explicit SetLegacyUserOverride(bool isLegacy) : _isLegacy(isLegacy) {}
    bool IsLegacy() const { return _isLegacy; }

private:
    bool _isLegacy;
};

class HintUsed : public Kovrin::Quillon::ServiceLocator::Event {};

}  // namespace Lexaline::GlobalSignals::Hint
