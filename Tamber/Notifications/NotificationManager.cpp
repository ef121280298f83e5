/*
 * Checks each request to schedule a local notification, derives its identifier from its content
 * and hands it to the single platform back-end behind Instance(). Nothing is scheduled until Init
 * has run, because the Create methods test its flag and then the remote switch that the back-end
 * read when it was made. Image requests first turn their texture into a PNG file and then go on as
 * requests with a path. Answers come back from the platform through OnNotificationRequestCompleted
 * for the prompt and OnNotificationReceived for an opened notification. The identifiers, intent
 * listeners and permission listeners live in the back-end, so they go when it goes.
 */
#include "Tamber/Notifications/NotificationManager.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Crypto/Utf8.h"
#include "Tamber/Graphics/TextureDecompressor.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/UserData/SessionTracker.h"

namespace Kovrin::Tamber::Tools {

namespace {

using Core::Log;
using Internal::BaseNotificationManager;
using Internal::ListenerControlExtensions;

constexpr const char* NOTIFICATION = "NOTIFICATION";
constexpr const char* NOTI = "NOTI";

// This registrar and the two objects after it work through their constructors during static
// initialisation; no code here refers to them by name.
const Engine::TypeRegistrar<BaseNotificationManager> baseType{"Kovrin.Tamber.Tools.Internal.BaseNotificationManager",
                                                              "Tamber"};
const Engine::TypeRegistrar<Internal::NotificationManagerPlaceholder, BaseNotificationManager> placeholderType{
    "Kovrin.Tamber.Tools.Internal.NotificationManagerPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry notificationManagerService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::NotificationManager,
    Engine::TypeOf<BaseNotificationManager>(), Engine::TypeOf<Internal::NotificationManagerPlaceholder>()};

// The flag is a function-local static, so it is ready on first use even when that use comes from
// another file's static initialiser.
bool& Initialized() {
    static bool initialized = false;
    return initialized;
}

const char* StatusName(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Declined:
            return "Declined";
        case NotificationStatus::Undetermined:
            return "Undetermined";
        case NotificationStatus::Accepted:
            return "Accepted";
    }
    // Reached only by a value outside the three enumerators, such as a bad cast from a platform's
    // number.
    return "Undetermined";
}

// The numbers sent are 0 when the prompt is about to be shown, 1 when it was accepted, -1 when it
// ended in another status, and -2 when a request found the permission already declined.
void LogStatusEvent(int status) {
    GameData::Analytics::LogEvent("notification_status", {GameData::EventParam("status", status)});
}

// "enabled" of the remote object, read by the JSON value rules (true, or the number 1); the default object has 1.
bool ReadEnabled() {
    // Missing text, text that is not an object and text that fails to parse all leave
    // notifications on; only a readable "enabled" member can switch them off.
    const std::optional<std::string> text = Core::RemoteConfigManager::GetValue(BaseNotificationManager::REMOTE_KEY);
    if (!text) return true;
    try {
        const JsonObject tree = TamberJson::Deserialize(*text);
        if (!tree.IsMap()) return true;
        const JsonMap& members = tree.DictValue();
        const auto enabled = members.find("enabled");
        // A record without the member keeps the default record's value.
        return enabled == members.end() || enabled->second.BoolValue();
    } catch (...) {
        // This runs inside the back-end's constructor, so an exception let through here would stop
        // the back-end from being made.
        return true;
    }
}

const Core::StaticStateReset resetForTesting{&NotificationManager::ResetForTesting};

}  // namespace

// Even-numbered units feed one running value and odd-numbered units the other, and the two are
// mixed at the end. For "abc", first goes 5381, 177604 ('a'), 5860903 ('c') and second goes 5381,
// 177607 ('b'), which combine to 1099313834. Changing any step changes every identifier, so
// notifications scheduled by an earlier run could no longer be cancelled by theirs.
std::int32_t NotificationHash(std::string_view text) {
    const std::u16string units = Utf8::ToUtf16(text);
    std::uint32_t first = 5381;
    std::uint32_t second = 5381;
    for (std::size_t i = 0; i < units.size(); i += 2) {
        first = (first * 33u) ^ units[i];
        if (i + 1 < units.size()) second = (second * 33u) ^ units[i + 1];
    }
    // The arithmetic is unsigned, so overflow wraps with a defined result. The cast can give a
    // negative number, which is a valid identifier; callers must test for 0, not for a sign.
    return static_cast<std::int32_t>(first + second * 1566083941u);
}

namespace Internal {

// The switch is read once, so remote text that arrives after the back-end was made does not change
// it.
BaseNotificationManager::BaseNotificationManager() : _enabled(ReadEnabled()) {}

void BaseNotificationManager::SendSingleNotification(const std::string& title, const std::string& text,
                                                     const Engine::DateTime& fireTime, const std::string& intent,
                                                     std::int32_t uniqueId, const std::string& bigPicturePath) {
    const std::string when = NotificationManager::FireTimeText(fireTime);
    // The first request wins. The identifier covers title, text and fire time but not the intent
    // or the picture, so a repeat that differs only in those leaves the earlier notification as it
    // was.
    if (_notificationSet.contains(uniqueId)) {
        Log::Info(NOTIFICATION, "Single notification has already been set (" + when + "): " + text);
    } else {
        SendSingleNotificationInternal(title, text, fireTime, intent, uniqueId, bigPicturePath);
        Log::Info(NOTIFICATION, "Single notification is set (" + when + "): " + text);
    }
    _notificationSet.insert(uniqueId);
}

void BaseNotificationManager::SendRepeatingNotification(const std::string& title, const std::string& text,
                                                        int repeatInterval, int deltaMinutes,
                                                        int avgSessionStartMinute, const std::string& intent,
                                                        std::int32_t uniqueId, const std::string& bigPicturePath) {
    // A repeating identifier does not cover the timing, so a second request may carry a new
    // schedule and has to replace the old one. Cancel must come before the send: both use the same
    // identifier, and cancelling afterwards would withdraw the new notification.
    if (_notificationSet.contains(uniqueId)) Cancel(uniqueId);
    SendRepeatingNotificationInternal(title, text, repeatInterval, deltaMinutes, avgSessionStartMinute, intent,
                                      uniqueId, bigPicturePath);
    // Cancel has taken the identifier out of the set, so it is put back here; without it the next
    // request would not cancel this one.
    _notificationSet.insert(uniqueId);
}

void BaseNotificationManager::SendRepeatingNotification(const std::string& title, const std::string& text,
                                                        int repeatInterval, const Engine::DateTime& fireTime,
                                                        const std::string& intent, std::int32_t uniqueId,
                                                        const std::string& bigPicturePath) {
    // The same replace-then-record order as in the overload above, for a schedule that starts at a
    // given time.
    if (_notificationSet.contains(uniqueId)) Cancel(uniqueId);
    SendRepeatingNotificationInternal(title, text, repeatInterval, fireTime, intent, uniqueId, bigPicturePath);
    _notificationSet.insert(uniqueId);
}

// An unknown identifier is ignored without a log line. A platform's override of Cancel has to end
// up here too, otherwise the identifier stays in the set and a later identical single notification
// is skipped as already set.
void BaseNotificationManager::ForgetScheduled(std::int32_t uniqueId) {
    if (_notificationSet.erase(uniqueId) == 0) return;
    Log::Info(NOTIFICATION, "Cancelled notification with unique id: " + std::to_string(uniqueId));
}

std::string BaseNotificationManager::BigPicturePath(int index) {
    return (std::filesystem::path(NativeData::PersistentDataPath()) /
            (BIG_PICTURE_PREFIX + std::to_string(index) + ".png"))
        .string();
}

// Takes the lowest free index, which fills gaps and keeps the files numbered without holes, as
// RemoveBigPictures needs. The name is not reserved: until a file is written there, a second call
// returns the same path. A failing existence check counts as free, so the loop cannot spin on an
// error.
std::string BaseNotificationManager::GetBigPicturePath() const {
    for (int index = 0;; ++index) {
        std::error_code error;
        const std::string path = BigPicturePath(index);
        if (!std::filesystem::exists(path, error)) return path;
    }
}

std::string BaseNotificationManager::WriteBigPicture(const Engine::Texture2DPtr& texture) {
    if (!texture) return {};
    if (!texture->IsReadable()) {
        Log::Warning(NOTI,
                     "Big picture texture is not readable. Setting the notification without image. Make sure the "
                     "'Read/Write Enabled' option is checked in the texture import settings.");
        return {};
    }
    const std::string path = GetBigPicturePath();
    try {
        std::vector<std::uint8_t> png = texture->EncodeToPNG();
        // An empty result, rather than an exception, is how a failed encoding shows here; a
        // decompressed copy is then tried.
        if (png.empty()) {
            if (const Engine::Texture2DPtr copy = Core::TextureDecompressor::DecompressTexture(texture)) {
                png = copy->EncodeToPNG();
            }
        }
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Covers a failed open as well as a failed write, and joins the handler below so that both
        // are logged and cleaned up like an encoder exception.
        if (!file) throw std::runtime_error("the file could not be written");
    } catch (const std::exception& error) {
        Log::Warning(NOTIFICATION, "Failed to write big picture to path: " + path + " Exception: " + error.what());
        std::error_code ignored;
        // The stream was closed when the try block unwound, so a partly written file can be
        // deleted. This frees its index again, and the error code keeps the removal itself from
        // throwing.
        std::filesystem::remove(path, ignored);
        return {};
    }
    return path;
}

void BaseNotificationManager::RemoveBigPictures() {
    for (int index = 0;; ++index) {
        std::error_code error;
        // remove returns false both for a missing file and for an error, and either ends the loop.
        // With indexes 0, 1 and 2 present it deletes three files and stops at 3.
        if (!std::filesystem::remove(BigPicturePath(index), error)) return;
    }
}

void BaseNotificationManager::OnNotificationRequestCompleted(const StatusCallback& callback,
                                                             NotificationStatus status) {
    // Lowers the pause reason that RequestPermission raised, so a platform has to call this once
    // for each prompt, whatever the answer. It comes before the callbacks, which therefore run
    // with the reason already cleared.
    Core::AppPauseTracker::NotifyResume(Core::PauseReason::NotificationConsent);
    LogStatusEvent(status == NotificationStatus::Accepted ? 1 : -1);
    // The single callback is wrapped in a listener so that it runs under the same guard as the
    // permission listeners after it.
    if (callback) ListenerControlExtensions::SafeInvoke(StatusListener(callback), status);
    ListenerControlExtensions::SafeInvoke(OnNotificationStatusChanged, status);
}

}  // namespace Internal

// ---- facade ----

void NotificationManager::Init() {
    if (Initialized()) return;
    // Set before the back-end is touched, so a nested Init returns at once and the platform's own
    // Init can already create notifications.
    Initialized() = true;
    Core::BaseCallbackHost::AddPauseListener(ENGINE_STATIC_CALLBACK(NotificationManager::OnPause));
    Log::InfoSilent(NOTI, std::string("Permission status: ") + StatusName(Instance().GetPermissionStatus()));
    Instance().Init();
}

bool NotificationManager::IsInitialized() { return Initialized(); }

void NotificationManager::OnPause(bool paused) {
    // Going to the background changes nothing, so pictures written before it stay on disk while
    // the app is away.
    if (paused || !Instance().Enabled()) return;
    Instance().CancelDisplayed();
    Instance().RemoveBigPictures();
}

void NotificationManager::RequestPermission(const StatusCallback& callback, bool openSettingsIfDeclined) {
    BaseNotificationManager& backend = Instance();
    const NotificationStatus status = backend.GetPermissionStatus();
    Log::InfoSilent(NOTI, std::string("Permission status: ") + StatusName(status));
    switch (status) {
        case NotificationStatus::Accepted:
            return;
        case NotificationStatus::Undetermined:
            LogStatusEvent(0);
            // Raised before the prompt because a platform may answer from inside
            // CallAuthorizationPopup, and that answer lowers the reason again.
            Core::AppPauseTracker::NotifyPause(Core::PauseReason::NotificationConsent);
            backend.CallAuthorizationPopup(callback);
            return;
        case NotificationStatus::Declined:
            LogStatusEvent(-2);
            if (openSettingsIfDeclined) backend.OpenSettings();
            return;
    }
}

void NotificationManager::AddPermissionListener(const StatusCallback& listener) {
    Instance().OnNotificationStatusChanged += listener;
}

void NotificationManager::RemovePermissionListener(const StatusCallback& listener) {
    Instance().OnNotificationStatusChanged -= listener;
}

void NotificationManager::AddIntentListener(const std::string& intent, const Listener<>::Function& callback,
                                            bool overrideExisting) {
    BaseNotificationManager& backend = Instance();
    // The intent stays in the set after this, so several listeners added within the window each
    // hear the same opening.
    if (callback && backend.SucceededIntentSet.contains(intent)) {
        ListenerControlExtensions::SafeInvoke(Listener<>(callback));
    }
    auto& callbacks = backend.IntentCallbackDictionary;
    // Looked up only after the callback has run, since the callback may itself add or remove
    // intent listeners and so invalidate an earlier iterator.
    const auto it = callbacks.find(intent);
    if (it != callbacks.end() && !overrideExisting) {
        it->second += callback;
    } else {
        callbacks.insert_or_assign(intent, Listener<>(callback));
    }
}

void NotificationManager::RemoveIntentListener(const std::string& intent, const Listener<>::Function& callback) {
    auto& callbacks = Instance().IntentCallbackDictionary;
    const auto it = callbacks.find(intent);
    if (it == callbacks.end()) return;
    it->second -= callback;
    // Drops the entry with its last callback, so removed intents do not pile up in the map.
    if (!it->second) callbacks.erase(it);
}

void NotificationManager::OnNotificationReceived(const std::string& intent) {
    BaseNotificationManager& backend = Instance();
    GameData::Analytics::LogEvent("notification_succeeded", {GameData::EventParam("intent", intent)});
    Log::Info(NOTIFICATION, "User responded to notification: " + intent);
    if (const auto it = backend.IntentCallbackDictionary.find(intent); it != backend.IntentCallbackDictionary.end()) {
        // Invokes a copy, because a callback may remove or replace the listeners of this very
        // intent while they are running.
        ListenerControlExtensions::SafeInvoke(Listener<>(it->second));
    }
    backend.SucceededIntentSet.insert(intent);
    // The lambda holds its own copy of the intent, as the caller's string may be gone when the
    // delay ends.
    Core::RoutineManager::InvokeAfterSecondsRealtime(
        [intent] {
            // After a reset there may be no back-end, and calling Instance() just to erase an
            // entry would be pointless.
            if (HasInstance()) Instance().SucceededIntentSet.erase(intent);
        },
        BaseNotificationManager::SUCCEEDED_INTENT_SECONDS);
}

// Part of the hashed text, so changing the format changes the identifiers of single notifications.
// 5 January 2024, 9:07:03 gives "01/05/2024 09:07:03"; fire times within the same second give the
// same text.
std::string NotificationManager::FireTimeText(const Engine::DateTime& fireTime) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", fireTime.Month(), fireTime.Day(),
                  fireTime.Year(), fireTime.Hour(), fireTime.Minute(), fireTime.Second());
    return text;
}

namespace {

// The flag is tested first so that a request before Init does not reach for the back-end, whose
// constructor would fix the remote switch too early.
bool MayCreate() { return Initialized() && NotificationManager::Instance().Enabled(); }

// The picture of an image request, written only once the request has passed its checks.
std::string PictureFor(const Engine::Texture2DPtr& bigPicture) {
    return NotificationManager::Instance().WriteBigPicture(bigPicture);
}

}  // namespace

std::int32_t NotificationManager::CreateSingleNotification(const std::string& title, const std::string& text,
                                                           const Engine::DateTime& fireTime,
                                                           const std::string& reason,
                                                           const std::string& bigPicturePath) {
    // A fire time equal to the present moment is still accepted; only an earlier one is refused.
    if (!MayCreate() || Engine::Time::LocalNow() > fireTime) return 0;
    const std::int32_t id = NotificationHash(title + text + FireTimeText(fireTime));
    Instance().SendSingleNotification(title, text, fireTime, reason, id, bigPicturePath);
    return id;
}

std::int32_t NotificationManager::CreateSingleNotification(const std::string& title, const std::string& text,
                                                           const Engine::DateTime& fireTime,
                                                           const std::string& reason,
                                                           const Engine::Texture2DPtr& bigPicture) {
    // The checks of the path overload are repeated here because PictureFor is evaluated before
    // that overload is entered, and a refused request would already have written its file.
    if (!MayCreate() || Engine::Time::LocalNow() > fireTime) return 0;
    return CreateSingleNotification(title, text, fireTime, reason, PictureFor(bigPicture));
}

std::int32_t NotificationManager::CreateRepeatingNotification(const std::string& title, const std::string& text,
                                                              const Engine::DateTime& fireTime, int repeatInterval,
                                                              const std::string& reason,
                                                              const std::string& bigPicturePath) {
    // The fire time is not compared with the clock here, unlike for single notifications; it is
    // passed to the platform as given.
    if (!MayCreate() || repeatInterval <= 0) return 0;
    // Only title and text are hashed, so asking again with another interval or start replaces the
    // running notification instead of adding one.
    const std::int32_t id = NotificationHash(title + text);
    Instance().SendRepeatingNotification(title, text, repeatInterval, fireTime, reason, id, bigPicturePath);
    Log::Info(NOTIFICATION, "Repeating notification is set (p" + std::to_string(repeatInterval) + "): " + text);
    return id;
}

std::int32_t NotificationManager::CreateRepeatingNotification(const std::string& title, const std::string& text,
                                                              int repeatInterval, int deltaMinutes,
                                                              const std::string& reason,
                                                              const std::string& bigPicturePath) {
    if (!MayCreate() || repeatInterval <= 0) return 0;
    const std::int32_t id = NotificationHash(title + text);
    // The average start minute is sampled now and handed over as a number; the schedule does not
    // follow later changes of the average until it is created again.
    const int averageStart = Core::SessionTracker::GetTotalAvgSessionStartMinute();
    Instance().SendRepeatingNotification(title, text, repeatInterval, deltaMinutes, averageStart, reason, id,
                                         bigPicturePath);
    Log::Info(NOTIFICATION, "Repeating notification is set (p" + std::to_string(repeatInterval) + "): " + text);
    return id;
}

std::int32_t NotificationManager::CreateRepeatingNotification(const std::string& title, const std::string& text,
                                                              int repeatInterval, int deltaMinutes,
                                                              const std::string& reason,
                                                              const Engine::Texture2DPtr& bigPicture) {
    if (!MayCreate() || repeatInterval <= 0) return 0;
    // PictureFor returns a string, which selects the path overload, so this call does not recurse.
    // An empty path, from no texture or a failed write, still schedules the notification.
    return CreateRepeatingNotification(title, text, repeatInterval, deltaMinutes, reason, PictureFor(bigPicture));
}

std::int32_t NotificationManager::CreateRepeatingNotification(const std::string& title, const std::string& text,
                                                              const Engine::DateTime& fireTime, int repeatInterval,
                                                              const std::string& reason,
                                                              const Engine::Texture2DPtr& bigPicture) {
    if (!MayCreate() || repeatInterval <= 0) return 0;
    return CreateRepeatingNotification(title, text, fireTime, repeatInterval, reason, PictureFor(bigPicture));
}

void NotificationManager::ResetForTesting() {
    // The listener goes first, so no later resume can reach OnPause and call for a back-end after
    // the reset.
    Core::BaseCallbackHost::RemovePauseListener(ENGINE_STATIC_CALLBACK(NotificationManager::OnPause));
    Initialized() = false;
    PlatformFacade::ResetForTesting();
}

Engine::DateTime BaseNotificationManager::FirstFireTime(const Engine::DateTime& now, int deltaMinutes,
                                                         int avgSessionStartMinute) {
    // With now at 10 March 15:00, an average start of 600 and a delta of 30, this is midnight plus
    // 2070 minutes: 11 March 10:30.
    Engine::DateTime fire = now.Date() + Engine::TimeSpan::FromMinutes(1440LL + avgSessionStartMinute + deltaMinutes);
    if (fire <= now) {
        const std::int64_t behind = (now - fire).Ticks();
        // A strongly negative delta can land in the past. At 10 March 15:00, a start of 60 and a
        // delta of -2880 give 9 March 01:00, which is 38 hours behind; one whole day plus one
        // moves it to 11 March 01:00. The extra day also makes the result strictly later than now
        // when the two are equal.
        fire = fire + Engine::TimeSpan::FromDays(behind / Engine::TimeSpan::TicksPerDay + 1);
    }
    return fire;
}

}  // namespace Kovrin::Tamber::Tools
