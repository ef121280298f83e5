// The daily quest service on a project-like context with the real coin wallet and hint allowance and fake level
// catalogue and player level: cycles and their carry-over, day blocks, the progress sources, claims and the saved
// record across a simulated crash.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tamber/Persistence/PersistentData.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/DailyQuest/Controller.h"
#include "_Game/Economy/Coin/Data.h"
#include "_Game/Economy/EconomySupport.h"
#include "_Game/GlobalSignals/Hint/HintSignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Hint/Data.h"
#include "_Game/ProgressiveEvent/CycleEndText.h"
#include "_Game/ProgressiveEvent/TimeZones.h"
#include "tests/game_economy/EconomyFixture.h"
#include "tests/support/FakeLevelServices.h"

namespace {

using namespace EconomyTesting;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Lexaline::Core::PersistentDataService;
using Lexaline::DailyQuest::Controller;
using Lexaline::DailyQuest::IDailyQuestData;
using Lexaline::DailyQuest::Contracts::QuestReward;
using Lexaline::DailyQuest::Contracts::QuestType;
using Lexaline::GameplayContracts::Coin::ICoinData;
using Lexaline::GameplayContracts::Hint::IHintData;
using Record = Controller::SaveableData;

// Level 5 has 11 blank squares; a level the catalogue does not know has no pieces.
class BlankLevels : public FakeLevelServices::FakeLevels {
public:
    // The blank count comes from the dots in the pieces: 2 in the first row, 9 in the second and
    // none in the third make 11. Rows and columns stay 0, so a count that relied on them would
    // miss the blanks.
    std::vector<std::string> GetPieces(int level, int& rows, int& columns) override {
        rows = columns = 0;
        if (level != 5) return {};
        return {"AB.CD.EFG", ".........", "ABCDEFGHI"};
    }
};

// Stands for the game's side of the signals: a test gets it from the context and raises a
// completed level or a used hint through the same channel the service listens to.
class Sender : public FakeLevelServices::Sender {
public:
    void LevelCompleted() { Send<Lexaline::GlobalSignals::Level::LevelCompleted>(); }
    void HintUsed() { Send<Lexaline::GlobalSignals::Hint::HintUsed>(); }
};

// The wallet with a crash point: right after a payment has gone through (balance changed, handlers run, wallet
// saved), `afterAddCoins` runs; a test takes the store's state there as what a crash would leave on disk.
class CrashPointWallet : public ICoinData {
public:
    // The genuine wallet is registered under the id "real" and this one without an id, so the
    // service gets this wrapper and the wrapper gets the genuine one.
    void Resolve(Injector& in) { in(_wallet, "real"); }
    int CoinAmount() const override { return _wallet->CoinAmount(); }
    ChangedHandlers& CoinAmountChanged() override { return _wallet->CoinAmountChanged(); }
    void AddCoins(int amount) override {
        _wallet->AddCoins(amount);
        // Runs after the wallet has returned but before the caller of AddCoins goes on. Whatever
        // the service saves after its payment is therefore still absent from a snapshot taken
        // here.
        if (afterAddCoins) afterAddCoins();
    }
    bool TrySpendCoins(int amount) override { return _wallet->TrySpendCoins(amount); }
    // Static, because the container creates the wallet and a test sets the hook without holding
    // the instance. It outlives the context, so it has to be cleared after use.
    static inline std::function<void()> afterAddCoins;

private:
    ICoinData* _wallet = nullptr;
};

// Configuration text helpers: a quest of one kind whose tiers pay coins (kind 2) of the given amounts.
struct Tier {
    int target;
    int kind = 2;
    int amount = 1;
};
// Writes the quest as configuration text. {{5, 2, 7}} becomes one level with target 5 and a reward
// of type 2 and amount 7; the comma goes in front of each tier but the first.
std::string Quest(QuestType type, const std::vector<Tier>& tiers) {
    std::string levels;
    for (const Tier& t : tiers) {
        if (!levels.empty()) levels += ",";
        levels += R"({"target":)" + std::to_string(t.target) + R"(,"reward":{"rewardType":)" +
                  std::to_string(t.kind) + R"(,"amount":)" + std::to_string(t.amount) + "}}";
    }
    return R"({"questType":)" + std::to_string(static_cast<int>(type)) + R"(,"levels":[)" + levels + "]}";
}
// Wraps quests in a complete configuration with unlock level 5 and a reset at local midnight. The
// extra text is placed just before the closing brace, so it has to begin with its own comma. An
// empty rewards text gives an empty list.
std::string Config(const std::string& quests, const std::string& rewards = R"({"rewardType":2,"amount":50})",
                   const std::string& extra = "") {
    return R"({"enable":true,"unlockLevel":5,"resetHourLocal":0,"defaultQuests":[)" + quests +
           R"(],"defaultAllCompleteRewards":[)" + rewards + "]" + extra + "}";
}

// Runs the service against a stored configuration and a clock the test sets. The configuration and
// any stored record have to be written before StartQuests, since the service takes them up as it
// starts. Player and levels belong to the fixture and survive a restart; the service does not, so
// references to it have to be fetched anew.
class DailyQuestTest : public EconomyTest {
protected:
    DailyQuestTest() {
        player.level = 5;
        // A fixed zone one hour ahead of UTC makes local midnight 23:00 UTC of the day before, so
        // a cycle end computed in the wrong zone shows up as a wrong text.
        Lexaline::Core::DeviceTimeZone::SetZone(
            std::make_shared<Lexaline::ProgressiveEvent::FixedOffsetTimeZone>(TimeSpan::FromHours(1)));
        SetLocalNow(DateTime(2024, 3, 6, 12, 0, 0));  // a Wednesday
        // The targets add up to 5 + 10 + 20 = 35, the most progress this quest can hold.
        WriteResource(Controller::CONFIG_RESOURCE, Config(Quest(QuestType::LevelsPassed, {{5}, {10}, {20}})));
    }
    ~DailyQuestTest() override {
        // Both are static and would reach into the next test if they were left set.
        CrashPointWallet::afterAddCoins = nullptr;
        Lexaline::Core::DeviceTimeZone::SetZone(nullptr);
    }

    void SetLocalNow(const DateTime& local) {
        // Local 12:00 becomes 11:00 UTC. The kind has to be set to Utc because the clock is given
        // a UTC time.
        driver->Clock().SetUtcNow((local - TimeSpan::FromHours(1)).WithKind(DateTimeKind::Utc));
    }
    // Starts the context with fakes for the levels and the player and the real coin and hint data.
    // With crashPointWallet the real wallet moves behind the wrapper.
    Controller& StartQuests(bool crashPointWallet = false) {
        Start([this, crashPointWallet](Context& c) {
            c.Register<BlankLevels>().FromInstance(&levels).To<Lexaline::Levels::ILevelDataProvider>();
            c.Register<FakeLevelServices::FakePlayer>().FromInstance(&player).To<Lexaline::Player::IPlayerLevelDataProvider>();
            c.Register<Lexaline::Gameplay::Hint::Data>().To<IHintData>().FromNew().NonLazy();
            if (crashPointWallet) {
                c.Register<Lexaline::Economy::Coin::Data>().To<ICoinData>("real").FromNew().NonLazy();
                c.Register<CrashPointWallet>().To<ICoinData>().FromNew().NonLazy();
            } else {
                c.Register<Lexaline::Economy::Coin::Data>().To<ICoinData>().FromNew().NonLazy();
            }
            c.Register<Controller>().To<IDailyQuestData>().FromNew().NonLazy();
            c.Register<Sender>().ToSelf().FromNew().NonLazy();
        });
        Controller& quests = Quests();
        // Added after the start, so notices raised while the service starts up are not counted;
        // the tests compare stateChanged from zero on.
        quests.OnStateChanged().AddLambda([this] { ++stateChanged; });
        return quests;
    }
    Controller& Quests() { return dynamic_cast<Controller&>(*Get<IDailyQuestData>()); }
    static void StoreRecord(const Record& record) { PersistentDataService::SaveData(Controller::SAVE_KEY, record); }
    // A stored cycle of the one configured ladder that ended at `end`.
    static Record StoredCycle(const std::string& quests, std::vector<int> levels, std::vector<int> progress,
                              const std::string& end, bool allClaimed = false) {
        // Only the quests are read from text; the other fields are filled in by hand. Levels and
        // progress are stored as passed, even at a length that does not match the quests, so a
        // test can build a damaged record.
        Record record = Kovrin::Tamber::Tools::TamberJson::Deserialize<Record>(R"({"aq":[)" + quests + "]}");
        const std::size_t n = record.ActiveQuests->size();
        record.CycleEndUtc = end;
        // Three of reward type 1, unlike any tier reward in these tests, so an all-complete reward
        // can be told apart in the list of missed ones.
        record.ActiveAllCompleteRewards = Lexaline::DailyQuest::Contracts::RewardList{QuestReward{1, 3}};
        record.QuestTypes = std::vector<int>(n, 1);
        record.Levels = std::move(levels);
        record.Progress = std::move(progress);
        record.LastSeenProgress = std::vector<int>(n, 0);
        record.AllRewardClaimed = allClaimed;
        return record;
    }
    std::string StoredRecord() { return Stored(Controller::SAVE_KEY); }
    int Coins() { return Get<ICoinData>()->CoinAmount(); }
    int Hints() { return Get<IHintData>()->HintAmount(); }
    std::vector<std::pair<int, int>> Missed() {
        std::vector<std::pair<int, int>> pairs;
        for (const auto& r : Quests().PendingMissedRewards()) pairs.emplace_back(r.rewardType, r.amount);
        return pairs;
    }
    std::vector<int> Levels() { return *Quests().Record().Levels; }
    std::vector<int> Progress() { return *Quests().Record().Progress; }
    // Prepares the next start within one test. Only the quest record is deleted, not the wallet's
    // or the hints' data, and the context is torn down, which makes any Controller reference held
    // until then invalid.
    void ForgetAll() {
        PersistentDataService::DeleteData(Controller::SAVE_KEY);
        if (context) context->Teardown();
        context.reset();
    }

    int stateChanged = 0;
    FakeLevelServices::FakePlayer player;
    BlankLevels levels;
};

TEST_F(DailyQuestTest, ProgressIsCappedAtTheLadderAndEachClaimTakesOneTier) {
    Controller& quests = StartQuests();
    ASSERT_TRUE(quests.Record().IsSaveStructureValid());
    // 100 is cut to 35, the sum of the targets, so one large gain can cover the whole ladder but
    // leaves no surplus.
    quests.AdminAddProgress(100);
    EXPECT_EQ(Progress(), std::vector<int>{35});
    // A claim takes the current tier's target off the progress and moves up one level: 35 - 5 =
    // 30, 30 - 10 = 20, 20 - 20 = 0. After the first claim the rest still covers the next tier, so
    // a reward stays claimable until the third.
    const std::vector<std::pair<int, int>> expected = {{1, 30}, {2, 20}, {3, 0}};
    for (const auto& [lv, pr] : expected) {
        EXPECT_TRUE(quests.HasClaimableReward());
        quests.Claim(0);
        EXPECT_EQ(Levels(), std::vector<int>{lv});
        EXPECT_EQ(Progress(), std::vector<int>{pr});
    }
    EXPECT_EQ(Coins(), 3);
    EXPECT_TRUE(quests.Quests()[0].IsAllDone);
    EXPECT_EQ(quests.Quests()[0].Level, 3);
    EXPECT_EQ(quests.CompletedTierCount(), 3);
    // A done quest takes nothing more: no change, no save, no notice; a further claim pays nothing.
    const std::string before = StoredRecord();
    const int notices = stateChanged;
    // The same finished quest is tried by the direct call, the admin call and a signal, so none of
    // the three ways in can revive it. The stored text is compared as a whole to catch a needless
    // save with changed content.
    EXPECT_FALSE(quests.AddProgress(0, 5));
    quests.AdminAddProgress(5);
    Get<Sender>()->LevelCompleted();
    EXPECT_EQ(Progress(), std::vector<int>{0});
    quests.Claim(0);
    EXPECT_EQ(Coins(), 3);
    EXPECT_EQ(StoredRecord(), before);
    EXPECT_EQ(stateChanged, notices);
    // Every tier paid through the wallet, logged with this feature's reason.
    int logged = 0;
    for (const auto& e : events) logged += e.find("reason=daily_quest") != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, 3);
}

TEST_F(DailyQuestTest, ClaimingACoinsEarnedTierCountsItsOwnPaymentOnceAndSurvivesACrashAfterThePayment) {
    struct Case {
        const char* name;
        QuestType type;
        int lvAfter;
        // Progress left after claiming the first tier of 100. The 20 coins it pays are themselves
        // coins earned, so that quest goes on at 100 - 100 + 20 = 20, while the levels quest goes
        // on at 0.
        int prAfter;
    };
    const Case cases[] = {
        {"coins earned", QuestType::CoinsEarned, 1, 20},
        {"levels passed", QuestType::LevelsPassed, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteResource(Controller::CONFIG_RESOURCE,
                      Config(Quest(c.type, {{100, 2, 20}, {200, 2, 50}})));
        // A pointer and not a reference, because the restart below replaces the service and the
        // variable has to follow.
        Controller* quests = &StartQuests(true);
        quests->AdminAddProgress(100);
        ASSERT_EQ(Progress(), std::vector<int>{100});
        const int coinsBefore = Coins();
        // What the store holds right after the wallet has paid: the crash image.
        Kovrin::Tamber::Core::PersistentValueMap crashImage;
        // Takes a copy of the store at the moment the payment is done. The hook is removed
        // straight after the claim, so later payments cannot overwrite the image.
        CrashPointWallet::afterAddCoins = [&] {
            crashImage = Kovrin::Tamber::Core::PersistentData::GetDomainData("Default")->Snapshot();
        };
        quests->Claim(0);
        CrashPointWallet::afterAddCoins = nullptr;
        EXPECT_EQ(Levels(), std::vector<int>{c.lvAfter});
        EXPECT_EQ(Progress(), std::vector<int>{c.prAfter});
        EXPECT_EQ(Coins(), coinsBefore + 20);
        ASSERT_FALSE(crashImage.empty());

        // The crash drops every later write: the next run starts from the image.
        auto domain = Kovrin::Tamber::Core::PersistentData::GetDomainData("Default");
        // The store is emptied first, so keys written after the snapshot vanish too and not only
        // changed values go back.
        domain->Clear();
        for (const auto& [key, value] : crashImage) domain->Set(key, value);
        Restart();
        quests = &Quests();
        EXPECT_EQ(Coins(), coinsBefore + 20);
        // The level in the image is already 1, so the service had saved the step up before it
        // paid. In the opposite order the image would hold the coins together with a tier still
        // open, and the claim below would pay it a second time.
        EXPECT_EQ(Levels(), std::vector<int>{1});
        quests->Claim(0);  // the first tier cannot be claimed again
        EXPECT_EQ(Coins(), coinsBefore + 20);
        EXPECT_EQ(Levels(), std::vector<int>{1});
        ForgetAll();
        // ForgetAll leaves the coins in the store, so the whole domain is cleared to give the next
        // case an empty wallet.
        Kovrin::Tamber::Core::PersistentData::GetDomainData("Default")->Clear();
    }
}

// Each case stores a record from an earlier run and starts the service on it. Progress is spent
// along the ladder from the stored level: 12 covers the target 5 and leaves 7, too little for 10,
// so one reward is carried; 15 covers both and the all-complete reward comes on top. The order is
// quest by quest, tier by tier, all-complete last.
TEST_F(DailyQuestTest, AnEndedCycleCarriesItsReachedUnclaimedRewardsOnce) {
    const std::string fiveTen = Quest(QuestType::LevelsPassed, {{5, 2, 7}, {10, 1, 2}});
    const std::string three = Quest(QuestType::LevelsPassed, {{3, 2, 4}});
    // The cycle ended exactly at the start of the current local day, twelve hours before the
    // test's noon.
    const std::string yesterday = "2024-03-05T23:00:00.0000000Z";  // Wednesday 00:00 local
    struct Case {
        const char* name;
        std::string quests;
        std::vector<int> lv, pr;
        std::string end;
        bool allClaimed;
        std::vector<std::pair<int, int>> missed;
        int warnings;
    };
    const Case cases[] = {
        {"12 covers the first tier only", fiveTen, {0}, {12}, yesterday, false, {{2, 7}}, 0},
        {"all reached, all-complete not claimed",
         fiveTen + "," + three, {1, 0}, {10, 3}, yesterday, false, {{1, 2}, {2, 4}, {1, 3}}, 0},
        {"all reached, all-complete claimed", fiveTen + "," + three, {1, 0}, {10, 3}, yesterday, true,
         {{1, 2}, {2, 4}}, 0},
        {"claimed tiers are not carried", fiveTen, {2}, {0}, yesterday, false, {{1, 3}}, 0},
        {"two days away: one carry", fiveTen, {0}, {15}, "2024-03-03T23:00:00.0000000Z", false, {{2, 7}, {1, 2}, {1, 3}},
         0},
        {"list lengths differ: no carry", fiveTen, {0, 0}, {12}, yesterday, false, {}, 0},
        {"unreadable end: no carry", fiveTen, {0}, {12}, "garbage", false, {}, 1},
        {"running cycle: nothing", fiveTen, {0}, {12}, "2024-03-06T23:00:00.0000000Z", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record stored = StoredCycle(c.quests, c.lv, c.pr, c.end, c.allClaimed);
        stored.PendingRewardTypes = std::vector<int>{2};  // an older missed reward stays first
        stored.PendingRewardAmounts = std::vector<int>{1};
        StoreRecord(stored);
        // The log and the notice counter live as long as the fixture, so both are reset to count
        // this case alone.
        log.Clear();
        stateChanged = 0;
        Controller& quests = StartQuests();
        std::vector<std::pair<int, int>> expected = {{2, 1}};
        expected.insert(expected.end(), c.missed.begin(), c.missed.end());
        EXPECT_EQ(Missed(), expected);
        EXPECT_EQ(LogCount("Unreadable cycle end \"garbage\""), c.warnings);
        // The stored cycle ends at the coming midnight, so it is still running: its progress stays
        // and nothing is carried.
        if (c.end == "2024-03-06T23:00:00.0000000Z") {
            EXPECT_EQ(Progress(), c.pr);
        } else {
            // A fresh cycle of today's quests, ending at the next local midnight.
            EXPECT_EQ(*quests.Record().CycleEndUtc, "2024-03-06T23:00:00.0000000Z");
            EXPECT_EQ(Progress(), std::vector<int>{0});
            EXPECT_EQ(stateChanged, 0);  // the start's notice came before this test listened
            EXPECT_FALSE(quests.Record().AllRewardClaimed);
        }
        // The first evaluation already replaced the ended cycle, so a second one at the same time
        // finds a running cycle and adds nothing.
        quests.EvaluateCycle();  // carried once only
        EXPECT_EQ(Missed(), expected);
        ForgetAll();
    }
}

TEST_F(DailyQuestTest, TheDayBlockIsChosenByNameThenByPosition) {
    const std::string defaults = Quest(QuestType::LevelsPassed, {{1}});
    // Writes one day's block with a hints quest of the given target and, unless told otherwise,
    // rewards of type 1. The default rewards are of type 2, so the reward type tells which list
    // was used. A null day leaves the key out.
    auto block = [](const char* day, int target, const std::string& rewards = R"({"rewardType":1,"amount":9})") {
        std::string text = "{";
        if (day) text += R"("day":")" + std::string(day) + "\",";
        return text + R"("quests":[)" + Quest(QuestType::HintsUsed, {{target}}) + R"(],"allCompleteRewards":[)" +
               rewards + "]}";
    };
    // Joins the blocks into an extra text for Config, with the leading comma it needs.
    auto list = [&](std::vector<std::string> blocks) {
        std::string text = R"(,"questsByDay":[)";
        for (std::size_t i = 0; i < blocks.size(); ++i) text += (i ? "," : "") + blocks[i];
        return text + "]";
    };
    const DateTime monday(2024, 3, 4, 12, 0, 0);
    const DateTime wednesday(2024, 3, 6, 12, 0, 0);
    const DateTime thursday(2024, 3, 7, 12, 0, 0);
    // Names are compared without regard to case but only in their short form. If none matches, the
    // position counts from Monday: Monday 0, Wednesday 2, Thursday 3. A block taken by position
    // may even carry another day's name, as the "Tue" one does on Monday. Past the end of the
    // list, or at a null entry, the defaults apply.
    struct Case {
        const char* name;
        std::string blocks;
        DateTime day;
        int target;  // of the chosen first quest (1: the defaults)
        int rewardKind;
    };
    const Case cases[] = {
        {"\"mon\" matches", list({block("Tue", 2), block("mon", 3)}), monday, 3, 1},
        {"\"MON\" matches", list({block("Tue", 2), block("MON", 3)}), monday, 3, 1},
        {"\"Monday\" does not: position 0", list({block("Tue", 2), block("Monday", 3)}), monday, 2, 1},
        {"seven unnamed by position",
         list({block(nullptr, 10), block(nullptr, 11), block(nullptr, 12), block(nullptr, 13), block(nullptr, 14),
               block(nullptr, 15), block(nullptr, 16)}),
         wednesday, 12, 1},
        {"three unnamed: Wednesday has one", list({block(nullptr, 10), block(nullptr, 11), block(nullptr, 12)}),
         wednesday, 12, 1},
        {"three unnamed: Thursday has none", list({block(nullptr, 10), block(nullptr, 11), block(nullptr, 12)}),
         thursday, 1, 2},
        {"a null entry falls back", list({"null", "null", "null"}), wednesday, 1, 2},
        {"no rewards of its own: the default rewards", list({block(nullptr, 10, ""), block(nullptr, 11, ""),
                                                             block(nullptr, 12, "")}),
         wednesday, 12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLocalNow(c.day);
        // The default quest has target 1 and the blocks have targets from 2 up, so the target
        // alone shows whether a block or the defaults were taken.
        WriteResource(Controller::CONFIG_RESOURCE, Config(defaults, R"({"rewardType":2,"amount":50})", c.blocks));
        Controller& quests = StartQuests();
        ASSERT_EQ(quests.Quests().size(), 1u);
        EXPECT_EQ(quests.Quests()[0].Target, c.target);
        ASSERT_EQ(quests.AllCompleteRewards().size(), 1u);
        EXPECT_EQ(quests.AllCompleteRewards()[0]->rewardType, c.rewardKind);
        ForgetAll();
    }
}

// The null between the two tiers would otherwise be a step nobody can claim, and the ladder would
// never end. With it dropped, two tiers with targets 5 and 10 remain.
TEST_F(DailyQuestTest, AMissingTierIsDroppedAtLoadSoTheLadderAndAllCompleteStayReachable) {
    WriteResource(Controller::CONFIG_RESOURCE,
                  Config(R"({"questType":1,"levels":[{"target":5,"reward":{"rewardType":2,"amount":1}},null,)"
                         R"({"target":10,"reward":{"rewardType":2,"amount":2}}]})"));
    Controller& quests = StartQuests();
    EXPECT_EQ(LogCount("Dropped 1 missing tier(s) of a LevelsPassed quest"), 1);
    EXPECT_EQ(quests.TotalTierCount(), 2);
    // 15 is exactly 5 + 10, so both claims succeed in turn.
    quests.AdminAddProgress(15);
    quests.Claim(0);
    quests.Claim(0);
    EXPECT_TRUE(quests.Quests()[0].IsAllDone);
    EXPECT_TRUE(quests.IsAllCompleteClaimable());
    quests.ClaimAllReward();
    // The tiers pay 1 + 2 coins and the all-complete reward 50.
    EXPECT_EQ(Coins(), 53);
    EXPECT_TRUE(quests.IsAllCompleteClaimed());
    EXPECT_FALSE(quests.HasClaimableReward());
}

// The reset at 05:00 local is 04:00 UTC. At 03:00 local today's reset is still ahead; at exactly
// 05:00 it counts as passed, so the cycle runs until tomorrow's.
TEST_F(DailyQuestTest, TheCycleEndsAtTheLocalResetHour) {
    struct Case {
        DateTime local;
        const char* end;
    };
    const Case cases[] = {
        {DateTime(2024, 3, 6, 3, 0, 0), "2024-03-06T04:00:00.0000000Z"},  // today 05:00 local
        {DateTime(2024, 3, 6, 5, 0, 0), "2024-03-07T04:00:00.0000000Z"},  // tomorrow 05:00 local
    };
    // The extra text gives resetHourLocal a second time, after the 0 that Config writes, and the
    // expected ends show that the later value of 5 counts.
    WriteResource(Controller::CONFIG_RESOURCE,
                  Config(Quest(QuestType::LevelsPassed, {{5}}), "", R"(,"resetHourLocal":5)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        SetLocalNow(c.local);
        Controller& quests = StartQuests();
        EXPECT_EQ(*quests.Record().CycleEndUtc, c.end);
        // The parsed end time, written out again, has to give the stored text, so nothing is lost
        // between the two forms.
        EXPECT_EQ(Lexaline::ProgressiveEvent::CycleEndText::Format(quests.CycleEndTimeUtc()), c.end);
        ForgetAll();
    }
}

// Each source feeds only the quest of its own kind. One completed level adds the 11 blanks of
// level 5, two hints add 2, and a payment adds its amount.
TEST_F(DailyQuestTest, BlankSquaresHintsAndCoinGainsEachFeedTheirQuests) {
    WriteResource(Controller::CONFIG_RESOURCE,
                  Config(Quest(QuestType::BlackSquares, {{30}}) + "," + Quest(QuestType::HintsUsed, {{4}}) + "," +
                         Quest(QuestType::CoinsEarned, {{100}})));
    Controller& quests = StartQuests();
    Sender& send = *Get<Sender>();
    ICoinData& wallet = *Get<ICoinData>();
    send.LevelCompleted();
    send.HintUsed();
    send.HintUsed();
    wallet.AddCoins(40);
    EXPECT_EQ(Progress(), (std::vector<int>{11, 2, 40}));
    // A spend moves the baseline and adds nothing; the next gain counts from the new balance.
    ASSERT_TRUE(wallet.TrySpendCoins(30));
    EXPECT_EQ(Progress()[2], 40);
    wallet.AddCoins(5);
    EXPECT_EQ(Progress()[2], 45);
    // A level the catalogue does not know has no blank squares.
    player.level = 6;
    send.LevelCompleted();
    EXPECT_EQ(Progress(), (std::vector<int>{11, 2, 45}));
    EXPECT_EQ(quests.Quests()[0].Current, 11);
    // One notice for the first level, two for the hints and two for the payments. Neither the
    // spend nor the level without pieces raised progress, and neither raised a notice.
    EXPECT_EQ(stateChanged, 5);
}

TEST_F(DailyQuestTest, BelowTheUnlockLevelNothingCountsButCyclesStillRollOver) {
    // One below the unlock level of 5. The service reads the level as it goes, so raising it later
    // takes effect without a restart.
    player.level = 4;
    WriteResource(Controller::CONFIG_RESOURCE,
                  Config(Quest(QuestType::LevelsPassed, {{3}}) + "," + Quest(QuestType::HintsUsed, {{4}}) + "," +
                         Quest(QuestType::CoinsEarned, {{100}})));
    Controller& quests = StartQuests();
    EXPECT_FALSE(quests.IsUnlocked());
    Get<Sender>()->LevelCompleted();
    Get<Sender>()->HintUsed();
    Get<ICoinData>()->AddCoins(40);
    EXPECT_EQ(Progress(), (std::vector<int>{0, 0, 0}));
    SetLocalNow(DateTime(2024, 3, 7, 0, 30, 0));
    // Nothing is counted for this level, but it does make the service look at the clock, which
    // starts the cycle of the new day.
    Get<Sender>()->LevelCompleted();
    EXPECT_EQ(*quests.Record().CycleEndUtc, "2024-03-07T23:00:00.0000000Z");
    // Once unlocked, the gain since the last notice counts (the baseline moved while locked).
    player.level = 5;
    Get<ICoinData>()->AddCoins(7);
    // 7 and not 47: the 40 coins gained while locked moved the baseline but were never counted.
    EXPECT_EQ(Progress(), (std::vector<int>{0, 0, 7}));
}

// The ended cycle has to be closed before the level is counted. Its progress of 7 covers the
// target 5, so one coin is carried and the remaining 2 lapse, while the new level appears as 1 in
// the new cycle. Counted first, it would have been lost with the old one.
TEST_F(DailyQuestTest, ALevelCompletedAfterTheResetHourLandsInTheNewCycle) {
    Controller& quests = StartQuests();
    quests.AdminAddProgress(7);
    SetLocalNow(DateTime(2024, 3, 7, 0, 10, 0));
    Get<Sender>()->LevelCompleted();
    EXPECT_EQ(Missed(), (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(Progress(), std::vector<int>{1});
}

TEST_F(DailyQuestTest, MissedRewardsAreCollectedInOrderAndACollectionOfNoneStillSavesAndNotifies) {
    Controller& quests = StartQuests();
    // Nothing is pending here, yet the call still saves the record with an empty list and raises
    // one notice.
    quests.CollectMissedRewards();
    EXPECT_EQ(stateChanged, 1);
    EXPECT_NE(StoredRecord().find(R"("mrt":[])"), std::string::npos) << StoredRecord();

    // Written before the next start so that the new service reads it; the running one is discarded
    // by ForgetAll.
    WriteResource(Controller::CONFIG_RESOURCE,
                  Config(Quest(QuestType::LevelsPassed, {{5, 2, 50}}) + "," + Quest(QuestType::HintsUsed, {{2, 1, 2}})));
    ForgetAll();
    Controller& again = StartQuests();
    again.AdminForceMissedRewards();
    // Missed rewards alone are enough to make something claimable, and collecting them clears it.
    EXPECT_TRUE(again.HasClaimableReward());
    EXPECT_EQ(Missed(), (std::vector<std::pair<int, int>>{{2, 50}, {1, 2}}));
    // The hint allowance may not start at zero, so the gain is measured as a difference.
    const int hints = Hints();
    again.CollectMissedRewards();
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Hints(), hints + 2);
    EXPECT_TRUE(Missed().empty());
    EXPECT_FALSE(again.HasClaimableReward());
}

TEST_F(DailyQuestTest, SeenMarksFollowTheCurrentTier) {
    WriteResource(Controller::CONFIG_RESOURCE,
                  Config(Quest(QuestType::LevelsPassed, {{5}, {10}}) + "," + Quest(QuestType::HintsUsed, {{2}})));
    Controller& quests = StartQuests();
    // The first quest is given more than its target of 5 and the second exactly its 2, so after
    // the claim one is claimable and the other is finished.
    quests.AdminAddProgressToQuest(0, 7);
    quests.AdminAddProgressToQuest(1, 2);
    quests.Claim(1);
    const int notices = stateChanged;
    // Marking saves what the player has seen without raising a notice. The mark is capped at the
    // current tier's target, so 7 is stored as 5; the finished quest has 0 progress left and
    // stores 0.
    quests.MarkQuestsSeen();
    EXPECT_EQ(stateChanged, notices);
    EXPECT_EQ(*quests.Record().LastSeenProgress, (std::vector<int>{5, 0}));
    // Counts the one tier claimed so far, that of the second quest. The first quest's tier is
    // reached but not claimed and does not count.
    EXPECT_EQ(quests.LastSeenCompletedTierCount(), 1);
    const auto views = quests.Quests();
    EXPECT_TRUE(views[0].IsClaimable);
    EXPECT_EQ(views[0].Current, 5);
    EXPECT_EQ(views[0].LastSeen, 5);
    // The view counts levels from 1, while the record holds 0 here.
    EXPECT_EQ(views[0].Level, 1);
    EXPECT_TRUE(views[1].IsAllDone);
    EXPECT_EQ(views[1].Type, QuestType::HintsUsed);
    // The record's progress of a finished quest is 0, but the view shows its last target in full.
    EXPECT_EQ(views[1].Current, 2);
}

// With no quests the cycle never becomes valid, so each evaluation starts over with an empty one.
// That must not mark the store as changed, or the game would write to disk again and again.
TEST_F(DailyQuestTest, WithoutAConfigurationEveryEvaluationIsAnEmptyCycleThatWritesNothingNew) {
    RemoveResource(Controller::CONFIG_RESOURCE);
    Controller& quests = StartQuests();
    EXPECT_TRUE(quests.IsEnabled());
    EXPECT_FALSE(quests.Record().IsSaveStructureValid());
    // The start itself may save something; waiting for it first gives a store without open changes
    // to compare with.
    Kovrin::Tamber::Core::PersistentData::WaitForSaves();
    auto domain = Kovrin::Tamber::Core::PersistentData::GetDomainData("Default");
    ASSERT_FALSE(domain->HasUnsavedChanges());
    // A scripted session: frames, level completions and popup-like evaluations.
    for (int i = 0; i < 20; ++i) {
        driver->Step();
        if (i % 4 == 0) Get<Sender>()->LevelCompleted();
        if (i % 5 == 0) quests.EvaluateCycle();
        EXPECT_FALSE(domain->HasUnsavedChanges()) << "frame " << i;
    }
    // Completed levels at i = 0, 4, 8, 12 and 16 make 5 evaluations, and the direct calls at 0, 5,
    // 10 and 15 make 4 more.
    EXPECT_EQ(stateChanged, 9);  // each evaluation notifies
    EXPECT_FALSE(quests.HasClaimableReward());
}

// The remote text arrives after the service has started. A running cycle works on its own copies
// of the quests, so the player keeps the target 5 until it ends; a local configuration without
// quests gives no valid cycle, and the remote target 8 is used at once.
TEST_F(DailyQuestTest, ALateRemoteConfigurationStartsACycleOnlyWhereNoneIsValid) {
    const std::string remote = Config(Quest(QuestType::HintsUsed, {{8}}));
    struct Case {
        const char* name;
        bool localHasQuests;
        int expectedTarget;
    };
    const Case cases[] = {{"a running cycle keeps its copies", true, 5}, {"no valid cycle takes the remote", false, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.localHasQuests) {
            WriteResource(Controller::CONFIG_RESOURCE, Config(Quest(QuestType::LevelsPassed, {{5}})));
        } else {
            WriteResource(Controller::CONFIG_RESOURCE, Config(""));
        }
        Controller& quests = StartQuests();
        // The value has to be in place before the fetch completes, since completing it is what
        // makes the service read it.
        RemoteConfigManager::Values["daily_quest_config"] = remote;
        RemoteConfigManager::CompleteFetch(true);
        ASSERT_EQ(quests.Quests().size(), 1u);
        EXPECT_EQ(quests.Quests()[0].Target, c.expectedTarget);
        EXPECT_EQ(quests.ConfigInForce()->defaultQuests->size(), 1u);
        ForgetAll();
        // The remote values and the fetch status are static, so they would otherwise be there from
        // the start of the next case.
        RemoteConfigManager::ResetForTesting();
        RemoteConfigManager::FetchStatus.reset();
    }
}

// An absent list, an empty list and a list with a null entry are three different things, and
// reading then writing must keep them so. The text therefore has to come back exactly, down to the
// spelling of False.
TEST_F(DailyQuestTest, TheRecordKeepsAbsentListsAndMissingEntriesApart) {
    const std::string text =
        R"({"ce":"","aq":[{"questType":1,"levels":[null,{"target":3,"reward":null}]},{"questType":2,"levels":null}],)"
        R"("acr":[null,{"rewardType":2,"amount":4}],"qt":null,"lv":[],"pr":[0,0],"ls":[0,0],"mrt":[],"mra":[],)"
        R"("ac":False,"lsc":0})";
    const Record record = Kovrin::Tamber::Tools::TamberJson::Deserialize<Record>(text);
    EXPECT_FALSE(record.QuestTypes.has_value());
    EXPECT_TRUE(record.Levels.has_value());
    EXPECT_FALSE((*record.ActiveQuests)[0]->levels->at(0).has_value());
    EXPECT_FALSE((*record.ActiveQuests)[0]->levels->at(1)->reward.has_value());
    EXPECT_FALSE((*record.ActiveQuests)[1]->levels.has_value());
    // The quest types are absent and the list of levels is empty beside two quests, so the record
    // cannot be used as a running cycle.
    EXPECT_FALSE(record.IsSaveStructureValid());
    EXPECT_EQ(Kovrin::Tamber::Tools::TamberJson::Serialize(record), text);
}

}  // namespace

namespace {

TEST_F(DailyQuestTest, QuestsBeyondThePopupRowsAreDroppedAtLoad) {
    using Lexaline::DailyQuest::Contracts::QUEST_ROW_SLOTS;
    std::string quests;
    // Two quests more than the popup has rows, each with a single tier and its own target from 1
    // up.
    for (int i = 0; i < QUEST_ROW_SLOTS + 2; ++i) quests += (i ? "," : "") + Quest(QuestType::LevelsPassed, {{i + 1}});
    WriteResource(Controller::CONFIG_RESOURCE, Config(quests));
    Controller& data = StartQuests();
    EXPECT_EQ(static_cast<int>(data.Quests().size()), QUEST_ROW_SLOTS);
    EXPECT_EQ(LogCount("Dropped 2 quest(s) beyond the"), 1);
    // Every shown quest completes, so the all-complete rewards can be reached.
    data.AdminAddProgress(100);
    // Claims the tiers but leaves the all-complete reward, which is why it is still claimable
    // afterwards. Had the dropped quests stayed in the cycle, they would have had no row to be
    // claimed from.
    data.AdminClaimAll();
    EXPECT_TRUE(data.IsAllCompleteClaimable());
}

// The shipped configuration, read through the service's own normalisation: every day has quests that fit the popup,
// ladders without missing tiers, positive targets and rewards of a known kind.
TEST(DailyQuestShippedConfig, EveryDayFitsThePopupAndEveryTierPays) {
    Engine::Testing::TestDriver driver;
    const auto raw = Lexaline::Economy::EconomySupport::ReadResource<Controller::Config>(Controller::CONFIG_RESOURCE);
    ASSERT_TRUE(raw.has_value());
    // Normalising drops missing tiers and surplus quests, so default quests that come back equal
    // show that nothing in them had to be dropped.
    EXPECT_EQ(Controller::NormalizeConfig(raw, nullptr).defaultQuests, raw->defaultQuests);
    ASSERT_FALSE(raw->defaultQuests->empty());
    ASSERT_FALSE(raw->defaultAllCompleteRewards->empty());
    bool named = false;
    // Starts with the default list, which is used on days without a block, so it has to meet the
    // same conditions. The pointers lead into raw, which therefore has to stay alive and unchanged
    // through the loop below.
    std::vector<const Lexaline::DailyQuest::Contracts::QuestList*> days = {&*raw->defaultQuests};
    for (const auto& block : *raw->questsByDay) {
        // A null block would make its day fall back to the defaults, so the shipped list must not
        // hold one. The assertion also guards the access to the block in the next lines.
        ASSERT_TRUE(block.has_value());
        named = named || block->day.has_value();
        days.push_back(&*block->quests);
    }
    EXPECT_TRUE(named);
    for (const auto* day : days) {
        EXPECT_LE(static_cast<int>(day->size()), Lexaline::DailyQuest::Contracts::QUEST_ROW_SLOTS);
        for (const auto& quest : *day) {
            // Both the quest and its ladder are optional, and the checks below go through them, so
            // the test stops here if either is absent.
            ASSERT_TRUE(quest && quest->levels);
            EXPECT_GE(quest->questType, 1);
            EXPECT_LE(quest->questType, 4);
            EXPECT_EQ(quest->LevelCount(), 3);
            for (const auto& tier : *quest->levels) {
                ASSERT_TRUE(tier && tier->reward);
                EXPECT_GT(tier->target, 0);
                EXPECT_GT(tier->reward->amount, 0);
                // Only the types 1 and 2 are accepted, the ones the other tests see paid out as
                // hints and as coins.
                EXPECT_TRUE(tier->reward->rewardType == 1 || tier->reward->rewardType == 2);
            }
        }
    }
}

}  // namespace
