/*
 * Plays scripted fullscreen ads on timers, from load request to close, and registers the managers
 * that own them. A request goes through StartLoad, which waits in Later and then marks the shared
 * state loaded or reports no fill. A show uses up that loaded ad, queues the shown report, and
 * ends by timer or by a button of OpenPanel. Delayed and clicked actions capture raw controller
 * pointers, so they first test a weak reference to the state's generation counter. The counter's
 * value also ties a load result to its own request.
 */
#include "Tamber/SimAds/SimAds.h"

#include <vector>

#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/Core/RoutineManager.h"

namespace Kovrin::Tamber::Monetization::Internal {

// Replaceable, so a test can supply its own time. SimBanner measures its latency and refresh by
// it; the delays of the fullscreen ads below run in RoutineManager and do not read it.
SimAds::Clock SimAds::Now = [] { return Engine::Time::RealtimeSinceStartup(); };

namespace {
// Built on first use, so it does not depend on the initialisation order of other globals.
std::vector<std::string>& RegisteredNames() {
    static std::vector<std::string> names;
    return names;
}

template <class Manager>
void RegisterAs(std::string_view mediation) {
    // The normalised form is kept as well as registered, so Unregister passes back exactly the
    // name that was added.
    const std::string name = Ads::NormaliseName(mediation);
    Ads::RegisterAdManagerType(name, [] { return std::make_unique<Manager>(); });
    RegisteredNames().push_back(name);
}
}  // namespace

void SimAds::Register(std::string_view mediation) { RegisterAs<SimAdsManager>(mediation); }
void SimAds::RegisterSecond(std::string_view mediation) { RegisterAs<SimAdsSecondManager>(mediation); }
void SimAds::Unregister() {
    for (const std::string& name : RegisteredNames()) Ads::UnregisterAdManagerType(name);
    RegisteredNames().clear();
}

namespace {
// Runs the action `seconds` of real time later (at least one frame later), unless the state's controller is gone.
void Later(const SimFullscreenState& sim, double seconds, std::function<void()> action) {
    // The state holds the owning pointer as a member, so this reference expires with the
    // controller. Capturing the shared pointer instead would keep it alive and defeat the test.
    std::weak_ptr<int> alive = sim.generation;
    auto guarded = [alive, action = std::move(action)] {
        if (!alive.expired()) action();
    };
    // A zero delay still waits a frame, so a callback cannot arrive inside the network operation
    // that caused it.
    if (seconds > 0) {
        Core::RoutineManager::InvokeAfterSecondsRealtime(std::move(guarded), static_cast<float>(seconds));
    } else {
        Core::RoutineManager::InvokeAfterFrames(std::move(guarded), 1);
    }
}

// Starts a load unless one is outstanding; its result reaches `loaded` or `failed` after the latency.
template <class Loaded, class Failed>
bool StartLoad(SimFullscreenState& sim, const char* kind, Loaded loaded, Failed failed) {
    // One ad is held at a time: a request is refused while a load is pending or a filled ad has
    // not been shown. A refused request is not counted.
    if (sim.loading || sim.loaded) return false;
    sim.loading = true;
    ++sim.requests;
    const int generation = ++*sim.generation;
    SimFullscreenState* state = &sim;
    Later(sim, sim.script.latency, [state, generation, kind, loaded, failed] {
        // A result is dropped silently when its number is no longer the latest or the loading flag
        // was cleared meanwhile.
        if (*state->generation != generation || !state->loading) return;
        // Cleared before either callback, so a failure handler may request again at once. The fill
        // setting is read here, not at the request, so a script changed during the latency takes
        // effect.
        state->loading = false;
        if (!state->script.fill) return failed();
        state->loaded = true;
        // The serial grows only on a fill: a first interstitial load that fails and a second that
        // fills give "sim-inter-1". The id and the loaded flag are set first because the callback
        // reads the id.
        state->adId = std::string("sim-") + kind + "-" + std::to_string(++state->serial);
        loaded();
    });
    return true;
}
}  // namespace

namespace {
// A full-screen panel with one button per entry, side by side at the bottom; a button marked `closes` destroys the
// panel before its action. The actions do nothing once the state's controller is gone.
struct PanelButton {
    const char* text;
    std::function<void()> action;
    bool closes;
};

void OpenPanel(SimFullscreenState& sim, const std::string& title, std::vector<PanelButton> buttons) {
    Engine::GameObject* root = Engine::GameObject::Create("SimAdsPanel");
    Engine::Object::DontDestroyOnLoad(root);
    Engine::RectTransform::Ensure(root);
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(32100);
    root->AddComponent<Engine::GraphicRaycaster>();
    // With zero offsets the rectangle coincides with its anchors, so min and max are plain
    // fractions of the parent.
    const auto stretch = [](const std::string& name, Engine::GameObject* parent, Engine::Vector2 min,
                            Engine::Vector2 max) {
        Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
        rect->SetAnchors(min, max);
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        return rect->GetGameObject();
    };
    const auto text = [&](Engine::GameObject* parent, const std::string& value, Engine::Color colour) {
        auto* label = stretch("Text", parent, {0, 0}, {1, 1})->AddComponent<Engine::Text>();
        label->SetText(value);
        label->SetFontSize(36);
        label->SetAlignment(Engine::TextAnchor::MiddleCenter);
        label->SetColor(colour);
        // Otherwise the label, lying over its button, could take the click.
        label->SetRaycastTarget(false);
    };
    Engine::GameObject* screen = stretch("Screen", root, {0, 0}, {1, 1});
    screen->AddComponent<Engine::Image>()->SetColor({0.1f, 0.1f, 0.12f, 1});
    text(stretch("Title", screen, {0, 0.4f}, {1, 0.7f}), title, Engine::Color::White());
    const float width = 1.0f / static_cast<float>(buttons.size());
    Engine::WeakHandle<Engine::GameObject> handle(root);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Each button has an equal slot with a margin of 5% of the slot on both sides. With two
        // buttons the slots are 0.5 wide, and the second button runs from 0.525 to 0.975.
        const float left = width * static_cast<float>(i);
        Engine::GameObject* object =
            stretch(buttons[i].text, screen, {left + 0.05f * width, 0.08f}, {left + 0.95f * width, 0.2f});
        auto* image = object->AddComponent<Engine::Image>();
        image->SetColor({0.85f, 0.85f, 0.85f, 1});
        auto* button = object->AddComponent<Engine::Button>();
        button->SetTargetGraphic(image);
        text(object, buttons[i].text, Engine::Color::Black());
        std::weak_ptr<int> alive = sim.generation;
        // The entry is copied because the vector ends with this function, while clicks come later.
        // The weak handle lets the click find the panel without owning it.
        button->onClick.AddLambda([handle, alive, entry = buttons[i]] {
            if (alive.expired()) return;
            if (entry.closes) {
                if (Engine::GameObject* panel = handle.Get()) Engine::Object::Destroy(panel);
            }
            entry.action();
        });
    }
    sim.panel = handle;
}
}  // namespace

bool SimInterstitial::RequestInternal() {
    return StartLoad(
        sim, "inter",
        [this] {
            // The script's eCPM is per thousand impressions, so 1.0 is reported as 0.001. Latency
            // goes from seconds to whole milliseconds: 0.25 becomes 250.
            OnInterstitialLoaded(sim.adId, sim.script.network, sim.script.ecpm / 1000.0,
                                 static_cast<long long>(sim.script.latency * 1000), "sim-creative", true, "simulated");
        },
        [this] { OnInterstitialFailedToLoad(true, "no fill"); });
}

void SimInterstitial::ShowInternal() {
    ++sim.shows;
    // The ad is spent even if the show then fails, which lets the next request through StartLoad.
    sim.loaded = false;
    // Copied because a new load may replace the state's id before the queued reports run.
    const std::string adId = sim.adId;
    if (sim.script.failToShow) {
        Later(sim, 0, [this, adId] { OnInterstitialFailedToPlay(adId, true, "scripted failure"); });
        return;
    }
    Later(sim, 0, [this, adId] {
        OnInterstitialShown(adId, true, "simulated");
        OnInterstitialImpressionTracked(static_cast<float>(sim.script.ecpm));
    });
    // The panel opens within this call, a frame ahead of the shown report, and no timed close is
    // queued.
    if (sim.script.panel) {
        OpenPanel(sim, "Simulated interstitial", {{"Close", [this] { OnInterstitialDismissed("closed"); }, true}});
        return;
    }
    // With showSeconds at 0 this falls due in the same frame as the shown report, so it must be
    // queued after it.
    Later(sim, sim.script.showSeconds, [this] { OnInterstitialDismissed("simulated"); });
}

bool SimRewarded::RequestInternal() {
    return StartLoad(
        sim, "rewarded",
        [this] {
            OnRewardedVideoLoaded(sim.adId, sim.script.network, sim.script.ecpm / 1000.0,
                                  static_cast<long long>(sim.script.latency * 1000), "sim-creative", true,
                                  "simulated");
        },
        [this] { OnRewardedVideoFailedToLoad(true, "no fill"); });
}

void SimRewarded::ShowInternal() {
    ++sim.shows;
    sim.loaded = false;
    const std::string adId = sim.adId;
    const SimAdsScript& script = sim.script;
    if (script.failToShow) {
        Later(sim, 0, [this, adId] { OnRewardedVideoFailedToPlay(adId, true, "scripted failure"); });
        return;
    }
    Later(sim, 0, [this, adId] {
        OnRewardedVideoShown(adId, sim.script.network, true, "simulated");
        OnRewardedVideoImpressionTracked(static_cast<float>(sim.script.ecpm));
    });
    // The buttons replace the script's reward settings here. Granting leaves the panel open, so
    // the ad still ends through Close.
    if (script.panel) {
        OpenPanel(sim, "Simulated rewarded ad",
                  {{"Grant reward", [this] { OnRewardedVideoReceivedReward(); }, false},
                   {"Close", [this] { OnRewardedVideoClosed("closed"); }, true}});
        return;
    }
    // At most one of these is true, and neither when the script grants no reward.
    const bool before = script.reward && script.rewardBeforeClose;
    const bool after = script.reward && !script.rewardBeforeClose;
    // Reward and close share one action, which fixes their order. The choice is captured now, so
    // changing the script during the show does not alter it.
    Later(sim, script.showSeconds, [this, before] {
        if (before) OnRewardedVideoReceivedReward();
        OnRewardedVideoClosed("simulated");
    });
    if (after) {
        // Counted from the show, not from the close: with showSeconds 3 and rewardDelay 2 the
        // close comes at 3 seconds and the reward at 5.
        Later(sim, script.showSeconds + script.rewardDelay, [this] { OnRewardedVideoReceivedReward(); });
    }
}

// The component keeps a reference to this manager's script, not a copy. Later edits to the script
// therefore reach a running banner, and the component must not be used after the manager is gone.
// The two activations below work the same way.
bool SimAdsManager::ActivateBannerComponent() {
    banner = std::make_shared<SimBanner>(bannerScript);
    SetBannerComponent(banner);
    return true;
}

bool SimAdsManager::ActivateInterstitialComponent() {
    interstitial = std::make_shared<SimInterstitial>(interstitialScript);
    SetInterstitialComponent(interstitial);
    return true;
}

bool SimAdsManager::ActivateRewardedVideoComponent() {
    rewarded = std::make_shared<SimRewarded>(rewardedScript);
    SetRewardedVideoComponent(rewarded);
    return true;
}

}  // namespace Kovrin::Tamber::Monetization::Internal
