/*
 * Follows engine objects from creation to destruction by stepping frames and comparing the hook
 * calls that Recorder components write to a shared journal as "object.Hook" lines. What must
 * happen at once is checked before the next Step, and what waits for the frame is checked after
 * it, so the place of each Step is part of the test. Weak handles watch objects across their
 * destruction, when a raw pointer could no longer be used. The last test works without the fixture
 * because it needs the state in which no player exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/GameObject.h"
#include "Recorder.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using EngineTests::Journal;
using EngineTests::Only;
using EngineTests::Recorder;
using ::testing::ElementsAre;

namespace {

struct ObjectTest : ::testing::Test {
    Testing::TestDriver driver;
    // Members are destroyed in reverse order, so this pointer is released before the driver. A
    // hook that still writes during the driver's shutdown needs its own share of the journal.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(ObjectTest, LifecycleRunsInOrderAcrossFrames) {
    GameObject* go = GameObject::Create("a");
    WeakHandle<GameObject> handle(go);
    go->AddComponent<Recorder>(journal);
    // Both hooks run inside AddComponent, before any frame; Start waits for the first step.
    EXPECT_THAT(*journal, ElementsAre("a.Awake", "a.OnEnable"));
    driver.Step();
    driver.Step();
    // Switching the object off and on calls OnDisable and OnEnable at once, but brings no second
    // Awake or Start.
    go->SetActive(false);
    go->SetActive(true);
    Object::Destroy(go);
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    EXPECT_EQ(GameObject::Find("a"), nullptr) << "but the object is no longer found";
    driver.Step();
    // The first step gives Start and Update together, the second one Update. The third Update
    // comes from the last step: an object marked for destruction still takes part in that frame
    // and is disabled and destroyed at its end.
    EXPECT_THAT(*journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update", "a.OnDisable",
                                      "a.OnEnable", "a.Update", "a.OnDisable", "a.OnDestroy"));
    EXPECT_FALSE(handle);
}

TEST_F(ObjectTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    // The child is active itself, but its inactive parent holds back even Awake, so the step below
    // leaves the journal empty.
    auto* recorder = child->AddComponent<Recorder>(journal);
    driver.Step();
    EXPECT_TRUE(journal->empty());
    EXPECT_FALSE(recorder->IsActiveAndEnabled());
    parent->SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("child.Awake", "child.OnEnable"));
    driver.Step();
    EXPECT_EQ(recorder->updates, 1);
    // A disabled component is woken but not enabled, and gets no Update.
    recorder->SetEnabled(false);
    driver.Step();
    EXPECT_EQ(recorder->updates, 1);
    EXPECT_EQ(journal->back(), "child.OnDisable");
}

TEST_F(ObjectTest, DestroyingParentDestroysChildrenAndTheirHandlesReadAbsent) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    GameObject* grandchild = GameObject::Create("grandchild", child);
    // A root outside the destroyed tree, to show that destruction stops at the descendants.
    GameObject* other = GameObject::Create("other");
    parent->AddComponent<Recorder>(journal);
    auto* leaf = grandchild->AddComponent<Recorder>(journal);
    WeakHandle<GameObject> hParent(parent), hChild(child), hGrand(grandchild), hOther(other);
    WeakHandle<Recorder> hLeaf(leaf);
    driver.Step();

    Object::Destroy(parent);
    EXPECT_TRUE(hChild) << "still there until the end of the frame";
    driver.Step();
    EXPECT_FALSE(hParent);
    EXPECT_FALSE(hChild);
    EXPECT_FALSE(hGrand);
    EXPECT_FALSE(hLeaf);
    EXPECT_TRUE(hGrand.IsDestroyed());
    EXPECT_TRUE(hOther);
    // The child carries no recorder and so leaves no line; the parent's hook comes before that of
    // its descendant.
    EXPECT_THAT(Only(*journal, "OnDestroy"), ElementsAre("parent.OnDestroy", "grandchild.OnDestroy"));
    EXPECT_THAT(GameObject::AllObjects(true), ElementsAre(other));
}

TEST_F(ObjectTest, DestroyImmediateIsAtOnceAndSafeFromInsideOwnUpdate) {
    struct SelfDestroyer : Component {
        void Update() override {
            Object::DestroyImmediate(GetGameObject());
            touched = 1;  // the object is gone, but its memory is kept until the frame ends
        }
        int touched = 0;
    };
    GameObject* a = GameObject::Create("a");
    // The handle is taken at once because the component destroys its own object during a step.
    WeakHandle<SelfDestroyer> h(a->AddComponent<SelfDestroyer>());
    GameObject* b = GameObject::Create("b");
    WeakHandle<GameObject> hb(b);
    // Called outside a frame, this empties the handle without any Step, unlike Destroy.
    Object::DestroyImmediate(b);
    EXPECT_FALSE(hb);
    driver.Step();  // Start
    driver.Step();  // Update destroys
    EXPECT_FALSE(h);
    EXPECT_TRUE(GameObject::AllObjects(true).empty());
}

TEST_F(ObjectTest, DestroyedComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("go");
    auto* r = go->AddComponent<Recorder>(journal);
    Object::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component marked for destruction is not found";
    driver.Step();
    // The component was marked before its first frame, so the step brings neither Start nor
    // Update, only the closing pair of hooks.
    EXPECT_THAT(*journal, ElementsAre("go.Awake", "go.OnEnable", "go.OnDisable", "go.OnDestroy"));
    EXPECT_TRUE(go->AllComponents().empty());
}

TEST_F(ObjectTest, HierarchyQueriesAndReparenting) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", root);
    // Moves c to the front and leaves a and b in their relative order.
    c->SetAsFirstSibling();
    EXPECT_THAT(root->Children(), ElementsAre(c, a, b));
    a->AddComponent<Recorder>(journal);
    b->AddComponent<Recorder>(journal);
    b->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search begins at the object itself and finds the component although b is inactive.
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), b->GetComponent<Recorder>());
    // Putting the root under its own child would close a loop in the hierarchy, so the call must
    // throw.
    EXPECT_THROW(root->SetParent(a), InvalidOperationException);

    // Moving under an inactive parent disables; moving back enables.
    journal->clear();
    // a stays active itself; only its new parent is inactive. The hook runs during the call,
    // without a step.
    a->SetParent(b);
    EXPECT_THAT(*journal, ElementsAre("a.OnDisable"));
    a->SetParent(nullptr);
    EXPECT_THAT(*journal, ElementsAre("a.OnDisable", "a.OnEnable"));
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), a);
}

TEST_F(ObjectTest, ThrowingHookIsLoggedAndOthersRun) {
    struct Thrower : Component {
        void Update() override { throw InvalidOperationException("boom"); }
    };
    LogCapture log;
    GameObject::Create("t")->AddComponent<Thrower>();
    auto* r = GameObject::Create("r")->AddComponent<Recorder>(journal);
    // The hook throws in every frame, yet the recorder must count both updates, so one exception
    // may not stop the other components or the later frames.
    driver.Step(2);
    EXPECT_EQ(r->updates, 2);
    EXPECT_TRUE(log.Contains("boom"));
}

// Uses no fixture, since a TestDriver would supply the player whose absence is tested here.
TEST(EngineWithoutPlayer, ObjectCallsAreRefusedAndClocksReadZero) {
    EXPECT_THROW(GameObject::Create("x"), InvalidOperationException);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
}

}  // namespace
