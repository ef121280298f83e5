/*
 * Gives each test a booted engine on a manual clock, emptied SDK statics and fake ad networks to
 * register. Register hands a factory to Ads; when Ads runs it, the new manager is noted in Made
 * and passes its fake controllers to the base as Ads activates the components. A test then sets a
 * controller's eCPM and reads its counts through that Made entry. Made and Events are static and
 * shared by all the fakes, so ResetAll clears them before and after each test.
 */
#pragma once
// Ad-flow tests on a booted engine and a manual clock, with the process-wide SDK state emptied as a new process has
// it. The user's days since first open and first session come from the fixture (`days`, `firstSession`); progress is
// the user data's. Analytics events are recorded in `events` as "<name>(k=v,...)".
//
// FakeAdManager is a network manager whose controllers derive from the base controllers and count what the managers
// call on them; each has an eCPM the test sets. Register it with Register("Max") (removed again at the end).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/BottomArea/BottomAreaBlocker.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/UserData/SessionTracker.h"
#include "Tamber/UserData/UserData.h"
#include "tests/support/TestDriver.h"

namespace AdsTesting {

namespace Sdk = Kovrin::Tamber::Core;
namespace Ad = Kovrin::Tamber::Monetization;
namespace AdI = Kovrin::Tamber::Monetization::Internal;

// Each controller has its own tally. Nothing resets it during a test, so a check on one step
// should compare with the count taken before it.
struct Counts {
    int activate = 0, deactivate = 0, initialize = 0, refresh = 0;
};

// Sits between a base controller and its fake and replaces the lifecycle calls with counters. The
// overrides do not call the base, so the base's own work in Activate, Initialize and the others
// does not run.
template <class Base>
class FakeController : public Base {
public:
    Counts counts;
    // For the fullscreen fakes this is also the readiness switch: 0 means no ad is loaded, and a
    // value above 0 makes IsReady true.
    double ecpm = 0;
    void Activate() override { ++counts.activate; }
    void Deactivate() override { ++counts.deactivate; }
    double LoadedAdEcpm() const override { return ecpm; }
    void Initialize() override { ++counts.initialize; }
    void RefreshAdUnitIds() override { ++counts.refresh; }
};

// A banner that never shows anything: OnScreen stays false even after Show, so tests have to judge
// it by its counts and not by its visibility.
class FakeBanner : public FakeController<AdI::BaseBannerController> {
public:
    bool OnScreen() const override { return false; }
    void Create() override {}
    void Destroy() override {}
    void Show() override {}
    void Hide() override {}

protected:
    bool InitializedInternal() override { return true; }
    // The handler runs inside this call, as if the network's SDK had already started. It is called
    // without a check, so it must not be empty.
    void SetInitializationEventInternal(std::function<void()> onInitialized) override { onInitialized(); }
    void SetEventsInternal() override {}
    void UnsetEventsInternal() override {}
    void CreateInternal() override {}
    void DestroyInternal() override {}
    void LoadInternal(bool) override {}
    void ShowInternal() override {}
    void HideInternal() override {}
    void SetCeilingInternal(double) override {}
    void SetFloorInternal(double) override {}
    void SetRefreshRateInternal(int) override {}
};

// The network operations of a base controller that the fakes never reach.
#define ADS_FAKE_NETWORK_OPERATIONS                                                                   \
protected:                                                                                            \
    bool InitializedInternal() const override { return true; }                                        \
    void SetInitializationEventInternal(std::function<void()> onInitialized) override { onInitialized(); } \
    void SetRequestEventsInternal() override {}                                                       \
    void SetEventsInternal() override {}                                                              \
    void UnsetRequestEventsInternal() override {}                                                     \
    void UnsetEventsInternal() override {}                                                            \
    bool RequestInternal() override { return false; }                                                 \
    bool IsReadyInternal() const override { return ecpm > 0; }                                        \
    void ShowInternal() override {}                                                                   \
    void SetCeilingInternal(double) override {}                                                       \
    void SetFloorInternal(double) override {}

// An interstitial that can always be shown. CanShow and Show answer Success without looking at
// `ecpm`, so a success here does not prove that an ad was ready.
class FakeInterstitial : public FakeController<AdI::BaseInterstitialController> {
public:
    Ad::AdAttemptResult CanShow(const Ad::AdConditionModifier* = nullptr) override {
        return Ad::AdAttemptResult::Success;
    }
    void Show(const AdI::ScreenInternal&, const std::string&, AdI::InterstitialCallback callback,
              const Ad::AdConditionModifier* = nullptr) override {
        // The callback runs before Show returns, so no frame has to be stepped for the result. An
        // empty callback is allowed.
        if (callback) callback(Ad::AdAttemptResult::Success);
    }
    void SkipNextBgInter(bool) override {}
    void SetBGInterScreenActive(bool) override {}
    bool IsReady() const override { return ecpm > 0; }
    float TimeSinceLastImpression() const override { return 0; }
    // The macro switches the access to protected, so it has to come after the public overrides.
    // Its IsReadyInternal reads `ecpm` and therefore needs FakeController as the base.
    ADS_FAKE_NETWORK_OPERATIONS
    void DelayedCloseInternal(int) override {}
};

// Like the interstitial fake, it reports Success at once and plays no ad, so a reward is granted
// even with an eCPM of 0.
class FakeRewarded : public FakeController<AdI::BaseRewardedController> {
public:
    void Show(const AdI::ScreenInternal&, const std::string&, AdI::RewardedCallback callback) override {
        if (callback) callback(Ad::RewardedAttemptResult::Success);
    }
    bool IsReady() const override { return ecpm > 0; }
    float TimeSinceLastImpression() const override { return 0; }
    ADS_FAKE_NETWORK_OPERATIONS
};

// A network manager without an SDK behind it. It only counts starts, hands out its controllers and
// logs the opening of its test panel.
class FakeAdManager : public AdI::BaseAdManager {
public:
    explicit FakeAdManager(std::string name) : _name(std::move(name)) {}
    // Created by the registry, by normalised name.
    static inline std::map<std::string, FakeAdManager*> Made;
    // One log for all fake managers, in call order, with entries such as "made Max" and "panel
    // Max". The analytics events are kept apart, in the fixture's `events`.
    static inline std::vector<std::string> Events;

    // The controllers exist from construction and are shared with the base on activation, so a
    // test can set an eCPM before or after the component is activated.
    std::shared_ptr<FakeBanner> banner = std::make_shared<FakeBanner>();
    std::shared_ptr<FakeInterstitial> interstitial = std::make_shared<FakeInterstitial>();
    std::shared_ptr<FakeRewarded> rewarded = std::make_shared<FakeRewarded>();
    int sdkStarts = 0;

    void InitializeSDK() override {
        // Only the call that finds the flag clear is counted, so repeated starts leave `sdkStarts`
        // at 1.
        if (InitInvoked) return;
        InitInvoked = true;
        ++sdkStarts;
    }
    bool ActivateBannerComponent() override {
        // Hands over the same controller on each call; a second activation does not make a new one
        // or clear its counts.
        SetBannerComponent(banner);
        return true;
    }
    bool ActivateInterstitialComponent() override {
        SetInterstitialComponent(interstitial);
        return true;
    }
    bool ActivateRewardedVideoComponent() override {
        SetRewardedVideoComponent(rewarded);
        return true;
    }
    void OpenTestPanel() override { Events.push_back("panel " + _name); }
    // Built from the registered name, so "Max" gives "MaxAdManager".
    std::string TypeName() const override { return _name + "AdManager"; }

private:
    std::string _name;
};

// One class per network, so the reload walk tells the managers apart by type.
template <int N>
class NetworkManager : public FakeAdManager {
public:
    using FakeAdManager::FakeAdManager;
};

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        // Comes before everything else, because it also clears the event sink and the host's
        // listeners, which the lines below install.
        ResetAll();
        Sdk::TamberData::SetInstance(settings);
        Engine::SceneManager::RegisterScene("A", [](const Engine::Scene&) {});
        Engine::SceneManager::RegisterScene("B", [](const Engine::Scene&) {});
        Sdk::Log::SetLogRate(Sdk::LogLevel::Verbose);
        // The sink captures this fixture, so it must not outlive it; the destructor's ResetAll
        // takes it out again.
        Kovrin::Tamber::GameData::Analytics::EventSink =
            [this](std::string_view name, const std::vector<Kovrin::Tamber::GameData::EventParam>& parameters) {
                std::string line = std::string(name) + "(";
                // Parameters keep their order and are joined by commas without spaces, as in
                // "Ad_Revenue(ad_platform=AdMob,ad_source=Net)". Tests compare this text
                // literally.
                for (std::size_t i = 0; i < parameters.size(); ++i) {
                    line += (i ? "," : "") + parameters[i].Key + "=" + parameters[i].ValueText();
                }
                events.push_back(line + ")");
            };
        driver.Boot();
        Sdk::AppPauseTracker::Init();
        Sdk::SessionTracker::Init();
        Sdk::UserData::Init();
        // Both functions read the members at each call, so a test can change `days` or
        // `firstSession` midway and the next query sees it.
        Ad::Ads::User.DaysSinceFirstOpen = [this] { return days; };
        Ad::Ads::User.FirstSessionEver = [this] { return firstSession; };
    }
    // Takes the registered types out by name before the general reset, so a later test does not
    // find this test's factories.
    ~AdsTest() override {
        for (const std::string& name : registered) Ad::Ads::UnregisterAdManagerType(name);
        ResetAll();
        Sdk::TamberData::SetInstance(nullptr);
    }
    // Runs at both ends of a test, so neither leftovers from before nor those of this test are
    // carried over. Listeners are dropped as whole lists, not one by one.
    static void ResetAll() {
        Sdk::StaticState::ResetAllForTesting();
        Sdk::BaseCallbackHost::OnUpdate = {};
        Sdk::BaseCallbackHost::OnAppPause = {};
        Sdk::BaseCallbackHost::OnAppQuit = {};
        Sdk::BaseCallbackHost::OnAppFocus = {};
        Sdk::RemoteConfigManager::Values.clear();
        Kovrin::Tamber::GameData::Analytics::EventSink = nullptr;
        FakeAdManager::Made.clear();
        FakeAdManager::Events.clear();
    }

    // Registers a fake network under its normalised name; N gives it a class of its own.
    template <int N = 0>
    void Register(const std::string& name) {
        // Noted so that the destructor can unregister the type.
        registered.push_back(name);
        // The factory runs when Ads creates the manager, after this call has returned, so it holds
        // its own copy of the name.
        Ad::Ads::RegisterAdManagerType(name, [name]() -> std::unique_ptr<AdI::IAdManager> {
            auto manager = std::make_unique<NetworkManager<N>>(name);
            // The key is the name exactly as given to Register. The entry is a plain pointer,
            // since ownership goes to the caller of the factory, and it is valid only while that
            // manager lives. Making the same name again replaces it.
            FakeAdManager::Made[name] = manager.get();
            FakeAdManager::Events.push_back("made " + name);
            return manager;
        });
    }

    // Stores the mediation rules as the remote value, replacing earlier ones. It does not complete
    // a fetch, so code that waits for one is not told.
    void Rules(const std::string& json) { Sdk::RemoteConfigManager::Values[Ad::Internal::MediationConfig::RC_KEY] = json; }
    static void SetProgress(int progress) { Sdk::UserData::SetProgress(progress); }

    // Declared first among the members and so destroyed last, after the settings and the recorded
    // events.
    Engine::Testing::TestDriver driver;
    std::shared_ptr<Sdk::TamberData> settings = std::make_shared<Sdk::TamberData>();
    std::vector<std::string> events;
    // A test that registers a type without going through Register has to add the name here itself
    // to have it removed at the end.
    std::vector<std::string> registered;
    int days = 0;
    bool firstSession = false;
};

}  // namespace AdsTesting
