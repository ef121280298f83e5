/*
 * Loads the developer record on demand into one function-local slot, which Instance fills and
 * SetInstance overwrites.
 */
#include "Tamber/Settings/DeveloperData.h"

namespace Kovrin::Tamber::Core {

namespace {

std::shared_ptr<DeveloperData>& Slot() {
    static std::shared_ptr<DeveloperData> instance;
    return instance;
}

}  // namespace

std::shared_ptr<DeveloperData> DeveloperData::Instance() {
    auto& slot = Slot();
    // A failed load leaves the slot null, so the next call tries again; storing null through
    // SetInstance likewise forces a reload.
    if (!slot) slot = Internal::LoadSettingsRecord<DeveloperData>(ResourceName);
    return slot;
}

std::shared_ptr<DeveloperData> DeveloperData::FromText(const std::string& text) {
    return Internal::ReadSettingsRecord<DeveloperData>(text);
}

void DeveloperData::SetInstance(std::shared_ptr<DeveloperData> record) { Slot() = std::move(record); }

}  // namespace Kovrin::Tamber::Core
