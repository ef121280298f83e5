#pragma once
// Installers made from a function: the installer runs the stored function on the context it installs. An installer
// made without a function (or with an empty one) installs nothing. FunctionInstallerOf<TBase> derives from one of the
// installer bases (ComponentInstaller, AssetInstaller); a feature whose installer component is created by name from
// the engine's type registry derives its own named class from it so the registered name stays its own.

#include <functional>
#include <utility>

#include "Quillon/ServiceLocator/Installer.h"

namespace Kovrin::Quillon::ServiceLocator {

template <class TBase>
class FunctionInstallerOf : public TBase {
public:
    using Function = std::function<void(Context&)>;
    FunctionInstallerOf() = default;
    explicit FunctionInstallerOf(Function install) : _install(std::move(install)) {}
    void Install(Context& context) override {
        if (_install) _install(context);
    }

private:
    Function _install;
};

using FunctionComponentInstaller = FunctionInstallerOf<ComponentInstaller>;
using FunctionAssetInstaller = FunctionInstallerOf<AssetInstaller>;

}  // namespace Kovrin::Quillon::ServiceLocator
