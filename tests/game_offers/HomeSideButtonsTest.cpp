// The home side buttons: the stack layout as a pure function, the click gate on the unscaled manual clock, the
// buttons following their features (fake openers in a side-buttons context of the test's own under the home scene),
// the entry animation, the badge pop, and a dismissed scene whose listeners are gone.

#include <gtest/gtest.h>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/MainMenu/HomeSideButtons/HomeSideButtons.h"
#include "_Game/MainMenu/_Context/MainMenuInstallers.h"
#include "tests/game_offers/OffersFixture.h"

namespace {

using namespace OffersTesting;
namespace Side = Lexaline::MainMenu::HomeSideButtons;
using Side::HomeSideButtonLayoutCalculator;
using Item = HomeSideButtonLayoutCalculator::Item;

// The view tests compare real button positions with these two values as well, so they must match
// the row's own layout. Slot n stands at Base + Offset * n: y 22.2, 90.0, 157.8.
constexpr Engine::Vector2 Base{150, 22.2f};
constexpr Engine::Vector2 Offset{0, 67.8f};

// Joins the results in the order they were returned, so one string comparison checks order,
// membership and position together. One decimal hides float rounding, and each entry ends in a
// space, which the expected strings carry too.
std::string Placed(const std::vector<HomeSideButtonLayoutCalculator::Result>& results) {
    std::string text;
    for (const auto& r : results) {
        char line[64];
        std::snprintf(line, sizeof line, "%s(%.1f,%.1f) ", r.Id.c_str(), r.Position.x, r.Position.y);
        text += line;
    }
    return text;
}

// Calls the calculator directly, with no scene. The first case lists its items out of order on
// purpose, so the calculator has to sort them itself.
TEST(HomeSideButtonLayoutTest, VisibleItemsGoByPriorityThenOrdinalIdFromTheBase) {
    struct Case {
        std::vector<Item> items;
        std::string placed;
    };
    // In the first case z and a share priority 1, so the id decides and b comes third at 22.2 + 2
    // * 67.8 = 157.8. In the second z is hidden and takes no slot, so b moves down to 90.0.
    // Nothing visible, or no items, gives an empty result.
    const Case cases[] = {
        {{{"b", 2, true}, {"z", 1, true}, {"a", 1, true}}, "a(150.0,22.2) z(150.0,90.0) b(150.0,157.8) "},
        {{{"b", 2, true}, {"z", 1, false}, {"a", 1, true}}, "a(150.0,22.2) b(150.0,90.0) "},
        {{{"only", 7, true}}, "only(150.0,22.2) "},
        {{{"B", 0, true}, {"a", 0, true}}, "B(150.0,22.2) a(150.0,90.0) "},  // ordinal: upper case first
        {{{"x", 0, false}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Placed(HomeSideButtonLayoutCalculator::CalculatePositions(c.items, Base, Offset)), c.placed);
    }
}

// Setting a field tells nobody. A test changes the field first and then invokes changed, because
// the listener reads the new state back through the methods here.
class FakeGift : public Lexaline::GameplayContracts::Economy::IDailyGiftOpener {
public:
    bool IsAvailable() override { return available; }
    bool HasUnseenReward() override { return unseen; }
    // Left empty so that opened counts OpenDailyGift() calls alone.
    void TryOpenDailyGift() override {}
    void OpenDailyGift() override { ++opened; }
    Engine::Notification<>& OnAvailabilityChanged() override { return changed; }
    bool available = true, unseen = false;
    int opened = 0;
    Engine::Notification<> changed;
};

// Works like FakeGift: set the field, then invoke changed.
class FakeQuest : public Lexaline::GameplayContracts::Economy::IDailyQuestOpener {
public:
    bool IsAvailable() const override { return available; }
    bool HasClaimableReward() const override { return claimable; }
    void OpenDailyQuest() override { ++opened; }
    Engine::Notification<>& OnAvailabilityChanged() override { return changed; }
    bool available = true, claimable = false;
    int opened = 0;
    Engine::Notification<> changed;
};

// Has no change notification to raise, so a test that wants the button hidden sets visible to
// false before Build().
class FakeRemoveAds : public Lexaline::RemoveAdsContracts::IRemoveAdsDataProvider {
public:
    bool IsRemoveAdsButtonVisible() const override { return visible; }
    bool visible = true;
};

class HomeSideButtonsTest : public OffersTest {
protected:
    // The ad-free right is static state that outlives the fixture, and some tests end with it
    // still set. Revoking it here keeps it from the next test in the same process.
    ~HomeSideButtonsTest() override { Kovrin::Tamber::Core::UserData::RevokeNoAds(); }

    // The home screen, then a side-buttons context of the test's own on the fakes.
    void Build() {
        // Loads the home scene first, because the context below is instantiated under that scene's
        // object and registered with it.
        Enter(3);
        object = Side::HomeSideButtonsContextTemplate("TestSideButtonsContext")->Instantiate(Scene()->GetGameObject());
        auto* context = object->GetComponent<Kovrin::Quillon::ServiceLocator::Context>();
        // The installer has to be in the list before Initialize() runs. It binds the fakes by
        // address, so the tests can go on changing the same objects the row reads.
        context->AssetInstallers().push_back(std::make_shared<Lexaline::MainMenu::Installers::FunctionInstaller>(
            [this](Kovrin::Quillon::ServiceLocator::Context& c) {
                c.Register<FakeGift>().To<Lexaline::GameplayContracts::Economy::IDailyGiftOpener>().FromInstance(&gift);
                c.Register<FakeQuest>().To<Lexaline::GameplayContracts::Economy::IDailyQuestOpener>().FromInstance(&quest);
                c.Register<FakeRemoveAds>().To<Lexaline::RemoveAdsContracts::IRemoveAdsDataProvider>().FromInstance(&removeAds);
            }));
        context->Register(Scene());
        context->Initialize();
        driver.Step();
    }
    // Searches below the test's own object, since the home scene builds a side-buttons view too
    // and a search by name could find that one.
    Side::View* SideView() const { return object->GetComponentInChildren<Side::View>(); }
    const Side::View::Fields& Parts() const { return SideView()->Parts(); }
    static Engine::GameObject* ObjectOf(Side::IHomeSideButton* button) {
        // The button interface is not itself a component, so this casts across to the Component
        // side of the same object. A button that is no component would give null here.
        return dynamic_cast<Engine::Component*>(button)->GetGameObject();
    }
    // Reads the button's own active flag, so the state of its parents does not matter.
    static bool Shown(Side::IHomeSideButton* button) { return ObjectOf(button)->ActiveSelf(); }
    static Engine::Vector2 At(Side::IHomeSideButton* button) {
        return Engine::RectTransform::Of(ObjectOf(button))->AnchoredPosition();
    }
    // Meant for the gift and quest buttons, which are BadgedSideButtons. For a button of another
    // type the cast gives null.
    static bool BadgeShown(Side::IHomeSideButton* button) {
        return dynamic_cast<Side::BadgedSideButton*>(button)->NotificationBadge()->ActiveSelf();
    }

    FakeGift gift;
    FakeQuest quest;
    FakeRemoveAds removeAds;
    // Set by Build(). SideView() and Parts() dereference it, so they can be used only between
    // Build() and the object's destruction.
    Engine::GameObject* object = nullptr;
};

TEST_F(HomeSideButtonsTest, OneClickGateOnTheUnscaledClockServesAllButtons) {
    Build();
    int giftClicks = 0, questClicks = 0;
    // These counters see the view's click events, while opened in the fakes sees the controller's
    // reaction. Checking both shows that a refused tap stops at the view.
    SideView()->OnDailyGiftClicked().AddLambda([&giftClicks] { ++giftClicks; });
    SideView()->OnDailyQuestClicked().AddLambda([&questClicks] { ++questClicks; });
    // On the scaled clock the half second run below would count as 0.125 s, and the first tap
    // expected to pass would still be refused.
    Engine::Time::SetTimeScale(0.25f);  // the gate keeps to real time whatever the game's time scale

    Click(ObjectOf(Parts().dailyGiftButton));
    EXPECT_EQ(giftClicks, 0) << "inert during the first 0.5 s";
    EXPECT_EQ(gift.opened, 0);
    Run(0.5);
    Click(ObjectOf(Parts().dailyGiftButton));
    EXPECT_EQ(giftClicks, 1);
    EXPECT_EQ(gift.opened, 1) << "the controller opens the daily gift";
    // This comes to 28 frames. The refused tap is on the quest button although the accepted one
    // was on the gift, which shows that the buttons share one gate.
    Run(0.5 - 2.0 / 60);
    Click(ObjectOf(Parts().dailyQuestButton));
    EXPECT_EQ(questClicks, 0) << "0.5 s after an accepted tap";
    // The tap below comes about 0.3 s after the refused one, less than the 0.5 s that was too
    // short before. So a refused tap does not start the wait again.
    Run(0.3);
    Click(ObjectOf(Parts().dailyQuestButton));
    EXPECT_EQ(questClicks, 1) << "0.8 s after it";
    EXPECT_EQ(quest.opened, 1);
    // The time scale is global and has to go back to 1 for later tests. The checks above are
    // EXPECTs, which do not return early, so a failed one does not skip this line.
    Engine::Time::SetTimeScale(1);
}

TEST_F(HomeSideButtonsTest, ButtonsFollowTheirFeaturesAndTheStackClosesItsGaps) {
    gift.unseen = true;
    Build();
    Run(0.6);  // the entry slide ends
    // The positions below count on this button filling slot 0. The gift is then in slot 1 and the
    // quest in slot 2, at y 22.2 + 135.6 = 157.8.
    ASSERT_TRUE(Shown(Parts().removeAdsButton));
    EXPECT_TRUE(Shown(Parts().dailyGiftButton));
    EXPECT_TRUE(BadgeShown(Parts().dailyGiftButton));
    EXPECT_EQ(At(Parts().dailyQuestButton), Base + Offset * 2);

    gift.unseen = false;
    gift.changed.Invoke();
    EXPECT_FALSE(BadgeShown(Parts().dailyGiftButton)) << "exactly while a reward is unseen";
    gift.available = false;
    // No frame runs between this call and the checks, so hiding the button and moving the quest
    // from y 157.8 to 90.0 must happen inside the notification.
    gift.changed.Invoke();
    EXPECT_FALSE(Shown(Parts().dailyGiftButton));
    EXPECT_EQ(At(Parts().dailyQuestButton), Base + Offset) << "the gap closes at once";
    gift.available = true;
    gift.changed.Invoke();
    EXPECT_EQ(At(Parts().dailyQuestButton), Base + Offset * 2);

    quest.claimable = true;
    quest.changed.Invoke();
    EXPECT_TRUE(BadgeShown(Parts().dailyQuestButton));

    // The ad-free right hides the remove-ads button at once, and losing it does not bring the button back.
    Kovrin::Tamber::Core::UserData::SetNoAds();
    // The fake provider still answers visible, so it is the ad-free right that hides the button.
    // The gift then drops into slot 0.
    EXPECT_FALSE(Shown(Parts().removeAdsButton));
    EXPECT_EQ(At(Parts().dailyGiftButton), Base);
    Kovrin::Tamber::Core::UserData::RevokeNoAds();
    EXPECT_FALSE(Shown(Parts().removeAdsButton));
}

TEST_F(HomeSideButtonsTest, ThePlacesButtonWaitsForARealPlaceAndStaysShown) {
    removeAds.visible = false;
    Build();
    auto* places = Child("ProjectContext")->Resolve<Lexaline::MetaContracts::IMetaPlaceProvider>(nullptr, std::nullopt, true);
    ASSERT_TRUE(places->IsPlaceholderActive());
    EXPECT_FALSE(Shown(Parts().metaButton));
    EXPECT_FALSE(Shown(Parts().removeAdsButton)) << "decided once at the build";

    places->SetPlace(1);
    driver.Step();
    ASSERT_FALSE(places->IsPlaceholderActive());
    EXPECT_TRUE(Shown(Parts().metaButton));
    places->SetPlace(0);
    // Sent explicitly after the return to place 0, so the row surely hears of a place change and
    // has its chance to hide the button.
    Send(Lexaline::GlobalSignals::Meta::MetaPlaceChanged{});
    driver.Step();
    EXPECT_TRUE(Shown(Parts().metaButton)) << "never hidden again";
}

TEST_F(HomeSideButtonsTest, TheEntrySkipsHiddenButtonsAndAReplayFinishesTheRunningOneFirst) {
    gift.available = false;
    Build();
    Engine::CanvasGroup* giftGroup = Parts().dailyGiftGroup;
    Engine::CanvasGroup* questGroup = Parts().dailyQuestGroup;
    EXPECT_FLOAT_EQ(giftGroup->Alpha(), 1) << "an inactive button does not fade";
    // The hidden gift's x is still Base.x, whereas the quest, which is visible, has already been
    // moved aside for its slide.
    EXPECT_EQ(At(Parts().dailyGiftButton), Base + Offset) << "nor slide";
    const float questX = At(Parts().dailyQuestButton).x;
    EXPECT_NE(questX, Base.x) << "the quest button starts off to the side";
    EXPECT_LT(questGroup->Alpha(), 0.5f);
    Run(0.2);
    // 12 frames in, the entry must still be running, or the replay below would not interrupt
    // anything.
    ASSERT_GT(SideView()->RunningEntryTweens(), 0);

    Send(Lexaline::GlobalSignals::Animations::ReplayEntryAnimationsAdmin{});
    // Checked with no frame in between: 150 - 120 = 30. A replay that took a half-slid position,
    // say x 100, for the resting place would start at -20 and end in the wrong spot.
    EXPECT_FLOAT_EQ(At(Parts().dailyQuestButton).x, Base.x - 120) << "completed, then started again from the side";
    Run(0.6);
    EXPECT_EQ(SideView()->RunningEntryTweens(), 0);
    EXPECT_FLOAT_EQ(At(Parts().dailyQuestButton).x, Base.x);
    EXPECT_FLOAT_EQ(questGroup->Alpha(), 1);
}

TEST_F(HomeSideButtonsTest, TheBadgePopOnAnInactiveBadgeSetsItsRestStateAtOnce) {
    Build();
    auto* giftButton = dynamic_cast<Side::BadgedSideButton*>(Parts().dailyGiftButton);
    Engine::GameObject* badge = giftButton->NotificationBadge();
    auto* group = badge->GetComponent<Engine::CanvasGroup>();
    giftButton->HideIntroNotificationBadge();
    // Looked up after the hide call, which must leave the badge with a CanvasGroup. The checks
    // below read through this pointer.
    group = badge->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);

    badge->SetActive(false);
    // No frame runs before the checks. On an inactive badge the call itself must set full alpha
    // and the rest scale, or the badge would show up invisible when activated later.
    giftButton->PlayIntroNotificationBadgePop(0.3f, 0.2f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_EQ(Engine::RectTransform::Of(badge)->LocalScale().x, giftButton->BadgeRestScale().x);

    badge->SetActive(true);
    // The same call on an active badge starts from alpha 0 and 0.3 of the rest scale, then needs
    // frames to reach the rest state.
    giftButton->PlayIntroNotificationBadgePop(0.3f, 0.2f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(Engine::RectTransform::Of(badge)->LocalScale().x, giftButton->BadgeRestScale().x * 0.3f);
    Run(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_FLOAT_EQ(Engine::RectTransform::Of(badge)->LocalScale().x, giftButton->BadgeRestScale().x);
}

// There is no EXPECT here: the test passes by running through. What the listeners were attached
// to, the static user data, the fakes and the signals, outlives the destroyed row.
TEST_F(HomeSideButtonsTest, AfterTheContextEndsNoListenerRuns) {
    Build();
    Engine::Object::DestroyImmediate(object);
    object = nullptr;
    driver.Step();
    // Each of these reached the controller while it lived; now nothing runs, and the sanitizers stay silent.
    Kovrin::Tamber::Core::UserData::SetNoAds();
    gift.changed.Invoke();
    quest.changed.Invoke();
    Send(Lexaline::GlobalSignals::Meta::MetaPlaceChanged{});
    Send(Lexaline::GlobalSignals::Animations::ReplayEntryAnimationsAdmin{});
    driver.Step();
}

TEST_F(HomeSideButtonsTest, AnOpenerWhoseRowWentFirstIsNeverTouchedAgain) {
    auto gone = std::make_unique<FakeGift>();
    Build();
    // A second side-buttons view over an opener that is destroyed before it (another row torn down first).
    Engine::GameObject* second =
        Side::HomeSideButtonsContextTemplate("SecondSideButtonsContext")->Instantiate(Scene()->GetGameObject());
    auto* context = second->GetComponent<Kovrin::Quillon::ServiceLocator::Context>();
    // Ownership stays with gone. The installer holds a plain pointer, so resetting gone really
    // destroys the opener while the second context still refers to it.
    FakeGift* opener = gone.get();
    context->AssetInstallers().push_back(std::make_shared<Lexaline::MainMenu::Installers::FunctionInstaller>(
        [this, opener](Kovrin::Quillon::ServiceLocator::Context& c) {
            c.Register<FakeGift>().To<Lexaline::GameplayContracts::Economy::IDailyGiftOpener>().FromInstance(opener);
            c.Register<FakeQuest>().To<Lexaline::GameplayContracts::Economy::IDailyQuestOpener>().FromInstance(&quest);
            c.Register<FakeRemoveAds>().To<Lexaline::RemoveAdsContracts::IRemoveAdsDataProvider>().FromInstance(&removeAds);
        }));
    context->Register(Scene());
    context->Initialize();
    driver.Step();
    // The order is the point of the test: the opener dies first, then the view that had subscribed
    // to it. The first row, on the fixture's own gift, stays alive throughout.
    gone.reset();
    Engine::Object::DestroyImmediate(second);  // ASan: the dead opener's list is not touched
    driver.Step();
}

// Uses the row that the home scene builds for itself, so Build() is not called and object stays
// null.
TEST_F(HomeSideButtonsTest, TheHomeScenesOwnRowBuildsAndGoesWithItsScene) {
    Enter(3);
    ASSERT_NE(Child("HomeSideButtonsContext"), nullptr);
    ASSERT_NE(Find<Side::View>("HomeSideButtonsView"), nullptr);
    LoadHome();  // the scene replaced: every listener of the first one is gone
    Kovrin::Tamber::Core::UserData::SetNoAds();
    Send(Lexaline::GlobalSignals::Meta::MetaPlaceChanged{});
    driver.Step();
    // The view found now belongs to the second scene, so the new row has taken the signals above
    // and is still standing.
    EXPECT_NE(Find<Side::View>("HomeSideButtonsView"), nullptr);
}

}  // namespace
