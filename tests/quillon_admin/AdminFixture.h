#pragma once
// The admin tests' world: a switchable admin mode (the framework facade's wrapper, defined once in AdminFixture.cpp),
// a booted player on a 1080 x 1920 screen with an event system, and sample classes that declare admin members.
// Contexts are engine objects with one installer made of a function; every test starts with empty registries.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/Runtime/GameObject.h"
#include "Quillon/Admin/AdminMembers.h"
#include "Quillon/Admin/AdminRegistry.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "tests/support/TestDriver.h"

namespace AdminTests {

using namespace Kovrin::Quillon::Admin;
using Kovrin::Quillon::ServiceLocator::Context;

// The admin mode the facade reports; switching it on runs the activation listeners.
struct AdminMode {
    static void Set(bool active);
    static bool IsActive();
    static int ListenerCount();
    static void Reset();
};

enum class Speed { Slow = 0, Fast = 1, Turbo = 2 };

}  // namespace AdminTests

template <>
const Kovrin::Quillon::Admin::AdminEnumInfo& Kovrin::Quillon::Admin::AdminEnum<AdminTests::Speed>::Info();

namespace AdminTests {

using namespace Kovrin::Quillon::Admin;
using Kovrin::Quillon::ServiceLocator::Context;

// A component with one value of every kind, a property, choices and methods.
class Wallet : public Engine::Component {
public:
    static void DeclareAdminMembers(AdminMembers<Wallet>& m);

    int coins = 10;
    float rate = 1.5f;
    bool enabled = false;
    std::string title = "purse";
    Speed speed = Speed::Slow;
    std::uint8_t small = 1;
    int mode = 2;  // one of the choices 1, 2, 3
    int calls = 0;

    int Bonus() const { return _bonus; }
    void SetBonus(int value) { _bonus = value; }
    void AddCoins(int amount) { coins += amount; ++calls; }
    void Fail() { throw Engine::InvalidOperationException("broken"); }

private:
    int _bonus = 0;
};

// A component whose value and method paths have no "/".
class Lamp : public Engine::Component {
public:
    static void DeclareAdminMembers(AdminMembers<Lamp>& m);
    bool on = false;
    void Toggle() { on = !on; }
    void Off() { on = false; }  // declared under "Lone" too, after Toggle
};

// A plain-object service with one value.
class Ledger {
public:
    static void DeclareAdminMembers(AdminMembers<Ledger>& m);
    int entries = 0;
};

class FunctionInstaller : public Kovrin::Quillon::ServiceLocator::AssetInstaller {
public:
    explicit FunctionInstaller(std::function<void(Context&)> install) : _install(std::move(install)) {}
    void Install(Context& context) override { _install(context); }

private:
    std::function<void(Context&)> _install;
};

class AdminFixture : public ::testing::Test {
protected:
    AdminFixture() : driver(Options()) {
        AdminMode::Reset();
        AdminValueRegistry::ResetForTesting();
        AdminMethodRegistry::ResetForTesting();
        QuillonAdminLateRegistry::ResetForTesting();
        driver.Boot();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }
    ~AdminFixture() override {
        AdminValueRegistry::ResetForTesting();
        AdminMethodRegistry::ResetForTesting();
    }
    static Engine::Testing::TestDriver::Options Options() {
        Engine::Testing::TestDriver::Options o;
        o.screenWidth = 1080;
        o.screenHeight = 1920;
        return o;
    }

    // A registered and initialised context on a new object.
    Context* StartContext(const std::string& name, std::function<void(Context&)> install) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        Context* context = object->AddComponent<Context>();
        context->AssetInstallers().push_back(std::make_shared<FunctionInstaller>(std::move(install)));
        context->Register();
        context->Initialize();
        return context;
    }
    // A context whose object carries a Wallet registered as its service.
    Context* WalletContext(const std::string& name, Wallet** wallet = nullptr) {
        Wallet* made = nullptr;
        Context* context = StartContext(name, [&made](Context& c) {
            made = c.GetGameObject()->AddComponent<Wallet>();
            c.Register<Wallet>().FromInstance(made).NonLazy();
        });
        if (wallet) *wallet = made;
        return context;
    }

    static const AdminMemberInfo* Member(const std::string& path) { return AdminValueRegistry::GetMemberByPath(path); }

    Engine::Testing::TestDriver driver;
};

}  // namespace AdminTests
