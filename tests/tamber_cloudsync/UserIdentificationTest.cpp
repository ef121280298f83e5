/*
 * Checks how a user id is chosen at start-up from the local preferences, the platform's own id and
 * the cloud, and when it counts as verified. Start installs a fake backend, registers a listener
 * and runs Init and some frames; NewRun then imitates a restart by resetting the static state
 * while the preferences stay. A second Start therefore shows what an earlier run has left behind.
 * The final test covers the id format by itself.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/tamber_cloudsync/CloudFixture.h"

namespace CloudTesting {
namespace {

using IdCall = std::pair<std::string, bool>;

class UserIdTest : public CloudTest {
protected:
    // Starts identification with the fake (or the placeholder when none) and records the listener calls.
    void Start(std::shared_ptr<IdentityFake> backend = nullptr) {
        // With no backend given, the default instance stays in place. The instance and the
        // listener are both set before Init, so an answer given during Init is already recorded.
        fake = std::move(backend);
        if (fake) UserIdentification::SetInstanceForTesting(fake);
        UserIdentification::AddUserIDListener(UserIdentification::UserIdListener::Function::Lambda(
            [this](const std::string& id, bool verified) { calls.emplace_back(id, verified); }, "Test", this));
        UserIdentification::Init();
        Frames();
    }
    // The state of a new process on the same preferences.
    void NewRun() {
        calls.clear();
        recorded.events.clear();
        UserIdentification::ResetForTesting();
    }

    std::shared_ptr<IdentityFake> fake;
    std::vector<IdCall> calls;
};

const std::string OwnId = "0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string CloudId = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

TEST_F(UserIdTest, PlaceholderFirstStartStoresANewLowerCaseGuidUnverifiedWithoutListeners) {
    Start();
    const std::string id = PlayerPrefs::GetString(BaseUserIdentification::USER_ID_KEY);
    EXPECT_TRUE(IsValidIdFormat(id)) << id;
    // The format check accepts both cases, so lower case needs a test of its own.
    for (char c : id) EXPECT_FALSE(c >= 'A' && c <= 'F') << id;
    EXPECT_EQ(UserIdentification::GetID(), id);
    ASSERT_EQ(recorded.Count("user_id_set"), 1);
    EXPECT_EQ(recorded.Find("user_id_set")->Param("source"), "new");
    EXPECT_EQ(recorded.Find("user_id_set")->Param("id"), id);
    EXPECT_FALSE(UserIdentification::IsRequesting());
    EXPECT_FALSE(UserIdentification::IsVerified());
    EXPECT_TRUE(calls.empty());
    // The log names the id by its first four characters only.
    EXPECT_EQ(Count(id), 0);
    EXPECT_EQ(Count("TAMBER/Native Id: " + id.substr(0, 4) + "..."), 1);
}

TEST_F(UserIdTest, EmptyCloudTakesTheOwnIdAndVerifiesIt) {
    auto backend = std::make_shared<IdentityFake>();
    backend->nativeId = OwnId;
    Start(backend);
    // The fake's cloud value is empty by default, which means a successful read that found no id.
    // The own id is then written to the cloud and counts as verified.
    EXPECT_EQ(fake->cloudWrites, std::vector<std::string>{OwnId});
    EXPECT_EQ(calls, (std::vector<IdCall>{{OwnId, true}}));
    EXPECT_EQ(PlayerPrefs::GetInt(BaseUserIdentification::VERIFICATION_STATUS_KEY), 1);
    EXPECT_TRUE(UserIdentification::IsVerified());
    EXPECT_FALSE(UserIdentification::IsRequesting());
    EXPECT_EQ(UserIdentification::GetAuthStatus(), Kovrin::Tamber::Tools::AuthStatus::Authenticated);

    // Once verified, the next start ends with the local id and asks the platform nothing.
    NewRun();
    auto next = std::make_shared<IdentityFake>();
    Start(next);
    EXPECT_EQ(calls, (std::vector<IdCall>{{OwnId, true}}));
    // This backend was given no native id, so the id heard can only come from the preferences,
    // where the verified status is stored as well.
    EXPECT_EQ(next->cloudReads, 0);
    EXPECT_EQ(recorded.Count("user_id_set"), 0);
}

TEST_F(UserIdTest, AValidCloudIdReplacesTheLocalOne) {
    PlayerPrefs::SetString(BaseUserIdentification::USER_ID_KEY, OwnId);
    auto backend = std::make_shared<IdentityFake>();
    backend->cloudValue = CloudId;
    Start(backend);
    EXPECT_EQ(calls, (std::vector<IdCall>{{CloudId, true}}));
    EXPECT_EQ(PlayerPrefs::GetString(BaseUserIdentification::USER_ID_KEY), CloudId);
    // The cloud's id is copied to the preferences and the shared store, but not written back to
    // the cloud it came from.
    EXPECT_EQ(fake->shared, CloudId);
    ASSERT_EQ(recorded.Count("user_id_set"), 1);
    EXPECT_EQ(recorded.Find("user_id_set")->Param("source"), "cloud");
    EXPECT_TRUE(fake->cloudWrites.empty());
}

TEST_F(UserIdTest, AFailedCloudReadKeepsTheLocalIdUnverifiedAndIsRetriedNextStart) {
    PlayerPrefs::SetString(BaseUserIdentification::USER_ID_KEY, OwnId);
    auto backend = std::make_shared<IdentityFake>();
    // An absent value stands for a failed read, unlike an empty one. Writing the own id now could
    // overwrite an id that the cloud does hold.
    backend->cloudValue.reset();
    Start(backend);
    // Listeners are still called, with false, so the app gets an id without waiting. As no
    // verified status is stored, the next start reads the cloud again.
    EXPECT_EQ(calls, (std::vector<IdCall>{{OwnId, false}}));
    EXPECT_FALSE(UserIdentification::IsRequesting());
    EXPECT_FALSE(UserIdentification::IsVerified());
    EXPECT_EQ(fake->cloudReads, 1);

    NewRun();
    auto next = std::make_shared<IdentityFake>();
    next->shared = OwnId;  // the shared store kept the id
    Start(next);
    EXPECT_EQ(next->cloudReads, 1);
    EXPECT_EQ(calls, (std::vector<IdCall>{{OwnId, true}}));
}

TEST_F(UserIdTest, AnInvalidNativeIdIsReplacedByANewGuid) {
    auto backend = std::make_shared<IdentityFake>();
    backend->nativeId = "not-an-id";
    Start(backend);
    ASSERT_EQ(calls.size(), 1u);
    // The format is checked before the native id is accepted, so the listener hears the
    // replacement.
    EXPECT_TRUE(IsValidIdFormat(calls[0].first));
    EXPECT_NE(calls[0].first, "not-an-id");
}

TEST_F(UserIdTest, AuthenticationCallbackLeavesTheOtherListenersInPlace) {
    auto backend = std::make_shared<IdentityFake>();
    backend->nativeId = OwnId;
    // Authenticate comes before Start, so the backend has to be installed here already.
    UserIdentification::SetInstanceForTesting(backend);
    std::vector<bool> answers;
    const auto answer = BaseUserIdentification::BoolCallback::Lambda([&](bool v) { answers.push_back(v); }, "A", this);
    // Twice: the second call replaces the first callback instead of adding one more.
    UserIdentification::Authenticate(answer);
    UserIdentification::Authenticate(answer);
    Start(backend);
    Frames();
    // Both the listener added by Start and the callback get one call, so registering the callback
    // neither removed the listener nor doubled the answer.
    EXPECT_EQ(calls, (std::vector<IdCall>{{OwnId, true}}));
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST(UserIdFormat, AcceptsTheGuidFormInEitherCaseOnly) {
    // The refused ids each break one rule: a letter beyond f, no text, no hyphens, one character
    // too many, and an underscore in a hyphen's place.
    const struct {
        const char* id;
        bool valid;
    } cases[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
        {"0f8fad5b-d9cb-469f-a165-70867728950g", false},
        {"", false},
        {"0f8fad5bd9cb469fa16570867728950e", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950e0", false},
        {"0f8fad5b_d9cb-469f-a165-70867728950e", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidIdFormat(c.id), c.valid) << c.id;
    EXPECT_NE(NewUserIdGuid(), NewUserIdGuid());
}

}  // namespace
}  // namespace CloudTesting
