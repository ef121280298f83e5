#pragma once
// The framework's view of the SDK's start-up hold, through the wrapper "Kovrin.Quillon.Tamber.InitializerWrapper".
// Without it the hold counts as over: a hold-completed callback runs (guarded) during the call that adds it.

#include "Engine/Core/Callback.h"

class IInitializerWrapper {
public:
    using Callback = Engine::Callback<void()>;
    virtual ~IInitializerWrapper() = default;
    virtual void AddLoaderHoldCompletedListener(const Callback& callback) = 0;
};

class InitializerPlaceholder : public IInitializerWrapper {
public:
    void AddLoaderHoldCompletedListener(const Callback& callback) override;
};

namespace Kovrin::Quillon::Tamber {

class Initializer {
public:
    static void AddLoaderHoldCompletedListener(const IInitializerWrapper::Callback& callback) {
        Wrapper().AddLoaderHoldCompletedListener(callback);
    }

private:
    static IInitializerWrapper& Wrapper();
};

}  // namespace Kovrin::Quillon::Tamber
