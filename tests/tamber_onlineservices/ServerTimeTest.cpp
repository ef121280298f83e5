// The trusted clock: device base, SNTP exchanges against a fake time server on 127.0.0.1 (checks of the reply, the
// era after 2036, the per-server errors), the waiting callbacks, and the stored time-travel offset.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/OnlineServices/DateTimeAPI.h"
#include "Tamber/OnlineServices/SntpPacket.h"
#include "Tamber/UserData/UserData.h"
#include "OnlineFixture.h"
#include "SntpFake.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Kovrin::Tamber::Tools::DateTimeAPI;
using Kovrin::Tamber::Tools::DateTimeData;
using Kovrin::Tamber::Tools::Listener;
using Testing::SntpFake;
using Testing::SntpReply;

// A time every check takes: 00:00 UTC on the first day of the year after the one the client was built in.
const DateTime GoodTime(Kovrin::Tamber::Tools::Sntp::EarliestTime().Year() + 1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

// A time's seconds since 1900 as the 32-bit field carries them.
std::uint32_t NtpSeconds(const DateTime& time) {
    // The division drops fractions of a second and the cast keeps the low 32 bits, so the count
    // starts again from 0 at 06:28:16 UTC on 7 February 2036. A date in 2092 therefore yields a
    // small wrapped number and not an error.
    const DateTime epoch(1900, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    return static_cast<std::uint32_t>((time - epoch).Ticks() / TimeSpan::TicksPerSecond);
}
// Computed from GoodTime during static initialisation. This works because both are defined in this
// file, in this order, and must stay so.
const std::uint32_t GoodSeconds = NtpSeconds(GoodTime);
// Asked in this order. The error lines expected further down pair the first scripted reply with
// time-a, the second with time-b and the third with time-c.
const std::vector<std::string> Servers = {"time-a.test", "time-b.test", "time-c.test"};

class ServerTimeTest : public OnlineTesting::OnlineTest {
protected:
    // Every server name resolves to the fake, except the two names the resolver is told to fail.
    void UseFake(const SntpFake& fake) {
        // Writes into the static settings, which ResetAll clears, so this has to be called after
        // the reset and before the request.
        auto& settings = DateTimeAPI::Settings();
        settings.NtpServers = Servers;
        settings.Port = fake.Port();
        // Long enough for a reply on the loopback from a machine loaded by a sanitizer build (at 200 ms a late reply
        // was taken for silence and the request went to the next server); only the silent entries wait it out.
        settings.PerServerTimeout = std::chrono::milliseconds(2000);
        // Usual names give an IPv6 address first, so each good reply also shows that the client
        // passes over it to the IPv4 one where the fake listens. The two special names fail before
        // any packet is sent: one by an exception, the other for want of an IPv4 address.
        settings.Resolve = [](const std::string& host) -> std::vector<std::string> {
            if (host == "unknown.test") throw std::runtime_error("Name or service not known");
            if (host == "v6only.test") return {"::1"};
            return {"::1", "127.0.0.1"};
        };
    }
    Listener<>::Function Counter(int& calls) {
        return Listener<>::Function::Lambda([&calls] { ++calls; }, "OnTime");
    }
};

// Offline from start to end. The clock is moved by 90 s without a frame, so the times must be
// worked out when they are asked for and not kept from the last frame.
TEST_F(ServerTimeTest, TheDeviceClockAnswersUntilAServerHas) {
    DateTimeAPI::Init();
    EXPECT_FALSE(DateTimeAPI::IsServerBased());
    EXPECT_TRUE(DateTimeAPI::IsRequesting());  // offline: waiting for the network
    driver.Clock().Advance(90.0);
    EXPECT_EQ(DateTimeAPI::UtcNow(), driver.Clock().UtcNow());
    EXPECT_EQ(DateTimeAPI::Now(), driver.Clock().LocalNow());
    EXPECT_EQ(DateTimeAPI::Today(), driver.Clock().LocalNow().Date());
}

// Each script holds the fake's replies in the order the requests come in, one per server asked. A
// refused reply sends the client on to the next server; the first good one sets the clock, and if
// none is good a single message lists the error of each server.
TEST_F(ServerTimeTest, RepliesAreCheckedAndTheFirstGoodOneSetsTheClock) {
    struct Case {
        const char* name;
        std::vector<SntpReply> script;
        std::vector<std::string> hosts;         // empty: the three fake servers
        std::optional<DateTime> expected;       // none: every server refused
        std::vector<std::string> logLines;      // "<host>: <error>" lines of the failure message
    };
    const DateTime& good = GoodTime;
    // One second before the earliest time the client takes, so it tests the edge of that check.
    const std::uint32_t beforeBuild = NtpSeconds(Kovrin::Tamber::Tools::Sntp::EarliestTime()) - 1;
    // The initialisers run seconds, fraction, mode, stratum, reply size, whether the request's
    // timestamp is echoed, and whether to stay silent. Leap and version are set by name below.
    SntpReply zero{0, 0}, unsynchronised{GoodSeconds, 0}, version1{GoodSeconds, 0}, version3{GoodSeconds, 0x4000'0000u};
    unsynchronised.leap = 3;
    version1.version = 1;
    version3.version = 3;
    // The fraction counts units of 1/2^32 s: 0x80000000 is 500 ms, 0x40000000 is 250 ms, and the
    // largest value is cut to 999 ms instead of rounding up into the next second. In the second
    // era, 1000 s after 06:28:16 gives 06:44:56.
    const std::vector<Case> cases = {
        {"fraction 0", {{GoodSeconds, 0}}, {}, good, {}},
        {"fraction 2^31", {{GoodSeconds, 0x8000'0000u}}, {}, good + TimeSpan::FromMilliseconds(500), {}},
        {"largest fraction", {{GoodSeconds, 0xFFFF'FFFFu}}, {}, good + TimeSpan::FromMilliseconds(999), {}},
        {"second era", {{1000, 0}}, {}, DateTime(2036, 2, 7, 6, 44, 56, 0, DateTimeKind::Utc), {}},
        {"refused, then the next server",
         {{GoodSeconds, 0, 5}, {GoodSeconds, 0}}, {}, good, {}},
        {"version 3 is taken", {version3}, {}, good + TimeSpan::FromMilliseconds(250), {}},
        {"zero time, unsynchronised clock, version 1",
         {zero, unsynchronised, version1},
         {},
         std::nullopt,
         {"time-a.test: Zero transmit timestamp", "time-b.test: Server clock not synchronized",
          "time-c.test: Invalid version in response: 1"}},
        {"a time before the build, then a good reply",
         {{beforeBuild, 0}, {GoodSeconds, 0}}, {}, good, {}},
        {"before the build, kiss-o'-death, short",
         {{beforeBuild, 0}, {GoodSeconds, 0, 4, 0}, {GoodSeconds, 0, 4, 2, 40}},
         {},
         std::nullopt,
         {"time-a.test: Server time ", "time-b.test: Invalid server stratum: 0", "time-c.test: Invalid response size"}},
        {"mode and stratum",
         {{GoodSeconds, 0, 5}, {GoodSeconds, 0, 4, 0}, {GoodSeconds, 0, 4, 16}},
         {},
         std::nullopt,
         {"time-a.test: Invalid mode in response: 5", "time-b.test: Invalid server stratum: 0",
          "time-c.test: Invalid server stratum: 16"}},
        {"size, originate, silence",
         {{GoodSeconds, 0, 4, 2, 47}, {GoodSeconds, 0, 4, 2, 48, false}, {GoodSeconds, 0, 4, 2, 48, true, true}},
         {},
         std::nullopt,
         {"time-a.test: Invalid response size", "time-b.test: Originate timestamp does not match the request",
          "time-c.test: Request timed out"}},
        {"names",
         {{0, 0, 4, 2, 48, true, true}},
         {"unknown.test", "v6only.test", "time-c.test"},
         std::nullopt,
         {"unknown.test: DNS resolution failed: Name or service not known",
          "v6only.test: No IPv4 address found for server", "time-c.test: Request timed out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a clean service. A clock set by the case before would be server
        // based already, and the next request would be answered without asking the fake.
        LifecycleTesting::ResetAll();
        SntpFake fake(c.script);
        UseFake(fake);
        // Replaces the three default names after UseFake has set them. In the "names" case two
        // entries fail at resolving, so the single scripted silence is met by time-c.
        if (!c.hosts.empty()) DateTimeAPI::Settings().NtpServers = c.hosts;
        Online(true);
        log.Clear();

        // The worker can answer before the call returns, so only the end of the request is waited for.
        DateTimeAPI::RequestDateTimeInfoAsync({});
        ASSERT_TRUE(Settle([] { return !DateTimeAPI::IsRequesting(); }));

        EXPECT_EQ(DateTimeAPI::IsServerBased(), c.expected.has_value());
        if (c.expected) {
            // Read in the frame that applied it: no real time has passed since.
            EXPECT_EQ(DateTimeAPI::UtcNow(), *c.expected) << DateTimeAPI::UtcNow().ToIsoString();
            EXPECT_EQ(LogCount("TAMBER/CLOUD: Server time (UTC) fetched successfully: "), 1);
            // Equal to the script's length, which shows that no server is asked after the first
            // good reply.
            EXPECT_EQ(fake.Requests(), static_cast<int>(c.script.size()));
            // 60 frames are one second: the server-based time has to run on with the engine clock
            // and not stand still at the received value.
            driver.Step(60);
            EXPECT_EQ(DateTimeAPI::UtcNow(), *c.expected + TimeSpan::FromSeconds(1));
        } else {
            EXPECT_EQ(DateTimeAPI::UtcNow(), driver.Clock().UtcNow());
            const std::string text = LogText();
            // The message is one log entry whose first line ends here and is followed by a line
            // for each server. The search below puts a line break before the host, so a match has
            // to begin a line.
            EXPECT_EQ(LogCount("TAMBER/CLOUD: Failed to get server time\n"), 1) << text;
            for (const std::string& line : c.logLines) EXPECT_NE(text.find("\n" + line), std::string::npos) << line;
        }
    }
}

// A refused reply leaves the clock on the device: a right that runs until a date is not revoked by it, and a grant
// asked for meanwhile waits for a trusted time instead of being dated by the refused one.
TEST_F(ServerTimeTest, ARefusedReplyNeitherRevokesNorGrantsATimedRight) {
    using Kovrin::Tamber::Core::NoAdsReason;
    using Kovrin::Tamber::Core::UserData;
    // The 2092 date no longer fits into 32 bits and is sent wrapped; what marks this reply as
    // unsynchronised is its leap value of 3. The third reply lies a full day before the earliest
    // accepted time.
    SntpReply zero{0, 0}, unsynchronisedFarFuture{NtpSeconds(DateTime(2092, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc)), 0},
        beforeBuild{NtpSeconds(Kovrin::Tamber::Tools::Sntp::EarliestTime()) - 86400, 0};
    unsynchronisedFarFuture.leap = 3;
    for (const SntpReply& reply : {zero, unsynchronisedFarFuture, beforeBuild}) {
        SCOPED_TRACE(reply.seconds);
        LifecycleTesting::ResetAll();
        Engine::PlayerPrefs::DeleteAll();
        SntpFake fake({reply});
        UseFake(fake);
        // With a single server one refused reply ends the request, hence exactly one request
        // below.
        DateTimeAPI::Settings().NtpServers = {"time-a.test"};
        Online(true);
        const DateTime now = driver.Clock().UtcNow();
        // Cut to whole seconds before the 7 days are added, so that the value read back from
        // storage can be compared for equality. 12:00:05.4 becomes 12:00:05 a week later.
        const DateTime end(now.Ticks() - now.Ticks() % TimeSpan::TicksPerSecond + 7 * TimeSpan::TicksPerDay,
                           DateTimeKind::Utc);
        UserData::WriteTempNoAdsStorage(end, NoAdsReason::Default);
        UserData::SetTempNoAds(3, NoAdsReason::Reengagement);  // queued until the server time is known
        // The check of the timed right runs as the request's callback, at the moment when a
        // wrongly accepted time would have ended the right.
        DateTimeAPI::RequestDateTimeInfoAsync(ENGINE_STATIC_CALLBACK(UserData::CheckRemainingNoAds));
        ASSERT_TRUE(Settle([] { return !DateTimeAPI::IsRequesting(); }));
        driver.Step(2);

        EXPECT_FALSE(DateTimeAPI::IsServerBased());
        EXPECT_EQ(fake.Requests(), 1);
        EXPECT_TRUE(UserData::HasTempNoAds());
        DateTime stored;
        // Starts out as the other reason, so finding Default below proves that the parse wrote it.
        NoAdsReason reason = NoAdsReason::Reengagement;
        UserData::ParseTempNoAdsStorage(stored, reason);
        EXPECT_EQ(stored, end);
        EXPECT_EQ(reason, NoAdsReason::Default);
        // The grant is still queued: it was neither applied to the stored end date nor dropped.
        EXPECT_EQ(UserData::LoadPendingNoAdsGrants().size(), 1u);
    }
}

TEST_F(ServerTimeTest, AServerEntryMayNameItsPort) {
    using Kovrin::Tamber::Tools::Sntp::ParseServer;
    struct Case {
        const char* entry;
        const char* host;  // null: the entry does not read
        int port;
    };
    // An entry without a port takes the default given to the call, here 123. More than one colon
    // without brackets is read as a bare IPv6 address, so "fe80::1" has no port, and brackets are
    // needed to add one. Ports run from 1 to 65535, and a colon with nothing after it is refused.
    const Case cases[] = {
        {"time.test", "time.test", 123},       {"time.test:4123", "time.test", 4123},
        {"127.0.0.1:65535", "127.0.0.1", 65535}, {"[::1]:5123", "::1", 5123},
        {"[::1]", "::1", 123},                 {"fe80::1", "fe80::1", 123},
        {"[time.test]:77", "time.test", 77},   {"time.test:", nullptr, 0},
        {":123", nullptr, 0},                  {"time.test:0", nullptr, 0},
        {"time.test:65536", nullptr, 0},       {"time.test:12a", nullptr, 0},
        {"time.test:-1", nullptr, 0},          {"[::1", nullptr, 0},
        {"[::1]5123", nullptr, 0},             {"[::1]:", nullptr, 0},
        {"[]:123", nullptr, 0},                {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const auto server = ParseServer(c.entry, 123);
        // An ASSERT, so the code below can rely on a null host meaning that there is no server to
        // look at.
        ASSERT_EQ(server.has_value(), c.host != nullptr);
        if (!server) continue;
        EXPECT_EQ(server->host, c.host);
        EXPECT_EQ(server->port, c.port);
    }

    // The system's resolver reads the numeric address; the entry's port replaces the default one.
    SntpFake fake({{GoodSeconds, 0}});
    auto& settings = DateTimeAPI::Settings();
    // The first entry does not read because its port is too large, so it is passed over without a
    // request and the second one sets the clock. The settings' own port is left alone, which means
    // the fake can be reached just through the port in the entry.
    settings.NtpServers = {"127.0.0.1:99999", "127.0.0.1:" + std::to_string(fake.Port())};
    settings.PerServerTimeout = std::chrono::milliseconds(500);
    Online(true);
    DateTimeAPI::RequestDateTimeInfoAsync({});
    ASSERT_TRUE(Settle([] { return !DateTimeAPI::IsRequesting(); }));
    ASSERT_TRUE(DateTimeAPI::IsServerBased());
    EXPECT_EQ(DateTimeAPI::UtcNow(), GoodTime);
    EXPECT_EQ(fake.Requests(), 1);
}

// All three replies carry the wrong mode, so one call makes the client ask three servers and
// yields three packets to compare.
TEST_F(ServerTimeTest, EachRequestCarriesAFreshTransmitTimestamp) {
    SntpFake fake({{GoodSeconds, 0, 5}, {GoodSeconds, 0, 5}, {GoodSeconds, 0, 5}});
    UseFake(fake);
    Online(true);
    DateTimeAPI::RequestDateTimeInfoAsync({});
    ASSERT_TRUE(Settle([] { return !DateTimeAPI::IsRequesting(); }));
    const auto received = fake.Received();
    ASSERT_EQ(received.size(), 3u);
    for (const auto& request : received) {
        // In bits 00 011 011: no leap warning, version 3, client mode.
        EXPECT_EQ(request[0], 0x1B);
        // Everything between the first byte and the transmit timestamp at byte 40 is zero, so the
        // packet carries no other data about the device.
        for (int i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << i;
    }
    // The last 8 bytes have to differ between requests. A reply must echo them, and with a
    // repeated value a late reply to one request could pass for the answer to the next.
    EXPECT_NE(std::vector<std::uint8_t>(received[0].begin() + 40, received[0].end()),
              std::vector<std::uint8_t>(received[1].begin() + 40, received[1].end()));
}

// The callback gives up waiting at about 4 s (235 frames are 3.92 s, 245 are 4.08 s), while the
// request itself stays open for the network. Another 10 s must not bring a second call.
TEST_F(ServerTimeTest, OfflineTheCallbackComesAfterItsTimeOutWhileTheRequestWaits) {
    Online(false);
    int calls = 0;
    DateTimeAPI::RequestDateTimeInfoAsync(Counter(calls));
    EXPECT_TRUE(DateTimeAPI::IsRequesting());
    driver.Step(235);  // 3.92 s
    EXPECT_EQ(calls, 0);
    driver.Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(DateTimeAPI::IsServerBased());
    EXPECT_TRUE(DateTimeAPI::IsRequesting());
    driver.Step(600);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(DateTimeAPI::IsRequesting());
}

TEST_F(ServerTimeTest, CallbacksJoinTheRunningRequestAndComeAtOnceOnceServerBased) {
    SntpFake fake({{GoodSeconds, 0}});
    UseFake(fake);
    Online(true);
    int first = 0, second = 0, third = 0;
    DateTimeAPI::RequestDateTimeInfoAsync(Counter(first));
    DateTimeAPI::RequestDateTimeInfoAsync(Counter(second));
    // Waits for the callbacks and not for the end of the request, since those are what is being
    // tested. The sum reaches 2 when each has run once; the separate checks below rule out one
    // running twice.
    ASSERT_TRUE(Settle([&] { return first + second == 2; }));
    EXPECT_TRUE(DateTimeAPI::IsServerBased());
    EXPECT_FALSE(DateTimeAPI::IsRequesting());
    // 300 frames are 5 s, past the time-out of the callbacks, so a time-out left armed would show
    // as a second call.
    driver.Step(300);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(fake.Requests(), 1);

    DateTimeAPI::RequestDateTimeInfoAsync(Counter(third));
    EXPECT_EQ(third, 1);  // inside the call
    // An exception in a callback that runs inside the call is caught and logged under the
    // callback's name; it does not reach the caller, and no new request is started.
    DateTimeAPI::RequestDateTimeInfoAsync(
        Listener<>::Function::Lambda([] { throw std::runtime_error("late"); }, "OnTime"));
    EXPECT_TRUE(log.Contains("TAMBER/EXEC: OnTime method is broken."));
    EXPECT_FALSE(DateTimeAPI::IsRequesting());
    EXPECT_EQ(fake.Requests(), 1);
}

// The offset is kept apart from the clock base. That is why it applies to the device time and the
// server time alike, survives a restart, and adds up over several calls.
TEST_F(ServerTimeTest, TimeTravelMovesBothBasesAndSurvivesRestartsAndServerTime) {
    DateTimeAPI::Init();
    const DateTime utc = DateTimeAPI::UtcNow();
    const DateTime local = DateTimeAPI::Now();
    DateTimeAPI::TimeTravel(TimeSpan::FromDays(1));
    EXPECT_EQ(DateTimeAPI::UtcNow(), utc + TimeSpan::FromDays(1));
    EXPECT_EQ(DateTimeAPI::Now(), local + TimeSpan::FromDays(1));
    EXPECT_EQ(DateTimeAPI::Today(), (local + TimeSpan::FromDays(1)).Date());
    // Stored as milliseconds in text: one day is 86,400,000.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DateTimeAPI::TIME_TRAVEL_KEY), "86400000");

    // A new process: the offset is read back, and kept when the server time arrives.
    LifecycleTesting::ResetAll();
    driver.Restart();
    driver.Boot();
    SntpFake fake({{GoodSeconds, 0}});
    UseFake(fake);
    Online(true);
    DateTimeAPI::Init();
    EXPECT_EQ(DateTimeAPI::TimeTravelled(), TimeSpan::FromDays(1));
    EXPECT_EQ(DateTimeAPI::UtcNow(), driver.Clock().UtcNow() + TimeSpan::FromDays(1));
    ASSERT_TRUE(Settle([] { return !DateTimeAPI::IsRequesting(); }));
    ASSERT_TRUE(DateTimeAPI::IsServerBased());
    EXPECT_EQ(DateTimeAPI::UtcNow(), GoodTime + TimeSpan::FromDays(1));
    // Added to the day already travelled and not put in its place: 24 h - 1 h = 23 h, stored as
    // 82,800,000 ms.
    DateTimeAPI::TimeTravel(-TimeSpan::FromHours(1));
    EXPECT_EQ(DateTimeAPI::UtcNow(), GoodTime + TimeSpan::FromHours(23));
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DateTimeAPI::TIME_TRAVEL_KEY), "82800000");
}

TEST_F(ServerTimeTest, AStoredOffsetThatDoesNotReadIsTakenAsNoneAndRewritten) {
    struct Case {
        const char* stored;
        TimeSpan travelled;
        const char* after;  // the entry after Init
    };
    // A value that reads is left as it was written, even "-1.5e3", which means -1500 ms. Text with
    // anything after the number, an overflow such as "1e400" and "nan" count as no offset, and the
    // entry is replaced by "0".
    const std::vector<Case> cases = {
        {"3600000", TimeSpan::FromHours(1), "3600000"},
        {"-1.5e3", -TimeSpan::FromSeconds(1.5), "-1.5e3"},
        {"2.5", TimeSpan::FromMilliseconds(3), "2.5"},  // rounded to the nearest millisecond
        {"one day", TimeSpan(), "0"},
        {"", TimeSpan(), "0"},
        {"12abc", TimeSpan(), "0"},
        {"1e400", TimeSpan(), "0"},
        {"nan", TimeSpan(), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LifecycleTesting::ResetAll();
        // Written after the reset and before Init, because Init is where the entry is read.
        Engine::PlayerPrefs::SetString(DateTimeAPI::TIME_TRAVEL_KEY, c.stored);
        DateTimeAPI::Init();
        EXPECT_EQ(DateTimeAPI::TimeTravelled(), c.travelled);
        EXPECT_EQ(Engine::PlayerPrefs::GetString(DateTimeAPI::TIME_TRAVEL_KEY), c.after);
        EXPECT_TRUE(DateTimeAPI::IsRequesting());  // start-up went on to its request
    }
}

TEST_F(ServerTimeTest, ABaseKeepsMillisecondStepsAfterWeeksOfUptime) {
    // 48 days are 4,147,200 s. A 32-bit float can step by no less than 0.25 s at that size, so a
    // base that kept its uptime in one would lose the millisecond checked below.
    driver.Clock().Advance(48 * 86400.0);
    const DateTime start(2025, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTimeData base(start, true, TimeSpan::FromMinutes(5));
    driver.Clock().Advance(0.001);
    EXPECT_EQ(base.CurrentUTCTime(), start + TimeSpan::FromMinutes(5) + TimeSpan::FromMilliseconds(1));
    // 2.6 ms have passed in all, and 3 ms are expected: the elapsed time is rounded to the nearest
    // millisecond and not cut. It is also counted from the base's start, so the rounding of the
    // earlier reading does not add up.
    driver.Clock().Advance(0.0016);
    EXPECT_EQ(base.CurrentUTCTime(), start + TimeSpan::FromMinutes(5) + TimeSpan::FromMilliseconds(3));

    // Set before the second base is built, which then has to hold the 3 h as its offset. The UTC
    // start is unchanged and the local time is 3 h ahead of it.
    driver.Clock().SetLocalOffset(TimeSpan::FromHours(3));
    const DateTimeData shifted(start, true, TimeSpan());
    EXPECT_EQ(shifted.Offset, TimeSpan::FromHours(3));
    EXPECT_EQ(shifted.CurrentTime(), start + TimeSpan::FromHours(3));
}

TEST_F(ServerTimeTest, TheReplyReaderReadsAcrossTheEraBoundary) {
    using namespace Kovrin::Tamber::Tools;
    const Sntp::Packet request = Sntp::BuildRequest(0x0102030405060708ull);
    // One byte short of the 48 that a packet needs: the reader gives no value and does not read
    // past the end.
    EXPECT_FALSE(Sntp::ParseNetworkTime(std::span<const std::uint8_t>(request.data(), 47)));
    // The request read as a reply: client mode, stratum 0.
    EXPECT_EQ(Sntp::CheckReply(request, 0x0102030405060708ull).error, "Invalid mode in response: 3");
    // The last second of the first era and the first of the second lie one second apart.
    Sntp::Packet reply{};
    // Bytes 40 to 43 hold the whole seconds, highest byte first. With all bits set they are 2^32 -
    // 1, and the fraction after them stays 0.
    for (int i = 40; i < 44; ++i) reply[i] = 0xFF;
    const auto last = Sntp::ParseNetworkTime(reply);
    // All zero is a readable time for this function, the start of the second era. CheckReply is
    // the one that refuses a zero timestamp, so the boundary has to be tested here directly.
    reply.fill(0);
    const auto first = Sntp::ParseNetworkTime(reply);
    ASSERT_TRUE(last && first);
    EXPECT_EQ(*first - *last, TimeSpan::FromSeconds(1));
    EXPECT_EQ(*first, DateTime(2036, 2, 7, 6, 28, 16, 0, DateTimeKind::Utc));
}

}  // namespace
