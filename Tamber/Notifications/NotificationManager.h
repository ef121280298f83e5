#pragma once
// Local notifications: scheduling single and repeating notifications, the permission to post them, and the intents
// of the notifications through which the user opened the app. The facade NotificationManager works over one
// back-end made by the platform service locator; the back-end's base holds the logic every platform shares (the
// remote on/off switch "DUZ_notification", the identifiers scheduled in this run, the callbacks per intent, the
// permission listeners, the big-picture files "n_img_<i>.png" of the data folder). A platform only posts, cancels,
// reports openings and shows the permission prompt; the placeholder (this platform's) accepts everything silently and
// reports the permission as Accepted.
//
//   int id = NotificationManager::CreateSingleNotification(title, text, fireTime, "daily_gift_reminder");
//   NotificationManager::CancelNotification(id);
//   NotificationManager::AddIntentListener("daily_gift_reminder", callback, false);
//
// Identifiers are NotificationHash of the title, the text and (for a single notification) the fire time as
// "MM/dd/yyyy HH:mm:ss", so they are the same in every run; 0 means nothing was scheduled. Requests refused (before
// Init, switched off, a past fire time, a repeat interval under 1) return 0, and an image request refused so writes
// no picture. An intent opened in the last 120 s of real time reaches a listener added later. Main thread only;
// callbacks and listeners are guarded one by one.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "Engine/Core/DateTime.h"
#include "Engine/Graphics/Texture.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Tools/PlatformFacade.h"

namespace Kovrin::Tamber::Tools {

enum class NotificationStatus { Declined = 0, Undetermined = 1, Accepted = 2 };

// The fixed 32-bit hash of a text's UTF-16 units ("abc" -> 1099313834).
std::int32_t NotificationHash(std::string_view text);

namespace Internal {

class BaseNotificationManager {
public:
    using StatusListener = Listener<NotificationStatus>;
    using StatusCallback = StatusListener::Function;

    static constexpr const char* REMOTE_KEY = "DUZ_notification";
    static constexpr const char* BIG_PICTURE_PREFIX = "n_img_";
    static constexpr float SUCCEEDED_INTENT_SECONDS = 120.0f;

    // Reads the remote switch; it holds for the run.
    BaseNotificationManager();
    virtual ~BaseNotificationManager() = default;
    BaseNotificationManager(const BaseNotificationManager&) = delete;
    BaseNotificationManager& operator=(const BaseNotificationManager&) = delete;

    // ---- the platform's part (the placeholder's answers) ----
    // Sets up the platform side (channel, delivery of opened notifications). Pure, so that the base stays abstract.
    virtual void Init() = 0;
    virtual void CancelDisplayed() {}
    virtual void SendSingleNotificationInternal(const std::string& /*title*/, const std::string& /*text*/,
                                                const Engine::DateTime& /*fireTime*/, const std::string& /*intent*/,
                                                std::int32_t /*uniqueId*/, const std::string& /*bigPicturePath*/) {}
    // First firing the next day at local midnight + 1440 + avgSessionStartMinute + deltaMinutes minutes.
    virtual void SendRepeatingNotificationInternal(const std::string& /*title*/, const std::string& /*text*/,
                                                   int /*repeatInterval*/, int /*deltaMinutes*/,
                                                   int /*avgSessionStartMinute*/, const std::string& /*intent*/,
                                                   std::int32_t /*uniqueId*/, const std::string& /*bigPicturePath*/) {}
    virtual void SendRepeatingNotificationInternal(const std::string& /*title*/, const std::string& /*text*/,
                                                   int /*repeatInterval*/, const Engine::DateTime& /*fireTime*/,
                                                   const std::string& /*intent*/, std::int32_t /*uniqueId*/,
                                                   const std::string& /*bigPicturePath*/) {}
    // The first firing of a repeating notification at local time `now`: tomorrow at the average start minute moved
    // by deltaMinutes, moved on by whole days when that is already past.
    static Engine::DateTime FirstFireTime(const Engine::DateTime& now, int deltaMinutes, int avgSessionStartMinute);

    virtual NotificationStatus GetPermissionStatus() { return NotificationStatus::Accepted; }
    // Shows the prompt; the platform answers through OnNotificationRequestCompleted. The placeholder never answers.
    virtual void CallAuthorizationPopup(const StatusCallback& /*callback*/) {}
    virtual void OpenSettings() {}
    // Forgets the identifier; a platform also withdraws its notification.
    virtual void Cancel(std::int32_t uniqueId) { ForgetScheduled(uniqueId); }

    // ---- shared logic ----
    bool Enabled() const { return _enabled; }
    void SendSingleNotification(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                const std::string& intent, std::int32_t uniqueId, const std::string& bigPicturePath);
    void SendRepeatingNotification(const std::string& title, const std::string& text, int repeatInterval,
                                   int deltaMinutes, int avgSessionStartMinute, const std::string& intent,
                                   std::int32_t uniqueId, const std::string& bigPicturePath);
    void SendRepeatingNotification(const std::string& title, const std::string& text, int repeatInterval,
                                   const Engine::DateTime& fireTime, const std::string& intent, std::int32_t uniqueId,
                                   const std::string& bigPicturePath);
    // The base body of Cancel.
    void ForgetScheduled(std::int32_t uniqueId);
    bool IsScheduled(std::int32_t uniqueId) const { return _notificationSet.contains(uniqueId); }

    // The big picture written as PNG under the first free name; empty text for no texture or a failed write.
    std::string WriteBigPicture(const Engine::Texture2DPtr& texture);
    std::string GetBigPicturePath() const;
    static std::string BigPicturePath(int index);
    // Deletes "n_img_0.png", "n_img_1.png", ... up to the first index without a file.
    void RemoveBigPictures();

    // The prompt was answered: clears the NotificationConsent pause reason, reports, runs the callback and the
    // permission listeners.
    void OnNotificationRequestCompleted(const StatusCallback& callback, NotificationStatus status);

    StatusListener OnNotificationStatusChanged;
    std::map<std::string, Listener<>, std::less<>> IntentCallbackDictionary;
    std::set<std::string, std::less<>> SucceededIntentSet;

private:
    bool _enabled = true;
    std::set<std::int32_t> _notificationSet;
};

// This platform's back-end: every request accepted silently, the permission Accepted.
class NotificationManagerPlaceholder : public BaseNotificationManager {
public:
    void Init() override {}
};

}  // namespace Internal

class NotificationManager : public PlatformFacade<Internal::BaseNotificationManager> {
public:
    using StatusCallback = Internal::BaseNotificationManager::StatusCallback;

    // Once per run (late start-up): on every resume while switched on, the shown notifications and the pictures are
    // cleared; then the platform's Init.
    static void Init();
    static bool IsInitialized();

    static NotificationStatus GetPermissionStatus() { return Instance().GetPermissionStatus(); }
    // Accepted: nothing. Undetermined: reports, raises the NotificationConsent pause reason and shows the prompt
    // (the callback hears its answer). Declined: reports, and opens the settings when asked. The callback runs only
    // after a prompt.
    static void RequestPermission(const StatusCallback& callback, bool openSettingsIfDeclined = false);
    static void AddPermissionListener(const StatusCallback& listener);
    static void RemovePermissionListener(const StatusCallback& listener);

    // Runs the callback at once when the intent was opened in the last 120 s; then appends it to the intent's
    // callbacks, or replaces them when `overrideExisting`.
    static void AddIntentListener(const std::string& intent, const Listener<>::Function& callback,
                                  bool overrideExisting);
    static void RemoveIntentListener(const std::string& intent, const Listener<>::Function& callback);
    // The user opened the app through a notification carrying `intent` (called by the platform).
    static void OnNotificationReceived(const std::string& intent);

    static std::int32_t CreateSingleNotification(const std::string& title, const std::string& text,
                                                 const Engine::DateTime& fireTime, const std::string& reason,
                                                 const std::string& bigPicturePath = {});
    static std::int32_t CreateSingleNotification(const std::string& title, const std::string& text,
                                                 const Engine::DateTime& fireTime, const std::string& reason,
                                                 const Engine::Texture2DPtr& bigPicture);
    static std::int32_t CreateRepeatingNotification(const std::string& title, const std::string& text,
                                                    const Engine::DateTime& fireTime, int repeatInterval,
                                                    const std::string& reason, const std::string& bigPicturePath = {});
    static std::int32_t CreateRepeatingNotification(const std::string& title, const std::string& text,
                                                    int repeatInterval, int deltaMinutes, const std::string& reason,
                                                    const std::string& bigPicturePath = {});
    static std::int32_t CreateRepeatingNotification(const std::string& title, const std::string& text,
                                                    int repeatInterval, int deltaMinutes, const std::string& reason,
                                                    const Engine::Texture2DPtr& bigPicture);
    static std::int32_t CreateRepeatingNotification(const std::string& title, const std::string& text,
                                                    const Engine::DateTime& fireTime, int repeatInterval,
                                                    const std::string& reason, const Engine::Texture2DPtr& bigPicture);
    static void CancelNotification(std::int32_t uniqueId) { Instance().Cancel(uniqueId); }

    // The fire time as the identifier hashes it: "MM/dd/yyyy HH:mm:ss".
    static std::string FireTimeText(const Engine::DateTime& fireTime);

    // Not initialised, no back-end.
    static void ResetForTesting();

private:
    static void OnPause(bool paused);
};

}  // namespace Kovrin::Tamber::Tools
