// Local notifications on Linux against a notification service of the test's own on a private session bus (a
// dbus-daemon started here, listening on a socket in a temporary folder): what is due now and what falls due later
// both reach the service with their title and body, a click comes back as the notification's intent, a cancel closes
// it; with no bus, or a bus where nothing owns the service's name, every request is accepted and nothing fails, and a
// service the bus fails to start is logged once.

#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Runtime/Time.h"
#include "Tamber/Notifications/NotificationManager.h"
#include "Tamber/Notifications/NotificationManagerLinux.h"
#include "tests/tamber_core/SdkTestFixture.h"

// POSIX leaves the declaration of this variable to the program. It hands the test's own
// environment on to the spawned daemon.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace Kovrin::Tamber::Tools;
using Internal::NotificationManagerLinux;

// Looks at two fixed places and not along PATH. An empty result makes SetUp skip the tests.
std::optional<std::string> FindDaemon() {
    for (const char* path : {"/usr/bin/dbus-daemon", "/bin/dbus-daemon"}) {
        if (::access(path, X_OK) == 0) return std::string(path);
    }
    return std::nullopt;
}

// A message bus of the test's own, on a socket in its folder, with the desktop session's rules and no service it
// starts but those the test writes (a broken notification service with `brokenService`); stopped with the object.
class PrivateBus {
public:
    // Writes the configuration, starts the daemon and waits for its socket. Failure is not thrown:
    // it shows as an empty address, which the caller must check before using the bus.
    explicit PrivateBus(const std::string& daemon, bool brokenService = false) {
        const fs::path socket = _dir.Path() / "bus";
        const fs::path services = _dir.Path() / "services";
        fs::create_directories(services);
        if (brokenService) {
            // /bin/false exits at once with a failure, so the bus lists the name as one it can
            // start, but every start fails. The temporary stream closes at the end of the
            // statement, so the file is complete before the daemon reads it.
            std::ofstream(services / "org.freedesktop.Notifications.service")
                << "[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/bin/false\n";
        }
        const fs::path config = _dir.Path() / "bus.conf";
        // The one service folder named here is the test's own, so services installed on the
        // machine can't be started by this bus. The policy lets any client own any name, which the
        // recording service needs to take the notification name.
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                 "<busconfig><type>session</type><listen>unix:path="
                              << socket.string() << "</listen><auth>EXTERNAL</auth><servicedir>" << services.string()
                              << "</servicedir><policy context=\"default\"><allow send_destination=\"*\" "
                                 "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                                 "</busconfig>\n";
        // Needs a name of its own, since argv keeps a pointer into it until the spawn.
        const std::string configArg = "--config-file=" + config.string();
        // With --nofork the daemon stays the direct child, so _pid is the process to stop and to
        // wait for. The casts only satisfy the parameter type, as posix_spawn doesn't write to the
        // arguments, and the null pointer ends the list.
        std::vector<char*> argv{const_cast<char*>(daemon.c_str()), const_cast<char*>(configArg.c_str()),
                                const_cast<char*>("--nofork"), const_cast<char*>("--nopidfile"), nullptr};
        // Its complaints about the process's limits are of no interest here.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns an error number and may leave _pid undefined on failure. Resetting
        // it to -1 skips the wait below and the kill in the destructor.
        if (::posix_spawn(&_pid, daemon.c_str(), &quiet, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&quiet);
        // The socket's appearance is the sign that the daemon is up. 500 rounds of 10 ms wait at
        // most about five seconds, and a failed spawn doesn't wait at all.
        for (int i = 0; i < 500 && _pid > 0 && !fs::exists(socket); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fs::exists(socket)) address = "unix:path=" + socket.string();
    }
    // The guard matters, because kill with 0 or -1 signals a whole group of processes. Waiting for
    // the child leaves no zombie and makes sure that the daemon has ended before _dir, destroyed
    // after this body, goes away.
    ~PrivateBus() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        ::waitpid(_pid, nullptr, 0);
    }
    // A copy would stop the same process a second time.
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    std::string address;  // empty when the daemon did not start

private:
    Engine::Testing::TempDir _dir;
    pid_t _pid = -1;
};

// The notification service: owns the name on the bus, answers Notify with growing identifiers and records what it
// was asked, on a thread and main loop of its own.
class RecordingNotificationService {
public:
    // One Notify call as it arrived. The actions are a flat list in which a key and its label
    // alternate, and desktopEntry stays empty when the hint is missing.
    struct Notice {
        std::uint32_t id;
        std::string appName, icon, title, body, desktopEntry;
        std::vector<std::string> actions;
    };

    // Connects, registers the object and takes the name synchronously on the calling thread, and
    // starts the service thread last. Once the constructor returns, owned is final and a back-end
    // that looks for the service finds it ready.
    explicit RecordingNotificationService(const std::string& address) {
        _context = g_main_context_new();
        _loop = g_main_loop_new(_context, FALSE);
        // GDBus delivers an object's calls to the context that was the thread's default at
        // registration. With the private context pushed here, OnMethod runs on the service thread
        // and not in the test's frames.
        g_main_context_push_thread_default(_context);
        GError* error = nullptr;
        // A connection of the service's own, not the shared session one, so that service and
        // back-end meet on the bus as two clients although they live in one process.
        _connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        if (_connection) {
            // Losing the bus must not end the test process.
            g_dbus_connection_set_exit_on_close(_connection, FALSE);
            // GDBus checks incoming calls against this description before it passes them on.
            // OnMethod can therefore unpack its arguments without checking their types, and a
            // method not listed here gets an error reply without reaching it.
            static const char* xml =
                "<node><interface name='org.freedesktop.Notifications'>"
                "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
                "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
                "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
                "<arg type='u' direction='out'/></method>"
                "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
                "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
                "<signal name='NotificationClosed'><arg type='u'/><arg type='u'/></signal>"
                "</interface></node>";
            _node = g_dbus_node_info_new_for_xml(xml, nullptr);
            static const GDBusInterfaceVTable vtable{&OnMethod, nullptr, nullptr, {}};
            // The object is registered before the name is requested, so whoever finds the name
            // also finds the object. The raw this pointer is why the destructor ends the thread
            // before any member goes.
            g_dbus_connection_register_object(_connection, "/org/freedesktop/Notifications", _node->interfaces[0],
                                              &vtable, this, nullptr, nullptr);
            // Waits at most 2000 ms. With no reply, or with an answer other than 1, owned stays
            // false.
            GVariant* reply = g_dbus_connection_call_sync(
                _connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"),
                G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
            if (reply) {
                std::uint32_t answer = 0;
                g_variant_get(reply, "(u)", &answer);
                owned = answer == 1;
                g_variant_unref(reply);
            }
        } else {
            // Without a connection the object is still complete: the thread runs an idle loop,
            // owned is false and the destructor passes over the null pointers.
            g_error_free(error);
        }
        g_main_context_pop_thread_default(_context);
        // Started after all the setup, so the thread sees finished members without a lock.
        _thread = std::thread([this] {
            g_main_context_push_thread_default(_context);
            g_main_loop_run(_loop);
            g_main_context_pop_thread_default(_context);
        });
    }
    // The loop is stopped and the thread joined first, so no OnMethod call can be running while
    // the connection, the node and the context are released.
    ~RecordingNotificationService() {
        g_main_loop_quit(_loop);
        _thread.join();
        if (_connection) {
            g_dbus_connection_close_sync(_connection, nullptr, nullptr);
            g_object_unref(_connection);
        }
        if (_node) g_dbus_node_info_unref(_node);
        g_main_loop_unref(_loop);
        g_main_context_unref(_context);
    }
    RecordingNotificationService(const RecordingNotificationService&) = delete;
    RecordingNotificationService& operator=(const RecordingNotificationService&) = delete;

    // Returns a copy made under the lock, since the service thread may be adding to the list while
    // the test reads.
    std::vector<Notice> Notices() const {
        std::lock_guard lock(_mutex);
        return _notices;
    }
    // The service's own identifiers, in the order in which the close requests came.
    std::vector<std::uint32_t> Closed() const {
        std::lock_guard lock(_mutex);
        return _closed;
    }
    // The user clicks the notification's body.
    void Click(std::uint32_t id) {
        // With no destination named, the signal goes to every client that listens for it.
        // "default" is the key of the action behind a click on the notification's body, and it
        // must be among the actions sent with Notify.
        g_dbus_connection_emit_signal(_connection, nullptr, "/org/freedesktop/Notifications",
                                      "org.freedesktop.Notifications", "ActionInvoked",
                                      g_variant_new("(us)", id, "default"), nullptr);
        // Blocks until the signal has been written out, so it is on its way when Click returns.
        g_dbus_connection_flush_sync(_connection, nullptr, nullptr);
    }

    bool owned = false;

private:
    // Runs on the service thread and holds the lock for the whole call, so a reader never sees a
    // half-recorded request. It is static because GDBus takes a plain function; the object comes
    // back through data.
    static void OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                         GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<RecordingNotificationService*>(data);
        std::lock_guard lock(self->_mutex);
        if (g_strcmp0(method, "Notify") == 0) {
            const gchar *app = nullptr, *icon = nullptr, *title = nullptr, *body = nullptr;
            std::uint32_t replaces = 0;
            GVariantIter* actions = nullptr;
            GVariant* hints = nullptr;
            std::int32_t timeout = 0;
            // The "&s" texts point into parameters and are not freed; they are valid only until
            // the call ends, so Notice copies them. The iterator and the hints are owned here and
            // must be released.
            g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &title, &body, &actions, &hints,
                          &timeout);
            // The identifier is raised before use: the first notice gets 1, the second 2. The
            // replaces argument is read but not acted on, so an update would show up as another
            // notice.
            Notice notice{++self->_lastId, app, icon, title, body, {}, {}};
            const gchar* action = nullptr;
            while (g_variant_iter_next(actions, "&s", &action)) notice.actions.emplace_back(action);
            g_variant_iter_free(actions);
            const gchar* entry = nullptr;
            // A missing key, or one of another type, leaves the field empty. The text belongs to
            // hints, so it is copied before hints is released.
            if (g_variant_lookup(hints, "desktop-entry", "&s", &entry)) notice.desktopEntry = entry;
            g_variant_unref(hints);
            self->_notices.push_back(notice);
            // The notice is recorded before the reply leaves. A test can therefore see it while
            // the back-end doesn't yet know its identifier, which is why the click test settles
            // first.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", notice.id));
        } else {
            // CloseNotification is the one other method in the description, so no name check is
            // needed here.
            std::uint32_t id = 0;
            g_variant_get(parameters, "(u)", &id);
            self->_closed.push_back(id);
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    GMainContext* _context = nullptr;
    GMainLoop* _loop = nullptr;
    GDBusConnection* _connection = nullptr;
    GDBusNodeInfo* _node = nullptr;
    std::thread _thread;
    // Guards _notices, _closed and _lastId, which the service thread writes. It is mutable so that
    // the const readers can lock it.
    mutable std::mutex _mutex;
    std::vector<Notice> _notices;
    std::vector<std::uint32_t> _closed;
    std::uint32_t _lastId = 0;
};

// Sets the session bus the program finds, for the test's length.
class SessionBusScope {
public:
    // An empty optional removes the variable. Both are set together because GLib, when no address
    // is given, looks for a socket named "bus" in the runtime folder, and the machine's real
    // session could be found there. The scope must exist before NotificationManager::Init looks
    // for the bus.
    SessionBusScope(std::optional<std::string> address, std::optional<std::string> runtimeDir) {
        Save("DBUS_SESSION_BUS_ADDRESS", address);
        Save("XDG_RUNTIME_DIR", runtimeDir);
    }
    // A variable that was not set before is removed again and not left behind as an empty text.
    ~SessionBusScope() {
        for (const auto& [name, value] : _saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    SessionBusScope(const SessionBusScope&) = delete;
    SessionBusScope& operator=(const SessionBusScope&) = delete;

private:
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    void Save(const std::string& name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name.c_str());
        _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// Gives each test a fresh private bus, and helpers that run engine frames while the service
// answers on its own thread in real time. Tests build the service and the environment scope as
// locals, so these end before the bus does.
class DesktopNotificationTest : public Testing::SdkTest {
protected:
    void SetUp() override {
        const auto daemon = FindDaemon();
        // A skip or a failed assertion in SetUp keeps the test body from running, so the bodies
        // may use _bus without checking it.
        if (!daemon) {
            GTEST_SKIP() << "dbus-daemon is not installed (Debian's dbus-daemon package; scripts/setup installs it)";
        }
        _bus.emplace(*daemon);
        ASSERT_FALSE(_bus->address.empty()) << "the private dbus-daemon did not start";
    }

    // Throws instead of returning null, so that a wrong back-end fails the test with a clear
    // message.
    NotificationManagerLinux& Backend() {
        auto* backend = dynamic_cast<NotificationManagerLinux*>(&NotificationManager::Instance());
        if (!backend) throw std::runtime_error("the back-end is not the Linux one");
        return *backend;
    }
    // Frames of `seconds` each until `done` holds, for at most five seconds of real time (the service answers on
    // its own thread).
    bool StepUntil(const std::function<bool()>& done, double seconds = 1.0 / 60) {
        // The limit is in real time, apart from the engine time that the frames advance. The
        // condition is tested first, so no frame runs when it already holds.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Engine time moves on with every round. At 2 ms of sleep a full wait is at most about
            // 2500 frames, some 42 s at the default length, so a request that must not fall due
            // during a wait has to lie further ahead than that.
            driver.Step(1, seconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Waits for no condition. It runs 20 frames over at least 100 ms, which gives replies time to
    // come back and unwanted extra notifications time to show themselves.
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            driver.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Counted from the engine's clock at the moment of the call, so 0 means due now.
    static Engine::DateTime InMinutes(double minutes) { return Engine::Time::LocalNow().AddMinutes(minutes); }

    std::optional<PrivateBus> _bus;
};

TEST_F(DesktopNotificationTest, WhatIsDueNowAndWhatFallsDueLaterReachTheServiceWithTitleAndBody) {
    // The order matters: the service owns its name and the environment points to the private bus
    // before Init looks for a service.
    RecordingNotificationService service(_bus->address);
    ASSERT_TRUE(service.owned);
    SessionBusScope scope(_bus->address, std::nullopt);
    NotificationManager::Init();
    ASSERT_TRUE(Backend().Connected()) << "the back-end found no service";

    const std::int32_t now =
        NotificationManager::CreateSingleNotification("Daily gift", "Your gift is waiting", InMinutes(0), "gift_now");
    const std::int32_t later = NotificationManager::CreateSingleNotification(
        "Come back", "A new gift in an hour", InMinutes(60), "daily_gift_reminder");
    // Falls due first after 30 minutes and then again every day, the interval being 1.
    const std::int32_t daily = NotificationManager::CreateRepeatingNotification(
        "Every day", "Today's puzzle", InMinutes(30), 1, "daily_puzzle");
    ASSERT_NE(now, 0);
    ASSERT_NE(later, 0);
    ASSERT_NE(daily, 0);

    // Waits for the first arrival, then settles, so that a second one sent by mistake would be
    // counted below.
    ASSERT_TRUE(StepUntil([&] { return service.Notices().size() == 1; }));
    Settle();
    std::vector<RecordingNotificationService::Notice> notices = service.Notices();
    ASSERT_EQ(notices.size(), 1u) << "only what is due now";
    EXPECT_EQ(notices[0].title, "Daily gift");
    EXPECT_EQ(notices[0].body, "Your gift is waiting");
    EXPECT_EQ(notices[0].appName, "Lexaline");
    EXPECT_EQ(notices[0].icon, "com.kovrin.lexaline");
    EXPECT_EQ(notices[0].desktopEntry, "com.kovrin.lexaline");
    // One action, given as key and label. Its key is the one that Click sends back.
    EXPECT_EQ(notices[0].actions, (std::vector<std::string>{"default", "Lexaline"}));

    // Half an hour on the daily one fires, an hour on the reminder; a day on, the daily one again, once.
    struct Step {
        double seconds;
        std::vector<std::string> newTitles;
    };
    // Counted from the start, the steps end at about 31, 61 and 1501 minutes. The daily one is due
    // at 30 and 1470, the reminder at 60, so each step passes exactly one due time.
    const Step steps[] = {{31 * 60, {"Every day"}}, {30 * 60, {"Come back"}}, {24 * 3600, {"Every day"}}};
    // The gift that was due at once has already arrived.
    std::size_t seen = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.seconds);
        driver.Step(1, step.seconds);
        // The wait accepts more than was expected, so a surplus notification fails the exact count
        // below instead of looking like a timeout.
        ASSERT_TRUE(StepUntil([&] { return service.Notices().size() >= seen + step.newTitles.size(); }));
        Settle();
        notices = service.Notices();
        ASSERT_EQ(notices.size(), seen + step.newTitles.size());
        for (std::size_t i = 0; i < step.newTitles.size(); ++i) EXPECT_EQ(notices[seen + i].title, step.newTitles[i]);
        seen = notices.size();
    }
    EXPECT_EQ(notices[1].body, "Today's puzzle");
    EXPECT_EQ(notices[2].body, "A new gift in an hour");
    // The two single notifications are no longer held once sent.
    EXPECT_EQ(Backend().HeldCount(), 1u) << "the daily one is held for tomorrow";
}

TEST_F(DesktopNotificationTest, AClickReachesTheIntentsListenerAndACancelClosesTheNotification) {
    RecordingNotificationService service(_bus->address);
    ASSERT_TRUE(service.owned);
    SessionBusScope scope(_bus->address, std::nullopt);
    NotificationManager::Init();
    std::vector<std::string> opened;
    NotificationManager::AddIntentListener(
        "daily_gift_reminder", Listener<>::Function::Lambda([&] { opened.push_back("reminder"); }, "Opened"), false);

    const std::int32_t id =
        NotificationManager::CreateSingleNotification("Gift", "Ready", InMinutes(0), "daily_gift_reminder");
    ASSERT_TRUE(StepUntil([&] { return service.Notices().size() == 1; }));
    Settle();  // the service's identifier has come back
    // Uses the service's identifier, which is not the one that CreateSingleNotification returned.
    // The back-end has to find the intent from it.
    service.Click(service.Notices()[0].id);
    ASSERT_TRUE(StepUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<std::string>{"reminder"});

    NotificationManager::CancelNotification(id);
    ASSERT_TRUE(StepUntil([&] { return !service.Closed().empty(); }));
    // The cancel was given the manager's identifier, and the close request must carry the
    // service's.
    EXPECT_EQ(service.Closed(), std::vector<std::uint32_t>{service.Notices()[0].id});

    // Cancelled before its time: never shown.
    const std::int32_t later = NotificationManager::CreateSingleNotification("Later", "Not shown", InMinutes(5), "x");
    NotificationManager::CancelNotification(later);
    // One frame of ten minutes jumps well past the due time of five.
    driver.Step(1, 600);
    Settle();
    EXPECT_EQ(service.Notices().size(), 1u);
}

// No service: the requests are accepted as the placeholder accepts them, the frames run, nothing is sent.
TEST_F(DesktopNotificationTest, WithoutAServiceEveryRequestIsAcceptedAndNothingFails) {
    // An existing folder without a socket in it, so looking for the bus there finds nothing.
    Engine::Testing::TempDir emptyRuntime;
    struct Case {
        const char* name;
        std::optional<std::string> address;
        std::optional<std::string> runtimeDir;
    };
    const Case cases[] = {
        {"a bus where nothing owns the name", _bus->address, std::nullopt},
        {"no session bus at all", std::nullopt, emptyRuntime.String()},
        {"an address where no bus listens", "unix:path=" + (emptyRuntime.Path() / "none").string(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the manager of the previous case, so that Init looks for a bus again under this
        // case's environment. The scope inside the loop restores the variables before the next
        // round.
        Kovrin::Tamber::Core::StaticState::ResetAllForTesting();
        log.Clear();
        SessionBusScope scope(c.address, c.runtimeDir);
        NotificationManager::Init();
        EXPECT_FALSE(Backend().Connected());
        EXPECT_TRUE(log.Contains("Desktop notifications are off: ")) << c.name;
        EXPECT_EQ(NotificationManager::GetPermissionStatus(), NotificationStatus::Accepted);
        EXPECT_NE(NotificationManager::CreateSingleNotification("T", "now", InMinutes(0), "x"), 0);
        EXPECT_NE(NotificationManager::CreateSingleNotification("T", "later", InMinutes(1), "x"), 0);
        EXPECT_NE(NotificationManager::CreateRepeatingNotification("T", "daily", 1, 0, "x"), 0);
        // Three frames of 120 s pass the due time of the request set for one minute ahead.
        driver.Step(3, 120);
        // Accepted requests are not stored up for a service that might appear later.
        EXPECT_EQ(Backend().HeldCount(), 0u);
    }
}

// A service the bus starts on demand counts as one; when starting it fails, that is logged once and nothing else
// happens.
TEST_F(DesktopNotificationTest, AServiceThatFailsToStartIsLoggedOnceAndNothingFails) {
    // A second bus beside the fixture's. FindDaemon can't be empty here, since SetUp would have
    // skipped the test.
    PrivateBus bus(*FindDaemon(), true);
    ASSERT_FALSE(bus.address.empty());
    SessionBusScope scope(bus.address, std::nullopt);
    NotificationManager::Init();
    // Nobody owns the name yet; that the bus knows how to start it is enough.
    ASSERT_TRUE(Backend().Connected()) << "an activatable service counts";
    EXPECT_NE(NotificationManager::CreateSingleNotification("A", "first", InMinutes(0), "x"), 0);
    // Two requests are needed to show that the failure is logged once and not per request.
    EXPECT_NE(NotificationManager::CreateSingleNotification("B", "second", InMinutes(0), "x"), 0);
    // Counts the lines, because Contains could not tell one from two.
    const auto failures = [&] {
        const auto lines = log.AllTexts();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("The desktop's notification service did not answer: ") != std::string::npos;
        });
    };
    ASSERT_TRUE(StepUntil([&] { return failures() > 0; }));
    Settle();
    EXPECT_EQ(failures(), 1);
    EXPECT_EQ(Backend().HeldCount(), 0u);
}

}  // namespace
