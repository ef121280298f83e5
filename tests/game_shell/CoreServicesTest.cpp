// The game's core services: the open-popup registry and its back-key rule, the popup scrim, the home gate and the
// launch transition flag, scene loads with their crash keys, the persistent-data front over its three domains, and
// the app life-cycle and routine-runner components.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Ui/Canvas.h"
#include "Tamber/Json/JsonAttributes.h"
#include "_Game/Core/AppLifeCycle.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Core/PopupScrim.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/Core/SceneController.h"
#include "tests/game_shell/ShellFixture.h"

namespace {

using namespace Lexaline::Core;
using Lexaline::MetaContracts::MetaPlaceData;
using CoreServicesTest = ShellTesting::ShellTest;

// A template because the tests declare their entry types inside the test body; anything with a
// name member of type PopupNames will do.
template <class TOpen>
std::vector<PopupNames> NamesInOpeningOrder(const std::vector<TOpen>& opened) {
    std::vector<PopupNames> names;
    for (const TOpen& o : opened) names.push_back(o.name);
    return names;
}

// Asking for the key has a side effect: a granted request uses up the key for the current frame,
// while a refused one leaves it for the next popup that asks.
TEST_F(CoreServicesTest, TheBackKeyGoesToTheLastPopupOpenedOncePerFrame) {
    driver.Boot();
    driver.Step();
    OpenedPopups::PopupOpened(PopupNames::Support);    // A
    OpenedPopups::PopupOpened(PopupNames::DailyGift);  // B
    struct Case {
        const char* step;
        bool nextFrameFirst;
        PopupNames asking;
        bool granted;
    };
    // The rows share one registry and depend on their order. The first two run in the same frame,
    // which shows that A's refusal doesn't spend the key; the next two fail because B has just
    // taken it.
    const Case cases[] = {
        {"A is not the last one", false, PopupNames::Support, false},
        {"B is", false, PopupNames::DailyGift, true},
        {"B again in the same frame", false, PopupNames::DailyGift, false},
        {"A in the same frame", false, PopupNames::Support, false},
        {"B in the next frame", true, PopupNames::DailyGift, true},
        {"a popup that is not open", true, PopupNames::RateUs, false},
    };
    for (const Case& c : cases) {
        // The last row also starts a new frame, so its refusal comes from the popup not being open
        // and not from a key already spent.
        if (c.nextFrameFirst) driver.Step();
        EXPECT_EQ(OpenedPopups::TryConsumeBackKey(c.asking), c.granted) << c.step;
    }
    // Once B closes, A is the last entry and gets the key (in a new frame).
    OpenedPopups::PopupClosed(PopupNames::DailyGift);
    driver.Step();
    EXPECT_TRUE(OpenedPopups::TryConsumeBackKey(PopupNames::Support));
    OpenedPopups::PopupClosed(PopupNames::Support);
    driver.Step();
    // The frame is new and the popup was the last one listed, so the refusal here comes from the
    // empty registry.
    EXPECT_FALSE(OpenedPopups::TryConsumeBackKey(PopupNames::Support));
    EXPECT_FALSE(OpenedPopups::IsAnyPopupOpened());
}

// When views are given, drawing order decides who is on top, and opening order only settles what
// drawing leaves open. Each row checks the top popup, who gets the key, the listing order and who
// follows once the top one closes.
TEST_F(CoreServicesTest, TheBackKeyGoesToThePopupDrawnOnTopWhateverOrderTheyOpenedIn) {
    driver.Boot();
    driver.Step();
    // Two viewers as the home screen has them: the remove-ads offer's above the daily gift's.
    auto viewer = [](const char* name, int order) {
        auto* canvas = Engine::GameObject::Create(name)->AddComponent<Engine::Canvas>();
        canvas->SetSortingOrder(order);
        return canvas->GetGameObject();
    };
    // The sorting orders 18 and 22 put everything under "high" over everything under "low",
    // whatever the order among siblings.
    Engine::GameObject* low = viewer("low", 18);
    Engine::GameObject* high = viewer("high", 22);
    // Creation order matters: lowSecond becomes the later sibling under the same viewer, so it is
    // drawn over lowFirst.
    Engine::GameObject* lowFirst = Engine::GameObject::Create("lowFirst", low);
    Engine::GameObject* lowSecond = Engine::GameObject::Create("lowSecond", low);
    Engine::GameObject* highView = Engine::GameObject::Create("highView", high);

    struct Open {
        PopupNames name;
        Engine::GameObject* view;
    };
    struct Case {
        const char* step;
        std::vector<Open> opened;
        PopupNames top;
        PopupNames topOnceItCloses;  // after the top one closes
    };
    const PopupNames offer = PopupNames::RemoveAds, gift = PopupNames::DailyGift, shop = PopupNames::CoinOffer;
    // In the row with a missing view, shop opens after gift and takes a place just above it.
    // Gift's viewer lies under the offer's, so the ranking is offer, shop, gift: the offer is on
    // top, and shop follows when it closes, although shop was opened last.
    const std::vector<Case> cases = {
        {"opened later but drawn under", {{offer, highView}, {gift, lowFirst}}, offer, gift},
        {"opened later and drawn over", {{gift, lowFirst}, {offer, highView}}, offer, gift},
        {"one viewer: the later sibling", {{shop, lowSecond}, {gift, lowFirst}}, shop, gift},
        {"one view object: the later opened", {{shop, lowFirst}, {gift, lowFirst}}, gift, shop},
        {"no view: just above the one opened before", {{offer, highView}, {gift, lowFirst}, {shop, nullptr}}, offer,
         shop},
        {"no views at all: the last opened", {{offer, nullptr}, {gift, nullptr}}, gift, offer},
    };
    // The registry is static, so each row has to empty it or the popups of the row before would
    // still be ranked.
    for (const Case& c : cases) {
        OpenedPopups::ResetForTesting();
        for (const Open& o : c.opened) OpenedPopups::PopupOpened(o.name, o.view);
        EXPECT_EQ(OpenedPopups::TopPopup(), c.top) << c.step;
        // The key is granted once per frame, so a new frame is needed here; the row before has
        // already used up its own.
        driver.Step();
        // Popups ask in opening order, so in some rows the lower one asks first. The top one must
        // still get the key after that refusal.
        for (const Open& o : c.opened) {
            EXPECT_EQ(OpenedPopups::TryConsumeBackKey(o.name), o.name == c.top) << c.step << ": " << PopupName(o.name);
        }
        // The ranking must not reorder the public list, which stays in the order of the
        // PopupOpened calls.
        EXPECT_EQ(NamesInOpeningOrder(c.opened), OpenedPopups::OpenedPopupNames) << c.step << ": in opening order";
        OpenedPopups::PopupClosed(c.top);
        EXPECT_EQ(OpenedPopups::TopPopup(), c.topOnceItCloses) << c.step;
    }
    OpenedPopups::ResetForTesting();
    EXPECT_EQ(OpenedPopups::TopPopup(), PopupNames::None);
}

// Opening is not counted: after two opens of the same popup a single close removes it. Of the four
// calls only the first open and the last close change the list, hence two log entries.
TEST_F(CoreServicesTest, PopupsAreListedOnceAndLoggedOnlyWhenTheListChanges) {
    OpenedPopups::PopupOpened(PopupNames::CoinOffer);
    OpenedPopups::PopupOpened(PopupNames::CoinOffer);
    OpenedPopups::PopupClosed(PopupNames::RateUs);  // not open: nothing
    EXPECT_EQ(OpenedPopups::OpenedPopupNames, std::vector<PopupNames>{PopupNames::CoinOffer});
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::CoinOffer));
    OpenedPopups::PopupClosed(PopupNames::CoinOffer);
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::CoinOffer));
    EXPECT_EQ(log.Texts(Engine::LogType::Info),
              (std::vector<std::string>{"<color=aqua>Popup Opened: CoinOffer</color>",
                                        "<color=aqua>Popup Closed: CoinOffer</color>"}));
}

TEST_F(CoreServicesTest, TheScrimIsClearOnlyOnThePlaceholderPlace) {
    // Index 0 alone gives a fully transparent colour. A normal index such as 3 and the negative -1
    // both give black at 0.6 opacity, so an index below zero is not treated like 0.
    const std::map<int, Engine::Color> cases{
        {0, Engine::Color{0, 0, 0, 0}}, {3, Engine::Color{0, 0, 0, 0.6f}}, {-1, Engine::Color{0, 0, 0, 0.6f}}};
    for (const auto& [place, colour] : cases) {
        MetaPlaceData::CurrentPlaceIndex = place;
        EXPECT_EQ(PopupScrim::Resolve(), colour) << "place " << place;
    }
}

TEST_F(CoreServicesTest, GatesAndTheLaunchTintFlag) {
    MainMenuAnimationGate::SetIsStartButtonBlocked(true);
    MainMenuAnimationGate::SetIsUiHidden(true);
    // Reset releases the start button only and leaves the hidden state of the interface alone;
    // ResetAll further down clears both.
    MainMenuAnimationGate::Reset();
    EXPECT_FALSE(MainMenuAnimationGate::IsStartButtonBlocked());
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
    MainMenuAnimationGate::SetIsStartButtonBlocked(true);
    MainMenuAnimationGate::ResetAll();
    EXPECT_FALSE(MainMenuAnimationGate::IsStartButtonBlocked());
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());

    EXPECT_FALSE(LaunchToMainMenuTransitionState::ConsumePending());
    LaunchToMainMenuTransitionState::MarkPending();
    // The pending mark is a flag and not a counter: marking twice is still used up by one
    // ConsumePending, and the second call returns false.
    LaunchToMainMenuTransitionState::MarkPending();
    EXPECT_TRUE(LaunchToMainMenuTransitionState::ConsumePending());
    EXPECT_FALSE(LaunchToMainMenuTransitionState::ConsumePending());
}

TEST_F(CoreServicesTest, SceneLoadsSetTheCrashKeysAndUnblockTheStartButton) {
    std::vector<std::pair<std::string, std::string>> keys;
    Kovrin::Tamber::GameData::Analytics::CustomKeySink = [&keys](std::string_view key, std::string_view value) {
        keys.emplace_back(key, value);
    };
    // The scenes get empty builders, since only the switching and its side effects are tested.
    // They are registered before Boot, which ends up in "Launch".
    for (const char* scene : {"Launch", "MainMenu", "Gameplay"}) {
        Engine::SceneManager::RegisterScene(scene, [](const Engine::Scene&) {});
    }
    driver.Boot();
    EXPECT_EQ(SceneController::CurrentSceneName(), "Launch");

    MainMenuAnimationGate::SetIsStartButtonBlocked(true);
    SceneController::LoadMainMenu();
    // Checked before the step on purpose: LoadMainMenu unblocks the button during the call itself,
    // while the current scene name is read only after the next frame.
    EXPECT_FALSE(MainMenuAnimationGate::IsStartButtonBlocked());
    driver.Step();
    EXPECT_EQ(SceneController::CurrentSceneName(), "MainMenu");
    EXPECT_FALSE(SceneController::IsGameplayScene());
    SceneController::LoadGameplayScene();
    driver.Step();
    EXPECT_TRUE(SceneController::IsGameplayScene());
    // Each load reports the scene it leaves and then the one it enters. The sink was in place
    // before Boot, yet the list starts with the first load, so entering "Launch" at boot sets no
    // keys.
    EXPECT_EQ(keys, (std::vector<std::pair<std::string, std::string>>{{"prev_scene", "Launch"},
                                                                       {"current_scene", "MainMenu"},
                                                                       {"prev_scene", "MainMenu"},
                                                                       {"current_scene", "Gameplay"}}));
}

// A small record with two field types, used to show that structured values survive being saved and
// read back, and that a missing one reads as a default record.
struct SampleRecord {
    int _level = 0;
    std::string _name;
    TAMBER_JSON_RECORD(SampleRecord, TAMBER_JSON_FIELD(_level, Kovrin::Tamber::Tools::JsonAlias("l")),
                       TAMBER_JSON_FIELD(_name, Kovrin::Tamber::Tools::JsonAlias("n")))
};

TEST_F(CoreServicesTest, PersistentDataGivesEmptyValuesForMissingKeysAndKeepsItsDomainsApart) {
    using P = PersistentDataService;
    // Reading a missing key is no error: the result is the empty value of the requested type, here
    // 0, false and a record with level 0. DataExists is the way to tell a stored 0 from no value.
    EXPECT_EQ(P::GetData<int>("CoinData"), 0);
    EXPECT_FALSE(P::GetData<bool>("welcome_screen_shown"));
    EXPECT_EQ(P::GetData<SampleRecord>("player_level_data")._level, 0);

    P::SaveData("welcome_screen_shown", true);
    P::SaveData("player_level_data", SampleRecord{7, "seven"});
    P::SaveData("meta_user_data", std::string("{\"cpi\":2}"), P::MetaDomain);
    P::SaveData("GameplayTimerSecondsData", 42, P::InLevelDataDomain);
    EXPECT_TRUE(P::GetData<bool>("welcome_screen_shown"));
    EXPECT_EQ(P::GetData<SampleRecord>("player_level_data")._name, "seven");
    // The same key name is looked up in the default domain, where it was never saved. A caller
    // that leaves out the domain therefore doesn't find data kept in another one.
    EXPECT_FALSE(P::DataExists("meta_user_data"));  // another domain
    EXPECT_TRUE(P::DataExists("meta_user_data", P::MetaDomain));

    // A null value removes the key, whatever form the null takes.
    P::SaveData("welcome_screen_shown", nullptr);
    // An empty shared pointer and an empty optional behave like the plain nullptr above: they
    // delete the entry instead of storing a null that DataExists would still find.
    P::SaveData("player_level_data", std::shared_ptr<SampleRecord>());
    P::SaveData("GameplayTimerSecondsData", std::optional<int>(), P::InLevelDataDomain);
    EXPECT_FALSE(P::DataExists("welcome_screen_shown"));
    EXPECT_FALSE(P::DataExists("player_level_data"));
    EXPECT_FALSE(P::DataExists("GameplayTimerSecondsData", P::InLevelDataDomain));

    // Deleting one domain leaves the others.
    P::SaveData("PiecesControllerData", std::string("[]"), P::InLevelDataDomain);
    P::SaveData("CoinData", 120);
    P::DeleteDomainData(P::InLevelDataDomain);
    EXPECT_FALSE(P::DataExists("PiecesControllerData", P::InLevelDataDomain));
    EXPECT_EQ(P::GetData<int>("CoinData"), 120);
    P::DeleteData("CoinData");
    EXPECT_FALSE(P::DataExists("CoinData"));
    P::ClearAllData();
    // This key lives outside the default domain and was never deleted by name, so its absence
    // shows that ClearAllData reaches the other domains too.
    EXPECT_FALSE(P::DataExists("meta_user_data", P::MetaDomain));
}

// Counts its calls, so a listener that is skipped and one that is called twice both show up.
class QuitProbe {
public:
    void OnQuit() { ++quits; }
    int quits = 0;
};

TEST_F(CoreServicesTest, TheLifeCycleComponentSetsTheFrameRateAndCallsItsQuitListeners) {
    driver.Boot();
    // Starts from 30 so that the 60 read below can only come from the component. No frame is
    // stepped in between, so the rate and the instance are already set when AddComponent returns.
    Engine::Time::SetTargetFrameRate(30);
    auto* lifeCycle = Engine::GameObject::Create("Persistent")->AddComponent<AppLifeCycle>();
    EXPECT_EQ(AppLifeCycle::Instance(), lifeCycle);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    QuitProbe first, second;
    // The callbacks point at probes on the stack, which have to stay alive until Quit has run.
    lifeCycle->ApplicationQuit.push_back(ENGINE_CALLBACK(&first, QuitProbe, OnQuit));
    lifeCycle->ApplicationQuit.push_back(ENGINE_CALLBACK(&second, QuitProbe, OnQuit));
    driver.Quit();
    EXPECT_EQ(first.quits, 1);
    EXPECT_EQ(second.quits, 1);
}

class TickProbe {
public:
    void OnTick() { ticks.push_back(Engine::Time::ScaledTime()); }
    std::vector<double> ticks;
};

TEST_F(CoreServicesTest, TheRunnerTicksEverySecondOfScaledTimeUntilItIsDestroyed) {
    driver.Boot();
    TickProbe probe;
    // Registered before any runner exists: the listener list belongs to the class and not to an
    // instance, so the order of adding listeners and creating the runner is free.
    RoutineRunner::AddSecondTickListener(ENGINE_CALLBACK(&probe, TickProbe, OnTick));
    Engine::GameObject* host = Engine::GameObject::Create("Persistent");
    host->AddComponent<RoutineRunner>();
    ASSERT_NE(RoutineRunner::Instance(), nullptr);

    driver.Step(9, 0.1);  // 0.9 s
    EXPECT_TRUE(probe.ticks.empty());
    driver.Step(2, 0.1);  // 1.1 s: the first tick, one second after the runner was made
    EXPECT_EQ(probe.ticks.size(), 1u);
    // Scaled time: at half speed the next tick needs two more real seconds.
    Engine::Time::SetTimeScale(0.5f);
    // 19 steps of 0.1 s at half speed add 0.95 s of scaled time, just short of a second; the two
    // steps after them bring it to 1.05 s and the second tick.
    driver.Step(19, 0.1);
    EXPECT_EQ(probe.ticks.size(), 1u);
    driver.Step(2, 0.1);
    EXPECT_EQ(probe.ticks.size(), 2u);
    Engine::Time::SetTimeScale(1);

    // The callback is built anew here, so removal matches by target and method and not by the
    // callback object. The ten steps that follow, at normal speed again, take the clock past the
    // point where a third tick would be due.
    RoutineRunner::RemoveSecondTickListener(ENGINE_CALLBACK(&probe, TickProbe, OnTick));
    driver.Step(10, 0.1);
    EXPECT_EQ(probe.ticks.size(), 2u);
    // Added again so that the list isn't empty when the host goes; the count of 0 at the end then
    // shows that destroying the runner drops its listeners.
    RoutineRunner::AddSecondTickListener(ENGINE_CALLBACK(&probe, TickProbe, OnTick));
    Engine::Object::Destroy(host);
    driver.Step();
    EXPECT_EQ(RoutineRunner::Instance(), nullptr);
    EXPECT_EQ(RoutineRunner::SecondTickListenerCount(), 0u);
}

}  // namespace
