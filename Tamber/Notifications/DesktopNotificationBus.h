#pragma once
// The desktop's notification service (org.freedesktop.Notifications on the session bus), reached over GDBus on a
// connection of our own: shows a notification, closes one, and reports the ones the user clicked or that were
// closed.
//
//   auto bus = DesktopNotificationBus::Connect(why);     // null when there is no session bus
//   if (bus && (bus->ServiceRunning() || bus->ServiceActivatable())) ...
//   bus->Show(appName, desktopEntry, title, body, icon, picturePath, [](std::uint32_t id) { ... });
//   bus->Pump();                                          // once per frame: delivers replies and signals
//
// The session bus is the one DBUS_SESSION_BUS_ADDRESS names, else the user's bus socket $XDG_RUNTIME_DIR/bus; no bus
// is ever started for us. Every call to the service is asynchronous, so a slow or absent service never holds a frame
// up; its replies and signals are delivered by Pump on the calling thread. A failed call is logged once and
// otherwise ignored. The connection does not end the process when the bus goes away. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Kovrin::Tamber::Tools::Internal {

class DesktopNotificationBus {
public:
    static constexpr const char* ServiceName = "org.freedesktop.Notifications";
    static constexpr const char* ServicePath = "/org/freedesktop/Notifications";
    // The action key of a click on the notification's body.
    static constexpr const char* DefaultAction = "default";

    // The session bus address as described above; none when there is none.
    static std::optional<std::string> SessionBusAddress();
    // A connection to the session bus, or null with the reason in `why`.
    static std::unique_ptr<DesktopNotificationBus> Connect(std::string& why);
    // A connection to the bus at `address`, or null with the reason in `why`.
    static std::unique_ptr<DesktopNotificationBus> ConnectTo(const std::string& address, std::string& why);

    ~DesktopNotificationBus();
    DesktopNotificationBus(const DesktopNotificationBus&) = delete;
    DesktopNotificationBus& operator=(const DesktopNotificationBus&) = delete;

    // Whether some program owns the service's name now, or the bus starts one on the first call (the name is
    // activatable); asked of the bus, waiting at most a second each.
    bool ServiceRunning();
    bool ServiceActivatable();

    // Shows a notification with a click action; `shown` hears the service's identifier of it. `appName` names the
    // program, `desktopEntry` its desktop entry (without ".desktop"), `picturePath` an image file or nothing.
    void Show(const std::string& appName, const std::string& desktopEntry, const std::string& title,
              const std::string& body, const std::string& icon, const std::string& picturePath,
              std::function<void(std::uint32_t id)> shown);
    void Close(std::uint32_t id);

    // Delivers what has arrived: replies to Show, and the service's signals to the handlers below.
    void Pump();

    // The user clicked the notification `id` (the action's key, DefaultAction for the body).
    std::function<void(std::uint32_t id, const std::string& action)> onAction;
    // The notification `id` went away (expired, dismissed, closed).
    std::function<void(std::uint32_t id)> onClosed;

    struct State;

private:
    explicit DesktopNotificationBus(std::shared_ptr<State> state);
    std::shared_ptr<State> _state;
};

}  // namespace Kovrin::Tamber::Tools::Internal
