// The remove-ads offer over the home screen: when it opens by itself (once per target level, the level saved), its
// bottom text and the side button's visibility by level, the side button's opening, prices before and after the
// purchaser is ready, every purchase result closing it, the home interface hidden and given back, the lists read
// from a record that lacks one or arrive after the home screen started, results that come after the scene went, the
// side button's themed border, and the back key with the day's daily gift opened under the offer.

#include <gtest/gtest.h>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/Canvas.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/StorePurchasing/SimStore.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Core/SceneController.h"
#include "_Game/DailyGiftViews/DailyGiftView.h"
#include "_Game/GlobalSignals/HomeSideButtons/HomeSideButtonsSignals.h"
#include "_Game/MainMenu/RemoveAds/RemoveAdsButton.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "tests/game_offers/OffersFixture.h"

namespace {

using namespace OffersTesting;
using Kovrin::Tamber::Core::UserData;
using Lexaline::Core::LocalizationController;
namespace DailyGift = Lexaline::Economy::DailyGift;

// Level 5 stands in both lists, 9 is the largest no-ads entry and 12 lies only in the second list.
// The expected texts and button states below are worked out from these numbers, so a change here
// means working them out again.
constexpr const char* Lists = R"({"continueWithNoAds":[5,6,9],"continueWithAds":[5,12]})";

std::string Text(const char* key) { return LocalizationController::GetLocalizedText(key); }

// The helpers look the view up on each call and keep no pointer, because the view is gone once the
// popup has closed.
class RemoveAdsTest : public OffersTest {
protected:
    static bool OfferOpen() { return RemoveAdsOffer()->isOpen(); }
    // Needs an open offer: the view is dereferenced without a check, and after a close the look-up
    // gives null.
    static std::string BottomText() { return RemoveAdsView()->Parts().bottomText->Text(); }
    // Asks the data service under the controller's own key and not the controller, so the tests
    // see the stored record.
    static std::vector<int> SavedLevels() {
        return Lexaline::Core::PersistentDataService::GetData<RemoveAds::Controller::SaveableData>(
                   RemoveAds::Controller::SAVE_KEY)
            ._shownLevels;
    }
    // Clicks the button's object and does not call the purchase directly, so a button that is
    // still disabled can swallow the click.
    void ClickPurchase() { Click(RemoveAdsView()->Parts().purchaseButton->GetGameObject()); }
};

// All entries run against one saved record. That is why level 5 opens the offer in the table and
// is skipped when it is entered again at the end.
TEST_F(RemoveAdsTest, OpensByItselfOncePerTargetLevelWithTheBottomTextOfThatLevel) {
    NoAdsOffer(Lists);
    const std::string noAds = Text(RemoveAds::ViewController::CONTINUE_NO_ADS_KEY);
    // These two checks guard the replacements below: if either piece were absent, find would
    // return npos and replace would throw instead of giving a readable failure.
    ASSERT_NE(noAds.find("{0}"), std::string::npos);
    ASSERT_NE(noAds.find("levels"), std::string::npos);
    // Builds the expected sentence from the localized one: the 3 characters of {0} become the
    // count, then the 6 of "levels" become the given word. The count is the distance to the next
    // no-ads entry: at level 5 it is 6 - 5 = 1, hence the singular "level"; at 6 it is 9 - 6 = 3.
    auto withCount = [&noAds](const std::string& count, const std::string& word) {
        std::string text = noAds;
        text.replace(text.find("{0}"), 3, count);
        text.replace(text.find("levels"), 6, word);
        return text;
    };
    struct Case {
        int level;
        bool opens;
        std::string bottomText;
        bool buttonVisible;
    };
    // The row order matters, because the saved list is compared afterwards in the order of
    // opening. The button becomes visible at the largest no-ads entry itself, 9, and not only
    // above it.
    const Case cases[] = {
        {5, true, withCount("1", "level"), false},          // in both lists; the next no-ads entry is 6
        {6, true, withCount("3", "levels"), false},         // next entry 9
        {9, true, Text(RemoveAds::ViewController::CONTINUE_ADS_KEY), true},   // the largest entry: no next one
        {12, true, Text(RemoveAds::ViewController::CONTINUE_ADS_KEY), true},  // only in continueWithAds
        {7, false, "", false},                              // below the largest entry
    };
    for (const Case& c : cases) {
        Enter(c.level);
        EXPECT_EQ(OfferOpen(), c.opens) << c.level;
        EXPECT_EQ(RemoveAdsRules()->IsRemoveAdsButtonVisible(), c.buttonVisible) << c.level;
        // The text is read only for levels that open, since there is no view otherwise. The other
        // branch names level 7 outright, so a second row that does not open would need its own
        // message.
        if (c.opens) {
            EXPECT_EQ(BottomText(), c.bottomText) << c.level;
            EXPECT_TRUE(log.Contains("[RemoveAds] Showing offer at level " + std::to_string(c.level)));
        } else {
            EXPECT_TRUE(log.Contains("[RemoveAds] Level 7 is not a target level - skipping"));
        }
    }
    // The comparison covers order as well as content, and it shows that level 7, which opened
    // nothing, left no entry.
    EXPECT_EQ(SavedLevels(), (std::vector<int>{5, 6, 9, 12})) << "in the order of opening";

    Enter(5);
    EXPECT_FALSE(OfferOpen());
    EXPECT_TRUE(log.Contains("[RemoveAds] Offer already shown at level 5 - skipping"));
    // Still four entries: the skipped visit did not add 5 a second time.
    EXPECT_EQ(SavedLevels().size(), 4u);
}

// The level has to be stored at the opening and not at the closing. Here no button is ever
// pressed, and the next visit to level 6 must still find it recorded.
TEST_F(RemoveAdsTest, TheLevelIsSavedBeforeThePlayerAnswers) {
    NoAdsOffer(Lists);
    Enter(6);
    ASSERT_TRUE(OfferOpen());
    EXPECT_EQ(SavedLevels(), std::vector<int>{6});
    LoadHome();  // the scene ends with the popup still open
    Enter(6);
    EXPECT_FALSE(OfferOpen());
}

// Level 9 is chosen because without the right it would both open the offer and show the button.
// Both negatives below therefore come from the right alone.
TEST_F(RemoveAdsTest, AHolderOfTheRightGetsNoAutomaticOfferButTheSideButtonStillOpensIt) {
    NoAdsOffer(Lists);
    UserData::SetNoAds();
    Enter(9);
    EXPECT_FALSE(OfferOpen());
    EXPECT_TRUE(log.Contains("[RemoveAds] User already has no ads - skipping"));
    EXPECT_FALSE(RemoveAdsRules()->IsRemoveAdsButtonVisible());

    // The signal is sent directly because the button itself is not visible here. The popup is
    // checked after one step.
    Send(Lexaline::GlobalSignals::HomeSideButtons::RemoveAdsButtonClicked{});
    driver.Step();
    EXPECT_TRUE(OfferOpen());
    EXPECT_TRUE(SavedLevels().empty()) << "an opening on demand records nothing";
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::RemoveAds));
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
}

TEST_F(RemoveAdsTest, TheSideButtonIsNeverVisibleWithoutNoAdsLevels) {
    // One record has an empty no-ads list, the other has none at all, and both must behave alike.
    // Levels 1, 2 and 500 lie below, at and far beyond the only ads entry, so a high level alone
    // does not bring the button out.
    for (const char* record : {R"({"continueWithNoAds":[],"continueWithAds":[2]})", R"({"continueWithAds":[2]})"}) {
        NoAdsOffer(record);
        for (int level : {1, 2, 500}) {
            Enter(level);
            EXPECT_FALSE(RemoveAdsRules()->IsRemoveAdsButtonVisible()) << record << " at " << level;
        }
    }
    // The record without continueWithNoAds still keeps its other list.
    EXPECT_EQ(RemoveAdsRules()->CurrentConfig().continueWithAds, std::vector<int>{2});
}

TEST_F(RemoveAdsTest, EveryPurchaseResultClosesThePopupAndIsLoggedByName) {
    NoAdsOffer(Lists);
    struct Case {
        CoinsTesting::SimStore::SimStore::Outcome outcome;
        Kovrin::Tamber::IAP::Internal::Store::PurchaseFailureReason reason;
        int level;
        const char* line;
    };
    using Reason = Kovrin::Tamber::IAP::Internal::Store::PurchaseFailureReason;
    using Outcome = CoinsTesting::SimStore::SimStore::Outcome;
    // Each row needs its own target level, because a level opens the offer by itself only once.
    // The success must stay last: it grants the right, and a holder gets no automatic offer. The
    // reason in that row has no part in the expected line.
    const Case cases[] = {
        {Outcome::Fail, Reason::PaymentDeclined, 5, "[RemoveAds] Purchase failed: PaymentDeclined"},
        {Outcome::Fail, Reason::UserCancelled, 6, "[RemoveAds] Purchase cancelled by user"},
        {Outcome::Succeed, Reason::UserCancelled, 9, "[RemoveAds] Purchase succeeded"},
    };
    for (const Case& c : cases) {
        store->outcome = c.outcome;
        store->failReason = c.reason;
        Enter(c.level);
        ASSERT_TRUE(OfferOpen()) << c.level;
        ClickPurchase();  // during the fade-in: the buttons are still disabled
        EXPECT_TRUE(store->purchases.empty()) << c.level;
        // Lets the fade-in finish, so that the second click reaches an enabled button.
        Settle();
        ClickPurchase();
        driver.Step();
        // The log is searched as a whole, which works across rounds because the three expected
        // lines differ.
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        Settle();
        EXPECT_FALSE(OfferOpen()) << c.line;
        EXPECT_EQ(RemoveAdsView(), nullptr);
        EXPECT_EQ(RemoveAdsBar(), nullptr);
        EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::RemoveAds));
        EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
        // Emptied so that the next round's check for no purchase during the fade-in does not see
        // this round's.
        store->purchases.clear();
    }
    EXPECT_TRUE(UserData::HasNoAds()) << "the game's purchase service grants the right";
}

TEST_F(RemoveAdsTest, ContinueAndTheBackKeyCloseItAndGiveTheHomeInterfaceBack) {
    NoAdsOffer(Lists);
    Enter(5);
    Settle();
    Click(RemoveAdsView()->Parts().continueButton->GetGameObject());
    Settle();
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());

    // Level 6, because level 5 was used up by the first half and would not open again.
    Enter(6);
    Settle();
    PressBack();
    Settle();
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::CloseGameConfirmation))
        << "the same press does not also ask to close the game";
}

TEST_F(RemoveAdsTest, OverTheDailyGiftTheBackKeyClosesTheOfferThenTheGiftTakesItAfterItsClaim) {
    NoAdsOffer(Lists);
    Boot();
    // The day's first entry with the gift due: it opens by itself at the same entry, in stage A.
    RemoteConfigManager::Values["daily_gift_config"] =
        R"({"enabled":true,"minLevel":2,"showPopupAuto":true,"showStageB":true,)"
        R"("defaultRewards":[{"currency":"coin","amount":50},{"currency":"coin","amount":100}]})";
    // Level 5 is a target of the offer and also above the gift's minimum of 2, so both popups are
    // due at the same entry.
    Child("ProjectContext")->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)
        ->SetCurrentLevelIndex(5);
    // Without its saved record the gift counts as not yet taken today. This has to come before the
    // scene loads, because both popups decide at entry.
    Kovrin::Tamber::Core::PersistentData::Delete("daily_gift_data", "Default");
    Lexaline::Core::SceneController::LoadMainMenu();
    driver.Step(2);
    // Looks the view up anew each time, so that null can serve as the sign that the gift has
    // closed.
    auto giftView = [] { return Find<DailyGift::View>("DailyGiftView"); };
    ASSERT_TRUE(OfferOpen());
    ASSERT_NE(giftView(), nullptr);
    EXPECT_EQ(OpenedPopups::OpenedPopupNames, (std::vector<PopupNames>{PopupNames::RemoveAds, PopupNames::DailyGift}))
        << "the offer's row initialises first";
    EXPECT_TRUE(Engine::Canvas::DrawsBelow(giftView()->GetGameObject(), RemoveAdsView()->GetGameObject()))
        << "the offer's viewer is above the gift's";
    // The offer was registered first and is still the top popup, so the top is not simply the last
    // name in the list. It matches the drawing order checked just before.
    EXPECT_EQ(OpenedPopups::TopPopup(), PopupNames::RemoveAds);
    Settle();

    PressBack();
    Settle();
    EXPECT_FALSE(OfferOpen()) << "the popup the player sees takes the key";
    ASSERT_NE(giftView(), nullptr);
    // The interface stays hidden while one popup remains. Closing the offer must not give it back
    // under the gift.
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden()) << "still under the gift";

    PressBack();
    Settle();
    ASSERT_NE(giftView(), nullptr) << "stage A ignores the back key";
    EXPECT_TRUE(giftView()->Parts().stageACanvasGroup->GetGameObject()->ActiveSelf());
    // An ignored press must not fall through to the home screen either, which would ask to close
    // the game.
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::CloseGameConfirmation));

    Click(giftView()->Parts().stageAClaimButton->GetGameObject());
    Settle();
    ASSERT_NE(giftView(), nullptr) << "on to stage B";
    PressBack();
    Settle();
    EXPECT_EQ(giftView(), nullptr) << "stage B closes on the back key";
    EXPECT_FALSE(OpenedPopups::IsAnyPopupOpened());
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());

    // The counterpart of the earlier checks: with no popup left, the same key does bring up the
    // confirmation, so its absence before was the popups' doing.
    PressBack();
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::CloseGameConfirmation)) << "the home screen has the key again";
}

TEST_F(RemoveAdsTest, ThePriceWaitsForThePurchaserOnlyWhileThePopupIsOpen) {
    NoAdsOffer(Lists);
    Enter(5, false);
    const std::string loading = Text(RemoveAds::ViewController::PRICE_LOADING_KEY);
    EXPECT_EQ(RemoveAdsView()->Parts().priceText->Text(), loading);
    EXPECT_TRUE(log.Contains("[RemoveAds] Purchaser not ready, showing loading text: " + loading));
    // Taken from the project context and used again after the second entry, so it must outlive the
    // home scene.
    auto* iap = Child("ProjectContext")->Resolve<Lexaline::Store::IAPController>(nullptr, std::nullopt, true);
    // The flag is set before the event is raised, so a listener that asks the purchaser for its
    // state finds it ready.
    CoinsTesting::IAP::Purchaser::Instance().Initialized = true;
    iap->OnPurchaserInitialized.Invoke();
    EXPECT_EQ(RemoveAdsView()->Parts().priceText->Text(), "7.99 USD") << "the store writes 7,99";
    EXPECT_TRUE(log.Contains("[RemoveAds] Purchaser initialized while popup open, updating price"));

    // Closed before the purchaser is ready: its initialisation reaches nothing.
    Enter(6, false);
    Settle();
    PressBack();
    Settle();
    ASSERT_FALSE(OfferOpen());
    // Counted instead of searched for, because the first half of the test already logged this line
    // once. Only an unchanged count shows that the closed popup did not react.
    const int before = LogCount("Purchaser initialized while popup open");
    CoinsTesting::IAP::Purchaser::Instance().Initialized = true;
    iap->OnPurchaserInitialized.Invoke();
    EXPECT_EQ(LogCount("Purchaser initialized while popup open"), before);
}

TEST_F(RemoveAdsTest, ListsThatArriveAfterTheHomeScreenStartedOpenNothingDuringThatVisit) {
    Boot();
    RemoteConfigManager::FetchStatus.reset();  // the run's fetch has not ended yet
    Enter(5);
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(RemoveAdsRules()->IsRemoveAdsButtonVisible());
    // The values are put in place before the fetch completes, since its completion is what makes
    // the rules read them again. Level 5 is past 4, so the button turns visible within the same
    // visit, while the popup stays closed.
    RemoteConfigManager::Values["noads_offer"] = R"({"continueWithNoAds":[3,4],"continueWithAds":[]})";
    RemoteConfigManager::CompleteFetch(true);
    driver.Step();
    EXPECT_FALSE(OfferOpen());
    EXPECT_TRUE(RemoveAdsRules()->IsRemoveAdsButtonVisible()) << "read again: 5 is past the largest entry 4";

    // An unreadable remote value leaves the built-in record in force.
    NoAdsOffer("{not json");
    Enter(5);
    // The empty list shows that neither the broken text nor the earlier 3 and 4 remained in use.
    EXPECT_TRUE(RemoveAdsRules()->CurrentConfig().continueWithNoAds.empty());
}

TEST_F(RemoveAdsTest, AResultAfterTheSceneWentIsOnlyLogged) {
    NoAdsOffer(Lists);
    Enter(5);
    Settle();
    ClickPurchase();
    // The store's panel is up, so the purchase is still undecided when the scene is replaced on
    // the next line.
    ASSERT_NE(store->Panel(), nullptr);
    LoadHome();
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::RemoveAds));
    // The payment ends after the offer that asked for it has gone. The right must be granted all
    // the same, and no popup may come back.
    store->Pay();
    driver.Step(2);
    EXPECT_TRUE(log.Contains("[RemoveAds] Purchase result after the offer was gone: Succeeded"));
    EXPECT_TRUE(UserData::HasNoAds());
    EXPECT_FALSE(OfferOpen());
}

TEST_F(RemoveAdsTest, TheSideButtonDimsItsBorderAtPlaces8And12AndKeepsItDimmed) {
    BootToProject();
    namespace Templates = Lexaline::MainMenu::Templates;
    // The place is set before the button is added, because the dimming is checked right after its
    // creation.
    for (int place : {8, 12}) {
        Lexaline::MetaContracts::MetaPlaceData::CurrentPlaceIndex = place;
        Engine::GameObject* object = Engine::GameObject::Create("RemoveAdsButton");
        RemoveAds::RemoveAdsButton::Fields fields;
        fields.iconPart1Image = Templates::Picture(Engine::GameObject::Create("Icon1", object), Engine::Color::White());
        // The border starts at alpha 1, so 0.8 is a visible change. Its blue of 0.4 differs from
        // the 0.5 of the icon colours, so a border tinted like the icons would fail the check.
        fields.borderImage = Templates::Picture(Engine::GameObject::Create("Border", object), {0.2f, 0.3f, 0.4f, 1});
        fields.iconColors = Templates::OneColorForEveryPlace({0.5f, 0.5f, 0.5f, 1});
        auto* button = object->AddComponent<RemoveAds::RemoveAdsButton>(nullptr, fields);
        EXPECT_FLOAT_EQ(fields.borderImage->GetColor().a, 0.8f) << place;
        EXPECT_FLOAT_EQ(fields.borderImage->GetColor().b, 0.4f) << "the colour stays";

        // Place 3 is neither 8 nor 12. Going there does not restore alpha 1, so the dimming lasts
        // once applied.
        Lexaline::MetaContracts::MetaPlaceData::CurrentPlaceIndex = 3;
        Lexaline::MetaContracts::MetaPlaceData::OnPlaceChanged.Invoke();
        EXPECT_FLOAT_EQ(fields.borderImage->GetColor().a, 0.8f) << "other places leave the border as it is";

        button->SetIntroIconsVisible(false);
        EXPECT_FLOAT_EQ(fields.iconPart1Image->GetColor().a, 0);
        // The icon colours carry alpha 1, so a recolouring that copied them as they are would
        // bring the hidden icon back.
        Lexaline::MetaContracts::MetaPlaceData::OnPlaceChanged.Invoke();
        EXPECT_FLOAT_EQ(fields.iconPart1Image->GetColor().a, 0) << "hidden icons stay hidden when recoloured";
        button->SetIntroIconsVisible(true);
        EXPECT_FLOAT_EQ(fields.iconPart1Image->GetColor().a, 1);
        int clicks = 0;
        button->OnClicked().AddLambda([&clicks] { ++clicks; });
        button->OnClick.Invoke();
        EXPECT_EQ(clicks, 1);
        // Destroyed within the round, before the next one changes the static place and raises its
        // static event again.
        Engine::Object::DestroyImmediate(object);
    }
}

}  // namespace
