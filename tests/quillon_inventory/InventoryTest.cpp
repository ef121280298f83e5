// Inventories: bounds, listeners and logs of a change, stored amounts and expiries, durable time on the manual clock
// (across a change of the local offset), paired items, transfers, and the checks of the class and name forms.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Core/Callback.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Quillon/Inventory/Inventory.h"
#include "Quillon/Inventory/PersistentInventory.h"
#include "tests/support/EngineLogWrapper.h"
#include "tests/support/TestDriver.h"

namespace InventoryTest {
namespace {

using namespace Kovrin::Quillon::Inventory;
using Engine::PlayerPrefs;
using Engine::TimeSpan;

// Bounded at 10 and loggable. The log names it by itemId, "lives_id", and not by its storage key.
struct Lives : ConsumableItem, ILoggable {
    std::string key() const override { return "lives"; }
    int maxAmount() const override { return 10; }
    std::string itemId() const override { return "lives_id"; }
};
// Sets no maximum of its own, so its amount can grow up to INT_MAX. It is not loggable, which the
// logging test relies on.
struct Coins : ConsumableItem {
    std::string key() const override { return "coins"; }
};
// The default of 5 is what Reset returns to and what TransferAll leaves behind.
struct Stars : ConsumableItem {
    std::string key() const override { return "stars"; }
    int defaultAmount() const override { return 5; }
};
// Measured in time rather than in an amount: adding 30 means 30 minutes, kept as an expiry under
// the key with ".Expr" appended.
struct VipPass : DurableItem {
    std::string key() const override { return "vip"; }
};
// Unlimited hints while the pass runs.
struct Hints : ConsumableItem, IDurablePaired {
    std::string key() const override { return "hints"; }
    // Names the durable class whose remaining time decides whether hints count as held and whether
    // a normal Add may use them up.
    const Engine::TypeInfo& durableItemPair() const override { return ItemClass<VipPass>(); }
};
// Registered by name but not an item, so a lookup finds it and the failure comes from the item
// check.
struct NotAnItem {};

// The registered name is the one that the string forms look up and that error messages print.
const ItemRegistrar<Lives, ConsumableItem, ILoggable> livesItem{"InventoryTest.Lives"};
const ItemRegistrar<Stars, ConsumableItem> starsItem{"InventoryTest.Stars"};
const ItemRegistrar<VipPass, DurableItem> vipItem{"InventoryTest.VipPass"};
const Engine::TypeRegistrar<NotAnItem> notAnItem{"InventoryTest.NotAnItem"};

// Records every change it is told about.
class RecordingLogger : public ItemLogger {
public:
    // Joins id, diff, final amount and reason with spaces. A missing reason becomes "(none)", so
    // it can be told from an empty one.
    void Log(const std::string& id, int diff, int finalAmount, const std::optional<std::string>& reason) override {
        lines.push_back(id + " " + std::to_string(diff) + " " + std::to_string(finalAmount) + " " +
                        reason.value_or("(none)"));
    }
    std::vector<std::string> lines;
};

// Makes its log public for the tests. The logger is a member, so the pointer handed to the base
// stays valid for as long as the bag lives.
class Bag : public TemporaryInventory {
public:
    RecordingLogger log;

protected:
    ItemLogger* logger() override { return &log; }
};

class Stored : public DurablePersistentInventory {
protected:
    // A dot joins the prefix to the item's key, which gives entries such as "inv.coins" and
    // "inv.vip.Expr".
    std::string KeyPrefix() const override { return "inv"; }
};

// Remembers each (diff, amount) pair in call order. Throws adds nothing to `seen`, so a failing
// call does not disturb the counts.
struct Calls {
    std::vector<std::pair<int, int>> seen;
    void OnChange(int diff, int amount) { seen.emplace_back(diff, amount); }
    void Throws(int, int) { throw std::runtime_error("listener failed"); }
};

class InventoryFixture : public ::testing::Test {
protected:
    // The flag is shared by the whole process, so it is saved before the body changes it and the
    // destructor puts it back for the tests that follow.
    InventoryFixture() : _saved(Engine::BuildInfo::Current().isDevelopmentBuild) {
        // Release behaviour of guarded calls: a failing listener is reported and the next one runs.
        Engine::BuildInfo::Current().isDevelopmentBuild = false;
        // With an offset other than zero, local and UTC time differ, so code that mixed them up
        // would give a wrong remaining time.
        driver.Clock().SetLocalOffset(TimeSpan::FromHours(2));
    }
    ~InventoryFixture() override { Engine::BuildInfo::Current().isDevelopmentBuild = _saved; }

    // The clock advances in seconds, so Minutes(10) moves it by 600.
    void Minutes(double m) { driver.Clock().Advance(m * 60.0); }

    Engine::Testing::TestDriver driver;

private:
    bool _saved;
};

TEST_F(InventoryFixture, ChangesAreClampedAtBothBoundsAndTellListenersTheDiffAndResult) {
    struct Case {
        const char* name;
        // Starting amounts such as INT_MAX - 7 lie above the maximum of 10, and a normal Add would
        // clamp them.
        int start;  // reached with ForceAdd
        int diff;
        int expected;
    };
    const Case cases[] = {
        {"within", 3, 4, 7},
        {"above the maximum", 8, 5, 10},
        {"below the minimum", 2, -5, 0},
        {"a sum beyond the 32-bit range stops at the maximum", INT_MAX - 7, 100, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bag bag;
        // Runs before the listener is attached, so `seen` holds just the change under test.
        bag.ForceAdd<Lives>(c.start);
        Calls calls;
        bag.AddListener<Lives>(ENGINE_CALLBACK(&calls, Calls, OnChange));
        bag.Add<Lives>(c.diff, "why");
        EXPECT_EQ(bag.Get<Lives>(), c.expected);
        ASSERT_EQ(calls.seen.size(), 1u);
        // Listeners get the diff that was asked for, not the part that took effect: 8 + 5 is told
        // as (5, 10), although the amount rose by 2.
        EXPECT_EQ(calls.seen[0], std::make_pair(c.diff, c.expected));
    }
    // Unbounded maximum: a sum beyond the range is held at the maximum, not wrapped to the minimum.
    Bag bag;
    // The sum of INT_MAX - 7 and 100 does not fit in an int, and with no maximum of its own the
    // item has to stop at INT_MAX.
    bag.Add<Coins>(INT_MAX - 7);
    bag.Add<Coins>(100);
    EXPECT_EQ(bag.Get<Coins>(), INT_MAX);
}

TEST_F(InventoryFixture, ZeroChangeDoesNothingAndForceAddIgnoresTheBounds) {
    Bag bag;
    Calls calls;
    bag.AddListener<Lives>(ENGINE_CALLBACK(&calls, Calls, OnChange));
    bag.Add<Lives>(0, "nothing");
    bag.ForceAdd<Lives>(0, "nothing");
    EXPECT_TRUE(calls.seen.empty());
    EXPECT_TRUE(bag.log.lines.empty());

    bag.Add<Lives>(8);
    bag.ForceAdd<Lives>(5, "gift");
    // 8 + 5 goes past the maximum of 10 and stays at 13, because the forced form does not clamp.
    EXPECT_EQ(bag.Get<Lives>(), 13);
    EXPECT_EQ(bag.log.lines, (std::vector<std::string>{"lives_id 8 8 (none)", "lives_id 5 13 gift"}));
    // Items that are not loggable are not logged.
    bag.Add<Coins>(3, "shop");
    EXPECT_EQ(bag.log.lines.size(), 2u);
}

TEST_F(InventoryFixture, ResetReturnsToTheDefaultWithTheReason) {
    Bag bag;
    bag.Add<Stars>(2);
    EXPECT_EQ(bag.Get<Stars>(), 2);  // a fresh item starts at 0, not at its default
    Calls calls;
    bag.AddListener<Stars>(ENGINE_CALLBACK(&calls, Calls, OnChange));
    bag.Reset<Stars>("new season");
    EXPECT_EQ(bag.Get<Stars>(), 5);
    // The reset is told like any other change: from 2 to the default 5 is a diff of 3.
    EXPECT_EQ(calls.seen, (std::vector<std::pair<int, int>>{{3, 5}}));
    bag.Reset<Stars>();
    EXPECT_EQ(calls.seen.size(), 1u);  // already at the default
}

TEST_F(InventoryFixture, ListenersRunInOrderAFailingOneDoesNotStopTheOthersAndRemovalTakesTheLast) {
    Engine::LogCapture log;
    Bag bag;
    Calls first, second;
    const auto a = ENGINE_CALLBACK(&first, Calls, OnChange);
    const auto failing = ENGINE_CALLBACK(&first, Calls, Throws);
    const auto b = ENGINE_CALLBACK(&second, Calls, OnChange);
    bag.AddListener<Coins>(a);
    bag.AddListener<Coins>(failing);
    bag.AddListener<Coins>(b);
    bag.AddListener<Coins>(a);
    bag.Add<Coins>(1);
    // `a` was added twice and runs twice per change. The listener that throws between them stops
    // neither the later ones nor the change itself.
    EXPECT_EQ(first.seen.size(), 2u);
    EXPECT_EQ(second.seen.size(), 1u);
    EXPECT_EQ(bag.Get<Coins>(), 1);
    // The report names the method that failed, taken from the callback.
    EXPECT_TRUE(log.Contains("Throws is broken."));

    bag.RemoveListener<Coins>(failing);
    bag.RemoveListener<Coins>(a);  // the last occurrence: `a` still runs before `b`
    bag.RemoveListener<Lives>(a);  // a class without listeners: nothing
    first.seen.clear();
    second.seen.clear();
    bag.Add<Coins>(1);
    // Two registrations of `a` minus the one removed leave a single call.
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_EQ(second.seen.size(), 1u);
}

TEST_F(InventoryFixture, AmountsAreStoredAsTenDigitTextAndReadBackAfterARestart) {
    // The digits are padded to ten and the sign goes in front, so negative values take eleven
    // characters. INT_MIN matters because its magnitude does not fit in an int.
    const std::pair<int, const char*> cases[] = {
        {7, "0000000007"},     {-3, "-0000000003"},         {0, "0000000000"},
        {INT_MIN, "-2147483648"}, {1234567890, "1234567890"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(FormatStoredAmount(amount), text);

    {
        // The block ends this inventory's life before the restart, so the second one has to read
        // its amounts from storage.
        Stored inventory;
        inventory.Add<Coins>(7);
        EXPECT_EQ(PlayerPrefs::GetString("inv.coins"), "0000000007");
        // 7 - 10 gives -3. A normal Add would have stopped at 0, and a negative amount must
        // survive storage too.
        inventory.ForceAdd<Coins>(-10);
        EXPECT_EQ(PlayerPrefs::GetString("inv.coins"), "-0000000003");
        PlayerPrefs::Save();
    }
    driver.Restart();
    Stored inventory;
    EXPECT_EQ(inventory.Get<Coins>(), -3);
    EXPECT_EQ(inventory.Get<Stars>(), 0);  // nothing stored: 0
}

TEST_F(InventoryFixture, StoredValuesThatAreNotNumbersFailTheFirstTouch) {
    PlayerPrefs::SetString("inv.coins", "12a");
    PlayerPrefs::SetString("inv.vip.Expr", "soon");
    // Constructing the inventory does not fail although bad values are already stored; they are
    // parsed when an item is first used.
    Stored inventory;
    EXPECT_THROW(inventory.Get<Coins>(), Engine::FormatException);
    EXPECT_THROW(inventory.GetRemainingTime<VipPass>(), Engine::FormatException);
    // Eleven digits are a proper number but too large for an int, so the error differs from the
    // one for "12a". The value is set after construction and is still seen, since stars have not
    // been touched yet.
    PlayerPrefs::SetString("inv.stars", "99999999999");
    EXPECT_THROW(inventory.Add<Stars>(1), Engine::OverflowException);
    // Blanks around the number and a leading minus sign are accepted.
    EXPECT_EQ(ParseStoredAmount(" -42 "), -42);
}

TEST_F(InventoryFixture, DurableAddsExtendTheExpiryByMinutesAndRunOut) {
    Stored inventory;
    Calls calls;
    inventory.AddListener<VipPass>(ENGINE_CALLBACK(&calls, Calls, OnChange));
    inventory.Add<VipPass>(30);
    EXPECT_EQ(inventory.GetRemainingTime<VipPass>(), TimeSpan::FromMinutes(30));
    Minutes(10);
    inventory.Add<VipPass>(30);  // 60 minutes from the first add
    // 30 minutes less the 10 that passed leaves 20, and the second add makes it 50.
    EXPECT_EQ(inventory.GetRemainingTime<VipPass>(), TimeSpan::FromMinutes(50));
    // A durable item's amount stays at 0, because what was added lives in the expiry.
    EXPECT_EQ(inventory.Get<VipPass>(), 0);
    EXPECT_EQ(calls.seen, (std::vector<std::pair<int, int>>{{30, 0}, {30, 0}}));  // listeners see the final 0
    inventory.Add<VipPass>(-20);  // clamped at 0 first: never shortens
    EXPECT_EQ(inventory.GetRemainingTime<VipPass>(), TimeSpan::FromMinutes(50));
    inventory.ForceAdd<VipPass>(-20);  // a forced one does
    EXPECT_EQ(inventory.GetRemainingTime<VipPass>(), TimeSpan::FromMinutes(30));
    Minutes(31);
    // 31 minutes pass with 30 left. The result is zero, not minus one minute.
    EXPECT_EQ(inventory.GetRemainingTime<VipPass>(), TimeSpan());
    EXPECT_FALSE(inventory.Has<VipPass>());  // a durable item itself is not "held"
    inventory.Add<VipPass>(5);  // run out: counts from now again
    EXPECT_EQ(inventory.GetRemainingTime<VipPass>(), TimeSpan::FromMinutes(5));
}

TEST_F(InventoryFixture, ALocalOffsetChangeNeitherLengthensNorShortensARunningItem) {
    // Summer time (+2 h) when the item is bought, winter time (+1 h) ten minutes later, and back.
    Stored inventory;
    inventory.Add<VipPass>(30);
    Minutes(10);
    // Changes just how local time is written, not the instant, so 30 - 10 still leaves 20 minutes.
    driver.Clock().SetLocalOffset(TimeSpan::FromHours(1));
    EXPECT_EQ(inventory.GetRemainingTime<VipPass>(), TimeSpan::FromMinutes(20));
    inventory.Add<VipPass>(10);
    EXPECT_EQ(inventory.GetRemainingTime<VipPass>(), TimeSpan::FromMinutes(30));
    driver.Clock().SetLocalOffset(TimeSpan::FromHours(3));
    EXPECT_EQ(inventory.GetRemainingTime<VipPass>(), TimeSpan::FromMinutes(30));
    PlayerPrefs::Save();

    // The stored expiry is the instant, so a restart under yet another offset reads the same time left.
    driver.Restart();
    driver.Clock().SetLocalOffset(TimeSpan::FromHours(-5));
    Stored reloaded;
    EXPECT_EQ(reloaded.GetRemainingTime<VipPass>(), TimeSpan::FromMinutes(30));
    // The expiry is stored as the decimal text of a 64-bit packed date, hence stoll and not the
    // parser for amounts.
    const std::int64_t packed = std::stoll(PlayerPrefs::GetString("inv.vip.Expr"));
    EXPECT_EQ(Engine::DateTime::FromBinary(packed).Kind(), Engine::DateTimeKind::Local);
    // The packed value is marked as local time, but unpacking gives an instant that can be
    // compared directly with UTC.
    EXPECT_EQ(UnpackExpiry(packed), Engine::Time::UtcNow() + TimeSpan::FromMinutes(30));
}

TEST_F(InventoryFixture, APairedItemIsHeldAndNotUsedUpWhileItsPassRuns) {
    Stored inventory;
    Calls calls;
    inventory.AddListener<Hints>(ENGINE_CALLBACK(&calls, Calls, OnChange));
    EXPECT_FALSE(inventory.Has<Hints>());
    inventory.Add<VipPass>(15);
    // Held with an amount of 0, purely because the pass is running.
    EXPECT_TRUE(inventory.Has<Hints>());
    inventory.Add<Hints>(2);
    inventory.Add<Hints>(-1);  // ignored while the pass runs: no change, no listener
    EXPECT_EQ(inventory.Get<Hints>(), 2);
    // The one entry comes from adding 2.
    EXPECT_EQ(calls.seen.size(), 1u);
    inventory.ForceAdd<Hints>(-1);  // not subject to the pairing
    EXPECT_EQ(inventory.Get<Hints>(), 1);

    // Exactly the length of the pass: at the expiry instant it no longer runs, so the next -1 is
    // applied and takes the amount from 1 to 0.
    Minutes(15);
    inventory.Add<Hints>(-1);
    EXPECT_EQ(inventory.Get<Hints>(), 0);
    EXPECT_FALSE(inventory.Has<Hints>());
}

TEST_F(InventoryFixture, AnOldPlainAmountBecomesMinutesFromTheFirstAccess) {
    PlayerPrefs::SetString("inv.vip", "15");
    // Time passes before the inventory exists, yet the full 15 minutes are granted, because they
    // count from the first access.
    Minutes(3);
    Stored inventory;
    EXPECT_EQ(inventory.GetRemainingTime<VipPass>(), TimeSpan::FromMinutes(15));
    // The plain entry is removed on conversion, so the same minutes are not granted a second time.
    EXPECT_FALSE(PlayerPrefs::HasKey("inv.vip"));
    EXPECT_EQ(UnpackExpiry(std::stoll(PlayerPrefs::GetString("inv.vip.Expr"))),
              Engine::Time::UtcNow() + TimeSpan::FromMinutes(15));
}

TEST_F(InventoryFixture, TransferAllMovesTheSurplusAboveEachDefault) {
    Bag source;
    source.Add<Coins>(40);
    source.Add<Stars>(8);   // 3 above its default
    source.Add<Lives>(2);
    source.Reset<Lives>();  // at its default (0): untouched by the transfer
    Bag destination;
    destination.Add<Stars>(1);
    Calls calls;
    source.AddListener<Coins>(ENGINE_CALLBACK(&calls, Calls, OnChange));

    auto transfer = source.TransferAll();
    EXPECT_EQ(source.Get<Coins>(), 40);  // nothing moves before To
    transfer->To(destination, "merge");
    EXPECT_EQ(source.Get<Coins>(), 0);
    EXPECT_EQ(source.Get<Stars>(), 5);
    EXPECT_EQ(destination.Get<Coins>(), 40);
    // The source gives 8 - 5 = 3 stars, which join the 1 already there.
    EXPECT_EQ(destination.Get<Stars>(), 4);
    // Coins have a default of 0, so the whole 40 leave in a single change.
    EXPECT_EQ(calls.seen, (std::vector<std::pair<int, int>>{{-40, 0}}));

    // A transfer keeps no link to its destination: completing it again moves its amounts again, each side
    // clamping by its own rules (the source stops at 0, the destination's lives at 10).
    auto lives = destination.Transfer<Lives>(12);
    destination.Add<Lives>(9);
    lives->To(source, "again");
    EXPECT_EQ(destination.Get<Lives>(), 0);
    EXPECT_EQ(source.Get<Lives>(), 10);
    // The diff is 10 and not the 12 asked for: the transfer holds its amounts within the item's
    // own bounds, just as the -4 below is held as 0.
    EXPECT_EQ(source.log.lines.back(), "lives_id 10 10 again");
    EXPECT_EQ(source.Transfer<Coins>(-4)->Get<Coins>(), 0);  // a negative transfer holds 0
}

TEST_F(InventoryFixture, ClassAndNameFormsCheckTheClass) {
    Bag bag;
    bag.Add(Engine::TypeOf<Lives>(), 2);
    EXPECT_EQ(bag.Get("InventoryTest.Lives"), 2);
    EXPECT_TRUE(bag.Has(ItemClass<Lives>()));
    bag.Add("InventoryTest.Stars", 1);
    EXPECT_EQ(bag.Get<Stars>(), 1);

    // Turns the outcome of a call into text, so that each check is one comparison. The handler for
    // the null case stands first, because a handler for its base class placed above it would catch
    // it instead.
    auto message = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const Engine::ArgumentNullException&) {
            return "null";
        } catch (const Engine::ArgumentException& e) {
            return e.Message();
        }
        return "no error";
    };
    Stored stored;
    EXPECT_EQ(message([&] { bag.Get(Engine::TypeOf<NotAnItem>()); }),
              "InventoryTest.NotAnItem is not a inventory item. Derive it from Item.");
    // The name is found in the registry, so this fails on the class check with the same message as
    // the class form above.
    EXPECT_EQ(message([&] { bag.Add("InventoryTest.NotAnItem", 1); }),
              "InventoryTest.NotAnItem is not a inventory item. Derive it from Item.");
    EXPECT_EQ(message([&] { stored.GetRemainingTime(Engine::TypeOf<Lives>()); }),
              "InventoryTest.Lives is not a durable item. Derive it from DurableItem.");
    EXPECT_EQ(message([&] { bag.Get("InventoryTest.Nothing"); }), "Couldn't find specified item type");
    EXPECT_EQ(message([&] { bag.Has("InventoryTest.Nothing"); }), "Couldn't find specified item type");
    // For an unknown name Add reports a null argument, while Get and Has say that the type was not
    // found.
    EXPECT_EQ(message([&] { bag.Add("InventoryTest.Nothing", 1); }), "null");
    // A durable class passes the check even though nothing is stored for it yet.
    EXPECT_EQ(message([&] { stored.GetRemainingTime("InventoryTest.VipPass"); }), "no error");
}

TEST_F(InventoryFixture, ConsoleLoggerWritesOneLinePerChangeWithAReason) {
    Engine::LogCapture log;
    ConsoleLogger logger;
    logger.Log("lives_id", 3, 7, std::nullopt);
    // A change without a reason writes no line at all.
    EXPECT_TRUE(log.AllTexts().empty());
    logger.Log("lives_id", -2, 5, "level lost");
    EXPECT_EQ(log.Texts(Engine::LogType::Info),
              (std::vector<std::string>{"lives_id is changed by -2 to 5 because of level lost"}));
}

}  // namespace
}  // namespace InventoryTest
