// Free coins for a rewarded ad: who sees the side button (level, switch, ad readiness followed through the persistent
// ad lists), the explainer on the first tap only (the seen flag saved at once), the grant and its currency event,
// the back key, the explainer opened for the coin offer without an ad, the clamped remote amount, and an ad result
// that arrives after the feature's context has gone.

#include "Tamber/Ads/AdCallbacks.h"
#include "Tamber/Ads/AdTypes.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "tests/game_coins/CoinsFixture.h"

namespace {

using namespace CoinsTesting;
using Kovrin::Tamber::Core::RemoteConfigManager;
using Kovrin::Tamber::Monetization::AdCallbacks;
using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;

class InGameRewardedTest : public CoinsTest {
protected:
    // The remote record of the feature, in force before the context is built.
    void Remote(const std::string& record) {
        RemoteConfigManager::Values["in_game_rewarded_config"] = record;
        if (!RemoteConfigManager::FetchStatus.has_value()) RemoteConfigManager::CompleteFetch(true);
    }
    void TapSideButton() {
        FreeCoinsView()->Parts().rewardedButton->OnClick.Invoke();
        driver.Step();
    }
};

TEST_F(InGameRewardedTest, TheSideButtonNeedsTheLevelTheSwitchAndAReadyAd) {
    struct Case {
        int levelIndex;
        bool enabled;
        bool ready;
        bool shown;
    };
    Start();
    for (const Case& c : {Case{4, true, true, false}, Case{5, true, true, true}, Case{5, false, true, false},
                          Case{5, true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.levelIndex) + (c.enabled ? " on" : " off") + (c.ready ? " ready" : " none"));
        Remote(std::string(R"({"enabled":)") + (c.enabled ? "true" : "false") + R"(,"minLevel":5,"coinAmount":80})");
        adReady = c.ready;
        BuildFreeCoins(c.levelIndex);
        EXPECT_EQ(SideButtonShown(), c.shown);
        EXPECT_EQ(FreeCoins()->isOpen(), c.levelIndex >= 5 && c.enabled) << "ineligible: never opened";
        DestroyFreeCoins();
    }
}

TEST_F(InGameRewardedTest, TheButtonFollowsReadinessThroughThePersistentAdLists) {
    Start();
    const std::size_t loadListeners = AdCallbacks::OnRewardedInterstitialAdLoadPersistent.Callbacks().size();
    adReady = false;
    BuildFreeCoins(7);
    EXPECT_FALSE(SideButtonShown());
    adReady = true;
    AdCallbacks::RaiseRewardedAdLoaded(0.01f);
    EXPECT_TRUE(SideButtonShown());
    adReady = false;
    AdCallbacks::RaiseRewardedInterstitialAdDismissed();
    EXPECT_FALSE(SideButtonShown());

    // Gone with its context: the lists no longer reach it (ASan watches the raise).
    DestroyFreeCoins();
    EXPECT_EQ(AdCallbacks::OnRewardedInterstitialAdLoadPersistent.Callbacks().size(), loadListeners);
    adReady = true;
    AdCallbacks::RaiseRewardedAdLoaded(0.01f);
    AdCallbacks::RaiseRewardedInterstitialAdDismissed();
}

TEST_F(InGameRewardedTest, TheFirstTapExplainsAndSavesTheFlagTheNextShowsTheAdAndGrantsEighty) {
    Start();
    BuildFreeCoins(5);
    const int before = Wallet()->CoinAmount();
    currency.clear();
    TapSideButton();
    EXPECT_TRUE(ExplainerShown());
    EXPECT_FALSE(SideButtonShown());
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::InGameRewarded));
    EXPECT_TRUE(adReasons.empty());
    const auto saved = Lexaline::Core::PersistentDataService::GetData<InGameRewarded::Controller::SaveableData>(
        InGameRewarded::Controller::SAVE_KEY);
    EXPECT_TRUE(saved.hasSeenPopup) << "saved at the tap, before any close";

    // The back key closes the explainer while it is shown.
    PressBack();
    Settle();
    EXPECT_FALSE(ExplainerShown());
    EXPECT_TRUE(SideButtonShown());
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::InGameRewarded));
    PressBack();  // nothing to close: the explainer stays hidden
    EXPECT_FALSE(ExplainerShown());

    TapSideButton();
    EXPECT_FALSE(ExplainerShown());
    ASSERT_EQ(adReasons, std::vector<std::string>{"in_game_rewarded"});
    EndAd(RewardedAdGate::SUCCESS);
    EXPECT_EQ(Wallet()->CoinAmount(), before + 80);
    ASSERT_EQ(currency.size(), 1u);
    EXPECT_EQ(currency[0].reason, "in_game_rewarded");
    EXPECT_EQ(currency[0].value, 80);
    EXPECT_EQ(currency[0].final, before + 80);
    EXPECT_TRUE(log.Contains("[InGameRewarded] Rewarded ad completed, granted 80 coins"));

    TapSideButton();
    EndAd(static_cast<int>(Kovrin::Tamber::Monetization::RewardedAttemptResult::NoFill));
    EXPECT_TRUE(log.Contains("[InGameRewarded] Rewarded ad result: NoFill"));
    EXPECT_EQ(Wallet()->CoinAmount(), before + 80);
}

TEST_F(InGameRewardedTest, OpenedForTheCoinOfferTheExplainerShowsWithoutAnAdAndItsButtonOnlyLogs) {
    Start();
    adReady = false;
    BuildFreeCoins(2);  // below minLevel: not open at the start
    ASSERT_FALSE(FreeCoins()->isOpen());
    FreeCoins()->OpenPopup();
    EXPECT_TRUE(ExplainerShown());
    const auto saved = Lexaline::Core::PersistentDataService::GetData<InGameRewarded::Controller::SaveableData>(
        InGameRewarded::Controller::SAVE_KEY);
    EXPECT_FALSE(saved.hasSeenPopup) << "the opener does not mark the explainer seen";

    Click(FreeCoinsView()->Parts().watchAdButton->GetGameObject());  // during the fade-in: disabled
    EXPECT_TRUE(ExplainerShown());
    Settle();
    Click(FreeCoinsView()->Parts().watchAdButton->GetGameObject());
    Settle();
    EXPECT_FALSE(ExplainerShown());
    EXPECT_TRUE(adReasons.empty());
    EXPECT_TRUE(log.Contains(InGameRewarded::ViewController::NOT_READY_MESSAGE));
}

TEST_F(InGameRewardedTest, ARemoteCoinAmountOutOfRangeIsClampedAndLogged) {
    struct Case {
        const char* amount;
        int granted;
    };
    Start();
    for (const Case& c :
         {Case{"-50", 0}, Case{"99999999", InGameRewarded::Controller::MAX_COIN_AMOUNT}, Case{"120", 120}}) {
        SCOPED_TRACE(c.amount);
        log.Clear();
        Remote(std::string(R"({"enabled":true,"minLevel":0,"coinAmount":)") + c.amount + "}");
        BuildFreeCoins(3);
        auto* controller = freeCoins->GetComponent<Kovrin::Quillon::ServiceLocator::Context>()
                               ->Resolve<InGameRewarded::Controller>(nullptr, std::nullopt, true);
        EXPECT_EQ(controller->RewardedCoinAmount(), c.granted);
        EXPECT_EQ(log.Contains("coinAmount"), c.granted != 120);
        DestroyFreeCoins();
    }
}

TEST_F(InGameRewardedTest, AnAdThatEndsAfterTheContextWentStillGrantsAndTouchesNothingElse) {
    Start();
    InGameRewarded::Controller::SaveableData seen;
    seen.hasSeenPopup = true;  // the tap shows the ad at once
    Lexaline::Core::PersistentDataService::SaveData(InGameRewarded::Controller::SAVE_KEY, seen);
    BuildFreeCoins(5);
    TapSideButton();
    ASSERT_TRUE(pendingAd);
    const int before = Wallet()->CoinAmount();
    DestroyFreeCoins();
    EndAd(RewardedAdGate::SUCCESS);
    EXPECT_EQ(Wallet()->CoinAmount(), before + 80);
    driver.Step(3);
}

}  // namespace
