// Template pools: objects made ahead of time, parking under the inactive parent, placement on reuse, disposal of
// foreign objects, and objects destroyed from outside while they wait.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/Pools/ObjectPool.h"
#include "Quillon/Pools/PoolRegistration.h"
#include "tests/quillon_factories/FactoryFixture.h"

namespace FactoryTest {
namespace {

using Engine::GameObject;
using Kovrin::Quillon::Pool::IDespawnable;
using Kovrin::Quillon::Pool::ISpawnable;
using Kovrin::Quillon::Pool::ObjectPool;

// Counts its own callbacks, so a test can tell a fresh object (initialized 1, spawned 1) from a
// reused one, whose spawned count keeps growing while initialized stays at 1.
class Piece : public Engine::Component, public IInitializable, public ISpawnable, public IDespawnable {
public:
    void Initialize() override { ++initialized; }
    void OnSpawn() override { ++spawned; }
    void OnDespawn() override { ++despawned; }
    int initialized = 0, spawned = 0, despawned = 0;
};

// Hands out the Piece component, and the tests reach its object through GetGameObject().
class PiecePool : public ObjectPool<Piece> {};
// With no template argument the pooled value is the GameObject itself, so no component is needed
// on the template.
class PlainPool : public ObjectPool<> {};

const Engine::TypeRegistrar<Piece, Engine::Component, IInitializable, ISpawnable, IDespawnable> regPiece{
    "Lexaline.Tests.Piece", "Tests", Engine::TypeFlags::Component};

// A piece template; `active` is the template's own active flag.
Engine::TemplatePtr PieceTemplate(bool active = true) {
    // `active` is captured by value, because the lambda can run after this function has returned.
    return Engine::MakeTemplate("Piece", [active](GameObject* parent) {
        GameObject* object = GameObject::Create("Piece", parent);
        // A pose away from zero lets a test see that a spawned object kept the template's local
        // position under its new parent.
        object->GetTransform().localPosition = Engine::Vector3{1, 2, 3};
        object->AddComponent<Piece>();
        object->SetActive(active);
        return object;
    });
}

class ObjectPoolTest : public FactoryTestBase {
protected:
    // Builds a context named "Owner" with the pool registered in it, remembers that context in
    // `owner`, and returns the pool taken from it. A minimum of 0 leaves nothing parked, so the
    // first Spawn has to create; a higher one lets Spawn reuse.
    PiecePool& MakePool(int minimumCount, bool active = true, GameObject* parking = nullptr) {
        Context& context = MakeContext("Owner", [=](Context& c) {
            auto& builder = RegisterPool<Piece, PiecePool>(c, PieceTemplate(active)).WithMinimumCount(minimumCount);
            // Without this call the pool parks under the owner's object, which is what most tests
            // here look at.
            if (parking) builder.WithParent(parking);
            builder.NonLazy();
        });
        owner = &context;
        return *Get<PiecePool>(context);
    }

    // Null until MakePool has run, so a test must make its pool before it reads this.
    Context* owner = nullptr;
};

TEST_F(ObjectPoolTest, NonLazyPoolParksItsMinimumUnderTheOwnerWhenTheContextIsUp) {
    PiecePool& pool = MakePool(16);
    GameObject* ownerObject = owner->GetGameObject();
    // The parked pieces are inactive, and passing true makes the search include them.
    const auto parked = ownerObject->GetComponentsInChildren<Piece>(true);
    ASSERT_EQ(parked.size(), 16u);
    for (Piece* piece : parked) {
        EXPECT_FALSE(piece->GetGameObject()->ActiveSelf());
        EXPECT_EQ(piece->GetGameObject()->Parent(), ownerObject);
        // Initialization belongs to creation and spawning to handing out, so a piece that was
        // merely parked has 1 and 0.
        EXPECT_EQ(piece->initialized, 1);
        EXPECT_EQ(piece->spawned, 0);
    }
    EXPECT_EQ(pool.InactiveCount(), 16u);
}

TEST_F(ObjectPoolTest, ReuseMovesUnderANewParentOnlyWhenOneIsGiven) {
    PiecePool& pool = MakePool(0);
    GameObject* board = GameObject::Create("Board");

    Piece* a = pool.Spawn(board);
    EXPECT_EQ(a->GetGameObject()->Parent(), board);
    EXPECT_EQ(a->GetGameObject()->GetTransform().localPosition.y, 2.0f);  // the template's local pose
    pool.Despawn(a);
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_EQ(a->GetGameObject()->Parent(), owner->GetGameObject());

    Piece* again = pool.Spawn(nullptr);
    ASSERT_EQ(again, a);
    EXPECT_EQ(a->GetGameObject()->Parent(), owner->GetGameObject());  // no parent given: stays parked
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    pool.Despawn(a);
    EXPECT_EQ(pool.Spawn(board), a);
    EXPECT_EQ(a->GetGameObject()->Parent(), board);
    EXPECT_EQ(a->initialized, 1);
    // Three spawns (board, none, board) and two returns, all on the one object that was
    // initialized once.
    EXPECT_EQ(a->spawned, 3);
    EXPECT_EQ(a->despawned, 2);
}

TEST_F(ObjectPoolTest, NewObjectWithoutParentGoesToTheSceneRoot) {
    // With nothing parked, Spawn must create. A new object without a parent ends at the root,
    // unlike a reused one, which stays where it was parked.
    PiecePool& pool = MakePool(0);
    Piece* piece = pool.Spawn(nullptr);
    EXPECT_EQ(piece->GetGameObject()->Parent(), nullptr);
    EXPECT_EQ(piece->spawned, 1);
    EXPECT_EQ(piece->initialized, 1);
}

TEST_F(ObjectPoolTest, ReusedObjectsTakeTheTemplatesOwnActiveFlag) {
    // One piece is parked in advance, so the Spawn below takes the reuse path and not the creating
    // one.
    PiecePool& pool = MakePool(1, /*active=*/false);
    Piece* piece = pool.Spawn(nullptr);
    EXPECT_FALSE(piece->GetGameObject()->ActiveSelf());
}

TEST_F(ObjectPoolTest, WithParentParksElsewhere) {
    GameObject* parking = GameObject::Create("Parking");
    PiecePool& pool = MakePool(2, true, parking);
    EXPECT_EQ(parking->ChildCount(), 2u);
    Piece* piece = pool.Spawn(nullptr);
    pool.Despawn(piece);
    EXPECT_EQ(piece->GetGameObject()->Parent(), parking);
}

TEST_F(ObjectPoolTest, ForeignObjectsAreDestroyed) {
    PiecePool& pool = MakePool(0);
    GameObject* stranger = GameObject::Create("Stranger");
    // Added directly to an object the pool did not make, so the pool has no record of it.
    Piece* foreign = stranger->AddComponent<Piece>();
    pool.Despawn(foreign);
    EXPECT_TRUE(stranger->IsMarkedForDestroy());
    // The foreign piece is disposed of without the despawn callback and is not counted either.
    EXPECT_EQ(foreign->despawned, 0);
    EXPECT_EQ(pool.Count(), 0u);
}

TEST_F(ObjectPoolTest, ObjectsDestroyedFromOutsideAreNeverHandedOut) {
    PiecePool& pool = MakePool(0);
    Piece* a = pool.Spawn(nullptr);
    Piece* b = pool.Spawn(nullptr);
    Piece* c = pool.Spawn(nullptr);
    pool.Despawn(a);
    pool.Despawn(b);
    pool.Despawn(c);
    // After DestroyImmediate the raw pointer `a` must not be read, so a weak handle is what shows
    // that the piece is gone.
    Engine::WeakHandle<Piece> aHandle(a);
    GameObject::DestroyImmediate(a->GetGameObject());  // gone at once
    GameObject::Destroy(b->GetGameObject());           // gone at the end of the frame
    EXPECT_FALSE(aHandle);
    // Three were parked: `a` is gone and `b` is marked for destruction, which leaves `c`.
    EXPECT_EQ(pool.InactiveCount(), 1u);

    EXPECT_EQ(pool.Spawn(nullptr), c);
    Piece* fresh = pool.Spawn(nullptr);
    EXPECT_NE(fresh, c);
    EXPECT_EQ(fresh->initialized, 1);
    EXPECT_EQ(pool.Count(), 2u);  // c and the new one
}

TEST_F(ObjectPoolTest, TakingBackAnObjectDestroyedInUseOnlyDropsIt) {
    PiecePool& pool = MakePool(0);
    GameObject* board = GameObject::Create("Board");
    Piece* a = pool.Spawn(board);
    Piece* b = pool.Spawn(board);
    GameObject::DestroyImmediate(board);  // the pieces go with their board, while in use
    pool.Despawn(a);                      // found by address, not read
    pool.Despawn(b);
    // Neither piece is parked on its return, so the next Spawn has to build a new one.
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(pool.InactiveCount(), 0u);
    Piece* fresh = pool.Spawn(nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->initialized, 1);
    EXPECT_EQ(fresh->spawned, 1);
}

TEST_F(ObjectPoolTest, ClearDestroysInactiveObjects) {
    PiecePool& pool = MakePool(3);
    Piece* inUse = pool.Spawn(nullptr);
    std::vector<GameObject*> parked;
    // The spawned piece was reused without a parent, so it still sits under the owner beside the
    // parked ones. The active flag tells them apart: 3 found, 1 active, 2 collected.
    for (Piece* piece : owner->GetGameObject()->GetComponentsInChildren<Piece>(true)) {
        if (!piece->GetGameObject()->ActiveSelf()) parked.push_back(piece->GetGameObject());
    }
    ASSERT_EQ(parked.size(), 2u);
    pool.Clear();
    // Clear marks the objects and does not free them at once, so these pointers can still be read
    // here.
    for (GameObject* object : parked) EXPECT_TRUE(object->IsMarkedForDestroy());
    EXPECT_FALSE(inUse->GetGameObject()->IsMarkedForDestroy());
    EXPECT_EQ(pool.InactiveCount(), 0u);
}

TEST_F(ObjectPoolTest, PlainObjectPoolsHandOutTheGameObjects) {
    Context& context = MakeContext("Owner", [](Context& c) {
        RegisterPool<PlainPool>(
            c, Engine::MakeTemplate("Spark", [](GameObject* parent) { return GameObject::Create("Spark", parent); }))
            .WithMinimumCount(1);
    });
    auto& pool = *Get<PlainPool>(context);
    GameObject* spark = pool.Spawn(nullptr);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->Name(), "Spark");
    EXPECT_TRUE(spark->ActiveSelf());
    pool.Despawn(spark);
    EXPECT_FALSE(spark->ActiveSelf());
    // Game object pools park under the context's object too, just as component pools do.
    EXPECT_EQ(spark->Parent(), context.GetGameObject());
}

}  // namespace
}  // namespace FactoryTest
