#include "Tamber/SimAds/SimAds.h"

#include "Engine/Runtime/Time.h"
#include "Tamber/Ads/Ads.h"

namespace Kovrin::Tamber::Monetization::Internal {

SimAds::Clock SimAds::Now = [] { return Engine::Time::RealtimeSinceStartup(); };

void SimAds::Register() {
    Ads::RegisterAdManagerType("Max", [] { return std::make_unique<SimAdsManager>(); });
}
void SimAds::RegisterSecond() {
    Ads::RegisterAdManagerType("Admob", [] { return std::make_unique<SimAdsSecondManager>(); });
}
void SimAds::Unregister() {
    Ads::UnregisterAdManagerType("Max");
    Ads::UnregisterAdManagerType("Admob");
}

void SimFullscreenAd::Request() {
    ++requests;
    _requestedAt = SimAds::Now();
    _announced = false;
}

bool SimFullscreenAd::Loaded() const {
    return _script.fill && _requestedAt && SimAds::Now() >= *_requestedAt + _script.latency;
}

bool SimFullscreenAd::Poll(const std::function<void(float)>& onLoaded) {
    if (!Loaded()) return false;
    if (!_announced) {
        _announced = true;
        onLoaded(static_cast<float>(_script.ecpm / 1000.0));
    }
    return true;
}

namespace {
template <class Result, class Callback>
void Finish(const Callback& callback, Result result) {
    if (callback) callback(result);
}
}  // namespace

AdAttemptResult SimInterstitial::CanShow(const AdConditionModifier*) {
    return IsReady() ? AdAttemptResult::Success : AdAttemptResult::NoFill;
}

bool SimInterstitial::IsReady() const {
    return ad.Poll(&AdCallbacks::RaiseInterstitialAdLoaded);
}

double SimInterstitial::LoadedAdEcpm() const { return IsReady() ? ad.Ecpm() : 0.0; }

void SimInterstitial::Show(const ScreenInternal&, const std::string&, InterstitialCallback callback,
                           const AdConditionModifier*) {
    if (!IsReady()) return Finish(callback, AdAttemptResult::NotReady);
    ++ad.shows;
    ad.UseUp();
    if (ad.Script().failToShow) return Finish(callback, AdAttemptResult::FailedToPlay);
    _lastImpression = SimAds::Now();
    Ads::LastShownFullscreenAdType = AdType::Inter;
    Finish(callback, AdAttemptResult::Success);
    AdCallbacks::RaiseInterstitialAdDismissed();
}

bool SimRewarded::IsReady() const {
    return ad.Poll(&AdCallbacks::RaiseRewardedAdLoaded);
}

double SimRewarded::LoadedAdEcpm() const { return IsReady() ? ad.Ecpm() : 0.0; }

void SimRewarded::Show(const ScreenInternal&, const std::string&, RewardedCallback callback) {
    if (!IsReady()) return Finish(callback, RewardedAttemptResult::NotReady);
    ++ad.shows;
    ad.UseUp();
    if (ad.Script().failToShow) return Finish(callback, RewardedAttemptResult::FailedToPlay);
    _lastImpression = SimAds::Now();
    Ads::LastShownFullscreenAdType = AdType::Rewarded;
    Finish(callback, ad.Script().reward ? RewardedAttemptResult::Success : RewardedAttemptResult::Aborted);
    AdCallbacks::RaiseRewardedAdDismissed();
}

void SimBanner::Activate() {
    _created = !BannerPlaceholder::ManualDestroy;
    _shown = !BannerPlaceholder::ManualHide;
}

void SimBanner::Deactivate() {
    BannerPlaceholder::ManualDestroy = !_created;
    BannerPlaceholder::ManualHide = !_shown;
}

bool SimAdsManager::ActivateBannerComponent() {
    banner = std::make_shared<SimBanner>();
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
