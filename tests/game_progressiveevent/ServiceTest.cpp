// The progressive event service on a project-like context with the real coin wallet and hint allowance and fake level
// catalogue and player level: the start sequence, progress and rewards, the coin hold-back and the admin operations.

#include <map>
#include <memory>
#include <utility>

#include "_Game/Core/PersistentDataService.h"
#include "_Game/Economy/Coin/Data.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Hint/Data.h"
#include "_Game/ProgressiveEvent/Data.h"
#include "_Game/ProgressiveEvent/TimeZones.h"
#include "tests/game_economy/EconomyFixture.h"

namespace {

using namespace EconomyTesting;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Lexaline::Core::PersistentDataService;
using Lexaline::GameplayContracts::Coin::ICoinData;
using Lexaline::GameplayContracts::Hint::IHintData;
using Lexaline::ProgressiveEvent::Data;
using Lexaline::ProgressiveEvent::Contracts::IProgressiveEventData;
using Lexaline::ProgressiveEvent::Contracts::ProgressiveEventCoinDisplayCalculator;
using Calculator = ProgressiveEventCoinDisplayCalculator;

// Level index -> (pieces, pieces open at the start).
std::map<int, std::pair<int, int>> levelPieces;
// Both variables stand outside the fakes because the container creates those itself; a test steers
// them from here. They outlive a test, so the fixture's constructor sets them again.
int currentLevel = 5;

// Only two answers matter to the tests: how many pieces a level has and how many are open at the
// start. The gain of a level is the difference, so {9, 2} is worth 7.
class FakeLevels : public Lexaline::Levels::ILevelDataProvider {
public:
    const std::string& LevelCollectionName() const override { return _name; }
    Lexaline::Levels::BoardSize GetBoardDimension(int) override { return {}; }
    std::vector<std::string> GetPieces(int levelIndex, int& rows, int& columns) override {
        rows = columns = 0;
        const auto it = levelPieces.find(levelIndex);
        // The number of strings carries the information, not their text. An unknown level gives an
        // empty list, and with zero open pieces its gain is 0.
        return std::vector<std::string>(it == levelPieces.end() ? 0 : it->second.first, ".........");
    }
    int GetInitiallyOpenedPiecesCount(int levelIndex, bool) override {
        const auto it = levelPieces.find(levelIndex);
        return it == levelPieces.end() ? 0 : it->second.second;
    }
    std::vector<int> GetInitiallyOpenedPieceIndices(int, bool) override { return {}; }
    std::vector<std::vector<int>> GetDeckLayout(int) override { return {}; }
    int GetFirstLevelIndexWithBoardSize(int) override { return -1; }

private:
    std::string _name = "test";
};

// Reads the shared variable on each call, so a new level index is visible at once without
// rebuilding the context.
class FakePlayer : public Lexaline::Player::IPlayerLevelDataProvider {
public:
    int CurrentLevelIndex() const override { return currentLevel; }
    const std::string& LastPlayedSetName() const override { return _name; }
    bool First9x9Completed() const override { return false; }
    bool First12x12Completed() const override { return false; }
    bool JustCompletedFirstLevel() const override { return false; }
    int LevelStreakAfter12x12() const override { return 0; }
    void ClearJustCompletedFirstLevel() override {}

private:
    std::string _name = "test";
};

// SendEvent takes the sending object, so the context holds this small one for the tests to send
// the level signal from.
class Sender : public IInitializable {
public:
    void Initialize() override {}
    void LevelCompleted() {
        ContextExtensions::SendEvent<Lexaline::GlobalSignals::Level::LevelCompleted>(
            this, Lexaline::GlobalSignals::Level::LevelCompleted{});
    }
};

constexpr const char* Weekday = "ProgressiveEventWeekdayConfig";
constexpr const char* Weekend = "ProgressiveEventWeekendConfig";
// Ladders as configuration text: targets 10 and 20 paying 7 coins then 2 hints.
constexpr const char* TenTwenty =
    R"({"enable":true,"unlockLevel":3,"missions":[{"target":10,"reward":{"rewardType":2,"amount":7}},)"
    R"({"target":20,"reward":{"rewardType":1,"amount":2}}]})";

// A test prepares clock, configuration and stored record, starts the context with StartEvent,
// drives it with CompleteLevel or the admin calls, and reads the outcome from the service, the
// stored text, the balances and the log. Whatever the first evaluation must see has to be in place
// before StartEvent, because the service evaluates its cycle while starting.
class ProgressiveEventTest : public EconomyTest {
protected:
    ProgressiveEventTest() {
        // Assigning the whole map also drops levels that an earlier test added, such as level 3.
        levelPieces = {{5, {9, 2}}, {6, {16, 3}}, {7, {9, 9}}, {8, {40, 0}}};
        currentLevel = 5;
        // The offset must match the hour that SetLocalNow subtracts; the expected ends at 10:00
        // UTC are 11:00 in this zone.
        Lexaline::Core::DeviceTimeZone::SetZone(std::make_shared<Lexaline::ProgressiveEvent::FixedOffsetTimeZone>(
            TimeSpan::FromHours(1)));
        SetLocalNow(DateTime(2024, 3, 6, 12, 0, 0));  // a Wednesday
        WriteResource(Weekday, TenTwenty);
        WriteResource(Weekend, TenTwenty);
    }

    // Takes local wall time and sets the clock in UTC, so 12:00 becomes 11:00 UTC. It moves the
    // clock only; the service notices at its next call.
    void SetLocalNow(const DateTime& local) {
        driver->Clock().SetUtcNow((local - TimeSpan::FromHours(1)).WithKind(DateTimeKind::Utc));
    }
    Data& StartEvent() {
        Start([](Context& c) {
            c.Register<FakeLevels>().To<Lexaline::Levels::ILevelDataProvider>().FromNew();
            c.Register<FakePlayer>().To<Lexaline::Player::IPlayerLevelDataProvider>().FromNew();
            // Hints and coins are the real services, so a reward shows up as a change of balance
            // and as a currency event.
            c.Register<Lexaline::Gameplay::Hint::Data>().To<IHintData>().FromNew().NonLazy();
            c.Register<Lexaline::Economy::Coin::Data>().To<ICoinData>().FromNew().NonLazy();
            c.Register<Data>().To<IProgressiveEventData>().FromNew().NonLazy();
            c.Register<Sender>().ToSelf().FromNew().NonLazy();
        });
        Data& data = Event();
        // The listeners are attached after the start, so the counters miss whatever the service
        // raised while starting, for example the reset of an expired stored cycle.
        data.OnProgressChanged().AddLambda([this] { ++progressChanged; });
        data.OnCycleReset().AddLambda([this] { ++cycleResets; });
        data.OnDisplayedStateChanged().AddLambda([this] { ++displayedChanged; });
        return data;
    }
    // Ends the context and forgets the record, for the next case of a table.
    void EndEventAndForget() {
        // Without this, a following case that stores no record of its own would go on with this
        // case's cycle. Only the event's key is deleted, so the wallets are not reset here.
        PersistentDataService::DeleteData(Data::SAVE_KEY);
        context->Teardown();
        // The reference that StartEvent returned must not be used after this; each turn of a table
        // loop takes a new one.
        context.reset();
    }
    // Looks the service up afresh, which a test needs after Restart. The cast to a reference
    // throws if the contract is bound to another type.
    Data& Event() { return dynamic_cast<Data&>(*Get<IProgressiveEventData>()); }
    // Writes under the service's own key but past the service. Before a start this sets up a cycle
    // in progress; after it, the running service keeps its own copy in memory.
    static void StoreRecord(int progress, int missionIndex, const std::string& cycleEnd) {
        Data::SaveableData record;
        record._currentProgress = progress;
        record._currentMissionIndex = missionIndex;
        record._cycleEndDate = cycleEnd;
        PersistentDataService::SaveData(Data::SAVE_KEY, record);
    }
    void CompleteLevel(int levelIndex) {
        // The signal carries no level, so the index has to be set before sending for the service
        // to find the right one.
        currentLevel = levelIndex;
        Get<Sender>()->LevelCompleted();
    }
    // The raw stored text, which is empty when no record exists.
    std::string Record() { return Stored(Data::SAVE_KEY); }
    int Coins() { return Get<ICoinData>()->CoinAmount(); }
    int Hints() { return Get<IHintData>()->HintAmount(); }
    // The currency events of this test, in order.
    std::vector<std::string> CurrencyEvents() const {
        std::vector<std::string> found;
        for (const auto& e : events) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (e.rfind("game_currency_change(", 0) == 0) found.push_back(e);
        }
        return found;
    }

    // The counters run on through the whole test, so a table that expects a count per case has to
    // reset them itself.
    int progressChanged = 0;
    int cycleResets = 0;
    int displayedChanged = 0;
};

TEST_F(ProgressiveEventTest, AFirstStartWithTheEventOnStartsAndSavesACycleWithoutAReset) {
    Data& data = StartEvent();
    EXPECT_TRUE(data.IsActive());
    EXPECT_EQ(*data.Record()._cycleEndDate, "2024-03-08T10:00:00.0000000Z");  // Friday 11:00 local
    EXPECT_EQ(data.CycleEndTime(), DateTime(2024, 3, 8, 10, 0, 0));
    EXPECT_NE(Record().find(R"("ce":"2024-03-08T10:00:00.0000000Z")"), std::string::npos) << Record();
    EXPECT_EQ(cycleResets, 0);
    EXPECT_EQ(LogCount("[ProgressiveEvent] New cycle started. Ends: 2024-03-08T10:00:00.0000000Z | Weekend: False"),
              1);
    // The reset counter was attached after the start and could not have seen a reset during it;
    // the log is what rules one out.
    EXPECT_EQ(LogCount("Cycle expired"), 0);
}

TEST_F(ProgressiveEventTest, ALockedEventStartsNoCycleUntilALaterEvaluation) {
    // The configuration is on but unlocks at level 3, so the level alone keeps the event locked.
    currentLevel = 2;
    Data& data = StartEvent();
    EXPECT_FALSE(data.Record()._cycleEndDate.has_value());
    EXPECT_FALSE(data.IsActive());
    // Without a cycle the end is the minimum date, not an error, and nothing has been saved.
    EXPECT_EQ(data.CycleEndTime(), DateTime::MinValue());
    EXPECT_EQ(Record(), "");
    // Completing the unlock level never starts the first cycle ...
    levelPieces[3] = {9, 0};
    CompleteLevel(3);
    EXPECT_FALSE(data.Record()._cycleEndDate.has_value());
    // Level 3 has nine closed pieces, so a zero here means that the gain was not counted for want
    // of a cycle, not that there was nothing to count.
    EXPECT_EQ(data.CurrentProgress(), 0);
    // ... the next evaluation does.
    data.EvaluateCycle();
    EXPECT_TRUE(data.IsActive());
    EXPECT_EQ(cycleResets, 0);
}

// Two decisions follow each other. Without a stored end the weekday configuration decides whether
// a cycle may start; once there is an end, its day decides which ladder is played. On a Saturday
// the weekday text therefore gives the permission and the weekend text the missions.
TEST_F(ProgressiveEventTest, TheStoredCycleDecidesTheConfigurationKind) {
    // A single mission, so the mission count tells this ladder from TenTwenty with its two.
    const std::string weekendOnly = R"({"enable":true,"unlockLevel":1,"missions":[{"target":4}]})";
    // In this table cycleStarted means that the record holds an end after the start, whether it
    // was just made or came from the store.
    struct Case {
        const char* name;
        const char* weekday;
        std::string weekend;
        std::optional<std::string> storedEnd;
        bool cycleStarted;
        bool weekendKind;
        std::size_t missions;
    };
    const Case cases[] = {
        // No stored cycle on a Saturday: the weekday configuration (off here) decides.
        {"Saturday, weekday off", R"({"enable":false})", weekendOnly, std::nullopt, false, false, 0},
        // Weekday on: the cycle started on Saturday ends Monday and takes the weekend configuration.
        {"Saturday, weekday on", TenTwenty, weekendOnly, std::nullopt, true, true, 1},
        // A stored end on a Monday reads back as the weekend kind.
        {"stored Monday end", R"({"enable":false})", weekendOnly, "2024-03-11T10:00:00.0000000Z", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLocalNow(DateTime(2024, 3, 9, 9, 0, 0));  // Saturday
        WriteResource(Weekday, c.weekday);
        WriteResource(Weekend, c.weekend);
        if (c.storedEnd) StoreRecord(0, 0, *c.storedEnd);
        Data& data = StartEvent();
        EXPECT_EQ(data.Record()._cycleEndDate.has_value(), c.cycleStarted);
        EXPECT_EQ(data.IsWeekendCycle(), c.weekendKind);
        EXPECT_EQ(data.Missions().size(), c.missions);
        if (c.cycleStarted) {
            EXPECT_EQ(data.CycleEndTime(), DateTime(2024, 3, 11, 10, 0, 0));
        }
        EndEventAndForget();
    }
}

// Each completed mission takes its own target off the progress and the rest counts toward the
// next. 5 + 13 is 18, less 10 leaves 8 toward the 20. 5 + 40 is 45, which covers 10 and then 20,
// and the last 15 are dropped because no mission is left.
TEST_F(ProgressiveEventTest, LevelGainsClimbTheLadderAndPayInOrder) {
    struct Case {
        const char* name;
        int level;  // gain: level 5 = 7, 6 = 13, 7 = 0, 8 = 40
        int startProgress;
        int mission;
        int progress;
        bool complete;
        int coins;
        int hints;
    };
    const Case cases[] = {
        {"p 5 + 40 pays both, the surplus is dropped", 8, 5, 2, 0, true, 7, 2},
        {"p 2 + 7 stays below the first target", 5, 2, 0, 9, false, 0, 0},
        {"p 5 + 13 completes the first, 8 carried", 6, 5, 1, 8, false, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored Friday end lies after the fixture's Wednesday, so the service carries on with
        // this record instead of replacing it.
        StoreRecord(c.startProgress, 0, "2024-03-08T10:00:00.0000000Z");
        Data& data = StartEvent();
        // Balances are compared as differences, because the wallets keep what earlier cases paid.
        const int coins = Coins(), hints = Hints();
        events.clear();
        CompleteLevel(c.level);
        EXPECT_EQ(data.CurrentMissionIndex(), c.mission);
        EXPECT_EQ(data.CurrentProgress(), c.progress);
        EXPECT_EQ(data.IsAllComplete(), c.complete);
        EXPECT_EQ(Coins() - coins, c.coins);
        EXPECT_EQ(Hints() - hints, c.hints);
        // One level raises one notice, even when it completes two missions.
        EXPECT_EQ(progressChanged, 1);
        EXPECT_NE(Record().find(R"("mi":)" + std::to_string(c.mission)), std::string::npos) << Record();
        progressChanged = 0;
        EndEventAndForget();
    }
    // The two payments of the first case, coins first, with their final balances.
    StoreRecord(5, 0, "2024-03-08T10:00:00.0000000Z");
    StartEvent();
    events.clear();
    log.Clear();
    CompleteLevel(8);
    const auto paid = CurrencyEvents();
    // Stops here on a wrong count, since the next lines index both entries.
    ASSERT_EQ(paid.size(), 2u);
    // The final balance in the event can be compared with the present one because this level makes
    // only one payment in each currency.
    EXPECT_EQ(paid[0], "game_currency_change(screen=MainMenu,cur=coin,value=7,final=" + std::to_string(Coins()) +
                           ",reason=progressive_event)");
    EXPECT_EQ(paid[1], "game_currency_change(screen=MainMenu,cur=hint,value=2,final=" + std::to_string(Hints()) +
                           ",reason=progressive_event)");
    EXPECT_EQ(LogCount("[ProgressiveEvent] Level completed - piece gain: 40"), 1);
    EXPECT_EQ(LogCount("[ProgressiveEvent] Coin reward applied: 7"), 1);
    EXPECT_EQ(LogCount("[ProgressiveEvent] Hint reward applied: 2"), 1);
}

TEST_F(ProgressiveEventTest, ALevelWithNothingToPlaceChangesAndSavesNothing) {
    Data& data = StartEvent();
    // Replace the stored record behind the service: a save would overwrite it.
    StoreRecord(3, 1, "marker");
    CompleteLevel(7);   // every piece open at the start
    CompleteLevel(99);  // a level the catalogue does not know
    EXPECT_EQ(progressChanged, 0);
    EXPECT_NE(Record().find("marker"), std::string::npos);
    // The planted record says 3, so a zero also shows that the service did not read the store
    // again.
    EXPECT_EQ(data.CurrentProgress(), 0);
}

TEST_F(ProgressiveEventTest, ALevelAfterTheCycleEndDropsItsGainAndStartsTheNextKind) {
    Data& data = StartEvent();
    CompleteLevel(5);
    // Progress has to exist before the end for the zero further down to prove a reset.
    ASSERT_EQ(data.CurrentProgress(), 7);
    // Written while the weekday cycle is running. Its three missions show later that the new cycle
    // took its ladder from here.
    WriteResource(Weekend, R"({"enable":true,"unlockLevel":1,"missions":[{"target":3},{"target":3},{"target":3}]})");
    SetLocalNow(DateTime(2024, 3, 8, 11, 0, 0));  // the Friday end, exactly
    // The end is exclusive: at 11:00:00 the event is already inactive, although the old record has
    // not been replaced yet.
    EXPECT_FALSE(data.IsActive());
    // The 13 pieces of level 6 would have completed missions in either cycle; they are counted in
    // neither.
    CompleteLevel(6);
    EXPECT_EQ(data.CurrentProgress(), 0);
    EXPECT_EQ(data.CurrentMissionIndex(), 0);
    EXPECT_EQ(*data.Record()._cycleEndDate, "2024-03-11T10:00:00.0000000Z");
    EXPECT_TRUE(data.IsWeekendCycle());
    EXPECT_EQ(data.Missions().size(), 3u);
    EXPECT_EQ(cycleResets, 1);
    EXPECT_EQ(LogCount("[ProgressiveEvent] Cycle expired before level complete - dropping gain, resetting cycle"), 1);
}

TEST_F(ProgressiveEventTest, AnExpiredOrUnreadableCycleIsReplacedOnEvaluate) {
    // Progress 4 and mission 1 are stored as well, so the index 0 below shows that the whole
    // record was replaced and not just its end.
    StoreRecord(4, 1, "not a date");
    Data& data = StartEvent();
    EXPECT_EQ(LogCount("[ProgressiveEvent] Invalid CycleEndDate: not a date - treating as expired"), 1);
    // An end that cannot be read takes the same path as one that has passed.
    EXPECT_EQ(LogCount("[ProgressiveEvent] Cycle expired on evaluate - resetting"), 1);
    EXPECT_EQ(*data.Record()._cycleEndDate, "2024-03-08T10:00:00.0000000Z");
    EXPECT_EQ(data.CurrentMissionIndex(), 0);
    SetLocalNow(DateTime(2024, 3, 9, 9, 0, 0));
    // Saturday lies after the Friday end, so this evaluation replaces the cycle a second time, now
    // with one that ends on Monday.
    data.EvaluateCycle();
    EXPECT_EQ(cycleResets, 1);  // the one at the start came before the test listened
    EXPECT_TRUE(data.IsWeekendCycle());
}

TEST_F(ProgressiveEventTest, AMissionWithoutARewardCountsPaysNothingAndIsSavedOnce) {
    WriteResource(Weekday, R"({"enable":true,"unlockLevel":1,"missions":[{"target":3},null,)"
                           R"({"target":3,"reward":{"rewardType":2,"amount":5}},{"target":3,"reward":{"rewardType":9,"amount":5}}]})");
    Data& data = StartEvent();
    const int coins = Coins();
    // The three written targets take 9 of the 13 pieces, so the level passes the whole ladder, the
    // null entry included.
    CompleteLevel(6);  // 13 pieces: all four missions
    EXPECT_TRUE(data.IsAllComplete());
    // When all is complete the index stands one past the last mission and equals their number.
    EXPECT_EQ(data.CurrentMissionIndex(), 4);
    EXPECT_EQ(Coins() - coins, 5);
    // The entry without a reward and the null entry are logged this way; the unknown type 9 has a
    // message of its own.
    EXPECT_EQ(LogCount("has no reward - nothing paid"), 2);
    EXPECT_EQ(LogCount("[ProgressiveEvent] Unknown reward type: 9"), 1);
    EXPECT_EQ(progressChanged, 1);
    // The stored text spells the flag with a capital letter, and the search has to match it
    // exactly.
    EXPECT_NE(Record().find(R"("ac":True)"), std::string::npos) << Record();
    // Nothing more once complete; the event stays active until the cycle end.
    CompleteLevel(8);
    EXPECT_EQ(progressChanged, 1);
    EXPECT_TRUE(data.IsActive());
}

TEST_F(ProgressiveEventTest, AbsurdRemoteLaddersEndInADefinedState) {
    // The remote text takes precedence over the TenTwenty resource that the fixture wrote; with a
    // first target of 10 the counts below would differ.
    RemoteConfigManager::Values["progressive_event_weekday_config"] =
        R"({"enable":true,"unlockLevel":1,"missions":[{"target":0,"reward":{"rewardType":2,"amount":1}},)"
        R"({"target":-2147483648,"reward":{"rewardType":2,"amount":1}},{"target":2147483647}]})";
    RemoteConfigManager::CompleteFetch(true);
    Data& data = StartEvent();
    const int coins = Coins();
    // Targets of zero and below are met without using up progress. Subtracting the negative target
    // would push the progress beyond the int range; instead the full 2147483646 remains for the
    // last mission.
    data.AdminAddProgress(2147483646);  // the first two complete at once, the last needs the int maximum
    EXPECT_EQ(Coins() - coins, 2);
    EXPECT_EQ(data.CurrentMissionIndex(), 2);
    EXPECT_EQ(data.CurrentProgress(), 2147483646);
    // Adding 5 would overflow an int, so the sum stops at 2147483647, which is exactly the last
    // target.
    data.AdminAddProgress(5);  // kept at the int maximum, which reaches the last target
    EXPECT_TRUE(data.IsAllComplete());
    EXPECT_EQ(data.CurrentProgress(), 0);
    // An empty ladder: the first gain completes the cycle and pays nothing.
    Restart();
    RemoteConfigManager::Values["progressive_event_weekday_config"] = R"({"enable":true,"unlockLevel":1,"missions":[]})";
    // The finished cycle has to be forgotten first, since a completed event takes no further gain.
    Event().AdminResetAll();
    RemoteConfigManager::CompleteFetch(true);
    Data& again = Event();
    EXPECT_TRUE(again.Missions().empty());
    CompleteLevel(5);
    EXPECT_TRUE(again.IsAllComplete());
    EXPECT_EQ(again.CurrentProgress(), 0);
    // Still measured from the balance before the restart, so neither the restart nor the empty
    // ladder paid anything.
    EXPECT_EQ(Coins() - coins, 2);
}

TEST_F(ProgressiveEventTest, TheCoinBarHoldsBackMissionCoinsUntilTheBarShowsThem) {
    WriteResource(Weekday, R"({"enable":true,"unlockLevel":1,"missions":[{"target":4,"reward":{"rewardType":2,"amount":50}},)"
                           R"({"target":3,"reward":{"rewardType":1,"amount":3}}]})");
    Data& data = StartEvent();
    // Brings the wallet to 450 whatever it started with, so the figures below can be fixed
    // numbers.
    Get<ICoinData>()->AddCoins(450 - Coins());
    // 7 pieces meet 4 + 3 exactly, paying 50 coins and 3 hints.
    CompleteLevel(5);  // 7 pieces: both missions
    ASSERT_EQ(data.CurrentMissionIndex(), 2);
    ASSERT_EQ(Coins(), 500);
    // Held back are the coin rewards of missions completed but not yet shown by the bar. The 3
    // hints do not count, so 50 of the 500 coins stay hidden.
    EXPECT_EQ(Calculator::CalculateUndisplayedCoinReward(&data), 50);
    EXPECT_EQ(Calculator::CalculateDisplayedCoinAmount(Coins(), &data), 450);
    // Mission index 1 as the displayed state means that mission 0 has been shown, which releases
    // its 50 coins.
    data.UpdateLastDisplayedState(1, 0);
    EXPECT_EQ(displayedChanged, 1);
    EXPECT_EQ(Calculator::CalculateDisplayedCoinAmount(Coins(), &data), 500);
    data.UpdateLastDisplayedState(2, 0);
    EXPECT_NE(Record().find(R"("ldm":2)"), std::string::npos) << Record();
    EXPECT_EQ(Calculator::CalculateUndisplayedCoinReward(&data), 0);
    // Completion does not end the event; it stays active up to the last second before the cycle
    // end.
    EXPECT_TRUE(data.IsAllComplete());
    SetLocalNow(DateTime(2024, 3, 8, 10, 59, 59));
    EXPECT_TRUE(data.IsActive());
    SetLocalNow(DateTime(2024, 3, 8, 11, 0, 0));
    EXPECT_FALSE(data.IsActive());

    EXPECT_EQ(Calculator::CalculateDisplayedCoinAmount(30, &data), 30);
    // Without event data nothing is held back and the figure passes through.
    EXPECT_EQ(Calculator::CalculateDisplayedCoinAmount(30, nullptr), 30);
    // The upper limit is the mission count itself, not the last index, because 5 of 5 stands for
    // all complete. Only the first pair names its type; the others take theirs from it.
    for (auto [value, expected] : {std::pair{-1, 0}, {0, 0}, {3, 3}, {5, 5}, {6, 5}}) {
        EXPECT_EQ(Calculator::ClampMissionIndex(value, 5), expected) << value;
    }
}

TEST_F(ProgressiveEventTest, AdminOperations) {
    // The rewards are powers of two, so a coin sum tells which missions were paid. The
    // configuration is off and locked, yet the admin operations work on it.
    WriteResource(Weekday, R"({"enable":false,"unlockLevel":99,"missions":[{"target":2,"reward":{"rewardType":2,"amount":1}},)"
                           R"({"target":2,"reward":{"rewardType":2,"amount":2}},{"target":2,"reward":{"rewardType":2,"amount":4}},)"
                           R"({"target":2,"reward":{"rewardType":2,"amount":8}},{"target":2,"reward":{"rewardType":2,"amount":16}}]})");
    Data& data = StartEvent();
    ASSERT_FALSE(data.Record()._cycleEndDate.has_value());  // off and locked: no cycle
    // The admin index is held to an existing mission, so 7 becomes 4, unlike the clamp of the coin
    // calculation, which allows one past the end.
    for (auto [index, expected] : {std::pair{7, 4}, {-2, 0}, {3, 3}}) {
        data.AdminSetMissionIndex(index);
        EXPECT_EQ(data.CurrentMissionIndex(), expected) << index;
    }
    // The first of the three calls created the cycle end and the other two found it there.
    EXPECT_EQ(LogCount("[ProgressiveEvent] Admin: Cycle end was missing, initialized to 2024-03-08T10:00:00.0000000Z"),
              1);
    const int coins = Coins();
    data.AdminCompleteCurrentMission();  // mission 3 pays 8
    EXPECT_EQ(data.CurrentMissionIndex(), 4);
    data.AdminCompleteAllMissions();  // mission 4 pays 16
    // 24 is 8 + 16: completing all missions pays only from the current one onward, not the ones
    // that the index jumped over.
    EXPECT_EQ(Coins() - coins, 24);
    EXPECT_TRUE(data.IsAllComplete());
    data.AdminAddProgress(3);
    EXPECT_EQ(LogCount("[ProgressiveEvent] Admin: All missions already complete"), 1);
    // Three index changes and two completions; the refused progress raised no notice.
    EXPECT_EQ(progressChanged, 5);
    // An expired cycle is replaced before the operation, without a reset notice.
    SetLocalNow(DateTime(2024, 3, 9, 9, 0, 0));
    data.AdminAddProgress(3);
    EXPECT_EQ(LogCount("[ProgressiveEvent] Admin: Cycle was expired, starting a new cycle"), 1);
    // 3 points meet a target of 2 and carry 1 into the next mission.
    EXPECT_EQ(data.CurrentMissionIndex(), 1);
    EXPECT_EQ(data.CurrentProgress(), 1);
    EXPECT_EQ(cycleResets, 0);
    data.AdminResetAll();
    // The reset removes the stored record as well as the one in memory.
    EXPECT_EQ(Record(), "");
    EXPECT_FALSE(data.Record()._cycleEndDate.has_value());

    WriteResource(Weekday, R"({"enable":true,"unlockLevel":1})");
    WriteResource(Weekend, R"({"enable":true,"unlockLevel":1})");
    Restart();
    Data& empty = Event();
    // With no missions the index stays at 0; it does not fall to the last index of an empty list,
    // which would be -1.
    empty.AdminSetMissionIndex(3);
    EXPECT_EQ(empty.CurrentMissionIndex(), 0);
    empty.AdminCompleteAllMissions();
    EXPECT_EQ(LogCount("[ProgressiveEvent] Admin: No missions configured"), 1);
}

TEST_F(ProgressiveEventTest, AMissingResourceGivesTheDisabledFallback) {
    RemoveResource(Weekday);
    Data& data = StartEvent();
    EXPECT_EQ(LogCount("[ProgressiveEvent] Config not found at Resources/ProgressiveEventWeekdayConfig - using empty config"), 2);
    EXPECT_FALSE(data.IsEnabled());
    EXPECT_FALSE(data.IsUnlocked());
    // The weekend text is still there and enabled, but the weekday one decides whether a first
    // cycle starts.
    EXPECT_FALSE(data.Record()._cycleEndDate.has_value());
}

}  // namespace
