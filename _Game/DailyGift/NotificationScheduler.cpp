/*
 * Keeps one pending reminder in step with a saved fire time. Every request goes through
 * ScheduleAfter, which saves the time and then hands it to ScheduleIfPermitted; start-up joins at
 * that same point with the time read back from the record. There the previous reminder is
 * cancelled and the permission decides whether DoSchedule runs at once, after a granted request,
 * or not at all.
 */
#include "_Game/DailyGift/NotificationScheduler.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "_Game/Core/DateUtilities/DateFunctions.h"
#include "_Game/Core/DateUtilities/DeviceTimeZone.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Economy/EconomySupport.h"
#include "_Game/GlobalSignals/Economy/EconomySignals.h"

namespace Lexaline::Economy::DailyGift {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Kovrin::Tamber::Tools::NotificationManager;
using Kovrin::Tamber::Tools::NotificationStatus;

const Engine::TypeRegistrar<NotificationScheduler, SL::IInitializable, SL::IDismissible> schedulerType{
    "Lexaline.Economy.DailyGift.NotificationScheduler", "Lexaline"};

struct SegmentKeys {
    const char* title;
    const char* text;
};

// A segment other than 0, 1 or 2 takes the night texts, so a title and a text are always found.
SegmentKeys KeysOfSegment(int segment) {
    switch (segment) {
        case 0: return {NotificationScheduler::MORNING_TITLE_KEY, NotificationScheduler::MORNING_TEXT_KEY};
        case 1: return {NotificationScheduler::NOON_TITLE_KEY, NotificationScheduler::NOON_TEXT_KEY};
        case 2: return {NotificationScheduler::EVENING_TITLE_KEY, NotificationScheduler::EVENING_TEXT_KEY};
        default: return {NotificationScheduler::NIGHT_TITLE_KEY, NotificationScheduler::NIGHT_TEXT_KEY};
    }
}

// A local date-time as ISO 8601 with seven fractional digits and the local offset: "2024-05-07T10:30:00.0000000+02:00".
std::string RoundTripLocal(const Engine::DateTime& local) {
    const Engine::TimeSpan offset = Core::DeviceTimeZone::UtcOffsetAt(Core::DeviceTimeZone::LocalToUtcAt(local));
    const long long minutes = offset.Ticks() / Engine::TimeSpan::TicksPerMinute;
    char suffix[16];
    // The sign is written apart from the digits, as an offset under an hour would lose it in the
    // division: -30 minutes gives "-00:30", and -210 gives "-03:30".
    std::snprintf(suffix, sizeof suffix, "%c%02lld:%02lld", minutes < 0 ? '-' : '+', std::llabs(minutes) / 60,
                  std::llabs(minutes) % 60);
    return local.WithKind(Engine::DateTimeKind::Unspecified).ToIsoString() + suffix;
}

}  // namespace

const char* NotificationScheduler::StatusName(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Declined: return "Declined";
        case NotificationStatus::Undetermined: return "Undetermined";
        case NotificationStatus::Accepted: return "Accepted";
    }
    return "Unknown";
}

// Covers an instance destroyed without an earlier Dismiss. Dismiss swallows exceptions because one
// leaving a destructor would end the program.
NotificationScheduler::~NotificationScheduler() { Dismiss(); }

void NotificationScheduler::Initialize() {
    // The record is loaded before the signal is followed, so a test request cannot have its new
    // fire time overwritten by the old one.
    _saveData = EconomySupport::ReadRecord<SaveableData>(SAVE_KEY, Core::PersistentDataService::DefaultDomain);
    _adminFollow = SL::ScopedFollow::Event<GlobalSignals::Economy::DailyGiftAdminScheduleTestNotification>(
        this, ENGINE_CALLBACK(this, NotificationScheduler, OnAdminScheduleTestNotification), 0);
    ReschedulePendingIfNeeded();
}

void NotificationScheduler::Dismiss() {
    try {
        _adminFollow.Reset();
        _alive.reset();
    } catch (...) {
    }
}

void NotificationScheduler::ScheduleForNextDay() { ScheduleAfter(Engine::TimeSpan::FromDays(1)); }

void NotificationScheduler::OnAdminScheduleTestNotification() {
    Engine::Debug::Log("[DailyGiftNotification] Admin test schedule (+" + std::to_string(ADMIN_TEST_DELAY_MINUTES) +
                       " min). Permission=" + StatusName(NotificationManager::GetPermissionStatus()) + ".");
    ScheduleAfter(Engine::TimeSpan::FromMinutes(ADMIN_TEST_DELAY_MINUTES));
}

void NotificationScheduler::ScheduleAfter(Engine::TimeSpan delay) {
    const Engine::DateTime fireTime = Core::LocalDateUtility::Now() + delay;
    _saveData._nextFireLocalTicks = fireTime.Ticks();
    // Saved before the permission is known: when the answer is no or never comes, the next
    // Initialize can still pick the time up.
    Save();
    ScheduleIfPermitted(fireTime);
}

void NotificationScheduler::ReschedulePendingIfNeeded() {
    const std::int64_t ticks = _saveData._nextFireLocalTicks;
    const Engine::DateTime now = Core::LocalDateUtility::Now();
    // The range is checked before a DateTime is built from the saved number. A time equal to now
    // counts as passed.
    if (ticks > 0 && ticks <= Engine::DateTime::MaxTicks) {
        const Engine::DateTime fireTime(ticks, now.Kind());
        if (fireTime > now) {
            ScheduleIfPermitted(fireTime);
            return;
        }
    }
    if (ticks != 0 || _saveData._notificationId) {
        _saveData._nextFireLocalTicks = 0;
        _saveData._notificationId.reset();
        Save();
    }
}

void NotificationScheduler::ScheduleIfPermitted(const Engine::DateTime& fireTime) {
    // Comes before the permission check, so a declined permission also drops the earlier reminder
    // and its saved id.
    CancelActive();
    switch (NotificationManager::GetPermissionStatus()) {
        case NotificationStatus::Accepted: DoSchedule(fireTime); return;
        case NotificationStatus::Undetermined: {
            std::weak_ptr<const int> alive = _alive;
            NotificationManager::RequestPermission(
                NotificationManager::StatusCallback::Lambda(
                    [this, alive, fireTime](NotificationStatus status) {
                        // Checked before any member is touched, because `this` may be gone by the
                        // time the answer comes.
                        if (alive.expired()) return;
                        if (status == NotificationStatus::Accepted) DoSchedule(fireTime);
                    },
                    "DailyGiftReminderPermission"),
                false);
            return;
        }
        case NotificationStatus::Declined: return;
    }
}

void NotificationScheduler::CancelActive() {
    // The saved id covers a reminder scheduled by an earlier scene under other texts (another language).
    const std::optional<std::int32_t> saved = _saveData._notificationId;
    // Ids are hashes and may be negative: only -1 (none) and 0 (nothing scheduled) name no reminder.
    if (_activeNotificationId != -1 && _activeNotificationId != 0) {
        try {
            NotificationManager::CancelNotification(_activeNotificationId);
        } catch (...) {
        }
    }
    // Both ids are equal when this instance did the last scheduling, and one cancel is then
    // enough. For active 7 and saved 7 only the first call runs; for active -1 and saved 7 only
    // this one.
    if (saved && *saved != 0 && *saved != _activeNotificationId) {
        try {
            NotificationManager::CancelNotification(*saved);
        } catch (...) {
        }
    }
    _activeNotificationId = -1;
    if (saved) {
        _saveData._notificationId.reset();
        Save();
    }
}

void NotificationScheduler::DoSchedule(const Engine::DateTime& fireTime) {
    // The fire hour picks the texts, not the current hour: a test reminder set shortly before a
    // segment ends may already carry the texts of the next one.
    const SegmentKeys keys = KeysOfSegment(Core::DateFunctions::GetDayTimeSegment(fireTime.Hour()));
    const std::string title = Core::LocalizationController::GetLocalizedText(keys.title);
    const std::string text = Core::LocalizationController::GetLocalizedText(keys.text);
    const std::int32_t id = NotificationManager::CreateSingleNotification(title, text, fireTime, ANALYTICS_REASON);
    _activeNotificationId = id;
    // An id of 0 is not saved, so the record names only a reminder that was scheduled.
    // CancelActive has already cleared the older id.
    if (id != 0) {
        _saveData._notificationId = id;
        Save();
    }
    Engine::Debug::Log("[DailyGiftNotification] Scheduled id=" + std::to_string(id) + " at " +
                       RoundTripLocal(fireTime));
}

void NotificationScheduler::Save() {
    Core::PersistentDataService::SaveData(SAVE_KEY, _saveData, Core::PersistentDataService::DefaultDomain);
}

}  // namespace Lexaline::Economy::DailyGift
