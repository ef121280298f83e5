#pragma once
// The base of every rewarded-video controller, and the rewarded-or-interstitial chooser behind Ads::RewardedInter.
//
// BaseRewardedController: a network adapter derives from it, supplies the "Internal" operations and reports the
// network's events through the OnRewardedVideo... operations on the main thread. Loading, readiness and activation
// are FullscreenAdController's, shared with the interstitial (one ad kept loading while active, retries after 7, 9, 13 ... 133 s, a regained connection requests). Show:
// not activated -100; offline -931 with an ad, -93 without (no request); no ad -991 before the first fill ever, else
// -99 (and a request); otherwise the ad plays with pause reason RewardedVideo and the caller gets exactly one result
// when the show ends: Success once both the close and the reward have been reported (in either order), Aborted 1 s of
// real time after a close without a reward, FailedToPlay after a failed show (with one immediate re-show when another
// ad is ready). Every call of the caller's callback is guarded.
//
// A new Show never drops an earlier caller's result: with an abort still pending, the earlier caller gets Aborted at
// once before the new show starts; while an earlier show is still playing (not closed yet), the new Show is refused
// with NotReady. A reward reported after the caller was told Aborted is ignored (it does not carry over to the next
// show). The connection listener is followed once, on activation, and unfollowed on deactivation.
//
// RewardedInterController: one per process. Each show goes to the interstitial when its loaded eCPM is greater than
// the rewarded one times "DUZ_rewardedinter_coefficient" (999 by default), otherwise to the rewarded video; the
// interstitial branch shows with a modifier that ignores the no-ads right and the cooldown (minimum level 0), and
// forwards its result number unchanged. IsReady asks the interstitial first, then the rewarded video.
//
// Main thread only; the controllers unfollow what they followed in their destructors.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Runtime/Routine.h"
#include "Tamber/Ads/AdContracts.h"
#include "Tamber/Ads/FullscreenAdController.h"

namespace Kovrin::Tamber::Monetization::Internal {

class BaseRewardedController : public FullscreenAdController<IRewardedController> {
public:
    BaseRewardedController();
    ~BaseRewardedController() override;

    // The screen text and reason of the last show that started.
    static inline std::string ScreenName;
    static inline std::string Reason;

    void Show(const ScreenInternal& screenInternal, const std::string& reason, RewardedCallback callback) override;

    // Adapter callbacks.
    void OnRewardedVideoLoaded(const std::string& adID, const std::string& networkName, double revenue,
                               long long latencyMillis, const std::string& creativeId, bool flowSupported,
                               const std::string& message);
    void OnRewardedVideoFailedToLoad(bool flowSupported, const std::string& message);
    void OnRewardedVideoFailedToPlay(const std::string& adID, bool flowSupported, const std::string& message);
    void OnRewardedVideoShown(const std::string& adID, const std::string& networkName, bool flowSupported,
                              const std::string& message);
    void OnRewardedVideoImpressionTracked(float ecpm);
    void OnRewardedVideoClicked(const std::string& networkName, const std::string& placementName,
                                const std::string& creativeId, double revenue);
    void OnRewardedVideoReceivedReward();
    void OnRewardedVideoClosed(const std::string& message);
    void OnRewardedVideoLeavingApplication();
    void OnRewardedVideoExpired();

    bool AbortPending() const { return _abortRoutine.has_value(); }

private:
    void OnRewardedVideoWillPlay(const std::string& message);
    void GiveReward();
    void OnRewardedVideoAborted();
    void StopAbort();
    void Finish(RewardedAttemptResult result);

    bool _completedClosing = false;
    bool _receivedReward = false;
    std::optional<Engine::RoutineHandle> _abortRoutine;
    RewardedCallback _currentCallback;
    // A show started and its ad has not been closed (or failed) yet.
    bool _playing = false;
    // A show started and its caller has not been told its result yet.
    bool _awaitingResult = false;
};

class RewardedInterController : public IRewardedInter {
public:
    static constexpr const char* RC_KEY = "DUZ_rewardedinter_coefficient";
    static constexpr float DEFAULT_COEFFICIENT = 999;

    static RewardedInterController& Instance();

    void Show(const ScreenInternal& screenInternal, const std::string& reason, RewardedCallback callback) override;
    bool IsReady() const override;
    float TimeSinceLastImpression() const override;
    double LoadedAdEcpm() const override;

    float InterCoefficient() const { return _interCoefficient; }
    // True when the next show goes to the interstitial.
    bool ChoosesInterstitial() const;
    // The coefficient read again and the fetch listener followed again (tests).
    static void ResetForTesting();

private:
    RewardedInterController();
    void ReadCoefficient();

    float _interCoefficient = DEFAULT_COEFFICIENT;
};

}  // namespace Kovrin::Tamber::Monetization::Internal
