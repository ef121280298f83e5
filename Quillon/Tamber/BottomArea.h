#pragma once
// The framework's view of the SDK's bottom banner strip, through the wrapper "Kovrin.Quillon.Tamber.BottomAreaWrapper".
// Without it the strip has no height and no listener is ever called.

#include "Engine/Core/Callback.h"

namespace Kovrin::Quillon::Tamber {

class IBottomAreaWrapper {
public:
    // Called with (strip fraction, banner fraction) when the strip is shown and with (0, 0) when it is hidden.
    using Listener = Engine::Callback<void(float, float)>;
    using CloseButtonListener = Engine::Callback<void()>;
    virtual ~IBottomAreaWrapper() = default;
    virtual float RelativeSafeHeight() = 0;
    virtual void AddListener(const Listener& listener) = 0;
    virtual void RemoveListener(const Listener& listener) = 0;
    virtual void AddPersistentListener(const Listener& listener) = 0;
    virtual void RemovePersistentListener(const Listener& listener) = 0;
    virtual void AddCloseButtonListener(const CloseButtonListener& listener) = 0;
    virtual void RemoveCloseButtonListener(const CloseButtonListener& listener) = 0;
    virtual void TriggerVisibilityChanged() = 0;
};

class BottomAreaPlaceholder : public IBottomAreaWrapper {
public:
    float RelativeSafeHeight() override;
    void AddListener(const Listener& listener) override;
    void RemoveListener(const Listener& listener) override;
    void AddPersistentListener(const Listener& listener) override;
    void RemovePersistentListener(const Listener& listener) override;
    void AddCloseButtonListener(const CloseButtonListener& listener) override;
    void RemoveCloseButtonListener(const CloseButtonListener& listener) override;
    void TriggerVisibilityChanged() override;
};

class BottomArea {
public:
    using Listener = IBottomAreaWrapper::Listener;
    using CloseButtonListener = IBottomAreaWrapper::CloseButtonListener;

    static float RelativeSafeHeight() { return Wrapper().RelativeSafeHeight(); }
    static void AddListener(const Listener& listener) { Wrapper().AddListener(listener); }
    static void RemoveListener(const Listener& listener) { Wrapper().RemoveListener(listener); }
    static void AddPersistentListener(const Listener& listener) { Wrapper().AddPersistentListener(listener); }
    static void RemovePersistentListener(const Listener& listener) { Wrapper().RemovePersistentListener(listener); }
    static void AddCloseButtonListener(const CloseButtonListener& listener) {
        Wrapper().AddCloseButtonListener(listener);
    }
    static void RemoveCloseButtonListener(const CloseButtonListener& listener) {
        Wrapper().RemoveCloseButtonListener(listener);
    }
    static void TriggerVisibilityChanged() { Wrapper().TriggerVisibilityChanged(); }

private:
    static IBottomAreaWrapper& Wrapper();
};

}  // namespace Kovrin::Quillon::Tamber
