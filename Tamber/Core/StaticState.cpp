#include "Tamber/Core/StaticState.h"

#include <vector>

namespace Kovrin::Tamber::Core {

namespace {
// Made on first use, so registrations from other files' static objects find it whatever their order.
std::vector<StaticState::Reset>& Resets() {
    static std::vector<StaticState::Reset> resets;
    return resets;
}
}  // namespace

void StaticState::Register(Reset reset) {
    if (reset) Resets().push_back(reset);
}

void StaticState::ResetAllForTesting() {
    for (Reset reset : Resets()) reset();
}

std::size_t StaticState::RegisteredCount() noexcept { return Resets().size(); }

}  // namespace Kovrin::Tamber::Core
