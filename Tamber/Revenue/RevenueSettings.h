#pragma once
// The "TamberData" settings record as the revenue services read it: the built-in record, or an empty one (no
// milestones, no factors, measurement off) while the resource is missing.

#include "Tamber/Settings/TamberData.h"

namespace Kovrin::Tamber::GameData::Internal {

inline const Core::TamberData& RevenueSettings() {
    if (auto record = Core::TamberData::Instance()) return *record;
    static const Core::TamberData empty;
    return empty;
}

}  // namespace Kovrin::Tamber::GameData::Internal
