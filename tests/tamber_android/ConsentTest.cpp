// The advertising id on Android always answers once (also with limited ad tracking and when the read throws), and
// the game-center sign-in, which Android lacks, answers Fail rather than Success.

#include <string>
#include <tuple>
#include <vector>

#include "Tamber/Android/NativeConsentAndroid.h"
#include "Tamber/AndroidJava/DevicePresets.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using Kovrin::Tamber::Privacy::Internal::NativeConsentAndroid;
using Kovrin::Tamber::Tools::GameCenterAuthResult;
using Kovrin::Tamber::Tools::GameCenterManager;
using Kovrin::Tamber::Tools::Internal::GameCenterManagerAndroid;

// Adds a simulated device to the Android fixture, whose knobs set the advertising id, the tracking
// limit and a failing read.
class ConsentTest : public AndroidTest {
protected:
    // The base constructor has already reset `jvm` by the time this initializer runs, so the
    // device classes installed here are kept.
    ConsentTest() : device(Presets::InstallDevice(jvm)) {}
    std::shared_ptr<Presets::DeviceKnobs> device;
};

TEST_F(ConsentTest, TheAdvertisingIdAnswersExactlyOnceOnEveryPath) {
    using Answer = std::tuple<std::string, bool, std::string>;
    NativeConsentAndroid consent;
    std::vector<Answer> answers;
    // One recorder serves all three requests, so a missing or doubled answer changes the list. No
    // frame is run before the comparison, so each answer has to arrive during the call itself.
    const auto record = [&](const std::string& id, bool tracking, const std::string& error) {
        answers.emplace_back(id, tracking, error);
    };

    consent.GetAdIdAsync(record);
    device->limitAdTracking = true;
    consent.GetAdIdAsync(record);
    // Lifted again so that the third answer can only come from the failing read; its error text is
    // the exception's message.
    device->limitAdTracking = false;
    device->advertisingIdThrows = Java::JavaException("java.io.IOException", "services unavailable");
    consent.GetAdIdAsync(record);
    EXPECT_EQ(answers, (std::vector<Answer>{{device->advertisingId, true, ""},
                                            {"", false, "limit ad tracking"},
                                            {"", false, "services unavailable"}}));
    // The status does not follow the id: it is still Authorized after a read that failed.
    EXPECT_EQ(consent.GetAuthorizationStatus(), Kovrin::Tamber::Privacy::AuthorizationStatus::Authorized);
}

TEST_F(ConsentTest, GameCenterSignInWhileNotSignedInAnswersFail) {
    // Replaces the shared instance that the static calls below go through; the reset at the end
    // keeps it out of later tests.
    GameCenterManager::SetInstanceForTesting(std::make_shared<GameCenterManagerAndroid>());
    std::vector<GameCenterAuthResult> results;
    GameCenterManager::Authenticate([&](GameCenterAuthResult result) { results.push_back(result); });
    // Exactly one answer is expected, and it must already be there when Authenticate() returns, as
    // no frame is run.
    EXPECT_EQ(results, std::vector<GameCenterAuthResult>{GameCenterAuthResult::Fail});
    EXPECT_FALSE(GameCenterManager::IsAuthenticated());
    GameCenterManager::ResetForTesting();
}

}  // namespace
}  // namespace AndroidTesting
