#pragma once
// A banner test on a booted engine with a manual clock (the lifecycle fixture): a 1080 × 2340 phone screen, the
// connection and orientation services started online and in portrait, the banner record at its defaults, and a
// banner controller over a network that only records what it is asked.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Screen.h"
#include "Tamber/Ads/Banner/BaseBannerController.h"
#include "Tamber/Ads/Placeholders.h"
#include "Tamber/BottomArea/BannerConfig.h"
#include "Tamber/BottomArea/BottomArea.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Lifecycle/OrientationManager.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/UIElements.h"
#include "tests/tamber_lifecycle/LifecycleFixture.h"

namespace BannerTesting {

namespace Ad = Kovrin::Tamber::Monetization;
namespace AdI = Kovrin::Tamber::Monetization::Internal;
namespace Sdk = Kovrin::Tamber::Core;

using Blocker = AdI::BaseBannerController::BannerBlocker;

// A network adapter that records the operations the controller asks of it.
class RecordingBanner : public AdI::BaseBannerController {
public:
    std::vector<std::string> calls;

    bool InitializedInternal() override { return true; }
    void SetInitializationEventInternal(std::function<void()> onInitialized) override { onInitialized(); }
    void RefreshAdUnitIds() override {}
    void SetEventsInternal() override { calls.push_back("events"); }
    void UnsetEventsInternal() override { calls.push_back("no events"); }
    void CreateInternal() override { calls.push_back("create"); }
    void DestroyInternal() override { calls.push_back("destroy"); }
    void LoadInternal(bool forceLoad) override { calls.push_back(forceLoad ? "load(force)" : "load"); }
    void ShowInternal() override { calls.push_back("show"); }
    void HideInternal() override { calls.push_back("hide"); }
    void SetCeilingInternal(double) override {}
    void SetFloorInternal(double) override {}
    void SetRefreshRateInternal(int refreshRate) override { calls.push_back("refresh " + std::to_string(refreshRate)); }

    // A banner arrives from the network.
    void Fill(double revenue = 0.002) { OnBannerShown("ad", "Net", revenue, "cr", false, "ok"); }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

class BannerTest : public LifecycleTesting::LifecycleTest {
protected:
    BannerTest() {
        driver.SetScreen(1080, 2340);
        Online(true);
        Sdk::Log::SetLogRate(Sdk::LogLevel::Verbose);
        Sdk::UIElements::RegisterBuiltInTemplates();
        Sdk::AppPauseTracker::Init();
        Sdk::ConnectionListener::Init();
        Sdk::OrientationManager::Init();
        ChangeScene();
        log.Clear();
    }
    ~BannerTest() override {
        banner.reset();
        Sdk::RemoteConfigManager::Values.clear();
    }

    static void Online(bool online) {
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : Engine::NetworkReachability::NotReachable);
    }
    // Changes the connection and runs until the connection check has seen it.
    void Connection(bool online) {
        Online(online);
        driver.Step(6, 1.0);
    }
    void Rotate(bool portrait) {
        driver.SetScreen(portrait ? 1080 : 2340, portrait ? 2340 : 1080);
        driver.Step();
    }

    // A new controller, initialised: activated with the placeholders' shared wishes.
    RecordingBanner& Make() {
        banner = std::make_unique<RecordingBanner>();
        banner->Initialize();
        return *banner;
    }

    // Drops the controller, its bottom area and the game's recorded wishes, for the next case of a table.
    void Forget() {
        banner.reset();
        Ad::BottomArea::ResetForTesting();
        AdI::BannerPlaceholder::ResetForTesting();
    }

    bool Blocked(Blocker b) const {
        return (static_cast<int>(banner->BlockerStatus()) & static_cast<int>(b)) == static_cast<int>(b);
    }

    // The banner lines of the SDK log, without the tag.
    std::vector<std::string> BannerLines() const {
        std::vector<std::string> lines;
        const std::string tag = "TAMBER/BNR: ";
        for (const std::string& text : log.AllTexts()) {
            const auto at = text.find(tag);
            if (at == std::string::npos) continue;
            std::string line = text.substr(at + tag.size());
            lines.push_back(line.substr(0, line.find('\n')));
        }
        return lines;
    }
    bool Logged(const std::string& line) const {
        const auto lines = BannerLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::unique_ptr<RecordingBanner> banner;
};

}  // namespace BannerTesting
