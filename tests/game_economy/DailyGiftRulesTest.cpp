// The daily-gift rules: choosing today's list, claims across midnight, stage B, the remote record, the missing
// resource and the date helpers.

#include <stdexcept>

#include "Tamber/Json/TamberJson.h"
#include "Tamber/OnlineServices/DateTimeAPI.h"
#include "_Game/Economy/DailyGift/Controller.h"
#include "tests/game_economy/EconomyFixture.h"

namespace {

using namespace EconomyTesting;
using Lexaline::Economy::DailyGift::Controller;
using Lexaline::GameplayContracts::Economy::CollectibleType;

// Checks the daily gift on two levels. The list tests pass parsed configuration texts straight to
// the controller's static functions, with no context or clock. The DailyGiftTest cases start a
// controller in a context at a fixed local time, then move the clock, claim entries and compare
// the answers, the number of change signals and the stored daily_gift_data record. Resources and
// stored records have to be written before StartGift(), while a pending remote fetch may end after
// it.
Controller::Config ReadConfig(const std::string& text) {
    return Kovrin::Tamber::Tools::TamberJson::Deserialize<Controller::Config>(text);
}

// The amounts of the list, as "12,5".
std::string Amounts(const std::vector<Controller::RewardEntry>& rewards) {
    std::string text;
    // The comma depends on the text so far, which is empty just before the first entry; an empty
    // list gives "".
    for (const auto& entry : rewards) text += (text.empty() ? "" : ",") + std::to_string(entry.amount);
    return text;
}

TEST(DailyGiftListTest, TodaysListByDayNamePositionAndDefault) {
    struct Case {
        const char* name;
        std::string config;
        // Counted from Monday = 0 to Sunday = 6.
        int dayIndex;
        const char* expected;
    };
    // An entry without a currency counts as coins. In the last row 2147483647 becomes 10000 and
    // 1001 hints become 1000, while amounts exactly at a bound pass unchanged.
    const Case cases[] = {
        {"day names ignore case", R"({"defaultRewards":[{"amount":9}],"rewardsByDay":[{"day":"mon","rewards":[{"amount":1}]},{"day":"Tue","rewards":[{"amount":2}]}]})", 0, "1"},
        {"no element at Wednesday's position: the default", R"({"defaultRewards":[{"amount":9}],"rewardsByDay":[{"day":"mon","rewards":[{"amount":1}]},{"day":"Tue","rewards":[{"amount":2}]}]})", 2, "9"},
        {"a Monday with an empty list falls through to the next", R"({"rewardsByDay":[{"day":"Mon","rewards":[]},{"day":"Mon","rewards":[{"amount":3}]}]})", 0, "3"},
        {"seven unlabelled elements by position: Sunday the seventh", R"({"rewardsByDay":[{"rewards":[{"amount":1}]},{"rewards":[{"amount":2}]},{"rewards":[{"amount":3}]},{"rewards":[{"amount":4}]},{"rewards":[{"amount":5}]},{"rewards":[{"amount":6}]},{"rewards":[{"amount":7}]}]})", 6, "7"},
        {"amounts 0 and -5 are dropped, missing entries too", R"({"defaultRewards":[{"amount":0},null,{"amount":4},{"amount":-5}]})", 3, "4"},
        {"only dropped entries: an empty list", R"({"defaultRewards":[{"amount":0},{"amount":-5}]})", 3, ""},
        {"null day elements are passed over", R"({"rewardsByDay":[null,{"day":"TUE","rewards":[{"amount":2}]}]})", 1, "2"},
        {"nothing configured", R"({})", 4, ""},
        {"coins above 10000 and hints above 1000 are bounded", R"({"defaultRewards":[{"amount":2147483647},{"amount":10000},{"currency":"hint","amount":1001},{"currency":"hint","amount":1000}]})", 0, "10000,10000,1000,1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Amounts(Controller::BuildRewards(ReadConfig(c.config), c.dayIndex)), c.expected);
    }
}

TEST(DailyGiftListTest, EntryKindsAndDateHelpers) {
    const auto config = ReadConfig(
        R"({"defaultRewards":[{"type":"REWARDED","currency":"Hint","amount":1},{"type":"bonus","amount":2},{"amount":3,"currency":"gems"}]})");
    const auto rewards = Controller::BuildRewards(config, 0);
    // Stops the test here if an entry was dropped, as the lines below index into the list.
    ASSERT_EQ(rewards.size(), 3u);
    // "REWARDED" and "Hint" match whatever their case. The unknown type "bonus" falls back to
    // Free, and both a missing currency and the unknown "gems" fall back to Coin.
    EXPECT_EQ(rewards[0].Type(), Controller::RewardType::Rewarded);
    EXPECT_EQ(rewards[0].Currency(), CollectibleType::Hint);
    EXPECT_EQ(rewards[1].Type(), Controller::RewardType::Free);
    EXPECT_EQ(rewards[1].Currency(), CollectibleType::Coin);
    EXPECT_EQ(rewards[2].Currency(), CollectibleType::Coin);

    EXPECT_EQ(Controller::GetDayIndex(Engine::DayOfWeek::Sunday), 6);
    EXPECT_EQ(Controller::GetDayIndex(Engine::DayOfWeek::Monday), 0);
    EXPECT_EQ(Controller::CalculateNextLocalMidnight(Engine::DateTime(2024, 3, 10, 23, 59, 59)),
              Engine::DateTime(2024, 3, 11, 0, 0, 0));
    // Month and day are padded to two digits.
    EXPECT_EQ(Controller::FormatDate(Engine::DateTime(2024, 3, 1, 7, 0, 0)), "2024-03-01");
}

// Starts each test on a Monday with three entries: rewarded 5, free 10, rewarded 15. The indexes 0
// to 2 used in the tests refer to this list unless a test writes its own resource.
class DailyGiftTest : public EconomyTest {
protected:
    DailyGiftTest() {
        // With no offset local time equals UTC, which SetNow() relies on.
        driver->Clock().SetLocalOffset(Engine::TimeSpan(0));
        SetNow(Engine::DateTime(2024, 3, 4, 12, 0, 0));  // a Monday
        WriteResource("DailyGiftConfig",
                      R"({"defaultRewards":[{"type":"rewarded","amount":5},{"amount":10},{"type":"rewarded","amount":15}]})");
    }
    void SetNow(const Engine::DateTime& local) {
        // WithKind relabels the time without shifting it, so the given local hour becomes the UTC
        // hour.
        driver->Clock().SetUtcNow(local.WithKind(Engine::DateTimeKind::Utc));
    }
    Controller& StartGift() {
        Start([](Context& c) { c.Register<Controller>().ToSelf().FromNew().NonLazy(); });
        Controller& gift = *Get<Controller>();
        // Subscribed after the start, so signals raised while the controller is built are not
        // counted.
        gift.OnStateChanged.push_back(ENGINE_CALLBACK(this, DailyGiftTest, OnChanged));
        return gift;
    }
    void OnChanged() { ++changes; }
    // Runs on through the whole test, also across a second StartGift().
    int changes = 0;
};

TEST_F(DailyGiftTest, ClaimsCountForTheirDayOnly) {
    Controller& gift = StartGift();
    EXPECT_TRUE(gift.IsEnabled());
    // Entry 0 is a rewarded one, so the first free entry is at 1.
    EXPECT_EQ(gift.FirstFreeRewardIndex(), 1);
    // The resource has no minLevel, so the code default of 2 applies.
    EXPECT_TRUE(gift.ShouldShowAuto(2));
    EXPECT_FALSE(gift.ShouldShowAuto(1));  // below minLevel
    SetNow(Engine::DateTime(2024, 3, 4, 23, 59, 0));
    gift.MarkClaimed(1);
    gift.MarkClaimed(0);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(gift.HasClaimedFirstToday());
    // Once the free entry is claimed the gift no longer shows by itself, though level 5 is high
    // enough.
    EXPECT_FALSE(gift.ShouldShowAuto(5));
    // Entries 0 and 1 are claimed, so the window starts at 2. Four entries are asked for below,
    // but just one is left from there.
    EXPECT_EQ(gift.WindowStartIndex(), 2);
    EXPECT_EQ(Amounts(gift.GetVisibleEntries(4)), "15");
    EXPECT_EQ(gift.ClaimedFlags(), (std::vector<bool>{true, true, false}));

    // A duplicate or out-of-range claim changes nothing and raises nothing.
    gift.MarkClaimed(1);
    gift.MarkClaimed(3);
    gift.MarkClaimed(-1);
    EXPECT_EQ(changes, 2);
    const std::string record = Stored("daily_gift_data");
    // "c" holds the indexes in the order they were claimed, not sorted.
    EXPECT_EQ(record, R"({"d":"2024-03-04","c":[1,0],"sb":null})");

    SetNow(Engine::DateTime(2024, 3, 5, 0, 1, 0));
    EXPECT_FALSE(gift.IsClaimed(0));
    EXPECT_EQ(changes, 3);  // raised by the query that saw the new day
    // Seeing the new day does not write: yesterday's record stays stored until the next claim.
    EXPECT_EQ(Stored("daily_gift_data"), record);
    EXPECT_EQ(gift.WindowStartIndex(), 0);
    gift.MarkClaimed(2);
    // The first claim of the new day replaces date and claims together, so nothing of 4 March is
    // carried over.
    EXPECT_EQ(Stored("daily_gift_data"), R"({"d":"2024-03-05","c":[2],"sb":null})");
}

// Moving the device clock gives no new day: back before the claim day the claims still count; forward, while this run
// knows the server's time, the day is the server's.
TEST_F(DailyGiftTest, TheDeviceClockMovedBackOrForwardGivesNoNewDay) {
    Controller& gift = StartGift();
    gift.MarkClaimed(1);
    gift.MarkClaimed(0);
    ASSERT_EQ(gift.WindowStartIndex(), 2);
    // One time is an hour before the claim day, the other lies in the previous year, where month
    // and day alone would look later than 4 March.
    for (const Engine::DateTime& earlier : {Engine::DateTime(2024, 3, 3, 23, 0, 0), Engine::DateTime(2023, 12, 31, 8, 0, 0)}) {
        SetNow(earlier);
        EXPECT_TRUE(gift.IsClaimed(1)) << earlier.Year() << "-" << earlier.Month() << "-" << earlier.Day();
        EXPECT_FALSE(gift.CanClaim(0));
        EXPECT_FALSE(gift.ShouldShowAuto(5));
        gift.MarkClaimed(1);
        // The repeated claim must not write the earlier date either, or returning to Monday would
        // count as a new day.
        EXPECT_EQ(Stored("daily_gift_data"), R"({"d":"2024-03-04","c":[1,0],"sb":null})");
    }
    // Also the time the server clock below goes on from.
    SetNow(Engine::DateTime(2024, 3, 4, 18, 0, 0));
    EXPECT_TRUE(gift.IsClaimed(1));

    // With the server's time known (taken at Monday 18:00), a device clock two days ahead still reads Monday.
    Kovrin::Tamber::Tools::DateTimeAPI::SetServerBasedForTesting(true);
    SetNow(Engine::DateTime(2024, 3, 6, 9, 0, 0));
    EXPECT_TRUE(gift.IsClaimed(1));
    EXPECT_FALSE(gift.CanClaim(0));
    // The device clock still stands at 6 March; without the server's time that is later than the
    // claim day, so the claim no longer counts.
    Kovrin::Tamber::Tools::DateTimeAPI::SetServerBasedForTesting(false);
    EXPECT_FALSE(gift.IsClaimed(1)) << "on the device clock alone a later day is a new day";
    // The time source is static and would carry over into the next test.
    Kovrin::Tamber::Tools::DateTimeAPI::ResetForTesting();
}

TEST_F(DailyGiftTest, StageBIsMarkedOncePerDayAndAdminResetClearsEverything) {
    Controller& gift = StartGift();
    EXPECT_FALSE(gift.HasSeenStageBToday());
    gift.MarkStageBSeen();
    gift.MarkStageBSeen();
    // The second call on the same day raises no signal.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(gift.HasSeenStageBToday());
    gift.MarkClaimed(1);
    gift.OnAdminReset();
    // The reset stores an empty record and does not remove the key.
    EXPECT_EQ(Stored("daily_gift_data"), R"({"d":null,"c":[],"sb":null})");
    EXPECT_FALSE(gift.IsClaimed(1));
    EXPECT_FALSE(gift.HasSeenStageBToday());
}

TEST_F(DailyGiftTest, ADayWithoutFreeEntriesOrWithoutEntries) {
    // No element is labelled Monday. The "Sun" element stands at Monday's position 0 but is not
    // taken for it because it has a label, so Monday gets the default with its one rewarded entry.
    WriteResource("DailyGiftConfig", R"({"defaultRewards":[{"type":"rewarded","amount":5}],)"
                                     R"("rewardsByDay":[{"day":"Sun","rewards":[]},{"day":"Tue","rewards":[{"amount":0}]}]})");
    Controller& gift = StartGift();
    EXPECT_EQ(gift.FirstFreeRewardIndex(), -1);
    EXPECT_FALSE(gift.HasClaimedFirstToday());
    // Showing by itself needs a free entry, opening by hand does not; level 10 is high enough for
    // both.
    EXPECT_FALSE(gift.ShouldShowAuto(10));
    EXPECT_TRUE(gift.CanOpenManually(10));
    SetNow(Engine::DateTime(2024, 3, 5, 9, 0, 0));  // Tuesday: only a dropped entry, and Tue wins over the default
    EXPECT_FALSE(gift.IsEnabled());
    EXPECT_FALSE(gift.CanOpenManually(10));
    // Index 0 is already out of range for an empty list and gives no value.
    EXPECT_EQ(gift.GetReward(0), std::nullopt);
}

TEST_F(DailyGiftTest, RemoteRecordReplacesTheLocalOneWholeOnlyWhenItHasRewards) {
    struct Case {
        const char* remote;
        Fetch fetch;
        const char* amounts;
        int minLevel;
    };
    const Case cases[] = {
        {R"({"enabled":false,"minLevel":9,"rewardsByDay":[{"day":"Mon","rewards":[{"amount":7}]}]})", Fetch::EndedBefore, "7", 9},
        {R"({"rewardsByDay":[{"day":"Mon","rewards":[{"amount":7}]}]})", Fetch::PendingThenSuccess, "7", 2},
        {R"({"rewardsByDay":[{"day":"Mon","rewards":[{"amount":7}]}]})", Fetch::PendingThenFailure, "5,10,15", 4},
        {R"({"minLevel":9})", Fetch::EndedBefore, "5,10,15", 4},
        {R"({"minLevel":)", Fetch::EndedBefore, "5,10,15", 4},
    };
    // The local values differ from the code defaults, so each source can be told apart: minLevel
    // is 4 here, 9 in a remote record and 2 by default.
    WriteResource("DailyGiftConfig", R"({"minLevel":4,"showStageB":false,"defaultRewards":[{"amount":5},{"amount":10},{"amount":15}]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        RemoteConfigManager::ResetForTesting();
        RemoteConfigManager::Values["daily_gift_config"] = c.remote;
        if (c.fetch == Fetch::EndedBefore) RemoteConfigManager::FetchStatus = true;
        Controller& gift = StartGift();
        // Here the controller already exists with the local record, so a successful fetch has to
        // replace it in place.
        if (c.fetch != Fetch::EndedBefore) RemoteConfigManager::CompleteFetch(c.fetch == Fetch::PendingThenSuccess);
        EXPECT_EQ(Amounts(gift.Rewards()), c.amounts);
        EXPECT_EQ(gift.MinLevel(), c.minLevel);
        // The amount 7 occurs in the remote records alone. A record with just minLevel 9 has no
        // rewards and is ignored whole, so the level stays 4.
        const bool replaced = std::string(c.amounts) == "7";
        EXPECT_EQ(gift.ShowStageB(), replaced);  // an absent field of a remote record takes the code default
        context->Teardown();
        context.reset();
    }
}

TEST_F(DailyGiftTest, AMissingResourceDisablesTheGiftAndAThrowingHandlerDoesNotStopTheSave) {
    RemoveResource("DailyGiftConfig");
    Controller& off = StartGift();
    EXPECT_FALSE(off.IsEnabled());
    EXPECT_FALSE(off.ShouldShowAuto(50));
    EXPECT_EQ(LogCount("Configuration resource DailyGiftConfig is missing"), 1);
    context->Teardown();
    context.reset();

    WriteResource("DailyGiftConfig", R"({"defaultRewards":[{"amount":10}]})");
    // The claims have the wrong type and read as none, so entry 0 can still be claimed below.
    PersistentData::Set("daily_gift_data", std::string(R"({"c":"x"})"), "Default");
    Controller& gift = StartGift();
    struct Thrower {
        void Throw() { throw std::runtime_error("broken row"); }
    } thrower;
    // StartGift() has already added the counting handler; the throwing one is put in front so that
    // it runs first.
    gift.OnStateChanged.insert(gift.OnStateChanged.begin(), ENGINE_CALLBACK(&thrower, Thrower, Throw));
    gift.MarkClaimed(0);
    // The counting handler was reached after the exception, and the disabled controller before it
    // raised nothing.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Stored("daily_gift_data"), R"({"d":"2024-03-04","c":[0],"sb":null})");
}

}  // namespace
