#pragma once
// The arcade promotion of App Store builds: a popup whose play button opens an affiliate link from the remote record
// "DUZ_arcade_promotion_config", shown after a number of cold starts or once progress has moved a number of levels
// past the last showing when an interstitial is dismissed, each within a show count limit. Outside App Store builds
// Init does nothing. The record is read once, at Init. The after-ad limit is checked again at every show, so it holds
// within a run too.
//
//   ArcadePromotionManager::Init();      // late start-up
//
// Counters (ints) live in the preferences: "DUZ.ArcadePromotion.ColdStartShowCount", ".ColdOpenCount",
// ".AfterAdShowCount", ".LastShownLevel". Main thread only.

#include <string>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Json/JsonAttributes.h"

namespace Engine {
struct Scene;
}  // namespace Engine

namespace Kovrin::Tamber::Tools {

enum class ArcadePromotionLinkType { ColdOpen = 0, AfterAd = 1 };

struct ArcadePromotionTriggerConfig {
    bool enabled = true;
    int frequency = -1;
    int minLevel = 0;
    int maxShowCount = -1;

    TAMBER_JSON_RECORD(ArcadePromotionTriggerConfig, TAMBER_JSON_FIELD(enabled, JsonAlias("enabled")),
                       TAMBER_JSON_FIELD(frequency, JsonAlias("frequency")),
                       TAMBER_JSON_FIELD(minLevel, JsonAlias("min_level")),
                       TAMBER_JSON_FIELD(maxShowCount, JsonAlias("max_show_count")))
};
using ColdStartConfig = ArcadePromotionTriggerConfig;
using AfterAdConfig = ArcadePromotionTriggerConfig;

struct ArcadePromotionConfig {
    bool isActive = false;
    std::string bundleId;
    std::vector<std::string> affiliateLinks;
    ColdStartConfig coldStartConfig;
    AfterAdConfig afterAdConfig;

    TAMBER_JSON_RECORD(ArcadePromotionConfig, TAMBER_JSON_FIELD(isActive, JsonAlias("active")),
                       TAMBER_JSON_FIELD(bundleId, JsonAlias("bundle_id")),
                       TAMBER_JSON_FIELD(affiliateLinks, JsonAlias("affiliate_links")),
                       TAMBER_JSON_FIELD(coldStartConfig, JsonAlias("cold_start_config")),
                       TAMBER_JSON_FIELD(afterAdConfig, JsonAlias("after_ad_config")))
};

class ArcadePromotionManager {
public:
    static constexpr const char* CONFIG_KEY = "DUZ_arcade_promotion_config";
    static constexpr const char* COLD_START_SHOW_COUNT = "DUZ.ArcadePromotion.ColdStartShowCount";
    static constexpr const char* COLD_OPEN_COUNT = "DUZ.ArcadePromotion.ColdOpenCount";
    static constexpr const char* AFTER_AD_SHOW_COUNT = "DUZ.ArcadePromotion.AfterAdShowCount";
    static constexpr const char* LAST_SHOWN_LEVEL = "DUZ.ArcadePromotion.LastShownLevel";

    ArcadePromotionManager() = delete;

    static void Init();
    static void ShowPopup();
    static void ClosePopup();
    static void RedirectToStore();

    static int GetColdStartShowCount();
    static int GetColdOpenCount();
    static int GetAfterAdShowCount();
    static int GetLastShownLevel();

    static bool IsInitialized();
    // The open popup, or null.
    static Engine::GameObject* Popup();
    static void ResetForTesting();

private:
    static void OnSceneUnloaded(const Engine::Scene& scene);
    static void OnInterstitialDismissed();
};

// The popup's component: binds its buttons when made, unbinds them when destroyed.
class ArcadePromotion : public Engine::Component {
public:
    Engine::WeakHandle<Engine::Button> _playNowButton;
    Engine::WeakHandle<Engine::Button> _closeButton;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Kovrin::Tamber::Tools
