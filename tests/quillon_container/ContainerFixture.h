#pragma once
// Small helpers for container tests: an installer made of a function, a journal of calls, and a release/development
// build switch that restores itself.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Build.h"
#include "Quillon/ServiceLocator/Context.h"
#include "tests/support/EngineLogWrapper.h"

namespace ContainerTest {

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

// A context with one installer; Register (with the parent) is left to the test.
inline std::unique_ptr<Context> MakeContext(std::string name, std::function<void(Context&)> install = {}) {
    auto context = std::make_unique<Context>(std::move(name));
    if (install) context->AssetInstallers().push_back(std::make_shared<FunctionInstaller>(std::move(install)));
    return context;
}

struct BuildMode {
    explicit BuildMode(bool development) : saved(Engine::BuildInfo::Current().isDevelopmentBuild) {
        Engine::BuildInfo::Current().isDevelopmentBuild = development;
    }
    ~BuildMode() { Engine::BuildInfo::Current().isDevelopmentBuild = saved; }
    bool saved;
};

// Every test starts with an empty journal and a release build.
class ContainerTestBase : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    BuildMode release{false};
};

}  // namespace ContainerTest
