// The first level's state and words, the second level's tip and the tutorial context's installers, in a small
// context on fakes of the player records, the level catalogue and the info banner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tamber/UserData/UserData.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/Gameplay/Tutorial/Level2TutorialController.h"
#include "_Game/Gameplay/Tutorial/RippleEffect/PieceRipple.h"
#include "_Game/Gameplay/Tutorial/TutorialState.h"
#include "_Game/Gameplay/Tutorial/_Context/TutorialInstallers.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "tests/game_economy/EconomyFixture.h"
#include "tests/game_tutorial/TutorialFakes.h"

namespace TutorialTest {
namespace {

using namespace EconomyTesting;
using Lexaline::GameplayContracts::ITutorialStateProvider;
using Lexaline::GameplayContracts::ITutorialWordProvider;
using Lexaline::Gameplay::Tutorial::Level2TutorialController;
using Lexaline::Gameplay::Tutorial::PieceRippleEffectController;
using Lexaline::Gameplay::Tutorial::RippleRingPool;
using Lexaline::Gameplay::Tutorial::TutorialStateProvider;
using Lexaline::Gameplay::Tutorial::TutorialWordProvider;
using Lexaline::Gameplay::Tutorial::Installers::TutorialComponentInstaller;
using Lexaline::Gameplay::Tutorial::Installers::TutorialInstaller;

// Runs the tutorial installers against fakes that each test may edit before or after the start.
// StartAt sets the progress and builds the context, State looks up the live provider in it, and
// FreshOrder makes a second provider beside it to show what a later scene would choose.
class TutorialStateTest : public EconomyTest {
protected:
    // The fetch status is static, so it is put back to false here; otherwise a test that set it to
    // true would let the next one read remote orders from the start.
    TutorialStateTest() { RemoteConfigManager::FetchStatus = false; }
    // The progress is static too and outlives the fixture, so it goes back to 0 for whichever test
    // runs next.
    ~TutorialStateTest() override { Kovrin::Tamber::Core::UserData::SetProgress(0); }

    // The tutorial context's installers at `progress`, over the fakes.
    Context& StartAt(int progress, Engine::TemplatePtr ringTemplate = nullptr) {
        // This must come before Start, because the installers decide by the progress what to
        // register.
        Kovrin::Tamber::Core::UserData::SetProgress(progress);
        return Start([this, ringTemplate](Context& c) {
            c.Register<FakePlayer>().FromInstance(&player).To<Lexaline::Player::IPlayerLevelDataProvider>();
            c.Register<FakeLevels>().FromInstance(&levels).To<Lexaline::Levels::ILevelDataProvider>();
            c.Register<FakeInfo>().FromInstance(&info).To<Lexaline::Gameplay::Feedback::GameplayInfo::IGameplayInfo>();
            c.Register<Sender>().ToSelf().FromNew().NonLazy();
            TutorialInstaller{}.Install(c);
            TutorialComponentInstaller{ringTemplate}.Install(c);
        });
    }
    // The last argument, false, makes a missing registration come back as null instead of an
    // error, which the checks at progress 2 and 3 depend on.
    ITutorialStateProvider* State() { return context->Resolve<ITutorialStateProvider>(nullptr, std::nullopt, false); }
    // A provider made on its own, as the next scene would make it.
    std::vector<int> FreshOrder() {
        // Built outside the context, so Initialize and Dismiss are called by hand. The order is
        // read after Dismiss, which therefore has to leave it in place.
        TutorialStateProvider fresh;
        fresh.Use(&player, &levels);
        fresh.Initialize();
        fresh.Dismiss();
        return fresh.CurrentPlacementOrder();
    }

    // Its default set must stay the one keyed EN_LevelCollection_5, since the tests write their
    // records under that key without setting the player's set.
    FakePlayer player;
    FakeLevels levels;
    FakeInfo info;
};

TEST_F(TutorialStateTest, DefaultOrderRequiresEachPieceOnItsOwnCellThenAllowsEverything) {
    StartAt(0);
    ITutorialStateProvider& state = *State();
    struct Step {
        int required;
        std::vector<std::pair<int, int>> allowed, refused;  // (solution index, board cell)
    };
    // No record is written, so the order is the default 0, 1. Step 0 refuses three different
    // mistakes: piece 1 on its own cell but out of turn, piece 0 on cell 3, and piece 1 on the
    // cell piece 0 needs. Once the required index is -1, even a wrong pair such as 5 on cell 2
    // passes.
    const std::vector<Step> steps = {
        {0, {{0, 0}}, {{1, 1}, {0, 3}, {1, 0}}},
        {1, {{1, 1}}, {{0, 0}, {1, 0}, {2, 2}}},
        {-1, {{1, 1}, {0, 3}, {5, 2}}, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(state.CurrentTutorialStep(), static_cast<int>(i));
        EXPECT_EQ(state.CurrentRequiredSolutionIndex(), steps[i].required);
        EXPECT_EQ(state.IsTutorialActive(), steps[i].required != -1);
        for (auto [s, c] : steps[i].allowed) EXPECT_TRUE(state.IsCorrectPlacement(s, c)) << s << "->" << c;
        for (auto [s, c] : steps[i].refused) EXPECT_FALSE(state.IsCorrectPlacement(s, c)) << s << "->" << c;
        // Called three times for an order of two steps, so the last call meets a tutorial that is
        // already complete.
        state.AdvanceStep();
    }
    EXPECT_EQ(state.CurrentTutorialStep(), 2) << "a complete tutorial does not count further";
}

TEST_F(TutorialStateTest, TheOrderIsReadOnceARemoteOrderArrivingLaterOnlyReachesTheNextScene) {
    WriteResource("TutorialForcedMovesConfig", R"({"EN_LevelCollection_5":[3,2,4],"Other":[1]})");
    StartAt(0);
    EXPECT_EQ(dynamic_cast<TutorialStateProvider*>(State())->CurrentPlacementOrder(), (std::vector<int>{3, 2, 4}));

    // The remote record arrives while the provider is live. Swapping the order now would change
    // the required piece in the middle of the level, so 3 must remain required.
    RemoteConfigManager::Values["ftue_tutorial_forced_moves"] = R"({"EN_LevelCollection_5":[5,6]})";
    RemoteConfigManager::CompleteFetch(true);
    EXPECT_EQ(dynamic_cast<TutorialStateProvider*>(State())->CurrentPlacementOrder(), (std::vector<int>{3, 2, 4}));
    EXPECT_EQ(State()->CurrentRequiredSolutionIndex(), 3);
    // Proves that the remote record was readable and wins over the local one, so the unchanged
    // order above is not just a failed fetch.
    EXPECT_EQ(FreshOrder(), (std::vector<int>{5, 6}));

    RemoteConfigManager::Values["ftue_tutorial_forced_moves"] = "{not json";
    EXPECT_EQ(FreshOrder(), (std::vector<int>{3, 2, 4})) << "an unreadable remote record leaves the local map";
    // Neither source has an entry for this set, so the choice falls through to the default pair.
    player.set = "UnknownSet";
    EXPECT_EQ(FreshOrder(), (std::vector<int>{0, 1}));
}

// Orders that could never be completed are mended when the order is chosen, so the first level can always be won.
TEST_F(TutorialStateTest, OrdersNamingBoardPiecesUnknownPiecesOrNothingStillEndTheTutorial) {
    struct Case {
        const char* name;
        const char* order;
        std::vector<int> opened;
        int pieceCount;
        std::vector<int> expected;
    };
    // Opened pieces, unknown indices and repeats are dropped first: [0,3,3,1] with 0 on the board
    // becomes 3, 1. If nothing is left, the two lowest pieces not on the board are used, so
    // [42,-1] with piece 1 opened out of 4 gives 0, 2. With all pieces opened the order is empty
    // and the tutorial is inactive from the start.
    const std::vector<Case> cases = {
        {"a piece that starts on the board", "[0]", {0}, 9, {1, 2}},
        {"board pieces mixed with deck pieces", "[0,3,3,1]", {0}, 9, {3, 1}},
        {"an empty order", "[]", {}, 9, {0, 1}},
        {"an index the level does not have", "[42,-1]", {1}, 4, {0, 2}},
        {"every piece on the board", "[0,1]", {0, 1, 2, 3}, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levels.opened = c.opened;
        levels.pieceCount = c.pieceCount;
        RemoteConfigManager::Values["ftue_tutorial_forced_moves"] =
            std::string(R"({"EN_LevelCollection_5":)") + c.order + "}";
        // Set before Initialize, which reads the order once and would otherwise skip the remote
        // record.
        RemoteConfigManager::FetchStatus = true;
        TutorialStateProvider state;
        state.Use(&player, &levels);
        state.Initialize();
        EXPECT_EQ(state.CurrentPlacementOrder(), c.expected);
        for (int k : c.expected) {
            ASSERT_TRUE(state.IsTutorialActive());
            EXPECT_TRUE(state.IsCorrectPlacement(k, k));
            state.AdvanceStep();
        }
        EXPECT_FALSE(state.IsTutorialActive());
        EXPECT_EQ(state.CurrentRequiredSolutionIndex(), -1);
        state.Dismiss();
    }
}

TEST_F(TutorialStateTest, WordsComeFromTheRecordOrAreTheQuotedDefaults) {
    // The first list has one word on purpose: only the missing second word falls back to its
    // default, while the first is still taken from the record.
    WriteResource("TutorialWordsConfig", R"({"EN_LevelCollection_5":["CAT"],"DE":["HUND","KATZE"]})");
    StartAt(1);
    ITutorialWordProvider& words = *context->Resolve<ITutorialWordProvider>(nullptr, std::nullopt, true);
    EXPECT_EQ(words.GetFirstWord("EN_LevelCollection_5"), "CAT");
    EXPECT_EQ(words.GetSecondWord("EN_LevelCollection_5"), "\"puzzle\"") << "index beyond the list";
    EXPECT_EQ(words.GetSecondWord("DE"), "KATZE");
    EXPECT_EQ(words.GetFirstWord("Unknown"), "\"word\"");
    // The sizes include the quotation marks: 4 letters plus 2 make 6, and 6 letters plus 2 make 8.
    EXPECT_EQ(std::string(TutorialWordProvider::DEFAULT_FIRST_WORD).size(), 6u);
    EXPECT_EQ(std::string(TutorialWordProvider::DEFAULT_SECOND_WORD).size(), 8u);
}

TEST_F(TutorialStateTest, TheInstallersRegisterByProgress) {
    struct Case {
        int progress;
        bool state, level2;
    };
    for (const Case& c : std::vector<Case>{{0, true, false}, {1, true, false}, {2, false, true}, {3, false, false}}) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        // A ring template is passed in each case, so the ripple parts are expected at every
        // progress, unlike the state, words and tip.
        Context& ctx = StartAt(c.progress, Lexaline::Gameplay::Tutorial::RippleRing::CreateTemplate());
        EXPECT_EQ(ctx.Resolve<ITutorialStateProvider>(nullptr, std::nullopt, false) != nullptr, c.state);
        EXPECT_EQ(ctx.Resolve<ITutorialWordProvider>(nullptr, std::nullopt, false) != nullptr, c.state);
        EXPECT_EQ(ctx.Resolve<Level2TutorialController>(nullptr, std::nullopt, false) != nullptr, c.level2);
        EXPECT_NE(ctx.Resolve<PieceRippleEffectController>(nullptr, std::nullopt, false), nullptr);
        EXPECT_NE(ctx.Resolve<RippleRingPool>(nullptr, std::nullopt, false), nullptr);
        // Each case starts its own context, so the previous one is torn down and released first.
        context->Teardown();
        context.reset();
    }
}

TEST_F(TutorialStateTest, AMissingRingTemplateLogsAWarningAndRegistersNoRipple) {
    Context& ctx = StartAt(0);
    EXPECT_EQ(ctx.Resolve<PieceRippleEffectController>(nullptr, std::nullopt, false), nullptr);
    EXPECT_EQ(ctx.Resolve<RippleRingPool>(nullptr, std::nullopt, false), nullptr);
    EXPECT_EQ(LogCount(TutorialComponentInstaller::MissingTemplateWarning), 1);
    // The two installers are independent: without a ring the ripple is left out, but the guided
    // level still works.
    EXPECT_NE(State(), nullptr);
}

class Level2TipTest : public TutorialStateTest {
protected:
    // The tip waits on a delay, so the runner has to exist before StartAt creates the controller.
    Level2TipTest() { Engine::GameObject::Create("Runner")->AddComponent<Lexaline::Core::RoutineRunner>(); }
};

TEST_F(Level2TipTest, TheTipOpensAfterTheDelayOnLevelTwoAndClosesAtTheWin) {
    player.level = 2;
    StartAt(2);
    // One step of 0.4 is still too early; the next step brings the total to 0.6, so the delay must
    // end between the two.
    driver->Step(1, 0.4);
    EXPECT_TRUE(info.calls.empty());
    driver->Step(1, 0.2);
    const std::string tip = Lexaline::Core::LocalizationController::GetLocalizedText("tutorial_level2_info");
    ASSERT_EQ(info.calls, (std::vector<std::string>{"conditional " + tip + " 1 0"}));
    // Asserted rather than expected, because calling an empty condition on the next line would
    // throw.
    ASSERT_TRUE(info.condition);
    EXPECT_FALSE(info.condition()) << "the tip stays while the level runs";

    Get<Sender>()->Send<Lexaline::GlobalSignals::Level::LevelCompleted>();
    EXPECT_EQ(info.calls.back(), "close");
    // The same stored condition now answers true, so the banner can be ended by the condition as
    // well as by the close call.
    EXPECT_TRUE(info.condition());
}

TEST_F(Level2TipTest, NoTipOnAnotherLevelIndexOrProgress) {
    // Progress 2 does register the controller, so here it is the level index alone that keeps the
    // tip away.
    player.level = 3;
    StartAt(2);
    // Ten steps of 0.2 make 2.0, well past the delay, so an empty list means no tip and not a late
    // one.
    driver->Step(10, 0.2);
    EXPECT_TRUE(info.calls.empty());
    context->Teardown();
    context.reset();

    // The reverse case: the level index fits, but at progress 3 the controller is not registered.
    player.level = 2;
    StartAt(3);
    driver->Step(10, 0.2);
    EXPECT_TRUE(info.calls.empty());
}

}  // namespace
}  // namespace TutorialTest
