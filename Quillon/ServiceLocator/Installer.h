#pragma once
// Installers fill a context with registrations during its registration pass.

#include "Engine/Runtime/Component.h"
#include "Quillon/ServiceLocator/Fwd.h"

namespace Kovrin::Quillon::ServiceLocator {

class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void Install(Context& context) = 0;
};

// A plain-class installer; the context creates it from its class by the parameterless constructor.
class Installer : public IInstaller {
public:
    void Install(Context& context) override = 0;
};

// An installer component: one that already exists in the scene, or the root of an installer template.
class ComponentInstaller : public Engine::Component {
public:
    virtual void Install(Context& context) = 0;
};

// An installer kept as a data asset.
class AssetInstaller {
public:
    virtual ~AssetInstaller() = default;
    virtual void Install(Context& context) = 0;
};

}  // namespace Kovrin::Quillon::ServiceLocator
