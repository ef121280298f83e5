/*
 * Holds the banner settings in one static record and hands them out through getters that read it
 * afresh on each call. Refresh checks that the remote text is a JSON object before the typed
 * reader may replace the record, so until a first readable value arrives the getters give the
 * field defaults. The getters that return references point into that same record, so a later
 * Refresh changes what such a reference shows.
 */
#include "Tamber/BottomArea/BannerConfig.h"

#include "Tamber/Core/StaticState.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"

namespace Kovrin::Tamber::Monetization {

namespace {
const Core::StaticStateReset bannerConfigReset{&BannerConfig::ResetForTesting};
}  // namespace

Internal::BannerConfigInternal& BannerConfig::Record() {
    static Internal::BannerConfigInternal record;
    return record;
}

void BannerConfig::ResetForTesting() { Record() = {}; }

void BannerConfig::Refresh() {
    // Only an object reads as the record: any other value (an array, a number, a text) keeps the previous one
    // instead of becoming a record of defaults.
    const std::optional<std::string> text = Core::RemoteConfigManager::GetStringValue(RC_KEY);
    if (!text) return;
    try {
        // For example {"timer": 30} goes on to the typed read, while [30] returns here and leaves
        // bannerTimer as it was.
        if (!Tools::TamberJson::Deserialize(*text).IsMap()) return;
    } catch (...) {
        // Malformed text makes the parser throw, which is handled like an absent value.
        return;
    }
    Internal::BannerConfigInternal& record = Record();
    record = Core::RemoteConfigManager::GetJsonClass(RC_KEY, record, 60);
}

int BannerConfig::BannerMinLevel() { return Record().bannerMinLevel; }
int BannerConfig::BannerMinDays() { return Record().bannerMinDays; }
const std::string& BannerConfig::ConstraintConfig() { return Record().constraintConfig; }
int BannerConfig::BannerTimer() { return Record().bannerTimer; }
bool BannerConfig::AdaptiveBanner() { return Record().adaptiveBanner; }
const BlockedAreaConfig& BannerConfig::BannerBlocker() { return Record().bannerBlocker; }
bool BannerConfig::BannerShift() { return Record().bannerShift; }
int BannerConfig::BannerShiftRange() { return Record().bannerShiftRange; }
bool BannerConfig::BannerRefreshOnClick() { return Record().bannerRefreshOnClick; }
bool BannerConfig::DestroyOnRotate() { return Record().destroyOnRotate; }
const BannerBackgroundConfig& BannerConfig::BannerBackground() { return Record().bannerBackground; }

}  // namespace Kovrin::Tamber::Monetization
