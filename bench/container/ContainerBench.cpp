// Resolution up a chain of contexts, and creation plus injection of a service with five fields.
#include <benchmark/benchmark.h>

#include <memory>

#include "Quillon/ServiceLocator/Context.h"

namespace Bench {
using namespace Kovrin::Quillon::ServiceLocator;

struct S1 {};
struct S2 {};
struct S3 {};
struct S4 {};
struct S5 {};

class FiveFields : public IInitializable {
public:
    void Resolve(Injector& in) {
        in(_a);
        in(_b);
        in(_c, "id");
        in.Optional(_d);
        in(_e);
    }
    void Initialize() override { ++initialized; }
    S1* _a = nullptr;
    S2* _b = nullptr;
    S3* _c = nullptr;
    S4* _d = nullptr;
    Lazy<S5> _e;
    int initialized = 0;
};

class Installer : public AssetInstaller {
public:
    void Install(Context& c) override {
        c.Register<S1>().FromNew().NonLazy();
        c.Register<S2>().FromNew().NonLazy();
        c.Register<S3>("id").FromNew().NonLazy();
        c.Register<S5>().FromNew();
    }
};

// root (holds the services) <- level1 <- level2 <- leaf: the leaf resolves three levels up.
struct Chain {
    Context root{"Root"}, level1{"Level1"}, level2{"Level2"}, leaf{"Leaf"};
    Chain() {
        root.AssetInstallers().push_back(std::make_shared<Installer>());
        root.Register();
        level1.Register(&root);
        level2.Register(&level1);
        leaf.Register(&level2);
        root.Initialize();
        level1.Initialize();
        level2.Initialize();
        leaf.Initialize();
    }
};

void ResolveThreeLevelsUp(benchmark::State& state) {
    Chain chain;
    const Engine::TypeInfo* asker = &Engine::TypeOf<FiveFields>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(chain.leaf.Resolve<S1>(asker, std::nullopt, true));
    }
}
BENCHMARK(ResolveThreeLevelsUp);

void ResolveWithIdThreeLevelsUp(benchmark::State& state) {
    Chain chain;
    const Engine::TypeInfo* asker = &Engine::TypeOf<FiveFields>();
    const std::optional<std::string> id("id");
    for (auto _ : state) {
        benchmark::DoNotOptimize(chain.leaf.Resolve<S3>(asker, id, true));
    }
}
BENCHMARK(ResolveWithIdThreeLevelsUp);

// A factory-style creation: make the object, inject its five fields from the leaf up, initialise it.
void CreateAndInjectFiveFields(benchmark::State& state) {
    Chain chain;
    for (auto _ : state) {
        auto object = std::make_shared<FiveFields>();
        chain.leaf.FulfillDependencies(object.get());
        benchmark::DoNotOptimize(object->_c);
    }
}
BENCHMARK(CreateAndInjectFiveFields);

// The registry path: a lazy registration created and injected on its first resolution (a fresh context each time).
void RegistryCreateAndInjectFiveFields(benchmark::State& state) {
    Chain chain;
    for (auto _ : state) {
        Context scene("Scene");
        scene.Register(&chain.leaf);
        scene.Register<FiveFields>().FromNew();
        scene.Locator().ProcessInstalls();
        benchmark::DoNotOptimize(scene.Resolve<FiveFields>(nullptr, std::nullopt, true));
    }
}
BENCHMARK(RegistryCreateAndInjectFiveFields);

}  // namespace Bench
