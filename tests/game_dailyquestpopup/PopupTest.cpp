// The daily-quest popup's controllers on the booted home screen with the real quest service (the shipped quests),
// recording views in place of the drawn ones: the home opener, the opening order, claims, missed rewards, the close
// and info layers; and the presentation rules the views follow.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenEngine.h"
#include "Tamber/Analytics/Analytics.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/DailyQuest/Controller.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/DailyQuestPopup/DailyQuestPopup.h"
#include "_Game/DailyQuestViews/DailyQuestViews.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "tests/game_home/HomeFixture.h"
#include "tests/support/GoldenLook.h"

namespace {

namespace Popup = Lexaline::DailyQuest::Popup;
using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;
using Lexaline::DailyQuest::Contracts::CollectibleType;
using Lexaline::DailyQuest::Contracts::QuestProgress;
using Lexaline::DailyQuest::Contracts::QuestReward;
using Lexaline::DailyQuest::Contracts::QuestType;

// The fakes below share this one list, so the order of calls on different views can be compared.
// The fixture's constructor empties it, and a test empties it again just before a step whose calls
// it compares in full.
std::vector<std::string> calls;  // every view call of the test, in order

bool Called(const std::string& line) { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
int Count(const std::string& line) { return static_cast<int>(std::count(calls.begin(), calls.end(), line)); }
// Index of the first matching line. A line that was not recorded gives calls.size(), which looks
// like a call made last, so callers check Called() before they trust the number.
long Position(const std::string& line) {
    return std::find(calls.begin(), calls.end(), line) - calls.begin();
}

// Stands in for the drawn popup. Calls from the controller become lines in the list, and the
// public notifications let a test raise what a tap or a timer tick would raise, without any drawn
// buttons.
class FakePopupView : public Engine::Component, public Popup::IView {
public:
    Engine::Notification<int>& OnClaimClicked() override { return claim; }
    Engine::Notification<>& OnCompleteAllClaimClicked() override { return completeAll; }
    Engine::Notification<>& OnMissedRewardsCollected() override { return collect; }
    Engine::Notification<>& OnTimerTick() override { return tick; }
    void OnOpen() override { calls.push_back("OnOpen"); }
    // The line holds the row count and the animate flag, but not the quests themselves: three rows
    // bound with animation give "SetQuests 3 animated".
    void SetQuests(const std::vector<QuestProgress>& quests, bool animate) override {
        calls.push_back("SetQuests " + std::to_string(quests.size()) + (animate ? " animated" : ""));
    }
    void RefreshSiblingRows(int excluded, const std::vector<QuestProgress>&, bool) override {
        calls.push_back("Siblings " + std::to_string(excluded));
    }
    // The level is read from the first quest whatever the index is, so it tells the level after
    // the claim for row 0. The list must not be empty.
    void PlayClaimTransition(int index, const std::vector<QuestProgress>& quests) override {
        calls.push_back("Transition " + std::to_string(index) + " level " + std::to_string(quests[0].Level));
    }
    void SetTimerText(const std::string& text) override { calls.push_back("Timer " + text); }
    // The suffixes are added in a fixed order (claimable, claimed, animated) and the expected
    // strings in the tests have to follow it. The unnamed int and the reward list are left out of
    // the line.
    void SetOverallProgress(int completed, int total, int, const Lexaline::DailyQuest::Contracts::RewardList&,
                            bool claimable, bool claimed, bool animate) override {
        calls.push_back("Overall " + std::to_string(completed) + "/" + std::to_string(total) +
                        (claimable ? " claimable" : "") + (claimed ? " claimed" : "") + (animate ? " animated" : ""));
    }
    void ShowMissedRewards(const std::vector<QuestReward>& rewards) override {
        calls.push_back("ShowMissed " + std::to_string(rewards.size()));
    }
    void HideMissedRewards() override { calls.push_back("HideMissed"); }
    void SetInfoPopupOpen(bool open) override { calls.push_back(std::string("InfoOpen ") + (open ? "yes" : "no")); }
    void PlayQuestRowsEntry() override { calls.push_back("Entry"); }
    Engine::Notification<int> claim;
    Engine::Notification<> completeAll, collect, tick;
};

// Stands in for the layer with the close and info buttons. Tests raise close and info directly;
// the tooltip, the button state and the layer's visibility are recorded.
class FakeLayer : public Engine::Component, public Popup::SafeArea::IView {
public:
    Engine::Notification<>& OnCloseClicked() override { return close; }
    Engine::Notification<>& OnInfoClicked() override { return info; }
    void ShowTooltip(const Popup::DailyQuestAnimationConstants*) override { calls.push_back("ShowTooltip"); }
    void HideTooltip(const Popup::DailyQuestAnimationConstants*) override { calls.push_back("HideTooltip"); }
    void SetButtonsInteractable(bool on) override { calls.push_back(std::string("Buttons ") + (on ? "on" : "off")); }
    void SetVisible(bool visible) override { calls.push_back(std::string("Layer ") + (visible ? "shown" : "hidden")); }
    Engine::Notification<> close, info;
};

// Unlike the other fakes, this one also keeps state outside the list: it enters and removes the
// info popup in OpenedPopups, which the tests read back through IsPopupOpened.
class FakeInfoView : public Engine::Component, public Popup::Info::IView {
public:
    Engine::Notification<>& OnTintClicked() override { return tint; }
    void OnOpen() override {
        // Paired with PopupClosed in OnClose. An opening without its close would leave the info
        // popup listed as open and fail the checks at the end of the info tests.
        OpenedPopups::PopupOpened(PopupNames::DailyQuestInfo);
        calls.push_back("InfoView open");
    }
    void OnClose() override {
        OpenedPopups::PopupClosed(PopupNames::DailyQuestInfo);
        calls.push_back("InfoView close");
    }
    void PlayIntro(const Popup::DailyQuestAnimationConstants*) override { calls.push_back("InfoIntro"); }
    Engine::Notification<> tint;
};

// The info popup's close button sits on a layer of its own, apart from the tint of FakeInfoView,
// so the tests can raise both close requests separately.
class FakeInfoLayer : public Engine::Component, public Popup::Info::SafeArea::IView {
public:
    Engine::Notification<>& OnCloseClicked() override { return close; }
    void SetCloseButtonInteractable(bool on) override {
        calls.push_back(std::string("InfoClose ") + (on ? "on" : "off"));
    }
    Engine::Notification<> close;
};

// These four registrars are namespace-scope constants, so the fake component types are registered
// during static initialisation, before a test builds templates from them.
const Engine::TypeRegistrar<FakePopupView, Engine::Component> fakeViewType{"DailyQuestTesting.FakePopupView", "Tests",
                                                                           Engine::TypeFlags::Component};
const Engine::TypeRegistrar<FakeLayer, Engine::Component> fakeLayerType{"DailyQuestTesting.FakeLayer", "Tests",
                                                                        Engine::TypeFlags::Component};
const Engine::TypeRegistrar<FakeInfoView, Engine::Component> fakeInfoType{"DailyQuestTesting.FakeInfoView", "Tests",
                                                                          Engine::TypeFlags::Component};
const Engine::TypeRegistrar<FakeInfoLayer, Engine::Component> fakeInfoLayerType{"DailyQuestTesting.FakeInfoLayer",
                                                                                "Tests", Engine::TypeFlags::Component};

template <class T>
Engine::TemplatePtr FakeTemplate(const std::string& name) {
    // The lambda runs at instantiation, after FakeTemplate has returned, so it holds its own copy
    // of the name. The object gets the same name as the template, which is how Find() locates the
    // view later.
    return Engine::MakeTemplate(name, [name](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        object->AddComponent<T>();
        return object;
    });
}

// Gives null both when no object has the name and when the object lacks the component. Tests use
// the null result as proof that a closed view is gone, and call through the pointer directly where
// the popup must be open.
template <class T>
T* Find(const char* name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

// Boots the home screen, takes away its own daily-quest row and puts one built on the fakes in its
// place. The quest service, coins and player level remain those of the scene, so claims have their
// real effect.
class DailyQuestPopupTest : public HomeTesting::HomeTest {
protected:
    DailyQuestPopupTest() {
        calls.clear();
        // The sink is static and its lambda holds this fixture's address, so the destructor has to
        // clear it before the fixture is gone.
        Kovrin::Tamber::GameData::Analytics::EventSink =
            [this](std::string_view name, const Kovrin::Tamber::GameData::Analytics::Parameters& ps) {
                // rfind with position 0 is a starts-with test: events of other features, such as
                // those raised while booting, are dropped and the tests can count on exact event
                // totals.
                if (std::string(name).rfind("daily_quest", 0) != 0) return;
                std::string line = std::string(name) + "(";
                // Builds one comparable string per event, with a comma before each parameter but
                // the first: parameters a=1 and b=2 of an event e become "e(a=1,b=2)". The order
                // of the parameters is therefore part of what the tests check.
                for (std::size_t i = 0; i < ps.size(); ++i) line += (i ? "," : "") + ps[i].Key + "=" + ps[i].ValueText();
                events.push_back(line + ")");
            };
        // A Wednesday, so the default day's quests are in force.
        driver.Clock().SetLocalOffset(Engine::TimeSpan(0));
        // With both offsets at zero, noon UTC is also local noon, so the day does not depend on
        // the machine's time zone. The clock is set before booting so that the services start on
        // this date.
        driver.Clock().SetUtcNow(Engine::DateTime(2024, 3, 6, 12, 0, 0).WithKind(Engine::DateTimeKind::Utc));
        Lexaline::Core::DeviceTimeZone::SetOffset(Engine::TimeSpan(0));
        BootToHome(2);
        // Two rows would both react to the same quest data. The home screen's own is destroyed at
        // once, before the one with the fakes is created.
        if (Engine::GameObject* row = Engine::GameObject::Find("DailyQuestContext")) Engine::Object::DestroyImmediate(row);
        // The open-popup list and the animation gate are static and outlive a test, so whatever an
        // earlier test left in them is cleared here.
        OpenedPopups::ResetForTesting();
        Lexaline::Core::MainMenuAnimationGate::ResetAll();
        // Level 6 is high enough for the daily quests to be available; the first test shows that
        // level 2 is not. The value also appears as level_index=6 in the expected events.
        SetLevel(6);
        Data()->AdminResetCycle();
        // Same context template as a real row, but with the four view sources pointing at the
        // fakes. It hangs under the scene's object, and the tests keep the pointer to destroy it
        // themselves.
        quest = Popup::DailyQuestContextTemplate(
                    "TestDailyQuestContext",
                    Popup::ViewSourcesOf<FakePopupView, FakeLayer, FakeInfoView, FakeInfoLayer>(
                        FakeTemplate<FakePopupView>("FakeQuestView"), FakeTemplate<FakeLayer>("FakeQuestLayer"),
                        FakeTemplate<FakeInfoView>("FakeInfoView"), FakeTemplate<FakeInfoLayer>("FakeInfoLayer")))
                    ->Instantiate(Scene()->GetGameObject());
        auto* context = quest->GetComponent<Kovrin::Quillon::ServiceLocator::Context>();
        // The context is given the scene before it is initialised, because its controllers work on
        // quest data, coins and level that the scene provides.
        context->Register(Scene());
        context->Initialize();
        driver.Step();
        // Subscribed last, after the first step, so notifications raised during the set-up are not
        // counted and the tests start from zero.
        Opener().OnAvailabilityChanged().AddLambda([this] { ++availabilityChanged; });
    }
    ~DailyQuestPopupTest() override {
        // The context goes first, while the driver and the scene are still there, and the step
        // lets the frame after the removal run. The pointer is null if the constructor did not get
        // as far as creating the row.
        if (quest) Engine::Object::DestroyImmediate(quest);
        driver.Step();
        Kovrin::Tamber::GameData::Analytics::EventSink = nullptr;
    }

    static void SetLevel(int level) {
        Scene()->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)->SetCurrentLevelIndex(level);
    }
    // The cast from the data interface to the concrete controller is what gives the tests the
    // Admin calls and the record. It yields null if another implementation is bound to the
    // interface.
    static Lexaline::DailyQuest::Controller* Data() {
        return dynamic_cast<Lexaline::DailyQuest::Controller*>(
            Scene()->Resolve<Lexaline::DailyQuest::IDailyQuestData>(nullptr, std::nullopt, true));
    }
    // Resolved from the context the test created, not from the scene, so the tests talk to the
    // controller that drives the fakes.
    Popup::ViewController& Opener() const {
        return *quest->GetComponent<Kovrin::Quillon::ServiceLocator::Context>()->Resolve<Popup::ViewController>(
            nullptr, std::nullopt, true);
    }
    // One step follows the request, so work put off to the next frame is done when Open() returns.
    // Longer animations are not waited for.
    void Open() {
        Opener().OpenDailyQuest();
        driver.Step();
    }
    static int Coins() {
        return Scene()->Resolve<Lexaline::GameplayContracts::Coin::ICoinData>(nullptr, std::nullopt, true)->CoinAmount();
    }
    // Counts by the beginning of the line, so a test can name an event without spelling out its
    // parameters.
    int EventCount(const std::string& prefix) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }

    Engine::GameObject* quest = nullptr;
    std::vector<std::string> events;
    int availabilityChanged = 0;
};

TEST_F(DailyQuestPopupTest, TheOpenerFollowsTheQuestDataAndAnOpeningRunsInOrder) {
    EXPECT_TRUE(Opener().IsAvailable());
    EXPECT_FALSE(Opener().HasClaimableReward());
    Data()->AdminAddProgressToQuest(0, 1);  // the first tier of the first shipped quest is reached
    EXPECT_TRUE(Opener().HasClaimableReward());
    // One progress change raises one notification. The level changes below add none: the count is
    // still checked as 2 after the opening, which brings its own.
    EXPECT_EQ(availabilityChanged, 1);
    SetLevel(2);
    EXPECT_FALSE(Opener().IsAvailable());
    SetLevel(6);

    Open();
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::DailyQuest));
    EXPECT_TRUE(Lexaline::Core::MainMenuAnimationGate::IsUiHidden());
    // These calls must appear in this order, but others may lie between them. The timer text is
    // such a call and is checked separately below.
    const std::vector<std::string> order = {"ShowTooltip", "OnOpen", "HideMissed", "SetQuests 3 animated", "Entry",
                                            "Overall 0/9 animated"};
    // Starting at -1 lets the first step sit at index 0. Each position must then be strictly
    // greater than the one before.
    long last = -1;
    for (const auto& step : order) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(Called(step));
        EXPECT_GT(Position(step), last);
        last = Position(step);
    }
    // The text depends on the time left, so the prefix alone is matched. A count of one shows that
    // opening sets the countdown once, not again from a second path.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("Timer ", 0) == 0; }),
              1);
    EXPECT_EQ(availabilityChanged, 2);  // once at the end of the opening
    // The progress of 1 is stored as seen, so the next opening does not animate the same gain
    // again.
    EXPECT_EQ(Data()->Record().LastSeenProgress->at(0), 1);  // marked seen
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0],
              "daily_quest_opened(level_index=6,has_claimable=True,completed_tiers=0,total_tiers=9,"
              "has_missed_rewards=False)");

    // The layer's close request closes the popup and gives the home interface back.
    Find<FakeLayer>("FakeQuestLayer")->close.Invoke();
    // Closing takes several frames. After these 30 the view must be destroyed, which the last
    // check reads from Find() giving null.
    driver.Step(30);
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::DailyQuest));
    EXPECT_FALSE(Lexaline::Core::MainMenuAnimationGate::IsUiHidden());
    EXPECT_EQ(Find<FakePopupView>("FakeQuestView"), nullptr);
}

TEST_F(DailyQuestPopupTest, AClaimLogsTheRowAndReplaysTheRowThenItsSiblings) {
    Data()->AdminAddProgressToQuest(0, 1);
    Open();
    const int coins = Coins();
    calls.clear();
    // No step follows: the coins, the event and the view calls are checked straight after Invoke,
    // so the claim has to be handled within the notification itself.
    Find<FakePopupView>("FakeQuestView")->claim.Invoke(0);
    EXPECT_EQ(Coins(), coins + 10);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1],
              "daily_quest_tier_claimed(quest_type=LevelsPassed,quest_tier=1,reward_type=coin,reward_amount=10,"
              "level_index=6)");
    // The whole list is compared, so an extra refresh would fail too. "level 2" shows that the
    // quests handed to the transition already hold the next tier, and the overall count has gone
    // from 0/9 to 1/9.
    EXPECT_EQ(calls, (std::vector<std::string>{"Transition 0 level 2", "Siblings 0", "Overall 1/9 animated"}));
    // A row that is not claimable logs nothing and claims nothing.
    Find<FakePopupView>("FakeQuestView")->claim.Invoke(1);
    EXPECT_EQ(EventCount("daily_quest_tier_claimed"), 1);
    EXPECT_EQ(Coins(), coins + 10);
}

TEST_F(DailyQuestPopupTest, MissedRewardsHideTheLayerUntilTheyAreCollected) {
    // Must come before Open(), since the opening is what looks for missed rewards and decides
    // whether to show the card.
    Data()->AdminForceMissedRewards();  // 10 coins, 10 coins, 10 coins
    Open();
    EXPECT_TRUE(Called("ShowMissed 3"));
    EXPECT_TRUE(Called("Layer hidden"));
    EXPECT_NE(events[0].find("has_missed_rewards=True"), std::string::npos);
    const int coins = Coins();
    calls.clear();
    Find<FakePopupView>("FakeQuestView")->collect.Invoke();
    // Three rewards of 10 coins each are paid in one go: 10 + 10 + 10 = 30.
    EXPECT_EQ(Coins(), coins + 30);
    // After collecting, the card goes first, then the layer with the close button returns, and
    // then the quests are bound with animation, as in a normal opening.
    EXPECT_EQ(calls, (std::vector<std::string>{"HideMissed", "Layer shown", "SetQuests 3 animated",
                                               "Overall 0/9 animated"}));
    EXPECT_TRUE(Data()->PendingMissedRewards().empty());
}

TEST_F(DailyQuestPopupTest, TheInfoPopupOpensOnceAndEveryClosePathEndsInOneClose) {
    Open();
    FakeLayer* layer = Find<FakeLayer>("FakeQuestLayer");
    // Both requests arrive before a step, so the second one comes while the first is still being
    // carried out. One "InfoView open" line shows that it had no effect.
    layer->info.Invoke();
    layer->info.Invoke();  // absorbed while open
    driver.Step();
    EXPECT_EQ(Count("InfoView open"), 1);
    EXPECT_TRUE(Called("Buttons off"));
    EXPECT_TRUE(Called("HideTooltip"));
    EXPECT_TRUE(Called("InfoOpen yes"));
    // The seen flag is written to the persistent data on opening the info popup. The last part of
    // this test relies on it to keep the tooltip away.
    EXPECT_TRUE(Lexaline::Core::PersistentDataService::GetData<bool>(Popup::INFO_SEEN_KEY));
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::DailyQuestInfo));
    // Tint, close button and back key in one frame.
    Find<FakeInfoView>("FakeInfoView")->tint.Invoke();
    // The layer is looked up anew before each request, because an earlier request may already have
    // destroyed it. The counts below must be one whichever of the three gets through.
    if (auto* infoLayer = Find<FakeInfoLayer>("FakeInfoLayer")) infoLayer->close.Invoke();
    if (auto* infoLayer = Find<FakeInfoLayer>("FakeInfoLayer")) infoLayer->close.Invoke();
    driver.Step(30);
    EXPECT_EQ(Count("InfoView close"), 1);
    EXPECT_EQ(Count("InfoOpen no"), 1);
    EXPECT_EQ(Count("Buttons on"), 1);
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::DailyQuestInfo));
    // Closing the info popup must leave the quest popup underneath open, which is also why the
    // layer pointer taken at the start can still be used below.
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::DailyQuest));
    // The tooltip never shows again.
    layer->close.Invoke();
    driver.Step(30);
    calls.clear();
    Open();
    EXPECT_FALSE(Called("ShowTooltip"));
}

TEST_F(DailyQuestPopupTest, ClosingThePopupWithTheInfoOpenClosesBothAndLeavesTheButtonsOff) {
    Open();
    Find<FakeLayer>("FakeQuestLayer")->info.Invoke();
    driver.Step();
    // Cleared after the info popup is up, so the list holds just what the joint closing does.
    calls.clear();
    Find<FakeLayer>("FakeQuestLayer")->close.Invoke();
    driver.Step(30);
    EXPECT_EQ(Count("InfoView close"), 1);
    // In contrast to closing the info popup alone, the buttons are not switched on again: the
    // layer is going away with the popup, and a live button could take another tap during the
    // closing.
    EXPECT_FALSE(Called("Buttons on"));
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::DailyQuestInfo));
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::DailyQuest));
    EXPECT_EQ(Find<FakeInfoView>("FakeInfoView"), nullptr);
}

// A plain TEST without the home fixture: these rules are free functions of their arguments and
// need no scene.
TEST(DailyQuestPopupRules, RowsNumeralsBadgesOverlayAndCountdown) {
    // Tiers 1 to 3 have Roman numerals; values outside that range, including 0, fall back to plain
    // digits.
    const std::pair<int, const char*> numerals[] = {{1, "I"}, {2, "II"}, {3, "III"}, {4, "4"}, {0, "0"}};
    for (const auto& [level, text] : numerals) EXPECT_EQ(Popup::TierNumeral(level), text);
    // The threshold belongs to the wide side: 99 is wide, 98 is not.
    EXPECT_TRUE(Popup::IsWideBadge(99));
    EXPECT_FALSE(Popup::IsWideBadge(98));

    struct RowCase {
        const char* name;
        QuestProgress quest;
        bool animate;
        bool pop;
        Popup::RowState state;
    };
    // Sets the five fields that tell the cases apart and leaves the rest of QuestProgress at its
    // defaults.
    auto quest = [](int current, int target, int seen, bool claimable, bool done) {
        QuestProgress q;
        q.Current = current;
        q.Target = target;
        q.LastSeen = seen;
        q.IsClaimable = claimable;
        q.IsAllDone = done;
        return q;
    };
    // The first three rows differ in one input at a time. Progress 5 of 5 pops when the last look
    // was at 2 and animation is on; having seen 5 already, or having no animation, leads straight
    // to the claimable state.
    const RowCase rows[] = {
        {"reached since the last look: fills, then pops", quest(5, 5, 2, true, false), true, true,
         Popup::RowState::Normal},
        {"seen reached before: bound as claimable", quest(5, 5, 5, true, false), true, false,
         Popup::RowState::Claimable},
        {"no animation: bound as claimable", quest(5, 5, 2, true, false), false, false, Popup::RowState::Claimable},
        {"in progress", quest(2, 5, 1, false, false), true, false, Popup::RowState::Normal},
        {"done", quest(5, 5, 5, false, true), true, false, Popup::RowState::Completed},
        {"no target", quest(0, 0, 0, false, false), true, false, Popup::RowState::Normal},
    };
    for (const RowCase& c : rows) {
        SCOPED_TRACE(c.name);
        const Popup::RowBinding binding = Popup::BindQuestRow(c.quest, c.animate);
        EXPECT_EQ(binding.fillToClaimable, c.pop);
        EXPECT_EQ(binding.state, c.state);
        // Also covers the row without a target: 0 divided by 0 would be NaN, and a NaN fails this
        // comparison.
        EXPECT_LE(binding.fill, 1.0f);
    }

    // The first number of a pair is the reward type, the second the amount. Equal types are
    // summed, so the two coin entries give 30 + 20 = 50, and the hint entry of 2 makes the layout
    // dual.
    const auto dual = Popup::LayOutMissedRewards({{2, 30}, {1, 2}, {2, 20}});
    EXPECT_TRUE(dual.dual);
    EXPECT_EQ(dual.coins, 50);
    EXPECT_EQ(dual.hints, 2);
    // The entry of type 0 is neither coin nor hint. It does not count as a second kind, so the
    // layout stays single with 30 coins.
    const auto single = Popup::LayOutMissedRewards({{2, 30}, {0, 5}});
    EXPECT_FALSE(single.dual);
    EXPECT_EQ(single.singleKind, CollectibleType::Coin);
    EXPECT_EQ(single.singleAmount, 30);

    // Hours are not carried over into days, so 30 hours read as 30. A time already past is shown
    // as zero instead of a negative count.
    EXPECT_EQ(Popup::CountdownText(Engine::TimeSpan::FromHours(30)), "30:00:00");
    EXPECT_EQ(Popup::CountdownText(Engine::TimeSpan::FromSeconds(-5)), "00:00:00");
    // The first argument alone gives a claimable row; when the second is set as well, completed
    // wins.
    EXPECT_EQ(Popup::CompletionRowState(true, true), Popup::RowState::Completed);
    EXPECT_EQ(Popup::CompletionRowState(true, false), Popup::RowState::Claimable);
}

}  // namespace

namespace {

// The home screen's own daily-quest row with the drawn views.
class DailyQuestHomeRowTest : public HomeTesting::HomeTest {
protected:
    // The options go through to the base so that a derived fixture can ask for another screen. The
    // time, level and fresh quest cycle match those of the fixture with the fakes.
    explicit DailyQuestHomeRowTest(Engine::Testing::TestDriver::Options options = {}) : HomeTest(std::move(options)) {
        driver.Clock().SetLocalOffset(Engine::TimeSpan(0));
        driver.Clock().SetUtcNow(Engine::DateTime(2024, 3, 6, 12, 0, 0).WithKind(Engine::DateTimeKind::Utc));
        Lexaline::Core::DeviceTimeZone::SetOffset(Engine::TimeSpan(0));
        BootToHome(2);
        Scene()->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)->SetCurrentLevelIndex(6);
        Data()->AdminResetCycle();
    }
    static Lexaline::DailyQuest::Controller* Data() {
        return dynamic_cast<Lexaline::DailyQuest::Controller*>(
            Scene()->Resolve<Lexaline::DailyQuest::IDailyQuestData>(nullptr, std::nullopt, true));
    }
    // Taken from the scene through the interface, because here the home screen's own row is left
    // in place and answers the request.
    static Lexaline::GameplayContracts::Economy::IDailyQuestOpener* Opener() {
        return Scene()->Resolve<Lexaline::GameplayContracts::Economy::IDailyQuestOpener>(nullptr, std::nullopt, true);
    }
    // Null while the popup is closed, since the view exists only between opening and closing.
    static Popup::View* ShownView() { return Find<Popup::View>("DailyQuestView"); }
    // Needs the popup open, and i must be a valid row index. Rows belong to one view, so a pointer
    // kept from an earlier opening must not be used after a reopening.
    static Popup::QuestRowView* Row(int i) { return ShownView()->Parts().rows[static_cast<std::size_t>(i)]; }
    // Presses the drawn close button and then lets a second pass, enough for the view to be
    // destroyed. The popup must be open when this is called.
    void Close() {
        Find<Popup::SafeArea::View>("DailyQuestSafeAreaView")->Parts().close->OnClick.Invoke();
        driver.Step(60);
    }
};

TEST_F(DailyQuestHomeRowTest, AReachedTierFillsThenPopsOnceAndAClaimSlidesTheNextTierIn) {
    EXPECT_TRUE(Opener()->IsAvailable());
    Data()->AdminAddProgressToQuest(0, 1);
    Opener()->OpenDailyQuest();
    driver.Step();
    ASSERT_NE(ShownView(), nullptr);
    EXPECT_EQ(Row(0)->State(), Popup::RowState::Normal);  // the bar fills first
    EXPECT_FALSE(Row(0)->IsClaimable());
    driver.Step(60);  // one second: fill delay and duration are over
    EXPECT_EQ(Row(0)->State(), Popup::RowState::Claimable);
    Close();
    // At the next opening the row is claimable at once, without the fill.
    Opener()->OpenDailyQuest();
    driver.Step();
    // The first opening stored the progress as seen, so last seen and current are equal and there
    // is nothing left to fill.
    EXPECT_EQ(Row(0)->State(), Popup::RowState::Claimable);

    const int coins = Scene()->Resolve<Lexaline::GameplayContracts::Coin::ICoinData>(nullptr, std::nullopt, true)->CoinAmount();
    Row(0)->OnClaim.Invoke(0);  // what a tap on the claimable row raises
    EXPECT_EQ(Scene()->Resolve<Lexaline::GameplayContracts::Coin::ICoinData>(nullptr, std::nullopt, true)->CoinAmount(),
              coins + 10);
    EXPECT_EQ(Data()->Quests()[0].Level, 2);
    // The next tier slides in from the right; its bar keeps the last-seen value until the slide ends.
    EXPECT_EQ(Row(0)->State(), Popup::RowState::Normal);
    // Two seconds cover the slide and the bar's fill. The row must still be in progress after
    // them: the progress that reached the first tier is not enough for the second.
    driver.Step(120);
    EXPECT_EQ(Row(0)->State(), Popup::RowState::Normal);
    Close();
}

// Progress made while the popup is open (a level passed in another part of the game, here the admin row) reaches the
// row at once: its bar fills and it turns claimable without the popup being opened again; a claim then still works.
TEST_F(DailyQuestHomeRowTest, ProgressMadeWhileThePopupIsOpenTurnsTheRowClaimableAtOnce) {
    Opener()->OpenDailyQuest();
    // The entry has finished by now, so a change of the row further down can come only from the
    // new progress.
    driver.Step(60);
    ASSERT_NE(ShownView(), nullptr);
    ASSERT_EQ(Row(0)->State(), Popup::RowState::Normal);
    Data()->AdminAddProgressToQuest(0, 1);
    driver.Step(60);
    EXPECT_EQ(Row(0)->State(), Popup::RowState::Claimable);
    EXPECT_TRUE(Row(0)->IsClaimable());
    // The neighbouring row has made no progress and must not change with the first one.
    EXPECT_EQ(Row(1)->State(), Popup::RowState::Normal);
    Row(0)->OnClaim.Invoke(0);
    EXPECT_EQ(Data()->Quests()[0].Level, 2);
    driver.Step(120);
    EXPECT_EQ(Row(0)->State(), Popup::RowState::Normal);
    Close();
}

// The outgoing tier: a copy of the row's content above it that shrinks and fades away over the claim-out time while
// the content already holds the next tier; it takes no taps, and closing the popup midway leaves neither it nor its
// tweens behind.
TEST_F(DailyQuestHomeRowTest, AClaimLeavesAGhostOfTheOutgoingTierThatShrinksAwayAndTakesNoTaps) {
    const Popup::DailyQuestAnimationConstants constants;  // the shipped asset keeps these defaults
    const double frame = 1.0 / 60.0;
    // Rounded, since dividing by 1/60 may land just under a whole number: a duration of 0.25 s
    // should be 15 frames, and cutting off 14.999 would give 14.
    const int outFrames = static_cast<int>(std::lround(constants.ClaimOutDuration() / frame));
    Data()->AdminAddProgressToQuest(0, 1);
    Opener()->OpenDailyQuest();
    driver.Step(60);
    ASSERT_TRUE(Row(0)->IsClaimable());
    // Claims and returns the ghost in the same frame, before a step has moved it. Null if the
    // claim created none.
    const auto claim = [&] {
        Row(0)->OnClaim.Invoke(0);
        return Row(0)->Ghost();
    };
    Engine::GameObject* ghost = claim();
    ASSERT_NE(ghost, nullptr);
    Engine::GameObject* content = Row(0)->GetGameObject()->GetChild(0);
    EXPECT_EQ(ghost->Parent(), content->Parent());
    // Of two siblings the later one is drawn on top, so the ghost must come directly after the
    // content it covers.
    EXPECT_EQ(ghost->SiblingIndex(), content->SiblingIndex() + 1);
    EXPECT_EQ(Engine::RectTransform::Of(ghost)->AnchoredPosition(), Engine::Vector2{});
    EXPECT_FLOAT_EQ(Engine::RectTransform::Of(ghost)->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(ghost->GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);
    // Asked on a child, so the result includes the ghost's own canvas group: touches go through to
    // what lies below. The next check also makes sure that no button was copied, inactive ones
    // included.
    EXPECT_FALSE(Engine::CanvasGroup::EffectiveFor(ghost->FindChild("Numeral")).blocksRaycasts);
    EXPECT_EQ(ghost->GetComponentsInChildren<Lexaline::BetterComponents::MyButton>(true).size(), 0u);
    // The ghost shows the claimed tier, the content the next one.
    EXPECT_EQ(ghost->FindChild("Numeral")->GetComponent<Engine::Text>()->GetText(), "I");
    EXPECT_EQ(content->FindChild("Numeral")->GetComponent<Engine::Text>()->GetText(), "II");

    // Midway and near the end: scale and opacity follow the ease (the back ease first grows the ghost a little).
    const Engine::WeakHandle<Engine::GameObject> handle(ghost);
    int stepped = 0;
    // Both checkpoints are counted from the claim, so each step advances only by the difference.
    // With 15 frames they would be frames 7 and 12.
    for (const int at : {outFrames / 2, outFrames * 4 / 5}) {
        driver.Step(at - stepped, frame);
        stepped = at;
        SCOPED_TRACE(at);
        // A back ease is below zero at first. With an eased value of -0.1 and an end scale of 0.5,
        // the scale would be 1 + (-0.5)(-0.1) = 1.05, while the opacity of 1.1 is clamped to 1.
        const float eased = Engine::EaseValue(constants.ClaimOutEase(), static_cast<float>(at * frame) /
                                                                             constants.ClaimOutDuration());
        EXPECT_NEAR(Engine::RectTransform::Of(ghost)->LocalScale().x, 1 + (constants.ClaimOutScale() - 1) * eased, 1e-3);
        EXPECT_NEAR(ghost->GetComponent<Engine::CanvasGroup>()->Alpha(), std::clamp(1 - eased, 0.0f, 1.0f), 1e-3);
    }
    // The rest of the duration plus one frame, so that the tween has ended and the ghost's removal
    // has taken place.
    driver.Step(outFrames - stepped + 1, frame);
    EXPECT_TRUE(handle.IsDestroyed());
    EXPECT_EQ(Row(0)->Ghost(), nullptr);
    EXPECT_EQ(Row(0)->GetGameObject()->FindChild("OutgoingContent"), nullptr);

    // Closing in the middle of a ghost: nothing of it stays, and no tween of the popup outlives it.
    driver.Step(120);
    // Enough progress for the next tier, so that the first row can be claimed again at the next
    // opening.
    Data()->AdminAddProgressToQuest(0, 100);
    Close();
    // A long wait lets leftover animations end before the baseline is taken. The same wait
    // precedes the comparison at the end, so both counts are made at rest.
    driver.Step(300);
    const int settled = Engine::TweenEngine::Require().ActiveTweeners();  // the home screen's own, once at rest
    Opener()->OpenDailyQuest();
    driver.Step(60);
    ASSERT_TRUE(Row(0)->IsClaimable());
    const Engine::WeakHandle<Engine::GameObject> second(claim());
    ASSERT_TRUE(second);
    // Half of the claim-out time: the ghost is still there when the closing begins.
    driver.Step(outFrames / 2, frame);
    Close();
    EXPECT_TRUE(second.IsDestroyed());
    driver.Step(300);
    // Not an exact match, as the home screen may have fewer tweens of its own running by now; more
    // than before would mean that one survived the popup.
    EXPECT_LE(Engine::TweenEngine::Require().ActiveTweeners(), settled);
}

TEST_F(DailyQuestHomeRowTest, TheRewardBalloonClosesAfterFourSecondsOfRealTimeAndWidensItsBadgeFrom99) {
    Opener()->OpenDailyQuest();
    driver.Step();
    Popup::CompletionRowView* row = ShownView()->Parts().completionRow;
    ASSERT_NE(row, nullptr);
    row->Parts().infoButton->OnClick.Invoke();
    EXPECT_TRUE(row->IsBalloonOpen());
    EXPECT_TRUE(ShownView()->Parts().balloonBlocker->ActiveSelf());
    // With game time frozen, the balloon can close only if its countdown runs on unscaled time.
    Engine::Time::SetTimeScale(0);
    driver.Step(234, 1.0 / 60.0);  // 3.9 s
    EXPECT_TRUE(row->IsBalloonOpen());
    // Together with the 3.9 s above this makes 246 frames, or 4.1 s, so the limit of four seconds
    // lies between the two checks.
    driver.Step(12, 1.0 / 60.0);
    EXPECT_FALSE(row->IsBalloonOpen());
    EXPECT_FALSE(ShownView()->Parts().balloonBlocker->ActiveSelf());
    // The scale is static and would otherwise stay at zero for the rest of this test and for later
    // ones.
    Engine::Time::SetTimeScale(1);
    // A tap on the blocker closes an open balloon.
    row->Parts().infoButton->OnClick.Invoke();
    ShownView()->Parts().balloonBlockerButton->OnClick.Invoke();
    EXPECT_FALSE(row->IsBalloonOpen());

    // Binds the row to a single coin reward and reads the width of the first badge. Binding again
    // on the same row is part of the check: going from 99 to 98 must bring the narrow width back.
    const auto width = [&](int amount) {
        row->Bind(0, 9, 0, {QuestReward{2, amount}}, false, false, false, Popup::DailyQuestAnimationConstants{});
        return row->Parts().chips[0].badge->SizeDelta().x;
    };
    EXPECT_FLOAT_EQ(width(99), Popup::WIDE_BADGE_WIDTH);
    EXPECT_FLOAT_EQ(width(98), Popup::CompletionRowView::NARROW_BADGE_WIDTH);
    Close();
}

TEST_F(DailyQuestHomeRowTest, OpeningAndClosingAHundredTimesLeavesNoSecondTickListener) {
    // Other parts of the game may listen to the second tick too, so the count is compared with
    // this starting value and not with zero.
    const std::size_t before = Lexaline::Core::RoutineRunner::SecondTickListenerCount();
    for (int i = 0; i < 100; ++i) {
        Opener()->OpenDailyQuest();
        driver.Step();
        ASSERT_NE(ShownView(), nullptr);
        // Shows that the view really subscribes on each opening; without this the equal counts at
        // the end would prove nothing.
        EXPECT_TRUE(ShownView()->IsFollowingTick());
        Close();
        ASSERT_EQ(ShownView(), nullptr);
    }
    EXPECT_EQ(Lexaline::Core::RoutineRunner::SecondTickListenerCount(), before);
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::DailyQuest));
}

}  // namespace

namespace {

// The pictures of the popup during a claim (the outgoing tier's ghost shrinking over the first row) and after it,
// drawn by the frame renderer, for the documentation. Runs only when LEXALINE_DAILYQUEST_PICTURES names a folder to
// write them to.
TEST_F(DailyQuestHomeRowTest, PictureOfThePopupAfterAClaim) {
    const char* folder = std::getenv("LEXALINE_DAILYQUEST_PICTURES");
    // An unset and an empty variable both skip the test, so a normal run writes no files.
    if (!folder || !*folder) GTEST_SKIP() << "set LEXALINE_DAILYQUEST_PICTURES to a folder";
    // Renders at once and writes the frame to the folder. Nothing is compared with a stored
    // picture; the test fails here only if writing the file does.
    const auto picture = [&](const std::string& name) {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        std::string error;
        EXPECT_TRUE(Engine::WritePng(std::string(folder) + "/" + name, frame.width, frame.height, frame.rgba.data(),
                                     error))
            << error;
    };
    Data()->AdminAddProgressToQuest(0, 3);
    Data()->AdminAddProgressToQuest(1, 100);
    Opener()->OpenDailyQuest();
    driver.Step(90, 1.0 / 60.0);
    Row(0)->OnClaim.Invoke(0);
    // Fourteen frames are about 0.23 s, early enough to catch the ghost while it is shrinking.
    driver.Step(14, 1.0 / 60.0);
    picture("daily-quest-popup-claim-ghost.png");
    // With the 14 frames before, 90 frames or 1.5 s have passed since the claim, so the second
    // picture shows the rows after the ghost has gone.
    driver.Step(76, 1.0 / 60.0);
    picture("daily-quest-popup.png");
}

}  // namespace

namespace {

// The popup's rows and its missed-rewards card on a 540 x 1170 screen, as drawn, each compared with its golden
// picture: a row claimable (the quest's title, the claim text, the coin badge), one in progress (title, bar and
// count), one completed (the check mark in place of numeral and reward), and the card of missed coins.
class DailyQuestLookTest : public DailyQuestHomeRowTest {
protected:
    DailyQuestLookTest() : DailyQuestHomeRowTest(GoldenLook::Screen()) {}
    // Hands out the renderer's own surface and not a copy, so comparisons with a frame should be
    // finished before Draw() is called again.
    const Engine::Render::Surface& Draw() {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        return renderer.Frame();
    }
    // Follows the row's laid-out position, so the popup has to be open and its entry finished for
    // the rectangle to fit the golden picture.
    static GoldenLook::PixelRect RowRect(int i) {
        return GoldenLook::OnScreen(Engine::RectTransform::Of(Row(i)->GetGameObject()), GoldenLook::ScreenHeight, 4);
    }
};

TEST_F(DailyQuestLookTest, RowsInEachStateAndTheMissedRewardsCard) {
    Data()->AdminAddProgressToQuest(0, 1);
    // Far more than the quest's last tier needs, so the third row becomes claimable again after
    // each claim until it is completed.
    Data()->AdminAddProgressToQuest(2, 100000);
    Opener()->OpenDailyQuest();
    driver.Step(90);
    ASSERT_NE(ShownView(), nullptr);
    // One claim moves the row up one tier, and the next must wait for the slide and the fill. The
    // limit of four passes keeps the loop finite if the row does not complete; the assertion below
    // then reports it.
    for (int claims = 0; claims < 4 && Row(2)->State() != Popup::RowState::Completed; ++claims) {
        if (Row(2)->IsClaimable()) Row(2)->OnClaim.Invoke(2);
        driver.Step(150);
    }
    ASSERT_EQ(Row(0)->State(), Popup::RowState::Claimable);
    ASSERT_EQ(Row(1)->State(), Popup::RowState::Normal);
    ASSERT_EQ(Row(2)->State(), Popup::RowState::Completed);
    // The three rows are compared on one and the same frame.
    const Engine::Render::Surface& frame = Draw();
    EXPECT_TRUE(GoldenLook::MatchesGolden(frame, RowRect(0), "quest-row-claimable.png"));
    EXPECT_TRUE(GoldenLook::MatchesGolden(frame, RowRect(1), "quest-row-normal.png"));
    EXPECT_TRUE(GoldenLook::MatchesGolden(frame, RowRect(2), "quest-row-completed.png"));
    Close();

    Data()->AdminForceMissedRewards();  // coins only: the single layout
    Opener()->OpenDailyQuest();
    driver.Step(60);
    Engine::GameObject* card = Engine::RectTransform::Of(ShownView()->Parts().missedRoot)->GetChild(0)->GetGameObject();
    // Checked through the hierarchy, so the card's parents must be active as well and the single
    // layout is really on screen.
    ASSERT_TRUE(ShownView()->Parts().missedSingleRoot->ActiveInHierarchy());
    EXPECT_FALSE(ShownView()->Parts().missedDualRoot->ActiveSelf());
    EXPECT_TRUE(GoldenLook::MatchesGolden(
        Draw(), GoldenLook::OnScreen(Engine::RectTransform::Of(card), GoldenLook::ScreenHeight, 4), "missed-rewards-card.png"));
    // The layer with the close button is hidden while missed rewards are shown, so they are
    // collected before closing.
    ShownView()->Parts().collectButton->OnClick.Invoke();
    driver.Step(30);
    Close();
}

}  // namespace
