#pragma once
// The daily-gift reminder: one local notification 24 hours after the first free gift of a day was claimed, at the
// same clock time, with the title and text of the day segment of its fire hour. The fire time is saved first (record
// "daily_gift_notification" in "Default": {"t": local fire time in ticks, 0 = none; "id": the platform id of the
// reminder last scheduled}); the notification is scheduled only when notifications are allowed, after asking when the
// permission is undecided (a decline keeps "t"). At creation a saved time still ahead is scheduled again and a passed
// or unreadable one (0, negative, beyond the last date) is reset to 0.
//
// Before every scheduling the reminder scheduled last (by this instance, or by an earlier one whose id was saved) is
// cancelled, so a change of language, which changes the texts and so the id, never leaves two reminders pending.
// The admin signal DailyGiftAdminScheduleTestNotification schedules one 5 minutes ahead (replacing "t").
// A permission answer that arrives after Dismiss schedules nothing. Main thread.

#include <cstdint>
#include <memory>
#include <optional>

#include "Engine/Core/DateTime.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Notifications/NotificationManager.h"

namespace Lexaline::Economy::DailyGift {

class NotificationScheduler : public Kovrin::Quillon::ServiceLocator::IInitializable,
                              public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* SAVE_KEY = "daily_gift_notification";
    static constexpr const char* ANALYTICS_REASON = "daily_gift_reminder";
    static constexpr int ADMIN_TEST_DELAY_MINUTES = 5;
    static constexpr const char* MORNING_TITLE_KEY = "lexaline_daily_gift_notification_morning_title";
    static constexpr const char* MORNING_TEXT_KEY = "lexaline_daily_gift_notification_morning_text";
    static constexpr const char* NOON_TITLE_KEY = "lexaline_daily_gift_notification_noon_title";
    static constexpr const char* NOON_TEXT_KEY = "lexaline_daily_gift_notification_noon_text";
    static constexpr const char* EVENING_TITLE_KEY = "lexaline_daily_gift_notification_evening_title";
    static constexpr const char* EVENING_TEXT_KEY = "lexaline_daily_gift_notification_evening_text";
    static constexpr const char* NIGHT_TITLE_KEY = "lexaline_daily_gift_notification_night_title";
    static constexpr const char* NIGHT_TEXT_KEY = "lexaline_daily_gift_notification_night_text";

    struct SaveableData {
        std::int64_t _nextFireLocalTicks = 0;
        std::optional<std::int32_t> _notificationId;
        TAMBER_JSON_RECORD(SaveableData, TAMBER_JSON_FIELD(_nextFireLocalTicks, JsonAlias("t")),
                           TAMBER_JSON_FIELD(_notificationId, JsonAlias("id")))
    };

    NotificationScheduler() = default;
    ~NotificationScheduler() override;

    void Initialize() override;
    void Dismiss() override;

    // Schedules the reminder one day from now.
    void ScheduleForNextDay();
    void OnAdminScheduleTestNotification();

    const SaveableData& Record() const { return _saveData; }
    // The id of the reminder this instance scheduled, -1 when none.
    int ActiveNotificationId() const { return _activeNotificationId; }
    static const char* StatusName(Kovrin::Tamber::Tools::NotificationStatus status);

private:
    void ScheduleAfter(Engine::TimeSpan delay);
    void ReschedulePendingIfNeeded();
    void ScheduleIfPermitted(const Engine::DateTime& fireTime);
    void CancelActive();
    void DoSchedule(const Engine::DateTime& fireTime);
    void Save();

    SaveableData _saveData;
    int _activeNotificationId = -1;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _adminFollow;
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

}  // namespace Lexaline::Economy::DailyGift
