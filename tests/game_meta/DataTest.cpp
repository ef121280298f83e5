// The meta progression service on a project-like context with a fake player whose level index a follower at order 2
// advances on each completion, as the player's level data does: the start-up decision, marking, claiming, choosing,
// the two change notifications, the story progress and the fall-back for a broken configuration.

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Tamber/Persistence/PersistentData.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/Meta/Data.h"
#include "_Game/Meta/MetaProgress.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "tests/game_economy/EconomyFixture.h"

namespace {

using namespace EconomyTesting;
using Lexaline::Core::PersistentDataService;
using Lexaline::Meta::Data;
using Lexaline::MetaContracts::IMetaPlaceProvider;
using Lexaline::MetaContracts::MetaPlaceData;
namespace Level = Lexaline::GlobalSignals::Level;
namespace MetaSignals = Lexaline::GlobalSignals::Meta;

int currentLevel = 1;

// The player's level data: the next level to play, advanced at order 2 of LevelCompleted.
class FakePlayer : public Lexaline::Player::IPlayerLevelDataProvider, public IInitializable {
public:
    void Initialize() override {
        ContextExtensions::FollowEvent<Level::LevelCompleted>(
            this, ENGINE_CALLBACK(this, FakePlayer, Advance), Level::LevelCompletedPriorityOrder::UPDATE_PLAYER_LEVEL_DATA);
    }
    int CurrentLevelIndex() const override { return currentLevel; }
    const std::string& LastPlayedSetName() const override { return _name; }
    bool First9x9Completed() const override { return false; }
    bool First12x12Completed() const override { return false; }
    bool JustCompletedFirstLevel() const override { return false; }
    int LevelStreakAfter12x12() const override { return 0; }
    void ClearJustCompletedFirstLevel() override {}

private:
    void Advance() { ++currentLevel; }
    std::string _name = "test";
};

// Sends LevelCompleted and counts MetaPlaceChanged.
class Probe : public IInitializable {
public:
    void Initialize() override {
        ContextExtensions::FollowEvent<MetaSignals::MetaPlaceChanged>(this, ENGINE_CALLBACK(this, Probe, Count));
    }
    void CompleteLevel() { ContextExtensions::SendEvent<Level::LevelCompleted>(this, Level::LevelCompleted{}); }
    int placeChanged = 0;

private:
    void Count() { ++placeChanged; }
};

// Places 0..5 with requirements 0 | 5, 12 | 20, 20, 30 (stories 0, 1, 2); places 1 and 3 carry after-claim messages.
constexpr const char* Config = R"({"s":[
  {"i":0,"p":[{"i":0,"rlc":0}]},
  {"i":1,"tlk":"story_1","p":[
    {"i":1,"rlc":5,"lk":"name_1","bn":"forest","actlk":"title_1","acdlk":"subtitle_1","p":4},
    {"i":2,"rlc":12,"p":5}]},
  {"i":2,"p":[
    {"i":3,"rlc":20,"actlk":"title_3","acdlk":"subtitle_3"},
    {"i":4,"rlc":20},
    {"i":5,"rlc":30}]}]})";

class MetaDataTest : public EconomyTest {
protected:
    MetaDataTest() {
        currentLevel = 1;
        WriteResource("MetaConfig", Config);
    }

    Data& StartMeta() {
        placeEvents = 0;
        Start([](Context& c) {
            c.Register<FakePlayer>().To<Lexaline::Player::IPlayerLevelDataProvider>().FromNew().NonLazy();
            c.Register<Probe>().ToSelf().FromNew().NonLazy();
            c.Register<Data>().To<IMetaPlaceProvider>().FromNew().NonLazy();
        });
        MetaPlaceData::OnPlaceChanged.AddLambda([this] { ++placeEvents; });
        // The start's own publication came before the listener.
        placeEvents = 1;
        return Meta();
    }
    void RestartMeta() {
        Restart();
        MetaPlaceData::OnPlaceChanged.AddLambda([this] { ++placeEvents; });
        placeEvents = 1;
    }
    Data& Meta() { return dynamic_cast<Data&>(*Get<IMetaPlaceProvider>()); }
    Probe& Signals() { return *Get<Probe>(); }
    static void StoreRecord(int chosen, int pending) {
        Data::SaveableData record;
        record.ChosenPlaceIndex = chosen;
        record.PendingUnlockIndex = pending;
        PersistentDataService::SaveData(Data::SAVE_KEY, record, Data::DOMAIN);
    }
    static Data::SaveableData Saved() {
        return PersistentDataService::GetData<Data::SaveableData>(Data::SAVE_KEY, Data::DOMAIN);
    }
    std::vector<std::string> CardEvents() const {
        std::vector<std::string> found;
        for (const auto& e : events) {
            if (e.rfind(Data::CARD_CLAIMED_EVENT, 0) == 0) found.push_back(e);
        }
        return found;
    }
    int Errors() const { return static_cast<int>(log.Texts(Engine::LogType::Error).size()); }

    int placeEvents = 0;
};

TEST_F(MetaDataTest, StartUpDecidesTheCurrentPlaceFromTheSavedRecordAndTheLevelIndex) {
    struct Case {
        const char* name;
        bool hasRecord;
        int chosen, pending, level;
        int current, savedChosen, savedPending;
    };
    const Case cases[] = {
        {"new player", false, -1, -1, 1, 0, 0, -1},
        {"a chosen unlocked place stays", true, 1, -1, 8, 1, 1, -1},
        {"a pending place never claimed is made current", true, 1, 2, 20, 2, 2, -1},
        {"a chosen place that became locked gives way to the highest unlocked", true, 5, -1, 14, 2, 2, -1},
        {"a chosen index outside the list is repaired", true, 17, -1, 6, 1, 1, -1},
        {"a pending index outside the list is ignored", true, 1, 99, 8, 1, 1, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersistentDataService::DeleteData(Data::SAVE_KEY, Data::DOMAIN);
        if (c.hasRecord) StoreRecord(c.chosen, c.pending);
        currentLevel = c.level;
        events.clear();
        Data& meta = StartMeta();
        EXPECT_EQ(meta.CurrentPlaceIndex(), c.current);
        EXPECT_EQ(MetaPlaceData::CurrentPlaceIndex, c.current);
        EXPECT_EQ(meta.IsPlaceholderActive(), c.current == 0);
        EXPECT_EQ(MetaPlaceData::IsPlaceholder, c.current == 0);
        EXPECT_EQ(meta.PendingUnlockIndex(), -1);
        EXPECT_EQ(Saved().ChosenPlaceIndex, c.savedChosen);
        EXPECT_EQ(Saved().PendingUnlockIndex, c.savedPending);
        EXPECT_EQ(Signals().placeChanged, 0);
        EXPECT_TRUE(CardEvents().empty());
        context->Teardown();
        context.reset();
    }
}

TEST_F(MetaDataTest, TheStartPublishesThePlaceWithItsArtStoryPaletteAndProgress) {
    StoreRecord(1, -1);
    currentLevel = 9;  // 8 completed: 3 of the 7 levels from place 1 to place 2
    StartMeta();
    EXPECT_EQ(MetaPlaceData::CurrentPlaceIndex, 1);
    EXPECT_EQ(MetaPlaceData::CurrentStoryIndex, 1);
    EXPECT_EQ(MetaPlaceData::CurrentPaletteIndex, 4);
    EXPECT_EQ(MetaPlaceData::LocalizationKey, "name_1");
    EXPECT_EQ(MetaPlaceData::AfterClaimCommunicationTitleLocalizationKey, "title_1");
    EXPECT_FLOAT_EQ(MetaPlaceData::NextPlaceProgress, 3.0f / 7.0f);
    EXPECT_EQ(MetaPlaceData::BackgroundSprite, nullptr);  // "forest" has no picture here
    EXPECT_EQ(MetaPlaceData::FrameSprite, nullptr);       // and the place names no frame
}

TEST_F(MetaDataTest, ACompletionReachingARequirementMarksThatPlaceAndLeavesTheCurrentOne) {
    currentLevel = 5;
    Data& meta = StartMeta();
    Signals().CompleteLevel();  // level 6 next: 5 completed, place 1's requirement
    ASSERT_EQ(CardEvents(), (std::vector<std::string>{
                                "meta_card_claimed(from_story_index=0,from_place_index=0,to_story_index=1,"
                                "to_place_index=1)"}));
    EXPECT_EQ(meta.PendingUnlockIndex(), 1);
    EXPECT_EQ(Saved().PendingUnlockIndex, 1);
    EXPECT_EQ(meta.CurrentPlaceIndex(), 0);
    EXPECT_EQ(placeEvents, 1);

    meta.RefreshPlace();  // place 1 is unlocked but pending: the placeholder stays
    EXPECT_EQ(meta.CurrentPlaceIndex(), 0);
    EXPECT_EQ(placeEvents, 2);
    EXPECT_EQ(Signals().placeChanged, 0);

    Signals().CompleteLevel();  // 6 completed: no requirement reached
    EXPECT_EQ(CardEvents().size(), 1u);
}

TEST_F(MetaDataTest, OfTwoPlacesWithTheSameRequirementOnlyTheFirstIsEverMarked) {
    StoreRecord(2, -1);
    currentLevel = 20;
    Data& meta = StartMeta();
    Signals().CompleteLevel();  // 20 completed: places 3 and 4 both require 20
    ASSERT_EQ(CardEvents(), (std::vector<std::string>{
                                "meta_card_claimed(from_story_index=1,from_place_index=2,to_story_index=2,"
                                "to_place_index=3)"}));
    EXPECT_EQ(meta.PendingUnlockIndex(), 3);
    meta.ClaimPendingUnlock(3);
    currentLevel = 20;
    Signals().CompleteLevel();
    EXPECT_EQ(meta.PendingUnlockIndex(), 3);
    EXPECT_EQ(CardEvents().size(), 2u);
}

TEST_F(MetaDataTest, AConsumedButUnclaimedUnlockIsStillClaimedAtTheNextStart) {
    currentLevel = 5;
    Data& meta = StartMeta();
    Signals().CompleteLevel();
    meta.ConsumePendingUnlock();
    EXPECT_EQ(meta.PendingUnlockIndex(), -1);
    EXPECT_EQ(Saved().PendingUnlockIndex, 1);

    RestartMeta();
    EXPECT_EQ(Meta().CurrentPlaceIndex(), 1);
    EXPECT_EQ(Saved().ChosenPlaceIndex, 1);
    EXPECT_EQ(Saved().PendingUnlockIndex, -1);
    EXPECT_EQ(Signals().placeChanged, 0);
    std::string title, subtitle;
    EXPECT_FALSE(Meta().TryGetPendingClaimCommunication(title, subtitle));  // a silent claim leaves no message
}

TEST_F(MetaDataTest, AClaimMakesThePlaceCurrentAndKeepsItsMessageForTheHomeScreen) {
    currentLevel = 25;
    StoreRecord(2, -1);
    Data& meta = StartMeta();
    meta.AdminSetPendingUnlock(3);
    meta.ClaimPendingUnlock(3);
    EXPECT_EQ(meta.CurrentPlaceIndex(), 3);
    EXPECT_EQ(MetaPlaceData::CurrentStoryIndex, 2);
    EXPECT_EQ(meta.PendingUnlockIndex(), -1);
    EXPECT_EQ(Saved().ChosenPlaceIndex, 3);
    EXPECT_EQ(Saved().PendingUnlockIndex, -1);
    EXPECT_EQ(Signals().placeChanged, 1);
    EXPECT_EQ(placeEvents, 2);

    // A place without a message of its own leaves the waiting one; claiming the current place sends no signal.
    meta.ClaimPendingUnlock(4);
    meta.ClaimPendingUnlock(4);
    EXPECT_EQ(Signals().placeChanged, 2);
    EXPECT_EQ(placeEvents, 4);
    std::string title = "x", subtitle = "y";
    ASSERT_TRUE(meta.TryGetPendingClaimCommunication(title, subtitle));
    EXPECT_EQ(title, "title_3");
    EXPECT_EQ(subtitle, "subtitle_3");
    meta.ConsumePendingClaimCommunication();
    EXPECT_FALSE(meta.TryGetPendingClaimCommunication(title, subtitle));
    EXPECT_EQ(title, "");
    EXPECT_EQ(subtitle, "");

    meta.ClaimPendingUnlock(0);
    meta.ClaimPendingUnlock(meta.PlaceCount());
    EXPECT_EQ(meta.CurrentPlaceIndex(), 4);
    EXPECT_EQ(placeEvents, 4);
}

TEST_F(MetaDataTest, SetPlaceIgnoresThePlaceholderThePlaceAfterTheListAndTheCurrentPlace) {
    StoreRecord(1, -1);
    currentLevel = 8;
    Data& meta = StartMeta();
    for (const int ignored : {0, meta.PlaceCount(), 1, -3}) {
        SCOPED_TRACE(ignored);
        meta.SetPlace(ignored);
        EXPECT_EQ(meta.CurrentPlaceIndex(), 1);
        EXPECT_EQ(placeEvents, 1);
        EXPECT_EQ(Signals().placeChanged, 0);
    }
    meta.SetPlace(5);  // locked, but the choice is the caller's to check
    EXPECT_EQ(meta.CurrentPlaceIndex(), 5);
    EXPECT_EQ(Saved().ChosenPlaceIndex, 5);
    EXPECT_EQ(placeEvents, 2);
    EXPECT_EQ(Signals().placeChanged, 1);

    meta.RefreshPlace();  // the locked choice gives way to the highest unlocked place
    EXPECT_EQ(meta.CurrentPlaceIndex(), 1);
    EXPECT_EQ(Saved().ChosenPlaceIndex, 1);
    EXPECT_EQ(Signals().placeChanged, 2);
}

TEST_F(MetaDataTest, ProgressAndLockedPlacesFollowTheRequirements) {
    struct Case {
        int completed;
        float progress;
        int firstLocked;
    };
    const Case cases[] = {{0, 0.0f, 1}, {4, 0.8f, 1}, {7, 2.0f / 7.0f, 2}, {12, 0.0f, 3},
                          {20, 0.0f, 5}, {25, 0.5f, 5}, {30, 1.0f, -1}, {400, 1.0f, -1}};
    Data& meta = StartMeta();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completed);
        EXPECT_FLOAT_EQ(meta.CalculateProgressForCompletedLevels(c.completed), c.progress);
        EXPECT_EQ(meta.FindFirstLockedPlaceIndexForCompletedLevels(c.completed), c.firstLocked);
    }
    currentLevel = 13;
    EXPECT_EQ(meta.FindFirstLockedPlaceIndex(), 3);
    EXPECT_TRUE(meta.IsPlaceUnlocked(2));
    EXPECT_FALSE(meta.IsPlaceUnlocked(3));
    EXPECT_FALSE(meta.IsPlaceUnlocked(-1));
    EXPECT_FALSE(meta.IsPlaceUnlocked(meta.PlaceCount()));
}

TEST(MetaProgressTest, RequirementsAtTheIntLimitsGiveTheProgressBetweenThem) {
    // A configuration's extreme requirements (a fuzzed "MetaConfig"): their span and the distance from the first
    // overflowed an int.
    using Lexaline::Meta::MetaProgress;
    const std::vector<int> requirements{INT_MIN, INT_MAX};
    EXPECT_FLOAT_EQ(MetaProgress::CalculateProgressForCompletedLevels(requirements, -1), 0.5f);
    EXPECT_FLOAT_EQ(MetaProgress::CalculateProgressForCompletedLevels(requirements, INT_MIN), 0.0f);
    EXPECT_FLOAT_EQ(MetaProgress::CalculateProgressForCompletedLevels(requirements, INT_MAX), 1.0f);
}

TEST_F(MetaDataTest, StoryQuestionsAndTheirOutOfRangeAnswers) {
    StoreRecord(4, -1);
    currentLevel = 21;  // places 0..4 unlocked
    Data& meta = StartMeta();
    EXPECT_EQ(meta.StoryCount(), 3);
    EXPECT_EQ(meta.PlaceCount(), 6);
    EXPECT_EQ(meta.DisplayPlaceCount(), 5);
    EXPECT_EQ(meta.CurrentStoryIndex(), 2);
    EXPECT_EQ(meta.GetActiveStoryPlaceCount(), 3);
    EXPECT_EQ(meta.ToStoryLocalDisplayIndex(4), 1);
    EXPECT_EQ(meta.FromStoryLocalDisplayIndex(2), 5);
    EXPECT_EQ(meta.GetStoryStartPlaceIndex(2), 3);
    EXPECT_EQ(meta.GetStoryStartPlaceIndex(3), 0);
    EXPECT_EQ(meta.GetStoryIndexForPlace(2), 1);
    EXPECT_EQ(meta.GetStoryIndexForPlace(42), 0);
    EXPECT_EQ(meta.GetStory(3), nullptr);

    const auto second = meta.GetStoryProgress(2);
    EXPECT_EQ(second.FirstPlaceIndex, 3);
    EXPECT_EQ(second.UnlockedPlaceCount, 2);
    EXPECT_EQ(second.TotalPlaceCount, 3);
    EXPECT_FLOAT_EQ(second.NormalizedProgress, 2.0f / 3.0f);
    EXPECT_FALSE(second.IsLocked);
    EXPECT_FALSE(second.IsCompleted);
    EXPECT_TRUE(meta.GetStoryProgress(1).IsCompleted);

    for (const int outside : {-1, meta.StoryCount()}) {
        const auto none = meta.GetStoryProgress(outside);
        EXPECT_EQ(none.Story, nullptr);
        EXPECT_EQ(none.StoryListIndex, 0);
        EXPECT_EQ(none.TotalPlaceCount, 0);
        EXPECT_FALSE(none.IsCompleted);
        EXPECT_FALSE(none.IsLocked);
    }
}

TEST_F(MetaDataTest, AStoryWithoutPlacesCountsAsCompleted) {
    WriteResource("MetaConfig", R"({"s":[{"i":0,"p":[{"i":0}]},{"i":1,"p":[]},{"i":2,"p":[{"i":1,"rlc":3}]}]})");
    Data& meta = StartMeta();
    const auto empty = meta.GetStoryProgress(1);
    EXPECT_TRUE(empty.IsCompleted);
    EXPECT_FLOAT_EQ(empty.NormalizedProgress, 0.0f);
    EXPECT_EQ(meta.GetStoryStartPlaceIndex(2), 1);
}

TEST_F(MetaDataTest, ABrokenConfigurationStartsOnThePlaceholderPlaceWithOneError) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "is missing"},
        {"empty", std::string(""), "has no story list"},
        {"no stories", std::string(R"({"x":1})"), "has no story list"},
        {"a story without places", std::string(R"({"s":[{"i":0,"p":[{"i":0}]},{"i":1}]})"), "story without places"},
        {"not JSON", std::string("{\"s\": [tru"), "\"MetaConfig\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text) {
            WriteResource("MetaConfig", *c.text);
        } else {
            RemoveResource("MetaConfig");
        }
        StoreRecord(3, 2);
        currentLevel = 50;
        log.Clear();
        Data& meta = StartMeta();
        EXPECT_EQ(Errors(), 1);
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_EQ(meta.PlaceCount(), 1);
        EXPECT_EQ(meta.StoryCount(), 1);
        EXPECT_EQ(meta.CurrentPlaceIndex(), 0);
        EXPECT_TRUE(MetaPlaceData::IsPlaceholder);
        EXPECT_EQ(meta.FindFirstLockedPlaceIndexForCompletedLevels(10), -1);
        EXPECT_FLOAT_EQ(meta.CalculateProgressForCompletedLevels(10), 1.0f);
        Signals().CompleteLevel();  // nothing to mark
        EXPECT_TRUE(CardEvents().empty());
        context->Teardown();
        context.reset();
    }
}

TEST_F(MetaDataTest, AnUnreadableSavedRecordStartsAsANewPlayerWithOneError) {
    // Texts that are not JSON, which the store can hold under the record's key (a cloud copy is only checked to be a
    // text): the start once failed on each of them.
    const char* const texts[] = {"{\"s\": [tru", R"({"cpi":)"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Kovrin::Tamber::Core::PersistentData::Set(Data::SAVE_KEY, std::string(text), Data::DOMAIN);
        currentLevel = 8;
        log.Clear();
        Data& meta = StartMeta();
        EXPECT_EQ(Errors(), 1);
        EXPECT_TRUE(log.Contains("cannot be read"));
        EXPECT_EQ(meta.CurrentPlaceIndex(), 1);  // the highest unlocked place, as for a new player
        EXPECT_EQ(Saved().ChosenPlaceIndex, 1);  // and a readable record replaces the broken one
        EXPECT_EQ(Saved().PendingUnlockIndex, -1);
        context->Teardown();
        context.reset();
    }
}

TEST_F(MetaDataTest, APlaceOutsideTheListIsAnsweredByThePlaceholderWithAnError) {
    Data& meta = StartMeta();
    log.Clear();
    EXPECT_EQ(&meta.GetPlace(6), &meta.GetPlace(0));
    EXPECT_EQ(&meta.GetPlace(-1), &meta.GetPlace(0));
    EXPECT_EQ(Errors(), 2);
}

TEST_F(MetaDataTest, BrokenIndexRulesAreReportedAtLoadAndTheConfigurationStillServes) {
    // Place 2 repeats index 1, story 2 declares 5, and place 3 requires less than place 2.
    WriteResource("MetaConfig", R"({"s":[{"i":0,"p":[{"i":0}]},{"i":1,"p":[{"i":1,"rlc":4},{"i":1,"rlc":9}]},)"
                                R"({"i":5,"p":[{"i":3,"rlc":7}]}]})");
    Data& meta = StartMeta();
    EXPECT_EQ(Errors(), 3);
    EXPECT_TRUE(log.Contains("place 2 declares index 1"));
    EXPECT_TRUE(log.Contains("story 2 declares index 5"));
    EXPECT_TRUE(log.Contains("place 3 requires 7 levels, fewer than the place before (9)"));
    EXPECT_EQ(meta.PlaceCount(), 4);
}

TEST_F(MetaDataTest, CheckConfigNamesEveryBrokenRule) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"sound", R"({"s":[{"i":0,"p":[{"i":0}]},{"i":1,"p":[{"i":1,"rlc":2},{"i":2,"rlc":2}]}]})", {}},
        {"a gap", R"({"s":[{"i":0,"p":[{"i":0}]},{"i":1,"p":[{"i":2,"rlc":2}]}]})", {"place 1 declares index 2"}},
        {"story 0 with a real place", R"({"s":[{"i":0,"p":[{"i":0},{"i":1,"rlc":3}]}]})",
         {"story 0 holds 2 places instead of the placeholder alone"}},
        {"a placeholder with a requirement", R"({"s":[{"i":0,"p":[{"i":0,"rlc":2}]}]})",
         {"place 0 (the placeholder) requires 2 levels instead of 0"}},
        {"a null place", R"({"s":[{"i":0,"p":[{"i":0}]},{"i":1,"p":[null]}]})", {"place 1 is empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        const auto config = Data::ReadConfig(c.text, problem);
        ASSERT_TRUE(config.has_value()) << problem;
        EXPECT_EQ(Data::CheckConfig(*config), c.problems);
    }
}

}  // namespace
