/*
 * Gives the sample services, components and pools their behaviour, along with the log and random
 * helpers they share. A key release read in a component's Update turns into an event, a pool call
 * or a log line, and ExampleClass follows the events and carries the chain from one to the next.
 * Dependencies arrive in two ways: fields filled through Resolve(Injector&), which Update then
 * uses, and lookups made in Initialize. Spawned instances are kept in a list on the component that
 * asked for them, and despawning draws from that same list.
 */
#include "Quillon/Example/ExampleSamples.h"

#include <charconv>
#include <climits>
#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Quillon/Tools/ArrayExtensions.h"
#include "Quillon/Tools/PCGRandom.h"

namespace Kovrin::Quillon::Example {

namespace {

using ServiceLocator::ContextExtensions;

// The registrars are namespace-scope constants, so their constructors do the registering during
// static initialisation; no function here has to be called for it.
const Engine::TypeRegistrar<ExampleFirstEventClass, ServiceLocator::Event> regFirst{
    "Kovrin.Quillon.Example.ExampleFirstEventClass", "Quillon"};
const Engine::TypeRegistrar<ExampleSecondEventClass, ServiceLocator::Event> regSecond{
    "Kovrin.Quillon.Example.ExampleSecondEventClass", "Quillon"};
const Engine::TypeRegistrar<ExampleThirdEventClass, ServiceLocator::Event> regThird{
    "Kovrin.Quillon.Example.ExampleThirdEventClass", "Quillon"};
const Engine::TypeRegistrar<ExampleClass, IInitializable, IDismissible> regClass{"Kovrin.Quillon.Example.ExampleClass",
                                                                                 "Quillon"};
const Engine::TypeRegistrar<ExampleInitializableClass, IExampleInterface, IInitializable, IDismissible> regInit{
    "Kovrin.Quillon.Example.ExampleInitializableClass", "Quillon"};
const Engine::TypeRegistrar<ExamplePoolableClass> regPoolable{"Kovrin.Quillon.Example.ExamplePoolableClass",
                                                              "Quillon"};
const Engine::TypeRegistrar<ExamplePoolableClassPool> regPool{"Kovrin.Quillon.Example.ExamplePoolableClassPool",
                                                              "Quillon"};
const Engine::TypeRegistrar<ExampleComponentPoolableClass, Engine::Component> regComponentPoolable{
    "Kovrin.Quillon.Example.ExampleComponentPoolableClass", "Quillon", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<ExampleComponentPoolableClassPool> regComponentPool{
    "Kovrin.Quillon.Example.ExampleComponentPoolableClassPool", "Quillon"};
const Engine::TypeRegistrar<ExampleComponentClass, Engine::Component> regComponent{
    "Kovrin.Quillon.Example.ExampleComponentClass", "Quillon", Engine::TypeFlags::Component};
QUILLON_ADMIN_MEMBERS(ExampleComponentClass);
const Engine::TypeRegistrar<ExampleComponentInitializableClass, Engine::Component> regComponentInit{
    "Kovrin.Quillon.Example.ExampleComponentInitializableClass", "Quillon", Engine::TypeFlags::Component};

// One generator serves the whole process, built on the first call. It is returned by reference so
// that Seed can overwrite its state in place.
Tools::PCGRandom& Random() {
    static Tools::PCGRandom random;
    return random;
}

}  // namespace

void ExampleLog(const std::string& line) { Engine::Debug::Log(line); }

// No terminator is written by to_chars, so the string is cut at result.ptr. The shortest form of a
// float, such as "-1.1754944e-38", is far below 32 characters, so the buffer cannot run out.
std::string FloatText(float value) {
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// The upper bound is exclusive, which is why INT_MAX itself is never drawn.
int ExampleRandom::NextArgument() { return Random().NextInt(0, INT_MAX); }
// Replaces the whole generator, so draws made earlier have no influence and the same seed gives
// the same sequence again.
void ExampleRandom::Seed(int seed) { Random() = Tools::PCGRandom(static_cast<int32_t>(seed)); }

// ---- ExampleClass ----

ExampleClass::ExampleClass() { ExampleLog("[Event] ExampleClass created"); }

void ExampleClass::Initialize() {
    ContextExtensions::FollowEvent<ExampleFirstEventClass>(this, ENGINE_CALLBACK(this, ExampleClass, OnFirst), 0);
    ContextExtensions::FollowEvent<ExampleSecondEventClass>(this, ENGINE_CALLBACK(this, ExampleClass, OnSecond), 0);
    ContextExtensions::FollowEvent<ExampleThirdEventClass>(this, ENGINE_CALLBACK(this, ExampleClass, OnThird), 0);
}

// Mirrors Initialize line by line with the same target and method. An event newly followed there
// needs its matching line here, or this object would still be a follower after its dismissal.
void ExampleClass::Dismiss() {
    ContextExtensions::UnfollowEvent<ExampleFirstEventClass>(this, ENGINE_CALLBACK(this, ExampleClass, OnFirst));
    ContextExtensions::UnfollowEvent<ExampleSecondEventClass>(this, ENGINE_CALLBACK(this, ExampleClass, OnSecond));
    ContextExtensions::UnfollowEvent<ExampleThirdEventClass>(this, ENGINE_CALLBACK(this, ExampleClass, OnThird));
    ExampleLog("[Event] ExampleClass dismissed — all events unfollowed");
}

// Logs before sending, so this line stands ahead of anything the second event's followers write.
// Releasing Escape arrives here with the message "Escape released", releasing Return with "Return
// released".
void ExampleClass::OnFirst(ExampleFirstEventClass& event) {
    ExampleLog("[Event] First event received with message: " + event.Message);
    ContextExtensions::SendEvent<ExampleSecondEventClass>(this, ExampleSecondEventClass{});
}

void ExampleClass::OnSecond(ExampleSecondEventClass&) {
    ExampleLog("[Event] Second event received — triggering third");
    ContextExtensions::SendEvent<ExampleThirdEventClass>(this, ExampleThirdEventClass{});
}

void ExampleClass::OnThird(ExampleThirdEventClass&) { ExampleLog("[Event] Third event received — chain complete"); }

// ---- ExampleInitializableClass ----

ExampleInitializableClass::ExampleInitializableClass(std::string a, int b) {
    ExampleLog("[Service] Created with arguments: " + a + ", " + std::to_string(b));
}

// The constructor only logs its arguments and keeps neither; the working state comes from here.
// Until this has run, _value is 0 and Log would print "0".
void ExampleInitializableClass::Initialize() {
    _componentClass = ContextExtensions::Resolve<ExampleComponentClass>(this);
    // Copies the number out, so Log reads the field and does not go back to the container.
    _value = *ContextExtensions::Resolve<float>(this);
    ExampleLog("[Service] Initialized — resolved " + FloatText(_value));
}

// Drops the borrowed component pointer, which this class never owned. _value is left as it was, so
// Log still prints the resolved number afterwards.
void ExampleInitializableClass::Dismiss() {
    _componentClass = nullptr;
    ExampleLog("[Service] Dismissed — references cleared");
}

void ExampleInitializableClass::Log(const std::string& extra) {
    ExampleLog("[Service] Log: " + FloatText(_value) + " " + extra);
}

// ---- pools ----

ExamplePoolableClass::ExamplePoolableClass(int value) : value(value) {
    ExampleLog("[Pool] Class poolable created with value: " + std::to_string(value));
}

void ExamplePoolableClass::Initialize() { ExampleLog("[Pool] Class poolable initialized"); }

// The count belongs to the instance and is never set back, neither here nor in ResetInstance. An
// object spawned, despawned and spawned again therefore reports count 2, even if its value changed
// in between.
void ExamplePoolableClass::OnSpawn() {
    _isActive = true;
    ++_spawnCount;
    ExampleLog("[Pool] Class poolable spawned (count: " + std::to_string(_spawnCount) +
               ", value: " + std::to_string(value) + ")");
}

void ExamplePoolableClass::OnDespawn() {
    _isActive = false;
    ExampleLog("[Pool] Class poolable despawned (was spawned " + std::to_string(_spawnCount) + " times)");
}

ExamplePoolableClassPool::Item ExamplePoolableClassPool::CreateInstance(const int& model) {
    return std::make_shared<ExamplePoolableClass>(model);
}

// Only the argument is replaced. An object created with 5 and reused for 42 keeps its identity and
// its spawn count and now carries 42.
void ExamplePoolableClassPool::ResetInstance(const Item& item, const int& model) {
    item->value = model;
    ExampleLog("changed poolable object model value to: " + std::to_string(model));
}

// Switches the object off, so a freshly made instance stays inactive until OnSpawn. From here on
// _isActive and the object's active flag change together in the three methods.
void ExampleComponentPoolableClass::Initialize() {
    _isActive = false;
    GetGameObject()->SetActive(false);
    ExampleLog("[Pool] Component poolable created");
}

void ExampleComponentPoolableClass::OnSpawn() {
    _isActive = true;
    GetGameObject()->SetActive(true);
    ExampleLog("[Pool] Component poolable spawned");
}

void ExampleComponentPoolableClass::OnDespawn() {
    _isActive = false;
    GetGameObject()->SetActive(false);
    ExampleLog("[Pool] Component poolable despawned");
}

// ---- component services ----

void ExampleComponentClass::Initialize() { _interface = ContextExtensions::Resolve<IExampleInterface>(this); }

// The key checks are independent and run in this order. If S and D are released in the same frame
// with an empty list, S adds one instance and D then finds it there to despawn.
void ExampleComponentClass::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) {
        ContextExtensions::SendEvent<ExampleFirstEventClass>(this, ExampleFirstEventClass("Escape released"));
    }
    if (Engine::Input::GetKeyUp(Engine::KeyCode::S)) {
        _poolInstances.push_back(_componentPoolableClassPool->Spawn(GetGameObject()));
        _lazyInitializableClass->Log("lazy");
    }
    // The empty check comes before the draw, so PopRandom is never handed an empty list and D does
    // nothing when no instance is out.
    if (Engine::Input::GetKeyUp(Engine::KeyCode::D) && !_poolInstances.empty()) {
        _componentPoolableClassPool->Despawn(Tools::ArrayExtensions::PopRandom(_poolInstances));
    }
}

// Only tries the lookup: the result is thrown away, and a standard exception becomes a log line,
// so a failed resolve does not stop this component from initialising.
void ExampleComponentInitializableClass::Initialize() {
    try {
        (void)ContextExtensions::Resolve<ExampleInitializableClass>(this);
    } catch (const std::exception& error) {
        ExampleLog(std::string("Failed to resolve: ") + error.what());
    }
}

void ExampleComponentInitializableClass::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Return)) {
        ContextExtensions::SendEvent<ExampleFirstEventClass>(this, ExampleFirstEventClass("Return released"));
        _interface->Log("return");
    }
    if (Engine::Input::GetKeyUp(Engine::KeyCode::X)) {
        // The list holds shared pointers, so this component co-owns the spawned objects while they
        // are listed, unlike ExampleComponentClass, which lists plain pointers.
        _poolInstances.push_back(_poolableClassPool->Spawn(ExampleRandom::NextArgument()));
    }
    if (Engine::Input::GetKeyUp(Engine::KeyCode::C) && !_poolInstances.empty()) {
        _poolableClassPool->Despawn(Tools::ArrayExtensions::PopRandom(_poolInstances));
    }
}

}  // namespace Kovrin::Quillon::Example
