/*
 * Turns the notification manager's calls into calls on one notification center shared by all
 * instances. Single and repeating notifications meet in one private Send, which adds the icons and
 * the channel id; Init registers that channel, so it belongs before the first send. A permission
 * request is polled through the routine manager until it settles, and its result then goes back to
 * the manager that asked.
 */
#include "Tamber/Android/NotificationManagerAndroid.h"

#include <utility>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Android/NativeBridgeAndroid.h"
#include "Tamber/Core/RoutineManager.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace {

// Constructed during static initialization, so the registry gets the type's name and module
// without a call from other code.
const Engine::TypeRegistrar<NotificationManagerAndroid, BaseNotificationManager> androidNotificationsType{
    "Kovrin.Tamber.Tools.Internal.NotificationManagerAndroid", "Tamber.Android"};

// A function-local static is built on first use, so it does not depend on the initialization order
// of other globals. It is returned by reference so that the setter can replace it.
std::shared_ptr<INotificationCenter>& SharedCenter() {
    static std::shared_ptr<INotificationCenter> center;
    return center;
}

// Looks at the request once per frame until it is no longer pending, then answers once.
void PollRequest(NotificationManagerAndroid* manager, std::shared_ptr<INotificationPermissionRequest> request,
                 NotificationManagerAndroid::StatusCallback callback) {
    // Status is called once per pass and its result kept, because a look can itself advance the
    // answer: the in-memory request pops a script entry each time.
    const NotificationPermission status = request->Status();
    if (status == NotificationPermission::RequestPending) {
        // The closure owns the request between frames and keeps it alive; it is mutable because
        // its captures are moved on to the next pass. The manager is a raw pointer, so it must
        // live until the request settles.
        Core::RoutineManager::InvokeAfterFrames(
            [manager, request = std::move(request), callback = std::move(callback)]() mutable {
                PollRequest(manager, std::move(request), std::move(callback));
            },
            1);
        return;
    }
    // Every settled state except Allowed counts as Declined here, even NotRequested, which
    // StatusOf maps to Undetermined.
    manager->OnNotificationRequestCompleted(
        callback, status == NotificationPermission::Allowed ? NotificationStatus::Accepted : NotificationStatus::Declined);
}

}  // namespace

void NotificationManagerAndroid::SetCenter(std::shared_ptr<INotificationCenter> center) {
    SharedCenter() = std::move(center);
}

INotificationCenter& NotificationManagerAndroid::Center() {
    // A center that was never set, or was set to null, is replaced by an in-memory one on the next
    // use, so the dereference below is valid. The returned reference does not share ownership:
    // don't keep it across a SetCenter call.
    if (!SharedCenter()) SharedCenter() = std::make_shared<InMemoryNotificationCenter>();
    return *SharedCenter();
}

void NotificationManagerAndroid::Init() {
    INotificationCenter& center = Center();
    // This branch leaves before the channel is filled, so DefaultChannel then still holds its
    // default values.
    if (!Enabled()) {
        center.CancelAllDisplayed();
        center.CancelAllScheduled();
        return;
    }
    // The values are matched to NotificationChannel's members by position: id, name, description,
    // empty group, importance 4, no do-not-disturb bypass, then badge, lights and vibration on.
    // Reordering members of the same type would compile and swap their meaning.
    _defaultChannel = NotificationChannel{ChannelId, "Kovrin Notification", "Channel For Kovrin Games", "", 4, false,
                                          true, true, true, {0, 20, 20, 80}, 1};
    if (const auto intent = center.LastNotificationIntent()) NotificationManager::OnNotificationReceived(*intent);
    // The lambda captures nothing and calls a static function, so the center may keep it longer
    // than this manager lives.
    center.OnNotificationReceived([](const std::string& intent) { NotificationManager::OnNotificationReceived(intent); });
    center.CancelAllDisplayed();
    center.CancelAllScheduled();
    center.RegisterChannel(_defaultChannel);
}

void NotificationManagerAndroid::CancelDisplayed() { Center().CancelAllDisplayed(); }

void NotificationManagerAndroid::Send(LocalNotification notification, std::int32_t uniqueId) {
    // The notification is taken by value, so the icons are written into a copy; whatever the
    // caller put in these two fields is overwritten.
    notification.smallIcon = SmallIcon;
    notification.largeIcon = LargeIcon;
    Center().Send(notification, ChannelId, uniqueId);
}

void NotificationManagerAndroid::SendSingleNotificationInternal(const std::string& title, const std::string& text,
                                                                const Engine::DateTime& fireTime,
                                                                const std::string& intent, std::int32_t uniqueId,
                                                                const std::string& bigPicturePath) {
    // The two empty braces stand for the icons, which Send fills in; nullopt marks a notification
    // that does not repeat.
    Send({title, text, fireTime, {}, {}, intent, std::nullopt, bigPicturePath}, uniqueId);
}

void NotificationManagerAndroid::SendRepeatingNotificationInternal(const std::string& title, const std::string& text,
                                                                   int repeatInterval, int deltaMinutes,
                                                                   int avgSessionStartMinute,
                                                                   const std::string& intent, std::int32_t uniqueId,
                                                                   const std::string& bigPicturePath) {
    // Reduces the two minute values to one local start time and goes on in the overload that takes
    // a DateTime, so both repeating forms build the same record.
    SendRepeatingNotificationInternal(title, text, repeatInterval,
                                      FirstFireTime(Engine::Time::LocalNow(), deltaMinutes, avgSessionStartMinute),
                                      intent, uniqueId, bigPicturePath);
}

void NotificationManagerAndroid::SendRepeatingNotificationInternal(const std::string& title, const std::string& text,
                                                                   int repeatInterval,
                                                                   const Engine::DateTime& fireTime,
                                                                   const std::string& intent, std::int32_t uniqueId,
                                                                   const std::string& bigPicturePath) {
    // The interval lands in repeatIntervalDays, so 1 means daily and 7 weekly.
    Send({title, text, fireTime, {}, {}, intent, repeatInterval, bigPicturePath}, uniqueId);
}

NotificationStatus NotificationManagerAndroid::StatusOf(NotificationPermission permission) {
    switch (permission) {
        case NotificationPermission::Allowed:
            return NotificationStatus::Accepted;
        case NotificationPermission::Denied:
        case NotificationPermission::DeniedDontAsk:
        case NotificationPermission::Blocked:
            return NotificationStatus::Declined;
        // Covers NotRequested and RequestPending: while a request is open, GetPermissionStatus
        // answers Undetermined.
        default:
            return NotificationStatus::Undetermined;
    }
}

NotificationStatus NotificationManagerAndroid::GetPermissionStatus() { return StatusOf(Center().PermissionState()); }

void NotificationManagerAndroid::CallAuthorizationPopup(const StatusCallback& callback) {
    std::shared_ptr<INotificationPermissionRequest> request = Center().RequestPostPermission();
    // The request is made at once, but its first look goes through the routine manager with a
    // delay of 0 frames, and later looks with 1. The callback is copied, since the caller's
    // reference may be gone by then.
    Core::RoutineManager::InvokeAfterFrames(
        [this, request = std::move(request), callback]() mutable { PollRequest(this, std::move(request), callback); },
        0);
}

// Returns normally even when the bridge throws, so the caller cannot tell whether the page opened.
void NotificationManagerAndroid::OpenSettings() {
    try {
        Core::Internal::NativeBridgeAndroid::OpenSettings();
    } catch (...) {
        // Opening the settings page is a courtesy; nothing depends on it.
    }
}

void NotificationManagerAndroid::Cancel(std::int32_t uniqueId) {
    // The override hides the base version, so it must be called explicitly for the base class to
    // learn of the cancellation.
    BaseNotificationManager::Cancel(uniqueId);
    Center().Cancel(uniqueId);
}

}  // namespace Kovrin::Tamber::Tools::Internal
