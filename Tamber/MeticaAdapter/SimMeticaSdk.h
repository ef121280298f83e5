#pragma once
// The simulated ad-optimisation SDK, for tests and development runs. It records what the adapter asked (consent,
// do-not-sell, logging, the start configuration and mediation information, banners, loads, shows, extra and local
// extra parameters) and reports through its events on the main thread. Update() delivers what is due on the SimAds
// clock: a load answered by the SimAds script of its format as it stood at the request, after the script's latency
// (a fill with revenue = eCPM / 1000 and the script's network, or a load failure). Tests may also drive it directly.
//
// As the real SDK serves over the MAX mediation SDK, a paid impression (PayRevenue) is raised both as its own
// revenue event and as the MAX SDK's process-wide revenue callback for the same unit.

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Tamber/MeticaAdapter/MeticaSdk.h"
#include "Tamber/SimAds/SimAds.h"

namespace Kovrin::Tamber::Monetization::Internal::Metica {

class SimMeticaSdk : public IMeticaSdk {
public:
    enum class Format { Banner, Interstitial, Rewarded };

    SimAdsScript bannerScript, interstitialScript, rewardedScript;

    struct Recorded {
        std::optional<bool> consent, doNotSell, logEnabled;
        std::optional<MeticaInitConfig> config;
        std::optional<MeticaMediationInfo> mediation;
        int initializeCalls = 0;
        std::map<std::string, std::string> bannerPositions;
        std::set<std::string> bannersShown;
        std::map<std::string, std::map<std::string, std::string>> extras;
        std::map<std::string, std::map<std::string, std::any>> localExtras;
        std::map<std::string, int> loads;
        std::vector<std::string> shows;
        std::set<std::string> ready;
    };
    Recorded state;

    // Driver.
    void CompleteInit(const MeticaInitResponse& response);
    void Fill(Format format, const MeticaAd& ad);
    void FailLoad(Format format, const std::string& unit, const std::string& message = "No fill");
    void PayRevenue(Format format, const MaybeMeticaAd& ad);
    void Update();

    void SetHasUserConsent(bool consent) override { state.consent = consent; }
    void SetDoNotSell(bool doNotSell) override { state.doNotSell = doNotSell; }
    void SetLogEnabled(bool enabled) override { state.logEnabled = enabled; }
    void Initialize(const MeticaInitConfig& config, const MeticaMediationInfo& mediation,
                    std::function<void(const MeticaInitResponse&)> onInitialized) override;

    void CreateBanner(const std::string& unit, const std::string& position) override;
    void LoadBanner(const std::string& unit) override { Load(Format::Banner, unit); }
    void ShowBanner(const std::string& unit) override { state.bannersShown.insert(unit); }
    void HideBanner(const std::string& unit) override { state.bannersShown.erase(unit); }
    void DestroyBanner(const std::string& unit) override;
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override {
        state.extras[unit][key] = value;
    }
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key, const std::any& value) override {
        state.localExtras[unit][key] = value;
    }
    void LoadInterstitial(const std::string& unit) override { Load(Format::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) override { return state.ready.count(unit) > 0; }
    void ShowInterstitial(const std::string& unit) override { Show(Format::Interstitial, unit); }
    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                            const std::any& value) override {
        state.localExtras[unit][key] = value;
    }
    void LoadRewarded(const std::string& unit) override { Load(Format::Rewarded, unit); }
    bool IsRewardedReady(const std::string& unit) override { return state.ready.count(unit) > 0; }
    void ShowRewarded(const std::string& unit) override { Show(Format::Rewarded, unit); }
    void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                          const std::any& value) override {
        state.localExtras[unit][key] = value;
    }

    MeticaFormatEvents& BannerEvents() override { return _banner; }
    MeticaFormatEvents& InterstitialEvents() override { return _interstitial; }
    MeticaFormatEvents& RewardedEvents() override { return _rewarded; }
    MeticaFormatEvents& Events(Format format);

private:
    void Load(Format format, const std::string& unit);
    void Show(Format format, const std::string& unit);
    const SimAdsScript& ScriptOf(Format format) const;

    struct Due {
        double due;
        std::function<void()> deliver;
    };
    std::vector<Due> _pending;
    std::function<void(const MeticaInitResponse&)> _onInitialized;
    std::map<std::string, MeticaAd> _filled;
    MeticaFormatEvents _banner, _interstitial, _rewarded;
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Metica
