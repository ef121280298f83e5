// The next-day reminder (fire time saved first, the permission flow, texts by the fire hour's day segment, restoring
// at creation, one pending reminder across a change of language, the admin test) and the installation's one
// notification-permission report.

#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Economy/Notifications/PermissionStatusReporter.h"
#include "_Game/GlobalSignals/Economy/EconomySignals.h"
#include "tests/game_dailygift/DailyGiftFixture.h"

namespace {

using namespace DailyGiftTesting;
using Lexaline::Core::LocalizationController;
using Lexaline::Economy::Notifications::PermissionStatusReporter;
using Kovrin::Tamber::Core::PersistentData;

// Each test works on the saved record and the recording notification service. The scheduler reads
// the record when it is created, so what a test wants restored must be written before BuildGift.
class ReminderTest : public DailyGiftTest {
protected:
    // A daily gift that never opens by itself, so the scheduler is driven directly.
    void StartQuiet(const Engine::DateTime& localNow) {
        // A rewarded entry alone opens nothing and list claims schedule no reminder, so every
        // reminder here comes from the test's own calls or from a restore.
        Configure(Rewarded(5));
        Start(localNow);
        BuildGift();
    }
    // Stands for leaving the scene and coming back: a new scheduler restores from what the old one
    // saved.
    void Reload() {
        DestroyGift();
        BuildGift();
    }
    static std::string Text(const char* key) { return LocalizationController::GetLocalizedText(key); }
    void WriteRecord(const std::string& json) {
        PersistentData::Set(DG::NotificationScheduler::SAVE_KEY, json, "Default");
    }
};

TEST_F(ReminderTest, TheReminderFiresADayLaterWithTheTextsOfItsFireHour) {
    struct Case {
        Engine::DateTime claim;
        const char* titleKey;
        const char* textKey;
    };
    // The hours sit at the edges of the day segments: 12:00 is already noon, 20:59 still evening,
    // 21:15 night, and 5:59 still night. The fire time is exactly one day after the claim, so it
    // has the same hour.
    const Case cases[] = {
        {Engine::DateTime(2024, 5, 6, 10, 30, 0), DG::NotificationScheduler::MORNING_TITLE_KEY,
         DG::NotificationScheduler::MORNING_TEXT_KEY},
        {Engine::DateTime(2024, 5, 6, 12, 0, 0), DG::NotificationScheduler::NOON_TITLE_KEY,
         DG::NotificationScheduler::NOON_TEXT_KEY},
        {Engine::DateTime(2024, 5, 6, 20, 59, 0), DG::NotificationScheduler::EVENING_TITLE_KEY,
         DG::NotificationScheduler::EVENING_TEXT_KEY},
        {Engine::DateTime(2024, 5, 6, 21, 15, 0), DG::NotificationScheduler::NIGHT_TITLE_KEY,
         DG::NotificationScheduler::NIGHT_TEXT_KEY},
        {Engine::DateTime(2024, 5, 6, 5, 59, 0), DG::NotificationScheduler::NIGHT_TITLE_KEY,
         DG::NotificationScheduler::NIGHT_TEXT_KEY},
    };
    StartQuiet(cases[0].claim);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claim.ToIsoString());
        // Cleared in every round so that posted holds this claim's reminder alone; pending is
        // kept, to show that the earlier reminder was replaced.
        notifications->posted.clear();
        SetNow(c.claim);
        Reminder()->ScheduleForNextDay();
        const Engine::DateTime fire = c.claim.AddDays(1);
        EXPECT_EQ(Reminder()->Record()._nextFireLocalTicks, fire.Ticks());
        ASSERT_EQ(notifications->posted.size(), 1u);
        EXPECT_EQ(notifications->posted[0].title, Text(c.titleKey));
        EXPECT_EQ(notifications->posted[0].text, Text(c.textKey));
        EXPECT_EQ(notifications->posted[0].fireTime, fire);
        EXPECT_EQ(notifications->posted[0].intent, "daily_gift_reminder");
        EXPECT_EQ(notifications->pending.size(), 1u) << "a later claim replaces the earlier reminder";
    }
    EXPECT_TRUE(log.Contains("[DailyGiftNotification] Scheduled id="));
    EXPECT_TRUE(log.Contains(" at 2024-05-07T10:30:00.0000000+00:00"));
    // The time must reach storage and not just the scheduler's memory, or a later load would have
    // nothing to restore.
    EXPECT_NE(Stored(DG::NotificationScheduler::SAVE_KEY).find("\"t\":"), std::string::npos);
}

// The fire time is saved before the permission is known. A load can therefore ask again for a
// reminder that is still due, whatever the earlier answer was.
TEST_F(ReminderTest, AnUndecidedPermissionIsAskedAndOnlyAnAcceptanceSchedules) {
    notifications->status = NotificationStatus::Undetermined;
    StartQuiet(Engine::DateTime(2024, 5, 6, 10, 30, 0));
    EXPECT_EQ(notifications->prompts, 0) << "nothing saved yet";
    SetNow(Engine::DateTime(2024, 5, 6, 10, 30, 0));
    // The undecided status leads to one prompt and no post; the reminder waits for the answer
    // below.
    Reminder()->ScheduleForNextDay();
    EXPECT_EQ(notifications->prompts, 1);
    EXPECT_TRUE(notifications->posted.empty());
    notifications->Answer(NotificationStatus::Accepted);
    EXPECT_EQ(notifications->posted.size(), 1u);

    notifications->status = NotificationStatus::Undetermined;
    SetNow(Engine::DateTime(2024, 5, 6, 10, 30, 0));
    Reminder()->ScheduleForNextDay();
    // The count stays at the 1 posted after the earlier acceptance, so the refusal added nothing.
    notifications->Answer(NotificationStatus::Declined);
    EXPECT_EQ(notifications->posted.size(), 1u);
    EXPECT_EQ(Reminder()->Record()._nextFireLocalTicks, Engine::DateTime(2024, 5, 7, 10, 30, 0).Ticks())
        << "the time stays saved";

    // Declined: nothing is asked or scheduled; undecided again at the next load: asked again.
    Reload();
    // Still the two prompts made by the two ScheduleForNextDay calls: a load with a declined
    // permission does not ask.
    EXPECT_EQ(notifications->prompts, 2);
    notifications->status = NotificationStatus::Undetermined;
    Reload();
    EXPECT_EQ(notifications->prompts, 3);
    // An answer that reaches a scheduler whose scene has ended schedules nothing.
    DestroyGift();
    // The prompt of the last load was still open when the scene ended. Its answer arrives late and
    // must neither post nor touch the destroyed scheduler.
    notifications->Answer(NotificationStatus::Accepted);
    EXPECT_EQ(notifications->posted.size(), 1u);
}

TEST_F(ReminderTest, ALoadBeforeTheFireTimeKeepsOneReminderEvenAfterAChangeOfLanguage) {
    StartQuiet(Engine::DateTime(2024, 5, 6, 10, 30, 0));
    DestroyGift();
    // A reminder that an earlier run scheduled under other texts (another language) is still pending, its id saved.
    const std::int32_t other = 12345;
    // Puts the old reminder into the fake service, so that its cancelling can be seen in the
    // pending set.
    notifications->pending = {other};
    const Engine::DateTime fire(2024, 5, 7, 10, 30, 0);
    // The saved id is the one link to the old reminder. Under the current texts the new id
    // differs, so without the saved one the old reminder would stay pending beside the new.
    WriteRecord("{\"t\":" + std::to_string(fire.Ticks()) + ",\"id\":" + std::to_string(other) + "}");
    BuildGift();
    ASSERT_EQ(notifications->posted.size(), 1u);
    const std::int32_t current = notifications->posted.back().id;
    EXPECT_NE(current, other);
    EXPECT_EQ(notifications->posted.back().fireTime, fire);
    EXPECT_EQ(notifications->pending, std::set<std::int32_t>{current}) << "one reminder: the old one is cancelled";
    EXPECT_NE(Stored(DG::NotificationScheduler::SAVE_KEY).find("\"id\":" + std::to_string(current)), std::string::npos);

    // The next load, same texts and time: the same id, still one reminder.
    Reload();
    // An unchanged id means that posting again replaces the same reminder.
    EXPECT_EQ(notifications->posted.back().id, current);
    EXPECT_EQ(notifications->pending, std::set<std::int32_t>{current});

    // Past the fire time: forgotten at the next load.
    SetNow(Engine::DateTime(2024, 5, 7, 10, 31, 0));
    // One minute past the fire time. The count is kept so that the reload can be shown to post
    // nothing, and the saved time goes back to 0 so that later loads find no reminder.
    const std::size_t posted = notifications->posted.size();
    Reload();
    EXPECT_EQ(notifications->posted.size(), posted);
    EXPECT_EQ(Reminder()->Record()._nextFireLocalTicks, 0);
    EXPECT_NE(Stored(DG::NotificationScheduler::SAVE_KEY).find("\"t\":0"), std::string::npos);
}

TEST_F(ReminderTest, AnUnusableSavedTimeSchedulesNothingAndIsReset) {
    StartQuiet(Engine::DateTime(2024, 5, 6, 10, 30, 0));
    DestroyGift();
    // Zero means no reminder, -1 is below the range, and one tick above MaxTicks is the first
    // value that no date can hold. They are written as text so that they reach the scheduler
    // through its own parsing.
    const std::string values[] = {"0", "-1", std::to_string(Engine::DateTime::MaxTicks + 1)};
    for (const std::string& t : values) {
        SCOPED_TRACE(t);
        WriteRecord("{\"t\":" + t + "}");
        notifications->posted.clear();
        BuildGift();
        EXPECT_TRUE(notifications->posted.empty());
        EXPECT_EQ(Reminder()->Record()._nextFireLocalTicks, 0);
        // For 0 the record already holds the reset value, so a rewrite is asked for just with the
        // two values out of range.
        if (t != "0") {
            EXPECT_NE(Stored(DG::NotificationScheduler::SAVE_KEY).find("\"t\":0"), std::string::npos);
        }
        DestroyGift();
    }
}

TEST_F(ReminderTest, TheAdminTestSchedulesFiveMinutesAheadAndReplacesTheSavedTime) {
    StartQuiet(Engine::DateTime(2024, 5, 6, 20, 58, 0));
    // Leaves a regular reminder for the next day, so the admin test has a saved time and a pending
    // notification to replace.
    Reminder()->ScheduleForNextDay();
    SetNow(Engine::DateTime(2024, 5, 6, 20, 58, 0));
    Send(Lexaline::GlobalSignals::Economy::DailyGiftAdminScheduleTestNotification{});
    // 20:58 plus five minutes is 21:03, across the edge from evening to night. The night title
    // below shows that the texts follow the fire time and not the current time.
    const Engine::DateTime fire(2024, 5, 6, 21, 3, 0);
    EXPECT_EQ(Reminder()->Record()._nextFireLocalTicks, fire.Ticks());
    EXPECT_EQ(notifications->posted.back().fireTime, fire);
    EXPECT_EQ(notifications->posted.back().title, Text(DG::NotificationScheduler::NIGHT_TITLE_KEY));
    EXPECT_EQ(notifications->pending.size(), 1u);
    EXPECT_TRUE(log.Contains("[DailyGiftNotification] Admin test schedule (+5 min). Permission=Accepted."));
}

TEST_F(ReminderTest, ThePermissionIsReportedOncePerInstallation) {
    Start();
    // Removes a report that the start may already have made and saved, so the first reporter below
    // behaves as on a new installation.
    PersistentData::Delete(PermissionStatusReporter::SAVE_KEY, "Default");
    events.clear();
    // Counts over the whole list. The events are not cleared again, so the expected numbers run on
    // from 1 to 2.
    auto count = [this] { return std::count(events.begin(), events.end(), "notif_permission_status"); };

    {
        PermissionStatusReporter reporter;
        reporter.Initialize();  // accepted at the first start
        EXPECT_EQ(count(), 1);
        // The saved key is what stops the second reporter, which is a new object and shares no
        // state with the first.
        EXPECT_TRUE(Lexaline::Core::PersistentDataService::DataExists(PermissionStatusReporter::SAVE_KEY));
    }
    {
        PermissionStatusReporter again;
        again.Initialize();
        EXPECT_EQ(count(), 1) << "never again";
    }

    PersistentData::Delete(PermissionStatusReporter::SAVE_KEY, "Default");
    notifications->status = NotificationStatus::Undetermined;
    // Stays alive to the end of the test, because its listener has to receive the three answers
    // below.
    PermissionStatusReporter waiting;
    waiting.Initialize();
    EXPECT_EQ(count(), 1) << "undecided: no report";
    EXPECT_TRUE(waiting.ListenerRegistered());
    // An answer that decides nothing must keep the listener, or the refusal that follows would go
    // unreported.
    notifications->Answer(NotificationStatus::Undetermined);
    EXPECT_EQ(count(), 1) << "an answer that leaves it undecided";
    notifications->Answer(NotificationStatus::Declined);
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(waiting.ListenerRegistered());
    EXPECT_TRUE(log.Contains("[NotifPermission] Reported notif_permission_status enabled=False"));
    // The listener was removed with the report, so a later change of mind adds no second one.
    notifications->Answer(NotificationStatus::Accepted);
    EXPECT_EQ(count(), 2);
}

}  // namespace
