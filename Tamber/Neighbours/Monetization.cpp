#include "Tamber/Neighbours/Monetization.h"

#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/StaticState.h"

namespace Kovrin::Tamber::Core {

namespace {
void ResetMonetizationForTesting() {
    Purchaser::Subscribed = false;
    FullscreenAdConfig::InterstitialConfig = {};
    BannerConfig::BannerMinLevel = 10;
    BannerConfig::BannerMinDays = 0;
    BannerConfig::ConstraintConfig = "AND";
}
const StaticStateReset monetizationReset{&ResetMonetizationForTesting};
}  // namespace

void BottomArea::TriggerVisibilityChanged() {
    Tools::Internal::ListenerControlExtensions::SafeInvoke(_listeners, 0.0f, 0.0f);
}

}  // namespace Kovrin::Tamber::Core
