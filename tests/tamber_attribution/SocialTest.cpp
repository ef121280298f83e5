// The social app-events adapter: start-up, app events and the ad impression, login with the stored social id,
// failed login, logout, guarded callbacks, the friend list; and the placeholder.

#include <gtest/gtest.h>

#include "Engine/Runtime/Time.h"
#include "Tamber/UserData/UserData.h"
#include "tests/tamber_attribution/AttributionFixture.h"

namespace {

using namespace AttributionTesting;
using Kovrin::Tamber::Core::UserData;
using Kovrin::Tamber::GameData::FacebookFriendData;
using Kovrin::Tamber::GameData::FacebookLoginFlags;
using Kovrin::Tamber::Tools::JsonArray;
using Kovrin::Tamber::Tools::JsonMap;
using Kovrin::Tamber::Tools::JsonObject;

// Keeps the callbacks it is given instead of calling them, so the test decides when an answer
// arrives and what it says. There is one slot per kind: a second login or graph request replaces
// the callback of the first.
struct FakeSocialClient : ISocialClient {
    Strings& sent;
    explicit FakeSocialClient(Strings& s) : sent(s) {}
    bool initialized = false;
    std::function<void()> initComplete;
    std::function<void(bool)> gameShown;
    std::function<void(const LoginResult&)> loginResult;
    std::function<void(const GraphResult&)> graphResult;

    bool IsInitialized() override { return initialized; }
    void Init(std::function<void()> done, std::function<void(bool)> shown) override {
        sent.push_back("init");
        initComplete = std::move(done);
        gameShown = std::move(shown);
    }
    void ActivateApp() override { sent.push_back("activate"); }
    void LogAppEvent(const std::string& name, std::optional<float> value,
                     const std::map<std::string, JsonObject>& parameters) override {
        std::string line = "app-event:" + name;
        // A missing value leaves out the whole " value=" part, so an event without a value differs
        // from one with a value of 0.
        if (value) line += " value=" + EventParam("", *value).ValueText();
        for (const auto& [k, v] : parameters) line += " " + k + "=" + v.ToString();
        sent.push_back(line);
    }
    // Fixed at false, so when a login skips the client, the stored id must be the reason.
    bool IsLoggedIn() override { return false; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> result) override {
        std::string line = "login:";
        for (const auto& p : permissions) line += p + ";";
        sent.push_back(line);
        loginResult = std::move(result);
    }
    void LogOut() override { sent.push_back("logout"); }
    void GraphGet(const std::string& path, std::function<void(const GraphResult&)> result) override {
        sent.push_back("graph:" + path);
        graphResult = std::move(result);
    }
};

// Builds on the attribution fixture to share its `sent` list and its analytics taps.
class SocialTest : public AttributionTest {
protected:
    SocialTest() {
        FacebookSDK::InstallBackend([this] { return std::make_unique<FacebookSDKManager>(social); });
    }
    // The base class is complete before this member is built, so `sent` already exists when the
    // reference is taken.
    std::shared_ptr<FakeSocialClient> social = std::make_shared<FakeSocialClient>(sent);
};

TEST_F(SocialTest, TheStartActivatesTheAppOnceTheClientIsUpAndHoldsTheGameWhileItIsCovered) {
    FacebookSDK::Init();
    // The client must count as initialised before its completion callback runs; the fake does not
    // raise the flag by itself.
    social->initialized = true;
    social->initComplete();
    EXPECT_EQ(sent, (Strings{"init", "activate"}));
    // False means the game is covered: the time scale drops to 0 and the game stands still. True
    // brings it back to 1.
    social->gameShown(false);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    social->gameShown(true);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(SocialTest, AppEventsGoStraightToTheClientAndPurchasesSendNothing) {
    // Init has not been called here, so these events do not wait for the client's start.
    FacebookSDK::LogEvent("level_reached_10");
    FacebookSDK::LogAdImpression(0.25f);
    FacebookSDK::LogIAPEvent("coin_pack_small", 1.99f, "EUR");
    // The ad impression carries its amount as the event's value and always names USD. The purchase
    // call leaves no line, whatever its price and currency.
    EXPECT_EQ(sent, (Strings{"app-event:level_reached_10", "app-event:AdImpression value=0.25 fb_currency=USD"}));
}

TEST_F(SocialTest, LoginWithAStoredIdNeverOpensTheClientsLogin) {
    UserData::SetFBID("fb-777");
    std::optional<std::string> heard;
    FacebookSDK::Login([&heard](const std::optional<std::string>& id) { heard = id; });
    // The fake has answered nothing, so the callback must have run inside Login itself.
    EXPECT_EQ(heard, std::optional<std::string>("fb-777"));
    EXPECT_TRUE(sent.empty());
    // Status 0 marks a login served from the stored id, as against 1 for a success and -1 for a
    // failure reported by the client.
    EXPECT_EQ(analytics, Strings{"event:facebook_login(status=0,id=fb-777)"});
}

TEST_F(SocialTest, ASuccessfulLoginStoresTheIdAndAFailedOneReportsTheOldIdThenClearsIt) {
    std::vector<std::optional<std::string>> heard;
    // With the FriendList flag the client is asked for user_friends as well, after the profile and
    // email permissions.
    FacebookSDK::Login(FacebookLoginFlags::FriendList,
                       [&heard](const std::optional<std::string>& id) { heard.push_back(id); });
    EXPECT_EQ(sent, Strings{"login:public_profile;email;user_friends;"});
    social->loginResult({true, "fb-1"});
    EXPECT_EQ(UserData::GetFBID(), "fb-1");

    // The stored id is cleared again by a logout; a failed login reports the id it had, then clears it.
    UserData::SetFBID("fb-old");
    sent.clear();
    FacebookSDK::Login([&heard](const std::optional<std::string>& id) { heard.push_back(id); });
    EXPECT_TRUE(sent.empty());  // stored: no login opened
    // An empty id counts as none stored, so the next Login goes to the client again and leaves a
    // fresh callback in the fake.
    UserData::SetFBID("");
    FacebookSDK::Login([&heard](const std::optional<std::string>& id) { heard.push_back(id); });
    UserData::SetFBID("fb-stale");  // stored meanwhile by another path
    // The failure event must be built before the id is cleared, since it carries "fb-stale", the
    // id present when the answer came and not the one at the time of the request. The caller hears
    // an empty string, not nullopt.
    social->loginResult({false, ""});
    EXPECT_EQ(UserData::GetFBID(), "");
    EXPECT_EQ(heard, (std::vector<std::optional<std::string>>{"fb-1", "fb-old", ""}));
    EXPECT_EQ(analytics, (Strings{"event:facebook_login(status=1,id=fb-1)", "event:facebook_login(status=0,id=fb-old)",
                                  "event:facebook_login(status=-1,id=fb-stale)"}));
}

TEST_F(SocialTest, AThrowingLoginCallbackReachesNeitherTheClientNorTheRestOfTheLogin) {
    FacebookSDK::Login([](const std::optional<std::string>&) { throw std::runtime_error("callback broken"); });
    // The exception must be caught between the caller's callback and the client; otherwise it
    // would unwind into the client's own code.
    EXPECT_NO_THROW(social->loginResult({true, "fb-2"}));
    // Both lines are needed: the login still counts as a success, and the callback's error is
    // logged, not lost.
    EXPECT_TRUE(log.Contains("Facebook login succeeded fb-2"));
    EXPECT_TRUE(log.Contains("callback broken"));
    bool loggedOut = false;
    EXPECT_NO_THROW(FacebookSDK::Logout([&loggedOut] {
        // Set before the throw, so the check below proves that the callback really ran.
        loggedOut = true;
        throw std::runtime_error("logout callback broken");
    }));
    EXPECT_TRUE(loggedOut);
    EXPECT_EQ(sent.back(), "logout");  // the client still logs out
    // The id is cleared even though the callback threw, so the next Login will not be served from
    // it.
    EXPECT_EQ(UserData::GetFBID(), "");
}

TEST_F(SocialTest, TheFriendListArrivesOnceAndComplete) {
    std::vector<std::vector<FacebookFriendData>> calls;
    FacebookSDK::GetFriendList([&calls](const std::vector<FacebookFriendData>& friends) { calls.push_back(friends); });
    EXPECT_EQ(sent, Strings{"graph:/me/friends"});
    EXPECT_TRUE(calls.empty());  // nothing before the answer

    // Each friend is a map with the capitalised keys "Id" and "Name", and the list sits under
    // "data" in the answer. Two entries show that the callback gets the whole list in one call,
    // not one call per friend.
    JsonArray data{JsonObject(JsonMap{{"Id", JsonObject("1")}, {"Name", JsonObject("Ada")}}),
                   JsonObject(JsonMap{{"Id", JsonObject("2")}, {"Name", JsonObject("Bo")}})};
    GraphResult answer;
    answer.resultDictionary = JsonMap{{"data", JsonObject(std::move(data))}};
    social->graphResult(answer);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 2u);
    EXPECT_EQ(calls[0][1].Name, "Bo");

    // An error answer: one call, with no friends.
    calls.clear();
    FacebookSDK::GetFriendList([&calls](const std::vector<FacebookFriendData>& friends) { calls.push_back(friends); });
    GraphResult failed;
    failed.error = "denied";
    social->graphResult(failed);
    ASSERT_EQ(calls.size(), 1u);
    // The callback still runs after an error, so a caller waiting for the list is not left
    // hanging; the reason is found in the log alone.
    EXPECT_TRUE(calls[0].empty());
    EXPECT_TRUE(log.Contains("Failed to get friend list: denied"));
}

TEST_F(AttributionTest, ThePlaceholdersLogWhatTheyCannotDo) {
    // The reset removes the installed adapter, so the facade falls back to its placeholder.
    FacebookSDK::ResetForTesting();
    // Starts with a value, so that nullopt afterwards proves the callback was called.
    std::optional<std::string> heard = "unset";
    FacebookSDK::Login([&heard](const std::optional<std::string>& id) { heard = id; });
    EXPECT_EQ(heard, std::nullopt);
    int friendCalls = 0;
    // Adds 1 only for an empty list, so the total of 1 checks the call and its content together.
    FacebookSDK::GetFriendList([&friendCalls](const std::vector<FacebookFriendData>& f) { friendCalls += f.empty(); });
    EXPECT_EQ(friendCalls, 1);
    FacebookSDK::LogEvent("x");
    EXPECT_TRUE(log.Contains("Cannot log x event to Facebook SDK. Reason: Placeholder"));
    // The fixture has installed a real adapter, which must go before the placeholder can answer.
    AppsFlyer::ResetForTesting();
    AppsFlyer::LogAdRevenue("n", Kovrin::Tamber::GameData::Mediations::Max, 1.0, "USD");
    EXPECT_TRUE(log.Contains("Cannot log AdRevenue event to attribution SDK. Reason: Placeholder"));
}

}  // namespace
