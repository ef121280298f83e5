/*
 * Shows a promotion popup on two occasions, counted cold opens and dismissed interstitial ads, and
 * opens a store link on request. Init reads the remote configuration and hooks the occasions whose
 * conditions hold. Each handler checks its own counter, records the link type and the new counts,
 * then calls ShowPopup. The link type is shared state that labels both analytics events and
 * selects the link, so it must be set before the popup is shown. Counters persist in PlayerPrefs,
 * while everything else lives in one State object.
 */
#include "Tamber/CrossPromotion/ArcadePromotionManager.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"
#include "Tamber/Ads/AdCallbacks.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Updater/Updater.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Tools {

namespace {

using Core::Log;
using Engine::PlayerPrefs;

// The same text as Tag::CROSSPROMO but a separate constant, so a change to one does not reach the
// other.
constexpr const char* CROSSPROMO = "CROSSPROMO";

const Engine::TypeRegistrar<ArcadePromotion, Engine::Component> componentType{
    "Kovrin.Tamber.Tools.ArcadePromotion", "Tamber", Engine::TypeFlags::Component};

struct State {
    // Stays false for another store or an inactive configuration, so a later Init tries again;
    // RedirectToStore does nothing until it is true.
    bool initialized = false;
    std::optional<ArcadePromotionConfig> config;
    // Weak, because the popup can be destroyed from elsewhere; it then reads as null.
    Engine::WeakHandle<Engine::GameObject> popup;
    ArcadePromotionLinkType linkType = ArcadePromotionLinkType::ColdOpen;
};

State& St() {
    static State state;
    return state;
}

// A key never written reads as 0, so counters start at zero without any set-up.
int Read(const char* key) { return PlayerPrefs::GetInt(key, 0); }
void Write(const char* key, int value) { PlayerPrefs::SetInt(key, value); }

// Evaluated during Init only. With a minLevel of 5, a player at progress 4 gets no hook, and
// reaching 5 later in the run does not add one. A maxShowCount of 3 allows hooking at stored
// counts 0 to 2.
bool MayHook(const ArcadePromotionTriggerConfig& trigger, const char* showCountKey) {
    return trigger.enabled && Core::UserData::GetProgress() >= trigger.minLevel &&
           Read(showCountKey) < trigger.maxShowCount;
}

// The link type is sent as its number, so renumbering the enum would change the meaning of
// recorded events.
void LogTyped(const char* event) {
    GameData::Analytics::LogEvent(event, {GameData::EventParam("type", static_cast<int>(St().linkType))});
}

const Core::StaticStateReset resetForTesting{&ArcadePromotionManager::ResetForTesting};

}  // namespace

void ArcadePromotionManager::Init() {
    State& s = St();
    if (s.initialized || Core::ResourceData::GetStore() != Core::Store::AppStore) return;
    s.config = Core::RemoteConfigManager::GetJsonClass<ArcadePromotionConfig>(CONFIG_KEY, ArcadePromotionConfig{});
    if (!s.config->isActive) return;
    s.initialized = true;
    Log::Info(CROSSPROMO, "Arcade Promotion Manager Initialized");
    if (MayHook(s.config->coldStartConfig, COLD_START_SHOW_COUNT) && Engine::Player::Current()) {
        Core::Internal::FollowOnce(Engine::SceneManager::SceneUnloaded(),
                                   ENGINE_STATIC_CALLBACK(ArcadePromotionManager::OnSceneUnloaded));
        Log::Info(CROSSPROMO, "Arcade Promotion Cold Start Hooked");
    }
    if (MayHook(s.config->afterAdConfig, AFTER_AD_SHOW_COUNT)) {
        Monetization::AdCallbacks::AddPersistentInterstitialAdDismissedListener(
            ENGINE_STATIC_CALLBACK(ArcadePromotionManager::OnInterstitialDismissed));
        Log::Info(CROSSPROMO, "Arcade Promotion After Ad Hooked");
    }
}

void ArcadePromotionManager::OnSceneUnloaded(const Engine::Scene& scene) {
    if (scene.buildIndex != 0 || !St().config) return;
    const int frequency = St().config->coldStartConfig.frequency;
    const int count = Read(COLD_OPEN_COUNT);
    Write(COLD_OPEN_COUNT, count + 1);
    Log::Info(CROSSPROMO, "Remaining cold opens until next show: " + std::to_string(frequency - count - 1));
    // Compares the count from before this open. With a frequency of 2, the first two opens read 0
    // and 1 and only store 1 and 2; the third reads 2, shows the popup and sets the count back to
    // 0.
    if (count < frequency) return;
    St().linkType = ArcadePromotionLinkType::ColdOpen;
    Write(COLD_START_SHOW_COUNT, Read(COLD_START_SHOW_COUNT) + 1);
    Write(COLD_OPEN_COUNT, 0);
    Log::Info(CROSSPROMO, "Showing Arcade Promotion Cold Start Popup");
    ShowPopup();
}

void ArcadePromotionManager::OnInterstitialDismissed() {
    if (!St().config) return;
    const AfterAdConfig& afterAd = St().config->afterAdConfig;
    // The limit holds within the run as well, not only when hooking at start-up.
    if (Read(AFTER_AD_SHOW_COUNT) >= afterAd.maxShowCount) return;
    const int progress = Core::UserData::GetProgress();
    // With a frequency of 3 and a last shown level of 10, progress 12 leaves 1 and shows nothing;
    // progress 13 leaves 0, shows the popup and becomes the new last shown level. Before any
    // showing the last level reads 0, so the first popup needs progress of at least the frequency.
    const int remaining = afterAd.frequency + Read(LAST_SHOWN_LEVEL) - progress;
    Log::Info(CROSSPROMO, "Remaining level until next show: " + std::to_string(remaining));
    if (remaining > 0) return;
    St().linkType = ArcadePromotionLinkType::AfterAd;
    Write(AFTER_AD_SHOW_COUNT, Read(AFTER_AD_SHOW_COUNT) + 1);
    Write(LAST_SHOWN_LEVEL, progress);
    Log::Info(CROSSPROMO, "Showing Arcade Promotion After Ad Popup");
    ShowPopup();
}

// Without resources or a template nothing is created, and neither the stored handle nor analytics
// is touched.
void ArcadePromotionManager::ShowPopup() {
    const std::shared_ptr<Core::ResourceData> resources = Core::ResourceData::Instance();
    const Engine::TemplatePtr templ = resources ? resources->ArcadePromotionPopup.Get() : nullptr;
    if (!templ) {
        Log::Warning(CROSSPROMO, "The arcade promotion popup template is missing");
        return;
    }
    Engine::GameObject* popup = templ->Instantiate(nullptr);
    // A popup that carries OwnCanvas keeps no parent; any other is placed under the SDK's canvas.
    if (!popup->GetComponent<Core::OwnCanvas>()) popup->SetParent(Core::UIElements::CanvasTransform());
    St().popup = Engine::WeakHandle<Engine::GameObject>(popup);
    LogTyped("arcade_promotion_shown");
}

void ArcadePromotionManager::ClosePopup() {
    Engine::GameObject* popup = St().popup.Get();
    if (!popup) return;
    // Cleared before the destruction is scheduled, so a second close in the meantime finds no
    // popup and returns.
    St().popup = {};
    const Engine::WeakHandle<Engine::GameObject> doomed(popup);
    // The routine runs on the SDK's host rather than on the popup, and it holds a weak handle
    // because the popup may already be gone when it resumes.
    Core::RoutineManager::InvokeAfterSecondsRealtime(
        [doomed] {
            if (Engine::GameObject* object = doomed.Get()) Engine::Object::Destroy(object);
        },
        0.0f);
}

void ArcadePromotionManager::RedirectToStore() {
    const State& s = St();
    if (!s.initialized || !s.config || s.config->affiliateLinks.empty()) return;
    const auto index = static_cast<std::size_t>(s.linkType);
    const std::vector<std::string>& links = s.config->affiliateLinks;
    // The link type's number is the index, so the configured links must follow the enum's order.
    // With a single link, index 0 picks it and any higher index falls back to it; the test for an
    // empty list above keeps front() valid.
    const std::string& link = index < links.size() ? links[index] : links.front();
    LogTyped("arcade_promotion_clicked");
    UrlOpener::Open(link);
}

// These getters read the stored values directly, so they answer before Init and for an inactive
// promotion too.
int ArcadePromotionManager::GetColdStartShowCount() { return Read(COLD_START_SHOW_COUNT); }
int ArcadePromotionManager::GetColdOpenCount() { return Read(COLD_OPEN_COUNT); }
int ArcadePromotionManager::GetAfterAdShowCount() { return Read(AFTER_AD_SHOW_COUNT); }
int ArcadePromotionManager::GetLastShownLevel() { return Read(LAST_SHOWN_LEVEL); }
bool ArcadePromotionManager::IsInitialized() { return St().initialized; }
Engine::GameObject* ArcadePromotionManager::Popup() { return St().popup.Get(); }

// Clears memory only: the PlayerPrefs counters remain. A handler that is still registered finds no
// configuration and returns.
void ArcadePromotionManager::ResetForTesting() { St() = State{}; }

// Each button is optional; one that is not set is skipped and the other still works.
void ArcadePromotion::Start() {
    if (Engine::Button* close = _closeButton.Get()) {
        close->onClick.Add(ENGINE_STATIC_CALLBACK(ArcadePromotionManager::ClosePopup));
    }
    if (Engine::Button* play = _playNowButton.Get()) {
        play->onClick.Add(ENGINE_STATIC_CALLBACK(ArcadePromotionManager::RedirectToStore));
    }
}

// Mirrors Start, and must name the same functions for the removal to match. A button that no
// longer exists is skipped.
void ArcadePromotion::OnDestroy() {
    if (Engine::Button* close = _closeButton.Get()) {
        close->onClick.Remove(ENGINE_STATIC_CALLBACK(ArcadePromotionManager::ClosePopup));
    }
    if (Engine::Button* play = _playNowButton.Get()) {
        play->onClick.Remove(ENGINE_STATIC_CALLBACK(ArcadePromotionManager::RedirectToStore));
    }
}

}  // namespace Kovrin::Tamber::Tools
