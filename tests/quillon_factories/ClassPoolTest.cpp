// Class pools: reuse order, hooks, injection once, the argument form, Clear, foreign objects and take-backs that
// must not put an object in the queue twice.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Pools/ClassPool.h"
#include "Quillon/Pools/PoolRegistration.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "tests/quillon_factories/FactoryFixture.h"

namespace FactoryTest {
namespace {

using Kovrin::Quillon::Pool::ClassPool;
using Kovrin::Quillon::Pool::IDespawnable;
using Kovrin::Quillon::Pool::ISpawnable;

// The one service a Bead requires. Contexts that register it let spawns succeed; the test that
// leaves it out gets a failing spawn.
struct Tally {
    int value = 0;
};

// The hooks count their calls instead of setting flags, so a test can tell one call from two and
// see that a hook was not called at all.
class Bead : public IInitializable, public ISpawnable, public IDespawnable {
public:
    explicit Bead(int v) : value(v) {}
    // A required field: with no Tally registered, the spawn fails with ServiceResolutionException
    // instead of handing out a bead with a null tally.
    void Resolve(Injector& in) { in(tally); }
    void Initialize() override {
        ++initialized;
        // The owner context is reachable while Initialize runs.
        contextDuringInitialize = &Context::GetContextForObject(this);
    }
    void OnSpawn() override {
        // Counted before the throw, so a failing hook still shows as called. OnDespawn keeps the
        // same order.
        ++spawned;
        if (throwOnSpawn) throw std::runtime_error("spawn failed");
    }
    void OnDespawn() override {
        ++despawned;
        if (throwOnDespawn) throw std::runtime_error("despawn failed");
    }

    int value;
    Tally* tally = nullptr;
    Context* contextDuringInitialize = nullptr;
    int initialized = 0, spawned = 0, despawned = 0, resets = 0;
    bool throwOnSpawn = false, throwOnDespawn = false;
};

// Numbers its beads 1, 2, 3 in the order they are made, so a bead's value tells the tests how old
// it is and which one came out of the queue.
class BeadPool : public ClassPool<Bead> {
public:
    std::vector<int> disposed;

protected:
    std::shared_ptr<Bead> CreateInstance() override { return std::make_shared<Bead>(++_made); }
    void ResetInstance(const std::shared_ptr<Bead>& item) override { ++item->resets; }
    // Only records the number. The order of entries is what the Clear test checks, and a foreign
    // bead shows up here under its own value.
    void Dispose(const std::shared_ptr<Bead>& obj) override { disposed.push_back(obj->value); }

private:
    int _made = 0;
};

class ArgumentBeadPool : public ClassPool<Bead, int> {
protected:
    std::shared_ptr<Bead> CreateInstance(const int& value) override { return std::make_shared<Bead>(value); }
    // Overwrites the value as well as counting, so a reused bead shows the argument of its latest
    // spawn and not the one it was made with.
    void ResetInstance(const std::shared_ptr<Bead>& item, const int& value) override {
        ++item->resets;
        item->value = value;
    }
};

// This name is the one that appears in the log reports of failing hooks, so the expected texts
// below depend on it.
const Engine::TypeRegistrar<Bead, IInitializable, ISpawnable, IDespawnable> regBead{"Lexaline.Tests.Bead", "Tests"};

class ClassPoolTest : public FactoryTestBase {
protected:
    // Each call builds a new context with its own pool, so bead numbers start at 1 again, and
    // owner then points to the latest context.
    BeadPool& MakePool(int minimumCount) {
        Context& context = MakeContext("Owner", [minimumCount](Context& c) {
            c.Register<Tally>().FromNew();
            RegisterPool<Bead, BeadPool>(c).WithMinimumCount(minimumCount);
        });
        owner = &context;
        return *Get<BeadPool>(context);
    }

    static std::vector<int> Values(const std::vector<std::shared_ptr<Bead>>& beads) {
        std::vector<int> values;
        for (const auto& b : beads) values.push_back(b->value);
        return values;
    }

    Context* owner = nullptr;
};

// The waiting beads form a queue: the one that has been inactive longest is handed out first, and
// a new one is made only when none is waiting.
TEST_F(ClassPoolTest, PrespawnedFirstThenLongestInactiveFirst) {
    BeadPool& pool = MakePool(2);
    EXPECT_EQ(pool.InactiveCount(), 2u);
    EXPECT_EQ(pool.Count(), 2u);

    auto a = pool.Spawn();  // made ahead, first
    auto b = pool.Spawn();  // made ahead, second
    auto c = pool.Spawn();  // new
    EXPECT_EQ(Values({a, b, c}), (std::vector<int>{1, 2, 3}));

    // c goes back before a, so the queue is c, a and the next two spawns return them in that
    // order, although a is the older bead.
    pool.Despawn(c);
    pool.Despawn(a);
    auto first = pool.Spawn();
    auto second = pool.Spawn();
    EXPECT_EQ(first, c);
    EXPECT_EQ(second, a);

    // Made ahead: injected and initialised once, not told OnSpawn until handed out.
    for (const auto& bead : {a, b, c}) {
        EXPECT_EQ(bead->initialized, 1);
        EXPECT_NE(bead->tally, nullptr);
        EXPECT_EQ(bead->contextDuringInitialize, owner);
    }
    // Told once on its first hand-out and once on its reuse; being made ahead did not count.
    EXPECT_EQ(a->spawned, 2);
    EXPECT_EQ(a->despawned, 1);
    EXPECT_EQ(a->resets, 2);  // handed out from the queue twice
    EXPECT_EQ(c->resets, 1);  // new on its first hand-out: no reset
    EXPECT_EQ(c->spawned, 2);
}

TEST_F(ClassPoolTest, PrespawnedObjectsAreNotToldOnSpawn) {
    BeadPool& pool = MakePool(3);
    auto a = pool.Spawn();
    auto b = pool.Spawn();
    auto c = pool.Spawn();
    for (const auto& bead : {a, b, c}) {
        EXPECT_EQ(bead->initialized, 1);
        EXPECT_EQ(bead->spawned, 1);
        EXPECT_EQ(bead->despawned, 0);
    }
}

// The link from a product to its context lasts only while Initialize runs. Code that resolves
// through the object later gets ServiceNotFoundException, so a product must keep what it needs in
// its fields.
TEST_F(ClassPoolTest, ProductsReachTheirContextOnlyDuringInitialize) {
    BeadPool& pool = MakePool(0);
    auto bead = pool.Spawn();
    EXPECT_EQ(bead->contextDuringInitialize, owner);
    EXPECT_THROW(ContextExtensions::Resolve<Tally>(bead.get()), ServiceNotFoundException);
}

TEST_F(ClassPoolTest, ArgumentPoolUsesDefaultAheadAndEachSpawnsArgumentOnReuse) {
    Context& context = MakeContext("Owner", [](Context& c) {
        c.Register<Tally>().FromNew();
        RegisterPool<Bead, int, ArgumentBeadPool>(c, 5).WithMinimumCount(2);
    });
    auto& pool = *Get<ArgumentBeadPool>(context);

    // Both beads made ahead carry the default 5. This spawn takes the first and resets it with 7,
    // so the value is 7 and resets is 1.
    auto reused = pool.Spawn(7);
    EXPECT_EQ(reused->value, 7);
    EXPECT_EQ(reused->resets, 1);
    auto ahead = pool.Spawn(8);
    EXPECT_EQ(ahead->value, 8);
    auto fresh = pool.Spawn(9);  // queue empty: made with the spawn's own argument, not reset
    EXPECT_EQ(fresh->value, 9);
    EXPECT_EQ(fresh->resets, 0);
}

TEST_F(ClassPoolTest, ForeignAndEmptyTakeBacksAreIgnoredByClassPools) {
    BeadPool& pool = MakePool(0);
    auto stranger = std::make_shared<Bead>(99);
    pool.Despawn(stranger);
    // An empty pointer leaves no entry in disposed; only the stranger's 99 is there.
    pool.Despawn(nullptr);
    EXPECT_EQ(pool.disposed, (std::vector<int>{99}));  // disposed (a class pool's disposal does nothing to it)
    EXPECT_EQ(pool.Count(), 0u);
    // The stranger did not come from this pool, so its OnDespawn hook is not run.
    EXPECT_EQ(stranger->despawned, 0);
    EXPECT_NE(pool.Spawn(), stranger);
}

// In the first case eight beads wait and the minimum is 5, so 8 - 5 = 3 go, and these are 1, 2 and
// 3 because they were returned first. With only three waiting nothing goes, and ignoring the
// minimum empties the queue.
TEST_F(ClassPoolTest, ClearDisposesLongestInactiveAboveTheMinimum) {
    struct Case {
        int minimumCount;
        int inactive;
        bool ignoreMinimumCount;
        std::vector<int> disposed;
    };
    const std::vector<Case> cases = {
        {5, 8, false, {1, 2, 3}},
        {5, 3, false, {}},
        {5, 8, true, {1, 2, 3, 4, 5, 6, 7, 8}},
        {0, 2, false, {1, 2}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("minimum " + std::to_string(test.minimumCount) + ", inactive " + std::to_string(test.inactive));
        BeadPool& pool = MakePool(test.minimumCount);
        std::vector<std::shared_ptr<Bead>> out;
        // At least the minimum is spawned, which drains the beads made ahead, so the queue
        // afterwards holds just what the next loop returns. For minimum 5 and inactive 3, five go
        // out, three come back and two stay in use: Count is 5, InactiveCount 3.
        const int total = std::max(test.minimumCount, test.inactive);
        for (int i = 0; i < total; ++i) out.push_back(pool.Spawn());
        for (int i = 0; i < test.inactive; ++i) pool.Despawn(out[i]);

        pool.Clear(test.ignoreMinimumCount);
        EXPECT_EQ(pool.disposed, test.disposed);
        EXPECT_EQ(pool.InactiveCount(), static_cast<std::size_t>(test.inactive) - test.disposed.size());
        // Objects in use are untouched; the cleared ones are gone from the pool.
        EXPECT_EQ(pool.Count(), static_cast<std::size_t>(total) - test.disposed.size());
    }
}

// If the second take-back queued the bead again, the next two spawns would give the same object to
// two owners.
TEST_F(ClassPoolTest, SecondTakeBackOfAWaitingObjectIsIgnored) {
    BeadPool& pool = MakePool(0);
    auto a = pool.Spawn();
    pool.Despawn(a);
    pool.Despawn(a);
    EXPECT_EQ(a->despawned, 1);
    EXPECT_EQ(pool.InactiveCount(), 1u);

    auto first = pool.Spawn();
    auto second = pool.Spawn();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);  // never handed out to two owners
}

// Runs in the fixture's release build, where an exception from a hook is logged but does not stop
// the move into or out of the queue.
TEST_F(ClassPoolTest, FailingHooksAreReportedAndTheObjectStillMoves) {
    BeadPool& pool = MakePool(1);
    auto bead = pool.Spawn();
    bead->throwOnSpawn = true;
    bead->throwOnDespawn = true;

    Engine::LogCapture log;
    pool.Despawn(bead);
    EXPECT_TRUE(pool.IsInactive(bead));
    auto again = pool.Spawn();
    EXPECT_EQ(again, bead);
    EXPECT_TRUE(log.Contains("CTX: Lexaline.Tests.Bead/Despawn is broken."));
    EXPECT_TRUE(log.Contains("CTX: Lexaline.Tests.Bead/Spawn is broken."));
}

// The same failure in a development build is logged and also reaches the caller of Spawn.
TEST_F(ClassPoolTest, FailingOnSpawnIsThrownOnInDevelopmentBuilds) {
    BeadPool& pool = MakePool(1);
    auto bead = pool.Spawn();
    pool.Despawn(bead);
    // Set only after the first round trip, so that the earlier Spawn and Despawn succeed and the
    // failure comes from the reuse.
    bead->throwOnSpawn = true;
    BuildMode development(true);
    Engine::LogCapture log;
    EXPECT_THROW(pool.Spawn(), std::runtime_error);
    EXPECT_TRUE(log.Contains("CTX: Lexaline.Tests.Bead/Spawn is broken."));
}

TEST_F(ClassPoolTest, MissingRequiredFieldFailsTheSpawnButTheObjectIsKnown) {
    Context& context = MakeContext("Owner", [](Context& c) { RegisterPool<Bead, BeadPool>(c); });
    auto& pool = *Get<BeadPool>(context);
    EXPECT_THROW(pool.Spawn(), ServiceResolutionException);
    // The bead is counted before injection fails. It is not waiting either, so a failed spawn
    // leaves one object that counts as in use.
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_EQ(pool.InactiveCount(), 0u);
}

TEST_F(ClassPoolTest, ShrinkPeriodIsKeptAndDefaultsToSixty) {
    Context& context = MakeContext("Owner", [](Context& c) {
        c.Register<Tally>().FromNew();
        RegisterPool<Bead, BeadPool>(c);
        // The period belongs to this registration alone; the BeadPool beside it in the same
        // context keeps the default.
        RegisterPool<Bead, int, ArgumentBeadPool>(c, 1).WithShrinkPeriod(15);
    });
    EXPECT_EQ(Get<BeadPool>(context)->AutoShrinkPeriod(), 60);
    EXPECT_EQ(Get<ArgumentBeadPool>(context)->AutoShrinkPeriod(), 15);
}

}  // namespace
}  // namespace FactoryTest
