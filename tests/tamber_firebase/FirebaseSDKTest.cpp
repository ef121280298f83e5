// The analytics start-up over the client fakes: its order and log lines, the queues kept until the service is up,
// the failed dependency check, the debug-build rule with the first-open device event, and the parameter conversion.

#include <gtest/gtest.h>

#include "Tamber/Crypto/Hash.h"
#include "Tamber/UserData/SessionTracker.h"
#include "tests/tamber_firebase/FirebaseFixture.h"

namespace {

using namespace FirebaseTesting;
using Kovrin::Tamber::Tools::Listener;
using Strings = std::vector<std::string>;
using SentListener = Listener<const std::vector<EventParam>&>::Function;

// Drives the analytics start-up step by step. Calls made after Init wait in queues until the test
// answers the dependency check through the fakes, and the installation id is answered separately.
// What reached the service clients is read back from fakes->sent, an ordered list of short texts,
// and what was reported from the captured log. Since the fakes answer when told to, a test can
// look at the state on both sides of an answer. The conversion test at the end needs no fixture,
// because it calls a static function on plain values.
class FirebaseSDKTest : public FirebaseTest {
protected:
    std::size_t LogIndex(const std::string& fragment) const {
        const auto texts = log.AllTexts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].find(fragment) != std::string::npos) return i;
        }
        // Text found nowhere ranks after every line, so a missing left-hand fragment makes
        // EXPECT_LT fail.
        return texts.size();
    }
};

TEST_F(FirebaseSDKTest, TheServiceStartsInOrderAndTheQueuedCallsDrainOnceItIsUp) {
    // Marks installation_id as a user property, which is why the answered id ends up as a prop:
    // entry in the list below.
    remote["DUZ_user_property_configs"] = R"({"installation_id":{"isProperty":true}})";
    Analytics::Init();
    // The next three calls come before the dependency answer, so they can only be queued: sent
    // stays empty and neither status has a value yet.
    Analytics::LogEvent("early", {EventParam("n", std::int32_t{1})});
    Analytics::SetCustomKey("k", "v");
    Analytics::Backend().SetUserId("user-12345");
    EXPECT_TRUE(fakes->sent.empty());
    EXPECT_FALSE(FirebaseSDK::InitializationStatus().has_value());
    EXPECT_FALSE(RemoteConfigManager::FetchStatus.has_value());

    fakes->CompleteDependencyCheck(DependencyStatus::Available);
    // Stops the test if no id request is waiting, since the next line calls the stored callback.
    ASSERT_TRUE(fakes->pendingId);
    fakes->pendingId({InstallationIdResult::Outcome::Completed, "inst-5678"});

    // The status, then the remote-config start, the drain (user id, events, keys), the installation id, push.
    EXPECT_EQ(FirebaseSDK::InitializationStatus(), true);
    EXPECT_TRUE(Analytics::Backend().IsInitialized());
    // The queues drain by kind and not in call order: the user id was set last, yet it goes out
    // before the event and the key, and it goes out twice, as crash-id and id. The prop: entry
    // closes the list because it needs the id that the test supplies after the dependency check.
    EXPECT_EQ(fakes->sent, (Strings{"rc:settings(60000,0)", "rc:fetch", "crash-id:user-12345", "id:user-12345",
                                    "event:early(n=1)", "key:k=v", "installation-id?", "push:follow",
                                    "prop:installation_id=inst-5678"}));
    EXPECT_EQ(Analytics::GetServiceLog(), "Firebase Analytics initialized: True");

    // The log: start, hashed id by its first four characters, success; no id in full.
    const std::string hash = Kovrin::Tamber::Tools::Hash::GetSHA256Hash("device-1");
    EXPECT_LT(LogIndex("Firebase trying to initialize"), LogIndex("Firebase hashed device ID: " + hash.substr(0, 4)));
    EXPECT_LT(LogIndex("Firebase hashed device ID: "), LogIndex("Successfully initialized Firebase"));
    EXPECT_EQ(LogCount("Firebase not initialized, queued event: early"), 1);
    EXPECT_EQ(LogCount("Setting crashlytics/firebase user id: user..."), 1);
    // The first four characters were matched above, so a zero count for the whole hash shows that
    // the line is cut, not absent.
    EXPECT_EQ(LogCount(hash), 0);
    EXPECT_EQ(LogCount("user-12345"), 0);
    EXPECT_EQ(LogCount("inst-5678"), 0);
}

// A failed check differs from an unanswered one in the status alone, false instead of no value:
// calls go on being queued in both cases, even those made after the failure.
TEST_F(FirebaseSDKTest, AFailedDependencyCheckKeepsEverythingQueuedAndStartsNothing) {
    std::vector<bool> heard;
    const auto listener = Listener<bool>::Function::Lambda([&heard](bool ok) { heard.push_back(ok); }, "Heard");
    FirebaseSDK::AddInitializationListener(listener);
    Analytics::Init();
    Analytics::LogEvent("queued");

    fakes->CompleteDependencyCheck(DependencyStatus::UnavailableMissing);
    Analytics::LogEvent("after");
    // Gives work put off to a later frame the chance to run, so the empty list below is not just a
    // matter of looking too early.
    driver.Step(3);

    EXPECT_EQ(FirebaseSDK::InitializationStatus(), false);
    EXPECT_FALSE(Analytics::Backend().IsInitialized());
    EXPECT_TRUE(fakes->sent.empty());  // no event, no fetch, no installation id, no push start
    EXPECT_FALSE(RemoteConfigManager::FetchStatus.has_value());
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(LogCount("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
    EXPECT_EQ(LogCount("Firebase not initialized, queued event: after"), 1);
    EXPECT_EQ(Analytics::GetServiceLog(), "Firebase Analytics initialized: False");

    // A listener added after the start-up hears the outcome at once; the first one is not called again.
    FirebaseSDK::AddInitializationListener(listener);
    // One entry for each registration; had the first been called again there would be three.
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
}

TEST_F(FirebaseSDKTest, ADebugBuildLogsEventsButSendsNoneYetTheFirstOpenSendsTheDeviceHash) {
    debugBuild = true;
    Kovrin::Tamber::Core::SessionTracker::Init();  // a fresh data folder: the first open
    // The device event belongs to the first open, so the expectation below means nothing without
    // this condition.
    ASSERT_TRUE(Kovrin::Tamber::Core::SessionTracker::IsFirstOpen());
    int listened = 0;
    Analytics::AddEventSentListener(
        "shown", SentListener::Lambda([&listened](const std::vector<EventParam>&) { ++listened; }, "L"));
    Analytics::Init();
    fakes->CompleteDependencyCheck(DependencyStatus::Available);
    Analytics::LogEvent("shown", {EventParam("n", std::int32_t{2})});

    const std::string hash = Kovrin::Tamber::Tools::Hash::GetSHA256Hash("device-1");
    // Sent picks the entries with the given prefix. The one entry is the device event, so "shown"
    // was held back although the service is up.
    EXPECT_EQ(Sent("event:"), Strings{"event:device_id_hash(id=" + hash + ")"});
    // Event listeners follow the sending and not the logging: "shown" is logged once, but its
    // listener is not called.
    EXPECT_EQ(listened, 0);
    EXPECT_EQ(LogCount("Event is logged: shown"), 1);
}

TEST_F(FirebaseSDKTest, AParameterWithoutValueIsLeftOutOfTheSentEventButKeptForTheListeners) {
    std::vector<EventParam> heard;
    Analytics::AddEventSentListener(
        "e", SentListener::Lambda([&heard](const std::vector<EventParam>& p) { heard = p; }, "L"));
    Analytics::Init();
    fakes->CompleteDependencyCheck(DependencyStatus::Available);
    Analytics::LogEvent("e", {EventParam("a", std::int32_t{1}), EventParam("b", std::optional<double>{}),
                              EventParam("c", 2.5f)});

    EXPECT_EQ(Sent("event:"), Strings{"event:e(a=1,c=2.5)"});
    // Checked before indexing. The listener gets the three parameters in their first order, so
    // index 1 is still b although the sent text goes straight from a to c.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1].Key, "b");
    EXPECT_FALSE(heard[1].HasValue());
}

TEST(FirebaseParameterTest, EachValueKindBecomesAServiceParameter) {
    using Kovrin::Tamber::Tools::JsonMap;
    using Kovrin::Tamber::Tools::JsonObject;
    using Value = std::variant<std::int64_t, double, std::string>;
    // Three kinds of value come out: 64-bit integer, double and text. An int32 of -7 is widened, 1
    // << 40 shows that nothing is cut to 32 bits, and 0.5 and 0.25 are exact in binary, so plain
    // equality works. A parameter without a value gives nullopt, not an empty text.
    const struct {
        EventParam parameter;
        std::optional<Value> expected;
    } cases[] = {
        {EventParam("i", std::int32_t{-7}), Value(std::int64_t{-7})},
        {EventParam("l", std::int64_t{1} << 40), Value(std::int64_t{1} << 40)},
        {EventParam("f", 0.5f), Value(0.5)},
        {EventParam("d", 0.25), Value(0.25)},
        {EventParam("t", "text"), Value(std::string("text"))},
        {EventParam("b", true), Value(std::string("True"))},  // the SDK's JSON text of a bool
        {EventParam("j", JsonObject(JsonMap{{"x", JsonObject(1)}})), Value(std::string(R"({"x":1})"))},
        {EventParam("n", nullptr), std::nullopt},
        {EventParam("o", std::optional<double>{}), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<FirebaseParameter> converted = FirebaseAnalyticsManager::ToFirebaseParameter(c.parameter);
        // Both sides must agree on having a value before either is dereferenced; rows such as n
        // and o, empty on both sides, then end at the continue.
        ASSERT_EQ(converted.has_value(), c.expected.has_value()) << c.parameter.Key;
        if (!converted) continue;
        EXPECT_EQ(converted->key, c.parameter.Key);
        // Comparing variants also compares the kind held, so an integer that arrived as a double
        // would fail even with the same number.
        EXPECT_EQ(converted->value, *c.expected) << c.parameter.Key;
    }
}

}  // namespace
