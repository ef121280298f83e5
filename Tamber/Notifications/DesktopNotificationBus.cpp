/*
 * Shows and closes desktop notifications over D-Bus with GIO. ConnectTo opens a connection with
 * its own main context and subscribes to the service's two signals; Show and Close then send calls
 * without waiting. Replies and signals queue on that context until Pump turns it, so the callbacks
 * run inside Pump, on its caller's thread. A shared State links the GIO callbacks to the bus
 * object, and its closing flag and owner pointer stop deliveries once destruction starts.
 */
#include "Tamber/Notifications/DesktopNotificationBus.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cstdlib>
#include <utility>

#include "Tamber/Core/Log.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace {

constexpr const char* BUS_TAG = "NOTIFICATION";
constexpr const char* INTERFACE = "org.freedesktop.Notifications";
// How long a call to the service may take before it counts as failed.
constexpr int CALL_TIMEOUT_MS = 5000;

// Runs the calls made within its scope with their replies delivered to `context`.
class ContextScope {
public:
    // GIO delivers a reply or signal to the context that was the thread's default when the call or
    // subscription was made, so the scope must enclose that step. Without it the events would go
    // to another context, which Pump does not turn.
    explicit ContextScope(GMainContext* context) : _context(context) { g_main_context_push_thread_default(_context); }
    ~ContextScope() { g_main_context_pop_thread_default(_context); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    GMainContext* _context;
};

// Takes ownership of the error: the message is copied before the error is freed, so the caller
// must not touch the error afterwards.
std::string TakeMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

}  // namespace

struct DesktopNotificationBus::State {
    GMainContext* context = nullptr;
    GDBusConnection* connection = nullptr;
    GCancellable* cancellable = nullptr;
    guint actionSubscription = 0;
    guint closedSubscription = 0;
    // Calls sent whose OnCallDone has not run yet; the destructor turns the context until this
    // reaches zero or its turn limit.
    int outstanding = 0;
    bool closing = false;
    // Limits the log to one failure per connection, so an absent service does not add a line for
    // each notification.
    bool failureLogged = false;
    DesktopNotificationBus* owner = nullptr;
};

namespace {

using State = DesktopNotificationBus::State;

// Travels through GIO as the call's user data, one per call. The weak pointer keeps a pending
// reply from prolonging the State's life.
struct PendingCall {
    std::weak_ptr<State> state;
    std::function<void(std::uint32_t)> shown;
};

void OnCallDone(GObject* source, GAsyncResult* result, gpointer data) {
    // Takes back the ownership given up in Show or Close, so that each return path frees the
    // record.
    std::unique_ptr<PendingCall> call(static_cast<PendingCall*>(data));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    const std::shared_ptr<State> state = call->state.lock();
    // Counted down before the result is examined, as failed and cancelled calls must also release
    // the waiting destructor.
    if (state) --state->outstanding;
    if (!reply) {
        // Must be tested before TakeMessage frees the error. Cancellation is the normal end of
        // calls at destruction and is not logged.
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        const std::string message = TakeMessage(error);
        if (state && !cancelled && !state->failureLogged) {
            state->failureLogged = true;
            Core::Log::Info(BUS_TAG, "The desktop's notification service did not answer: " + message);
        }
        return;
    }
    std::uint32_t id = 0;
    // The reply to Close carries no number, so it fails this type check and the id stays 0.
    if (g_variant_is_of_type(reply, G_VARIANT_TYPE("(u)"))) g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    if (state && !state->closing && call->shown) call->shown(id);
}

// Receives the State as a raw pointer, which relies on the destructor unsubscribing and draining
// the context before it lets the State go.
void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal, GVariant* parameters,
              gpointer data) {
    auto* state = static_cast<State*>(data);
    if (state->closing || !state->owner) return;
    DesktopNotificationBus& bus = *state->owner;
    if (g_strcmp0(signal, "ActionInvoked") == 0 && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
        std::uint32_t id = 0;
        const gchar* action = nullptr;
        // The "&s" format borrows the string from the parameters: it needs no freeing, but the
        // pointer ends with them.
        g_variant_get(parameters, "(u&s)", &id, &action);
        if (bus.onAction) bus.onAction(id, action ? action : "");
    } else if (g_strcmp0(signal, "NotificationClosed") == 0 &&
               g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
        std::uint32_t id = 0;
        std::uint32_t reason = 0;
        g_variant_get(parameters, "(uu)", &id, &reason);
        if (bus.onClosed) bus.onClosed(id);
    }
}

}  // namespace

// An explicit address wins; an empty variable counts as unset. Otherwise
// XDG_RUNTIME_DIR=/run/user/1000 gives "unix:path=/run/user/1000/bus", provided that a socket
// exists there.
std::optional<std::string> DesktopNotificationBus::SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return std::string(address);
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat info {};
        if (::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return "unix:path=" + socket;
    }
    return std::nullopt;
}

std::unique_ptr<DesktopNotificationBus> DesktopNotificationBus::Connect(std::string& why) {
    const std::optional<std::string> address = SessionBusAddress();
    if (!address) {
        why = "no session bus";
        return nullptr;
    }
    return ConnectTo(*address, why);
}

std::unique_ptr<DesktopNotificationBus> DesktopNotificationBus::ConnectTo(const std::string& address,
                                                                          std::string& why) {
    auto state = std::make_shared<State>();
    state->context = g_main_context_new();
    ContextScope scope(state->context);
    GError* error = nullptr;
    state->connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!state->connection) {
        why = "the session bus '" + address + "' cannot be reached: " + TakeMessage(error);
        g_main_context_unref(state->context);
        state->context = nullptr;
        return nullptr;
    }
    // With this setting on, GIO would end the process when the bus drops the connection.
    g_dbus_connection_set_exit_on_close(state->connection, FALSE);
    state->cancellable = g_cancellable_new();
    // Both subscriptions keep the raw State address; moving the shared_ptr below does not change
    // it.
    state->actionSubscription =
        g_dbus_connection_signal_subscribe(state->connection, nullptr, INTERFACE, "ActionInvoked", ServicePath,
                                           nullptr, G_DBUS_SIGNAL_FLAGS_NONE, OnSignal, state.get(), nullptr);
    state->closedSubscription =
        g_dbus_connection_signal_subscribe(state->connection, nullptr, INTERFACE, "NotificationClosed", ServicePath,
                                           nullptr, G_DBUS_SIGNAL_FLAGS_NONE, OnSignal, state.get(), nullptr);
    return std::unique_ptr<DesktopNotificationBus>(new DesktopNotificationBus(std::move(state)));
}

DesktopNotificationBus::DesktopNotificationBus(std::shared_ptr<State> state) : _state(std::move(state)) {
    _state->owner = this;
}

DesktopNotificationBus::~DesktopNotificationBus() {
    State& state = *_state;
    // Set before the context is turned again, so that replies and signals handled while draining
    // reach no callback.
    state.closing = true;
    state.owner = nullptr;
    g_cancellable_cancel(state.cancellable);
    g_dbus_connection_signal_unsubscribe(state.connection, state.actionSubscription);
    g_dbus_connection_signal_unsubscribe(state.connection, state.closedSubscription);
    // The calls still out end as cancelled; their replies are taken here, so that nothing is left for a context
    // that is about to go.
    for (int turns = 0; state.outstanding > 0 && turns < 1000; ++turns) g_main_context_iteration(state.context, TRUE);
    // Runs whatever else is ready, without blocking, before the connection and context are
    // released.
    while (g_main_context_iteration(state.context, FALSE)) {
    }
    g_dbus_connection_close_sync(state.connection, nullptr, nullptr);
    g_object_unref(state.connection);
    g_object_unref(state.cancellable);
    g_main_context_unref(state.context);
}

// Asks the bus itself, so the question does not start the service. It blocks for up to 1000 ms,
// and a failed call counts as not running.
bool DesktopNotificationBus::ServiceRunning() {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(_state->connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "NameHasOwner",
                                                  g_variant_new("(s)", ServiceName), G_VARIANT_TYPE("(b)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
    if (!reply) {
        Core::Log::Info(BUS_TAG, "The session bus did not say who shows notifications: " + TakeMessage(error));
        return false;
    }
    // GLib writes a full gboolean, which is an int, so a C++ bool must not be passed here.
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

// Tells whether the bus could start the service on demand, which can hold while ServiceRunning is
// false. Blocks for up to 1000 ms as well.
bool DesktopNotificationBus::ServiceActivatable() {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(_state->connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "ListActivatableNames", nullptr,
                                                  G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
    if (!reply) {
        Core::Log::Info(BUS_TAG, "The session bus did not list the services it starts: " + TakeMessage(error));
        return false;
    }
    bool found = false;
    GVariantIter* names = nullptr;
    g_variant_get(reply, "(as)", &names);
    // Borrowed from the reply, which is therefore released only after the loop.
    const gchar* name = nullptr;
    while (!found && g_variant_iter_next(names, "&s", &name)) found = g_strcmp0(name, ServiceName) == 0;
    g_variant_iter_free(names);
    g_variant_unref(reply);
    return found;
}

// Returns before the service has answered. The id arrives through `shown` in a later Pump; when
// the call fails or the bus object is destroyed first, `shown` is not called.
void DesktopNotificationBus::Show(const std::string& appName, const std::string& desktopEntry,
                                  const std::string& title, const std::string& body, const std::string& icon,
                                  const std::string& picturePath, std::function<void(std::uint32_t id)> shown) {
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // Actions are a flat list of key and label pairs, so these two entries make one action:
    // DefaultAction, labelled with the app's name.
    g_variant_builder_add(&actions, "s", DefaultAction);
    g_variant_builder_add(&actions, "s", appName.c_str());
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    if (!desktopEntry.empty()) {
        g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(desktopEntry.c_str()));
    }
    if (!picturePath.empty()) {
        g_variant_builder_add(&hints, "{sv}", "image-path", g_variant_new_string(picturePath.c_str()));
    }
    // The 0 asks for a new notification instead of replacing one, and the -1 leaves the display
    // time to the service. This call consumes both builders, and the D-Bus call below takes over
    // the resulting floating value.
    GVariant* arguments = g_variant_new("(susssasa{sv}i)", appName.c_str(), 0u, icon.c_str(), title.c_str(),
                                        body.c_str(), &actions, &hints, -1);
    ContextScope scope(_state->context);
    ++_state->outstanding;
    g_dbus_connection_call(_state->connection, ServiceName, ServicePath, INTERFACE, "Notify", arguments,
                           G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, CALL_TIMEOUT_MS, _state->cancellable,
                           OnCallDone, new PendingCall{_state, std::move(shown)});
}

// Passes an empty callback, as there is no id to report; the reply only lowers the outstanding
// count or logs a failure.
void DesktopNotificationBus::Close(std::uint32_t id) {
    ContextScope scope(_state->context);
    ++_state->outstanding;
    g_dbus_connection_call(_state->connection, ServiceName, ServicePath, INTERFACE, "CloseNotification",
                           g_variant_new("(u)", id), nullptr, G_DBUS_CALL_FLAGS_NONE, CALL_TIMEOUT_MS,
                           _state->cancellable, OnCallDone, new PendingCall{_state, {}});
}

// Does not block. At most 64 turns run per call, so a burst of events cannot hold the caller for
// long; with 100 turns' worth ready, the rest wait for the next Pump.
void DesktopNotificationBus::Pump() {
    for (int turns = 0; turns < 64 && g_main_context_iteration(_state->context, FALSE); ++turns) {
    }
}

}  // namespace Kovrin::Tamber::Tools::Internal
