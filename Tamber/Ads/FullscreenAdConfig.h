#pragma once
// The two remote records that set the interstitial thresholds: "DUZ_inter_config" (`InterConfig`: the show gate,
// the cooldown and its change per level period, the session cap, the activation gate read by the managers) and
// "DUZ_background_interstitial" (`BGInterConfig`: the interstitial offered when the user returns to the app).
// Times are seconds. Keys are the short JSON names below; the field names are read too.
//
// `FullscreenAdConfig` holds one record of each, at their defaults until the first Refresh. Refresh reads both with
// fresh defaults as the fallback, so a missing or unreadable value restores the defaults (a member absent from a
// readable value takes its default). It runs at ads start-up, on every remote fetch, in the interstitial
// controller's set-up, and whenever an analytics user property changes (remote values may depend on them; the
// first Refresh follows those changes). Main thread only.
//
// The shipped remote defaults set a cooldown and a background-interstitial cap: with "maximum_required_time" absent
// and a change of 0 or more the required time away is min(T, 0) = 0, and every return would earn an interstitial.

#include <optional>
#include <set>
#include <string>

#include "Tamber/Json/JsonAttributes.h"

namespace Kovrin::Tamber::Monetization {

struct InterConfig {
    static constexpr const char* RC_KEY = "DUZ_inter_config";

    int minLevel = 0;
    int minRequiredDays = 0;
    std::string constraintLogic = "AND";
    int defaultInterval = 0;
    int intervalChange = 0;
    int intervalChangeLevelPeriod = 0;
    int levelInterval = 0;
    int minimumInterval = 0;
    bool firstSessionSkip = false;
    int maxInterPerSession = 0;
    bool resetCooldownAfterRewarded = false;
    bool disableB2B = false;

    int MinLevel() const { return minLevel; }
    int MinRequiredDays() const { return minRequiredDays; }
    const std::string& ConstraintLogic() const { return constraintLogic; }
    int DefaultInterval() const { return defaultInterval; }
    int IntervalChange() const { return intervalChange; }
    int IntervalChangeLevelPeriod() const { return intervalChangeLevelPeriod; }
    int LevelInterval() const { return levelInterval; }
    int MinimumInterval() const { return minimumInterval; }
    bool FirstSessionSkip() const { return firstSessionSkip; }
    int MaxInterPerSession() const { return maxInterPerSession; }
    bool ResetCooldownAfterRewarded() const { return resetCooldownAfterRewarded; }
    bool DisableB2B() const { return disableB2B; }

    TAMBER_JSON_RECORD(InterConfig, TAMBER_JSON_FIELD(minLevel, Tools::JsonAlias("min_level")),
                       TAMBER_JSON_FIELD(minRequiredDays, Tools::JsonAlias("min_required_days")),
                       TAMBER_JSON_FIELD(constraintLogic, Tools::JsonAlias("constraint_logic")),
                       TAMBER_JSON_FIELD(defaultInterval, Tools::JsonAlias("default")),
                       TAMBER_JSON_FIELD(intervalChange, Tools::JsonAlias("change")),
                       TAMBER_JSON_FIELD(intervalChangeLevelPeriod, Tools::JsonAlias("every_x_levels")),
                       TAMBER_JSON_FIELD(levelInterval, Tools::JsonAlias("level_interval")),
                       TAMBER_JSON_FIELD(minimumInterval, Tools::JsonAlias("minimum")),
                       TAMBER_JSON_FIELD(firstSessionSkip, Tools::JsonAlias("first_session_skip")),
                       TAMBER_JSON_FIELD(maxInterPerSession, Tools::JsonAlias("max_inter_per_session")),
                       TAMBER_JSON_FIELD(resetCooldownAfterRewarded, Tools::JsonAlias("reset_cooldown_after_rewarded")),
                       TAMBER_JSON_FIELD(disableB2B, Tools::JsonAlias("disable_b2b")))
};

struct BGInterConfig {
    static constexpr const char* RC_KEY = "DUZ_background_interstitial";

    int requiredTime = 0;
    int requiredTimeChange = 0;
    int requiredTimeChangeLevelPeriod = 0;
    int minimumRequiredTime = 0;
    int maximumRequiredTime = 0;
    int minimumLevel = 0;
    int timeout = -1;
    std::optional<std::set<std::string>> restrictedScenes;
    bool preBgInterScreenEnabled = false;

    int RequiredTime() const { return requiredTime; }
    int RequiredTimeChange() const { return requiredTimeChange; }
    int RequiredTimeChangeLevelPeriod() const { return requiredTimeChangeLevelPeriod; }
    int MinimumRequiredTime() const { return minimumRequiredTime; }
    int MaximumRequiredTime() const { return maximumRequiredTime; }
    int MinimumLevel() const { return minimumLevel; }
    int Timeout() const { return timeout; }
    const std::optional<std::set<std::string>>& RestrictedScenes() const { return restrictedScenes; }
    bool PreBgInterScreenEnabled() const { return preBgInterScreenEnabled; }

    TAMBER_JSON_RECORD(BGInterConfig, TAMBER_JSON_FIELD(requiredTime, Tools::JsonAlias("required_time")),
                       TAMBER_JSON_FIELD(requiredTimeChange, Tools::JsonAlias("required_time_change")),
                       TAMBER_JSON_FIELD(requiredTimeChangeLevelPeriod, Tools::JsonAlias("every_x_levels")),
                       TAMBER_JSON_FIELD(minimumRequiredTime, Tools::JsonAlias("minimum_required_time")),
                       TAMBER_JSON_FIELD(maximumRequiredTime, Tools::JsonAlias("maximum_required_time")),
                       TAMBER_JSON_FIELD(minimumLevel, Tools::JsonAlias("minimum_level")),
                       TAMBER_JSON_FIELD(timeout, Tools::JsonAlias("timeout")),
                       TAMBER_JSON_FIELD(restrictedScenes, Tools::JsonAlias("restrictions")),
                       TAMBER_JSON_FIELD(preBgInterScreenEnabled, Tools::JsonAlias("pre_bg_inter_screen_enabled")))
};

class FullscreenAdConfig {
public:
    FullscreenAdConfig() = delete;

    // The current records (tests may change them between refreshes).
    static InterConfig& InterstitialConfig();
    static BGInterConfig& BackgroundInterConfig();

    static void Refresh();
    static void RefreshForUserProperty(const std::string& propertyName);
    // Default records; the user-property listener removed.
    static void ResetForTesting();
};

}  // namespace Kovrin::Tamber::Monetization
