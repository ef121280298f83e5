// The geolocation against a fake service on 127.0.0.1: live answers stored and logged, refused and unreadable
// answers storing nothing, the stored answer's freshness and confidence, the store without a network request, the
// one-question lookups, and callers falling back to "US" while a lookup hangs.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Settings/ResourceData.h"
#include "GeolocationFake.h"
#include "OnlineFixture.h"

namespace Kovrin::Tamber::Tools {
// GoogleTest finds this function by argument-dependent lookup, so it has to live in the namespace
// of LocationData. A failed comparison then prints "{DE, EU, BE, IP based}" instead of raw bytes.
void PrintTo(const LocationData& d, std::ostream* os) {
    *os << "{" << d.CountryCode << ", " << d.ContinentCode << ", " << d.Region << (d.IsIPBased ? ", IP based}" : "}");
}
}  // namespace Kovrin::Tamber::Tools

namespace {

using Engine::PlayerPrefs;
using Engine::TimeSpan;
using Kovrin::Tamber::Tools::GeoLocation;
using Kovrin::Tamber::Tools::LocationData;

// A complete good answer. It also serves as the body of the 500 and 404 cases, which shows that
// the status is checked and not just the content.
const char* const Located = R"({"status":"success","countryCode":"DE","region":"BE","continentCode":"EU"})";
// What callers get when nothing is known. The false flag tells it apart from a "US" that counts as
// a real answer, as in the Arcade store test.
const LocationData Us{"US", "", "", false};

// Points the geolocation at a local fake. The fake is a member, so it is listening before the
// constructor body asks for its address, and it is stopped before the base fixture is torn down.
class GeoLocationTest : public OnlineTesting::OnlineTest {
protected:
    GeoLocationTest() {
        auto& settings = GeoLocation::Settings();
        settings.BaseAddress = fake.BaseAddress();
        settings.AccessKey = "k3yk3yk3yk3yk3y";
    }
    // The optional stays empty until the callback runs, so a test can tell "not called yet" from
    // any answer. It is captured by reference and must outlive the lookup.
    GeoLocation::LocationCallback Into(std::optional<LocationData>& answer) {
        return GeoLocation::LocationCallback::Lambda([&answer](const LocationData& d) { answer = d; }, "OnCountry");
    }
    // Steps frames until the lookup has ended and returns false if it does not end within the
    // real-time bound; callers wrap it in ASSERT_TRUE so that later checks do not run on a
    // half-finished lookup.
    bool SettleLookup() {
        return Settle([] { return !GeoLocation::IsRequesting(); });
    }
    // Writes the stored entries by hand, as if an answer had come that many days ago: 3 days puts
    // the stamp 259200 s before the local now. A null country leaves its key unwritten while the
    // region and the stamp are still there.
    void StoreAnswer(const char* country, double daysAgo) {
        if (country) PlayerPrefs::SetString(GeoLocation::GEOLOCATION_LATEST_KEY, country);
        PlayerPrefs::SetString(GeoLocation::GEOLOCATION_LATEST_REGION_KEY, "BE");
        const auto stamp = Engine::Time::LocalNow() - TimeSpan::FromSeconds(daysAgo * 86400);
        PlayerPrefs::SetString(GeoLocation::GEOLOCATION_REFRESH_KEY, std::to_string(stamp.ToBinary()));
    }

    Testing::GeolocationFake fake;
};

// Follows one good answer through every place it must reach: the caller, the session, the stored
// entries and the log. A second caller is then served without the network.
TEST_F(GeoLocationTest, ALiveAnswerIsStoredLoggedAndKeptForTheRun) {
    fake.Answer(200, Located);
    Online(true);
    std::optional<LocationData> answer;
    GeoLocation::RequestCountryCodeAsync(Into(answer));
    EXPECT_TRUE(GeoLocation::IsRequesting());
    ASSERT_TRUE(SettleLookup());
    // One more frame after the lookup has ended, so that the caller's callback has run before the
    // answer is read.
    driver.Step();

    const LocationData de{"DE", "EU", "BE", true};
    EXPECT_EQ(answer, de);
    EXPECT_EQ(GeoLocation::SessionLocation(), de);
    EXPECT_EQ(PlayerPrefs::GetString(GeoLocation::GEOLOCATION_LATEST_KEY), "DE");
    EXPECT_EQ(PlayerPrefs::GetString(GeoLocation::GEOLOCATION_LATEST_REGION_KEY), "BE");
    EXPECT_TRUE(GeoLocation::IsFresh());
    EXPECT_TRUE(GeoLocation::IsConfident());
    EXPECT_EQ(LogCount("TAMBER/CLOUD: Geolocation received: DE - BE"), 1);
    ASSERT_EQ(fake.Requests().size(), 1u);
    EXPECT_EQ(fake.Requests()[0].fields, "2121734");
    EXPECT_EQ(fake.Requests()[0].key, "k3yk3yk3yk3yk3y");
    // The key is sent with the request but must not show up in any captured log text.
    EXPECT_FALSE(log.Contains("k3yk3yk3yk3yk3y"));

    // Known for the run: the next caller is answered at once, without a request.
    answer.reset();
    GeoLocation::RequestCountryCodeAsync(Into(answer));
    // Checked without a frame in between: the callback runs inside the call.
    EXPECT_EQ(answer, de);
    EXPECT_EQ(fake.Requests().size(), 1u);
}

TEST_F(GeoLocationTest, TheKeyGoesInTheNamedHeaderInsteadOfTheQuery) {
    // Naming a header moves the key out of the query altogether. The fake reads a missing query
    // member as an empty string, hence the empty key expected below.
    GeoLocation::Settings().KeyHeader = "X-Geo-Key";
    fake.Answer(200, Located);
    Online(true);
    // An empty callback is accepted; the lookup still runs and fills the session location.
    GeoLocation::RequestCountryCodeAsync({});
    ASSERT_TRUE(SettleLookup());
    ASSERT_EQ(fake.Requests().size(), 1u);
    EXPECT_EQ(fake.Requests()[0].key, "");
    EXPECT_EQ(fake.Requests()[0].headerKey, "k3yk3yk3yk3yk3y");
    EXPECT_EQ(GeoLocation::SessionLocation().CountryCode, "DE");
}

TEST_F(GeoLocationTest, RefusedAndUnreadableAnswersStoreNothing) {
    struct Case {
        int status;
        std::string body;
        bool warned;  // "Failed to get geolocation"
    };
    // Each entry ends in the same state: nothing stored and the caller given the fallback. They
    // differ in the warning: a well-formed answer with status "fail" is passed over silently,
    // while the other entries warn once.
    const std::vector<Case> cases = {
        {200, R"({"status":"fail","message":"reserved range"})", false},
        {200, "<html>busy</html>", true},
        {200, "", true},
        {200, R"({"status":"success","countryCode":"DE"})", true},
        {200, R"(["status","success"])", true},
        {500, Located, true},
        {404, Located, true},
        // A country that is not two letters, a region that is too long or holds control characters.
        {200, R"({"status":"success","countryCode":"DEU","region":"BE","continentCode":"EU"})", true},
        {200, R"({"status":"success","countryCode":"D1","region":"BE","continentCode":"EU"})", true},
        {200, R"({"status":"success","countryCode":"","region":"BE","continentCode":"EU"})", true},
        {200, R"({"status":"success","countryCode":"DE","region":"B\nE","continentCode":"EU"})", true},
        {200, std::string(R"({"status":"success","countryCode":"DE","continentCode":"EU","region":")") +
                  std::string(65, 'x') + "\"}",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        // The reset also clears the settings, so the fake's address has to be written again below.
        // The stored entries are deleted separately, since the checks rely on their absence.
        LifecycleTesting::ResetAll();
        PlayerPrefs::DeleteAll();
        GeoLocation::Settings().BaseAddress = fake.BaseAddress();
        fake.Answer(c.status, c.body);
        Online(true);
        // Cleared after going online and before the request, so the counts cover this lookup
        // alone.
        log.Clear();
        std::optional<LocationData> answer;
        GeoLocation::RequestCountryCodeAsync(Into(answer));
        ASSERT_TRUE(SettleLookup());
        driver.Step();
        // A failed lookup still answers its caller, with the fallback, and does not leave it
        // waiting.
        EXPECT_EQ(answer, Us);
        EXPECT_FALSE(GeoLocation::SessionLocation().IsIPBased);
        EXPECT_FALSE(PlayerPrefs::HasKey(GeoLocation::GEOLOCATION_LATEST_KEY));
        EXPECT_FALSE(PlayerPrefs::HasKey(GeoLocation::GEOLOCATION_REFRESH_KEY));
        EXPECT_FALSE(GeoLocation::IsConfident());
        EXPECT_EQ(LogCount("TAMBER/CLOUD: Failed to get geolocation"), c.warned ? 1 : 0);
        EXPECT_EQ(LogCount("Geolocation received"), 0);
    }
}

// Freshness and confidence have separate limits, a week and a month. At 10 days the answer is
// confident but no longer fresh, and GetLocationData gives the fallback instead of the stored
// country; at 31 days both have lapsed.
TEST_F(GeoLocationTest, AStoredAnswerIsFreshForAWeekAndConfidentForAMonth) {
    struct Case {
        const char* country;  // null: no stored country
        double daysAgo;
        bool fresh;
        bool confident;
        LocationData data;
    };
    // The continent is empty in each stored result because it is not among the stored entries. In
    // the last case, a fresh stamp without a country reads as "TR" with the stored region.
    const std::vector<Case> cases = {
        {"DE", 3, true, true, {"DE", "", "BE", true}},
        {"DE", 10, false, true, Us},
        {"DE", 31, false, false, Us},
        {nullptr, 1, true, true, {"TR", "", "BE", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysAgo);
        LifecycleTesting::ResetAll();
        PlayerPrefs::DeleteAll();
        StoreAnswer(c.country, c.daysAgo);
        EXPECT_EQ(GeoLocation::IsFresh(), c.fresh);
        EXPECT_EQ(GeoLocation::IsConfident(), c.confident);
        EXPECT_EQ(GeoLocation::GetLocationData(), c.data);
    }
    // A fresh answer answers the caller at once, without any request.
    LifecycleTesting::ResetAll();
    StoreAnswer("DE", 3);
    Online(true);
    std::optional<LocationData> answer;
    GeoLocation::RequestCountryCodeAsync(Into(answer));
    EXPECT_EQ(answer, (LocationData{"DE", "", "BE", true}));
    EXPECT_FALSE(GeoLocation::IsRequesting());
    EXPECT_TRUE(fake.Requests().empty());
}

// A caller's wait and the lookup itself end separately. Callers get the fallback after about 4 s,
// while the lookup goes on until its own limit, or without one as long as there is no network.
TEST_F(GeoLocationTest, OfflineOrHangingCallersGetTheFallbackAfterTheirTimeOut) {
    // First run, offline: the lookup waits for the network without limit.
    EXPECT_EQ(GeoLocation::GetLocationData(), Us);
    EXPECT_FALSE(GeoLocation::IsFresh());
    EXPECT_FALSE(GeoLocation::IsConfident());
    std::optional<LocationData> offline;
    GeoLocation::RequestCountryCodeAsync(Into(offline));
    // Frames are 1/60 s: 235 of them are 3.92 s, just short of the time-out, and the next 10 bring
    // it to 4.08 s.
    driver.Step(235);
    EXPECT_FALSE(offline);
    driver.Step(10);
    EXPECT_EQ(offline, Us);
    EXPECT_TRUE(GeoLocation::IsRequesting());

    // Online with a server that never answers: callers get "US" after 4 s, the lookup ends at its own time-out.
    LifecycleTesting::ResetAll();
    GeoLocation::Settings().BaseAddress = fake.BaseAddress();
    fake.Hang();
    Online(true);
    std::optional<LocationData> hanging;
    GeoLocation::RequestCountryCodeAsync(Into(hanging));
    // Waits in real time without stepping a frame, so the test clock stands still until the
    // request has reached the fake and the frames below count from a known point.
    ASSERT_TRUE(Testing::WaitUntil([&] { return fake.Requests().size() == 1; }));
    driver.Step(245);
    EXPECT_EQ(hanging, Us);
    EXPECT_TRUE(GeoLocation::IsRequesting());
    // 245 + 350 = 595 frames are 9.92 s and the 20 after that make 10.25 s, so the lookup must end
    // at about 10 s.
    driver.Step(60 * 6 - 10);
    EXPECT_TRUE(GeoLocation::IsRequesting());
    driver.Step(20);
    EXPECT_FALSE(GeoLocation::IsRequesting());
    EXPECT_EQ(LogCount("TAMBER/CLOUD: Failed to get geolocation"), 1);
}

// With this store set, the answer is written as "US" without a request although the network is up,
// and it then counts as confident like a received one.
TEST_F(GeoLocationTest, TheArcadeStoreStoresTheUsAnswerWithoutAsking) {
    auto resources = std::make_shared<Kovrin::Tamber::Core::ResourceData>();
    resources->BuildStore = Kovrin::Tamber::Core::Store::Arcade;
    Kovrin::Tamber::Core::ResourceData::SetInstance(resources);
    Online(true);
    std::optional<LocationData> answer;
    GeoLocation::RequestCountryCodeAsync(Into(answer));
    driver.Step(2);
    EXPECT_FALSE(GeoLocation::IsRequesting());
    // Stamped as a good answer, so the caller already gets it as this run's answer.
    EXPECT_EQ(answer, (LocationData{"US", "", "", true}));
    EXPECT_EQ(PlayerPrefs::GetString(GeoLocation::GEOLOCATION_LATEST_KEY), "US");
    EXPECT_EQ(PlayerPrefs::GetString(GeoLocation::GEOLOCATION_LATEST_REGION_KEY), "");
    EXPECT_TRUE(GeoLocation::IsConfident());
    EXPECT_TRUE(fake.Requests().empty());
    // The instance is static, so it is taken back or later tests would run as the Arcade store
    // too. The checks above are all EXPECTs, which do not leave the test early.
    Kovrin::Tamber::Core::ResourceData::SetInstance(nullptr);
}

TEST_F(GeoLocationTest, OneQuestionLookupsShareTheirRequest) {
    fake.Answer(200, R"({"proxy":true})");
    Online(true);
    std::vector<bool> answers;
    auto record = GeoLocation::BoolCallback::Lambda([&answers](bool b) { answers.push_back(b); }, "OnProxy");
    GeoLocation::IsUsingProxyAsync(record);
    // The second call joins the running request: both callbacks are answered from one request,
    // even though the same callback was given twice.
    GeoLocation::IsUsingProxyAsync(record);
    EXPECT_TRUE(GeoLocation::IsRequestingProxy());
    ASSERT_TRUE(Settle([] { return !GeoLocation::IsRequestingProxy(); }));
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    ASSERT_EQ(fake.Requests().size(), 1u);
    EXPECT_EQ(fake.Requests()[0].fields, "131072");

    // The answer lacks the member asked for: false, and a warning.
    GeoLocation::IsUsingMobileDataAsync(record);
    ASSERT_TRUE(Settle([] { return !GeoLocation::IsRequestingMobileData(); }));
    // The fake still serves the proxy body, so the mobile question gets a readable 200 that lacks
    // its own member. The caller is answered false and not left waiting.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(fake.Requests().back().fields, "65536");
    EXPECT_EQ(LogCount("TAMBER/CLOUD: Failed to get mobile status"), 1);
}

}  // namespace
