// The bootstrap, project and scene contexts through a booted player: creation from templates or empty, the start-up
// hold, the early-creation error line, binding of scene contexts and persistence of the root contexts' children.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/Contexts/RootContextCreator.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/Kernel/SafeListenerExtensions.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/Tamber/Initializer.h"
#include "tests/quillon_container/ContainerFixture.h"
#include "tests/support/EngineLogWrapper.h"
#include "tests/support/TestDriver.h"

namespace {

using Engine::GameObject;
using namespace Kovrin::Quillon::ServiceLocator;
using ContainerTest::FunctionInstaller;

// Stands in for the SDK's start-up hold: while held, hold-completed callbacks wait for Release.
class HoldWrapper : public IInitializerWrapper {
public:
    // Outside the hold the callback runs before this call returns; during it the callback is
    // queued in order of arrival. The caller adds itself the same way in both cases.
    void AddLoaderHoldCompletedListener(const Callback& callback) override {
        if (Held()) {
            Pending().push_back(callback);
        } else {
            Kovrin::Quillon::SafeListenerExtensions::SafeInvoke(callback);
        }
    }
    // The flag and the queue are function-local statics, shared by all instances, so the tests can
    // drive the hold without a pointer to the wrapper. They also outlive each test, so the fixture
    // has to reset them.
    static bool& Held() {
        static bool held = false;
        return held;
    }
    static std::vector<Callback>& Pending() {
        static std::vector<Callback> pending;
        return pending;
    }
    static void Release() {
        // The flag drops first, so a callback that adds another listener while running has it
        // invoked at once rather than queued with nobody left to release it.
        Held() = false;
        // The queue is moved to a local before the loop, so nothing a callback does to Pending()
        // can invalidate the iteration. The clear that follows is needed because a moved-from
        // vector has unspecified contents.
        auto pending = std::move(Pending());
        Pending().clear();
        for (const auto& callback : pending) callback();
    }
};
// A namespace-scope constant, constructed during static initialisation, so the registration is in
// place before a test body boots the player.
const Engine::TypeRegistrar<HoldWrapper, IInitializerWrapper> regHold{"Kovrin.Quillon.Tamber.InitializerWrapper",
                                                                      "Quillon.Tamber"};

// Two empty marker types, one per level: which of them a context can resolve shows which
// registrations it reaches.
struct ProjectService {};
struct SceneService {};

// A template of one object named `name` carrying a context filled by `install`.
Engine::TemplatePtr ContextTemplate(const std::string& name, std::function<void(Context&)> install) {
    // The name and installer are captured by value because the lambda runs each time the template
    // is instantiated, after this function has returned.
    return Engine::MakeTemplate(name, [name, install](GameObject* parent) {
        GameObject* object = GameObject::Create(name, parent);
        // The object stays inactive while it is put together, so the context does not wake before
        // its installer is in the list. Activating it ahead of the push_back would let it wake
        // with nothing installed.
        object->SetActive(false);
        Context* context = object->AddComponent<Context>();
        // Passing {} gives an empty std::function, which would throw if called, so no installer is
        // added and the context starts without registrations.
        if (install) context->AssetInstallers().push_back(std::make_shared<FunctionInstaller>(install));
        object->SetActive(true);
        return object;
    });
}

// A scene holding one creator of a context from `templ`.
void RegisterScene(const std::string& name, Engine::TemplatePtr templ, BoundContext bound) {
    // The scene body runs at load time, not here, hence the captures by value. A test calls this
    // before driver.Boot().
    Engine::SceneManager::RegisterScene(name, [templ, bound](const Engine::Scene&) {
        GameObject* root = GameObject::Create("SceneRoot");
        root->AddComponent<SceneContextCreator>(ContextTemplateReference(templ), bound);
    });
}

// Counts matching lines, not occurrences: a line that holds the text twice adds one.
std::size_t CountLines(const Engine::LogCapture& log, const std::string& text) {
    const auto lines = log.AllTexts();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// Each test starts with no hold and an empty queue, registers its scenes and templates, and then
// boots the driver itself. Anything that must affect start-up, such as setting the hold, has to
// come before Boot().
class RootContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        HoldWrapper::Held() = false;
        // A test may end with its hold unreleased, as the refused-subcontext test does, so
        // callbacks left in the queue are dropped here instead of running in a later test.
        HoldWrapper::Pending().clear();
        RootContextCreator::AddLoadHook();
    }
    void TearDown() override { HoldWrapper::Held() = false; }

    static Context* SceneContext() { return SceneContextCreator::sceneContext(); }

    // Members are constructed in this order and destroyed in reverse, so the log capture begins
    // after the driver exists and ends before it goes.
    Engine::Testing::TestDriver driver;
    Engine::LogCapture log;
};

TEST_F(RootContextTest, WithoutTemplatesBothRootsAreEmptyContextsNamedAfterThem) {
    Engine::SceneManager::RegisterScene("Start", [](const Engine::Scene&) {});
    driver.Boot();

    Context* bootstrap = RootContextCreator::BootstrapContext();
    Context* project = RootContextCreator::ProjectContext();
    ASSERT_NE(bootstrap, nullptr);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(bootstrap->GetGameObject()->Name(), "BootstrapContext");
    EXPECT_EQ(project->GetGameObject()->Name(), "ProjectContext");
    EXPECT_EQ(bootstrap->ParentContext(), nullptr);
    EXPECT_EQ(project->ParentContext(), bootstrap);
    EXPECT_TRUE(bootstrap->ChildContexts().empty());  // linked upward only
    EXPECT_EQ(project->GetGameObject()->SceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(bootstrap->GetGameObject()->SceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(CountLines(log, RootContextCreator::EarlyProjectContextMessage), 0u);
    // False means nothing was created by this call: both roots already exist after the boot.
    EXPECT_FALSE(RootContextCreator::TryCreateBootstrapContext());
    EXPECT_FALSE(RootContextCreator::TryCreateProjectContext());
}

TEST_F(RootContextTest, ProjectSceneDuringTheHoldCreatesTheProjectContextAtOnceAndLogsOnce) {
    // Set before the boot so that the project context is not yet made when the scene, bound to it,
    // needs it as a parent.
    HoldWrapper::Held() = true;
    Engine::Resources::RegisterTemplate(
        ContextTemplate("ProjectContext", [](Context& c) { c.Register<ProjectService>().FromNew(); }));
    RegisterScene("Game", ContextTemplate("GameContext", {}), BoundContext::Project);
    driver.Boot();

    Context* scene = SceneContext();
    ASSERT_NE(scene, nullptr);
    Context* project = scene->ParentContext();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project, RootContextCreator::ProjectContext());
    // The scene's own installer is empty, so a non-null result must have come from the parent
    // context.
    EXPECT_NE(scene->Resolve<ProjectService>(nullptr, std::nullopt, false), nullptr);
    EXPECT_EQ(CountLines(log, "CTX: " + std::string(RootContextCreator::EarlyProjectContextMessage)), 1u);

    HoldWrapper::Release();  // the hold's end finds it made
    EXPECT_EQ(RootContextCreator::ProjectContext(), project);
    EXPECT_EQ(CountLines(log, RootContextCreator::EarlyProjectContextMessage), 1u);
}

TEST_F(RootContextTest, ProjectContextIsMadeQuietlyWhenTheHoldEnds) {
    HoldWrapper::Held() = true;
    // Bound to the bootstrap context, the scene can load during the hold without calling for the
    // project context, so the early-creation line must not appear.
    RegisterScene("Boot", ContextTemplate("BootScene", {}), BoundContext::Bootstrap);
    driver.Boot();
    EXPECT_EQ(SceneContext()->ParentContext(), RootContextCreator::BootstrapContext());
    EXPECT_FALSE(RootContextCreator::TryCreateBootstrapContext());

    HoldWrapper::Release();
    EXPECT_FALSE(RootContextCreator::TryCreateProjectContext());  // made by the hold listener
    EXPECT_EQ(CountLines(log, RootContextCreator::EarlyProjectContextMessage), 0u);
}

TEST_F(RootContextTest, SceneBoundToNoneSeesOnlyItsOwnServices) {
    Engine::Resources::RegisterTemplate(
        ContextTemplate("ProjectContext", [](Context& c) { c.Register<ProjectService>().FromNew(); }));
    RegisterScene("Isolated",
                  ContextTemplate("IsolatedContext", [](Context& c) { c.Register<SceneService>().FromNew(); }),
                  BoundContext::None);
    driver.Boot();

    Context* scene = SceneContext();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->ParentContext(), nullptr);
    EXPECT_NE(scene->Resolve<SceneService>(nullptr, std::nullopt, false), nullptr);
    // The last argument chooses how a missing service is reported: false yields null, true throws,
    // as the next check shows.
    EXPECT_EQ(scene->Resolve<ProjectService>(nullptr, std::nullopt, false), nullptr);
    EXPECT_THROW(scene->Resolve<ProjectService>(nullptr, std::nullopt, true), ServiceResolutionException);
    // Proves the service is registered and resolvable in the project context, so the null above
    // comes from the missing parent link.
    EXPECT_NE(RootContextCreator::ProjectContext()->Resolve<ProjectService>(nullptr, std::nullopt, false), nullptr);
}

TEST_F(RootContextTest, SceneContextIsTornDownWithItsSceneAndTheNextSceneBuildsItsOwn) {
    RegisterScene("A", ContextTemplate("AContext", {}), BoundContext::Project);
    RegisterScene("B", ContextTemplate("BContext", {}), BoundContext::Project);
    driver.Boot();
    Context* first = SceneContext();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject()->Parent()->Name(), "SceneRoot");  // under the creator's object
    Context* project = RootContextCreator::ProjectContext();
    // The raw pointer dangles once the scene is gone. The handle tells whether the context still
    // lives, and afterwards `first` is compared by address but not dereferenced.
    Engine::WeakHandle<Context> firstHandle(first);

    Engine::SceneManager::LoadScene("B");
    driver.Step();
    EXPECT_FALSE(firstHandle);
    const auto& active = Context::ActiveContexts();
    EXPECT_EQ(std::count(active.begin(), active.end(), first), 0);
    Context* second = SceneContext();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetGameObject()->Name(), "BContext");
    EXPECT_EQ(RootContextCreator::ProjectContext(), project);  // root contexts survive scene loads
}

TEST_F(RootContextTest, ChildOfTheProjectContextAtTheSceneRootSurvivesTheNextSceneLoad) {
    Engine::WeakHandle<Context> child;
    Engine::Resources::RegisterTemplate(ContextTemplate("ProjectContext", [&child](Context& c) {
        // Created without a parent, so it begins at the scene root and would go with the scene if
        // it were not moved to the persistent one.
        GameObject* object = GameObject::Create("Features");
        Context* feature = object->AddComponent<Context>();
        child = Engine::WeakHandle<Context>(feature);
        c.RegisterContext().FromInstance(*feature);
    }));
    RegisterScene("A", ContextTemplate("AContext", {}), BoundContext::Project);
    RegisterScene("B", ContextTemplate("BContext", {}), BoundContext::Project);
    driver.Boot();
    // Confirms that the installer ran and the child is alive before the load, so the later check
    // speaks for the load alone.
    ASSERT_TRUE(child);
    Engine::SceneManager::LoadScene("B");
    driver.Step();
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetGameObject()->SceneName(), "DontDestroyOnLoad");
}

TEST_F(RootContextTest, ChildOfTheProjectContextUnderASceneObjectIsRefused) {
    Engine::SceneManager::RegisterScene("Start", [](const Engine::Scene&) { GameObject::Create("Stage"); });
    Engine::Resources::RegisterTemplate(ContextTemplate("ProjectContext", [](Context& c) {
        GameObject* object = GameObject::Create("Features", GameObject::Find("Stage"));
        c.RegisterContext().FromInstance(*object->AddComponent<Context>());
    }));
    // With the hold on, the boot loads the scene holding "Stage" but leaves the project context
    // unmade. The installer then runs inside the try block below, where its exception can be
    // caught.
    HoldWrapper::Held() = true;
    driver.Boot();
    try {
        RootContextCreator::TryCreateProjectContext();
        // FAIL() records a failure and returns from the test, so it does not end up in the catch
        // clause.
        FAIL() << "expected SubcontextImpersistenceException";
    } catch (const SubcontextImpersistenceException& e) {
        EXPECT_STREQ(e.what(),
                     "Subcontext 'Features' of the project context must be placed at root or as a child of project "
                     "context.");
    }
}

// Logs each construction, which lets the test tell both whether and how many times the service was
// made.
struct EagerSceneService {
    EagerSceneService() { Log().push_back("made"); }
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
};

// Asks for the scene context while waking, before the scene's creator has woken.
class EarlyAsker : public Engine::Component {
public:
    static Context*& Seen() {
        static Context* seen = nullptr;
        return seen;
    }
    static bool& ServiceMadeWhenSeen() {
        static bool made = false;
        return made;
    }

protected:
    void Awake() override {
        // The order matters: the context is asked for first and the log read second, so the flag
        // shows whether asking alone constructed the service. Read after the boot, the log would
        // already have its entry.
        Seen() = SceneContextCreator::sceneContext();
        ServiceMadeWhenSeen() = !EagerSceneService::Log().empty();
    }
};

TEST_F(RootContextTest, SceneContextAskedForBeforeItsCreatorWakesIsRegisteredOnly) {
    EarlyAsker::Seen() = nullptr;
    EagerSceneService::Log().clear();
    auto templ =
        ContextTemplate("EarlyContext", [](Context& c) { c.Register<EagerSceneService>().FromNew().NonLazy(); });
    Engine::SceneManager::RegisterScene("Early", [templ](const Engine::Scene&) {
        GameObject* root = GameObject::Create("SceneRoot");
        // Components added to an inactive object wait for its activation and then wake in the
        // order they were added. Adding the creator before the asker would defeat the test.
        root->SetActive(false);
        root->AddComponent<EarlyAsker>();
        root->AddComponent<SceneContextCreator>(ContextTemplateReference(templ), BoundContext::Project);
        root->SetActive(true);  // the asker wakes first
    });
    driver.Boot();

    ASSERT_NE(EarlyAsker::Seen(), nullptr);
    EXPECT_TRUE(EarlyAsker::Seen()->IsRegistered());
    EXPECT_FALSE(EarlyAsker::ServiceMadeWhenSeen());  // registered, not yet initialised
    EXPECT_EQ(SceneContext(), EarlyAsker::Seen());
    // The log goes from 0 entries in the asker's Awake to 1 after the boot; 2 would mean that the
    // early request and the creator had each initialised the context.
    EXPECT_EQ(EagerSceneService::Log().size(), 1u);  // initialised once, by the creator's own wake
}

TEST_F(RootContextTest, CreatorWhoseTemplateIsASceneObjectIsRefused) {
    Engine::SceneManager::RegisterScene("Start", [](const Engine::Scene&) {});
    driver.Boot();
    GameObject* placed = GameObject::Create("PlacedContext");
    // This context sits on a live object in the scene rather than in a template, which is what the
    // creator must reject.
    Context* inScene = placed->AddComponent<Context>();
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);  // not woken: Initialize is called by hand
    auto* creator = holder->AddComponent<SceneContextCreator>(ContextTemplateReference(inScene), BoundContext::None);
    EXPECT_THROW(creator->Initialize(), SceneContextCreationException);
    // An attempt that threw still counts as the one run, so this call must return quietly; a
    // second exception would escape and fail the test.
    creator->Initialize();  // once only: the second call does nothing
}

}  // namespace
