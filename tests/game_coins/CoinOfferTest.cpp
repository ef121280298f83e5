// The coin offer over the home screen: prices (loading text until the purchaser initialises, a decimal point), the
// ad-removal row, a pack bought through the store panel, closing with and without a return action, the home
// interface hidden and given back, the balance bar, presses during the fade-in, and purchase results that arrive
// after the shop or the scene has gone.

#include "Engine/Core/Callback.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/GameplayContracts/EconomyContracts/InsufficientCoinsForHint.h"
#include "tests/game_coins/CoinsFixture.h"

namespace {

using namespace CoinsTesting;
using Lexaline::Core::MainMenuAnimationGate;
using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;
using Lexaline::GameplayContracts::Economy::CoinOfferContext;
using Lexaline::GameplayContracts::Economy::ICoinOfferOpener;

// Drives the shop through its opener, the pack buttons and the close button, on top of the store
// panel that the base fixture keeps waiting.
class CoinOfferTest : public CoinsTest {
protected:
    // Resolves the opener from the current scene and advances a single frame, so the fade-in is
    // still running on return. A test that wants its presses to count must call Settle before
    // BuyPack. An empty onCloseReturn means that closing gives the home interface back.
    void Open(Engine::Callback<void()> onCloseReturn = {}) {
        Scene()->Resolve<ICoinOfferOpener>(nullptr, std::nullopt, true)->OpenCoinOffer(CoinOfferContext::MainMenu,
                                                                                       std::move(onCloseReturn));
        driver.Step();
    }
    // Clicks through the game object, so a button that is still disabled ignores the press. The
    // shop view must exist, and pack is an index from 0 to 3.
    void BuyPack(int pack) {
        Click(ShopView()->Parts().packs[static_cast<std::size_t>(pack)].priceButton->GetGameObject());
    }
    // Invokes the close notification directly, which skips the enabled check that a Click goes
    // through. The single frame starts the close; call Settle when the test needs the views gone.
    void CloseByPlayer() {
        Bar()->Parts().closeButton->OnClick.Invoke();
        driver.Step();
    }
    static bool ShopOpen() { return Shop()->isOpen(); }
};

TEST_F(CoinOfferTest, PricesWaitForThePurchaserAndAreShownWithADecimalPoint) {
    Start();
    // Start returns with the purchaser already initialised, so the flag is lowered after it and
    // before Open. In the other order the shop would open with real prices and the loading text
    // would not appear.
    IAP::Purchaser::Instance().Initialized = false;  // as before the store has answered
    Open();
    const std::string loading =
        Lexaline::Core::LocalizationController::GetLocalizedText(CoinOffer::ViewController::PRICE_LOADING_KEY);
    for (int pack = 0; pack < 4; ++pack) EXPECT_EQ(PriceOf(pack), loading) << pack;
    EXPECT_EQ(ShopView()->Parts().noAdsPriceText->Text(), loading);

    IAP::Purchaser::Instance().Initialized = true;
    // The flag is raised before the event, so a listener that reads it during the call already
    // sees a ready purchaser.
    Child("ProjectContext")->Resolve<Lexaline::Store::IAPController>(nullptr, std::nullopt, true)->OnPurchaserInitialized.Invoke();
    // Pack 0 is coin_pack_small at 1.99 and pack 3 is coin_pack_mega at 19.99, both from the
    // fixture's catalogue. The fixture sets a comma as separator, so a point in the text proves
    // the conversion.
    EXPECT_EQ(PriceOf(0), "1.99 USD") << "the store writes 1,99";
    EXPECT_EQ(PriceOf(3), "19.99 USD");
    EXPECT_EQ(ShopView()->Parts().noAdsPriceText->Text(), "7.99 USD");
    EXPECT_TRUE(ShopOpen()) << "no reopen";
}

TEST_F(CoinOfferTest, APackBoughtClosesTheShopRestoresTheHomeInterfaceAndNeverRunsTheReturnAction) {
    Start();
    int returned = 0;
    Open(Engine::Callback<void()>::Lambda([&returned] { ++returned; }, "ReopenDailyGift"));
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::CoinOffer));
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
    // Read before the first press, so the later check for exactly 500 more coins also shows that
    // the ignored press granted nothing.
    const int before = Wallet()->CoinAmount();
    EXPECT_EQ(Bar()->DisplayedBalance(), before);

    BuyPack(0);  // during the fade-in: the buttons are still disabled
    EXPECT_EQ(store->Panel(), nullptr);
    Settle();
    BuyPack(0);
    ASSERT_NE(store->Panel(), nullptr) << "the store's pay panel";
    // The panel outcome leaves the purchase open until the test pays or cancels, so the result
    // arrives here and not during the click.
    store->Pay();
    driver.Step();
    // The views live until their fade has run out; checking for null views straight after the
    // payment would be too early.
    Settle();
    EXPECT_EQ(Wallet()->CoinAmount(), before + 500);
    EXPECT_FALSE(ShopOpen());
    EXPECT_EQ(ShopView(), nullptr);
    EXPECT_EQ(Bar(), nullptr);
    // A purchase closes the shop without handing over to the return action. Nobody else then owns
    // the hidden home interface, so the shop has to give it back itself, as the next check
    // expects.
    EXPECT_EQ(returned, 0);
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::CoinOffer));
    EXPECT_TRUE(log.Contains("[CoinOffer] Purchase succeeded: CoinPackSmall"));
}

TEST_F(CoinOfferTest, ACancelledPackKeepsTheShopAndTheBarCountsUpToNewCoins) {
    Start();
    Open();
    Settle();
    BuyPack(2);
    store->Cancel();
    driver.Step();
    EXPECT_TRUE(ShopOpen());
    EXPECT_TRUE(log.Contains("[CoinOffer] Purchase cancelled: CoinPackLarge"));
    // Read after the cancel, so the difference measured below comes from the 300 coins added here
    // alone.
    const int before = Wallet()->CoinAmount();
    Wallet()->AddCoins(300);
    // The bar counts up over several frames; the settled value is compared, not one from the
    // middle of the count.
    Settle();
    EXPECT_EQ(Bar()->DisplayedBalance(), before + 300);
}

TEST_F(CoinOfferTest, TheAdRemovalRowShowsOnlyWithoutTheRightAndBuyingItKeepsTheShop) {
    Start();
    Open();
    Settle();
    ASSERT_TRUE(ShopView()->Parts().noAdsContainer->ActiveSelf());
    Click(ShopView()->Parts().noAdsButton->GetGameObject());
    store->Pay();
    // One frame without a reopen: the row has to go from the open view as soon as the right is
    // granted.
    driver.Step();
    EXPECT_TRUE(Kovrin::Tamber::Core::UserData::HasNoAds());
    EXPECT_FALSE(ShopView()->Parts().noAdsContainer->ActiveSelf());
    EXPECT_TRUE(ShopOpen());

    CloseByPlayer();
    Settle();
    // The second opening checks the other path, where the right is already held when the view is
    // set up.
    Open();
    EXPECT_FALSE(ShopView()->Parts().noAdsContainer->ActiveSelf()) << "a holder sees no row";
}

TEST_F(CoinOfferTest, ClosingWithAReturnActionHandsTheHiddenHomeInterfaceOver) {
    Start();
    bool hiddenWhenReturned = false;
    int returned = 0;
    Open(Engine::Callback<void()>::Lambda(
        [&] {
            ++returned;
            // Sampled inside the callback, because a check after Settle could not tell whether the
            // interface was shown briefly before the action ran.
            hiddenWhenReturned = MainMenuAnimationGate::IsUiHidden();
        },
        "ReopenDailyGift"));
    Settle();
    CloseByPlayer();
    Settle();
    EXPECT_EQ(returned, 1);
    EXPECT_TRUE(hiddenWhenReturned);
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden()) << "the return action owns the home interface now";
    EXPECT_FALSE(ShopOpen());

    // Without one the interface comes back, and the back key closes the shop as well.
    MainMenuAnimationGate::SetIsUiHidden(false);
    // Opened without an action this time. The gate was put back by hand above because the first
    // close deliberately left the interface hidden.
    Open();
    Settle();
    PressBack();
    Settle();
    EXPECT_FALSE(ShopOpen());
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
    // Still 1: the action from the first opening must not be kept and run again by a later close.
    EXPECT_EQ(returned, 1);
}

TEST_F(CoinOfferTest, TheHintSignalOpensTheShopInTheGameplayContext) {
    Start();
    Lexaline::GameplayContracts::Economy::InsufficientCoinsForHint signal;
    // The signal is sent to a closed shop, so the shop must already be listening before its first
    // opening.
    Kovrin::Quillon::ServiceLocator::ContextExtensions::SendEvent<Lexaline::GameplayContracts::Economy::InsufficientCoinsForHint>(
        Shop(), signal);
    driver.Step();
    EXPECT_TRUE(ShopOpen());
    // Open in this fixture passes MainMenu, so Gameplay can come only from the signal's own path.
    EXPECT_EQ(Shop()->Context(), CoinOfferContext::Gameplay);
    Settle();
    CloseByPlayer();  // the home screen's explainer opener does nothing
    Settle();
    EXPECT_FALSE(ShopOpen());
}

TEST_F(CoinOfferTest, APurchaseThatEndsAfterTheSceneWentGrantsAndTouchesNoView) {
    Start();
    Open();
    Settle();
    const int before = Wallet()->CoinAmount();
    BuyPack(1);
    ASSERT_NE(store->Panel(), nullptr);
    // The store belongs to the fixture, not to the scene, so its panel survives the reload and can
    // still be paid afterwards.
    LoadHome();  // the scene is replaced while the payment waits
    // The popup's entry must go with the old scene although no ordinary close ran; otherwise the
    // new home screen would believe a popup is open.
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::CoinOffer));
    store->Pay();
    driver.Step(2);
    // Wallet() resolves through the new scene here, so the sum holds only if the balance carries
    // over the reload and the grant does not depend on the old shop.
    EXPECT_EQ(Wallet()->CoinAmount(), before + 1500);
    EXPECT_FALSE(ShopOpen()) << "the new scene's shop stays closed";
    EXPECT_TRUE(log.Contains("result after the shop was gone"));
}

}  // namespace
