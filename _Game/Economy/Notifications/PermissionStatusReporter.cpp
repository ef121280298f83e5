/*
 * Sends one analytics event about the notification permission and stores a flag so that later
 * starts send nothing. Initialize reports a decided permission at once, or else subscribes and
 * leaves the report to OnPermissionStatusChanged. Both ways end in Report, and the subscription is
 * given up at the first decided status or in Dismiss.
 */
#include "_Game/Economy/Notifications/PermissionStatusReporter.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Analytics/Analytics.h"
#include "_Game/Core/PersistentDataService.h"

namespace Lexaline::Economy::Notifications {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Kovrin::Tamber::Tools::NotificationManager;
using Kovrin::Tamber::Tools::NotificationStatus;
using Core::PersistentDataService;

const Engine::TypeRegistrar<PermissionStatusReporter, SL::IInitializable, SL::IDismissible> reporterType{
    "Lexaline.Economy.Notifications.PermissionStatusReporter", "Lexaline"};

}  // namespace

// Dismiss may have run before; _listenerRegistered then makes this second call do nothing.
PermissionStatusReporter::~PermissionStatusReporter() { Dismiss(); }

void PermissionStatusReporter::Initialize() {
    if (PersistentDataService::DataExists(SAVE_KEY, PersistentDataService::DefaultDomain)) return;
    const NotificationStatus status = NotificationManager::GetPermissionStatus();
    if (status != NotificationStatus::Undetermined) {
        Report(status);
        return;
    }
    NotificationManager::AddPermissionListener(
        ENGINE_CALLBACK(this, PermissionStatusReporter, OnPermissionStatusChanged));
    _listenerRegistered = true;
}

void PermissionStatusReporter::OnPermissionStatusChanged(NotificationStatus status) {
    // An undecided status keeps the subscription, so a later answer is still heard.
    if (status == NotificationStatus::Undetermined) return;
    RemoveListener();
    // The flag is read again because it may have been stored since Initialize looked.
    if (!PersistentDataService::DataExists(SAVE_KEY, PersistentDataService::DefaultDomain)) Report(status);
}

void PermissionStatusReporter::Dismiss() { RemoveListener(); }

void PermissionStatusReporter::RemoveListener() {
    if (!_listenerRegistered) return;
    // Cleared before the removal, so a removal that throws is not tried again by the destructor.
    _listenerRegistered = false;
    try {
        NotificationManager::RemovePermissionListener(
            ENGINE_CALLBACK(this, PermissionStatusReporter, OnPermissionStatusChanged));
    } catch (...) {
    }
}

void PermissionStatusReporter::Report(NotificationStatus status) {
    const bool enabled = status == NotificationStatus::Accepted;
    Kovrin::Tamber::GameData::Analytics::LogEvent(EVENT_NAME, {{ENABLED_PARAM, enabled}});
    PersistentDataService::SaveData(SAVE_KEY, true, PersistentDataService::DefaultDomain);
    Engine::Debug::Log(std::string("[NotifPermission] Reported ") + EVENT_NAME + " enabled=" +
                       (enabled ? "True" : "False"));
}

}  // namespace Lexaline::Economy::Notifications
