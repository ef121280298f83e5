/*
 * Ties the banner, the win popup, the wrong-board warning and the level-end interstitial to the
 * events of the level. The banner goes up in Initialize and comes down at the win or in Dismiss,
 * whichever is first. The way to the menu runs in stages, from click to wait to ad to menu, and
 * later stages can outlive the scene. For that reason the wait can be killed and the ad's
 * completion reaches the controller only through a weak reference.
 */
#include "_Game/GameplaySession/GameplayViewController.h"

#include "Tamber/Ads/Ads.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/GameplayContracts/GameplayInfo.h"
#include "_Game/GameplayScreens/UI/GameplayUI.h"
#include "_Game/GameplayScreens/Win/Win.h"
#include "_Game/GameplaySession/LevelExit.h"
#include "_Game/GameplaySession/SessionSupport.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"

namespace Lexaline::Gameplay {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
namespace Level = GlobalSignals::Level;
namespace Info = Feedback::GameplayInfo;
using Kovrin::Tamber::Monetization::Ads;
using Kovrin::Tamber::Monetization::AdAttemptResult;

// Asked for at each use and may be null, so callers check it.
std::shared_ptr<Kovrin::Tamber::Monetization::Internal::IBannerController> Banner() {
    return ViewController::AdsForTesting.banner ? ViewController::AdsForTesting.banner() : Ads::Banner();
}

std::shared_ptr<Kovrin::Tamber::Monetization::Internal::IInterstitialController> Interstitial() {
    return ViewController::AdsForTesting.interstitial ? ViewController::AdsForTesting.interstitial()
                                                      : Ads::Interstitial();
}

}  // namespace

// The wait calls back through a bare this pointer, so it must not outlast the object even when
// Dismiss was not called.
ViewController::~ViewController() { _levelEndWait.Kill(); }

void ViewController::Initialize() {
    _levelCompleted = SL::ScopedFollow::Event<Level::LevelCompleted>(
        this, ENGINE_CALLBACK(this, ViewController, OnLevelCompleted),
        Level::LevelCompletedPriorityOrder::PLAY_LEVEL_COMPLETED_ANIMATION);
    _notCompleted = SL::ScopedFollow::Event<Signals::LevelNotCompletedCheck>(
        this, ENGINE_CALLBACK(this, ViewController, OnLevelNotCompletedCheck), 0);
    _levelEndToMainMenu = SL::ScopedFollow::Event<Signals::LevelEndToMainMenuClicked>(
        this, ENGINE_CALLBACK(this, ViewController, OnLevelEndToMainMenuClicked), 999);
    ShowBanner();
}

void ViewController::Dismiss() {
    HideBanner();
    Session::Guarded([&] {
        _levelCompleted.Reset();
        _notCompleted.Reset();
        _levelEndToMainMenu.Reset();
    });
    _levelEndWait.Kill();
    // Dropping the only strong reference makes the lock in a pending ad completion fail, so it no
    // longer reaches this controller.
    _self.reset();
}

void ViewController::ShowBanner() {
    if (Kovrin::Tamber::Core::UserData::HasNoAds()) return;
    const auto banner = Banner();
    if (!banner) return;
    banner->Create();
    banner->Show();
    // Set only once the banner is up; a player without ads or a missing banner leaves it false,
    // and HideBanner then does nothing.
    _bannerCreated = true;
}

// May be called twice: after a win has hidden the banner, the call from Dismiss finds the flag
// false and returns.
void ViewController::HideBanner() {
    if (!_bannerCreated) return;
    if (const auto banner = Banner()) banner->Hide();
    _bannerCreated = false;
}

void ViewController::OnLevelCompleted() {
    // Hidden before the popup opens, and also when there is no popup to open.
    HideBanner();
    if (auto* win = SL::ContextExtensions::Resolve<Win::ViewController>(this, false)) {
        win->OpenPopup(UI::ViewController::IsTimerVisible);
    }
}

void ViewController::OnLevelNotCompletedCheck() {
    if (auto* info = SL::ContextExtensions::Resolve<Info::IGameplayInfo>(this, false)) {
        info->OpenWithCustomMessage(Core::LocalizationController::GetLocalizedText(NotCompletedTextKey),
                                    Info::InfoSize::Medium, Info::InfoType::Warning, NotCompletedMessageSeconds);
    }
}

void ViewController::OnLevelEndToMainMenuClicked() {
    // A second click during the wait neither restarts it nor queues another ad. The flag is not
    // set back, so it holds for the life of this controller.
    if (_levelEndStarted) return;
    _levelEndStarted = true;
    _levelEndWait = Engine::Tweens::DelayedCall(LevelEndWaitSeconds, [this] { OnLevelEndWaitOver(); });
}

void ViewController::OnLevelEndWaitOver() {
    const auto interstitial = Interstitial();
    // A missing interstitial counts as one that is not ready, so both take the same way out below.
    const AdAttemptResult gate = interstitial ? interstitial->CanShow() : AdAttemptResult::NotReady;
    if (gate != AdAttemptResult::Success) {
        // The tester learns why this win brought no interstitial.
        Ads::ReportNotShown(Kovrin::Tamber::Monetization::AdType::Inter,
                            Kovrin::Tamber::GameData::ScreenName::Game.ToString(), gate);
        // No ad means no completion will follow, so the menu has to be opened from here.
        OpenMainMenu();
        return;
    }
    // The ad can finish after the scene is gone, so the completion captures this weak reference
    // and not the controller itself. Its result is ignored: the player gets to the menu even if
    // the ad failed.
    std::weak_ptr<ViewController*> self = _self;
    interstitial->Show(Kovrin::Tamber::GameData::ScreenName::Game, LevelEndAdReason, [self](AdAttemptResult) {
        if (const auto alive = self.lock()) (*alive)->OpenMainMenu();
    });
}

void ViewController::OpenMainMenu() { LevelExit::OpenMainMenu(this); }

}  // namespace Lexaline::Gameplay
