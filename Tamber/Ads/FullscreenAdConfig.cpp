/*
 * Keeps the interstitial and background records in one shared state and replaces both on each
 * Refresh. The first Refresh also subscribes to user property changes, which lead back to Refresh,
 * and static initializers connect the settings hook and the test reset.
 */
#include "Tamber/Ads/FullscreenAdConfig.h"

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/TamberData.h"

namespace Kovrin::Tamber::Monetization {

namespace {
struct Records {
    InterConfig inter;
    BGInterConfig background;
    bool followsUserProperties = false;
};

Records& State() {
    // Built on first use, so static initializers elsewhere can reach it whatever their order.
    static Records records;
    return records;
}

const Core::StaticStateReset fullscreenConfigReset{&FullscreenAdConfig::ResetForTesting};

bool ReadFirstSessionSkip() {
    // Refreshing first means the answer does not come from untouched defaults.
    FullscreenAdConfig::Refresh();
    return FullscreenAdConfig::InterstitialConfig().FirstSessionSkip();
}

// The settings' first-session-skip reader sits below the ad flow and reaches the record through its hook.
const bool firstSessionSkipHookSet = [] {
    // Assigned during static initialization; the bool exists only to run this.
    Core::TamberData::FirstSessionSkipReader = &ReadFirstSessionSkip;
    return true;
}();

const auto userPropertyListener = ENGINE_STATIC_CALLBACK(FullscreenAdConfig::RefreshForUserProperty);
}  // namespace

InterConfig& FullscreenAdConfig::InterstitialConfig() { return State().inter; }
BGInterConfig& FullscreenAdConfig::BackgroundInterConfig() { return State().background; }

void FullscreenAdConfig::Refresh() {
    Records& s = State();
    if (!s.followsUserProperties) {
        // The flag keeps repeated refreshes from adding the listener again.
        s.followsUserProperties = true;
        GameData::Analytics::AddUserPropertyChangeListener(userPropertyListener);
    }
    // Assigned in place, so references handed out earlier see the new values.
    s.inter = Core::RemoteConfigManager::GetJsonClass<InterConfig>(InterConfig::RC_KEY, InterConfig{});
    s.background = Core::RemoteConfigManager::GetJsonClass<BGInterConfig>(BGInterConfig::RC_KEY, BGInterConfig{});
}

void FullscreenAdConfig::RefreshForUserProperty(const std::string& propertyName) {
    (void)propertyName;
    Refresh();
}

void FullscreenAdConfig::ResetForTesting() {
    Records& s = State();
    // Must precede the reset below, which clears the flag.
    if (s.followsUserProperties) GameData::Analytics::RemoveUserPropertyChangeListener(userPropertyListener);
    s = Records{};
}

}  // namespace Kovrin::Tamber::Monetization
