// The player records: level progress through wins with the board-size marks, the streak and the SDK progress; set
// changes and the level in progress; the admin jump; the preferences with the audio hooks; the version tracking.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/GlobalSignals/VersionTracking/VersionTrackingSignals.h"
#include "_Game/Player/PreferencesData.h"
#include "_Game/Player/VersionTracking/Data.h"
#include "tests/game_catalogue/CatalogueFixture.h"

namespace {

using namespace CatalogueTesting;
using Kovrin::Tamber::GameData::Analytics;
using Kovrin::Tamber::Core::UserData;
using Lexaline::Core::PersistentDataService;
using Lexaline::GlobalSignals::Level::LevelCompleted;
using Lexaline::Player::PlayerLevelData;
using Lexaline::Player::PreferencesData;

// Sends wins and direct calls at the player records and compares what the live objects answer with
// what was saved and what reached the analytics sink. Constructing the fixture installs the sink
// before a context exists, so keys written while a context starts are caught too. The progress
// tests build the standard context with Start, and the broken catalogue and version tests assemble
// their own because they need other bindings. A teardown followed by a new context plays the part
// of a relaunch: live state is gone, saved data stays.
class PlayerRecordsTest : public CatalogueTest {
protected:
    PlayerRecordsTest() {
        // The map keeps only the last value written per key, so a test reads the state after its
        // latest step and not a history of writes.
        Analytics::CustomKeySink = [this](std::string_view key, std::string_view value) {
            customKeys[std::string(key)] = std::string(value);
        };
        // With the fetch ended, Start takes the set of the current language instead of the last
        // played one, which is why tests here can count on EN_LevelCollection_5.
        Kovrin::Tamber::Core::RemoteConfigManager::FetchStatus = false;
    }
    // The sink is static and its lambda holds this, so it has to be dropped before the fixture is
    // gone.
    ~PlayerRecordsTest() override { Analytics::CustomKeySink = nullptr; }

    // The project-like context with the fixture set loaded (1 6x6, 4 9x9, 7 12x12, 8 15x15, 12 9x9, 15 12x12).
    void StartWithFixture() {
        // Start comes first because it loads the language set; the fixture set then replaces it
        // and gives the known board sizes below.
        Start();
        ASSERT_TRUE(Catalogue().SetLevelCollection("EN_Fixture", SourceText("tests/game_levels/fixtures/EN_Fixture.json")));
    }
    // The signal carries no level, so a win counts for the current level. Repeated wins therefore
    // walk through the levels: from 7, three wins end at 10.
    void Win() { Get<Probe>()->Send<LevelCompleted>(); }
    // Reads the record through the persistence service and not from the live object, so a change
    // that was made but not saved would show.
    static PlayerLevelData::SaveableData Saved() {
        return PersistentDataService::GetData<PlayerLevelData::SaveableData>(PlayerLevelData::SaveKey);
    }

    std::map<std::string, std::string> customKeys;
};

// SDK progress starts at 0 and then follows the new level index, not the number of wins: the first
// win moves level 1 to 2 and reports 2, the second reports 3.
TEST_F(PlayerRecordsTest, AFreshInstallMovesToLevelTwoOnTheFirstWinAndSavesTheRecord) {
    Start();
    auto& player = PlayerLevels();
    EXPECT_EQ(player.CurrentLevelIndex(), 1);
    EXPECT_EQ(customKeys["player_level"], "1");
    EXPECT_FALSE(player.JustCompletedFirstLevel());
    ASSERT_EQ(UserData::GetProgress(), 0);

    Win();
    EXPECT_EQ(player.CurrentLevelIndex(), 2);
    EXPECT_TRUE(player.JustCompletedFirstLevel());
    EXPECT_EQ(UserData::GetProgress(), 2);
    EXPECT_EQ(customKeys["player_level"], "2");
    EXPECT_EQ(Saved()._currentLevelIndex, 2);
    EXPECT_EQ(Saved()._lastPlayedSetName, "EN_LevelCollection_5");
    // Pins the short keys of the saved form, since a changed key would leave existing saves
    // unread. The board-size marks are absent here because they live under keys of their own.
    EXPECT_EQ(Kovrin::Tamber::Tools::TamberJson::Serialize(Saved()), R"({"l":2,"s":"EN_LevelCollection_5"})");

    Win();
    EXPECT_EQ(UserData::GetProgress(), 3);
    player.ClearJustCompletedFirstLevel();
    EXPECT_FALSE(player.JustCompletedFirstLevel());
}

TEST_F(PlayerRecordsTest, BoardSizeMarksAreWrittenByTheFirstWinOfTheirSizeAndTheStreakCountsFromThe12x12) {
    StartWithFixture();
    auto& player = PlayerLevels();
    // Starts on an oblong board: 6x9 has a side of nine, yet winning it must not set the 9x9 mark.
    player.SetCurrentLevelIndex(3);
    Win();  // level 3, 6x9
    EXPECT_FALSE(player.First9x9Completed());
    Win();  // level 4, 9x9
    EXPECT_TRUE(player.First9x9Completed());
    EXPECT_FALSE(player.First12x12Completed());
    player.SetCurrentLevelIndex(7);
    Win();  // 12x12: the win that makes the mark counts
    EXPECT_TRUE(player.First12x12Completed());
    EXPECT_EQ(player.LevelStreakAfter12x12(), 1);
    // Once the 12x12 mark exists, board size no longer matters for the streak: these wins are on
    // level 8, a 15x15, and level 9, and take it from 1 to 3.
    Win();
    Win();
    EXPECT_EQ(player.LevelStreakAfter12x12(), 3);
    EXPECT_EQ(player.CurrentLevelIndex(), 10);

    // A relaunch keeps the marks and the level, and counts the streak again from 0.
    _context->Teardown();
    Start();
    // The relaunch loaded the language set again, so the fixture set must be put back before the
    // next win.
    ASSERT_TRUE(Catalogue().SetLevelCollection("EN_Fixture", SourceText("tests/game_levels/fixtures/EN_Fixture.json")));
    EXPECT_EQ(PlayerLevels().CurrentLevelIndex(), 10);
    EXPECT_TRUE(PlayerLevels().First12x12Completed());
    EXPECT_EQ(PlayerLevels().LevelStreakAfter12x12(), 0);
    // The mark survived the relaunch, so this first win counts at once, without another 12x12
    // having to be completed.
    Win();
    EXPECT_EQ(PlayerLevels().LevelStreakAfter12x12(), 1);
}

TEST_F(PlayerRecordsTest, AnAdminJumpMarksTheFirstBoardSizesItPasses) {
    StartWithFixture();  // first 9x9: level 4; first 12x12: level 7
    // A size is marked only when the jump lands beyond its first level. Jumping to 4 leaves the
    // 9x9 on level 4 still to be played, so no mark; jumping to 5 passes it. The same holds for
    // the 12x12 at 7 and 8.
    const struct {
        int jumpTo;
        bool nine, twelve;
    } rows[] = {{4, false, false}, {5, true, false}, {7, true, false}, {8, true, true}};
    for (const auto& row : rows) {
        // Marks are stored and outlast a row, so without these deletes one made for an earlier row
        // could pass as the work of the current one.
        PersistentDataService::DeleteData(PlayerLevelData::First9x9Key);
        PersistentDataService::DeleteData(PlayerLevelData::First12x12Key);
        PlayerLevels().MarkBoardSizesCompletedForLevel(row.jumpTo);
        EXPECT_EQ(PlayerLevels().First9x9Completed(), row.nine) << row.jumpTo;
        EXPECT_EQ(PlayerLevels().First12x12Completed(), row.twelve) << row.jumpTo;
    }
}

TEST_F(PlayerRecordsTest, ChangingThePlayedSetDeletesTheLevelInProgressButTheFirstNameDoesNot) {
    Start();
    auto& player = PlayerLevels();
    auto* probe = Get<Probe>();
    ASSERT_EQ(player.LastPlayedSetName(), "EN_LevelCollection_5");  // stored over the empty default
    // Saved after the start has stored the first set name, so the checks below concern only the
    // two calls that follow: the same name keeps the level, a different one deletes it and sends
    // one reset.
    SaveInLevelData();
    player.SetLastPlayedSetName("EN_LevelCollection_5");
    EXPECT_TRUE(HasInLevelData());
    player.SetLastPlayedSetName("FR_LevelCollection_1");
    EXPECT_FALSE(HasInLevelData());
    EXPECT_EQ(probe->resets, 1);
    EXPECT_EQ(Saved()._lastPlayedSetName, "FR_LevelCollection_1");
}

// A catalogue whose size question fails, as one holding an unreadable board size would.
class FailingLevels : public Lexaline::Levels::ILevelDataProvider {
public:
    const std::string& LevelCollectionName() const override { return _name; }
    Lexaline::Levels::BoardSize GetBoardDimension(int) override {
        // Thrown from the question the win handler asks about the finished level; the other
        // members give empty answers so that this is the only failure in play.
        throw std::runtime_error("Invalid board dimension format: 9X9");
    }
    std::vector<std::string> GetPieces(int, int&, int&) override { return {}; }
    int GetInitiallyOpenedPiecesCount(int, bool) override { return 0; }
    std::vector<int> GetInitiallyOpenedPieceIndices(int, bool) override { return {}; }
    std::vector<std::vector<int>> GetDeckLayout(int) override { return {}; }
    // -1 is the catalogue's answer for a size that no level has.
    int GetFirstLevelIndexWithBoardSize(int) override { return -1; }

private:
    std::string _name = "EN_Broken";
};

TEST_F(PlayerRecordsTest, AWinAdvancesEvenWhenTheBoardSizeCannotBeRead) {
    auto context = std::make_unique<Context>("Player");
    context->AssetInstallers().push_back(std::make_shared<FunctionInstaller>([](Context& c) {
        // The signals are installed before the classes that send or follow them.
        Lexaline::Installers::ProjectGlobalSignalsInstaller{}.Install(c);
        c.Register<FailingLevels>().To<Lexaline::Levels::ILevelDataProvider>().FromNew().NonLazy();
        c.Register<PlayerLevelData>().To<Lexaline::Player::IPlayerLevelDataProvider>().FromNew().NonLazy();
        c.Register<Probe>().ToSelf().FromNew().NonLazy();
    }));
    context->Register();
    context->Initialize();
    context->Resolve<Probe>(nullptr, std::nullopt, true)->Send<LevelCompleted>();
    auto* player = context->Resolve<Lexaline::Player::IPlayerLevelDataProvider>(nullptr, std::nullopt, true);
    EXPECT_EQ(player->CurrentLevelIndex(), 2);
    // The message names level 1 although the player now stands on 2: the size asked for is that of
    // the level just won, and the failure is logged without holding back the advance.
    EXPECT_EQ(LogCount("Board size of level 1 unknown: Invalid board dimension format: 9X9"), 1);
    context->Teardown();
}

TEST_F(PlayerRecordsTest, PreferencesStartAllOnHandThemselvesToTheAudioHooksAndSaveEveryChange) {
    const Lexaline::Player::IPreferencesDataProvider* effectSource = nullptr;
    const Lexaline::Player::IAudioPreferences* audio = nullptr;
    // The hooks are static and these lambdas capture locals by reference, so both are set back to
    // null before the test ends.
    PreferencesData::StartEffectManager = [&](Lexaline::Player::IPreferencesDataProvider& p) { effectSource = &p; };
    PreferencesData::SetAudioPlayerPreferences = [&](Lexaline::Player::IAudioPreferences& p) { audio = &p; };
    {
        // The inner scope ends this object before the second one is created, so what the second
        // one reports must come from saved data.
        PreferencesData preferences;
        preferences.Initialize();
        EXPECT_TRUE(preferences.IsMusicEnabled());
        EXPECT_TRUE(preferences.IsSfxEnabled());
        EXPECT_TRUE(preferences.IsHapticsEnabled());
        // A name that was not set is nullopt, which keeps it apart from an empty one.
        EXPECT_EQ(preferences.PlayerName(), std::nullopt);
        EXPECT_EQ(effectSource, &preferences);
        EXPECT_EQ(audio, &preferences);
        preferences.SetMusicEnabled(false);
        preferences.SetHapticsEnabled(false);
        preferences.SetPlayerName("Ada");
    }
    PreferencesData::StartEffectManager = nullptr;
    PreferencesData::SetAudioPlayerPreferences = nullptr;
    PreferencesData again;
    // Runs with both hooks null, so initialising must also work when no audio side is attached.
    again.Initialize();
    EXPECT_FALSE(again.IsMusicEnabled());
    EXPECT_TRUE(again.IsSfxEnabled());
    EXPECT_FALSE(again.IsHapticsEnabled());
    EXPECT_EQ(again.PlayerName(), "Ada");
}

// Records VersionChangedEvent.
class VersionListener : public IInitializable {
public:
    void Initialize() override {
        // Follows the event from Initialize, so that the listener is in place while the context is
        // still starting.
        ContextExtensions::FollowEvent<Lexaline::GlobalSignals::VersionTracking::VersionChangedEvent>(
            this, ENGINE_CALLBACK(this, VersionListener, On));
    }
    void On(Lexaline::GlobalSignals::VersionTracking::VersionChangedEvent& changed) {
        heard.push_back(changed.PreviousVersion + " -> " + changed.NewVersion);
    }
    std::vector<std::string> heard;
};

TEST_F(PlayerRecordsTest, VersionTrackingAppendsANewVersionAndAnnouncesTheChange) {
    using Lexaline::VersionTracking::Data;
    // The rows are successive launches over the same saved data, so their order matters. The
    // previous version is the entry before the last in the seen list, or empty when there is one
    // entry. Going back to 1.0 after 1.3 thus still gives 1.2, appends nothing and announces
    // nothing.
    const struct {
        const char* version;
        std::vector<std::string> seen;
        const char* previous;
        bool first;
        std::vector<std::string> heard;
    } runs[] = {
        {"1.0", {"1.0"}, "", true, {}},
        {"1.2", {"1.0", "1.2"}, "1.0", true, {"1.0 -> 1.2"}},
        {"1.3", {"1.0", "1.2", "1.3"}, "1.2", true, {"1.2 -> 1.3"}},
        {"1.0", {"1.0", "1.2", "1.3"}, "1.2", false, {}},
    };
    for (const auto& run : runs) {
        // Set before the context is built, because the version is read during its start.
        Engine::BuildInfo::Current().version = run.version;
        auto context = std::make_unique<Context>("Versions");
        context->AssetInstallers().push_back(std::make_shared<FunctionInstaller>([](Context& c) {
            Lexaline::Installers::ProjectGlobalSignalsInstaller{}.Install(c);
            // The listener is registered ahead of the data: the change is announced during the
            // start, and no later call here would trigger it again.
            c.Register<VersionListener>().ToSelf().FromNew().NonLazy();
            c.Register<Data>().To<Lexaline::VersionTracking::IVersionTrackingProvider>().FromNew().NonLazy();
        }));
        context->Register();
    context->Initialize();
        auto* data = context->Resolve<Lexaline::VersionTracking::IVersionTrackingProvider>(nullptr, std::nullopt, true);
        EXPECT_EQ(data->SeenVersions(), run.seen) << run.version;
        EXPECT_EQ(data->PreviousVersion(), run.previous) << run.version;
        EXPECT_EQ(data->CurrentVersion(), run.version);
        EXPECT_EQ(data->IsFirstLaunchOnCurrentVersion(), run.first) << run.version;
        EXPECT_EQ(context->Resolve<VersionListener>(nullptr, std::nullopt, true)->heard, run.heard) << run.version;
        EXPECT_EQ(customKeys["previous_version"], run.previous);
        EXPECT_EQ(customKeys["current_version"], run.version);
        context->Teardown();
    }
    // The last launch added no version, so the key still holds the three seen before it.
    EXPECT_EQ(customKeys["seen_versions"], "1.0,1.2,1.3");
}

}  // namespace
