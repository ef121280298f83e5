#pragma once
// The framework's sample classes: how a feature is wired with the container. Installers (ExampleInstallers.h)
// register services with constructor arguments and ids, injected fields and a lazy reference, three events that
// trigger each other, class and template pools, and a child context; each sample writes its progress to the engine
// log, and keyboard keys (read once per frame from the engine's input) drive the interactive ones:
//
//   Escape up  ExampleComponentClass sends ExampleFirstEventClass (the event chain runs)
//   S up / D up  a pooled component spawned (and ExampleInitializableClass::Log through the lazy reference) / one
//              despawned at random
//   Return up  ExampleComponentInitializableClass sends the first event and logs through the injected interface
//   X up / C up  a pooled plain object spawned with a random argument / one despawned at random
//   T down     the updating timer paused or unpaused (ExampleTimerHandler, ExampleTimers.h)
//   Space / P down  a new stream of 2 s / the stream type paused or unpaused (ExampleStreams.h)
//
// Nothing else in the system uses the samples; the "Examples" scene (ExampleScene.h) runs them.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Quillon/Admin/AdminMembers.h"
#include "Quillon/Bus/Event.h"
#include "Quillon/Pools/ClassPool.h"
#include "Quillon/Pools/ISpawnable.h"
#include "Quillon/Pools/ObjectPool.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/ServiceLocator/Lifecycle.h"

namespace Kovrin::Quillon::Example {

using ServiceLocator::IDismissible;
using ServiceLocator::IInitializable;
using ServiceLocator::Injector;

// ---- events ----

class ExampleFirstEventClass : public ServiceLocator::Event {
public:
    ExampleFirstEventClass() = default;
    explicit ExampleFirstEventClass(std::string message) : Message(std::move(message)) {}
    std::string Message;
};
class ExampleSecondEventClass : public ServiceLocator::Event {};
class ExampleThirdEventClass : public ServiceLocator::Event {};

// ---- plain services ----

// Follows the three events: the first sends the second, the second sends the third.
class ExampleClass : public IInitializable, public IDismissible {
public:
    ExampleClass();
    void Initialize() override;
    void Dismiss() override;

private:
    void OnFirst(ExampleFirstEventClass& event);
    void OnSecond(ExampleSecondEventClass& event);
    void OnThird(ExampleThirdEventClass& event);
};

class IExampleInterface {
public:
    virtual ~IExampleInterface() = default;
    virtual void Log(const std::string& extra) = 0;
};

class ExampleComponentClass;

// Made by its constructor with arguments; resolves the component sample and the float service when initialised.
class ExampleInitializableClass : public IExampleInterface, public IInitializable, public IDismissible {
public:
    ExampleInitializableClass(std::string a, int b);
    void Initialize() override;
    void Dismiss() override;
    void Log(const std::string& extra) override;

private:
    float _value = 0;
    ExampleComponentClass* _componentClass = nullptr;
};

// ---- pools ----

class ExamplePoolableClass : public IInitializable, public Pool::ISpawnable, public Pool::IDespawnable {
public:
    explicit ExamplePoolableClass(int value);
    void Initialize() override;
    void OnSpawn() override;
    void OnDespawn() override;

    int value;

private:
    bool _isActive = false;
    int _spawnCount = 0;
};

// Plain objects made with an argument; a reused one takes the new argument.
class ExamplePoolableClassPool : public Pool::ClassPool<ExamplePoolableClass, int> {
protected:
    Item CreateInstance(const int& model) override;
    void ResetInstance(const Item& item, const int& model) override;
};

class ExampleComponentPoolableClass : public Engine::Component,
                                      public IInitializable,
                                      public Pool::ISpawnable,
                                      public Pool::IDespawnable {
public:
    void Initialize() override;
    void OnSpawn() override;
    void OnDespawn() override;

private:
    bool _isActive = false;
};

class ExampleComponentPoolableClassPool : public Pool::ObjectPool<ExampleComponentPoolableClass> {};

// ---- component services ----

class ExampleComponentInitializableClass;

// S spawns a pooled component (and logs through the lazy reference), D despawns one, Escape sends the first event.
// In the admin mode its frame step is the method "Example/Update".
class ExampleComponentClass : public Engine::Component, public IInitializable {
public:
    static void DeclareAdminMembers(Admin::AdminMembers<ExampleComponentClass>& members) {
        members.Method("Example/Update", &ExampleComponentClass::Update, "Update");
    }
    void Resolve(Injector& in) {
        in(_componentPoolableClassPool);
        in(_componentInitializableClass);
        in(_lazyInitializableClass);
    }
    void Initialize() override;

protected:
    void Update() override;

private:
    ExampleComponentPoolableClassPool* _componentPoolableClassPool = nullptr;
    ExampleComponentInitializableClass* _componentInitializableClass = nullptr;
    ServiceLocator::Lazy<ExampleInitializableClass> _lazyInitializableClass;
    std::vector<ExampleComponentPoolableClass*> _poolInstances;
    IExampleInterface* _interface = nullptr;
};

// Return sends the first event and logs through the injected interface; X spawns from the argument pool, C despawns.
class ExampleComponentInitializableClass : public Engine::Component, public IInitializable {
public:
    void Resolve(Injector& in) {
        in(_interface);
        in(_poolableClassPool);
    }
    void Initialize() override;

protected:
    void Update() override;

private:
    IExampleInterface* _interface = nullptr;
    ExamplePoolableClassPool* _poolableClassPool = nullptr;
    std::vector<std::shared_ptr<ExamplePoolableClass>> _poolInstances;
};

// The random draws of the samples (pool arguments); a test may seed them.
struct ExampleRandom {
    // A value from 0 to 2147483646.
    static int NextArgument();
    static void Seed(int seed);
};

// One line to the engine log: where every sample writes its progress.
void ExampleLog(const std::string& line);

// The shortest text that reads back as the same float ("1.2323", "3").
std::string FloatText(float value);

}  // namespace Kovrin::Quillon::Example
