// Push messaging: the back-end chosen by the client and the developer setting, listeners told one by one on the
// main thread whatever thread the client delivers on, and the launch-intent extras at each resume.

#include <gtest/gtest.h>

#include <thread>

#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Tools/NativeData.h"
#include "tests/tamber_firebase/FirebaseFixture.h"

namespace {

using namespace FirebaseTesting;
using Kovrin::Tamber::Core::DeveloperData;
using Kovrin::Tamber::Core::PushMessage;
using Kovrin::Tamber::Core::PushNotificationManager;
using Data = std::map<std::string, std::string>;
using MessageFunction = PushNotificationManager::MessageListener::Function;

// Follows push messages from the client's callbacks to the game's listeners. Init chooses the
// back-end, which hands its callbacks to the client, and a test then calls them through
// fakes->followers from whatever thread it likes. MainThreadDispatcher, started by the fixture,
// holds a message until driver.Step runs a frame, so listeners are checked after a step. The
// developer setting and the device data are shared instances, so a test that replaces one puts it
// back at its end.
class PushTest : public FirebaseTest {
protected:
    PushTest() { Kovrin::Tamber::Core::MainThreadDispatcher::Init(); }
};

TEST_F(PushTest, MessagesFromAnotherThreadReachEveryListenerOnTheMainThreadEvenPastAThrowingOne) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> heard;
    bool offMainThread = false;
    // Added before the recording listener, so "v1" arriving there shows that an exception does not
    // end the round.
    PushNotificationManager::AddNotificationListener(MessageFunction::Lambda(
        [](const Data&) { throw std::runtime_error("listener broken"); }, "Broken"));
    PushNotificationManager::AddNotificationListener(MessageFunction::Lambda(
        [&](const Data& data) {
            // Or-ing keeps a single call on the wrong thread on record, whatever later calls do.
            offMainThread |= std::this_thread::get_id() != mainThread;
            heard.push_back(data.at("k"));
        },
        "Heard"));
    PushNotificationManager::Init();
    ASSERT_EQ(Sent("push:"), std::vector<std::string>{"push:follow"});

    std::thread client([this] {
        fakes->followers.tokenReceived("token-secret-1234");
        fakes->followers.messageReceived(PushMessage{true, "data", {{"k", "v1"}}});
    });
    // The join comes before heard is read, so the two threads never touch it at the same time.
    client.join();
    EXPECT_TRUE(heard.empty());  // nothing runs on the client's thread
    driver.Step();

    EXPECT_EQ(heard, std::vector<std::string>{"v1"});
    EXPECT_FALSE(offMainThread);
    // A cast to a reference throws std::bad_cast if another back-end was chosen, which ends the
    // test here.
    auto& backend = dynamic_cast<FirebasePushNotificationManager&>(PushNotificationManager::Instance());
    EXPECT_TRUE(backend.IsInitialized());
    EXPECT_EQ(backend.Token(), "token-secret-1234");
    EXPECT_EQ(LogCount("token-secret"), 0);
    EXPECT_EQ(LogCount("Clicked: True\nType: data"), 1);
    EXPECT_EQ(LogCount("listener broken"), 1);

    PushNotificationManager::SubscribeToTopic("news");
    EXPECT_EQ(Sent("push:subscribe"), std::vector<std::string>{"push:subscribe:news"});
}

TEST_F(PushTest, WithPushSwitchedOffThePlaceholderDoesNothing) {
    auto settings = std::make_shared<DeveloperData>();
    settings->PushNotificationsActive = false;
    // Has to come before Init, which picks the back-end by this setting.
    DeveloperData::SetInstance(settings);
    PushNotificationManager::Init();
    PushNotificationManager::SubscribeToTopic("news");
    EXPECT_TRUE(fakes->sent.empty());
    // The pointer form of the cast gives nullptr for another type, so it can show that the
    // placeholder is in use.
    EXPECT_EQ(dynamic_cast<FirebasePushNotificationManager*>(&PushNotificationManager::Instance()), nullptr);
    DeveloperData::SetInstance(nullptr);
}

// Device data whose launch intent carries the extras the test sets.
class IntentData : public Kovrin::Tamber::Tools::Internal::NativeDataPlaceholder {
public:
    Kovrin::Tamber::Tools::IntentExtras extras;
    Kovrin::Tamber::Tools::IntentExtras GetIntentData() override { return extras; }
};

TEST_F(PushTest, EveryResumeHandsTheLaunchIntentsExtrasToTheListeners) {
    // The test keeps its own pointer, so it can change the extras after the device data has been
    // installed.
    auto device = std::make_shared<IntentData>();
    Kovrin::Tamber::Tools::NativeData::SetInstanceForTesting(device);
    int heard = 0;
    PushNotificationManager::AddNotificationListener(MessageFunction::Lambda([&heard](const Data&) { ++heard; }, "L"));
    PushNotificationManager::Init();
    driver.Pause(true);
    driver.Pause(false);
    driver.Step(2);
    EXPECT_EQ(heard, 0);  // no extras
    device->extras = Data{{"from", "push"}};
    // The extras stay the same in both rounds and still count twice: a resume hands over what the
    // intent holds, with no memory of an earlier delivery.
    for (int i = 0; i < 2; ++i) {
        driver.Pause(true);
        driver.Pause(false);
        driver.Step(2);
    }
    EXPECT_EQ(heard, 2);
    Kovrin::Tamber::Tools::NativeData::ResetForTesting();
}

}  // namespace
