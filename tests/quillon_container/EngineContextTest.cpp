// Contexts as components of engine objects, run by a headless player.
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Template.h"
#include "tests/quillon_container/ContainerFixture.h"
#include "tests/support/TestDriver.h"

namespace Lexaline::Sample {
using namespace Kovrin::Quillon::ServiceLocator;
// Being both an engine component and a service, it lives on a game object while the context
// refreshes and dismisses it. Both hooks only write a line, so tests can compare their number and
// order exactly.
class Glow : public Engine::Component, public IDismissible, public IRefreshable {
public:
    void Dismiss() override { ContainerTest::Journal().push_back("Dismiss Glow"); }
    void Refresh() override { ContainerTest::Journal().push_back("Refresh Glow"); }
};
class SceneInstaller : public ComponentInstaller {
public:
    // The object's name doubles as the service id, so installers on differently named objects fill
    // separate keys. On an object called "FromTemplate" this registers a Glow with id
    // "FromTemplate", which is added to that same object.
    void Install(Context& context) override {
        ContainerTest::Journal().push_back("component installer " + GetGameObject()->Name());
        context.Register<Glow>(GetGameObject()->Name()).FromNew().WithArguments(GetGameObject());
    }
};
// Unlike Glow it has no Component base, so no engine object decides its lifetime and its dismissal
// comes from the context alone.
class Music : public IDismissible {
public:
    void Dismiss() override { ContainerTest::Journal().push_back("Dismiss Music"); }
};
}  // namespace Lexaline::Sample

namespace {
using namespace ContainerTest;
using namespace Lexaline::Sample;

class EngineContextTest : public ContainerTestBase {
protected:
    // This override replaces the base version, so it calls it by hand. The journal is a function
    // static, and without the clearing, lines from an earlier test in the same process would
    // remain.
    void SetUp() override {
        ContainerTestBase::SetUp();
        driver.Boot();
    }
    // Builds the object, its Context component and one asset installer, but leaves Register and
    // Initialize to the caller, so a test can still add other installers or destroy objects in
    // between. The returned pointer does not own anything and ends with the game object.
    Context* AddContext(const std::string& name, std::function<void(Context&)> install,
                        Engine::GameObject* parent = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        Context* context = object->AddComponent<Context>();
        context->AssetInstallers().push_back(std::make_shared<FunctionInstaller>(std::move(install)));
        return context;
    }
    // As a member of the derived fixture it is destroyed before the base's build switch is
    // restored, so the engine shuts down under the release setting.
    Engine::Testing::TestDriver driver;
};

TEST_F(EngineContextTest, ContextTakesItsObjectsNameAndIsTornDownWithIt) {
    // NonLazy matters here: nothing resolves Music, so a lazy registration would never make an
    // instance and the teardown would have nothing to dismiss.
    Context* context = AddContext("ProjectContext", [](Context& c) { c.Register<Music>().FromNew().NonLazy(); });
    context->Register();
    context->Initialize();
    EXPECT_EQ(context->ObjectName(), "ProjectContext");
    // Glow was never registered in this context, so the required lookup must fail. The tail of the
    // message proves that the context took its name from the game object.
    try {
        context->Resolve<Glow>(nullptr, std::nullopt, true);
        FAIL();
    } catch (const ServiceResolutionException& e) {
        EXPECT_NE(e.Message().find("located in context 'ProjectContext'."), std::string::npos);
    }
    // Destroy is followed by a frame step before anything is checked, while the tests using
    // DestroyImmediate check straight away.
    Engine::Object::Destroy(context->GetGameObject());
    driver.Step();
    EXPECT_EQ(Journal(), std::vector<std::string>{"Dismiss Music"});
    EXPECT_TRUE(Context::ActiveContexts().empty());
}

TEST_F(EngineContextTest, ComponentServicesAreAddedToTheirObjectAndNeedExactlyOne) {
    // Glow is a component, so FromNew cannot simply construct it: its one argument names the
    // object that receives it. The three registrations cover a live object, no argument and an
    // object destroyed later.
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    Engine::GameObject* gone = Engine::GameObject::Create("Gone");
    Context* context = AddContext("Scene", [&](Context& c) {
        c.Register<Glow>().FromNew().WithArguments(holder);
        c.Register<Glow>("none").FromNew();
        c.Register<Glow>("destroyed").FromNew().WithArguments(gone);
    });
    context->Register();
    context->Initialize();
    // All three registrations are lazy and still pending at this point, so the argument of
    // "destroyed" goes dead between registration and creation and is reported as null.
    Engine::Object::DestroyImmediate(gone);
    // Succeeds in spite of the two unusable registrations beside it, because a lazy service is
    // made only when its own key is resolved.
    Glow* glow = context->Resolve<Glow>(nullptr, std::nullopt, true);
    EXPECT_EQ(glow->GetGameObject(), holder);
    struct Row {
        const char* id;
        const char* ending;
    };
    for (const Row& row : {Row{"none", "Given arguments: (none)"}, Row{"destroyed", "Given arguments: null"}}) {
        SCOPED_TRACE(row.id);
        try {
            context->Resolve<Glow>(nullptr, row.id, true);
            FAIL();
        } catch (const ServiceCreationFailureException& e) {
            const std::string message = e.Message();
            // Only the end of the message is compared, by cutting off as many characters as the
            // expected ending has: 21 for "Given arguments: null".
            EXPECT_EQ(message.substr(message.size() - std::string(row.ending).size()), row.ending);
            EXPECT_NE(message.find("(Component) requires a single Object argument."), std::string::npos);
        }
    }
}

TEST_F(EngineContextTest, TemplateServicesAreMadeAtCreationAndMissingComponentsFailThen) {
    // A template here is a function that builds a copy under the given parent and returns its root
    // object; the service is then taken from the Glow on that copy.
    auto withGlow = Engine::MakeTemplate("GlowTemplate", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Engine::GameObject::Create("Glow", parent);
        root->AddComponent<Glow>();
        return root;
    });
    auto empty = Engine::MakeTemplate("Empty", [](Engine::GameObject* parent) {
        return Engine::GameObject::Create("Nothing", parent);
    });
    Context* context = nullptr;
    context = AddContext("Scene", [&](Context& c) {
        c.Register<Glow>().FromTemplate(withGlow).WithParent(c.GetGameObject());
        // The copy of this template has no Glow. Neither Register nor Initialize notices, since
        // the registration is lazy; the error appears at the Resolve below.
        c.Register<Glow>("empty").FromTemplate(empty);
    });
    EXPECT_NO_THROW(context->Register());
    context->Initialize();
    Glow* glow = context->Resolve<Glow>(nullptr, std::nullopt, true);
    EXPECT_EQ(glow->GetGameObject()->Parent(), context->GetGameObject());
    try {
        context->Resolve<Glow>(nullptr, "empty", true);
        FAIL();
    } catch (const ServiceNotFoundInTemplateException& e) {
        EXPECT_EQ(e.Message(), "Template 'Empty' does not contain component 'Lexaline.Sample.Glow'.");
    }
    // The engine's frame calls the context: the refreshable component is ticked.
    driver.Step(2);
    // Two steps give two lines. The Glow exists since its Resolve above, and the failed "empty"
    // key added nothing to refresh.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Refresh Glow", "Refresh Glow"}));
}

TEST_F(EngineContextTest, ADestroyedComponentServiceCountsAsAbsent) {
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    Context* context = AddContext("Scene", [&](Context& c) {
        // Both services are made at Initialize, so the context already holds an entry for the Glow
        // when its holder is destroyed.
        c.Register<Glow>().FromNew().WithArguments(holder).NonLazy();
        c.Register<Music>().FromNew().NonLazy();
    });
    context->Register();
    context->Initialize();
    Engine::Object::DestroyImmediate(holder);
    // The holder took its Glow along. The optional lookup answers null instead of handing out a
    // pointer to a destroyed component.
    EXPECT_EQ(context->Resolve<Glow>(nullptr, std::nullopt, false), nullptr);
    Journal().clear();
    Engine::Object::DestroyImmediate(context->GetGameObject());
    // Teardown passes over the dead Glow and dismisses Music, which does not depend on the holder.
    EXPECT_EQ(Journal(), std::vector<std::string>{"Dismiss Music"});
}

TEST_F(EngineContextTest, ChildContextsFromTemplatesAreRegisteredUnderTheirParent) {
    // Each copy brings a Context with an installer of its own, so the parent gets a complete child
    // just by creating the template.
    auto childTemplate = Engine::MakeTemplate("Popup", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Engine::GameObject::Create("PopupContext", parent);
        Context* child = root->AddComponent<Context>();
        child->AssetInstallers().push_back(
            std::make_shared<FunctionInstaller>([](Context& c) { c.Register<Music>().FromNew(); }));
        return root;
    });
    Context* parent = AddContext("Scene", [&](Context& c) {
        // Expose makes the parent adopt the child's Music key. Without it the parent could not
        // resolve Music, as it registers none itself.
        c.RegisterContext().FromTemplate(childTemplate).WithParent(c.GetGameObject()).Expose<Music>();
    });
    parent->Register();
    parent->Initialize();
    // An ASSERT, because the next line indexes the first child and must not run on an empty list.
    ASSERT_EQ(parent->ChildContexts().size(), 1u);
    Context* child = parent->ChildContexts()[0];
    EXPECT_EQ(child->ObjectName(), "PopupContext");
    EXPECT_EQ(child->GetGameObject()->Parent(), parent->GetGameObject());
    EXPECT_EQ(parent->Resolve<Music>(nullptr, std::nullopt, true), child->Resolve<Music>(nullptr, std::nullopt, true));
    // Destroying the parent's object destroys the child under it; both leave the active set.
    Engine::Object::DestroyImmediate(parent->GetGameObject());
    EXPECT_TRUE(Context::ActiveContexts().empty());
}

TEST_F(EngineContextTest, AdminMembersAreHandedToTheRegistriesAndRaiseOnContextChange) {
    struct Seen {
        std::string type;
        Context* context;
    };
    std::vector<Seen> seen;
    // The hooks are shared static state taken by reference. The lambdas set below capture locals
    // of this test, so they are replaced with empty hooks at the end.
    AdminRegistryHooks& hooks = Context::AdminHooks();
    // The result tells the context whether the type has admin members. Every type is recorded, but
    // only a true answer raises the change callback, which is why the counts below differ.
    hooks.registerMembers = [&](void*, const Engine::TypeInfo& type, Context& context) {
        seen.push_back({type.FullName(), &context});
        return type.FullName() == "Lexaline.Sample.Glow";  // only Glow has admin members
    };
    int removed = 0;
    hooks.removeByContext = [&](Context&) { ++removed; };
    int changes = 0;
    auto onChange = Engine::Callback<void(Context*)>::Lambda([&](Context*) { ++changes; });
    Context::OnContextChange.Follow(onChange);

    Context* context = AddContext("Scene", [](Context& c) {
        c.Register<Glow>().FromNew().WithArguments(c.GetGameObject()).NonLazy();
        c.Register<Music>().FromNew().NonLazy();
    });
    context->Register();
    context->Initialize();
    EXPECT_EQ(changes, 1);  // Glow's injection; Music has none
    // The hook was asked about both services, although just one of them raised a change.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].type, "Lexaline.Sample.Music");
    EXPECT_EQ(seen[1].context, context);
    seen.clear();
    // Every component under the context's object (the Context and the Glow), then the plain services it made (the
    // Music), so that a service made before admin mode was switched on lists its rows at once.
    Context::AdjustAllAdminAttributes();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].type, "Lexaline.Sample.Music");
    EXPECT_EQ(seen[2].context, context);
    EXPECT_EQ(changes, 2);  // only the Glow has members to list
    Engine::Object::DestroyImmediate(context->GetGameObject());
    // The removal hook runs once for the whole context, not once for each service.
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(changes, 3);  // the teardown
    // The callback refers to a counter on this stack frame, so it must be gone before the test
    // returns.
    Context::OnContextChange.Unfollow(onChange);
    hooks = AdminRegistryHooks{};
}

TEST_F(EngineContextTest, ComponentAndTemplateInstallersRunBeforeAssetInstallers) {
    auto installerTemplate = Engine::MakeTemplate("InstallerTemplate", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Engine::GameObject::Create("FromTemplate", parent);
        root->AddComponent<SceneInstaller>();
        return root;
    });
    Engine::GameObject* existing = Engine::GameObject::Create("Existing");
    auto* kept = existing->AddComponent<SceneInstaller>();
    Engine::GameObject* doomed = Engine::GameObject::Create("Doomed");
    auto* destroyed = doomed->AddComponent<SceneInstaller>();
    // The asset installer is added first but expected last, so the order must come from the kind
    // of installer and not from the time it was added.
    Context* context = AddContext("Scene", [](Context&) { Journal().push_back("asset installer"); });
    // Weak handles let an installer die before Register. The destroyed one is skipped, and no line
    // for "Doomed" appears in the journal.
    context->ComponentInstallers() = {Engine::WeakHandle<ComponentInstaller>(kept),
                                      Engine::WeakHandle<ComponentInstaller>(destroyed)};
    context->TemplateInstallers().push_back(installerTemplate);
    Engine::Object::DestroyImmediate(doomed);
    context->Register();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"component installer Existing", "component installer FromTemplate",
                                                   "asset installer"}));
    // Template installers are created under the context's object. The copy is found by the root's
    // name, which SceneInstaller also used as the id of its Glow.
    Engine::GameObject* copy = context->GetGameObject()->FindChild("FromTemplate");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(context->Resolve<Glow>(nullptr, "FromTemplate", true)->GetGameObject(), copy);
}

}  // namespace
