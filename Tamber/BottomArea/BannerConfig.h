#pragma once
// The banner's remote settings: the record "DUZ_banner_config", held by the static class BannerConfig. The record is
// created with its defaults on first use; Refresh() reads the remote value with the SDK's JSON reader (every field,
// public or not) with the current record as the fallback, so a missing or unreadable value keeps the previous record
// while a readable one replaces it whole (a key it leaves out takes the field's default). The ad flow refreshes it at
// its start-up and after every remote fetch.
//
// Defaults: refresh every 10 s, adaptive size, no blocker, real banners from progress 10 and day 0 with "AND",
// no shift, no reload on click, destroyed while not in portrait, transparent background without penalty looks.
// Main thread only.

#include <string>

#include "Tamber/Json/JsonAttributes.h"
#include "Tamber/Json/JsonConverter.h"

namespace Kovrin::Tamber::Monetization {

// How the touch-blocking strip under the banner takes its height.
enum class BlockedAreaType : int { None = 0, PixelBased = 1, SafeAreaBased = 2, RatioBased = 3, BannerRelativeRatio = 4 };

struct BlockedAreaConfig {
    float height = 0;
    BlockedAreaType heightType = BlockedAreaType::None;
    TAMBER_JSON_RECORD(BlockedAreaConfig, TAMBER_JSON_FIELD(height), TAMBER_JSON_FIELD(heightType))
};

struct BannerBackgroundConfig {
    std::string color = "#00000000";  // an HTML colour; fully transparent
    bool softPenalty = false;
    bool hardPenalty = false;
    TAMBER_JSON_RECORD(BannerBackgroundConfig, TAMBER_JSON_FIELD(color),
                       TAMBER_JSON_FIELD(softPenalty, Tools::JsonAlias("soft_penalty")),
                       TAMBER_JSON_FIELD(hardPenalty, Tools::JsonAlias("hard_penalty")))
};

namespace Internal {

struct BannerConfigInternal {
    int bannerTimer = 10;  // seconds; 0 or less leaves the network's own interval
    bool adaptiveBanner = true;
    BlockedAreaConfig bannerBlocker;
    int bannerMinLevel = 10;
    int bannerMinDays = 0;
    std::string constraintConfig = "AND";
    bool bannerShift = false;
    int bannerShiftRange = 0;
    bool bannerRefreshOnClick = false;
    bool destroyOnRotate = true;
    BannerBackgroundConfig bannerBackground;
    TAMBER_JSON_RECORD(BannerConfigInternal, TAMBER_JSON_FIELD(bannerTimer, Tools::JsonAlias("timer")),
                       TAMBER_JSON_FIELD(adaptiveBanner, Tools::JsonAlias("adaptive_banner")),
                       TAMBER_JSON_FIELD(bannerBlocker, Tools::JsonAlias("blocker")),
                       TAMBER_JSON_FIELD(bannerMinLevel, Tools::JsonAlias("min_level")),
                       TAMBER_JSON_FIELD(bannerMinDays, Tools::JsonAlias("min_days")),
                       TAMBER_JSON_FIELD(constraintConfig, Tools::JsonAlias("constraint_config")),
                       TAMBER_JSON_FIELD(bannerShift, Tools::JsonAlias("shift")),
                       TAMBER_JSON_FIELD(bannerShiftRange, Tools::JsonAlias("shift_range")),
                       TAMBER_JSON_FIELD(bannerRefreshOnClick, Tools::JsonAlias("refresh_on_click")),
                       TAMBER_JSON_FIELD(destroyOnRotate, Tools::JsonAlias("destroy_on_rotate")),
                       TAMBER_JSON_FIELD(bannerBackground, Tools::JsonAlias("background")))
};

}  // namespace Internal

class BannerConfig {
public:
    BannerConfig() = delete;

    static constexpr const char* RC_KEY = "DUZ_banner_config";

    static void Refresh();

    static int BannerMinLevel();
    static int BannerMinDays();
    static const std::string& ConstraintConfig();
    static int BannerTimer();
    static bool AdaptiveBanner();
    static const BlockedAreaConfig& BannerBlocker();
    static bool BannerShift();
    static int BannerShiftRange();
    static bool BannerRefreshOnClick();
    static bool DestroyOnRotate();
    static const BannerBackgroundConfig& BannerBackground();

    // The record itself; tests write it directly.
    static Internal::BannerConfigInternal& Record();
    static void ResetForTesting();
};

}  // namespace Kovrin::Tamber::Monetization

namespace Kovrin::Tamber::Tools {
template <>
struct JsonEnumNames<Monetization::BlockedAreaType> {
    static constexpr std::pair<std::string_view, Monetization::BlockedAreaType> Values[] = {
        {"None", Monetization::BlockedAreaType::None},
        {"PixelBased", Monetization::BlockedAreaType::PixelBased},
        {"SafeAreaBased", Monetization::BlockedAreaType::SafeAreaBased},
        {"RatioBased", Monetization::BlockedAreaType::RatioBased},
        {"BannerRelativeRatio", Monetization::BlockedAreaType::BannerRelativeRatio}};
};
}  // namespace Kovrin::Tamber::Tools
