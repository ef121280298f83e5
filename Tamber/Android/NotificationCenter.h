#pragma once
// The engine's local-notification package for Android, as the notification service sees it: notification channels,
// notifications scheduled under explicit ids (a later one with the same id replaces the earlier), cancellation, the
// intent of the notification that opened the app, the event of a later tap, the system's permission state and a
// permission request whose status is looked at until it is no longer pending.
//
// InMemoryNotificationCenter is the package of this build (no Android system behind it): it keeps what is
// registered, scheduled and displayed, records the order of the operations in `operations`, and answers the
// permission request from a scripted sequence of states (the last one holds).
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/DateTime.h"

namespace Kovrin::Tamber::Tools::Internal {

// The package's permission states.
enum class NotificationPermission : int { NotRequested = 0, Allowed = 1, Denied = 2, DeniedDontAsk = 3,
                                          RequestPending = 4, Blocked = 5 };

struct NotificationChannel {
    std::string id, name, description, group;
    int importance = 0;
    bool canBypassDnd = false, canShowBadge = false, enableLights = false, enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;
    int lockScreenVisibility = 0;
};

struct LocalNotification {
    std::string title, text;
    Engine::DateTime fireTime;  // local time
    std::string smallIcon, largeIcon;
    std::string intentData;
    std::optional<int> repeatIntervalDays;
    std::string bigPicturePath;  // empty: no big-picture style
};

class INotificationPermissionRequest {
public:
    virtual ~INotificationPermissionRequest() = default;
    virtual NotificationPermission Status() = 0;
};

class INotificationCenter {
public:
    virtual ~INotificationCenter() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Send(const LocalNotification& notification, const std::string& channelId, std::int32_t id) = 0;
    virtual void Cancel(std::int32_t id) = 0;
    virtual void CancelAllDisplayed() = 0;
    virtual void CancelAllScheduled() = 0;
    // The intent text of the notification that opened the app, if one did.
    virtual std::optional<std::string> LastNotificationIntent() = 0;
    // Replaces the follower of later taps (the notification's intent text).
    virtual void OnNotificationReceived(std::function<void(const std::string& intent)> follower) = 0;
    virtual NotificationPermission PermissionState() = 0;
    virtual std::shared_ptr<INotificationPermissionRequest> RequestPostPermission() = 0;
};

class InMemoryNotificationCenter : public INotificationCenter {
public:
    struct Scheduled {
        LocalNotification notification;
        std::string channelId;
    };

    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const LocalNotification& notification, const std::string& channelId, std::int32_t id) override;
    void Cancel(std::int32_t id) override;
    void CancelAllDisplayed() override;
    void CancelAllScheduled() override;
    std::optional<std::string> LastNotificationIntent() override;
    void OnNotificationReceived(std::function<void(const std::string&)> follower) override;
    NotificationPermission PermissionState() override { return permissionState; }
    std::shared_ptr<INotificationPermissionRequest> RequestPostPermission() override;

    // Acts as the user tapping a notification while the app runs.
    void Tap(const std::string& intent);

    std::map<std::string, NotificationChannel> channels;
    std::map<std::int32_t, Scheduled> scheduled;
    std::vector<std::int32_t> displayed;
    std::optional<std::string> launchIntent;
    std::function<void(const std::string&)> follower;
    NotificationPermission permissionState = NotificationPermission::NotRequested;
    // What the request's status answers, one entry per look (the last one holds); it also becomes the permission
    // state once it leaves "pending".
    std::deque<NotificationPermission> requestAnswers{NotificationPermission::Allowed};
    int statusLooks = 0;
    // "channel", "send <id>", "cancel <id>", "cancelDisplayed", "cancelScheduled", "launchIntent", "follow".
    std::vector<std::string> operations;
};

}  // namespace Kovrin::Tamber::Tools::Internal
