/*
 * Keeps requested notifications in _held until a frame finds them due, then passes them to the
 * desktop service and tracks them in _shown until they close. The public send methods all end in
 * Hold, which stores nothing without a bus, so Init has to connect first. Init also makes the
 * instance Current() and registers OnFrame, which calls Update with local time. Two identifiers
 * are in play: the caller's uniqueId, used to replace and cancel, and the service's id, which keys
 * _shown and arrives later through a callback.
 */
#include "Tamber/Notifications/NotificationManagerLinux.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Build.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/Log.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace {

constexpr const char* LINUX_TAG = "NOTIFICATION";

const Engine::TypeRegistrar<NotificationManagerLinux, BaseNotificationManager> linuxNotificationsType{
    "Kovrin.Tamber.Tools.Internal.NotificationManagerLinux", "Tamber.Linux"};

// The back-end the frame check serves: the one initialised last and still alive.
NotificationManagerLinux*& Current() {
    // Handed out by reference, because Init and the destructor assign through it.
    static NotificationManagerLinux* current = nullptr;
    return current;
}

}  // namespace

NotificationManagerLinux::~NotificationManagerLinux() {
    // A later instance may have taken over in its own Init; its registration must survive this
    // one's end.
    if (Current() == this) Current() = nullptr;
    // The bus callbacks capture this and use _shown. Left to member order, _shown would be
    // destroyed before _bus, so the bus is dropped explicitly first.
    _bus.reset();
}

void NotificationManagerLinux::Init() {
    if (!Enabled()) return;
    std::string why;
    std::unique_ptr<DesktopNotificationBus> bus = DesktopNotificationBus::Connect(why);
    // A service the bus starts on demand counts: the first notification starts it.
    if (bus && !bus->ServiceRunning() && !bus->ServiceActivatable()) {
        why = "no notification service on the session bus";
        bus.reset();
    }
    if (!bus) {
        // A failed connection and a missing service both end here with _bus empty, which turns
        // Hold, Update and CancelDisplayed into no-ops.
        Core::Log::Info(LINUX_TAG, "Desktop notifications are off: " + why);
        return;
    }
    _bus = std::move(bus);
    _bus->onAction = [this](std::uint32_t id, const std::string&) {
        // _shown has entries for this instance's own notifications, so an action on any other id
        // is ignored.
        const auto shown = _shown.find(id);
        if (shown == _shown.end()) return;
        // Copied because handling the click may lead to Cancel, which erases the entry the
        // reference points into.
        const std::string intent = shown->second.intent;
        NotificationManager::OnNotificationReceived(intent);
    };
    _bus->onClosed = [this](std::uint32_t id) { _shown.erase(id); };
    Current() = this;
    // Removing before adding keeps a repeated Init from registering OnFrame twice.
    Core::BaseCallbackHost::RemoveUpdateListener(ENGINE_STATIC_CALLBACK(NotificationManagerLinux::OnFrame));
    Core::BaseCallbackHost::AddUpdateListener(ENGINE_STATIC_CALLBACK(NotificationManagerLinux::OnFrame));
    Core::Log::Info(LINUX_TAG, "Desktop notifications are on");
}

void NotificationManagerLinux::OnFrame() {
    if (NotificationManagerLinux* current = Current()) current->Update(Engine::Time::LocalNow());
}

void NotificationManagerLinux::Update(const Engine::DateTime& now) {
    if (!_bus) return;
    // Answers are delivered before _held is walked, so a click handler that cancels or sends
    // something changes the list before the loop holds iterators into it.
    _bus->Pump();
    // Due entries are moved out first: the second loop pushes repeating ones back into _held,
    // which would invalidate iterators of a loop still running over it.
    std::vector<Held> due;
    for (auto it = _held.begin(); it != _held.end();) {
        if (it->fireTime <= now) {
            due.push_back(std::move(*it));
            it = _held.erase(it);
        } else {
            ++it;
        }
    }
    for (Held& held : due) {
        Show(held);
        if (held.repeatDays <= 0) continue;
        // The next firing after now; firings missed meanwhile (the computer asleep) are not made up.
        const Engine::TimeSpan step = Engine::TimeSpan::FromDays(held.repeatDays);
        while (held.fireTime <= now) held.fireTime = held.fireTime + step;
        // Example: due Monday 09:00, daily, first checked Wednesday 10:00. It is shown once, then
        // stepped past Tuesday and Wednesday to Thursday 09:00. A fire time equal to now is
        // stepped too, or the next frame would show it again.
        _held.push_back(std::move(held));
    }
}

void NotificationManagerLinux::Show(const Held& held) {
    const Engine::BuildInfo& build = Engine::BuildInfo::Current();
    // The callback takes copies, since held belongs to Update's local list and may be gone when
    // the service answers.
    const std::int32_t uniqueId = held.uniqueId;
    const std::string intent = held.intent;
    _bus->Show(build.productName, build.identifier, held.title, held.text, build.identifier, held.picture,
               [this, uniqueId, intent](std::uint32_t id) {
                   // An id of 0 is not recorded, so there is nothing for a click or Cancel to
                   // find.
                   if (id != 0) _shown[id] = Shown{uniqueId, intent};
               });
}

void NotificationManagerLinux::Hold(Held held) {
    if (!_bus) return;
    // A request made again under the same identifier replaces the one held.
    std::erase_if(_held, [&held](const Held& other) { return other.uniqueId == held.uniqueId; });
    _held.push_back(std::move(held));
}

// Held notifications are untouched and still fire at their time.
void NotificationManagerLinux::CancelDisplayed() {
    if (!_bus) return;
    for (const auto& [id, shown] : _shown) _bus->Close(id);
    _shown.clear();
}

void NotificationManagerLinux::SendSingleNotificationInternal(const std::string& title, const std::string& text,
                                                              const Engine::DateTime& fireTime,
                                                              const std::string& intent, std::int32_t uniqueId,
                                                              const std::string& bigPicturePath) {
    Hold({uniqueId, title, text, intent, bigPicturePath, fireTime, 0});
}

void NotificationManagerLinux::SendRepeatingNotificationInternal(const std::string& title, const std::string& text,
                                                                 int repeatInterval, int deltaMinutes,
                                                                 int avgSessionStartMinute, const std::string& intent,
                                                                 std::int32_t uniqueId,
                                                                 const std::string& bigPicturePath) {
    // The relative form fixes its first firing against local now and then shares the path of the
    // absolute one.
    SendRepeatingNotificationInternal(title, text, repeatInterval,
                                      FirstFireTime(Engine::Time::LocalNow(), deltaMinutes, avgSessionStartMinute),
                                      intent, uniqueId, bigPicturePath);
}

void NotificationManagerLinux::SendRepeatingNotificationInternal(const std::string& title, const std::string& text,
                                                                 int repeatInterval,
                                                                 const Engine::DateTime& fireTime,
                                                                 const std::string& intent, std::int32_t uniqueId,
                                                                 const std::string& bigPicturePath) {
    // Held reads 0 as "once", so an interval of 0 or less is raised to 1 day to stay repeating.
    Hold({uniqueId, title, text, intent, bigPicturePath, fireTime, std::max(repeatInterval, 1)});
}

void NotificationManagerLinux::Cancel(std::int32_t uniqueId) {
    BaseNotificationManager::Cancel(uniqueId);
    std::erase_if(_held, [uniqueId](const Held& held) { return held.uniqueId == uniqueId; });
    // The map is keyed by the service's id, so the whole of it is searched. Several entries can
    // match, for instance a repeating notification still on screen from two firings.
    for (auto it = _shown.begin(); it != _shown.end();) {
        if (it->second.uniqueId == uniqueId) {
            if (_bus) _bus->Close(it->first);
            it = _shown.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Kovrin::Tamber::Tools::Internal
