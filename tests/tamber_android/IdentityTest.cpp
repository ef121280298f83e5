/*
 * Runs user identification with its Android back-end against fake Java services: the app-set id,
 * the games sign-in and the cloud store. Run stands for one process of the app and Restart for its
 * end, with or without a reinstall. The fake cloud belongs to the device and survives both, while
 * preferences are lost with a reinstall. Replies from Java arrive when a test calls Answer, and
 * time-outs pass when it steps the driver, so a test decides when each thing happens. The
 * listener's calls are collected in order with their verified flag.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Tamber/Android/NativeServicesAndroid.h"
#include "Tamber/Android/UserIdentificationAndroid.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Settings/DeveloperData.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using Engine::PlayerPrefs;
using Kovrin::Tamber::Core::ConnectionListener;
using Kovrin::Tamber::Core::DeveloperData;
using Kovrin::Tamber::Core::Internal::NativeServicesAndroid;
using Kovrin::Tamber::Core::Internal::UserIdentificationAndroid;
using IdCall = std::pair<std::string, bool>;

class IdentityTest : public AndroidTest {
protected:
    // The network is set as reachable before the connection listener starts, so identification
    // does not begin offline.
    IdentityTest() {
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ConnectionListener::Init();
    }
    // The developer data is shared static state; a test that switches to manual identification
    // must not leave it to the next one.
    ~IdentityTest() override { DeveloperData::SetInstance(nullptr); }

    // A run of the app: identification with the Android back-end, Java answering everything.
    void Run() {
        UserIdentification::SetInstanceForTesting(std::make_shared<UserIdentificationAndroid>());
        // Registered before Init, so the first answer of the run cannot be missed.
        UserIdentification::AddUserIDListener(UserIdentification::UserIdListener::Function::Lambda(
            [this](const std::string& id, bool verified) { calls.emplace_back(id, verified); }, "Test", this));
        UserIdentification::Init();
        // A reply can start the next request, such as the cloud read after a sign-in, so the
        // replies are delivered in several rounds.
        for (int i = 0; i < 8; ++i) Answer();
    }
    // The next process on the same device: the run's state gone, the preferences kept unless reinstalled.
    void Restart(bool reinstall) {
        // After this the list holds the calls of the coming run alone.
        calls.clear();
        UserIdentification::ResetForTesting();
        NativeServicesAndroid::ResetForTesting();
        // Deletes the locally stored id but leaves the fake cloud as it is, which is what lets a
        // test see where an id was restored from.
        if (reinstall) PlayerPrefs::DeleteAll();
    }

    std::vector<IdCall> calls;
};

TEST_F(IdentityTest, AFirstRunWithANonGuidAppSetIdMakesAGuidAndKeepsItInTheCloudAcrossAReinstall) {
    // Not a valid id format, so it cannot be taken over and a new id has to be made.
    appSet->id = "not-a-guid";
    Run();
    const std::string id = UserIdentification::GetID();
    EXPECT_TRUE(IsValidIdFormat(id)) << id;
    EXPECT_EQ(jvm.Calls(Presets::GamesManagerClass, "loadStringFromCloud"), 1) << "the cloud check ran";
    EXPECT_EQ(games->cloud["DUZ.KovrinID"], id);
    // One call with the verified flag set: the listener does not hear an unverified id first.
    EXPECT_EQ(calls, (std::vector<IdCall>{{id, true}}));
    EXPECT_TRUE(UserIdentification::IsVerified());
    EXPECT_EQ(Count(id), 0) << "the id is never logged whole";

    // A reinstall gets a new app-set id; the cloud's id wins.
    Restart(/*reinstall=*/true);
    // This one is well formed and could have been used, so getting the old id back shows that the
    // cloud takes precedence.
    appSet->id = "3b241101-e2bb-4255-8caf-4136c566a962";
    Run();
    EXPECT_EQ(UserIdentification::GetID(), id);
    EXPECT_EQ(calls, (std::vector<IdCall>{{id, true}}));
    // The restored id is also written back to the preferences that the reinstall emptied.
    EXPECT_EQ(PlayerPrefs::GetString(BaseUserIdentification::USER_ID_KEY), id);
}

TEST_F(IdentityTest, TheAppSetIdIsTheServicesAnswerOrTheEmptyTextAndAlwaysComes) {
    using Mode = Presets::AppSetKnobs::Mode;
    struct Case {
        Mode mode;
        std::string heard;
        int framesOfASecond;  // how long until the answer
    };
    appSet->id = "2f4d1c3a-6b7e-4c8d-9a0b-1c2d3e4f5a6b";
    // The exception is answered at once, while a service that stays silent is answered by the
    // time-out, which has passed after six frames of one second.
    for (const Case& c : std::vector<Case>{{Mode::Success, appSet->id, 0}, {Mode::Throw, "", 0},
                                           {Mode::FailSilently, "", 6}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        appSet->mode = c.mode;
        std::vector<std::string> heard;
        NativeServicesAndroid::GetAppSetId([&heard](const std::string& id) { heard.push_back(id); });
        Answer();
        if (c.framesOfASecond > 0) {
            // Delivering the Java replies must not produce an answer in the silent case; it has to
            // come from the frames stepped next.
            EXPECT_TRUE(heard.empty());
            driver.Step(c.framesOfASecond, 1);
        }
        // Comparing the whole list catches a second answer as well as a missing one.
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
        // Checked after each mode, so a handle left behind by the failing paths shows up too.
        EXPECT_EQ(jvm.LiveHandles(), 2) << "only the cached activity and context";
    }
    // One line for all three modes, since a failure logs no id; the id is cut to its first four
    // characters.
    EXPECT_EQ(Count("AppSetId: 2f4d..., Scope: 1"), 1);
}

TEST_F(IdentityTest, AnAppSetIdThatNeverComesStillEndsWithANewIdAfterItsTimeOut) {
    appSet->mode = Presets::AppSetKnobs::Mode::FailSilently;
    UserIdentification::SetInstanceForTesting(std::make_shared<UserIdentificationAndroid>());
    UserIdentification::Init();
    Answer();
    // While the request is still waiting there is no id at all, not a provisional one.
    EXPECT_TRUE(UserIdentification::GetID().empty());
    driver.Step(6, 1);
    // The time-out leads on to further requests to Java, so their replies need delivering as well.
    for (int i = 0; i < 8; ++i) Answer();
    EXPECT_TRUE(IsValidIdFormat(UserIdentification::GetID()));
    EXPECT_FALSE(UserIdentification::IsRequesting());
}

TEST_F(IdentityTest, AFailedForcedSignInStillReadsTheCloudAndTheFailureReachesTheListenersUnverified) {
    // Set before Run, because the start-up check reads the count to decide whether to try a
    // sign-in.
    PlayerPrefs::SetInt(NativeServicesAndroid::SignInTryCountKey, 2);
    PlayerPrefs::SetString(BaseUserIdentification::USER_ID_KEY, "0f8fad5b-d9cb-469f-a165-70867728950e");
    Run();  // unverified local id: the start-up check asks for no sign-in (two failures), the cloud is not read
    EXPECT_EQ(jvm.Calls(Presets::GamesManagerClass, "authenticate"), 0);
    EXPECT_EQ(calls, (std::vector<IdCall>{{"0f8fad5b-d9cb-469f-a165-70867728950e", false}}))
        << "the skipped sign-in still answers";
    EXPECT_FALSE(UserIdentification::IsRequesting());

    calls.clear();
    // The two statuses differ so that the recorded event can show which step it reports.
    games->authenticateStatus = 12;
    games->loadStatus = -10;
    std::vector<bool> verified;
    UserIdentification::Authenticate(
        BaseUserIdentification::BoolCallback::Lambda([&verified](bool v) { verified.push_back(v); }, "Test"));
    for (int i = 0; i < 8; ++i) Answer();
    EXPECT_EQ(Count("Authentication failed, but force is true. Proceeding anyway."), 1);
    EXPECT_EQ(jvm.Calls(Presets::GamesManagerClass, "loadStringFromCloud"), 1);
    // The callback is called once, with false: going on after the failed sign-in does not make the
    // player verified.
    EXPECT_EQ(verified, std::vector<bool>{false});
    EXPECT_EQ(PlayerPrefs::GetInt(NativeServicesAndroid::SignInTryCountKey), 2) << "a forced failure does not count";
    // Has to hold before the next line dereferences the event it finds.
    ASSERT_GE(recorded.Count("user_id_attempt"), 1);
    // The event carries the cloud load's status of -10, not the sign-in's 12.
    EXPECT_EQ(recorded.Find("user_id_attempt")->Param("result"), "-10");
}

TEST_F(IdentityTest, ManualIdentificationReadsTheCloudOnlyForAPlayerAlreadySignedIn) {
    auto developer = std::make_shared<DeveloperData>();
    developer->UserIdentificationManual.Android = true;
    // Must be in place before Run, which decides at start-up whether to identify.
    DeveloperData::SetInstance(developer);
    PlayerPrefs::SetString(BaseUserIdentification::USER_ID_KEY, "0f8fad5b-d9cb-469f-a165-70867728950e");

    games->signedIn = false;
    Run();
    EXPECT_EQ(Count("User identification is disabled for Android"), 1);
    EXPECT_EQ(jvm.Calls(Presets::GamesManagerClass, "loadStringFromCloud"), 0);
    EXPECT_EQ(jvm.Calls(Presets::GamesManagerClass, "authenticate"), 0);
    EXPECT_EQ(calls.size(), 1u);

    // The developer data is not touched by Restart, so manual identification still applies to the
    // second run; the stored id is kept as well.
    Restart(/*reinstall=*/false);
    games->signedIn = true;
    games->cloud["DUZ.KovrinID"] = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    Run();
    EXPECT_EQ(Count("User already authenticated"), 1);
    // The cloud's id replaces the different one still in the preferences, and it arrives verified.
    EXPECT_EQ(calls, (std::vector<IdCall>{{"7c9e6679-7425-40de-944b-e07fc1f90ae7", true}}));
    EXPECT_EQ(UserIdentification::GetAuthStatus(), Kovrin::Tamber::Tools::AuthStatus::Authenticated);
}

}  // namespace
}  // namespace AndroidTesting
