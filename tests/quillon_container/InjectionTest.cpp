/*
 * Checks how a context fills the fields of objects, runs their Initialize and Refresh hooks, and
 * delivers events between them. The sample classes name their fields in a Resolve(Injector&)
 * method and write to the shared journal from their hooks, so tests can compare the exact order of
 * calls. Contexts are built by hand: Register runs the installers and links a parent, then
 * Initialize creates the non-lazy services. Failures are tried in release mode, where a broken
 * hook is logged, and in development mode, where it is thrown on.
 */
#include <stdexcept>

#include "Quillon/Bus/Event.h"
#include "Quillon/Bus/EventBus.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "tests/quillon_container/ContainerFixture.h"

namespace Lexaline::Sample {
using namespace Kovrin::Quillon::ServiceLocator;
using ContainerTest::Journal;

// These three carry no data; tests care only about whether a pointer is null and which instance it
// points to.
class Ads {};
class Meta {};
class Score {};

// The two classes hold pointers to each other, so one of them has to be declared ahead of its
// definition.
class Alpha;
class Beta : public IInitializable {
public:
    void Resolve(Injector& in) { in(_alpha); }
    // Records whether the pointer had arrived when Initialize ran. Whether Alpha itself was
    // initialised by then shows in the order of the journal lines.
    void Initialize() override { Journal().push_back(std::string("Beta sees Alpha ") + (_alpha ? "set" : "empty")); }
    Alpha* _alpha = nullptr;
};
class Alpha : public IInitializable {
public:
    void Resolve(Injector& in) { in(_beta); }
    void Initialize() override { Journal().push_back("Alpha init"); }
    Beta* _beta = nullptr;
};

class PanelBase {
public:
    virtual ~PanelBase() = default;
    // Not virtual: a derived class that declares its own Resolve hides this one and has to call it
    // explicitly.
    void Resolve(Injector& in) { in(_score); }
    Score* BaseScore() const { return _score; }

private:
    // Private on purpose of the test below: Panel cannot name this field, so it can be filled only
    // through the base class's Resolve.
    Score* _score = nullptr;
};
class Panel : public PanelBase, public IInitializable {
public:
    void Resolve(Injector& in) {
        // The id is part of the key, so an Ads registered without an id would not be found here.
        in(_ads, "banner");
        in.Optional(_meta);
        // Binds the lazy reference to the context without looking the service up, so a missing
        // Meta does not stop the injection.
        in(_lazyMeta);
        // Without this call _score would stay null, because Panel's Resolve hides the inherited
        // one.
        PanelBase::Resolve(in);
    }
    void Initialize() override { Journal().push_back("Panel init"); }
    Ads* _ads = nullptr;
    // Starts as a non-null address that is never dereferenced. A null afterwards proves that the
    // optional injection wrote the field, which a null start value could not show.
    Meta* _meta = reinterpret_cast<Meta*>(1);
    Lazy<Meta> _lazyMeta;
};

class Needy : public IInitializable {
public:
    // Fields are filled in the order of these calls. When Ads is missing, _score is already set
    // and _meta has not been reached.
    void Resolve(Injector& in) {
        in(_score);
        in(_ads);
        in(_meta);
    }
    void Initialize() override { Journal().push_back("Needy init"); }
    Score* _score = nullptr;
    Ads* _ads = nullptr;
    Meta* _meta = nullptr;
};

// Has no Resolve method, so there is nothing to inject, yet its Initialize must still be called.
class Plain : public IInitializable {
public:
    void Initialize() override { Journal().push_back("Plain init"); }
};

// A factory product: not a service, but it may use the context while its Initialize runs.
class Product : public IInitializable {
public:
    // Looks the context up by this object's address, which works only while a context knows the
    // object.
    void Initialize() override { seen = ContextExtensions::Resolve<Score>(this); }
    Score* seen = nullptr;
};

class Ticker : public IRefreshable {
public:
    explicit Ticker(std::string name) : name(std::move(name)) {}
    void Refresh() override {
        Journal().push_back("tick " + name);
        if (spawn) {
            // Cleared before the lookup so that later frames do not ask again. The Resolve then
            // creates another refreshable while the context is still walking through the current
            // ones.
            spawn = false;
            ContextExtensions::Resolve<Ticker>(this, "late");
        }
    }
    std::string name;
    bool spawn = false;
};

// Both hooks throw, so the same service can show how a failure is handled at initialisation and
// during a frame.
class Broken : public IRefreshable, public IInitializable {
public:
    void Initialize() override { throw std::runtime_error("init failed"); }
    void Refresh() override { throw std::runtime_error("refresh failed"); }
};

class LevelReady : public Event {};

class Announcer : public IInitializable {
public:
    // Sends while contexts are still being initialised, when a listener further down may not be
    // following yet.
    void Initialize() override { ContextExtensions::SendEvent<LevelReady>(this, std::make_shared<LevelReady>()); }
};
class Listener : public IInitializable {
public:
    void Initialize() override {
        ContextExtensions::FollowEvent<LevelReady>(this, ENGINE_CALLBACK(this, Listener, OnReady));
    }
    void OnReady() { Journal().push_back("ready received"); }
};
// Follows the event and never unfollows. The handler reads a member, so calling it after the
// object was freed would touch dead memory.
class Forgetful : public IInitializable {
public:
    void Initialize() override {
        ContextExtensions::FollowEvent<LevelReady>(this, ENGINE_CALLBACK(this, Forgetful, OnReady));
    }
    void OnReady() { Journal().push_back("forgetful " + std::to_string(value)); }
    int value = 7;
};
class FailingProduct : public IInitializable {
public:
    void Initialize() override { throw std::runtime_error("product init"); }
};
// Throws in the constructor, so unlike Broken there is no instance at all and Initialize is never
// reached.
class Exploder : public IInitializable {
public:
    Exploder() { throw std::runtime_error("ctor failed"); }
    void Initialize() override {}
};
}  // namespace Lexaline::Sample

namespace {
using namespace ContainerTest;
using namespace Lexaline::Sample;
using InjectionTest = ContainerTestBase;

TEST_F(InjectionTest, ServicesThatInjectEachOtherBothResolveAndTheSecondIsInitialisedFirst) {
    auto context = MakeContext("Scene", [](Context& c) {
        // Only Alpha is created eagerly; Beta comes into being while Alpha's field is filled. Beta
        // then finds the Alpha already entered, which ends the cycle, and Beta's Initialize runs
        // before Alpha's own.
        c.Register<Alpha>().FromNew().NonLazy();
        c.Register<Beta>().FromNew();
    });
    context->Register();
    context->Initialize();
    Alpha* alpha = context->Resolve<Alpha>(nullptr, std::nullopt, true);
    Beta* beta = context->Resolve<Beta>(nullptr, std::nullopt, true);
    EXPECT_EQ(alpha->_beta, beta);
    EXPECT_EQ(beta->_alpha, alpha);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Beta sees Alpha set", "Alpha init"}));
}

TEST_F(InjectionTest, FieldsByIdOptionalLazyAndThePrivateFieldOfTheBaseClass) {
    auto context = MakeContext("Scene", [](Context& c) {
        c.Register<Ads>("banner").FromNew();
        c.Register<Score>().FromNew();
        c.Register<Panel>().FromNew().NonLazy();
        // Registered only under "later", so the lookup without an id used by both _meta and
        // _lazyMeta misses.
        c.Register<Meta>("later").FromNew();
    });
    context->Register();
    context->Initialize();
    Panel* panel = context->Resolve<Panel>(nullptr, std::nullopt, true);
    EXPECT_EQ(panel->_ads, context->Resolve<Ads>(nullptr, "banner", true));
    EXPECT_EQ(panel->_meta, nullptr);  // [Resolve(false)] and missing: emptied, Initialize still runs
    EXPECT_EQ(panel->BaseScore(), context->Resolve<Score>(nullptr, std::nullopt, true));
    // Still unresolved after injection: the lazy reference has not yet asked, so it has not
    // noticed that its service is missing.
    EXPECT_FALSE(panel->_lazyMeta.IsResolved());
    EXPECT_EQ(Journal(), std::vector<std::string>{"Panel init"});
}

TEST_F(InjectionTest, MissingRequiredFieldAbortsInjectionBeforeInitialize) {
    auto context = MakeContext("Scene", [](Context& c) {
        c.Register<Score>().FromNew();
        // Left lazy so that the failure comes out of the Resolve below and not out of Initialize.
        c.Register<Needy>().FromNew();
    });
    context->Register();
    context->Initialize();
    try {
        context->Resolve<Needy>(nullptr, std::nullopt, true);
        FAIL();
    } catch (const ServiceResolutionException& e) {
        // The asker named is Needy, not the null passed by the test, because the lookup that
        // failed was the one for Needy's field.
        EXPECT_EQ(e.Message(), "Service 'Lexaline.Sample.Ads' can not be resolved by service 'Lexaline.Sample.Needy' "
                               "located in context 'Scene'.");
    }
    EXPECT_TRUE(Journal().empty());
    // The instance stays entered, partly injected and not initialised.
    Needy* needy = context->Resolve<Needy>(nullptr, std::nullopt, true);
    EXPECT_NE(needy->_score, nullptr);
    EXPECT_EQ(needy->_meta, nullptr);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(InjectionTest, LazyResolvesOnFirstReadAndKeepsItsFirstAnswer) {
    Lazy<Meta>* lazy = nullptr;
    auto project = MakeContext("Project");
    // Registered but deliberately not initialised: after Initialize the project would refuse the
    // Meta registration added further down.
    project->Register();
    auto context = MakeContext("Scene", [](Context& c) {
        c.Register<Panel>().FromNew().NonLazy();
        c.Register<Ads>("banner").FromNew();
        c.Register<Score>().FromNew();
    });
    context->Register(project.get());
    context->Initialize();
    lazy = &context->Resolve<Panel>(nullptr, std::nullopt, true)->_lazyMeta;
    // An optional read that finds nothing counts as an answer, so the null is kept from now on.
    EXPECT_EQ(lazy->GetValue(false), nullptr);
    EXPECT_TRUE(lazy->IsResolved());
    EXPECT_EQ(lazy->Value(), nullptr);  // the first answer stays, also for a required read
    project->Register<Meta>().ToSelf().FromNew();  // now on the chain, but the lazy reference has answered
    EXPECT_NE(context->Resolve<Meta>(nullptr, std::nullopt, false), nullptr);
    EXPECT_EQ(lazy->GetValue(false), nullptr);

    // Never went through an injector, so it has no context to ask, and a required read throws a
    // different exception than a missing service does.
    Lazy<Meta> empty;
    EXPECT_THROW(empty.Value(), Engine::NullReferenceException);

    // A required read that throws leaves it unresolved; registered later in the same context, it is found.
    auto scene = MakeContext("Scene2", [](Context& c) {
        c.Register<Panel>().FromNew().NonLazy();
        c.Register<Ads>("banner").FromNew();
        c.Register<Score>().FromNew();
        c.Register<Meta>().FromNew();
    });
    scene->Register(project.get());
    scene->Initialize();
    Panel* panel = scene->Resolve<Panel>(nullptr, std::nullopt, true);
    EXPECT_EQ(panel->_lazyMeta.Value(), scene->Resolve<Meta>(nullptr, std::nullopt, true));

    Lazy<Score>* missing = nullptr;
    struct Holder {
        void Resolve(Injector& in) { in(score); }
        Lazy<Score> score;
    } holder;
    // Holder is a local object and not a service; this call only injects it, which binds its lazy
    // field to the project.
    project->FulfillDependencies(&holder);
    missing = &holder.score;
    EXPECT_THROW(missing->Value(), ServiceResolutionException);
    // The failed required read leaves it open to try again, in contrast to the optional miss
    // above, which settled it at null.
    EXPECT_FALSE(missing->IsResolved());
}

TEST_F(InjectionTest, ObjectsWithoutFieldsAreInitialisedAndProductsUseTheirContextOnlyDuringInitialize) {
    auto context = MakeContext("Scene", [](Context& c) {
        c.Register<Plain>().FromNew().NonLazy();
        c.Register<Score>().FromNew();
    });
    context->Register();
    context->Initialize();
    EXPECT_EQ(Journal(), std::vector<std::string>{"Plain init"});
    Product product;
    // Injects and initialises an object that the caller owns. It counts as part of the context for
    // the length of this call, so the lookup inside its Initialize succeeds and the one after it
    // throws.
    context->FulfillDependencies(&product);
    EXPECT_EQ(product.seen, context->Resolve<Score>(nullptr, std::nullopt, true));
    EXPECT_THROW(ContextExtensions::Resolve<Score>(&product), ServiceNotFoundException);
}

TEST_F(InjectionTest, FailingInitializeIsReportedInReleaseAndThrownOnInDevelopment) {
    {
        Engine::LogCapture capture;
        auto context = MakeContext("Scene", [](Context& c) { c.Register<Broken>().FromNew().NonLazy(); });
        context->Register();
        EXPECT_NO_THROW(context->Initialize());
        EXPECT_TRUE(capture.Contains("Lexaline.Sample.Broken/Initialize is broken."));
        // In release mode the service whose Initialize failed stays registered and can still be
        // resolved.
        EXPECT_NE(context->Resolve<Broken>(nullptr, std::nullopt, false), nullptr);
    }
    {
        BuildMode dev(true);
        auto context = MakeContext("Scene", [](Context& c) { c.Register<Broken>().FromNew().NonLazy(); });
        context->Register();
        EXPECT_THROW(context->Initialize(), std::runtime_error);
        // The exception left through Initialize, yet the pause on sending has been undone.
        EXPECT_EQ(EventBus::PauseCount(), 0);
    }
}

TEST_F(InjectionTest, RefreshablesRunEachFrameAndOneMadeDuringThePassStartsNextFrame) {
    Engine::LogCapture capture;
    auto context = MakeContext("Scene", [](Context& c) {
        c.Register<Ticker>("first").FromNew().WithArguments(std::string("first")).NonLazy();
        c.Register<Broken>().FromNew().NonLazy();
        // Not eager, so it does not exist until "first" resolves it in the middle of a frame.
        c.Register<Ticker>("late").FromNew().WithArguments(std::string("late"));
    });
    context->Register();
    context->Initialize();
    context->Resolve<Ticker>(nullptr, "first", true)->spawn = true;
    context->Update();
    // "late" was made during this pass but has no line yet; it joins in the next Update. Broken,
    // which comes after "first", is logged and does not end the pass.
    EXPECT_EQ(Journal(), std::vector<std::string>{"tick first"});
    EXPECT_TRUE(capture.Contains("Lexaline.Sample.Broken/Refresh is broken."));
    Journal().clear();
    context->Update();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"tick first", "tick late"}));
}

TEST_F(InjectionTest, EventsSentDuringInitializeWaitForTheWholeTree) {
    auto child = MakeContext("Child", [](Context& c) { c.Register<Listener>().FromNew().NonLazy(); });
    auto root = MakeContext("Root", [&](Context& c) {
        // Only the root registers the event; the child's listener finds it through its parent.
        c.RegisterEvent<LevelReady>();
        c.Register<Announcer>().FromNew().NonLazy();
        c.RegisterContext().FromInstance(*child);
    });
    root->Register();
    root->Initialize();
    // The event was sent during initialisation but held back until root and child were both done,
    // so the listener got it exactly once.
    EXPECT_EQ(Journal(), std::vector<std::string>{"ready received"});
    EXPECT_EQ(EventBus::PauseCount(), 0);
    // The child goes first, since its listener follows an event that belongs to the root.
    child->Teardown();
    root->Teardown();
}

TEST_F(InjectionTest, TheSendPauseIsReleasedWhenInitializeThrows) {
    auto context = MakeContext("Scene", [](Context& c) { c.Register<Exploder>().FromNew().NonLazy(); });
    context->Register();
    // A failing constructor is thrown on even in release mode, unlike a failing Initialize,
    // because there is no instance to keep.
    EXPECT_THROW(context->Initialize(), ServiceCreationFailureException);
    // The pause is static and shared by every context, so a count left above zero would hold back
    // events in later tests.
    EXPECT_EQ(EventBus::PauseCount(), 0);
}

TEST_F(InjectionTest, BusOperationsForATypeNoContextRegisteredThrow) {
    auto project = MakeContext("Project", [](Context& c) { c.RegisterEvent<LevelReady>(); });
    project->Register();
    auto scene = MakeContext("Scene", [](Context& c) { c.Register<Plain>().FromNew().NonLazy(); });
    scene->Register(project.get());
    scene->Initialize();
    Plain* plain = scene->Resolve<Plain>(nullptr, std::nullopt, true);
    class Unregistered : public Event {};
    // The scene did not register LevelReady itself; the project above it did, and that is enough.
    EXPECT_NO_THROW(ContextExtensions::SendEvent<LevelReady>(plain, std::make_shared<LevelReady>()));
    try {
        ContextExtensions::SendEvent<Unregistered>(plain, std::make_shared<Unregistered>());
        FAIL();
    } catch (const EventResolutionException& e) {
        EXPECT_NE(e.Message().find("can not be resolved by service 'Lexaline.Sample.Plain' located in context 'Scene'."),
                  std::string::npos);
    }
}

TEST_F(InjectionTest, AFollowerWhoseContextEndedWithoutUnfollowingIsNotCalled) {
    auto project = MakeContext("Project", [](Context& c) { c.RegisterEvent<LevelReady>(); });
    project->Register();
    project->Initialize();
    auto scene = MakeContext("Scene", [](Context& c) { c.Register<Forgetful>().FromNew().NonLazy(); });
    scene->Register(project.get());
    scene->Initialize();
    // The first send proves that the follower is connected, so the empty journal after the second
    // one means something.
    project->SendEvent<LevelReady>(std::make_shared<LevelReady>(), nullptr);
    EXPECT_EQ(Journal(), std::vector<std::string>{"forgetful 7"});
    scene.reset();  // its service is freed; it never unfollowed the project's bus
    Journal().clear();
    project->SendEvent<LevelReady>(std::make_shared<LevelReady>(), nullptr);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(InjectionTest, AnInitializeRethrownInDevelopmentLeavesNoTemporaryContextBehind) {
    BuildMode dev(true);
    auto context = MakeContext("Scene", [](Context& c) { c.Register<Score>().FromNew(); });
    context->Register();
    context->Initialize();
    FailingProduct product;
    EXPECT_THROW(context->FulfillDependencies(&product), std::runtime_error);
    // The link that made the product known during Initialize is removed even when an exception
    // passes through.
    EXPECT_THROW(ContextExtensions::Resolve<Score>(&product), ServiceNotFoundException);
}

TEST_F(InjectionTest, AContextWhoseParentIsDestroyedFirstResolvesPastIt) {
    auto root = MakeContext("Root", [](Context& c) { c.Register<Score>().FromNew(); });
    root->Register();
    root->Initialize();
    auto middle = MakeContext("Middle", [](Context& c) { c.Register<Ads>().FromNew(); });
    middle->Register(root.get());
    middle->Initialize();
    auto leaf = MakeContext("Leaf");
    leaf->Register(middle.get());
    leaf->Initialize();
    // Confirms that the leaf reaches Ads through the middle context, so the null after the reset
    // is caused by its destruction.
    EXPECT_NE(leaf->Resolve<Ads>(nullptr, std::nullopt, false), nullptr);
    middle.reset();
    EXPECT_EQ(leaf->Resolve<Ads>(nullptr, std::nullopt, false), nullptr);
    // The chain does not end at the gap: with its parent gone, the leaf continues at the root.
    EXPECT_EQ(leaf->Resolve<Score>(nullptr, std::nullopt, true), root->Resolve<Score>(nullptr, std::nullopt, true));
}

}  // namespace
