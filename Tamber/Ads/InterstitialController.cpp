/*
 * Decides whether an interstitial may play, runs the show and reports its outcome. Show asks
 * CanShow, stores the caller's callback and hands over to the adapter's ShowInternal; the show
 * ends in OnInterstitialDismissed or OnInterstitialFailedToPlay, which resume the app and release
 * the callback. A return from the background enters through OnPauseStateChanged and ends in the
 * same Show, with its own conditions and perhaps a screen beforehand. The last impression's time
 * and level and the session count are the state that CanShow weighs against the remote
 * configuration.
 */
#include "Tamber/Ads/InterstitialController.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Template.h"
#include "Tamber/Ads/AdFlowServices.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/Ads/FullscreenAdConfig.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "Tamber/UserData/SessionTracker.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Monetization::Internal {

namespace {
using Core::Log;
using Core::Internal::Tag;
using GameData::Analytics;

void SetLastEvent(const char* value) { Analytics::SetCustomKey("last_tamber_event", value); }
int Progress() { return Ads::User.Progress(); }
const InterConfig& Record() { return FullscreenAdConfig::InterstitialConfig(); }

// max(default + (progress / period) x change, minimum), period 0 giving no change.
int ComputedCooldown(int progress) {
    // With default 60, change -5, period 10 and minimum 30, progress 25 makes 2 steps and gives
    // 50; progress 80 would give 20 and is raised to 30.
    const InterConfig& r = Record();
    const int steps = r.intervalChangeLevelPeriod == 0 ? 0 : progress / r.intervalChangeLevelPeriod;
    return std::max(r.defaultInterval + steps * r.intervalChange, r.minimumInterval);
}

// The required time away for a background interstitial.
int RequiredTimeAway(int progress) {
    const BGInterConfig& r = FullscreenAdConfig::BackgroundInterConfig();
    // Only one limit applies, chosen by the direction of change: a growing time is capped, a
    // shrinking one has a floor. With 30 seconds, +10 every 5 levels and a maximum of 60, progress
    // 12 gives 50, and progress 20 gives 70, cut to 60.
    const int steps = r.requiredTimeChangeLevelPeriod == 0 ? 0 : progress / r.requiredTimeChangeLevelPeriod;
    const int t = r.requiredTime + steps * r.requiredTimeChange;
    return r.requiredTimeChange >= 0 ? std::min(t, r.maximumRequiredTime) : std::max(t, r.minimumRequiredTime);
}
}  // namespace

const AdConditionModifier BaseInterstitialController::_DefaultConditionModifier{};

namespace {
void ResetShowStatics() {
    BaseInterstitialController::ScreenName.clear();
    BaseInterstitialController::Reason.clear();
}
// ScreenName and Reason are static and outlive a single controller, so their clearing is handed to
// StaticStateReset.
const Core::StaticStateReset showStaticsReset{&ResetShowStatics};
}  // namespace

// The kind keeps the address of the impression counter, which HandleShown increments, so
// InterStats must outlive the controller.
BaseInterstitialController::BaseInterstitialController()
    : FullscreenAdController({AdType::Inter, Tag::INT, {AdType::Inter, "inter_loaded", "last_loaded_inter", Tag::INT},
                              &Admin::SuperUser::InterStats.ImpressionCount}) {}

// Drops the listeners added in Initialize, ParseRemoteValues, OnFirstActivation and OnActivated.
// The base destructor does not call OnDeactivated, so the pause listener has to be removed here
// too.
BaseInterstitialController::~BaseInterstitialController() {
    Core::RemoteConfigManager::RemoveFetchListener(
        ENGINE_CALLBACK(this, BaseInterstitialController, ParseRemoteValues));
    AdCallbacks::RemovePersistentRewardedAdDismissedListener(
        ENGINE_CALLBACK(this, BaseInterstitialController, ResetCooldown));
    Core::SessionTracker::RemoveSessionStartListener(
        ENGINE_CALLBACK(this, BaseInterstitialController, ResetSessionInterCount));
    Core::AppPauseTracker::RemovePersistentPauseStateChangedListener(
        ENGINE_CALLBACK(this, BaseInterstitialController, OnPauseStateChanged));
}

void BaseInterstitialController::ParseRemoteValues() {
    // Refresh comes first, because Record() below must return the new values.
    FullscreenAdConfig::Refresh();
    const auto listener = ENGINE_CALLBACK(this, BaseInterstitialController, ResetCooldown);
    // This runs again after later fetches. Removing before adding keeps a single registration, and
    // drops it when the setting has been turned off.
    AdCallbacks::RemovePersistentRewardedAdDismissedListener(listener);
    if (Record().resetCooldownAfterRewarded) AdCallbacks::AddPersistentRewardedAdDismissedListener(listener);
}

void BaseInterstitialController::Initialize() {
    // The base Initialize may activate and request at once, so the configuration is read before it
    // is called.
    ParseRemoteValues();
    Core::RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(this, BaseInterstitialController, ParseRemoteValues));
    FullscreenAdController::Initialize();
}

void BaseInterstitialController::OnFirstActivation() {
    _sessionInterCount = 0;
    // OnInitialized calls this hook once, so later activations do not add the listener again or
    // clear the count.
    Core::SessionTracker::AddSessionStartListener(
        ENGINE_CALLBACK(this, BaseInterstitialController, ResetSessionInterCount));
}

void BaseInterstitialController::OnActivated() {
    // Paired with OnDeactivated, so returns from the background are followed only while the
    // controller is active.
    Core::AppPauseTracker::AddPersistentPauseStateChangedListener(
        ENGINE_CALLBACK(this, BaseInterstitialController, OnPauseStateChanged));
}

void BaseInterstitialController::OnDeactivated() {
    Core::AppPauseTracker::RemovePersistentPauseStateChangedListener(
        ENGINE_CALLBACK(this, BaseInterstitialController, OnPauseStateChanged));
}

// The first failed check gives the result, so the order decides which reason is reported when
// several apply. Nothing is changed here, and a show already running is checked by Show instead.
AdAttemptResult BaseInterstitialController::CanShow(const AdConditionModifier* conditionModifier) {
    const AdConditionModifier& m = conditionModifier ? *conditionModifier : _DefaultConditionModifier;
    const InterConfig& r = Record();
    if (!m.IgnoreNoAds && Core::UserData::HasNoAds()) return AdAttemptResult::NoAds;
    if (!_isActivated) return AdAttemptResult::NotReady;
    const int progress = Progress();
    if (progress < (m.MinimumLevel < 0 ? r.minLevel : m.MinimumLevel)) return AdAttemptResult::LowLevel;
    // A negative modifier value takes the configured limit, while 0 lifts the limit even if the
    // configuration sets one. A limit of 5 refuses once five ads have been shown in the session.
    const int limit = m.MaxAdsPerSession < 0 ? r.maxInterPerSession : m.MaxAdsPerSession;
    if (limit >= 1 && _sessionInterCount >= limit) return AdAttemptResult::SessionLimit;
    // A modifier cooldown of 0 means no wait; a negative one takes the computed cooldown.
    // _lastImpressionTime starts at -1000, so a cooldown of up to 1000 seconds does not hold back
    // the first ad.
    const int cooldown = m.Cooldown >= 0 ? m.Cooldown : ComputedCooldown(progress);
    if (RealtimeNow() - _lastImpressionTime < static_cast<float>(cooldown)) return AdAttemptResult::Cooldown;
    // Progress must also have moved on: after an ad at level 12 with an interval of 3, level 14 is
    // refused and 15 passes. No modifier field overrides this.
    if (progress - _lastImpressionLevel < r.levelInterval) return AdAttemptResult::LevelCooldown;
    // Read before the connection check so that an offline refusal can tell whether a loaded ad was
    // lost.
    const bool ready = IsReadyInternal();
    if (!Core::ConnectionListener::Reachable()) {
        return ready ? AdAttemptResult::NoConnectionWithFill : AdAttemptResult::NoConnection;
    }
    // A fill count of 0 means this controller has not had an ad loaded yet.
    if (!ready) return _fillCount == 0 ? AdAttemptResult::NoFillFirstRequest : AdAttemptResult::NoFill;
    // denorm_min is the smallest positive double, so a minimum of 0 or below turns the check off.
    // With a minimum of 5, revenue 0.004 is an eCPM of 4 and is refused.
    if (m.MinimumEcpm > std::numeric_limits<double>::denorm_min() && _lastLoadedAdRevenue * 1000 < m.MinimumEcpm) {
        return AdAttemptResult::LowEcpm;
    }
    return AdAttemptResult::Success;
}

void BaseInterstitialController::Show(const ScreenInternal& screenInternal, const std::string& reason,
                                      InterstitialCallback callback, const AdConditionModifier* conditionModifier) {
    Log::Info(Tag::INT, "Invoked show at screen: " + screenInternal.ToString() + " with reason: " + reason);
    AdAttemptResult result = CanShow(conditionModifier);
    // A second show would replace the stored callback of the first, so it is refused as NotReady.
    // This comes before the attempt event, which therefore carries the final result.
    if (result == AdAttemptResult::Success && _showInProgress) {
        LogLine("Another interstitial is still being shown");
        result = AdAttemptResult::NotReady;
    }
    Analytics::LogInterAdAttemptEvent(AdType::Inter, screenInternal.ToString(), reason, static_cast<int>(result));
    if (result == AdAttemptResult::Success) {
        // The show's state is stored before ShowInternal, so an adapter callback raised from
        // inside that call already finds it.
        _currentCallback = std::move(callback);
        _showInProgress = true;
        ScreenName = screenInternal.ToString();
        Reason = reason;
        Ads::LastShownFullscreenAdType = AdType::Inter;
        // The cooldown counts from the start of the show, not from its closing. A modifier with
        // ResetCooldown false leaves both the time and the level untouched.
        if (!conditionModifier || conditionModifier->ResetCooldown) {
            _lastImpressionTime = RealtimeNow();
            _lastImpressionLevel = Progress();
        }
        OnInterstitialWillPlay("no info");
        ShowInternal();
        AdFlowServices::RegisterInterstitialWatched();
        LogLine("Trying to show");
        return;
    }
    // The callback is still intact here, as it is moved from only on the success path, which has
    // returned.
    Ads::ReportNotShown(AdType::Inter, screenInternal.ToString(), result);
    HandleRefusal(result);
    if (callback) callback(result);
}

// The refusal's counts and follow-ups; the reason itself is reported once, by Ads::ReportNotShown.
void BaseInterstitialController::HandleRefusal(AdAttemptResult result) {
    Admin::DetailedAdStats& stats = Admin::SuperUser::InterStats;
    switch (result) {
        case AdAttemptResult::NoFill:
        case AdAttemptResult::NoFillFirstRequest:
            ++stats.NoFillCount;
            AdFlowServices::RegisterInterstitialWatched();
            // A refusal for lack of fill also starts a load; RequestInternal declines it if one is
            // outstanding. The offline cases start none, because Toggle requests when the
            // connection returns.
            Request();
            break;
        case AdAttemptResult::NoConnectionWithFill:
        case AdAttemptResult::NoConnection:
            ++stats.NoConnectionCount;
            AdFlowServices::RegisterInterstitialMissed();
            break;
        case AdAttemptResult::LowEcpm: ++stats.LowEcpmCount; break;
        case AdAttemptResult::Cooldown: ++stats.CooldownCount; break;
        case AdAttemptResult::LowLevel: ++stats.LowLevelCount; break;
        // NoAds, NotReady, SessionLimit and LevelCooldown land here and are not counted.
        default: break;
    }
}

void BaseInterstitialController::OnInterstitialWillPlay(const std::string& message) {
    // Matched by one NotifyResume when the show ends. An immediate replay calls ShowInternal
    // directly, so it does not pause a second time.
    Core::AppPauseTracker::NotifyPause(Core::PauseReason::Interstitial);
    SetLastEvent("inter_start");
    LogLine("Will be shown: " + message);
}

void BaseInterstitialController::OnInterstitialLoaded(const std::string& adID, const std::string& networkName,
                                                      double revenue, long long latencyMillis,
                                                      const std::string& creativeId, bool flowSupported,
                                                      const std::string& message) {
    // The shared bookkeeping runs first, so listeners of the loaded event see the new revenue and
    // fill count. The event carries revenue per impression, not eCPM.
    HandleLoaded(adID, networkName, revenue, latencyMillis, creativeId, flowSupported, message);
    AdCallbacks::RaiseInterstitialAdLoaded(static_cast<float>(revenue));
}

void BaseInterstitialController::OnInterstitialFailedToLoad(bool flowSupported, const std::string& message) {
    HandleFailedToLoad(flowSupported, message);
}

void BaseInterstitialController::OnInterstitialShown(const std::string& adID, bool flowSupported,
                                                     const std::string& message) {
    HandleShown(adID, flowSupported, message);
    // Counted when the ad appears rather than in Show, so a show that fails to play does not use
    // up the session limit.
    ++_sessionInterCount;
}

void BaseInterstitialController::OnInterstitialImpressionTracked(float ecpm) {
    // These are the values stored by the last accepted Show; a refused one leaves them as they
    // were.
    HandleImpression(ecpm, ScreenName, Reason);
}

void BaseInterstitialController::OnInterstitialClicked(const std::string& networkName,
                                                       const std::string& placementName,
                                                       const std::string& creativeId, double revenue) {
    HandleClicked(networkName, placementName, creativeId, revenue);
}

void BaseInterstitialController::OnInterstitialFailedToPlay(const std::string& adID, bool flowSupported,
                                                            const std::string& message) {
    // On true a replay has begun and the show goes on: the callback, the pause and _showInProgress
    // are kept for its end.
    if (RetryAfterFailedToPlay(adID, flowSupported)) return;
    Analytics::LogInterAdAttemptEvent(AdType::Inter, ScreenName, Reason,
                                      static_cast<int>(AdAttemptResult::FailedToPlay));
    Core::AppPauseTracker::NotifyResume(Core::PauseReason::Interstitial);
    _showInProgress = false;
    // The callback is taken out of the member and _showInProgress cleared before the call, so the
    // caller may start a new Show from inside it without losing the new callback. An empty
    // callback, as background shows have, is skipped.
    CallGuarded(std::exchange(_currentCallback, nullptr), AdAttemptResult::FailedToPlay, "InterstitialCallback");
    LogLine("Failed to play: " + message);
}

void BaseInterstitialController::OnInterstitialDismissed(const std::string& message) {
    Core::AppPauseTracker::NotifyResume(Core::PauseReason::Interstitial);
    SetLastEvent("inter_end");
    _showInProgress = false;
    // The caller hears of the end before the general dismissed listeners do, and the load of the
    // next ad is started after both.
    CallGuarded(std::exchange(_currentCallback, nullptr), AdAttemptResult::Success, "InterstitialCallback");
    AdCallbacks::RaiseInterstitialAdDismissed();
    LogLine("Closed: " + message);
    Request();
}

void BaseInterstitialController::OnInterstitialExpired() { LogLine("Cached ad expired"); }

void BaseInterstitialController::ResetCooldown() {
    // Time and level are both moved, so after a dismissed rewarded ad the cooldown and the level
    // interval start anew, just as after an interstitial.
    _lastImpressionTime = RealtimeNow();
    _lastImpressionLevel = Progress();
}

void BaseInterstitialController::OnPauseStateChanged(bool paused) {
    if (paused) return;
    // Within 3 seconds of an internal resume, the return is not treated as one from the
    // background.
    if (Core::AppPauseTracker::TimeSinceLastInternalResume() < 3.0f) return;
    const BGInterConfig& bg = FullscreenAdConfig::BackgroundInterConfig();
    if (bg.restrictedScenes && bg.restrictedScenes->contains(Engine::SceneManager::GetActiveScene().name)) {
        Analytics::LogInterAdAttemptEvent(AdType::Inter, "background", Reason,
                                          static_cast<int>(AdAttemptResult::SceneRestriction));
        return;
    }
    const float away = Core::SessionTracker::LastBackgroundLength();
    // A timeout of 0 or below sets no upper limit. With 600, an absence of 601 seconds is reported
    // as BGTimeout and shows nothing.
    if (bg.timeout > 0 && away > static_cast<float>(bg.timeout)) {
        Analytics::LogInterAdAttemptEvent(AdType::Inter, "background", Reason,
                                          static_cast<int>(AdAttemptResult::BGTimeout));
        return;
    }
    // The result serves twice: as the gate on time away just below and as the show's cooldown
    // further down. A requirement of 40 needs more than 30 seconds away, as exactly three quarters
    // still returns.
    const int required = RequiredTimeAway(Progress());
    // A required time of 0 always passes.
    if (required != 0 && away / static_cast<float>(required) <= 0.75f) return;
    if (_skipBgInterForOnce) {
        // The skip is used up only by a return that has passed the checks above; an earlier exit
        // leaves it for the next one.
        _skipBgInterForOnce = false;
        LogLine("Background interstitial skipped for once");
        return;
    }
    AdConditionModifier modifier;
    // -1 switches the eCPM check off, whereas -1 for MaxAdsPerSession takes the configured session
    // limit.
    modifier.MinimumEcpm = -1;
    modifier.ResetCooldown = true;
    modifier.MaxAdsPerSession = -1;
    // Replaces the computed cooldown, so the time since the last impression must also reach the
    // required time away.
    modifier.Cooldown = required;
    modifier.MinimumLevel = bg.minimumLevel;
    modifier.IgnoreNoAds = false;
    const auto developer = Core::DeveloperData::Instance();
    if (bg.preBgInterScreenEnabled && _isPreBgInterScreenEnabled && developer &&
        developer->PreBackgroundInterTemplate.Get()) {
        ShowPreBgInterScreen(modifier);
        return;
    }
    ShowBackground(modifier);
}

void BaseInterstitialController::ShowPreBgInterScreen(const AdConditionModifier& modifier) {
    // Relies on the caller having checked that both the developer data and the template exist.
    const Engine::TemplatePtr templ = Core::DeveloperData::Instance()->PreBackgroundInterTemplate.Get();
    Engine::GameObject* screen = templ->Instantiate(nullptr);
    // A screen without its own canvas is placed under the shared UI canvas.
    if (!screen->GetComponent<Core::OwnCanvas>()) screen->SetParent(Core::UIElements::CanvasTransform());
    _preBgInterScreen = Engine::WeakHandle<Engine::GameObject>(screen);
    if (auto* pre = screen->GetComponent<IPreBGInterScreen>()) {
        const Engine::WeakHandle<Engine::GameObject> handle(screen);
        std::weak_ptr<const int> alive = _lifetime.Token();
        // The modifier is captured by value, because the caller's local one is gone when the
        // screen finishes. The screen is destroyed first, even if the controller no longer exists;
        // the token is then checked before members are touched.
        pre->Initialize([this, handle, alive, modifier] {
            if (Engine::GameObject* object = handle.Get()) Engine::Object::Destroy(object);
            if (alive.expired()) return;
            _preBgInterScreen.Reset();
            ShowBackground(modifier);
        });
        return;
    }
    // A template without the interface could not report that it is done, so it is removed and the
    // ad is tried at once.
    Engine::Object::Destroy(screen);
    _preBgInterScreen.Reset();
    Log::Error(Tag::INT, "The pre-background-interstitial screen template must implement IPreBGInterScreen.");
    ShowBackground(modifier);
}

void BaseInterstitialController::ShowBackground(const AdConditionModifier& modifier) {
    // Passing the address is enough, since Show reads the modifier during the call and does not
    // keep it.
    Show(ScreenInternal("Background"), "background", nullptr, &modifier);
}

}  // namespace Kovrin::Tamber::Monetization::Internal
