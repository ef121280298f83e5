#pragma once
// Shared set-up of the factory and pool tests: the container tests' journal, installers made of a function and
// release/development switch, plus a player on a manual clock, contexts on engine objects, and the log wrapper
// through which the guarded calls' reports reach the engine log.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Engine/Runtime/GameObject.h"
#include "Quillon/ServiceLocator/Context.h"
#include "tests/quillon_container/ContainerFixture.h"
#include "tests/support/EngineLogWrapper.h"
#include "tests/support/TestDriver.h"

namespace FactoryTest {

using namespace Kovrin::Quillon::ServiceLocator;
using ContainerTest::BuildMode;
using ContainerTest::FunctionInstaller;
using ContainerTest::Journal;

// Every test starts with an empty journal, a release build and a player of its own.
class FactoryTestBase : public ContainerTest::ContainerTestBase {
protected:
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

    Engine::Testing::TestDriver driver;
};

}  // namespace FactoryTest
