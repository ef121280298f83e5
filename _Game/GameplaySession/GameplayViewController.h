#pragma once
// The gameplay screen's reactions to the level: the banner ad while the level is played, the win popup at the win,
// the warning banner when a full board is wrong, and the road from the win popup to the main menu with the level-end
// interstitial. A non-lazy service of the gameplay scene.
//
// Initialize follows LevelCompleted at PLAY_LEVEL_COMPLETED_ANIMATION (4), LevelNotCompletedCheck at 0 and
// LevelEndToMainMenuClicked at 999 (after every other follower), then shows the banner: Create and Show through the
// ads facade unless the player has no ads. The win hides the banner (only one this controller made) and opens the win
// popup with the clock shown exactly when the top bar showed it. A full wrong board shows the localised
// "lexaline_levelnotcompletedcheck_title" for 1.5 s (medium, warning).
//
// The level end, once per scene: a wait of 0.6 s of game time owned by this controller; then the interstitial gate;
// a refusal opens the menu at once, a yes shows "level_complete" (screen "Game") and its completion, whatever it
// reports, opens the menu. The menu opens through LevelExit, so the back key's road and this one never both load it.
// Dismiss hides the banner, unfollows, kills the wait and disowns a pending ad completion: nothing of this controller
// runs after its scene has ended. Main thread.

#include <functional>
#include <memory>

#include "Engine/Tween/Tween.h"
#include "Tamber/Ads/AdContracts.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"

namespace Lexaline::Gameplay {

class ViewController : public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr float LevelEndWaitSeconds = 0.6f;
    static constexpr float NotCompletedMessageSeconds = 1.5f;
    static constexpr const char* NotCompletedTextKey = "lexaline_levelnotcompletedcheck_title";
    static constexpr const char* LevelEndAdReason = "level_complete";

    // Where the banner and the interstitial come from: the ads facade, unless a test sets its own.
    struct AdSources {
        std::function<std::shared_ptr<Kovrin::Tamber::Monetization::Internal::IBannerController>()> banner;
        std::function<std::shared_ptr<Kovrin::Tamber::Monetization::Internal::IInterstitialController>()> interstitial;
    };
    static inline AdSources AdsForTesting;

    ViewController() = default;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;
    ~ViewController() override;

    void Initialize() override;
    void Dismiss() override;

    void ShowBanner();
    void HideBanner();
    bool BannerCreated() const { return _bannerCreated; }
    // The level end's wait is running.
    bool IsWaitingForLevelEnd() const { return _levelEndWait.IsActive(); }

private:
    void OnLevelCompleted();
    void OnLevelNotCompletedCheck();
    void OnLevelEndToMainMenuClicked();
    void OnLevelEndWaitOver();
    void OpenMainMenu();

    bool _bannerCreated = false;
    bool _levelEndStarted = false;
    Engine::Tween _levelEndWait;
    // Held while the controller lives; an ad completion holds it weakly and does nothing once it has gone.
    std::shared_ptr<ViewController*> _self = std::make_shared<ViewController*>(this);
    Kovrin::Quillon::ServiceLocator::ScopedFollow _levelCompleted, _notCompleted, _levelEndToMainMenu;
};

}  // namespace Lexaline::Gameplay
