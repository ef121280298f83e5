// The local client set of the Linux product: the HTTP remote-config client against a server on 127.0.0.1 (never
// another address) and with its empty default address, its body reader, and the bounded local log.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Firebase/HttpRemoteConfigClient.h"
#include "Tamber/Firebase/LocalFirebase.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/tamber_firebase/FirebaseFixture.h"

namespace {

using namespace FirebaseTesting;
using Values = HttpRemoteConfigClient::Values;

// The remote-config routes on the loopback server: /values answers 200 with a JSON object, /broken 500, /text 200
// with a body that is not an object; the server's own /slow answers only when it stops.
void ConfigRoutes(httplib::Server& server) {
    server.Get("/values", [](const httplib::Request&, httplib::Response& res) {
        // The 2 is a text and not a JSON number, because the body reader refuses an object with
        // any other kind of value.
        res.set_content(R"({"deck_type":"2","greeting":"hi"})", "application/json");
    });
    server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        // This body would read well on its own, so only the status can make the fetch fail.
        res.set_content(R"({"deck_type":"3"})", "application/json");
    });
    server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("deck_type=3", "text/plain");
    });
}

// Runs the real client over loopback HTTP. The address sits in static settings and not in the
// client, so Fetch sets it anew for each request.
class HttpRemoteConfigClientTest : public Testing::SdkTest {
protected:
    // Fetches with the address and time-out; true when the completion ran (frames are stepped meanwhile).
    bool Fetch(HttpRemoteConfigClient& client, const std::string& url, std::int64_t timeoutMs = 10000) {
        HttpRemoteConfigClient::Settings().Url = url;
        client.SetConfigSettings(timeoutMs, 0, [] {});
        bool done = false;
        client.FetchAndActivate([&done] { done = true; });
        // No frame is stepped once done is set, so a fetch that ends within the call needs none.
        return Testing::WaitUntil([&] {
            if (!done) driver.Step();
            return done;
        });
    }
};

TEST_F(HttpRemoteConfigClientTest, FetchOutcomesAgainstTheLoopbackServer) {
    Testing::LocalServer server(ConfigRoutes);
    HttpRemoteConfigClient client;

    ASSERT_TRUE(Fetch(client, server.Url("/values")));
    EXPECT_EQ(client.Info().lastFetchStatus, LastFetchStatus::Success);
    // Exact equality holds as long as the clock stands still between the end of the fetch and this
    // check.
    EXPECT_EQ(client.Info().fetchTime, Engine::Time::UtcNow());
    EXPECT_EQ(client.AllValues(), (Values{{"deck_type", "2"}, {"greeting", "hi"}}));
    EXPECT_EQ(client.GetValue("deck_type"), "2");
    // An unknown key reads as empty text, the same as a key whose value is empty.
    EXPECT_EQ(client.GetValue("missing"), "");

    // Each failure keeps the values of the last success.
    const struct {
        const char* path;
        // Only /slow needs a short limit: it gives no answer while the server runs, so the fetch
        // ends after 200 ms, and a time-out counts as Error just as the 500 does.
        std::int64_t timeoutMs;
        FetchFailureReason reason;
    } failures[] = {
        {"/broken", 10000, FetchFailureReason::Error},
        {"/text", 10000, FetchFailureReason::Invalid},
        {"/slow", 200, FetchFailureReason::Error},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.path);
        ASSERT_TRUE(Fetch(client, server.Url(f.path), f.timeoutMs));
        EXPECT_EQ(client.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(client.Info().lastFetchFailureReason, f.reason);
        // /broken and /text both carry a 3, so reading 2 here proves that neither body was taken
        // over.
        EXPECT_EQ(client.GetValue("deck_type"), "2");
    }
}

TEST_F(HttpRemoteConfigClientTest, TheEmptyDefaultAddressFailsAtOnceWithoutARequest) {
    HttpRemoteConfigClient client;
    // The settings are static, so this also makes sure that no address from an earlier test is
    // left in them.
    ASSERT_EQ(HttpRemoteConfigClient::Settings().Url, "");
    bool done = false;
    client.FetchAndActivate([&done] { done = true; });
    EXPECT_TRUE(done);  // within the call: no frame, no worker
    EXPECT_EQ(client.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_TRUE(client.AllValues().empty());
}

TEST_F(HttpRemoteConfigClientTest, TheRemoteConfigBackEndReadsTheServersValuesThroughTheClient) {
    Testing::LocalServer server(ConfigRoutes);
    HttpRemoteConfigClient::Settings().Url = server.Url("/values");
    // Set before Init, so that the start-up fetch goes through the HTTP client.
    Kovrin::Tamber::Core::RemoteConfigManager::SetBackendFactory(
        [] { return std::make_unique<FirebaseRemoteConfigManager>(std::make_shared<HttpRemoteConfigClient>()); });
    Kovrin::Tamber::Core::RemoteConfigManager::Init();
    // The answer arrives while frames are stepped, so the loop runs frames until the status has a
    // value, whether true or false.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        driver.Step();
        return Kovrin::Tamber::Core::RemoteConfigManager::FetchStatus.has_value();
    }));
    EXPECT_TRUE(*Kovrin::Tamber::Core::RemoteConfigManager::FetchStatus);
    // The default is 1 and the server's text is "2", so a 2 shows that the served value was found
    // and read as a number.
    EXPECT_EQ(Kovrin::Tamber::Core::RemoteConfigManager::GetIntValue("deck_type", 1), 2);
    // The factory is static and outlives this test, so one without the HTTP client is put back for
    // the tests that follow.
    Kovrin::Tamber::Core::RemoteConfigManager::SetBackendFactory(
        [] { return std::make_unique<FirebaseRemoteConfigManager>(); });
}

// A body is taken whole or not at all: in the row with a nested object the good entry a is lost
// along with b. An empty object is a successful read of no values, which differs from nullopt. A
// line feed is accepted in a value but not in a key, while the separator is refused in both.
TEST(HttpRemoteConfigBodyTest, OnlyAJsonObjectOfTextsIsRead) {
    const struct {
        const char* body;
        std::optional<Values> expected;
    } cases[] = {
        {R"({"a":"1","b":""})", Values{{"a", "1"}, {"b", ""}}},
        {R"({"multi":"line\none"})", Values{{"multi", "line\none"}}},
        {"{}", Values{}},
        {R"({"a":1})", std::nullopt},
        {R"({"a":"1","b":{"c":"d"}})", std::nullopt},
        {R"(["a","1"])", std::nullopt},
        {R"("text")", std::nullopt},
        {"", std::nullopt},
        {R"({"a":"1")", std::nullopt},
        {"{\"a\\nb\":\"1\"}", std::nullopt},                  // a key with a line feed
        {"{\"a\":\"x\xE2\x88\xAB" "y\"}", std::nullopt},      // the value-set separator inside a value
        {"{\"a\xE2\x88\xAB\":\"1\"}", std::nullopt},          // ... or a key
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HttpRemoteConfigClient::ReadBody(c.body), c.expected) << c.body;
    }
}

// Works on a real file in the persistent data folder, so what a log leaves behind can be reopened
// or read directly.
class LocalLogTest : public Testing::SdkTest {
protected:
    std::string folder = Engine::Application::PersistentDataPath();
    std::function<std::string()> Folder() const {
        // Captures a copy of the path and not the fixture, so the returned function does not
        // depend on the test object.
        return [f = folder] { return f; };
    }
    std::size_t FileSize() const {
        // This overload throws when the file does not exist, so a log that wrote nothing fails the
        // size checks instead of passing them.
        return std::filesystem::file_size(std::filesystem::path(folder) / LocalAnalyticsLog::FILE_NAME);
    }
};

TEST_F(LocalLogTest, TheLogKeepsItsNewestLinesWithinItsCapAcrossRuns) {
    ASSERT_FALSE(folder.empty());
    // Counting just the event texts and their line feeds, the 200 lines need 10 x 13 + 90 x 15 +
    // 100 x 17 = 3180 bytes, so a cap of 2000 must push old lines out.
    constexpr std::size_t cap = 2000;
    {
        // The block ends this log before the same file is opened again, as between two runs of the
        // program.
        LocalAnalyticsLog log(Folder(), cap);
        for (int i = 0; i < 200; ++i) log.LogEvent("e" + std::to_string(i), {FirebaseParameter{"n", std::int64_t{i}}});
        EXPECT_LE(FileSize(), cap);
        EXPECT_NE(log.Lines().back().find("event e199 n=199"), std::string::npos);
        EXPECT_EQ(log.Lines().front().find("event e0 "), std::string::npos);
    }
    LocalAnalyticsLog reopened(Folder(), cap);
    const std::size_t kept = reopened.Lines().size();
    // Trimming has to leave a useful history, not an almost empty file.
    EXPECT_GT(kept, 10u);
    reopened.SetCustomKey("k", "v");
    // The new line fits without pushing an old one out, so kept - 1 is still the index of the last
    // line of the earlier run.
    EXPECT_EQ(reopened.Lines().size(), kept + 1);
    EXPECT_NE(reopened.Lines().back().find("key k=v"), std::string::npos);
    EXPECT_NE(reopened.Lines()[kept - 1].find("event e199"), std::string::npos);
    EXPECT_LE(FileSize(), cap);
}

TEST_F(LocalLogTest, EachKindOfCallIsOneLineAndIdsShowOnlyTheirStart) {
    LocalAnalyticsLog log(Folder());
    log.LogEvent("level_start", {FirebaseParameter{"mode", std::string("daily")}, FirebaseParameter{"x", 0.5}});
    log.SetUserProperty("currentLevel", std::string("12"));
    log.SetUserProperty("old", std::nullopt);
    log.SetUserId("abcdef-123456");
    // The line feed must become a space, or this one call would take up two lines in the file.
    log.Log("two\nlines");
    log.RecordException(std::make_exception_ptr(std::runtime_error("broken")));
    const auto& lines = log.Lines();
    // The loop below indexes six lines, so a wrong count has to stop the test here.
    ASSERT_EQ(lines.size(), 6u);
    const char* expected[] = {"event level_start mode=\"daily\" x=0.5", "property currentLevel=12",
                              "property old cleared", "user_id abcd...", "log two lines", "exception "};
    // Looks for fragments, so anything else a line holds around them does not matter. Texts in
    // event parameters are quoted and numbers are not; a property set to nullopt is written as
    // cleared.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
    std::ifstream in(log.Path());
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searches the file itself for the tail of the user id, since the shortening has to hold on
    // disk and not just in Lines().
    EXPECT_EQ(file.find("123456"), std::string::npos);
}

TEST_F(LocalLogTest, TheInstallationIdIsGeneratedOnceAndKept) {
    LocalInstallations installations;
    std::string first;
    // The callback runs within the call: first is read right after it without a frame being
    // stepped.
    installations.GetId([&first](const InstallationIdResult& r) {
        EXPECT_EQ(r.outcome, InstallationIdResult::Outcome::Completed);
        first = r.id;
    });
    EXPECT_EQ(first.size(), 32u);
    std::string second;
    // A new object with nothing in common with the first but the stored preference, so an equal id
    // can only have come from there.
    LocalInstallations().GetId([&second](const InstallationIdResult& r) { second = r.id; });
    EXPECT_EQ(second, first);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(LocalInstallations::INSTALLATION_ID_KEY, ""), first);
}

}  // namespace
