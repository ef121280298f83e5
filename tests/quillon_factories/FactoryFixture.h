#pragma once
// Shared set-up of the factory and pool tests: a player on a manual clock, contexts filled by a function, a journal
// of calls, and the release/development switch.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Core/Debug.h"
#include "Engine/Runtime/GameObject.h"
#include "Quillon/ServiceLocator/Context.h"
#include "tests/support/TestDriver.h"

namespace FactoryTest {

using namespace Kovrin::Quillon::ServiceLocator;

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class FunctionInstaller : public AssetInstaller {
public:
    explicit FunctionInstaller(std::function<void(Context&)> install) : _install(std::move(install)) {}
    void Install(Context& context) override { _install(context); }

private:
    std::function<void(Context&)> _install;
};

struct BuildMode {
    explicit BuildMode(bool development) : saved(Engine::BuildInfo::Current().isDevelopmentBuild) {
        Engine::BuildInfo::Current().isDevelopmentBuild = development;
    }
    ~BuildMode() { Engine::BuildInfo::Current().isDevelopmentBuild = saved; }
    bool saved;
};

class FactoryTestBase : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }

    // A context on a new root object, filled by `install`, registered below `parent` and initialised.
    Context& MakeContext(const std::string& name, std::function<void(Context&)> install, Context* parent = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        Context* context = object->AddComponent<Context>();
        if (install) context->AssetInstallers().push_back(std::make_shared<FunctionInstaller>(std::move(install)));
        object->SetActive(true);
        context->Register(parent);
        context->Initialize();
        return *context;
    }

    template <class T>
    T* Get(Context& context, std::optional<std::string> id = std::nullopt) {
        return context.Resolve<T>(nullptr, id, true);
    }

    BuildMode release{false};
    Engine::Testing::TestDriver driver;
};

}  // namespace FactoryTest
