/*
 * Drives EnsureSignedIn against a fake Java games manager and checks its answer, its callbacks and
 * the stored failure count. When a request reaches Java, the scripted status takes effect once
 * Answer has run, and the callbacks and the count are settled then. The sign-in state is static
 * and the count lives in PlayerPrefs, so both outlast a single call and the table sets them up
 * again for each row.
 */
#include <string>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Android/NativeServicesAndroid.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using Engine::PlayerPrefs;
using Kovrin::Tamber::Core::ConnectionListener;
using Kovrin::Tamber::Core::Internal::NativeServicesAndroid;

class SignInTest : public AndroidTest {
protected:
    SignInTest() { SetOnline(true); }

    static void SetOnline(bool online) {
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : Engine::NetworkReachability::NotReachable);
        // Init follows the change so that the listener starts from the new reachability.
        ConnectionListener::Init();
    }
    int AuthCalls() const { return jvm.Calls(Presets::GamesManagerClass, "authenticate"); }
    static int StoredCount() { return PlayerPrefs::GetInt(NativeServicesAndroid::SignInTryCountKey, 0); }

    // One call with recorded outcomes.
    bool Ensure(bool force) {
        // True means the sign-in was skipped; false covers one that was started, joined or failed
        // at once. The callbacks capture this fixture, so it has to outlive a pending request.
        return NativeServicesAndroid::EnsureSignedIn([this] { ++followUps; }, force, [this] { ++notSignedIn; });
    }

    // Both counters add up over several Ensure calls; a test that wants the outcome of one call
    // has to zero them first.
    int followUps = 0;
    int notSignedIn = 0;
};

enum class Earlier { None, Succeeded, Failed };

TEST_F(SignInTest, RulesTable) {
    struct Case {
        const char* what;
        int storedCount;
        bool online;
        Earlier earlier;  // a completed sign-in earlier in this run
        bool force;
        int status;       // what Java answers
        bool skipped;     // EnsureSignedIn's answer
        int followUps, notSignedIn, countAfter;
    };
    // Two stored failures stop unforced attempts: with 1 stored, status 7 raises the count to 2,
    // and at 2 the next unforced call never reaches Java. A forced call reaches Java even then or
    // offline, runs the follow-up even on failure, and leaves the count alone. A success does not
    // lower the count either, so 2 stays 2.
    const std::vector<Case> cases = {
        {"first, online, success", 0, true, Earlier::None, false, 0, false, 1, 0, 0},
        {"first failure counts", 0, true, Earlier::None, false, 7, false, 0, 1, 1},
        {"second failure counts", 1, true, Earlier::None, false, 7, false, 0, 1, 2},
        {"two failures: never asked again", 2, true, Earlier::None, false, 0, true, 0, 1, 2},
        {"two failures, forced success", 2, true, Earlier::None, true, 0, false, 1, 0, 2},
        {"forced failure proceeds, not counted", 2, true, Earlier::None, true, 7, false, 1, 0, 2},
        {"offline, first", 0, false, Earlier::None, false, 0, true, 0, 1, 0},
        {"offline, forced", 0, false, Earlier::None, true, 0, false, 1, 0, 0},
        {"tried this run and signed in", 0, true, Earlier::Succeeded, false, 0, true, 1, 0, 0},
        {"tried this run and failed", 0, true, Earlier::Failed, false, 0, true, 0, 1, 1},
        {"tried this run, forced again", 0, true, Earlier::Failed, true, 0, false, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the static state of the row before; otherwise the second row would already count
        // as tried in this run.
        NativeServicesAndroid::ResetForTesting();
        PlayerPrefs::SetInt(NativeServicesAndroid::SignInTryCountKey, c.storedCount);
        games->signedIn = false;
        // The earlier attempt has to run while online, so it comes before SetOnline(c.online) and
        // relies on the previous row having gone back online. A failed one raises the stored count
        // from 0 to 1, which is why those rows expect 1 afterwards although the call under test
        // adds nothing.
        if (c.earlier != Earlier::None) {
            games->authenticateStatus = c.earlier == Earlier::Succeeded ? 0 : 3;
            ASSERT_FALSE(NativeServicesAndroid::EnsureSignedIn(nullptr, false));
            Answer();
            ASSERT_TRUE(NativeServicesAndroid::TriedToAuthenticate());
        }
        SetOnline(c.online);
        games->authenticateStatus = c.status;
        followUps = notSignedIn = 0;
        const int callsBefore = AuthCalls();

        EXPECT_EQ(Ensure(c.force), c.skipped);
        // Checked before Answer: even when Java has its status ready, the sign-in counts as
        // running until the answer is processed.
        EXPECT_EQ(NativeServicesAndroid::IsAuthenticating(), !c.skipped);
        Answer();
        // The fake counts calls over the whole test, so the row compares against the number taken
        // just before Ensure.
        EXPECT_EQ(AuthCalls() - callsBefore, c.skipped ? 0 : 1);
        EXPECT_EQ(followUps, c.followUps);
        EXPECT_EQ(notSignedIn, c.notSignedIn);
        EXPECT_EQ(followUps + notSignedIn, 1) << "every caller hears one outcome";
        EXPECT_EQ(StoredCount(), c.countAfter);
        EXPECT_FALSE(NativeServicesAndroid::IsAuthenticating());
        SetOnline(true);
    }
}

TEST_F(SignInTest, FailuresAreLoggedAsTheirKindSays) {
    games->authenticateStatus = 7;
    Ensure(false);
    Answer();
    EXPECT_EQ(Count("Authentication failed. Reason: 7. Try count: 1"), 1);
    // Forgets that a sign-in was tried but keeps the stored count. The forced failure that follows
    // adds nothing, so the count is still 1 at the end.
    NativeServicesAndroid::ResetForTesting();
    Ensure(true);
    Answer();
    EXPECT_EQ(Count("Authentication failed, but force is true. Proceeding anyway."), 1);
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(SignInTest, ACallerDuringASignInJoinsItAndOnlyOneSignInRuns) {
    // Holding the answer keeps the first sign-in in flight, so that the second call meets it and
    // joins instead of being skipped as already tried.
    games->answer = Presets::Answer::Held;
    EXPECT_FALSE(Ensure(false));
    EXPECT_FALSE(Ensure(false));
    EXPECT_EQ(AuthCalls(), 1);
    games->Release(jvm);
    Answer();
    EXPECT_EQ(followUps, 2);
    EXPECT_TRUE(NativeServicesAndroid::TriedToAuthenticate());
}

TEST_F(SignInTest, ASignInJavaNeverAnswersEndsAsAFailureAfterItsTimeOut) {
    games->answer = Presets::Answer::Never;
    Ensure(false);
    // Ten steps, each half a second shorter than a tenth of the time-out, stop about 5 seconds
    // early. The ten one-second steps further down then pass it by about 5.
    driver.Step(10, NativeServicesAndroid::SignInTimeoutSeconds / 10 - 0.5);
    EXPECT_EQ(notSignedIn, 0) << "not before the time-out";
    EXPECT_TRUE(NativeServicesAndroid::IsAuthenticating());
    driver.Step(10, 1);
    EXPECT_EQ(notSignedIn, 1);
    EXPECT_FALSE(NativeServicesAndroid::IsAuthenticating());
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(SignInTest, AGamesManagerThatCannotBeMadeFailsTheSignInAtOnce) {
    jvm.DefineClass(Presets::GamesManagerClass).Ctor(1, [](const Java::JRef&, const Java::JArgs&) {
        throw Java::JavaException("java.lang.NoClassDefFoundError", "games services missing");
    });
    EXPECT_FALSE(Ensure(false));
    // No Answer() comes before this check: the failure is delivered inside the call itself,
    // although the call returns false as if a sign-in had started.
    EXPECT_EQ(notSignedIn, 1);
    EXPECT_FALSE(NativeServicesAndroid::IsAuthenticating());
    EXPECT_EQ(jvm.LiveHandles(), 1) << "only the cached activity";
}

}  // namespace
}  // namespace AndroidTesting
