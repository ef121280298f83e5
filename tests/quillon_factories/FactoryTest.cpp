// Factories: every spawn is a new object injected and initialised by the owner context; template getters are
// called once; the component factory's own object; the context factory's late children and proxies.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/Factories/ClassFactory.h"
#include "Quillon/Factories/ComponentFactory.h"
#include "Quillon/Factories/ContextFactory.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/Factories/ObjectFactory.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "tests/quillon_factories/FactoryFixture.h"

namespace FactoryTest {
namespace {

using Engine::GameObject;
using Kovrin::Quillon::Factory::ClassFactory;
using Kovrin::Quillon::Factory::ComponentFactory;
using Kovrin::Quillon::Factory::ContextFactory;
using Kovrin::Quillon::Factory::ObjectFactory;

// The service that workers and badges ask for. Leaving it out of a context, or putting it where
// the owner cannot reach it, is how the tests provoke a failed injection.
struct Ledger {
    int value = 7;
};

// Gets its ledger in two ways, by injection and by a lookup through itself during Initialize, so a
// test can check that both lead to the same instance.
class Worker : public IInitializable {
public:
    Worker() = default;
    explicit Worker(std::string n) : name(std::move(n)) {}
    void Resolve(Injector& in) { in(ledger); }
    void Initialize() override {
        ++initialized;
        // ContextExtensions work while Initialize runs.
        ledgerDuringInitialize = ContextExtensions::Resolve<Ledger>(this);
    }
    std::string name;
    Ledger* ledger = nullptr;
    Ledger* ledgerDuringInitialize = nullptr;
    int initialized = 0;
};

// Counts its constructions across all contexts, which lets a test see when a registration really
// makes the factory.
class WorkerFactory : public ClassFactory<Worker> {
public:
    WorkerFactory() { ++Constructed(); }
    // The count outlives a single test, so a test that relies on it must set it to 0 first.
    static int& Constructed() {
        static int count = 0;
        return count;
    }
    // A factory is injected like any service.
    void Resolve(Injector& in) { in.Optional(ownLedger); }
    // Optional, so the factory can also be made in a context without a Ledger; the field then
    // stays null.
    Ledger* ownLedger = nullptr;

protected:
    std::shared_ptr<Worker> CreateInstance() override { return std::make_shared<Worker>(); }
};

// Its Initialize fails on every call, which gives the tests a product whose start-up error must be
// reported.
class BrokenWorker : public IInitializable {
public:
    void Initialize() override { throw std::runtime_error("cannot start"); }
};

class BrokenWorkerFactory : public ClassFactory<BrokenWorker> {
protected:
    std::shared_ptr<BrokenWorker> CreateInstance() override { return std::make_shared<BrokenWorker>(); }
};

// The second template argument is the type that Spawn takes and passes on to CreateInstance.
class NamedWorkerFactory : public ClassFactory<Worker, std::string> {
protected:
    std::shared_ptr<Worker> CreateInstance(const std::string& name) override { return std::make_shared<Worker>(name); }
};

// The ledger is required here too, so a badge spawned where no Ledger can be reached makes the
// spawn throw.
class Badge : public Engine::Component, public IInitializable {
public:
    void Resolve(Injector& in) { in(ledger); }
    void Initialize() override { ++initialized; }
    Ledger* ledger = nullptr;
    int initialized = 0;
};

// Adds a Badge to an existing or new object, without a template. The next two copy a template
// instead: BadgeViewFactory hands back the Badge on the copy, while PlainFactory, with no item
// type, hands back the copied object itself.
class BadgeFactory : public ComponentFactory<Badge> {};
class BadgeViewFactory : public ObjectFactory<Badge> {};
class PlainFactory : public ObjectFactory<> {};
class SubContextFactory : public ContextFactory {};

struct SubService {
    // The journal entry marks the moment of construction, so its place relative to the installer's
    // entry can be checked.
    SubService() { Journal().push_back("sub service made"); }
    int id = 3;
};
// Registered in the sub context but left out of Expose, to show that a proxy refuses keys that
// were not exposed.
struct HiddenService {};

const Engine::TypeRegistrar<Worker, IInitializable> regWorker{"Lexaline.Tests.Worker", "Tests"};
const Engine::TypeRegistrar<BrokenWorker, IInitializable> regBroken{"Lexaline.Tests.BrokenWorker", "Tests"};

// A template getter that counts its calls and can be told to fail, so the tests can tell whether a
// factory keeps the template or asks for it again.
class TemplateSource {
public:
    Engine::TemplatePtr Get() {
        // Counted before the throw, so a failed attempt is part of the total: one failure and one
        // success give 2.
        ++calls;
        if (fail) throw std::runtime_error("no template");
        return templ;
    }
    Engine::TemplatePtr templ;
    int calls = 0;
    bool fail = false;
};
const Engine::TypeRegistrar<TemplateSource> regSource{"Lexaline.Tests.TemplateSource", "Tests"};

Engine::TemplatePtr BadgeTemplate() {
    return Engine::MakeTemplate("Badge", [](GameObject* parent) {
        GameObject* object = GameObject::Create("Badge", parent);
        // A pose other than zero, so that a copy whose pose was reset would be noticed.
        object->GetTransform().localPosition = Engine::Vector3{4, 5, 6};
        object->AddComponent<Badge>();
        return object;
    });
}

class FactoryTest : public FactoryTestBase {};

// Two factories for the same product live in one context and are told apart by their own type when
// resolved.
TEST_F(FactoryTest, ClassFactoryMakesANewInjectedObjectEachTime) {
    Context& context = MakeContext("Owner", [](Context& c) {
        c.Register<Ledger>().FromNew();
        RegisterFactory<Worker, WorkerFactory>(c);
        RegisterFactory<Worker, std::string, NamedWorkerFactory>(c);
    });
    auto* factory = Get<WorkerFactory>(context);
    EXPECT_EQ(factory->OwnerContext(), &context);
    auto a = factory->Spawn();
    auto b = factory->Spawn();
    EXPECT_NE(a, b);
    for (const auto& w : {a, b}) {
        EXPECT_NE(w->ledger, nullptr);
        // The lookup through the worker found the very instance that was injected, so the field
        // was already set from the same context when Initialize ran.
        EXPECT_EQ(w->ledgerDuringInitialize, w->ledger);
        EXPECT_EQ(w->initialized, 1);
    }
    // After Initialize the product belongs to no context.
    EXPECT_THROW(ContextExtensions::Resolve<Ledger>(a.get()), ServiceNotFoundException);

    auto named = Get<NamedWorkerFactory>(context)->Spawn("ada");
    EXPECT_EQ(named->name, "ada");
    EXPECT_EQ(named->initialized, 1);
}

TEST_F(FactoryTest, AFailingInitializeIsReportedAndTheProductStillHandedOutOutsideDevelopmentBuilds) {
    Context& context = MakeContext("Owner", [](Context& c) { RegisterFactory<BrokenWorker, BrokenWorkerFactory>(c); });
    auto* factory = Get<BrokenWorkerFactory>(context);
    // The report is the same in both modes; only the outcome for the caller differs. Release hands
    // out the product although its Initialize did not finish, development throws.
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development" : "release");
        BuildMode mode(development);
        // A new capture for each round, so the report of the release round cannot satisfy the
        // check in the development round.
        Engine::LogCapture log;
        if (development) {
            EXPECT_THROW(factory->Spawn(), std::runtime_error);
        } else {
            EXPECT_NE(factory->Spawn(), nullptr);
        }
        EXPECT_TRUE(log.Contains("CTX: Lexaline.Tests.BrokenWorker/Initialize is broken."));
    }
}

// The count goes 0 after a lazy registration, 1 after the first resolution, 2 once the eager
// context is initialised, and stays 2 when that factory is resolved.
TEST_F(FactoryTest, LazyFactoryIsMadeOnFirstResolutionNonLazyAtInitialisation) {
    WorkerFactory::Constructed() = 0;
    // No Ledger is registered here; the factory can still be made because its own field is
    // optional.
    Context& lazy = MakeContext("Lazy", [](Context& c) { RegisterFactory<Worker, WorkerFactory>(c); });
    EXPECT_EQ(WorkerFactory::Constructed(), 0);
    Get<WorkerFactory>(lazy);
    EXPECT_EQ(WorkerFactory::Constructed(), 1);

    Context& eager = MakeContext("Eager", [](Context& c) {
        c.Register<Ledger>().FromNew();
        RegisterFactory<Worker, WorkerFactory>(c, "eager").NonLazy();
    });
    EXPECT_EQ(WorkerFactory::Constructed(), 2);
    // The id given at registration is part of the key, so it has to be given again here.
    auto* factory = Get<WorkerFactory>(eager, "eager");
    EXPECT_EQ(WorkerFactory::Constructed(), 2);
    EXPECT_EQ(factory->OwnerContext(), &eager);  // built
    EXPECT_NE(factory->ownLedger, nullptr);      // injected
}

// The search goes from the owner up to its parent but not down into the parent's other children,
// so the sibling's Ledger is out of reach.
TEST_F(FactoryTest, RequiredFieldOnlyInASiblingFailsTheSpawn) {
    Context& parent = MakeContext("Parent", {});
    MakeContext(
        "Sibling", [](Context& c) { c.Register<Ledger>().FromNew(); }, &parent);
    Context& owner = MakeContext(
        "Owner", [](Context& c) { RegisterFactory<Badge, BadgeFactory>(c); }, &parent);
    GameObject* holder = GameObject::Create("Holder");
    // The component is added before injection, and a failed injection does not take it back. A
    // caller that catches this error still has a Badge with a null ledger on the holder.
    EXPECT_THROW(Get<BadgeFactory>(owner)->Spawn(holder), ServiceResolutionException);
    // The component was made and stays.
    EXPECT_NE(holder->GetComponent<Badge>(), nullptr);
}

TEST_F(FactoryTest, ComponentFactoryAddsToTheOwnerOrToANewObjectNamedTComponent) {
    Context& context = MakeContext("Owner", [](Context& c) {
        c.Register<Ledger>().FromNew();
        RegisterFactory<Badge, BadgeFactory>(c);
    });
    auto* factory = Get<BadgeFactory>(context);
    GameObject* holder = GameObject::Create("Holder");
    Badge* onHolder = factory->Spawn(holder);
    EXPECT_EQ(onHolder->GetGameObject(), holder);
    EXPECT_NE(onHolder->ledger, nullptr);
    EXPECT_EQ(onHolder->initialized, 1);

    // With no holder given, the factory makes an object of its own for the component, and the
    // badge is initialised just as on a given holder.
    Badge* alone = factory->Spawn(nullptr);
    EXPECT_EQ(alone->GetGameObject()->Name(), "TComponent");
    EXPECT_EQ(alone->initialized, 1);
}

TEST_F(FactoryTest, TemplateGetterIsCalledOnceAndCopiesKeepTheTemplatesLocalPose) {
    TemplateSource source;
    source.templ = BadgeTemplate();
    Context& context = MakeContext("Owner", [&source](Context& c) {
        c.Register<Ledger>().FromNew();
        RegisterFactory<Badge, BadgeViewFactory>(c, ENGINE_CALLBACK(&source, TemplateSource, Get));
    });
    auto* factory = Get<BadgeViewFactory>(context);
    GameObject* parent = GameObject::Create("Parent");
    // Far from the origin on purpose. If the copy kept its world position, its local x would be 4
    // - 100 = -96; the check for 4 shows that the local pose is kept.
    parent->GetTransform().localPosition = Engine::Vector3{100, 100, 100};
    Badge* first = factory->Spawn(parent);
    Badge* second = factory->Spawn(nullptr);
    // Two spawns, one call: the template from the first spawn is kept for the second.
    EXPECT_EQ(source.calls, 1);
    EXPECT_EQ(first->GetGameObject()->Parent(), parent);
    EXPECT_EQ(first->GetGameObject()->GetTransform().localPosition.x, 4.0f);
    EXPECT_EQ(second->GetGameObject()->Parent(), nullptr);  // empty parent: the scene root
    EXPECT_NE(first, second);
    EXPECT_NE(first->ledger, nullptr);
    EXPECT_EQ(first->initialized, 1);
}

// A failure is not remembered: the factory has no template after it and asks the getter again on
// the next spawn.
TEST_F(FactoryTest, FailingTemplateGetterIsReportedAndTriedAgainOnTheNextSpawn) {
    TemplateSource source;
    source.fail = true;
    Context& context = MakeContext("Owner", [&source](Context& c) {
        RegisterFactory<PlainFactory>(c, ENGINE_CALLBACK(&source, TemplateSource, Get));
    });
    auto* factory = Get<PlainFactory>(context);
    Engine::LogCapture log;
    // The getter's own runtime_error is only logged in the release build. What the caller sees is
    // the exception for the template that is still empty.
    EXPECT_THROW(factory->Spawn(nullptr), Engine::ArgumentNullException);
    EXPECT_TRUE(log.Contains("CTX: Lexaline.Tests.TemplateSource/Get is broken."));

    source.fail = false;
    source.templ =
        Engine::MakeTemplate("Plain", [](GameObject* parent) { return GameObject::Create("Plain", parent); });
    GameObject* made = factory->Spawn(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Plain");
    EXPECT_EQ(source.calls, 2);
}

// The template is passed directly instead of through a getter. Its copy has no Badge to hand back,
// so the spawn throws rather than returning null.
TEST_F(FactoryTest, TemplateWithoutTheItemComponentFails) {
    Context& context = MakeContext("Owner", [](Context& c) {
        RegisterFactory<BadgeViewFactory>(
            c, Engine::MakeTemplate("Empty", [](GameObject* parent) { return GameObject::Create("Empty", parent); }));
    });
    EXPECT_THROW(Get<BadgeViewFactory>(context)->Spawn(nullptr), ServiceNotFoundInTemplateException);
}

Engine::TemplatePtr SubContextTemplate() {
    return Engine::MakeTemplate("Sub", [](GameObject* parent) {
        GameObject* object = GameObject::Create("Sub", parent);
        // The object stays inactive until the context has its installer, so that activation does
        // not meet a context with nothing to install.
        object->SetActive(false);
        Context* context = object->AddComponent<Context>();
        context->AssetInstallers().push_back(std::make_shared<FunctionInstaller>([](Context& c) {
            c.Register<SubService>().FromNew().NonLazy();
            c.Register<HiddenService>().FromNew();
            // Written after both registrations. The non-lazy service's entry comes later in the
            // journal, which shows that it is made only once the installer has finished.
            Journal().push_back("sub installed");
        }));
        object->SetActive(true);
        return object;
    });
}

// The parent object and the parent context are separate things: the copies hang below Holder in
// the scene, while their contexts become children of the factory's owner.
TEST_F(FactoryTest, ContextFactorySpawnsALateChildAndAProxyOverItsExposedKeys) {
    Context& owner = MakeContext("Owner", [](Context& c) {
        c.Register<Ledger>().FromNew();
        RegisterFactory<SubContextFactory>(c, SubContextTemplate()).Expose<SubService>();
    });
    auto* factory = Get<SubContextFactory>(owner);
    GameObject* parent = GameObject::Create("Holder");

    Context* first = factory->Spawn(parent);
    // Installed and its non-lazy services made by the time Spawn returns.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"sub installed", "sub service made"}));
    // Empty before the call; this form of Spawn fills it with a proxy for the new child.
    std::optional<ContextProxy> proxy;
    Context* second = factory->Spawn(parent, proxy);

    // Children are listed in the order they were spawned, so the first is at the front and the
    // second at the back.
    ASSERT_EQ(owner.ChildContexts().size(), 2u);
    EXPECT_EQ(owner.ChildContexts().back(), second);
    EXPECT_EQ(owner.ChildContexts().front(), first);
    EXPECT_EQ(second->GetGameObject()->Parent(), parent);
    EXPECT_EQ(second->ParentContext(), &owner);
    // Each spawn installs its own copy and makes its own SubService, two entries each time, so 2 x
    // 2 = 4.
    EXPECT_EQ(Journal().size(), 4u);

    ASSERT_TRUE(proxy.has_value());
    EXPECT_EQ(proxy->Resolve<SubService>()->id, 3);
    // The service exists in the child, yet the proxy answers with an exception because only
    // SubService was exposed.
    EXPECT_THROW(proxy->Resolve<HiddenService>(), ServiceNotExposedException);
    // The child resolves upward; the owner adopted none of the child's keys.
    EXPECT_NE(second->Resolve<Ledger>(nullptr, std::nullopt, true), nullptr);
    // With false as the last argument a missing service gives null instead of an exception, so the
    // check can compare the result. Exposing a key opens it through the proxy only, not through
    // the owner.
    EXPECT_EQ(owner.Resolve<SubService>(nullptr, std::nullopt, false), nullptr);
}

}  // namespace
}  // namespace FactoryTest
