// The hint tutorial in a small context: when hints are offered, who is a legacy player (the override only in admin
// mode), the rigged position per level set, the admin completion, and the controller from the first press to the win.

#include <gtest/gtest.h>

#include "Engine/Runtime/PlayerPrefs.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/GlobalSignals/Hint/HintSignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/HintGameplay/Tutorial/HintTutorial.h"
#include "tests/game_economy/EconomyFixture.h"
#include "tests/game_hint/HintFixture.h"
#include "tests/support/FakeLevelServices.h"

namespace HintTesting {
namespace {

using namespace EconomyTesting;
using Lexaline::Gameplay::HintTutorial::Controller;
using Lexaline::Gameplay::HintTutorial::Data;
using Lexaline::GameplayContracts::HintTutorial::IHintTutorialData;
using FakeLevelServices::FakeLevels;
using FakeLevelServices::FakePlayer;
using FakeLevelServices::Sender;

// Only the rigged call is recorded. The others do nothing and never call their completion
// callback, so a test that waits for one would see no result.
class FakeRunner : public Lexaline::Gameplay::Hint::IHintLogicRunner {
public:
    char32_t Use() override { return 0; }
    char32_t UseFree() override { return 0; }
    void UseRigged(int s, int c) override { rigged.emplace_back(s, c); }
    bool IsHintUsable() override { return true; }
    Lexaline::Gameplay::Hint::HintUsabilityStatus CheckUsability() override { return {}; }
    bool TryPickHintTarget(Lexaline::Gameplay::Hint::HintTarget&) override { return false; }
    void Use(OnComplete, std::optional<Lexaline::Gameplay::Hint::HintTarget>) override {}
    void UseFree(OnComplete, std::optional<Lexaline::Gameplay::Hint::HintTarget>) override {}
    void UsePaid(OnComplete, std::optional<Lexaline::Gameplay::Hint::HintTarget>) override {}
    std::vector<std::pair<int, int>> rigged;
};

class HintTutorialTest : public EconomyTest {
protected:
    HintTutorialTest() {
        // The source is static and captures this fixture. It reads `admin` at call time, so a test
        // can change the flag later, and the destructor must clear it before the fixture is gone.
        Data::AdminModeSource = [this] { return admin; };
        RemoteConfigManager::FetchStatus = false;
    }
    ~HintTutorialTest() override {
        Data::AdminModeSource = nullptr;
        // The override lives in the player preferences and would otherwise still be set when the
        // next test starts.
        Engine::PlayerPrefs::DeleteKey(Data::LEGACY_OVERRIDE_KEY);
    }

    IHintTutorialData& StartTutorial() {
        // The player, levels, hints and runner are registered as existing instances, so a test can
        // set them before the start, read them after Stop and use them again in the next context.
        // The tutorial itself is wired by its real installer.
        Start([this](Context& c) {
            c.RegisterEvent<Lexaline::Gameplay::HintTutorial::HintUsedInTutorial>();
            c.Register<FakePlayer>().FromInstance(&player).To<Lexaline::Player::IPlayerLevelDataProvider>();
            c.Register<FakeLevels>().FromInstance(&levels).To<Lexaline::Levels::ILevelDataProvider>();
            c.Register<FakeHintData>().FromInstance(&hints).To<Lexaline::GameplayContracts::Hint::IHintData>();
            c.Register<FakeRunner>().FromInstance(&runner).To<Lexaline::Gameplay::Hint::IHintLogicRunner>();
            Lexaline::Gameplay::HintTutorial::HintTutorialInstaller{}.Install(c);
            c.Register<Sender>().ToSelf().FromNew().NonLazy();
        });
        return *Get<IHintTutorialData>();
    }
    void Stop() {
        // Ends the tutorial and drops its context, so the reference from StartTutorial must not be
        // used afterwards. The next start has to read its state from storage again.
        context->Teardown();
        context.reset();
    }
    Sender& Send() { return *Get<Sender>(); }

    bool admin = false;
    FakePlayer player;
    FakeLevels levels;
    FakeHintData hints;
    FakeRunner runner;
};

TEST_F(HintTutorialTest, HintsAreOfferedAboveTheUnlockLevelOnTheTutorialLevelOrOnceItIsDone) {
    struct Case {
        bool enabled;
        int unlock, level;
        bool completed, expected;
    };
    // The level must be strictly above the unlock level: 10 of 10 fails even with the tutorial
    // done, 11 passes. With unlock level 0 and the tutorial still open, level 4 gets no hints and
    // level 5 does. Switching hints off overrules everything.
    const Case cases[] = {
        {true, 10, 10, true, false},  {true, 10, 11, true, true},   {false, 0, 11, true, false},
        {true, 0, 4, false, false},   {true, 0, 5, false, true},    {true, 10, 11, false, true},
    };
    for (const Case& c : cases) {
        hints.enabled = c.enabled;
        hints.unlockLevel = c.unlock;
        player.level = c.level;
        // Written before the start, so that the tutorial finds this record when it comes up.
        Lexaline::Core::PersistentDataService::SaveData(Data::SAVE_KEY, Data::SaveableData{c.completed, false, false});
        EXPECT_EQ(c.expected, StartTutorial().IsHintUnlocked())
            << c.enabled << " unlock " << c.unlock << " level " << c.level << " completed " << c.completed;
        Stop();
    }
}

TEST_F(HintTutorialTest, LegacyPlayersByProgressAndByTheOverrideInAdminModeOnly) {
    struct Case {
        int firstNineRow, level, preference;
        bool adminMode, completed, expected;
    };
    // The player must be strictly past the first 9-row level, so 6 against 5 counts and 5 against
    // 5 does not. Values of 0 and -1 rule out a legacy player at any progress.
    const Case cases[] = {
        {5, 6, 0, false, false, true},   // past the first 9-row level without the tutorial
        {5, 5, 0, false, false, false},  // on it
        {0, 6, 0, false, false, false},  // the set starts with one
        {-1, 6, 0, false, false, false}, // no such level
        {5, 6, 0, false, true, false},   // the tutorial is done
        {5, 1, 1, true, false, true},    // the override, admin mode on
        {5, 1, 1, false, false, false},  // the override outside admin mode is ignored
    };
    for (const Case& c : cases) {
        levels.firstNineRow = c.firstNineRow;
        player.level = c.level;
        admin = c.adminMode;
        // Written in every row, zero included, so that no row inherits the override of the one
        // before.
        Engine::PlayerPrefs::SetInt(Data::LEGACY_OVERRIDE_KEY, c.preference);
        Lexaline::Core::PersistentDataService::SaveData(Data::SAVE_KEY, Data::SaveableData{c.completed, false, false});
        EXPECT_EQ(c.expected, StartTutorial().IsLegacyUser())
            << "f " << c.firstNineRow << " level " << c.level << " pref " << c.preference << " admin " << c.adminMode;
        Stop();
    }
    StartTutorial().SetLegacyUserOverride(false);
    // The last row left 1 in the preferences, so reading 0 shows that false is stored as a value;
    // a deleted key would give -1.
    EXPECT_EQ(0, Engine::PlayerPrefs::GetInt(Data::LEGACY_OVERRIDE_KEY, -1));
}

TEST_F(HintTutorialTest, RiggedPositionPerSetWithDefaults) {
    // The second entry has a character index of 12, which the tutorial rejects.
    WriteResource("HintTutorialConfig", R"({"riggedHints":{"EN_LevelCollection_5":{"solutionIndex":4,"charIndex":7},)"
                                        R"("FR_LevelCollection_1":{"solutionIndex":2,"charIndex":12}}})");
    auto& data = StartTutorial();
    EXPECT_EQ(std::make_pair(4, 7), data.GetRiggedHintPosition());
    // The set changes without a restart: the position is looked up for the current set on each
    // call.
    player.set = "FR_LevelCollection_1";
    // A bad entry is dropped as a whole: the result is (1, 1), not the entry's solution index 2
    // with a corrected character.
    EXPECT_EQ(std::make_pair(1, 1), data.GetRiggedHintPosition());
    EXPECT_GE(LogCount("out of range"), 1);
    player.set = "DE_LevelCollection_1";
    // A set with no entry gets the same default pair.
    EXPECT_EQ(std::make_pair(1, 1), data.GetRiggedHintPosition());
}

TEST_F(HintTutorialTest, UnreadableRecordAndAdminCompletion) {
    // Text that cannot be parsed counts as a fresh record: the tutorial starts and is not
    // completed.
    PersistentData::Set<std::string>(Data::SAVE_KEY, "not json", "Default");
    EXPECT_FALSE(StartTutorial().IsTutorialCompleted());
    Stop();
    // A static call made while no context is running; it can act only through the stored record,
    // which the next start reads. Level 4 leaves the tutorial open, level 5 completes it.
    Data::MarkTutorialCompleteForAdminLevel(4);
    EXPECT_FALSE(StartTutorial().IsTutorialCompleted());
    Stop();
    Data::MarkTutorialCompleteForAdminLevel(5);
    auto& data = StartTutorial();
    EXPECT_TRUE(data.IsTutorialCompleted());
    // Completing by the admin route brings no reward, unlike winning the level.
    EXPECT_FALSE(hints.tutorialReward);
}

TEST_F(HintTutorialTest, NewPlayerGetsTheRiggedHintOnceAndTheRewardAtTheWin) {
    player.level = 5;
    auto& data = StartTutorial();
    ASSERT_TRUE(data.IsTutorialLevel());
    Send().Send<Lexaline::Gameplay::HintTutorial::HintUsedInTutorial>();
    // The repeated signal must not play the rigged hint again; the runner below has exactly one
    // call, at the default position (1, 1).
    Send().Send<Lexaline::Gameplay::HintTutorial::HintUsedInTutorial>();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 1}}), runner.rigged);
    EXPECT_TRUE(data.IsRiggedHintUsed());
    // Already saved at the press and not only at the win, so a restart in the middle of the level
    // does not offer the rigged hint again.
    EXPECT_TRUE(Lexaline::Core::PersistentDataService::GetData<Data::SaveableData>(Data::SAVE_KEY)._riggedUsed);
    // The rigged hint is free: the balance is still the fake's starting 3.
    EXPECT_EQ(3, hints.amount);

    Send().Send<Lexaline::GlobalSignals::Level::LevelCompleted>();
    EXPECT_TRUE(data.IsTutorialCompleted());
    EXPECT_TRUE(hints.tutorialReward);
    // The player's level has not changed; completing the tutorial alone ends its tutorial status.
    EXPECT_FALSE(data.IsTutorialLevel());
}

TEST_F(HintTutorialTest, LegacyPlayerKeepsHintsEarnedAndGetsNoReward) {
    // One balance below the top-up and one above it: 0 is raised to 3, and 5 stays 5 instead of
    // being cut to 3 or raised to 8.
    for (int balance : {0, 5}) {
        levels.firstNineRow = 5;
        player.level = 9;
        hints.amount = balance;
        hints.tutorialReward = false;
        // An empty record for each round, since the round before left the tutorial completed and a
        // completed one rules out a legacy player.
        Lexaline::Core::PersistentDataService::SaveData(Data::SAVE_KEY, Data::SaveableData{});
        auto& data = StartTutorial();
        ASSERT_TRUE(data.IsLegacyUser());
        EXPECT_EQ(std::max(balance, 3), hints.amount);
        // The rigged hint counts as used from the start, which is why the signal sent next reaches
        // no runner.
        EXPECT_TRUE(data.IsRiggedHintUsed());
        Send().Send<Lexaline::Gameplay::HintTutorial::HintUsedInTutorial>();
        EXPECT_TRUE(runner.rigged.empty());
        // The win closes the tutorial for a legacy player too, only without setting the reward
        // flag.
        Send().Send<Lexaline::GlobalSignals::Level::LevelCompleted>();
        EXPECT_TRUE(data.IsTutorialCompleted());
        EXPECT_FALSE(hints.tutorialReward);
        Stop();
    }
}

}  // namespace
}  // namespace HintTesting
