#pragma once
// Reports the player's notification permission to analytics once per installation: "notif_permission_status"
// {"enabled": accepted} at the first start at which the permission is decided, or at the first answer of a permission
// prompt that decides it. The stored bool "notif_permission_status_reported" (domain "Default") marks the report as
// sent; deleting it makes the report run again. A project service for the whole run. Main thread.

#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Tamber/Notifications/NotificationManager.h"

namespace Lexaline::Economy::Notifications {

class PermissionStatusReporter : public Kovrin::Quillon::ServiceLocator::IInitializable,
                                 public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* SAVE_KEY = "notif_permission_status_reported";
    static constexpr const char* EVENT_NAME = "notif_permission_status";
    static constexpr const char* ENABLED_PARAM = "enabled";

    PermissionStatusReporter() = default;
    ~PermissionStatusReporter() override;

    void Initialize() override;
    void Dismiss() override;

    bool ListenerRegistered() const { return _listenerRegistered; }

private:
    void OnPermissionStatusChanged(Kovrin::Tamber::Tools::NotificationStatus status);
    void RemoveListener();
    static void Report(Kovrin::Tamber::Tools::NotificationStatus status);

    bool _listenerRegistered = false;
};

}  // namespace Lexaline::Economy::Notifications
