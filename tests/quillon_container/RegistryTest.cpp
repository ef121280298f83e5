/*
 * Checks how a context registers, finds, creates, shares and dismisses services. A test hands the
 * context an installer, calls Register to run it, then Initialize to create the non-lazy services,
 * and looks the results up by type and optional id. Lookups climb from a context to its parents,
 * and a parent can also serve keys that its children expose. Much of the code is about timing:
 * which mistakes show at registration, which at creation, and what is left behind after a failure.
 */
#include <stdexcept>

#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Quillon/ServiceLocator/ContextProxy.h"
#include "tests/quillon_container/ContainerFixture.h"

namespace Lexaline::Sample {
class ICoins {
public:
    virtual ~ICoins() = default;
    virtual int Balance() const = 0;
};
class IWallet {
public:
    virtual ~IWallet() = default;
};
// Both bases are polymorphic, so inside one Coins they sit at different addresses. Pointers to the
// two interfaces therefore cannot be compared directly to tell whether they belong to the same
// object.
class Coins : public ICoins, public IWallet {
public:
    int Balance() const override { return 10; }
};
class Hints {};
class Audio {};
class Flaky {
public:
    // Static, so it is shared by all instances and outlives a test; whoever needs failures sets it
    // first.
    static inline int failuresLeft = 0;
    Flaky() {
        if (failuresLeft > 0) {
            // Counted down before throwing, so a value of 1 makes the first construction fail and
            // lets the second one succeed.
            --failuresLeft;
            throw std::runtime_error("not yet");
        }
    }
};
class Tracked : public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    void Dismiss() override { ContainerTest::Journal().push_back("Dismiss Tracked"); }
};
// Counterpart to Tracked: its failing Dismiss shows whether the remaining services are still
// dismissed.
class Brittle : public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    void Dismiss() override { throw std::runtime_error("dismiss failed"); }
};
// Added by type through AddInstaller, not as a shared instance in the asset list like the function
// installers.
class SampleInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override {
        ContainerTest::Journal().push_back("installer class");
        context.Register<Hints>().FromNew();
    }
};
// Adds nothing to Context; it exists to be a derived context type that the registry refuses as a
// service.
class LevelContext : public Kovrin::Quillon::ServiceLocator::Context {};
class Priced {
public:
    // There is no default constructor, so this class can be made only when the registration
    // supplies both arguments.
    Priced(int price, std::string label) : price(price), label(std::move(label)) {}
    int price;
    std::string label;
};
}  // namespace Lexaline::Sample

namespace {
using namespace ContainerTest;
using namespace Lexaline::Sample;

const Engine::TypeRegistrar<ICoins> regICoins{"Lexaline.Sample.ICoins", "Lexaline", Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<IWallet> regIWallet{"Lexaline.Sample.IWallet", "Lexaline",
                                                Engine::TypeFlags::Interface};
// The arguments after the class list its bases. Within this file statics are initialised in the
// order written, so the two interfaces are registered before the class that names them.
const Engine::TypeRegistrar<Coins, ICoins, IWallet> regCoins{"Lexaline.Sample.Coins"};
const Engine::TypeRegistrar<SampleInstaller, Installer> regInstaller{"Lexaline.Sample.SampleInstaller"};

using RegistryTest = ContainerTestBase;

// Which keys a registration resolves under, by the keys it named.
TEST_F(RegistryTest, KeysNamedByToAndToSelfAreTheOnlyOnes) {
    // The flags tell whether a lookup should succeed: Coins, ICoins and IWallet without an id,
    // then Coins with the id "other".
    struct Case {
        const char* name;
        std::function<void(Context&)> install;
        bool asCoins, asICoins, asIWallet, asCoinsOther;
    };
    // Naming any key replaces the default one. In the row with "main" and "other", ToSelf("other")
    // is the only key named, so just the last flag is true and the id given to Register finds
    // nothing. Keys may also be named after FromNew, as the fourth row does.
    const std::vector<Case> cases = {
        {"none named: own class only", [](Context& c) { c.Register<Coins>().FromNew(); }, true, false, false, false},
        {"To one interface", [](Context& c) { c.Register<Coins>().To<ICoins>().FromNew(); }, false, true, false, false},
        {"To and ToSelf", [](Context& c) { c.Register<Coins>().To<ICoins>().ToSelf().FromNew(); }, true, true, false,
         false},
        {"two interfaces after completion",
         [](Context& c) { c.Register<Coins>().FromNew().To<ICoins>().To<IWallet>(); }, false, true, true, false},
        {"ToSelf with another id", [](Context& c) { c.Register<Coins>("main").ToSelf("other").FromNew(); }, false,
         false, false, true},
        {"To own type is ToSelf", [](Context& c) { c.Register<Coins>().To<Coins>().FromNew(); }, true, false, false,
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto context = MakeContext("Scene", test.install);
        context->Register();
        context->Initialize();
        const Engine::TypeInfo* asker = &Engine::TypeOf<Hints>();
        Coins* coins = context->Resolve<Coins>(asker, std::nullopt, false);
        ICoins* icoins = context->Resolve<ICoins>(asker, std::nullopt, false);
        IWallet* wallet = context->Resolve<IWallet>(asker, std::nullopt, false);
        Coins* other = context->Resolve<Coins>(asker, "other", false);
        EXPECT_EQ(coins != nullptr, test.asCoins);
        EXPECT_EQ(icoins != nullptr, test.asICoins);
        EXPECT_EQ(wallet != nullptr, test.asIWallet);
        EXPECT_EQ(other != nullptr, test.asCoinsOther);
        // Must miss in every row: a single row mentions "main", and there the id was replaced by
        // "other".
        EXPECT_EQ(context->Resolve<Coins>(asker, "main", false), nullptr);
        if (icoins) {
            EXPECT_EQ(icoins->Balance(), 10);
        }
        if (icoins && wallet) {
            // IdentityOf compares the whole object behind the two interface pointers, showing that
            // two keys lead to one instance and not to two.
            EXPECT_EQ(IdentityOf(icoins), IdentityOf(wallet));
        }
    }
}

TEST_F(RegistryTest, MisusedRegistrationsFailWhereTheyAreMade) {
    // The tag's value is never used; it only carries the expected exception type into the lambda,
    // where decltype reads it. Installers run inside Register, so that is where each mistake must
    // surface.
    auto expectRegisterThrows = [](std::function<void(Context&)> install, auto exceptionTag) {
        auto context = MakeContext("Scene", install);
        EXPECT_THROW(context->Register(), decltype(exceptionTag));
    };
    // One registration naming the same key twice gets its own exception, different from two
    // registrations that meet on a key.
    expectRegisterThrows([](Context& c) { c.Register<Coins>().To<ICoins>().To<ICoins>(); },
                         ServiceAlreadyRegisteredException(ServiceType()));
    expectRegisterThrows([](Context& c) { c.Register<Coins>().ToSelf("x").ToSelf("x"); },
                         ServiceAlreadyRegisteredException(ServiceType()));
    expectRegisterThrows(
        [](Context& c) {
            c.Register<Coins>().FromNew();
            c.Register<Coins>().FromNew();
        },
        Engine::DuplicateKeyException());
    expectRegisterThrows(
        [](Context& c) {
            // The ids differ, but both registrations name ICoins without an id and so collide
            // there.
            c.Register<Coins>().To<ICoins>().FromNew();
            c.Register<Coins>("b").To<ICoins>().FromNew();
        },
        Engine::DuplicateKeyException());
    // An empty getter is refused while registering and does not wait for the first Resolve.
    expectRegisterThrows([](Context& c) { c.Register<Coins>().FromInstance(IncompleteServiceInitializer<Coins>::Getter()); },
                         ServiceCreationFailureException(ServiceType()));
    expectRegisterThrows([](Context& c) { c.RegisterContext(); }, IncompleteContextDefinitionException());
}

TEST_F(RegistryTest, IncompleteRegistrationFailsWhenItsServiceIsMade) {
    // Nothing says how to make the service. Being eager, it is asked for during Initialize and
    // fails there.
    auto eager = MakeContext("Eager", [](Context& c) { c.Register<Coins>().NonLazy(); });
    eager->Register();
    EXPECT_THROW(eager->Initialize(), IncompleteServiceDefinitionException);

    auto lazy = MakeContext("Lazy", [](Context& c) { c.Register<Coins>(); });
    lazy->Register();
    // The same gap goes unnoticed when the service is lazy, until something resolves it.
    EXPECT_NO_THROW(lazy->Initialize());
    try {
        lazy->Resolve<Coins>(nullptr, std::nullopt, true);
        FAIL();
    } catch (const IncompleteServiceDefinitionException& e) {
        EXPECT_EQ(e.Message(), "Initialization method of the service 'Lexaline.Sample.Coins' is not defined.");
    }
}

TEST_F(RegistryTest, RegistrationAfterInitializeThrowsEvenForANewKey) {
    auto context = MakeContext("Scene", [](Context& c) { c.Register<Coins>().FromNew(); });
    context->Register();
    context->Initialize();
    // The call to Register itself throws, before any source is given, and it makes no difference
    // that neither key was taken.
    EXPECT_THROW(context->Register<Hints>(), ContextAlreadyInitializedException);
    EXPECT_THROW(context->Register<Coins>("other"), ContextAlreadyInitializedException);
}

TEST_F(RegistryTest, AKeyThatAlreadyHoldsACreatedServiceIsRefused) {
    auto context = MakeContext("Scene", [](Context& c) {
        c.Register<Hints>().ToSelf().FromNew();
        // Creates the service while the installer is still running. The next registration then
        // meets a finished instance and not a pending entry, which raises another exception than
        // the duplicate pair tested above.
        c.Resolve<Hints>(nullptr, std::nullopt, true);  // an installer may resolve what it registered
        c.Register<Hints>().FromNew();
    });
    EXPECT_THROW(context->Register(), ServiceAlreadyRegisteredException);
}

// The registry's own entry (used by factories and pools too): initialised first, then a Context-derived type (the
// class Context itself passes), then a created service under the key.
TEST_F(RegistryTest, RegistrationEntryChecksRunInTheirOrder) {
    auto context = MakeContext("Scene", [](Context& c) {
        // Runs inside the installer, before the context is initialised, so the type check is the
        // one that answers.
        EXPECT_THROW(c.Locator().Register<LevelContext>(), ServiceTypeException);
        EXPECT_NO_THROW(c.Locator().Register<Context>().FromInstance(&c));
    });
    context->Register();
    context->Initialize();
    EXPECT_EQ(context->Resolve<Context>(nullptr, std::nullopt, true), context.get());
    // The same call as in the installer now fails for another reason, which shows that the check
    // for an initialised context comes before the type check.
    EXPECT_THROW(context->Locator().Register<LevelContext>(), ContextAlreadyInitializedException);
    EXPECT_THROW(context->Locator().Register<Context>(), ContextAlreadyInitializedException);
}

TEST_F(RegistryTest, MissingServiceIsNoneOrANamedResolutionError) {
    auto project = MakeContext("ProjectContext");
    project->Register();
    auto scene = MakeContext("SceneContext");
    scene->Register(project.get());
    // With false as the last argument a missing service is an ordinary null, even after the parent
    // was searched as well.
    EXPECT_EQ(scene->Resolve<Hints>(&Engine::TypeOf<Coins>(), std::nullopt, false), nullptr);
    try {
        scene->Resolve<Hints>(&Engine::TypeOf<Coins>(), "x", true);
        FAIL();
    } catch (const ServiceResolutionException& e) {
        // The id follows the type in brackets, and the context named is the one that was asked,
        // not the last one searched.
        EXPECT_EQ(e.Message(),
                  "Service 'Lexaline.Sample.Hints (x)' can not be resolved by service 'Lexaline.Sample.Coins' located "
                  "in context 'SceneContext'.");
    }
}

TEST_F(RegistryTest, TheNearerContextServesAKeyRegisteredOnTwoLevels) {
    // Made outside the contexts, so the test can tell the two instances apart by address and both
    // outlive the scene.
    std::shared_ptr<Coins> projectCoins = std::make_shared<Coins>();
    std::shared_ptr<Coins> sceneCoins = std::make_shared<Coins>();
    auto project = MakeContext("ProjectContext", [&](Context& c) { c.Register<Coins>().FromInstance(projectCoins); });
    project->Register();
    project->Initialize();
    auto scene = MakeContext("SceneContext", [&](Context& c) { c.Register<Coins>().FromInstance(sceneCoins); });
    scene->Register(project.get());
    scene->Initialize();
    EXPECT_EQ(scene->Resolve<Coins>(nullptr, std::nullopt, true), sceneCoins.get());
    EXPECT_EQ(project->Resolve<Coins>(nullptr, std::nullopt, true), projectCoins.get());
    // Ending the scene removes its own entry only; the project still serves its instance.
    scene.reset();
    EXPECT_EQ(project->Resolve<Coins>(nullptr, std::nullopt, true), projectCoins.get());
}

TEST_F(RegistryTest, SiblingsReachEachOthersExposedServicesThroughTheirParent) {
    // Left and right are never registered by the test itself; the parent does that as part of its
    // own Register.
    auto left = MakeContext("Left", [](Context& c) { c.Register<Coins>().To<ICoins>().FromNew(); });
    auto right = MakeContext("Right", [](Context& c) { c.Register<Hints>().FromNew(); });
    auto parent = MakeContext("Parent", [&](Context& c) {
        // Expose lists the keys the parent takes over from a child. Audio is listed although the
        // left child never registers it, to see that such a key is not a dead end.
        c.RegisterContext().FromInstance(*left).Expose<ICoins>().Expose<Audio>();
        c.RegisterContext().FromInstance(*right).Expose<Hints>();
    });
    auto root = MakeContext("Root", [](Context& c) { c.Register<Audio>().FromNew(); });
    // The root goes first, because the parent passes it to Register as its own parent.
    root->Register();
    parent->Register(root.get());
    root->Initialize();
    parent->Initialize();
    // The right context has no ICoins, so the request goes up to the parent and from there down to
    // the left child that exposed it.
    ICoins* fromRight = right->Resolve<ICoins>(nullptr, std::nullopt, true);
    EXPECT_EQ(fromRight, left->Resolve<ICoins>(nullptr, std::nullopt, true));
    EXPECT_NE(left->Resolve<Hints>(nullptr, std::nullopt, false), nullptr);
    // Exposed but never registered by the child: found further up.
    EXPECT_EQ(right->Resolve<Audio>(nullptr, std::nullopt, true), root->Resolve<Audio>(nullptr, std::nullopt, true));
    // Not exposed: the parent does not see the child's own class key.
    EXPECT_EQ(parent->Resolve<Coins>(nullptr, std::nullopt, false), nullptr);
    EXPECT_EQ(parent->ChildContexts(), (std::vector<Context*>{left.get(), right.get()}));
}

TEST_F(RegistryTest, AdoptionRefusesKeysTwiceOrKeysTheParentHolds) {
    auto a = MakeContext("A", [](Context& c) { c.Register<Hints>().FromNew(); });
    // The same key is exposed twice by one child, which the parent refuses while adopting it.
    auto twice = MakeContext("Parent", [&](Context& c) { c.RegisterContext().FromInstance(*a).Expose<Hints>().Expose<Hints>(); });
    EXPECT_THROW(twice->Register(), ServiceAlreadyAdoptedException);

    auto b = MakeContext("B");
    // The conflict is with the parent's own registration. The child does not even register Hints;
    // exposing the key is enough.
    auto own = MakeContext("Parent2", [&](Context& c) {
        c.Register<Hints>().FromNew();
        c.RegisterContext().FromInstance(*b).Expose<Hints>();
    });
    EXPECT_THROW(own->Register(), ServiceAlreadyRegisteredException);
}

TEST_F(RegistryTest, ChildrenAreCreatedInTheOrderTheirRegistrationsWereCompleted) {
    auto a = MakeContext("A", [](Context&) { Journal().push_back("install A"); });
    auto b = MakeContext("B", [](Context&) { Journal().push_back("install B"); });
    auto parent = MakeContext("Parent", [&](Context& c) {
        // Started first but left without a source; the reference is kept so that it can be
        // completed after the second child.
        auto& first = c.RegisterContext();
        c.RegisterContext().FromInstance(*b);
        first.FromInstance(*a);
        Journal().push_back("install Parent");
    });
    parent->Register();
    // The parent's installer ends before either child installs. B comes before A because its
    // FromInstance was called first, although A's registration was begun earlier.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"install Parent", "install B", "install A"}));
    EXPECT_EQ(b->ParentContext(), parent.get());
}

TEST_F(RegistryTest, ThrowingConstructorLeavesTheRegistrationPending) {
    // Set on the shared static, so exactly one construction fails in this test.
    Flaky::failuresLeft = 1;
    auto context = MakeContext("Scene", [](Context& c) { c.Register<Flaky>().FromNew(); });
    context->Register();
    context->Initialize();
    try {
        context->Resolve<Flaky>(nullptr, std::nullopt, true);
        FAIL();
    } catch (const ServiceCreationFailureException& e) {
        EXPECT_EQ(e.Message(), "Service 'Lexaline.Sample.Flaky' can't be created with the given ctor arguments: (none)");
        // The constructor's own error is kept as the inner exception, while the outer message
        // names the service and its arguments.
        EXPECT_EQ(Engine::ExceptionMessage(e.InnerException()), "not yet");
    }
    // The registration was not used up by the failure: the constructor runs again, the counter is
    // now 0, and this instance is kept for the lookup after it.
    Flaky* second = context->Resolve<Flaky>(nullptr, std::nullopt, true);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(context->Resolve<Flaky>(nullptr, std::nullopt, true), second);
}

TEST_F(RegistryTest, CreationByArgumentsAndByGetters) {
    int getterCalls = 0;
    auto context = MakeContext("Scene", [&](Context& c) {
        c.Register<Priced>().FromNew().WithArguments(5, std::string("gold"));
        c.Register<Hints>().FromInstance([&] {
            ++getterCalls;
            return std::make_shared<Hints>();
        });
        // The getter is built with a name because the failure message quotes it; the constructor
        // case above quotes the arguments instead.
        c.Register<Audio>().FromInstance(
            IncompleteServiceInitializer<Audio>::Getter::Lambda(
                []() -> std::shared_ptr<Audio> { throw std::runtime_error("no device"); }, "MakeAudio"));
    });
    context->Register();
    context->Initialize();
    Priced* priced = context->Resolve<Priced>(nullptr, std::nullopt, true);
    EXPECT_EQ(priced->price, 5);
    EXPECT_EQ(priced->label, "gold");
    // The getter is lazy like any other source, so Initialize did not call it.
    EXPECT_EQ(getterCalls, 0);
    Hints* hints = context->Resolve<Hints>(nullptr, std::nullopt, true);
    EXPECT_EQ(context->Resolve<Hints>(nullptr, std::nullopt, true), hints);
    // Two lookups made one call: the first result is stored and handed out again.
    EXPECT_EQ(getterCalls, 1);
    try {
        context->Resolve<Audio>(nullptr, std::nullopt, true);
        FAIL();
    } catch (const ServiceCreationFailureException& e) {
        EXPECT_EQ(e.Message(), "Service 'Lexaline.Sample.Audio' can't be created with the given getter: MakeAudio");
    }
}

TEST_F(RegistryTest, NonLazyBeforeOrAfterCompletionCreatesAtInitialize) {
    int made = 0;
    // One getter serves all four registrations, so the counter adds up every instance made in this
    // test.
    auto getter = [&] {
        ++made;
        return std::make_shared<Hints>();
    };
    auto context = MakeContext("Scene", [&](Context& c) {
        c.Register<Hints>("before").NonLazy().FromInstance(getter);
        c.Register<Hints>("after").FromInstance(getter).NonLazy();
        c.Register<Hints>("lazy").FromInstance(getter);
        // A builder that already made its instance by itself: the context drops the registration.
        c.Register<Hints>("made early").FromInstance(getter).NonLazy().Initialize();
    });
    context->Register();
    // This one came from the "made early" builder, which ran its own Initialize inside the
    // installer.
    EXPECT_EQ(made, 1);
    context->Initialize();
    // Initialize adds "before" and "after", which makes 1 + 2 = 3. NonLazy works on either side of
    // the source, and the lazy one is not touched.
    EXPECT_EQ(made, 3);
    EXPECT_EQ(context->Resolve<Hints>(nullptr, "made early", false), nullptr);
    EXPECT_EQ(made, 3);
    // Of the four registrations one was dropped and two were created, which leaves one pending.
    EXPECT_EQ(context->Locator().PendingCount(), 1u);  // only the lazy one is left
}

TEST_F(RegistryTest, AServiceUnderThreeKeysIsDismissedOnceInCreationOrder) {
    std::vector<Context*> changed;
    auto onChange = Engine::Callback<void(Context*)>::Lambda([&](Context* c) { changed.push_back(c); });
    Context::OnContextChange.Follow(onChange);
    auto context = MakeContext("Scene", [](Context& c) {
        // Three keys, without an id, "a" and "b", lead to one instance, so a teardown that went by
        // keys would dismiss it three times.
        c.Register<Tracked>().ToSelf().ToSelf("a").ToSelf("b").FromNew().NonLazy();
        c.Register<Coins>().FromInstance(std::make_shared<Coins>()).NonLazy();
    });
    context->Register();
    context->Initialize();
    EXPECT_TRUE(context->IsActive());
    context->Teardown();
    Context::OnContextChange.Unfollow(onChange);
    EXPECT_EQ(Journal(), std::vector<std::string>{"Dismiss Tracked"});
    EXPECT_FALSE(context->IsActive());
    // A single notification for the whole test, in spite of two services and several keys.
    EXPECT_EQ(changed, std::vector<Context*>{context.get()});
    // After teardown an optional lookup answers null instead of returning a dismissed service.
    EXPECT_EQ(context->Resolve<Tracked>(nullptr, std::nullopt, false), nullptr);
}

TEST_F(RegistryTest, AFailingDismissIsReportedAndTheContextStillLeaves) {
    {
        Engine::LogCapture capture;
        auto context = MakeContext("Scene", [](Context& c) {
            // Brittle is made before Tracked and is dismissed first, so the line from Tracked
            // proves that teardown went on after the failure.
            c.Register<Brittle>().FromNew().NonLazy();
            c.Register<Tracked>().FromNew().NonLazy();
        });
        context->Register();
        context->Initialize();
        EXPECT_NO_THROW(context->Teardown());
        EXPECT_TRUE(capture.Contains("Lexaline.Sample.Brittle/Dismiss is broken."));
        EXPECT_EQ(Journal(), std::vector<std::string>{"Dismiss Tracked"});
    }
    {
        BuildMode dev(true);
        auto context = MakeContext("Scene", [](Context& c) { c.Register<Brittle>().FromNew().NonLazy(); });
        context->Register();
        context->Initialize();
        EXPECT_THROW(context->Teardown(), std::runtime_error);
        // The context leaves the active set even when the exception passes through Teardown;
        // otherwise later lookups would still meet it.
        EXPECT_FALSE(context->IsActive());
    }
}

TEST_F(RegistryTest, ProxyResolvesOnlyExposedKeys) {
    auto context = MakeContext("Popup", [](Context& c) {
        c.Register<Coins>().To<ICoins>().FromNew();
        c.Register<Hints>().FromNew();
    });
    context->Register();
    context->Initialize();
    // The list holds the only keys the proxy will serve, and the last argument gives the type on
    // whose behalf it asks.
    ContextProxy proxy(*context, {ServiceType::Of<ICoins>()}, &Engine::TypeOf<Audio>());
    EXPECT_NE(proxy.Resolve<ICoins>(), nullptr);
    try {
        // Hints is registered and the context itself could resolve it. The proxy refuses because
        // the key is not in its list, not because the service is missing.
        proxy.Resolve<Hints>();
        FAIL();
    } catch (const ServiceNotExposedException& e) {
        EXPECT_EQ(e.Message(),
                  "Service 'Lexaline.Sample.Hints' can not be found in any of the exposed types in context 'Popup'.");
    }
}

TEST_F(RegistryTest, ObjectsFindTheirContextOnlyWhileTheyAreServices) {
    auto context = MakeContext("Scene", [](Context& c) {
        c.Register<Coins>().To<ICoins>().FromNew().NonLazy();
        c.Register<Hints>().FromNew();
    });
    context->Register();
    context->Initialize();
    ICoins* coins = context->Resolve<ICoins>(nullptr, std::nullopt, true);
    // The lookup starts from an interface pointer and still finds the context that holds the
    // object.
    EXPECT_EQ(&Context::GetContextForObject(coins), context.get());
    EXPECT_NE(ContextExtensions::Resolve<Hints>(coins), nullptr);
    // A local object that no context has made or been given, so there is nothing to find it by.
    Audio stranger;
    try {
        ContextExtensions::Resolve<Hints>(&stranger);
        FAIL();
    } catch (const ServiceNotFoundException& e) {
        EXPECT_EQ(e.Message(), "Service 'Lexaline.Sample.Audio' can not be found in any of the active contexts.");
    }
}

TEST_F(RegistryTest, InstallersRunInTheirListsOrderBeforeTheFirstChild) {
    auto child = MakeContext("Child", [](Context&) { Journal().push_back("child installer"); });
    auto context = MakeContext("Scene", [&](Context& c) {
        Journal().push_back("asset installer");
        c.RegisterContext().FromInstance(*child);
    });
    // Added after the asset installer from MakeContext, yet it runs first: the list decides the
    // order, not the time of adding.
    context->AddInstaller<SampleInstaller>();
    context->Register();
    // The child's installer comes last, since children are registered only when the parent's own
    // installers are done.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"installer class", "asset installer", "child installer"}));
    EXPECT_EQ(context->ObjectName(), "Scene");
    // Initialize has not been called, so a registered service can already be resolved between the
    // two steps.
    EXPECT_NE(context->Resolve<Hints>(nullptr, std::nullopt, false), nullptr);
}

TEST_F(RegistryTest, LateChildIsAppendedRegisteredAndInitialisedWithoutAdoption) {
    auto parent = MakeContext("Owner", [](Context& c) { c.Register<Audio>().FromNew(); });
    parent->Register();
    parent->Initialize();
    auto late = MakeContext("Late", [](Context& c) { c.Register<Tracked>().ToSelf().FromNew().NonLazy(); });
    // The parent is already initialised and takes no new registrations. This call links the child,
    // registers it and initialises it in one go, so the test does neither step itself.
    parent->LateRegisterContext(*late);
    EXPECT_EQ(parent->ChildContexts().back(), late.get());
    EXPECT_TRUE(late->Locator().IsInitialized());
    // The late child has a working parent link and finds Audio there.
    EXPECT_NE(late->Resolve<Audio>(nullptr, std::nullopt, false), nullptr);
    // The link works upwards only: no key was exposed, so the parent does not see the child's
    // service.
    EXPECT_EQ(parent->Resolve<Tracked>(nullptr, std::nullopt, false), nullptr);
}

}  // namespace
