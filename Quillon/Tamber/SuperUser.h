#pragma once
// The framework's view of the SDK's hidden admin mode, through the wrapper "Kovrin.Quillon.Tamber.SuperUserWrapper".
// Without it the admin mode is never active and admin-activated listeners never run.

#include "Engine/Core/Callback.h"

namespace Kovrin::Quillon::Tamber {

class ISuperUserWrapper {
public:
    using Listener = Engine::Callback<void()>;
    virtual ~ISuperUserWrapper() = default;
    virtual bool IsActive() = 0;
    virtual void AddAdminActivatedListener(const Listener& listener) = 0;
    virtual void RemoveAdminActivatedListener(const Listener& listener) = 0;
};

class SuperUserPlaceholder : public ISuperUserWrapper {
public:
    bool IsActive() override;
    void AddAdminActivatedListener(const Listener& listener) override;
    void RemoveAdminActivatedListener(const Listener& listener) override;
};

class SuperUser {
public:
    static bool IsActive() { return Wrapper().IsActive(); }
    static void AddAdminActivatedListener(const ISuperUserWrapper::Listener& listener) {
        Wrapper().AddAdminActivatedListener(listener);
    }
    static void RemoveAdminActivatedListener(const ISuperUserWrapper::Listener& listener) {
        Wrapper().RemoveAdminActivatedListener(listener);
    }

private:
    static ISuperUserWrapper& Wrapper();
};

}  // namespace Kovrin::Quillon::Tamber
