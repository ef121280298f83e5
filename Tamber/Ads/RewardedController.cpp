/*
 * Takes a rewarded show from the caller's request to its result, and lets a second controller send
 * such a request to the interstitial instead. Show parks the caller's callback and sets flags; the
 * network's reports then move those flags until a reward, an abort or a failed play hands the
 * callback its result. The screen and reason of the running show sit in statics that the abort,
 * failure and impression reports read later. RewardedInterController keeps no show state: it
 * compares loaded eCPMs and passes the call on.
 */
#include "Tamber/Ads/RewardedController.h"

#include <utility>

#include "Tamber/Ads/Ads.h"
#include "Tamber/Ads/FullscreenAdConfig.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/SuperUser/SuperUser.h"

namespace Kovrin::Tamber::Monetization::Internal {

namespace {
using Core::Log;
using Core::Internal::Tag;
using GameData::Analytics;

void SetLastEvent(const char* value) { Analytics::SetCustomKey("last_tamber_event", value); }
// The type is fixed, so the event is named "Rewarded_Attempt" even when the show came through
// RewardedInterController. The enum's number is the status: a refusal before activation sends
// -100.
void LogAttempt(const std::string& screen, const std::string& reason, RewardedAttemptResult result) {
    Analytics::LogRewardedAdAttemptEvent(AdType::Rewarded, screen, reason, static_cast<int>(result));
}
}  // namespace

// --- BaseRewardedController ----------------------------------------------------------------------------------------

namespace {
// Both strings are class statics, so destroying a controller does not clear them.
void ResetShowStatics() {
    BaseRewardedController::ScreenName.clear();
    BaseRewardedController::Reason.clear();
}
const Core::StaticStateReset showStaticsReset{&ResetShowStatics};
}  // namespace

BaseRewardedController::BaseRewardedController()
    : FullscreenAdController({AdType::Rewarded, Tag::RWD,
                              {AdType::Rewarded, "rwd_loaded", "last_loaded_rewarded", Tag::RWD},
                              &Admin::SuperUser::RewardedStats.ImpressionCount}) {}

// The pending abort routine captures this, so it must not outlive the controller.
BaseRewardedController::~BaseRewardedController() { StopAbort(); }

void BaseRewardedController::Show(const ScreenInternal& screenInternal, const std::string& reason,
                                  RewardedCallback callback) {
    const std::string& screen = screenInternal.ToString();
    Log::Info(Tag::RWD, "Invoked show at screen: " + screen);
    // A refusal uses the new caller's own callback and leaves _currentCallback alone, so a show
    // already running keeps its caller.
    const auto refuse = [&](RewardedAttemptResult result) {
        Ads::ReportNotShown(AdType::Rewarded, screen, result);
        LogAttempt(screen, reason, result);
        CallGuarded(callback, result, "RewardedCallback");
    };
    // The order of the checks decides which result is reported: offline during a playing show
    // gives a connection result, not NotReady.
    if (!_isActivated) return refuse(RewardedAttemptResult::NotReady);
    if (!Core::ConnectionListener::Reachable()) {
        return refuse(IsReadyInternal() ? RewardedAttemptResult::NoConnectionWithFill
                                        : RewardedAttemptResult::NoConnection);
    }
    if (_playing) return refuse(RewardedAttemptResult::NotReady);
    // The earlier show closed without a reward and waits for its abort: its caller is told now.
    if (_abortRoutine) OnRewardedVideoAborted();
    if (IsReadyInternal()) {
        // All state is set before ShowInternal, so a network report arriving during that call
        // already finds the callback and the flags of this show. The statics are overwritten only
        // here, after a pending abort has logged the earlier screen and reason.
        _currentCallback = std::move(callback);
        _playing = true;
        _awaitingResult = true;
        _completedClosing = false;
        _receivedReward = false;
        ScreenName = screen;
        Reason = reason;
        // Success here means that the show started. If it later closes without a reward, a second
        // attempt event with Aborted follows for the same show.
        LogAttempt(screen, reason, RewardedAttemptResult::Success);
        Ads::LastShownFullscreenAdType = AdType::Rewarded;
        OnRewardedVideoWillPlay("no info");
        ShowInternal();
        LogLine("Trying to show");
        return;
    }
    // The caller is told first, then a load is requested; an ad that arrives later does not start
    // this refused show.
    refuse(_fillCount > 0 ? RewardedAttemptResult::NoFill : RewardedAttemptResult::NoFillFirstRequest);
    Request();
}

void BaseRewardedController::OnRewardedVideoWillPlay(const std::string& message) {
    _lastImpressionTime = RealtimeNow();
    // This pause is matched by the NotifyResume in the close report or in the final failed-to-play
    // report; both must use the same reason.
    Core::AppPauseTracker::NotifyPause(Core::PauseReason::RewardedVideo);
    SetLastEvent("rwd_start");
    LogLine("Will be shown: " + message);
}

void BaseRewardedController::OnRewardedVideoReceivedReward() {
    LogLine("Earned reward");
    // A report for a show whose caller was already told (a reward after the abort) must not carry over to the next.
    if (!_awaitingResult) return;
    _receivedReward = true;
    // If the close came first, the reward finishes the show here and cancels the waiting abort. If
    // the reward comes first, the flag waits for OnRewardedVideoClosed.
    if (_completedClosing) GiveReward();
}

void BaseRewardedController::OnRewardedVideoClosed(const std::string& message) {
    _completedClosing = true;
    _playing = false;
    Core::AppPauseTracker::NotifyResume(Core::PauseReason::RewardedVideo);
    SetLastEvent("rwd_end");
    AdCallbacks::RaiseRewardedAdDismissed();
    LogLine("Closed: " + message);
    // The caller already has a result, so this close must not leave _completedClosing set for
    // later reports.
    if (!_awaitingResult) {
        _completedClosing = false;
    } else if (_receivedReward) {
        GiveReward();
    } else if (!_abortRoutine) {
        // A second close report while the abort waits starts no second one.
        _abortRoutine = _lifetime.AfterSecondsRealtime([this] { OnRewardedVideoAborted(); }, 1.0f);
    }
    Request();
}

// Clearing the handle is what makes AbortPending false. The abort routine itself also passes
// through here, so no handle is left when the caller's callback runs.
void BaseRewardedController::StopAbort() {
    if (!_abortRoutine) return;
    Core::RoutineManager::Stop(*_abortRoutine);
    _abortRoutine.reset();
}

void BaseRewardedController::Finish(RewardedAttemptResult result) {
    _awaitingResult = false;
    // The member is emptied before the callback runs, so a callback that calls Show again can
    // store a new one without it being overwritten afterwards.
    CallGuarded(std::exchange(_currentCallback, nullptr), result, "RewardedCallback");
    _completedClosing = false;
    _receivedReward = false;
}

void BaseRewardedController::GiveReward() {
    StopAbort();
    Finish(RewardedAttemptResult::Success);
    LogLine("Received reward");
}

void BaseRewardedController::OnRewardedVideoAborted() {
    StopAbort();
    // Logged before Finish, because the callback may start another show and replace ScreenName and
    // Reason.
    LogAttempt(ScreenName, Reason, RewardedAttemptResult::Aborted);
    Finish(RewardedAttemptResult::Aborted);
    LogLine("Aborted");
}

void BaseRewardedController::OnRewardedVideoLoaded(const std::string& adID, const std::string& networkName,
                                                   double revenue, long long latencyMillis,
                                                   const std::string& creativeId, bool flowSupported,
                                                   const std::string& message) {
    HandleLoaded(adID, networkName, revenue, latencyMillis, creativeId, flowSupported, message);
    AdCallbacks::RaiseRewardedAdLoaded(static_cast<float>(revenue));
}

void BaseRewardedController::OnRewardedVideoFailedToLoad(bool flowSupported, const std::string& message) {
    HandleFailedToLoad(flowSupported, message);
}

void BaseRewardedController::OnRewardedVideoFailedToPlay(const std::string& adID, bool flowSupported,
                                                         const std::string& message) {
    // When the retry takes over, the show goes on with the same callback, flags and pause, so
    // nothing is cleaned up or reported.
    if (RetryAfterFailedToPlay(adID, flowSupported)) return;
    // The flags are cleared and the app resumed before the callback, so that a callback calling
    // Show is not refused because of _playing.
    _playing = false;
    _awaitingResult = false;
    LogAttempt(ScreenName, Reason, RewardedAttemptResult::FailedToPlay);
    Core::AppPauseTracker::NotifyResume(Core::PauseReason::RewardedVideo);
    CallGuarded(std::exchange(_currentCallback, nullptr), RewardedAttemptResult::FailedToPlay, "RewardedCallback");
    LogLine("Failed to play: " + message);
}

void BaseRewardedController::OnRewardedVideoShown(const std::string& adID, const std::string& networkName,
                                                  bool flowSupported, const std::string& message) {
    (void)networkName;
    HandleShown(adID, flowSupported, message);
}

void BaseRewardedController::OnRewardedVideoImpressionTracked(float ecpm) {
    // The report carries only the eCPM; screen and reason are those of the last show that started.
    HandleImpression(ecpm, ScreenName, Reason);
}

void BaseRewardedController::OnRewardedVideoClicked(const std::string& networkName, const std::string& placementName,
                                                    const std::string& creativeId, double revenue) {
    HandleClicked(networkName, placementName, creativeId, revenue);
}

void BaseRewardedController::OnRewardedVideoLeavingApplication() { LogLine("Left application during ad"); }
void BaseRewardedController::OnRewardedVideoExpired() { LogLine("Cached ad expired"); }

// --- RewardedInterController ---------------------------------------------------------------------------------------

namespace {
// A function-local static is built on first use, so the slot exists whichever static initializer
// asks first.
std::unique_ptr<RewardedInterController>& InstanceSlot() {
    static std::unique_ptr<RewardedInterController> instance;
    return instance;
}
const Core::StaticStateReset rewardedInterReset{&RewardedInterController::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Monetization::Internal

namespace Kovrin::Tamber::Monetization {
Internal::IRewardedInter& Ads::RewardedInter() { return Internal::RewardedInterController::Instance(); }
}  // namespace Kovrin::Tamber::Monetization

namespace Kovrin::Tamber::Monetization::Internal {

RewardedInterController& RewardedInterController::Instance() {
    auto& slot = InstanceSlot();
    // The constructor is private, which rules out std::make_unique here.
    if (!slot) slot.reset(new RewardedInterController());
    return *slot;
}

void RewardedInterController::ResetForTesting() {
    auto& slot = InstanceSlot();
    if (slot) {
        // The listener holds the raw instance pointer, so it has to go before the instance is
        // destroyed. The next Instance call builds a new one, which reads the coefficient and
        // listens again.
        Core::RemoteConfigManager::RemoveFetchListener(
            ENGINE_CALLBACK(slot.get(), RewardedInterController, ReadCoefficient));
    }
    slot.reset();
}

RewardedInterController::RewardedInterController() {
    // The first read gives a usable value at once; the listener then refreshes it after later
    // fetches.
    ReadCoefficient();
    Core::RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(this, RewardedInterController, ReadCoefficient));
}

void RewardedInterController::ReadCoefficient() {
    _interCoefficient = Core::RemoteConfigManager::GetFloatValue(RC_KEY, DEFAULT_COEFFICIENT);
}

bool RewardedInterController::ChoosesInterstitial() const {
    const double inter = Ads::Interstitial()->LoadedAdEcpm();
    const double rewarded = Ads::RewardedVideo()->LoadedAdEcpm();
    // With rewarded at 10 and a coefficient of 1.5 the limit is 15, so an interstitial at 20 wins;
    // with 999 the limit is 9990 and it loses. A tie, including 0 against 0, goes to the rewarded
    // video.
    return inter > rewarded * static_cast<double>(_interCoefficient);
}

bool RewardedInterController::IsReady() const {
    return Ads::Interstitial()->IsReady() || Ads::RewardedVideo()->IsReady();
}

float RewardedInterController::TimeSinceLastImpression() const {
    // The choice is made anew on each call, so the answer can switch from one controller to the
    // other when an ad loads.
    return ChoosesInterstitial() ? Ads::Interstitial()->TimeSinceLastImpression()
                                 : Ads::RewardedVideo()->TimeSinceLastImpression();
}

double RewardedInterController::LoadedAdEcpm() const {
    return ChoosesInterstitial() ? Ads::Interstitial()->LoadedAdEcpm() : Ads::RewardedVideo()->LoadedAdEcpm();
}

void RewardedInterController::Show(const ScreenInternal& screenInternal, const std::string& reason,
                                   RewardedCallback callback) {
    if (ChoosesInterstitial()) {
        AdConditionModifier modifier;
        modifier.MinimumEcpm = -1;
        modifier.MaxAdsPerSession = -1;
        modifier.MinimumLevel = 0;
        modifier.Cooldown = 0;
        modifier.IgnoreNoAds = true;
        modifier.ResetCooldown = FullscreenAdConfig::InterstitialConfig().resetCooldownAfterRewarded;
        Ads::Interstitial()->Show(
            screenInternal, reason,
            [callback](AdAttemptResult result) {
                // The result crosses by number alone, so both enums must give the same outcome the
                // same number.
                CallGuarded(callback, static_cast<RewardedAttemptResult>(static_cast<int>(result)), "RewardedCallback");
            },
            &modifier);
    } else {
        Ads::RewardedVideo()->Show(screenInternal, reason, std::move(callback));
    }
    // Written after Show, because BaseRewardedController::Show sets the same field to Rewarded.
    Ads::LastShownFullscreenAdType = AdType::RewardedInter;
}

}  // namespace Kovrin::Tamber::Monetization::Internal
