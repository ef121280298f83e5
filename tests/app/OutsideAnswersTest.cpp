// The executable against the outside answers it relies on, every peer served on 127.0.0.1 by the test: the server
// time from a real NTP server, the remote configuration over HTTP across three starts, the level --level asks for, a
// data folder it cannot write, a resources folder without the game's resources, and the geolocation it must not look
// up when no address is configured.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRun.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackSocket.h"
#include "tests/support/TestDriver.h"

namespace {

namespace fs = std::filesystem;
using AppTesting::Quote;
using AppTesting::Result;
using AppTesting::RunLexaline;
using Engine::Testing::TempDir;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The value of a preference entry in the data folder's prefs.json ({"s": text}, {"i": number}, ...); none when absent.
std::optional<nlohmann::json> Pref(const fs::path& data, const std::string& key) {
    const nlohmann::json prefs = nlohmann::json::parse(ReadText(data / "prefs.json"), nullptr, false);
    if (!prefs.is_object() || !prefs.contains("entries") || !prefs["entries"].contains(key)) return std::nullopt;
    const nlohmann::json& entry = prefs["entries"][key];
    if (!entry.is_object() || entry.empty()) return std::nullopt;
    return entry.begin().value();
}

// A text preference entry's value; empty when absent or not a text.
std::string PrefText(const fs::path& data, const std::string& key) {
    const std::optional<nlohmann::json> value = Pref(data, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

// The program asks for the time and the geolocation only once the machine has a network: a default route.
bool HasDefaultRoute() {
    std::istringstream routes(ReadText("/proc/net/route"));
    std::string line, interface, destination;
    std::getline(routes, line);
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        if (fields >> interface >> destination && destination == "00000000" && interface != "lo") return true;
    }
    return false;
}

// "MM/dd/yyyy HH:mm:ss", the stored form of a UTC time.
std::string InvariantDate(std::time_t time) {
    std::tm utc{};
    ::gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
    return text;
}

std::optional<std::time_t> ReadInvariantDate(const std::string& text) {
    std::tm utc{};
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &utc.tm_mon, &utc.tm_mday, &utc.tm_year, &utc.tm_hour,
                    &utc.tm_min, &utc.tm_sec) != 6) {
        return std::nullopt;
    }
    utc.tm_mon -= 1;
    utc.tm_year -= 1900;
    return ::timegm(&utc);
}

// A chronyd of the test's own: it serves this machine's time on a free loopback port, as a local stratum-8 source,
// and never sets the clock (-x); its command port and socket are off and its pid file lies in the test's folder.
class LocalChrony {
public:
    static std::string Program() {
        for (const char* path : {"/usr/sbin/chronyd", "/sbin/chronyd"}) {
            if (::access(path, X_OK) == 0) return path;
        }
        return AppTesting::OnPath("chronyd") ? "chronyd" : "";
    }

    explicit LocalChrony(const fs::path& dir) : _log(dir / "chronyd.log") {
        const int fd = Testing::BindLoopbackSocket(SOCK_DGRAM, _port);
        if (fd >= 0) ::close(fd);
        const fs::path config = dir / "chrony.conf";
        std::ofstream(config) << "port " << _port << "\nbindaddress 127.0.0.1\nallow 127.0.0.1\nlocal stratum 8\n"
                              << "cmdport 0\nbindcmdaddress /\npidfile " << (dir / "chronyd.pid").string() << "\n";
        const std::string program = Program();
        const bool root = ::geteuid() == 0;
        _pid = ::fork();
        if (_pid == 0) {
            std::freopen(_log.c_str(), "w", stdout);
            std::freopen(_log.c_str(), "a", stderr);
            // Run as root, it would otherwise change to its own user; as another user it needs -U to start at all.
            if (root) {
                ::execlp(program.c_str(), program.c_str(), "-x", "-d", "-u", "root", "-f", config.c_str(),
                         static_cast<char*>(nullptr));
            } else {
                ::execlp(program.c_str(), program.c_str(), "-x", "-d", "-U", "-f", config.c_str(),
                         static_cast<char*>(nullptr));
            }
            ::_exit(127);
        }
    }
    ~LocalChrony() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        ::waitpid(_pid, nullptr, 0);
    }
    LocalChrony(const LocalChrony&) = delete;
    LocalChrony& operator=(const LocalChrony&) = delete;

    int Port() const { return _port; }
    std::string Log() const { return ReadText(_log); }

    // Whether it gives a synchronised server reply to a client request within 10 s.
    bool Answers() const {
        int port = 0;
        const int fd = Testing::BindLoopbackSocket(SOCK_DGRAM, port);
        if (fd < 0) return false;
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        server.sin_port = htons(static_cast<std::uint16_t>(_port));
        bool answered = false;
        for (int attempt = 0; attempt < 50 && !answered; ++attempt) {
            std::array<std::uint8_t, 48> request{};
            request[0] = 0x1B;
            ::sendto(fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&server), sizeof server);
            pollfd waiting{fd, POLLIN, 0};
            if (::poll(&waiting, 1, 200) <= 0) continue;
            std::array<std::uint8_t, 512> reply{};
            const ssize_t n = ::recv(fd, reply.data(), reply.size(), 0);
            answered = n >= 48 && (reply[0] & 7) == 4 && (reply[0] >> 6) != 3 && reply[1] >= 1 && reply[1] <= 15;
        }
        ::close(fd);
        return answered;
    }

private:
    fs::path _log;
    int _port = 0;
    pid_t _pid = -1;
};

// A temporary no-ads grant queued while the time was unknown waits in the preferences until the clock is a server's:
// whether it was applied tells whether the run took a server time.
void QueueNoAdsGrant(const fs::path& data, int days) {
    fs::create_directories(data);
    const nlohmann::json grant = nlohmann::json::array(
        {{{"d", days}, {"r", 0}, {"t", InvariantDate(std::time(nullptr))}}});
    const nlohmann::json prefs = {{"entries", {{"DUZ.TempNoAds.Pending", {{"s", grant.dump()}}}}}, {"format", 1}};
    std::ofstream(data / "prefs.json") << prefs.dump(1, '\t');
}

TEST(OutsideAnswersTest, TheProgramTakesTheTimeOfARealNtpServer) {
    if (LocalChrony::Program().empty()) GTEST_SKIP() << "chronyd (Debian's chrony) is not installed";
    if (!HasDefaultRoute()) GTEST_SKIP() << "no network route: the program waits for one before asking the time";
    TempDir dir;
    LocalChrony chrony(dir.Path());
    ASSERT_TRUE(chrony.Answers()) << chrony.Log();

    const fs::path served = dir.Path() / "served";
    const fs::path unserved = dir.Path() / "unserved";
    QueueNoAdsGrant(served, 3);
    QueueNoAdsGrant(unserved, 3);
    const std::time_t before = std::time(nullptr);
    const Result r = RunLexaline("--headless --frames 240 --data-dir " + Quote(served.string()),
                                 "env LEXALINE_NTP_SERVERS=127.0.0.1:" + std::to_string(chrony.Port()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Result without = RunLexaline("--headless --frames 240 --data-dir " + Quote(unserved.string()));
    ASSERT_EQ(without.exitCode, 0) << without.output;

    // With the server's time the grant runs three days from now; without one it still waits.
    const std::string end = PrefText(served, "DUZ.TempNoAds");
    const std::optional<std::time_t> endTime = ReadInvariantDate(end);
    ASSERT_TRUE(endTime) << ReadText(served / "prefs.json");
    EXPECT_GE(*endTime, before + 3 * 86400 - 60) << end;
    EXPECT_LE(*endTime, std::time(nullptr) + 3 * 86400 + 60) << end;
    EXPECT_EQ(PrefText(served, "DUZ.TempNoAds.Pending"), "");

    EXPECT_EQ(PrefText(unserved, "DUZ.TempNoAds"), "");
    EXPECT_NE(PrefText(unserved, "DUZ.TempNoAds.Pending"), "");
}

// A loopback remote-configuration service whose answer the test sets.
class RemoteConfigService {
public:
    RemoteConfigService()
        : _server([this](httplib::Server& server) {
              server.Get("/remote.json", [this](const httplib::Request&, httplib::Response& response) {
                  std::lock_guard lock(_mutex);
                  response.set_content(_body, "application/json");
              });
          }) {}
    void Serve(std::string body) {
        std::lock_guard lock(_mutex);
        _body = std::move(body);
    }
    std::string Url() const { return _server.Url("/remote.json"); }

private:
    std::mutex _mutex;
    std::string _body;
    Testing::LocalServer _server;
};

// Fetched values are applied in the run that fetched them (the launch takes the tray layout from "deck_type"), stored,
// used at the next start when the service cannot be reached, and replaced by the next fetch; no start writes a crash
// line for a built-in default.
TEST(OutsideAnswersTest, RemoteValuesAreFetchedStoredUsedOfflineAndReplaced) {
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    RemoteConfigService service;
    Testing::RefusedPort refused;
    const std::string offline = refused.Url("/remote.json");
    struct Start {
        const char* name;
        std::string body;  // empty: the service cannot be reached
        int deckType;
    };
    const Start starts[] = {{"first fetch", R"({"deck_type":"3"})", 3},
                            {"offline", "", 3},
                            {"second fetch", R"({"deck_type":"4"})", 4}};
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        if (!start.body.empty()) service.Serve(start.body);
        const std::string url = start.body.empty() ? offline : service.Url();
        fs::remove(data / "LocalAnalytics.log");
        const Result r = RunLexaline("--headless --frames 240 --data-dir " + Quote(data.string()),
                                     "env LEXALINE_REMOTE_CONFIG_URL=" + Quote(url));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(Pref(data, "DeckType"), nlohmann::json(start.deckType)) << ReadText(data / "prefs.json");
        const std::string analytics = ReadText(data / "LocalAnalytics.log");
        EXPECT_NE(analytics.find(start.body.empty() ? "key last_rc_fetch=Error" : "key last_rc_fetch=success"),
                  std::string::npos)
            << analytics;
        EXPECT_EQ(analytics.find("Deserialized value is null"), std::string::npos) << analytics;
        if (!start.body.empty()) {
            EXPECT_NE(PrefText(data, "DUZ.RemoteConfig.LastFetched").find("deck_type\u222B" +
                                                                          std::to_string(start.deckType)),
                      std::string::npos);
        }
    }
}

TEST(OutsideAnswersTest, ALevelPastTheSetsLastIsRefused) {
    struct Case {
        int level;
        int exitCode;
        const char* output;
        bool started;  // the level was opened
    };
    const Case cases[] = {
        {999999, 2, "lexaline: option '--level': there is no level 999999: the level set ends at level 300", false},
        {301, 2, "there is no level 301", false},
        {300, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TempDir dir;
        const Result r =
            RunLexaline("--headless --frames 600 --level " + std::to_string(c.level) + " --data-dir " + Quote(dir.String()));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.output), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Start option: opening level " + std::to_string(c.level)) != std::string::npos,
                  c.started)
            << r.output;
        if (!c.started) {
            EXPECT_EQ(ReadText(dir.Path() / "LocalAnalytics.log").find("level_start"), std::string::npos);
            EXPECT_EQ(r.output.find("level_start"), std::string::npos);
        }
    }
}

TEST(OutsideAnswersTest, ADataFolderThatCannotBeWrittenEndsTheRun) {
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    fs::create_directories(data);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Root writes in any folder: the program is started without that power.
    const std::string prefix =
        ::geteuid() == 0 ? "setpriv --bounding-set -dac_override,-dac_read_search" : std::string();
    if (::geteuid() == 0 && !AppTesting::OnPath("setpriv")) GTEST_SKIP() << "setpriv is not installed";
    const Result r = RunLexaline("--headless --frames 2 --data-dir " + Quote(data.string()), prefix);
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("lexaline: cannot write in the folder '" + data.string() + "': Permission denied"),
              std::string::npos)
        << r.output;
}

// A resources folder that does not hold the game's resources ends the run at once with the reason, whatever else the
// command line asks; nothing of the game starts.
TEST(OutsideAnswersTest, AResourcesFolderWithoutTheGamesResourcesIsRefused) {
    TempDir dir;
    const fs::path empty = dir.Path() / "empty";
    fs::create_directories(empty);
    const fs::path noLevels = dir.Path() / "no-levels";
    fs::create_directories(noLevels / "levels");
    fs::copy(fs::path(LEXALINE_SOURCE_RESOURCES) / "Tamber", noLevels / "Tamber", fs::copy_options::recursive);
    struct Case {
        std::string folder;
        const char* options;
        std::string reason;
    };
    const Case cases[] = {
        {"/nonexistent", "--level 1", "does not exist"},
        {"/nonexistent", "", "does not exist"},
        {empty.string(), "--level 1", "has no Tamber/DeveloperData.json"},
        {noLevels.string(), "", "has no level set in levels/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " " + c.options);
        const fs::path data = dir.Path() / "data";
        fs::remove_all(data);
        const Result r = RunLexaline("--headless --frames 60 " + std::string(c.options) + " --data-dir " +
                                         Quote(data.string()),
                                     "LEXALINE_RESOURCE_DIR=" + Quote(c.folder));
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("lexaline: the resources folder '" + c.folder + "' " + c.reason +
                                "; set LEXALINE_RESOURCE_DIR"),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("Instance created"), std::string::npos) << "the SDK started: " << r.output;
    }
}

// With no geolocation address configured the program neither looks a name up nor connects anywhere; with one, the
// look-up is seen (and refused by the recorder, so nothing leaves the machine).
TEST(OutsideAnswersTest, WithoutAGeolocationAddressNothingIsLookedUp) {
    if (!HasDefaultRoute()) GTEST_SKIP() << "no network route: the program would not ask anything anyway";
    TempDir dir;
    const fs::path lookups = dir.Path() / "lookups.txt";
    const std::string recorder = "LD_PRELOAD=" + Quote(LEXALINE_LOOKUP_RECORDER) + " LEXALINE_LOOKUP_LOG=" +
                                 Quote(lookups.string()) +
                                 " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\"";
    const Result r = RunLexaline("--headless --frames 240 --data-dir " + Quote((dir.Path() / "a").string()),
                                 "env -u LEXALINE_GEOLOCATION_URL -u LEXALINE_REMOTE_CONFIG_URL " + recorder);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadText(lookups), "");

    const Result asked = RunLexaline("--headless --frames 240 --data-dir " + Quote((dir.Path() / "b").string()),
                                     "env LEXALINE_GEOLOCATION_URL=https://geolocation.invalid " + recorder);
    ASSERT_EQ(asked.exitCode, 0) << asked.output;
    EXPECT_NE(ReadText(lookups).find("lookup geolocation.invalid"), std::string::npos) << ReadText(lookups);
}

}  // namespace
