// The admin utility's rows in the booted game: the golden list of the 116 paths with their kinds, no row in a release
// configuration, the rows' effects on the services behind them (levels, coins, meta place, clocks, drag tuning,
// timing assets, deck, theme, language, home messages, status texts), and "Clear All Data" ending in a first launch.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Engine/EventSystem/EventData.h"
#include "Engine/Widgets/Button.h"
#include "Quillon/Admin/AdminConfirmation.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "Tamber/Tools/Localization.h"
#include "Tamber/UserData/SessionTracker.h"
#include "_Game/AnimationConstants/AnimationAssets.h"
#include "_Game/Common/DeckTypeController.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/GameplayContracts/GameplayContracts.h"
#include "_Game/Gameplay/Piece/Piece.h"
#include "_Game/GlobalSignals/GlobalSignals.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "tests/game_admin/AdminFixture.h"

namespace {

using namespace AdminTesting;
using Kovrin::Tamber::Tools::Language;
namespace Core = Lexaline::Core;

// Every row, by group, as the panel lists them: values first, then actions, each in declaration order.
const std::vector<std::string> GoldenRows = {
    "value Level/Level Set ID", "value Level/Language Code", "value Level/Set Current Level",
    "value Data/Player Name", "value Hint/Amount", "value Coin/Amount", "value Coin/Add Amount",
    "value Deck View/Type", "value Theme/View Type", "value Meta/Place ID", "value Language/Changing Language Code",
    "value PieceDragOffset/Y Offset Multiplier", "value PieceDragOffset/X Offset Multiplier Left",
    "value PieceDragOffset/X Offset Multiplier Right", "value PieceDragOffset/Direction Change Threshold",
    "value PieceDragOffset/Deck Jump Amount", "value PieceDragOffset/Board Jump Amount",
    "value PieceDragOffset/Jump Duration", "value PieceDragOffset/Jump Decay Distance",
    "value PieceDragOffset/Pixel Drag Threshold", "value PieceDragOffset/Press Scale Duration",
    "value Progressive Event/Progress Amount", "value Progressive Event/Mission Index",
    "value Daily Quest/Progress Amount", "value Daily Quest/Mission Index",
    "value Server Date Utility/Travel Hours", "value Server Date Utility/Travel Days",
    "value Server Date Utility/Travel Seconds",
    "value Swipe/Snap Duration", "value Swipe/Auto Swipe Snap Duration", "value Swipe/Drag Threshold",
    "value Swipe/Snap Bias", "value Select Transition/Scale Duration", "value Select Transition/Fade Duration",
    "value Select Transition/Hold Duration", "value Parallax/Max Offset", "value Parallax/Smooth Speed",
    "value Parallax/Scale", "value Card Flip/Initial Delay", "value Card Flip/Scroll End Delay",
    "value Card Flip/Previous Cards Fade Duration", "value Card Flip/Pause Before Flip",
    "value Card Flip/Flip Half Duration", "value Card Flip/Pause After Flip",
    "value Main Menu Long Press/Hold Duration", "value Main Menu Long Press/Zoom Duration",
    "value Local Date Utility/Travel Hours", "value Local Date Utility/Travel Minutes",
    "value Local Date Utility/Travel Days", "value Local Date Utility/Travel Seconds",
    "action Level/Complete Current Level", "action Level/Next Level", "action Level/Previous Level",
    "action Data/Clear All Data",
    "action Hint/Trigger D6 Reward", "action Hint/Reset Hint Tutorial", "action Hint/Set As Legacy User",
    "action Coin/Add Coins", "action Coin/Reset Coins", "action Coin/Show Status",
    "action Gameplay/Randomly Fill Board From Deck", "action Animations/Replay Entry Animations",
    "action Meta/Replay Unlock Sequence", "action Language/Set Language",
    "action Communication/Level 2", "action Communication/Continue From Level",
    "action Communication/First 9x9 Enter", "action Communication/First 9x9 Complete",
    "action Communication/First 12x12 Enter", "action Communication/First 12x12 Complete",
    "action Communication/7 Days", "action Communication/30 Days", "action Communication/100 Days",
    "action Communication/1 Year", "action Communication/Sunday", "action Communication/Morning",
    "action Communication/Noon", "action Communication/Evening", "action Communication/Night",
    "action Progressive Event/Show Status", "action Progressive Event/Reset All Data",
    "action Progressive Event/Reset Current Mission", "action Progressive Event/Add Progress",
    "action Progressive Event/Set Mission Index", "action Progressive Event/Complete Current Mission",
    "action Progressive Event/Complete All Missions",
    "action Daily Quest/Add Progress To Mission", "action Daily Quest/Add Progress (All Missions)",
    "action Daily Quest/Show Status", "action Daily Quest/Reset Cycle", "action Daily Quest/Force Missed Rewards",
    "action Daily Quest/Claim All",
    "action Daily Gift/Reset Claims", "action Daily Gift/Open Popup", "action Daily Gift/Reset & Open",
    "action Daily Gift/Schedule Notif +5min",
    "action Rate Us/Open Popup", "action In Game Rewarded/Reset Popup Seen",
    "action Server Date Utility/Show Status", "action Server Date Utility/Travel +Hours",
    "action Server Date Utility/Travel -Hours", "action Server Date Utility/Travel +Days",
    "action Server Date Utility/Travel -Days", "action Server Date Utility/Travel +Seconds",
    "action Server Date Utility/Travel -Seconds", "action Server Date Utility/Reset Time Travel",
    "action Local Date Utility/Show Status", "action Local Date Utility/Travel +Hours",
    "action Local Date Utility/Travel -Hours", "action Local Date Utility/Travel +Minutes",
    "action Local Date Utility/Travel -Minutes", "action Local Date Utility/Travel +Days",
    "action Local Date Utility/Travel -Days", "action Local Date Utility/Travel +Seconds",
    "action Local Date Utility/Travel -Seconds", "action Local Date Utility/Reset Time Travel",
};

// Counts the rows whose text starts with the kind and a space. rfind with position 0 tries the
// very start of the string and no other place, so "action" inside a path does not count.
int CountKind(const std::vector<std::string>& rows, const std::string& kind) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                          [&kind](const std::string& row) { return row.rfind(kind + " ", 0) == 0; }));
}

// T has to be named at the call, since no parameter mentions it. Call this after Boot(), which
// fills in the project context; before that the pointer passed in is null. The callers use the
// result without a null check.
template <class T>
T* Service(Context* project) {
    return project->Resolve<T>(nullptr, std::nullopt, true);
}

TEST_F(AdminTest, TheUtilityListsTheGoldenRowsWhileAdminModeIsOn) {
    // Boot() sets the development flag before the game starts, and the utility's rows depend on
    // admin mode being on. That is why the next check is an ASSERT: without admin mode the
    // comparisons after it would say nothing about the list.
    Boot();
    ASSERT_TRUE(Kovrin::Tamber::Admin::SuperUser::IsActive());
    const std::vector<std::string> rows = Rows();
    // The comparison includes the order. Rows() walks the value registry first and the method
    // registry second, so a new row needs its entry at the matching place in GoldenRows, and the
    // counts below move with it: 50 values + 66 actions = 116.
    EXPECT_EQ(rows, GoldenRows);
    EXPECT_EQ(rows.size(), 116u);
    EXPECT_EQ(CountKind(rows, "value"), 50);
    EXPECT_EQ(CountKind(rows, "action"), 66);
    // The defaults the panel shows first.
    EXPECT_EQ(Read("Coin/Add Amount"), AdminValue(std::int64_t{100}));
    // Whole numbers are held as 64-bit integers, so the expected value is spelled with that type.
    // Read() gives an empty value for an unknown path, which means a row that is missing fails
    // here too.
    EXPECT_EQ(Read("Progressive Event/Progress Amount"), AdminValue(std::int64_t{50}));
    EXPECT_EQ(Read("Daily Quest/Progress Amount"), AdminValue(std::int64_t{5}));
    EXPECT_EQ(Read("Local Date Utility/Travel Minutes"), AdminValue(std::int64_t{30}));
    EXPECT_EQ(Read("Server Date Utility/Travel Seconds"), AdminValue(std::int64_t{30}));
    EXPECT_EQ(Read("Level/Level Set ID"), AdminValue(std::string()));
}

// A player's build: the shipped remote key and no development flag, so admin mode is off from the start and the
// utility, though made, has no row on the panel.
TEST_F(AdminTest, AReleaseConfigurationStartsWithAdminModeOffAndNoRows) {
    // With the flag false the utility is still made, as Boot() asserts that it can be resolved.
    // What is missing is its registration, not the object.
    Boot(false);
    EXPECT_FALSE(Engine::BuildInfo::Current().isDevelopmentBuild);
    EXPECT_FALSE(Kovrin::Tamber::Admin::SuperUser::IsActive());
    EXPECT_TRUE(Rows().empty());
    // Rows() counts what this project and this utility registered. The two lookups by path would
    // also find a row that was registered by some other owner.
    EXPECT_EQ(AdminMethodRegistry::TryGetMethod("Level/Next Level"), nullptr);
    EXPECT_EQ(AdminValueRegistry::GetMemberByPath("Coin/Amount"), nullptr);
}

// The gesture switches admin mode on in the middle of a run: the utility, a plain project service made long before,
// lists every row at once, and a row works on the live service.
TEST_F(AdminTest, AdminModeSwitchedOnDuringARunListsTheUtilityRowsAtOnce) {
    Boot(false);
    ASSERT_TRUE(StepUntilScene("MainMenu"));
    // An empty list just before the switch is what gives the comparison after it a meaning: the
    // rows can then come from Activate() alone.
    ASSERT_TRUE(Rows().empty());
    Kovrin::Tamber::Admin::SuperUser::Activate();
    ASSERT_TRUE(Kovrin::Tamber::Admin::SuperUser::IsActive());
    // No frame is stepped between Activate() and this line, so the registration has to happen
    // inside that call. The order must also match that of a development build.
    EXPECT_EQ(Rows(), GoldenRows);
    Press("Level/Next Level");
    // A new player stands at level 1, so one press of Next Level gives 2. This shows that the late
    // rows are bound to the service the game is running with.
    EXPECT_EQ(Service<Lexaline::Player::IPlayerLevelDataProvider>(project)->CurrentLevelIndex(), 2);
}

TEST_F(AdminTest, LevelRowsMoveThePlayerAndLoadTheGameplayScene) {
    Boot();
    ASSERT_TRUE(StepUntilScene("MainMenu"));
    auto* levels = Service<Lexaline::Player::IPlayerLevelDataProvider>(project);
    // The starting level is asserted because the steps below count from it: 1 stays 1, then 2,
    // back to 1, and last 12.
    ASSERT_EQ(levels->CurrentLevelIndex(), 1);

    // At level 1 there is no previous level: only the warning.
    Press("Level/Previous Level");
    EXPECT_TRUE(log.Contains("Already at the first level. Cannot go to previous level."));
    EXPECT_EQ(levels->CurrentLevelIndex(), 1);
    // One frame gives a wrongly requested scene change the chance to show before the scene name is
    // checked.
    driver.Step();
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name, "MainMenu");

    // A marker in the in-level domain stands for the saved state of a level in progress. Moving to
    // another level has to drop it, or the new level would meet the old one's data.
    Core::PersistentDataService::SaveData("probe", 1, Core::PersistentDataService::InLevelDataDomain);
    Press("Level/Next Level");
    EXPECT_EQ(levels->CurrentLevelIndex(), 2);
    // Checked before a frame is stepped: the level index and the stored data change within the
    // press itself, while the scene follows within three frames.
    EXPECT_FALSE(Core::PersistentDataService::DataExists("probe", Core::PersistentDataService::InLevelDataDomain));
    EXPECT_TRUE(StepUntilScene("Gameplay", 3));

    Press("Level/Previous Level");
    EXPECT_EQ(levels->CurrentLevelIndex(), 1);

    Write("Level/Set Current Level", std::int64_t{12});
    EXPECT_EQ(levels->CurrentLevelIndex(), 12);
    // The row reads back the level the player is now on, here the same 12 that was written.
    EXPECT_EQ(Read("Level/Set Current Level"), AdminValue(std::int64_t{12}));
    EXPECT_TRUE(StepUntilScene("Gameplay", 3));
}

TEST_F(AdminTest, CoinRowsSetAddAndResetTheBalance) {
    Boot();
    auto* coins = Service<Lexaline::GameplayContracts::Coin::ICoinData>(project);
    // Brings the balance to 900 from whatever the game starts with; a start of 100, for example,
    // adds 800. It happens before the watcher is attached, so this change is not recorded.
    coins->AddCoins(900 - coins->CoinAmount());
    std::vector<int> seen;
    // Notes the balance as it stands while the notice is being delivered. The service must
    // therefore have updated its amount before it calls its listeners, or the old number would be
    // recorded.
    struct Watch {
        Lexaline::GameplayContracts::Coin::ICoinData* coins;
        std::vector<int>* seen;
        void On() { seen->push_back(coins->CoinAmount()); }
    } watch{coins, &seen};
    coins->CoinAmountChanged().push_back(ENGINE_CALLBACK(&watch, Watch, On));

    Write("Coin/Amount", std::int64_t{250});  // one AddCoins(-650)
    EXPECT_EQ(coins->CoinAmount(), 250);
    // One entry means one notice: the row goes from 900 to 250 in a single change and does not
    // pass through 0 on the way.
    EXPECT_EQ(seen, std::vector<int>{250});
    EXPECT_TRUE(log.Contains("Coin amount set to: 250"));

    // This row holds a number for the button and leaves the balance alone. The press then adds it:
    // 250 + 40 = 290.
    Write("Coin/Add Amount", std::int64_t{40});
    Press("Coin/Add Coins");
    EXPECT_TRUE(log.Contains("Added 40 coins. New balance: 290"));
    EXPECT_EQ(Read("Coin/Amount"), AdminValue(std::int64_t{290}));
    Press("Coin/Show Status");
    EXPECT_TRUE(log.Contains("[Coin Admin] Balance: 290"));
    Press("Coin/Reset Coins");
    EXPECT_EQ(coins->CoinAmount(), 0);
    EXPECT_EQ(Read("Coin/Amount"), AdminValue(std::int64_t{0}));
    EXPECT_TRUE(log.Contains("Coins reset to 0."));
    // The callback points at a local object, so it has to go before the test body ends; a later
    // coin notice would otherwise call into a dead object. Clearing empties the whole list,
    // including listeners of the game, so coin checks that rely on them belong above this line.
    coins->CoinAmountChanged().clear();
}

TEST_F(AdminTest, MetaPlaceZeroIsIgnoredButLogged) {
    Boot();
    auto* meta = Service<Lexaline::MetaContracts::IMetaPlaceProvider>(project);
    // Taken from the running game rather than written as a number, so the test does not depend on
    // which place a new player starts at.
    const int before = meta->CurrentPlaceIndex();
    Write("Meta/Place ID", std::int64_t{0});
    EXPECT_EQ(meta->CurrentPlaceIndex(), before);
    // The log line repeats the number that was typed. It is no sign that the place changed, which
    // the check before it rules out.
    EXPECT_TRUE(log.Contains("Meta place set to: 0"));

    Press("Meta/Replay Unlock Sequence");
    // The sequence is replayed by marking the current place as waiting to be unlocked; the place
    // index itself is not moved forward.
    EXPECT_EQ(meta->PendingUnlockIndex(), meta->CurrentPlaceIndex());
    EXPECT_TRUE(log.Contains("Pending unlock set to place " + std::to_string(meta->CurrentPlaceIndex()) +
                             ". Reloading..."));
}

TEST_F(AdminTest, ClockRowsTravelAndShowTheStatus) {
    Boot();
    // The amount is written out even though 30 is the row's default, so the arithmetic below does
    // not hang on that default.
    Write("Local Date Utility/Travel Minutes", std::int64_t{30});
    const Engine::DateTime before = Core::LocalDateUtility::Now();
    Press("Local Date Utility/Travel -Minutes");
    EXPECT_EQ(Core::LocalDateUtility::TimeTravelled(), Engine::TimeSpan::FromMinutes(-30));
    // Going back makes the new reading smaller, hence before minus now. The match is exact, so the
    // clock must not advance between the two readings, and no frame is stepped here.
    EXPECT_EQ(before - Core::LocalDateUtility::Now(), Engine::TimeSpan::FromMinutes(30));
    const Engine::DateTime now = Core::LocalDateUtility::Now();
    EXPECT_TRUE(log.Contains("[LocalDateUtility Admin] Now: " + now.ToIsoString()));
    // The line break closes the number. Without it an expected "Hour: 1" would also be found in
    // "Hour: 12".
    EXPECT_TRUE(log.Contains("[LocalDateUtility Admin] Hour: " + std::to_string(now.Hour()) + "\n"));
    EXPECT_TRUE(log.Contains("[LocalDateUtility Admin] TimeTravelled: -00:30:00"));

    // The days amount was not written, so its default of 1 applies. Journeys add up: +24:00:00 on
    // top of -00:30:00 leaves 23:30:00, which the log prints without a day part.
    Press("Local Date Utility/Travel +Days");
    EXPECT_EQ(Core::LocalDateUtility::TimeTravelled(), Engine::TimeSpan::FromDays(1) - Engine::TimeSpan::FromMinutes(30));
    EXPECT_TRUE(log.Contains("[LocalDateUtility Admin] TimeTravelled: 23:30:00"));
    Press("Local Date Utility/Reset Time Travel");
    EXPECT_EQ(Core::LocalDateUtility::TimeTravelled(), Engine::TimeSpan());

    // Uses the default of one hour. The expected text spans a line break to pin the order of the
    // two status lines, and it stops after the label because the request state is not what this
    // test is about.
    Press("Server Date Utility/Travel +Hours");
    EXPECT_TRUE(log.Contains("[ServerDateUtility Admin] TimeTravelled: 01:00:00\n[ServerDateUtility Admin] "
                             "IsRequesting: "));
    EXPECT_TRUE(log.Contains("[ServerDateUtility Admin] UtcNow: "));
    Press("Server Date Utility/Reset Time Travel");
    EXPECT_TRUE(log.Contains("[ServerDateUtility Admin] TimeTravelled: 00:00:00"));
}

// The drag rows write the drag's statics, which the piece reads on its next press and drag; reading a row gives the
// utility's own copy (0 until written), not the live value.
TEST_F(AdminTest, DragTuningRowsWriteTheLiveDragValues) {
    using Lexaline::Gameplay::PieceDragOffsetValues;
    // The drag values are statics, but the fixture resets them before and after each test, so
    // nothing has to be put back at the end here.
    Boot();
    // The two numbers differ on purpose: the utility's copy is still 0 while the live duration is
    // 0.1. Reading the row does not tell what the drag currently uses.
    EXPECT_EQ(Read("PieceDragOffset/Press Scale Duration"), AdminValue(0.0f));
    EXPECT_FLOAT_EQ(PieceDragOffsetValues::PressScaleDuration, 0.1f);
    // Pairs a row's path with the address of the static it must change, so the loop can look at
    // the live value directly and not through the row.
    const std::pair<const char*, float*> rows[] = {
        {"PieceDragOffset/Y Offset Multiplier", &PieceDragOffsetValues::YOffsetMultiplier},
        {"PieceDragOffset/X Offset Multiplier Left", &PieceDragOffsetValues::XOffsetMultiplierLeft},
        {"PieceDragOffset/X Offset Multiplier Right", &PieceDragOffsetValues::XOffsetMultiplierRight},
        {"PieceDragOffset/Direction Change Threshold", &PieceDragOffsetValues::DirectionChangeThreshold},
        {"PieceDragOffset/Deck Jump Amount", &PieceDragOffsetValues::DeckJumpAmount},
        {"PieceDragOffset/Board Jump Amount", &PieceDragOffsetValues::BoardJumpAmount},
        {"PieceDragOffset/Jump Duration", &PieceDragOffsetValues::JumpDuration},
        {"PieceDragOffset/Jump Decay Distance", &PieceDragOffsetValues::JumpDecayDistance},
        {"PieceDragOffset/Press Scale Duration", &PieceDragOffsetValues::PressScaleDuration},
    };
    // The number grows by 1 per row, from 1.5 for the first to 9.5 for the ninth. A row wired to a
    // neighbour's static would leave its own one with a different value and fail. Halves are exact
    // in a float, so the read-back can be compared with plain equality.
    float value = 1.5f;
    for (const auto& [path, live] : rows) {
        Write(path, value);
        EXPECT_FLOAT_EQ(*live, value) << path;
        EXPECT_EQ(Read(path), AdminValue(value)) << path;
        value += 1;
    }
    // The utility keeps its copy when the live value changes elsewhere (a gameplay scene's tuning record).
    PieceDragOffsetValues::YOffsetMultiplier = 0.25f;
    // 1.5 is what the first turn of the loop wrote to this row. The 0.25 set directly on the
    // static does not reach the utility's copy.
    EXPECT_EQ(Read("PieceDragOffset/Y Offset Multiplier"), AdminValue(1.5f));
}

// A value written in the panel while a level is on screen is what the next drag of a deck piece uses: with no right
// lead the piece only follows the finger, and the lead grows with the written multiplier.
TEST_F(AdminTest, TheNextDragOfAPieceUsesTheWrittenTuning) {
    using Lexaline::Gameplay::Piece;
    Boot();
    ASSERT_TRUE(StepUntilScene("MainMenu"));
    // Writing the level row is also the way into the gameplay scene, where the deck pieces are
    // made.
    Write("Level/Set Current Level", std::int64_t{3});
    ASSERT_TRUE(StepUntilScene("Gameplay", 3));
    driver.Step(120);  // the entry animations settle
    constexpr float kStep = 1;
    // Performs one whole gesture, from press to release, with the given right lead and returns how
    // far the piece moved in x. The lead is written before the press, so the gesture starts with
    // the new tuning.
    auto dragRight = [this](float lead) -> float {
        Write("PieceDragOffset/X Offset Multiplier Right", lead);
        // The vertical lead is switched off to keep the drag horizontal; the measurement looks at
        // x alone.
        Write("PieceDragOffset/Y Offset Multiplier", 0.0f);
        Piece* piece = nullptr;
        // The piece is searched for again in each gesture instead of being kept from the last one.
        // It must lie in the deck and have a drag handler that is enabled; the null check has to
        // come before Enabled().
        for (Piece* candidate : Engine::GameObject::FindObjectsOfType<Piece>()) {
            if (candidate->GetPositionState() == Lexaline::GameplayContracts::PositionState::InDeck &&
                candidate->DragHandler() && candidate->DragHandler()->Enabled()) {
                piece = candidate;
                break;
            }
        }
        // ASSERT macros return without a value and so do not compile in a lambda that returns
        // float. ADD_FAILURE records the failure, and the 0 lets the caller go on.
        if (!piece) {
            ADD_FAILURE() << "no deck piece to drag";
            return 0;
        }
        // The piece's own x and y serve as the pointer position, so the finger goes down at the
        // piece's position and the later offset of kStep is the finger's whole travel.
        const Engine::Vector3 world = piece->GetGameObject()->WorldPosition();
        Engine::PointerEventData data;
        data.position = {world.x, world.y};
        piece->DragHandler()->OnPointerDown(data);
        piece->DragHandler()->OnBeginDrag(data);
        // Taken after the press and the start of the drag, so a shift of the piece caused by those
        // two events is not counted as movement.
        const float before = piece->GetGameObject()->WorldPosition().x;
        // A short drag, so that the piece and its lead stay whole on the screen (a drag past its edge stops there).
        data.position = {world.x + kStep, world.y};
        // The lead eases in over the drag's events: the finger holds still until it has.
        for (int frame = 0; frame < 30; ++frame) {
            // The same position is sent again in each of the 30 frames. The easing needs the drag
            // event as well as the frame, so stepping alone would not bring the lead to its full
            // size.
            piece->DragHandler()->OnDrag(data);
            driver.Step();
        }
        // Measured while the finger is still down, since the piece may leave this position once it
        // is released.
        const float moved = piece->GetGameObject()->WorldPosition().x - before;
        piece->DragHandler()->OnEndDrag(data);
        piece->DragHandler()->OnPointerUp(data);
        // Gives the released piece 60 frames to come to rest before the next gesture looks for a
        // deck piece.
        driver.Step(60);
        return moved;
    };
    // Without a lead the piece keeps to the finger; the lead then adds in proportion to the written multiplier.
    const float followOnly = dragRight(0);
    // Subtracting the movement without a lead leaves the part that the multiplier adds.
    const float lead10 = dragRight(10) - followOnly;
    const float lead30 = dragRight(30) - followOnly;
    // With a lead of 0 the piece covers the finger's distance to within 1.25 percent.
    EXPECT_NEAR(followOnly, kStep, 0.0125f * kStep);
    // The lead must be larger than that same tolerance, otherwise the ratio below would compare
    // noise with noise.
    EXPECT_GT(lead10, 0.0125f * kStep);
    // Three times the multiplier gives three times the lead, within 5 percent of the larger one.
    // If lead10 were 0.2, lead30 would have to lie between about 0.571 and 0.632.
    EXPECT_NEAR(lead30, 3 * lead10, 0.05f * lead30);
}

TEST_F(AdminTest, TimingRowsChangeTheSharedAssetsAtOnce) {
    Boot();
    // These are the assets the game itself reads, so a write through a row can be checked on them
    // without a reload or a frame.
    auto& assets = Lexaline::AnimationConstants::ShippedAssets();
    const std::pair<const char*, float> defaults[] = {
        {"Swipe/Snap Duration", 0.3f},          {"Swipe/Drag Threshold", 10},
        {"Swipe/Snap Bias", 0.25f},             {"Select Transition/Scale Duration", 0.7f},
        {"Parallax/Max Offset", 24},            {"Parallax/Scale", 1.1f},
        {"Card Flip/Initial Delay", 1.0f},      {"Card Flip/Pause After Flip", 0.5f},
        {"Main Menu Long Press/Hold Duration", 0.5f}, {"Main Menu Long Press/Zoom Duration", 0.26f},
    };
    // Unlike the drag rows, which read 0 until written, these rows show the assets' values from
    // the start.
    for (const auto& [path, value] : defaults) EXPECT_EQ(Read(path), AdminValue(value)) << path;
    // The three new numbers differ from the values put back at the end, so a write that did
    // nothing would be noticed.
    Write("Swipe/Snap Duration", 0.9f);
    Write("Card Flip/Flip Half Duration", 0.45f);
    Write("Main Menu Long Press/Zoom Duration", 0.75f);
    EXPECT_FLOAT_EQ(assets.MetaPopup->SnapDuration(), 0.9f);
    EXPECT_FLOAT_EQ(assets.MetaPopup->UnlockFlipHalfDuration(), 0.45f);
    EXPECT_FLOAT_EQ(assets.MainMenuMetaTransition->ReverseZoomDuration(), 0.75f);
    // Put back for the other tests of this program (the shipped set lives as long as the player).
    Write("Swipe/Snap Duration", 0.3f);
    // The checks above are EXPECTs, so a mismatch does not end the test early and these restoring
    // lines still run.
    Write("Card Flip/Flip Half Duration", 0.3f);
    Write("Main Menu Long Press/Zoom Duration", 0.26f);
}

TEST_F(AdminTest, DeckThemeAndLanguageRowsSwitchOnlyOnAChange) {
    Boot();
    Write("Deck View/Type", std::string("Scrollable"));
    EXPECT_EQ(Lexaline::Common::DeckTypeController::GetDeckType(), Lexaline::Common::DeckType::Scrollable);
    Write("Deck View/Type", std::string("Scrollable"));
    // The second write of the same type adds no log line. The count of 1 also shows that the
    // player did not start with Scrollable, because then the first write would have been no change
    // either and the count would be 0.
    EXPECT_EQ(LogCount("Deck type set to: Scrollable"), 1);

    Write("Theme/View Type", std::string("Warm"));
    EXPECT_EQ(Lexaline::Art::ViewTypeData::GetViewType(), Lexaline::Art::ViewType::Warm);
    EXPECT_TRUE(log.Contains("View type set to: Warm"));

    // Covers a plain code, a code in capitals, and an unknown one that falls back to English. The
    // unknown code comes after German, so the fallback has to change the language and cannot pass
    // by leaving it alone.
    const std::pair<const char*, Language> languages[] = {
        {"tr", Language::Turkish}, {"DE", Language::German}, {"xx", Language::English}};
    for (const auto& [code, language] : languages) {
        Write("Language/Changing Language Code", std::string(code));
        // Writing the code does not finish the job; the language is checked after the button that
        // applies it.
        Press("Language/Set Language");
        EXPECT_EQ(Core::LocalizationController::GetLanguage(), language) << code;
        EXPECT_TRUE(log.Contains("Language set to: " +
                                 std::string(*Kovrin::Tamber::Tools::LanguageName(language))))
            << code;
    }
}

// Each Communication row sends its pair of keys, and every pair has its text in all seven languages.
TEST_F(AdminTest, CommunicationRowsSendTheirKeysWhichHaveTextsInEveryLanguage) {
    Boot();
    // Copies both keys into its own strings during the call, so they can be compared after the
    // signal object is gone.
    struct Heard {
        std::vector<std::pair<std::string, std::string>> keys;
        void On(Lexaline::GlobalSignals::Communication::TestCommunicationText& signal) {
            keys.emplace_back(signal.TitleKey(), signal.SubtitleKey());
        }
    } heard;
    using Signal = Lexaline::GlobalSignals::Communication::TestCommunicationText;
    project->FollowEvent<Signal>(ENGINE_CALLBACK(&heard, Heard, On), nullptr);
    Press("Communication/Level 2");
    Press("Communication/Night");
    // The listener is a local object, so it is detached before the test goes on. The callback is
    // built again from the same object and method to name the listener being removed.
    project->UnfollowEvent<Signal>(ENGINE_CALLBACK(&heard, Heard, On), nullptr);
    // The pairs stand in the order of the presses, and a press that sent its signal twice would
    // add a third pair and fail.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"lexaline_comm_level_2_title", "lexaline_comm_level_2_subtitle"},
        {"lexaline_comm_night_title", "lexaline_comm_night_subtitle"}};
    EXPECT_EQ(heard.keys, expected);

    // Written out by hand: a language added to the game needs its entry here to be covered. The
    // ids below come from the utility itself, so a new id is picked up without a change.
    const Language languages[] = {Language::English, Language::French, Language::German, Language::Italian,
                                  Language::Russian, Language::Spanish, Language::Turkish};
    for (const char* id : AdminUtility::CommunicationIds) {
        for (const char* part : {"_title", "_subtitle"}) {
            const std::string key = std::string("lexaline_comm_") + id + part;
            for (const Language language : languages) {
                // The language is passed along with the key, so the texts are looked up without
                // switching the game's own language.
                const std::string text = Core::LocalizationController::GetLocalizedText(key, language);
                // A lookup without a text can show itself in three ways: an empty string, the key
                // handed back, or the placeholder text. Any one of them fails, and the message
                // names the key and the language.
                EXPECT_FALSE(text.empty() || text == key || text == Kovrin::Tamber::Tools::MissingText)
                    << key << " in " << *Kovrin::Tamber::Tools::LanguageName(language);
            }
        }
    }
}

TEST_F(AdminTest, StatusRowsDescribeTheLiveEvents) {
    Boot();
    Press("Progressive Event/Show Status");
    // Labels are checked with their line breaks and indents, while the values after them are left
    // open because they depend on the state of the event.
    EXPECT_TRUE(log.Contains("[ProgressiveEvent Admin] Status:\n  Enabled: "));
    EXPECT_TRUE(log.Contains("\n  AllComplete: "));
    EXPECT_TRUE(log.Contains("\n  Progress: "));
    Press("Daily Quest/Show Status");
    EXPECT_TRUE(log.Contains("[Daily Quest Admin] "));
    EXPECT_TRUE(log.Contains(" missions:"));
    // The test does not wait for the main menu, so what it checks is that the request was made and
    // logged, not that a popup opened.
    Press("Daily Gift/Reset & Open");
    EXPECT_TRUE(log.Contains("[Daily Gift Admin] Reset + force-open requested (main menu only)."));
}

// The files under the data folder, as paths relative to it.
std::vector<std::string> FilesUnder(const std::string& folder) {
    // The folder must exist, as the directory iterator throws otherwise.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Directories are left out, so an empty folder that stays behind does not count as a file.
        if (!entry.is_directory()) files.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    // A directory is walked in no fixed order; sorting makes the result comparable with a written
    // list.
    std::sort(files.begin(), files.end());
    return files;
}

// "Clear All Data" asks first: cancelled, nothing is touched.
TEST_F(AdminTest, ClearAllDataAsksFirstAndACancelKeepsEverything) {
    Boot();
    ASSERT_TRUE(StepUntilScene("MainMenu"));
    Write("Coin/Amount", std::int64_t{900});
    Press("Data/Clear All Data");
    // The press opens the question within the call, without a frame in between. The pointer is
    // asserted because the cancel button is reached through it.
    auto* question = Kovrin::Quillon::Admin::AdminConfirmation::Current();
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(Engine::Application::QuitRequested());
    // The stored deck type stands for the preferences as a whole: it is there while the question
    // is open and must still be there after the cancel.
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("DeckType"));
    question->CancelButton()->onClick.Invoke();
    driver.Step();
    // The question is gone after one frame, so the pointer taken above is not used from here on.
    EXPECT_EQ(Kovrin::Quillon::Admin::AdminConfirmation::Current(), nullptr);
    EXPECT_FALSE(Engine::Application::QuitRequested());
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("DeckType"));
    EXPECT_EQ(Read("Coin/Amount"), AdminValue(std::int64_t{900}));
}

// Confirmed, the whole install is wiped and the app quits; the quit sequence (a pause, then the quit, as the
// executable ends) writes nothing back, so the data folder keeps nothing of the player, and the next start knows
// nothing of them.
TEST_F(AdminTest, ClearAllDataConfirmedLeavesNothingBehindAndTheNextStartIsAFirstLaunch) {
    Boot();
    ASSERT_TRUE(StepUntilScene("MainMenu"));
    // Coins and level are moved away from what a new player has; otherwise a start that remembered
    // them could not be told from a first launch.
    Write("Coin/Amount", std::int64_t{900});
    Press("Level/Next Level");
    driver.Step(5);
    ASSERT_EQ(Service<Lexaline::Player::IPlayerLevelDataProvider>(project)->CurrentLevelIndex(), 2);
    // The count after a first start, kept for the end. If it is 1 here, a next start that still
    // knew the player would give 2, while a wiped one gives 1 again.
    const int firstSessions = Kovrin::Tamber::Core::SessionTracker::GetSessionCount();
    Press("Data/Clear All Data");
    ASSERT_NE(Kovrin::Quillon::Admin::AdminConfirmation::Current(), nullptr);
    Kovrin::Quillon::Admin::AdminConfirmation::Current()->ConfirmButton()->onClick.Invoke();
    driver.Step(5);  // frames after the clearing, before the quit
    // The request alone does not end the run: frames go on until the driver quits, and nothing may
    // be written back in them.
    EXPECT_TRUE(Engine::Application::QuitRequested());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("DeckType"));
    driver.Pause(true);
    driver.Quit();

    // Only the emptied preferences file stays, with no entry in it.
    EXPECT_EQ(FilesUnder(driver.DataDirectory()), std::vector<std::string>{"prefs.json"});
    // Reads the file from disk rather than through PlayerPrefs, so the check concerns what was
    // really left behind.
    std::ifstream prefs(std::filesystem::path(driver.DataDirectory()) / "prefs.json");
    const std::string text(std::istreambuf_iterator<char>(prefs), {});
    // This compares text, so it depends on the spacing the preferences file is written with; a
    // change of that format needs a change here.
    EXPECT_NE(text.find("\"entries\": {}"), std::string::npos) << text;

    driver.Restart();
    // A restart within one process keeps the static state a new process would not have, so the
    // shell, the admin registries and the persistent data setup are reset by hand before booting.
    ShellTesting::ResetShellState();
    ResetAdminState();
    Kovrin::Tamber::Core::PersistentData::Configure({});
    // Boot() also replaces the project and admin pointers; services taken from the earlier project
    // must not be used after the restart.
    Boot();
    EXPECT_EQ(Kovrin::Tamber::Core::SessionTracker::GetSessionCount(), firstSessions);
    EXPECT_EQ(Service<Lexaline::Player::IPlayerLevelDataProvider>(project)->CurrentLevelIndex(), 1);
    // Says that the 900 coins are gone without fixing the amount a new player gets.
    EXPECT_NE(Service<Lexaline::GameplayContracts::Coin::ICoinData>(project)->CoinAmount(), 900);
}

// The rows that stand for a live value show it, however it changed: when the panel opens and after each action.
TEST_F(AdminTest, RowsOfLiveValuesShowTheCurrentValueNotTheLastOneTyped) {
    Boot();
    ASSERT_TRUE(StepUntilScene("MainMenu"));
    auto* hints = Service<Lexaline::GameplayContracts::Hint::IHintData>(project);
    Write("Hint/Amount", std::int64_t{0});
    // Changes the amount behind the panel's back. A row that kept the typed number would still
    // read 0.
    hints->AddHintFromRewardedVideo();
    EXPECT_EQ(Read("Hint/Amount"), AdminValue(std::int64_t{hints->HintAmount()}));
    // Needed next to the comparison above: if the reward had added nothing, both sides would be 0
    // and a remembered value would pass unnoticed.
    EXPECT_GT(hints->HintAmount(), 0);

    Write("Level/Set Current Level", std::int64_t{10});
    ASSERT_TRUE(StepUntilScene("Gameplay", 3));
    // The row was last typed as 10, and this button moves the player on, so the row must now read
    // 11.
    Press("Level/Next Level");
    EXPECT_EQ(Read("Level/Set Current Level"), AdminValue(std::int64_t{11}));

    auto* coins = Service<Lexaline::GameplayContracts::Coin::ICoinData>(project);
    Write("Coin/Amount", std::int64_t{300});
    // The service is called directly and no row is involved: 300 + 25 = 325.
    coins->AddCoins(25);
    EXPECT_EQ(Read("Coin/Amount"), AdminValue(std::int64_t{325}));

    Lexaline::Common::DeckTypeController::SetDeckType(Lexaline::Common::DeckType::Scrollable);
    // Compared by the text the panel would show, the same name that is written to this row to
    // choose the type.
    EXPECT_EQ(Kovrin::Quillon::Admin::AdminValueText(Read("Deck View/Type")), "Scrollable");
}

}  // namespace
