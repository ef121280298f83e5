#pragma once
// The base of every interstitial controller: everything that does not depend on the ad network. A network adapter
// derives from it, supplies the operations whose names end in "Internal" and reports every network event through
// the On... callback operations, on the main thread. The managers call Initialize once (after the network is ready
// the controller makes its eCPM flow, follows new sessions and activates) and then Activate / Deactivate it. The
// loading, readiness and activation it shares with the rewarded controller are FullscreenAdController's; this class
// adds the gate, the show, the cooldowns and the background interstitial.
//
// While active it keeps one ad loading: a failed load is retried after 2^min(failures, 7) + 5 s of real time (7, 9,
// 13 ... 133 s), a regained connection requests at once, a dismissal or a failed show requests the next ad.
//
// CanShow is the gate, first failing step wins: no-ads right (-91), not activated (-100), progress under the minimum
// level (-90), session cap (-97), cooldown (-92), level gap (-921), offline with / without an ad (-931 / -93), no ad
// (-991 before the first fill ever, else -99), eCPM under the modifier's minimum (-95), else Success. A modifier's
// negative values (and a null modifier) defer to "DUZ_inter_config". Show runs the gate; on Success it pauses the
// app with reason Interstitial, shows, and calls the caller back when the ad is dismissed (Success) or has failed to
// play (FailedToPlay, after one immediate re-show when another ad is ready); otherwise it calls back at once.
// A Show that passes the gate while an earlier show is still under way is refused with NotReady, so the earlier
// caller's pending result is never dropped.
//
// Background interstitial: when the app becomes active again after the user left it, an interstitial is offered by
// "DUZ_background_interstitial" (not after an internal pause that ended under 3 s ago; not in restricted scenes;
// not after a time away over the timeout; only when the time away exceeds 0.75 of the required time), through the
// ordinary gate with screen "Background" and reason "background".
//
// Times are real-time seconds since start-up. Main thread only; the controller unfollows everything it followed in
// its destructor.

#include <functional>
#include <memory>
#include <string>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Routine.h"
#include "Tamber/Ads/AdContracts.h"
#include "Tamber/Ads/FullscreenAdController.h"

namespace Kovrin::Tamber::Monetization {

// The optional screen shown before a background interstitial (a component of the developer settings' template). It
// calls the action given to Initialize once it has done its part.
class IPreBGInterScreen {
public:
    virtual ~IPreBGInterScreen() = default;
    virtual void Initialize(std::function<void()> onDismiss) = 0;
    virtual void Dismiss() = 0;
};

namespace Internal {

class BaseInterstitialController : public FullscreenAdController<IInterstitialController> {
public:
    BaseInterstitialController();
    ~BaseInterstitialController() override;

    // The screen text and reason of the last show that passed the gate.
    static inline std::string ScreenName;
    static inline std::string Reason;
    static const AdConditionModifier _DefaultConditionModifier;

    AdAttemptResult CanShow(const AdConditionModifier* conditionModifier = nullptr) override;
    void Show(const ScreenInternal& screenInternal, const std::string& reason, InterstitialCallback callback,
              const AdConditionModifier* conditionModifier = nullptr) override;
    void SkipNextBgInter(bool skip) override { _skipBgInterForOnce = skip; }
    void SetBGInterScreenActive(bool isActive) override { _isPreBgInterScreenEnabled = isActive; }
    void Initialize() override;

    // Adapter callbacks.
    void OnInterstitialLoaded(const std::string& adID, const std::string& networkName, double revenue,
                              long long latencyMillis, const std::string& creativeId, bool flowSupported,
                              const std::string& message);
    void OnInterstitialFailedToLoad(bool flowSupported, const std::string& message);
    void OnInterstitialShown(const std::string& adID, bool flowSupported, const std::string& message);
    void OnInterstitialImpressionTracked(float ecpm);
    void OnInterstitialClicked(const std::string& networkName, const std::string& placementName,
                               const std::string& creativeId, double revenue);
    void OnInterstitialFailedToPlay(const std::string& adID, bool flowSupported, const std::string& message);
    void OnInterstitialDismissed(const std::string& message);
    void OnInterstitialExpired();

    // Read-only state for tests and the admin pages.
    int SessionInterCount() const { return _sessionInterCount; }

protected:
    virtual void DelayedCloseInternal(int delay) = 0;

private:
    void OnFirstActivation() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void ParseRemoteValues();
    void ResetSessionInterCount() { _sessionInterCount = 0; }
    void ResetCooldown();
    void OnPauseStateChanged(bool paused);
    void OnInterstitialWillPlay(const std::string& message);
    void HandleRefusal(AdAttemptResult result);
    void ShowPreBgInterScreen(const AdConditionModifier& modifier);
    void ShowBackground(const AdConditionModifier& modifier);

    int _sessionInterCount = 0;
    int _lastImpressionLevel = 0;
    Engine::WeakHandle<Engine::GameObject> _preBgInterScreen;
    bool _isPreBgInterScreenEnabled = false;
    bool _skipBgInterForOnce = false;
    InterstitialCallback _currentCallback;
    // A show passed the gate and has not ended yet (dismissed, or failed to play for good).
    bool _showInProgress = false;
};

}  // namespace Internal
}  // namespace Kovrin::Tamber::Monetization
