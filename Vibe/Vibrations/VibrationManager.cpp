/*
 * Holds the single back-end in one owning slot, filled with the placeholder on demand or replaced
 * by SetInstance.
 */
#include "Vibe/Vibrations/VibrationManager.h"

#include "Vibe/Vibrations/VibrationBackends.h"

namespace Kovrin::Vibrations {

namespace {

std::unique_ptr<BaseVibrationManager>& Slot() {
    static std::unique_ptr<BaseVibrationManager> instance;
    return instance;
}

}  // namespace

BaseVibrationManager& VibrationManager::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<VibrationManagerPlaceholder>();
        slot->Initialize();
    }
    return *slot;
}

void VibrationManager::SetInstance(std::unique_ptr<BaseVibrationManager> backend) {
    auto& slot = Slot();
    // Routines of the old back-end run its member functions: they end with it.
    if (slot) {
        // Must come before the assignment below, which destroys the old back-end.
        if (VibrationComponent* host = slot->Component()) host->StopAllRoutines();
    }
    slot = std::move(backend);
    // A null back-end leaves the slot empty, and the next Instance call fills it.
    if (slot) slot->Initialize();
}

// If this is the first use, Initialize runs twice: once inside Instance and once here.
void VibrationManager::Init() { Instance().Initialize(); }

}  // namespace Kovrin::Vibrations
