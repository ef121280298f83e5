#pragma once
// The shape every platform-feature facade of the SDK shares: a class of static members over one back-end of an
// abstract base type, made through the platform service locator at the first call of any member ("Instance
// created: <Name>" in the engine log, once per run) and kept for the run. Nothing is queued: the first call creates
// the back-end on the spot and is answered at once. A back-end's own failures reach the caller unchanged.
//
//   class NativeData : PlatformFacade<Internal::BaseNativeData> { ... Instance().VersionCode() ... };

#include <memory>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Core/ReflectionHelper.h"

namespace Kovrin::Tamber::Tools {

template <class Base>
class PlatformFacade {
public:
    PlatformFacade() = delete;

    // The back-end, made on first use. Fails on every call when the locator cannot make the mapped type.
    static Base& Instance() {
        std::shared_ptr<Base>& slot = Slot();
        if (!slot) slot = Core::Internal::ReflectionHelper::GetServiceInstance<Base>();
        if (!slot) throw Engine::NullReferenceException("The platform service could not be created.");
        return *slot;
    }
    // Whether the back-end has been made in this run.
    static bool HasInstance() { return static_cast<bool>(Slot()); }
    // Tests: forget the back-end, or put one in place.
    static void ResetForTesting() { Slot().reset(); }
    static void SetInstanceForTesting(std::shared_ptr<Base> instance) { Slot() = std::move(instance); }

private:
    static std::shared_ptr<Base>& Slot() {
        static std::shared_ptr<Base> slot;
        return slot;
    }
};

}  // namespace Kovrin::Tamber::Tools
