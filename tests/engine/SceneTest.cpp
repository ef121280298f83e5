/*
 * Checks what happens to objects, routines and listeners when scenes are loaded. The fixture
 * registers two scenes whose builders create recording objects, and its loaded and unloaded
 * listeners write into the same journal, so one list shows the order of object and scene events.
 * Boot loads the scene registered first; later loads are only requested by LoadScene and carried
 * out in the next Step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/SceneManager.h"
#include "Recorder.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using EngineTests::Journal;
using EngineTests::Only;
using EngineTests::Recorder;
using ::testing::ElementsAre;

namespace {

// The driver has to exist before SetUp registers scenes and listeners. The builders and listeners
// reach the journal through this, while each recorder holds its own share of it.
struct SceneTest : ::testing::Test {
    Testing::TestDriver driver;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    void SetUp() override {
        SceneManager::RegisterScene("A", [this](const Scene&) {
            GameObject::Create("a1")->AddComponent<Recorder>(journal);
            GameObject* kept = GameObject::Create("kept");
            kept->AddComponent<Recorder>(journal);
            GameObject::Create("keptChild", kept)->AddComponent<Recorder>(journal);
            // Keeping the parent keeps its child as well, although only the parent is named here.
            Object::DontDestroyOnLoad(kept);
        });
        // Registration order gives the build index: A is 0 and B is 1.
        SceneManager::RegisterScene("B", [this](const Scene&) {
            GameObject::Create("b1")->AddComponent<Recorder>(journal);
        });
        SceneManager::SceneLoaded().AddLambda(
            [this](const Scene& s, LoadSceneMode) { journal->push_back("loaded " + s.name); });
        SceneManager::SceneUnloaded().AddLambda([this](const Scene& s) { journal->push_back("unloaded " + s.name); });
    }
};

TEST_F(SceneTest, LoadingBDestroysAsObjectsKeepsKeptOnesAndUnloadsBeforeLoading) {
    driver.Boot();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    WeakHandle<GameObject> a1(GameObject::Find("a1"));
    WeakHandle<GameObject> kept(GameObject::Find("kept"));
    ASSERT_TRUE(a1 && kept);
    EXPECT_EQ(kept->SceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(GameObject::Find("keptChild")->SceneName(), "DontDestroyOnLoad");
    driver.Step();

    journal->clear();
    SceneManager::LoadScene("B");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A") << "the load happens in the next frame";
    driver.Step();
    EXPECT_FALSE(a1);
    EXPECT_TRUE(kept);
    ASSERT_NE(GameObject::Find("keptChild"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    // Order: A's objects go, A is unloaded, B's objects wake, B is loaded, then the frame's Start and Update.
    Journal head(journal->begin(), journal->begin() + 6);
    EXPECT_THAT(head, ElementsAre("a1.OnDisable", "a1.OnDestroy", "unloaded A", "b1.Awake", "b1.OnEnable",
                                  "loaded B"));
    EXPECT_THAT(Only(*journal, "OnDestroy"), ElementsAre("a1.OnDestroy"));
    // The kept objects are older and so update first. The object of the new scene already gets its
    // Update in the frame that loads it.
    EXPECT_THAT(Only(*journal, "Update"), ElementsAre("kept.Update", "keptChild.Update", "b1.Update"));
}

TEST_F(SceneTest, BootRunsHooksAroundTheFirstSceneInOrder) {
    // The hooks are added in the reverse of their phases, so the order found below comes from the
    // phase and not from the order of adding.
    Application::LoadHooks(LoadPhase::AfterSceneLoad).AddLambda([this] { journal->push_back("after"); });
    Application::LoadHooks(LoadPhase::BeforeSceneLoad).AddLambda([this] {
        // The first scene is already the active one before its builder has run. That is why
        // "early" belongs to A and goes away when A is left.
        journal->push_back("before scene " + SceneManager::GetActiveScene().name);
        GameObject::Create("early");  // belongs to the first scene
    });
    Application::LoadHooks(LoadPhase::BeforeSplashScreen).AddLambda([this] { journal->push_back("splash"); });
    driver.Boot();
    Journal head(journal->begin(), journal->begin() + 11);
    EXPECT_THAT(head, ElementsAre("splash", "before scene A", "a1.Awake", "a1.OnEnable", "kept.Awake",
                                  "kept.OnEnable", "keptChild.Awake", "keptChild.OnEnable", "loaded A", "after",
                                  "a1.Pause(false)"));
    EXPECT_EQ(GameObject::Find("early")->SceneName(), "A");
    SceneManager::LoadScene(1);
    driver.Step();
    EXPECT_EQ(GameObject::Find("early"), nullptr);
}

TEST_F(SceneTest, RoutinesOfKeptObjectsSurviveASceneLoadAndOthersEnd) {
    struct Host : Component {};
    driver.Boot();
    int keptTicks = 0, sceneTicks = 0;
    auto tick = [](int* count) -> Routine {
        for (;;) {
            co_await WaitForNextFrame{};
            ++*count;
        }
    };
    RoutineHandle kept = GameObject::Find("kept")->AddComponent<Host>()->StartRoutine(tick(&keptTicks));
    RoutineHandle scene = GameObject::Find("a1")->AddComponent<Host>()->StartRoutine(tick(&sceneTicks));
    driver.Step();
    SceneManager::LoadScene("B");
    driver.Step(3);
    EXPECT_TRUE(kept.IsRunning());
    EXPECT_FALSE(scene.IsRunning());
    // Both routines count once in the first step. The load at the start of the next frame ends the
    // one on a1 before it can resume, and the kept one counts three more times: 1 + 3 = 4.
    EXPECT_EQ(keptTicks, 4);
    EXPECT_EQ(sceneTicks, 1);
}

TEST_F(SceneTest, ObjectsMadeBetweenLoadsGoWithTheNextLoad) {
    driver.Boot();
    // Runs after A's objects are gone and before B is built, so this object misses the clean-up of
    // the current load.
    SceneManager::SceneUnloaded().AddLambda([](const Scene&) { GameObject::Create("straggler"); });
    SceneManager::LoadScene("B");
    driver.Step();
    // The handle is needed because the second load calls the listener again and makes another
    // object of this name; a search by name would find that one.
    WeakHandle<GameObject> straggler(GameObject::Find("straggler"));
    ASSERT_TRUE(straggler);
    SceneManager::LoadScene("A");
    driver.Step();
    EXPECT_FALSE(straggler) << "only kept objects outlive a load";
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndReRegisteringKeepsTheIndex) {
    // A bad name or index fails in the call itself, not in the next frame, and leaves no load
    // pending.
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), ArgumentException);
    EXPECT_THROW(SceneManager::LoadScene(7), ArgumentOutOfRangeException);
    SceneManager::RegisterScene("A", [](const Scene&) { GameObject::Create("a2"); });
    EXPECT_THAT(SceneManager::SceneNames(), ElementsAre("A", "B"));
    driver.Boot();
    EXPECT_NE(GameObject::Find("a2"), nullptr);
}

TEST_F(SceneTest, ABuilderMayRegisterScenesWhileItRuns) {
    // Registering replaces the running builder or moves the list it sits in; the builder must keep working.
    const std::string name(64, 'c');  // a capture long enough to live on the heap
    SceneManager::RegisterScene("A", [this, name](const Scene&) {
        // This replaces the function being executed. The captured name is read afterwards, so it
        // stays valid only if the running builder is kept alive during the call.
        SceneManager::RegisterScene("A", [](const Scene&) { GameObject::Create("second build"); });
        for (int i = 0; i < 8; ++i) SceneManager::RegisterScene("extra" + std::to_string(i), nullptr);
        GameObject::Create(name);
        journal->push_back("built");
    });
    driver.Boot();
    EXPECT_NE(GameObject::Find(name), nullptr);
    // A and B plus the eight extra scenes make 10; registering A again adds no entry. A null
    // builder is accepted for a scene.
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 10);
    SceneManager::LoadScene("A");
    driver.Step();
    EXPECT_NE(GameObject::Find("second build"), nullptr) << "the builder registered during the build is used next";
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "built"), 1);
}

TEST_F(SceneTest, ReloadingTheSameSceneMakesFreshObjects) {
    driver.Boot();
    WeakHandle<GameObject> first(GameObject::Find("a1"));
    SceneManager::LoadScene("A");
    driver.Step();
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("a1"), nullptr);
    // The reload makes a1, kept and keptChild anew, which is 3, and kept and keptChild of the
    // first load are the other 2. Keeping an object does not stop its scene from building it
    // again.
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>().size(), 3u + 2u)
        << "the kept object of the first load and a second kept object from the reload";
}

}  // namespace
