#pragma once
// Second-network adapter tests on the ad-flow fixture (booted engine, manual clock, analytics capture) over the
// simulated network SDK: one unit per ad type in the settings, the main-thread queue draining every frame, the
// device online, the attribution revenue recorded in `attributions` as "<network>|<mediation>|<revenue>|<currency>|<k=v;...>".
// `Frame()` delivers what the SDK has due, then runs one half-second frame (which drains the queue).

#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/AdmobAdapter/AdmobAdManager.h"
#include "Tamber/AdmobAdapter/AdmobControllers.h"
#include "Tamber/AdmobAdapter/SimGmaSdk.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "tests/tamber_ads/AdsFixture.h"

namespace AdmobTesting {

namespace AdI = Kovrin::Tamber::Monetization::Internal;
namespace Gd = Kovrin::Tamber::GameData;
using AdI::Admob::AdmobAdManager;
using AdI::Admob::SimGmaSdk;

class RecordingAttribution : public Gd::Internal::AttributionManagerPlaceholder {
public:
    explicit RecordingAttribution(std::vector<std::string>& sent) : _sent(sent) {}
    void LogAdRevenue(const std::string& network, Gd::Mediations mediation, double revenue,
                      const std::string& currency, const std::map<std::string, std::string>& extra) override {
        std::string line = network + "|" + std::to_string(static_cast<int>(mediation)) + "|" +
                           std::to_string(revenue) + "|" + currency + "|";
        for (const auto& [key, value] : extra) line += key + "=" + value + ";";
        _sent.push_back(line);
    }

private:
    std::vector<std::string>& _sent;
};

class AdmobTest : public AdsTesting::AdsTest {
protected:
    AdmobTest() {
        settings->AdMobIOSBannerAdUnitId = "banner-unit";
        settings->AdMobIOSBannerMultiMediationAdUnitId = "banner-multi";
        settings->AdMobIOSInterstitialAdUnitId = "inter-unit";
        settings->AdMobIOSInterstitialMultiMediationAdUnitId = "inter-multi";
        settings->AdMobIOSRewardedAdUnitId = "rewarded-unit";
        settings->AdMobIOSRewardedMultiMediationAdUnitId = "rewarded-multi";
        Gd::AppsFlyer::InstallBackend([this] { return std::make_unique<RecordingAttribution>(attributions); });
        Kovrin::Tamber::Core::MainThreadDispatcher::Init();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Kovrin::Tamber::Core::ConnectionListener::Init();
    }
    ~AdmobTest() override { Gd::AppsFlyer::InstallBackend(nullptr); }

    void Frame() {
        sdk->Update();
        driver.Step(1, 0.5);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Starts the SDK (the completion arrives a frame later).
    void StartSdk() {
        manager.InitializeSDK();
        Frames(2);
    }
    // A fresh stored location answer, which counts as IP-based.
    static void StoreIpLocation(const std::string& country) {
        Engine::PlayerPrefs::SetString(Kovrin::Tamber::Tools::GeoLocation::GEOLOCATION_LATEST_KEY, country);
        Engine::PlayerPrefs::SetString(Kovrin::Tamber::Tools::GeoLocation::GEOLOCATION_LATEST_REGION_KEY, "BE");
        Engine::PlayerPrefs::SetString(Kovrin::Tamber::Tools::GeoLocation::GEOLOCATION_REFRESH_KEY,
                                       std::to_string(Engine::Time::LocalNow().ToBinary()));
    }
    std::vector<std::string> Revenues() const {
        std::vector<std::string> found;
        for (const auto& line : events) {
            if (line.rfind("Ad_Revenue(", 0) == 0) found.push_back(line);
        }
        return found;
    }

    std::shared_ptr<SimGmaSdk> sdk = std::make_shared<SimGmaSdk>();
    AdmobAdManager manager{sdk};
    std::vector<std::string> attributions;
};

}  // namespace AdmobTesting
