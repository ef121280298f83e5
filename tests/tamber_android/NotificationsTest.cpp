/*
 * Tests the notification facade and its Android back-end against an in-memory notification center,
 * so no device is involved. The fixture gives the center to the back-end class and then puts a new
 * back-end into the facade. The tests set up the center's state, call the facade or the back-end
 * itself, and read the result from the center's maps, its operation list and its counters. Facade,
 * center pointer and remote defaults are static state that outlives a test, so the fixture puts
 * them back at the end.
 */
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Time.h"
#include "Tamber/Android/NotificationManagerAndroid.h"
#include "Tamber/RemoteConfig/BaseRemoteConfigManager.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Kovrin::Tamber::Tools::NotificationManager;
using Kovrin::Tamber::Tools::NotificationStatus;
using Kovrin::Tamber::Tools::Internal::InMemoryNotificationCenter;
using Kovrin::Tamber::Tools::Internal::NotificationManagerAndroid;
using Kovrin::Tamber::Tools::Internal::NotificationPermission;

class NotificationsTest : public AndroidTest {
protected:
    // The member initializer of center has run before this body, so the pointer is set here. It
    // goes to the back-end class first, so the new back-end has its center from the start.
    NotificationsTest() {
        NotificationManagerAndroid::SetCenter(center);
        MakeBackend();
    }
    ~NotificationsTest() override {
        // The back-end goes first, while its center is still set. The default is erased because a
        // leftover "enabled":false would switch notifications off in the tests that follow; in
        // tests that never set it, the erase has no effect.
        NotificationManager::ResetForTesting();
        NotificationManagerAndroid::SetCenter(nullptr);
        Kovrin::Tamber::Core::BaseRemoteConfigManager::_Defaults.erase("DUZ_notification");
    }

    // A new back-end in the facade; it reads the remote switch as it is made.
    void MakeBackend() {
        NotificationManager::ResetForTesting();
        NotificationManager::SetInstanceForTesting(std::make_shared<NotificationManagerAndroid>());
    }
    // The cast is to a reference, so a facade holding another back-end type throws std::bad_cast
    // here and does not hand on a null pointer.
    NotificationManagerAndroid& Backend() {
        return dynamic_cast<NotificationManagerAndroid&>(NotificationManager::Instance());
    }

    std::shared_ptr<InMemoryNotificationCenter> center = std::make_shared<InMemoryNotificationCenter>();
};

TEST_F(NotificationsTest, InitDeliversTheLaunchIntentBeforeClearingAndRegistersTheChannel) {
    center->launchIntent = "daily_gift_reminder";
    // One scheduled and one displayed entry stand for leftovers of an earlier run; without them
    // the checks for empty containers below would prove nothing.
    center->scheduled[7] = {};
    center->displayed = {7};
    std::vector<std::string> heard;
    using Function = Kovrin::Tamber::Tools::Listener<>::Function;
    NotificationManager::AddIntentListener("later", Function::Lambda([&] { heard.push_back("later"); }, "later"),
                                           false);
    // The text is built when the listener runs, so the count shows the state at that moment: 1
    // means the entry with id 7 was still scheduled, while a delivery after the clearing would
    // record 0.
    NotificationManager::AddIntentListener(
        "daily_gift_reminder",
        Function::Lambda([&] { heard.push_back("launch, scheduled " + std::to_string(center->scheduled.size())); },
                         "launch"),
        false);
    NotificationManager::Init();

    // One entry also shows that the "later" listener stayed silent, since the launch intent
    // carries the other name.
    EXPECT_EQ(heard, std::vector<std::string>{"launch, scheduled 1"});
    // The whole list is compared, so both the order and the absence of further calls are fixed.
    // The launch intent has to be read before the cancel steps.
    EXPECT_EQ(center->operations,
              (std::vector<std::string>{"launchIntent", "follow", "cancelDisplayed", "cancelScheduled", "channel"}));
    EXPECT_TRUE(center->scheduled.empty());
    EXPECT_TRUE(center->displayed.empty());
    const auto& channel = center->channels.at("kovrin_channel");
    EXPECT_EQ(channel.name, "Kovrin Notification");
    EXPECT_EQ(channel.description, "Channel For Kovrin Games");
    EXPECT_EQ(channel.importance, 4);
    EXPECT_EQ(channel.vibrationPattern, (std::vector<std::int64_t>{0, 20, 20, 80}));
    EXPECT_EQ(channel.lockScreenVisibility, 1);
    EXPECT_FALSE(channel.canBypassDnd);

    // After Init a tap reaches its listener directly. Only the last entry is compared, because the
    // launch entry is still in the list.
    center->Tap("later");
    EXPECT_EQ(heard.back(), "later");
}

TEST_F(NotificationsTest, SwitchedOffInitClearsEverythingAndRegistersNoChannel) {
    // The constructor has already made a back-end that read the switch as on. Changing the default
    // alone would not reach it, so a second back-end is made after the change.
    Kovrin::Tamber::Core::BaseRemoteConfigManager::_Defaults["DUZ_notification"] = R"({"enabled":false})";
    MakeBackend();
    center->scheduled[7] = {};
    center->displayed = {7};
    NotificationManager::Init();
    EXPECT_FALSE(Backend().Enabled());
    EXPECT_TRUE(center->scheduled.empty());
    EXPECT_TRUE(center->displayed.empty());
    EXPECT_TRUE(center->channels.empty());
    // With the switch off the call returns 0 as its id and schedules nothing, even for a valid
    // time one day ahead.
    EXPECT_EQ(NotificationManager::CreateSingleNotification("T", "x", Engine::Time::LocalNow() + Engine::TimeSpan::FromDays(1),
                                                            "r"),
              0);
    EXPECT_TRUE(center->scheduled.empty());
}

TEST_F(NotificationsTest, SendsCarryTheIconsAndTheSameIdKeepsTheLaterOne) {
    NotificationManager::Init();
    NotificationManagerAndroid& backend = Backend();
    const DateTime at(2030, 5, 1, 10, 0, 0, 0, DateTimeKind::Local);
    // Both sends use id 42, and only the second has a repeat interval and a picture. The kept
    // entry must therefore show 3 days and the second path, with nothing mixed in from the first
    // send.
    backend.SendSingleNotificationInternal("T", "first", at, "r1", 42, "");
    backend.SendRepeatingNotificationInternal("T", "second", 3, at, "r2", 42, "/data/n_img_0.png");
    ASSERT_EQ(center->scheduled.size(), 1u);
    const auto& kept = center->scheduled.at(42);
    EXPECT_EQ(kept.notification.text, "second");
    EXPECT_EQ(kept.notification.repeatIntervalDays, 3);
    // Neither send names an icon or a channel, so these values are filled in by the back-end.
    EXPECT_EQ(kept.notification.smallIcon, "noti_small");
    EXPECT_EQ(kept.notification.largeIcon, "noti_large");
    EXPECT_EQ(kept.notification.bigPicturePath, "/data/n_img_0.png");
    EXPECT_EQ(kept.channelId, "kovrin_channel");

    backend.Cancel(42);
    EXPECT_TRUE(center->scheduled.empty());
}

TEST_F(NotificationsTest, TheFirstRepeatingFireTimeIsTomorrowAndNeverInThePast) {
    const DateTime now(2026, 3, 10, 23, 50, 0, 0, DateTimeKind::Local);
    // Both numbers are minutes, added to tomorrow's midnight: -5 + 600 = 595 gives 09:55 on 3/11.
    // A result that is not after now moves on by whole days: -1440 + 600 = -840 gives 3/10 10:00,
    // which becomes 3/11 10:00. In the last row -1430 + 1420 = -10 gives 3/10 23:50, equal to now,
    // and so moves on one day.
    const struct {
        int delta, average;
        DateTime expected;
    } cases[] = {
        {-5, 600, DateTime(2026, 3, 11, 9, 55, 0, 0, DateTimeKind::Local)},
        {0, 0, DateTime(2026, 3, 11, 0, 0, 0, 0, DateTimeKind::Local)},
        {-1440, 600, DateTime(2026, 3, 11, 10, 0, 0, 0, DateTimeKind::Local)},  // today 10:00 passed
        {-4000, 0, DateTime(2026, 3, 11, 5, 20, 0, 0, DateTimeKind::Local)},    // 3/8 05:20, rolled by three days
        {-1430, 1420, DateTime(2026, 3, 11, 23, 50, 0, 0, DateTimeKind::Local)},  // exactly now: not at once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta) + " / " + std::to_string(c.average));
        const DateTime fire = NotificationManagerAndroid::FirstFireTime(now, c.delta, c.average);
        EXPECT_EQ(fire, c.expected);
        // Strictly later than now: an equal time counts as passed.
        EXPECT_GT(fire, now);
    }
}

TEST_F(NotificationsTest, PermissionStatesMapAndADismissedRequestAnswersOnce) {
    // Several system states fold into one status: all the denied and blocked forms are Declined,
    // while a pending request is still Undetermined. The number 9, cast to the enum, must give
    // Undetermined and not pass for a refusal.
    const struct {
        NotificationPermission state;
        NotificationStatus status;
    } cases[] = {{NotificationPermission::NotRequested, NotificationStatus::Undetermined},
                 {NotificationPermission::Allowed, NotificationStatus::Accepted},
                 {NotificationPermission::Denied, NotificationStatus::Declined},
                 {NotificationPermission::DeniedDontAsk, NotificationStatus::Declined},
                 {NotificationPermission::RequestPending, NotificationStatus::Undetermined},
                 {NotificationPermission::Blocked, NotificationStatus::Declined},
                 {static_cast<NotificationPermission>(9), NotificationStatus::Undetermined}};
    NotificationManager::Init();
    for (const auto& c : cases) {
        center->permissionState = c.state;
        EXPECT_EQ(NotificationManager::GetPermissionStatus(), c.status) << static_cast<int>(c.state);
    }

    // The user dismisses the prompt: it stays pending for a few frames, then the system answers "denied".
    center->requestAnswers = {NotificationPermission::RequestPending, NotificationPermission::RequestPending,
                              NotificationPermission::RequestPending, NotificationPermission::Denied};
    std::vector<NotificationStatus> answers;
    Backend().CallAuthorizationPopup(NotificationManagerAndroid::StatusCallback::Lambda(
        [&](NotificationStatus status) { answers.push_back(status); }, "answer"));
    // Two frames can only meet pending answers, as the first three in the list are pending, so the
    // callback must not have run yet.
    Frames(2);
    EXPECT_TRUE(answers.empty());
    // Eight frames in total are more than the four looks needed, so a second answer or a further
    // look would show up in the counts below.
    Frames(6);
    EXPECT_EQ(answers, std::vector<NotificationStatus>{NotificationStatus::Declined});
    EXPECT_EQ(center->statusLooks, 4) << "looked at once per frame until answered, then never again";
    EXPECT_EQ(recorded.Count("notification_status"), 1);
}

}  // namespace
}  // namespace AndroidTesting
