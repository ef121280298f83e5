/*
 * Holds its whole state in static members, and the getters hand those out by value, without
 * loading or computing anything. Code that must react to a new session or a new day registers a
 * callback; these callbacks take no arguments, so they read what they need through the getters.
 * The private part declares the steps of loading, starting, ending and logging next to the
 * handlers for pause, update and scene load. The string constants name the entries under which the
 * figures outlive the process.
 */
#pragma once
// Counts the user's sessions, sub-sessions, active days and time spent, reports retention events, keeps a weekday
// history of session lengths and start times, and notices when the previous run ended without a pause (the
// force-quit record). A sub-session is one stretch in the foreground; a session is a run of sub-sessions with gaps of
// at most 1800 seconds. All times come from the device clock in UTC.
//
// Static, main thread only. Figures live in memory and are written at each pause.

#include <string>

#include "Engine/Core/DateTime.h"
#include "Tamber/Core/Listener.h"

namespace Engine {
// A declaration is enough here, because OnSceneLoaded takes the scene by reference only; this
// keeps the engine's scene header out of every includer.
struct Scene;
// Declared without an underlying type, so the enum is int-based; its full definition must keep int
// or the two declarations conflict.
enum class LoadSceneMode;
}  // namespace Engine

namespace Kovrin::Tamber::Core {

class SessionTracker {
public:
    // Deleted so that nobody creates an instance: all state is static and shared by the whole
    // process.
    SessionTracker() = delete;

    static constexpr const char* FIRST_OPEN_DATE_KEY = "DUZ.FirstOpen";
    // The text differs from the constant's name here and in several entries below. The text is
    // what counts for data already on a device: changing it makes the old figure unreachable,
    // while renaming the constant changes nothing stored.
    static constexpr const char* CURRENT_SESSION_START_DATETIME_KEY = "DUZ.LastSessionDateTime";
    static constexpr const char* CURRENT_SESSION_LENGTH_KEY = "DUZ.KilledSessionLength";
    static constexpr const char* PREVIOUS_SESSION_START_DATETIME_KEY = "DUZ.OlderSessionDateTime";
    static constexpr const char* PREVIOUS_SESSION_LENGTH_KEY = "DUZ.OlderSessionLength";
    static constexpr const char* DAILY_TIME_SPENT_KEY = "DUZ.DailyTimeSpent";
    static constexpr const char* TOTAL_TIME_SPENT_KEY = "DUZ.TotalTimeSpent";
    static constexpr const char* PREVIOUS_SUBSESSION_END_DATETIME_KEY = "DUZ.AppKillDateTime";
    static constexpr const char* SESSION_COUNT_KEY = "DUZ.SessionCount";
    static constexpr const char* ACTIVE_DAY_COUNT_KEY = "DUZ.ActiveDayCount";
    static constexpr const char* LAST_USER_DAY_KEY = "DUZ.LastUserDay";
    static constexpr const char* LAST_SCENE_KEY = "DUZ.Session.LastScene";
    // Ends in a dot because it is only the front part of a key; a suffix has to be appended before
    // use.
    static constexpr const char* SESSION_LENGTH_PREFIX = "DUZ.SessionLength.";
    static constexpr const char* SESSION_START_PREFIX = "DUZ.AvgSessionStart.";
    // Thirty minutes. A gap of exactly 1800 seconds still continues the session, one of 1801
    // seconds starts a new one.
    static constexpr int SESSION_RESET_TIME_SECONDS = 1800;
    // Ascending day numbers. The array size is written out, so a longer list needs a new size to
    // compile, and a shorter one would leave zeros at the end.
    static constexpr int _RetentionDays[8] = {1, 3, 7, 14, 30, 60, 90, 180};

    static void Init();

    static Engine::DateTime SessionStart() { return _SessionStart; }
    static Engine::DateTime PreviousSessionStart() { return _PreviousSessionStart; }
    static Engine::DateTime FirstOpen() { return _FirstOpen; }
    static Engine::DateTime SubsessionStart() { return _SubsessionStart; }
    static Engine::DateTime PreviousSubsessionEnd() { return _PreviousSubsessionEnd; }
    static float SessionLength() { return _SessionLength; }
    static float PreviousSessionLength() { return _PreviousSessionLength; }
    static float DailyTimeSpent() { return _DailyTimeSpent; }
    static float TotalTimeSpent() { return _TotalTimeSpent; }
    static float SubsessionLength() { return _SubsessionLength; }
    static float LastBackgroundLength() { return _LastBackgroundLength; }
    static bool IsNewSession() { return _IsNewSession; }
    static bool IsFirstSessionToday() { return _IsFirstSessionToday; }
    static bool IsFirstSessionEver() { return _IsFirstSessionEver; }
    // Needs both flags: the first session ever alone is not enough, it must also count as new at
    // this moment.
    static bool IsFirstOpen() { return _IsFirstSessionEver && _IsNewSession; }
    static int DaysSinceFirstOpen() { return _DaysSinceFirstOpen; }

    using SessionListener = Tools::Listener<>::Function;
    static void AddSessionStartListener(const SessionListener& listener);
    static void RemoveSessionStartListener(const SessionListener& listener);
    static void AddNewDayListener(const SessionListener& listener);
    static void RemoveNewDayListener(const SessionListener& listener);

    static int GetSessionCount();
    static int GetActiveDayCount();
    static int GetTotalDayCount();

    static int GetAvgSessionStartMinute(Engine::DayOfWeek day);
    static int GetTotalAvgSessionStartMinute();
    static std::string GetDailySessionLength(Engine::DayOfWeek day);
    static std::string GetDailySessionStart(Engine::DayOfWeek day);

    static std::string GetServiceLog();

    // The English weekday name ("Monday" ... "Sunday").
    static const char* WeekdayName(Engine::DayOfWeek day);

    // The in-memory state of a fresh process, for tests (the stored entries stay).
    static void ResetForTesting();

private:
    static void LoadSessionData();
    static void StartNewSubsession();
    static void EndSubsession();
    static void ResetSession();
    static void SetRecentSessionData();
    static void CheckDailyActivity();
    static void TryLogRetentionEvent();
    static void TryLogFirstWeekDailyLogin();
    static void TryLogForceQuitEvent();
    // Takes the length as an int while the running lengths are floats, so no fraction of a unit
    // reaches this method.
    static void SaveAvgSessionStartData(const Engine::DateTime& sessionStart, int sessionLength);
    static void IncreaseSessionCount();
    static void SaveForceQuitRecord(const std::string& record);
    static bool HasForceQuitRecord();
    static void DeleteForceQuitRecord();
    static void OnAppPauseStateChanged(bool isPaused);
    static void OnAppActiveUpdate(float timePassed);
    static void OnSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode mode);

    // Inline statics are defined right here, so all translation units share one copy and no source
    // file has to define them.
    static inline Tools::Listener<> _OnNewSessionStarted;
    static inline Tools::Listener<> _OnNewDayStarted;
    static inline Engine::DateTime _FirstOpen;
    static inline int _DaysSinceFirstOpen = 0;
    static inline Engine::DateTime _SessionStart;
    static inline Engine::DateTime _PreviousSessionStart;
    static inline Engine::DateTime _SubsessionStart;
    static inline Engine::DateTime _PreviousSubsessionEnd;
    static inline bool _IsFirstSessionEver = false;
    static inline bool _IsFirstSessionToday = false;
    static inline bool _IsNewSession = false;
    static inline float _SessionLength = 0;
    static inline float _PreviousSessionLength = 0;
    static inline float _SubsessionLength = 0;
    static inline float _LastBackgroundLength = 0;
    static inline float _DailyTimeSpent = 0;
    static inline float _TotalTimeSpent = 0;
};

}  // namespace Kovrin::Tamber::Core
