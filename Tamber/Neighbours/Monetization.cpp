#include "Tamber/Neighbours/Monetization.h"

#include "Tamber/Core/StaticState.h"

namespace Kovrin::Tamber::Core {

namespace {
void ResetMonetizationForTesting() {
    FullscreenAdConfig::InterstitialConfig = {};
}
const StaticStateReset monetizationReset{&ResetMonetizationForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core
