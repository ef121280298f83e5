#include "Tamber/UserData/SessionTracker.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/PeriodicUpdater.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Tools/PreciseLocale.h"
#include "Tamber/UserData/DateText.h"

namespace Kovrin::Tamber::Core {

using GameData::Analytics;
using GameData::EventParam;

namespace {

using Engine::PlayerPrefs;
using Internal::Tag;
using Tools::Internal::ListenerControlExtensions;

constexpr Engine::DayOfWeek Weekdays[7] = {Engine::DayOfWeek::Monday,   Engine::DayOfWeek::Tuesday,
                                           Engine::DayOfWeek::Wednesday, Engine::DayOfWeek::Thursday,
                                           Engine::DayOfWeek::Friday,   Engine::DayOfWeek::Saturday,
                                           Engine::DayOfWeek::Sunday};

Engine::DateTime Now() { return Engine::Time::UtcNow(); }

// A stored date; absent reads as the smallest date. An unreadable entry would fail every start: it is logged,
// removed, and read as absent.
Engine::DateTime LoadDate(const char* key) {
    if (!PlayerPrefs::HasKey(key)) return Engine::DateTime::MinValue();
    const std::string text = PlayerPrefs::GetString(key, "");
    Engine::DateTime date;
    if (Internal::TryParseInvariantDate(text, date)) return date;
    Log::Error(Tag::DATA, std::string("Unreadable session entry ") + key + ", resetting: " + text);
    PlayerPrefs::DeleteKey(key);
    return Engine::DateTime::MinValue();
}

void SaveDate(const char* key, const Engine::DateTime& date) {
    PlayerPrefs::SetString(key, Internal::FormatInvariantDate(date));
}

int WholeDays(const Engine::DateTime& from, const Engine::DateTime& to) {
    return static_cast<int>((to - from).TotalDays());
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) text += ",";
        text += items[i];
    }
    return text;
}

std::optional<long long> ParseInteger(const std::string& text) {
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string LengthKey(Engine::DayOfWeek day) {
    return std::string(SessionTracker::SESSION_LENGTH_PREFIX) + SessionTracker::WeekdayName(day);
}
std::string StartKey(Engine::DayOfWeek day) {
    return std::string(SessionTracker::SESSION_START_PREFIX) + SessionTracker::WeekdayName(day);
}

// The length-weighted mean start minute over aligned items; nullopt when nothing counts. An item that is not an
// integer makes the whole history unreadable (nullopt through `broken`).
std::optional<long long> WeightedStart(const std::vector<std::string>& lengths, const std::vector<std::string>& starts,
                                       bool& broken) {
    long long weighted = 0;
    long long total = 0;
    const std::size_t n = std::min(lengths.size(), starts.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (lengths[i].empty() || starts[i].empty()) continue;
        const auto length = ParseInteger(lengths[i]);
        const auto start = ParseInteger(starts[i]);
        if (!length || !start) {
            broken = true;
            return std::nullopt;
        }
        weighted += *length * *start;
        total += *length;
    }
    if (total == 0) return std::nullopt;
    return weighted / total;
}

void ResetWeekday(Engine::DayOfWeek day) {
    Log::Error(Tag::DATA, std::string("Unreadable session history of ") + SessionTracker::WeekdayName(day) +
                              ", resetting: " + PlayerPrefs::GetString(LengthKey(day), "") + " / " +
                              PlayerPrefs::GetString(StartKey(day), ""));
    PlayerPrefs::DeleteKey(LengthKey(day));
    PlayerPrefs::DeleteKey(StartKey(day));
}

// Drops the history of every weekday whose items are not integers.
void RepairWeekdays() {
    for (Engine::DayOfWeek day : Weekdays) {
        bool broken = false;
        WeightedStart(Split(PlayerPrefs::GetString(LengthKey(day), "")),
                      Split(PlayerPrefs::GetString(StartKey(day), "")), broken);
        if (broken) ResetWeekday(day);
    }
}

std::string Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

const char* SessionTracker::WeekdayName(Engine::DayOfWeek day) {
    switch (day) {
        case Engine::DayOfWeek::Sunday: return "Sunday";
        case Engine::DayOfWeek::Monday: return "Monday";
        case Engine::DayOfWeek::Tuesday: return "Tuesday";
        case Engine::DayOfWeek::Wednesday: return "Wednesday";
        case Engine::DayOfWeek::Thursday: return "Thursday";
        case Engine::DayOfWeek::Friday: return "Friday";
        case Engine::DayOfWeek::Saturday: return "Saturday";
    }
    return "";
}

void SessionTracker::Init() {
    LoadSessionData();
    StartNewSubsession();
    SetRecentSessionData();
    TryLogForceQuitEvent();
    SaveForceQuitRecord(Engine::SceneManager::GetActiveScene().name);
    Engine::SceneManager::SceneLoaded().Add(ENGINE_STATIC_CALLBACK(SessionTracker::OnSceneLoaded));
    AppPauseTracker::AddPersistentPauseStateChangedListener(ENGINE_STATIC_CALLBACK(SessionTracker::OnAppPauseStateChanged));
    PeriodicUpdater::AddPeriodicUpdateListener(ENGINE_STATIC_CALLBACK(SessionTracker::OnAppActiveUpdate), 1.f, false,
                                               PauseReason::All);
}

void SessionTracker::LoadSessionData() {
    if (!PlayerPrefs::HasKey(CURRENT_SESSION_START_DATETIME_KEY)) {
        _FirstOpen = Now();
        SaveDate(FIRST_OPEN_DATE_KEY, _FirstOpen);
        return;
    }
    _FirstOpen = LoadDate(FIRST_OPEN_DATE_KEY);
    if (_FirstOpen == Engine::DateTime::MinValue()) {
        // Without a first-open date every day count would start in year 1: the install starts counting again now.
        _FirstOpen = Now();
        SaveDate(FIRST_OPEN_DATE_KEY, _FirstOpen);
    }
    _SessionStart = LoadDate(CURRENT_SESSION_START_DATETIME_KEY);
    _SessionLength = PlayerPrefs::GetFloat(CURRENT_SESSION_LENGTH_KEY, 0);
    _PreviousSessionStart = LoadDate(PREVIOUS_SESSION_START_DATETIME_KEY);
    _PreviousSessionLength = PlayerPrefs::GetFloat(PREVIOUS_SESSION_LENGTH_KEY, 0);
    _DailyTimeSpent = PlayerPrefs::GetFloat(DAILY_TIME_SPENT_KEY, 0);
    _TotalTimeSpent = PlayerPrefs::GetFloat(TOTAL_TIME_SPENT_KEY, 0);
    RepairWeekdays();
}

void SessionTracker::StartNewSubsession() {
    _PreviousSubsessionEnd = LoadDate(PREVIOUS_SUBSESSION_END_DATETIME_KEY);
    const Engine::DateTime now = Now();
    const double away = (now - _PreviousSubsessionEnd).TotalSeconds();
    if (away > SESSION_RESET_TIME_SECONDS) {
        Log::Info(Tag::DATA, "Considering this subsession as a new session");
        _IsNewSession = true;
        ResetSession();
    } else {
        Log::Info(Tag::DATA, "Starting a new subsession in the same session");
        _IsNewSession = false;
    }
    _SubsessionStart = now;
    _SubsessionLength = 0;
    _LastBackgroundLength = static_cast<float>(away);
}

void SessionTracker::EndSubsession() {
    _LastBackgroundLength = 0;
    _PreviousSubsessionEnd = Now();
    SaveDate(PREVIOUS_SUBSESSION_END_DATETIME_KEY, _PreviousSubsessionEnd);
}

void SessionTracker::IncreaseSessionCount() {
    const int count = GetSessionCount() + 1;
    PlayerPrefs::SetInt(SESSION_COUNT_KEY, count);
    Analytics::SetUserProperty("sessionCount", static_cast<std::int64_t>(count));
}

void SessionTracker::ResetSession() {
    IncreaseSessionCount();
    if (PlayerPrefs::HasKey(CURRENT_SESSION_START_DATETIME_KEY)) {
        _PreviousSessionStart = _SessionStart;
        _PreviousSessionLength = _SessionLength;
        SaveDate(PREVIOUS_SESSION_START_DATETIME_KEY, _PreviousSessionStart);
        PlayerPrefs::SetFloat(PREVIOUS_SESSION_LENGTH_KEY, _PreviousSessionLength);
        SaveAvgSessionStartData(_PreviousSessionStart, static_cast<int>(_PreviousSessionLength / 60.f));
        const Engine::DateTime shown = _PreviousSessionStart.AddHours(3);
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", shown.Year(), shown.Month(), shown.Day());
        Analytics::SetUserProperty("lastSessionTime", std::string_view(buffer));
    }
    _SessionStart = Now();
    SaveDate(CURRENT_SESSION_START_DATETIME_KEY, _SessionStart);
    _SessionLength = 0;
    PlayerPrefs::SetFloat(CURRENT_SESSION_LENGTH_KEY, 0);
    SetRecentSessionData();
    CheckDailyActivity();
    ListenerControlExtensions::SafeInvoke(_OnNewSessionStarted);
}

void SessionTracker::SetRecentSessionData() {
    if (PlayerPrefs::HasKey(PREVIOUS_SESSION_START_DATETIME_KEY)) {
        _IsFirstSessionEver = false;
        _IsFirstSessionToday = _PreviousSessionStart.Date() != _SessionStart.Date();
        _DaysSinceFirstOpen = WholeDays(_FirstOpen, _SessionStart);
    } else {
        _IsFirstSessionEver = true;
        _IsFirstSessionToday = true;
        _DaysSinceFirstOpen = 0;
    }
}

void SessionTracker::CheckDailyActivity() {
    _DaysSinceFirstOpen = WholeDays(_FirstOpen, _SessionStart);
    if (_DaysSinceFirstOpen <= PlayerPrefs::GetInt(LAST_USER_DAY_KEY, -1)) return;
    const int activeDays = GetActiveDayCount() + 1;
    PlayerPrefs::SetInt(ACTIVE_DAY_COUNT_KEY, activeDays);
    Log::Info(Tag::DATA, "User's active day count changed: " + std::to_string(activeDays));
    _DailyTimeSpent = 0;
    PlayerPrefs::SetFloat(DAILY_TIME_SPENT_KEY, 0);
    PlayerPrefs::SetInt(LAST_USER_DAY_KEY, _DaysSinceFirstOpen);
    TryLogRetentionEvent();
    TryLogFirstWeekDailyLogin();
    ListenerControlExtensions::SafeInvoke(_OnNewDayStarted);
}

void SessionTracker::TryLogRetentionEvent() {
    for (int day : _RetentionDays) {
        if (day == _DaysSinceFirstOpen) {
            Analytics::LogEvent("retention_" + std::to_string(day));
            return;
        }
    }
}

void SessionTracker::TryLogFirstWeekDailyLogin() {
    if (_DaysSinceFirstOpen > 7) return;
    Analytics::LogEvent("first_week_daily_login",
                        {EventParam("day", _DaysSinceFirstOpen), EventParam("active_day", GetActiveDayCount())});
}

void SessionTracker::TryLogForceQuitEvent() {
    if (!HasForceQuitRecord()) return;
    Analytics::LogEvent("user_force_quit", {EventParam("screen", PlayerPrefs::GetString(LAST_SCENE_KEY, ""))});
    DeleteForceQuitRecord();
}

void SessionTracker::SaveForceQuitRecord(const std::string& record) { PlayerPrefs::SetString(LAST_SCENE_KEY, record); }
bool SessionTracker::HasForceQuitRecord() { return PlayerPrefs::HasKey(LAST_SCENE_KEY); }
void SessionTracker::DeleteForceQuitRecord() { PlayerPrefs::DeleteKey(LAST_SCENE_KEY); }

void SessionTracker::OnSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode mode) {
    (void)mode;
    SaveForceQuitRecord(scene.name);
}

void SessionTracker::OnAppActiveUpdate(float timePassed) {
    const float before = _DailyTimeSpent;
    _SubsessionLength += timePassed;
    _SessionLength += timePassed;
    _DailyTimeSpent += timePassed;
    _TotalTimeSpent += timePassed;
    if (before < 900.f && _DailyTimeSpent >= 900.f) Analytics::LogEvent("Active_Day_15");
    if (before < 3600.f && _DailyTimeSpent >= 3600.f) Analytics::LogEvent("Active_Day_60");
}

void SessionTracker::OnAppPauseStateChanged(bool isPaused) {
    if (isPaused) {
        PlayerPrefs::SetFloat(CURRENT_SESSION_LENGTH_KEY, _SessionLength);
        PlayerPrefs::SetFloat(DAILY_TIME_SPENT_KEY, _DailyTimeSpent);
        PlayerPrefs::SetFloat(TOTAL_TIME_SPENT_KEY, _TotalTimeSpent);
        EndSubsession();
        const PauseReason reason = AppPauseTracker::GetPauseReason();
        if (HasAny(reason, PauseReason::Internal) && !HasAny(reason, PauseReason::User)) {
            SaveForceQuitRecord(ToString(reason));
        }
    } else {
        SaveForceQuitRecord(Engine::SceneManager::GetActiveScene().name);
        StartNewSubsession();
    }
}

void SessionTracker::SaveAvgSessionStartData(const Engine::DateTime& sessionStart, int sessionLength) {
    if (sessionLength < 5) return;
    const Engine::DayOfWeek day = sessionStart.DayOfWeekValue();
    std::vector<std::string> lengths = Split(PlayerPrefs::GetString(LengthKey(day), ""));
    std::vector<std::string> starts = Split(PlayerPrefs::GetString(StartKey(day), ""));
    lengths.push_back(std::to_string(sessionLength));
    starts.push_back(std::to_string(sessionStart.Hour() * 60 + sessionStart.Minute()));
    while (lengths.size() > 10) {
        lengths.erase(lengths.begin());
        if (!starts.empty()) starts.erase(starts.begin());
    }
    PlayerPrefs::SetString(LengthKey(day), Join(lengths));
    PlayerPrefs::SetString(StartKey(day), Join(starts));
}

int SessionTracker::GetAvgSessionStartMinute(Engine::DayOfWeek day) {
    bool broken = false;
    const auto mean = WeightedStart(Split(PlayerPrefs::GetString(LengthKey(day), "")),
                                    Split(PlayerPrefs::GetString(StartKey(day), "")), broken);
    if (broken) ResetWeekday(day);
    return mean ? static_cast<int>(*mean) : 0;
}

int SessionTracker::GetTotalAvgSessionStartMinute() {
    std::vector<std::string> lengths;
    std::vector<std::string> starts;
    for (Engine::DayOfWeek day : Weekdays) {
        const std::string lengthText = PlayerPrefs::GetString(LengthKey(day), "");
        const std::string startText = PlayerPrefs::GetString(StartKey(day), "");
        bool broken = false;
        WeightedStart(Split(lengthText), Split(startText), broken);
        if (broken) {
            ResetWeekday(day);
            continue;
        }
        for (auto& item : Split(lengthText)) lengths.push_back(item);
        for (auto& item : Split(startText)) starts.push_back(item);
    }
    bool broken = false;
    if (const auto mean = WeightedStart(lengths, starts, broken)) return static_cast<int>(*mean);
    const Engine::DateTime now = Now();
    return now.Hour() * 60 + now.Minute();
}

std::string SessionTracker::GetDailySessionLength(Engine::DayOfWeek day) {
    return PlayerPrefs::GetString(LengthKey(day), "");
}

std::string SessionTracker::GetDailySessionStart(Engine::DayOfWeek day) {
    return PlayerPrefs::GetString(StartKey(day), "");
}

int SessionTracker::GetSessionCount() { return PlayerPrefs::GetInt(SESSION_COUNT_KEY, 0); }
int SessionTracker::GetActiveDayCount() { return PlayerPrefs::GetInt(ACTIVE_DAY_COUNT_KEY, 0); }
int SessionTracker::GetTotalDayCount() { return PlayerPrefs::GetInt(ACTIVE_DAY_COUNT_KEY, 0); }

std::string SessionTracker::GetServiceLog() {
    // Dates in the device's regional order.
    using Tools::FormatRegionalDate;
    std::vector<std::string> lines = {
        "first open: " + FormatRegionalDate(_FirstOpen),
        "previous session start: " + FormatRegionalDate(_PreviousSessionStart),
        "session start: " + FormatRegionalDate(_SessionStart),
        "previous session length: " + ToLogText(_PreviousSessionLength),
        "session length: " + ToLogText(_SessionLength),
        "daily time spent: " + ToLogText(_DailyTimeSpent),
        "total time spent: " + ToLogText(_TotalTimeSpent),
        "previous subsession end:  " + FormatRegionalDate(_PreviousSubsessionEnd),
        "current subsession start: " + FormatRegionalDate(_SubsessionStart),
        "current subsession length: " + ToLogText(_SubsessionLength),
        "last background length: " + ToLogText(_LastBackgroundLength),
        "new session: " + Bool(_IsNewSession),
        "first session today: " + Bool(_IsFirstSessionToday),
        "first session ever: " + Bool(_IsFirstSessionEver),
        "days since first open: " + std::to_string(_DaysSinceFirstOpen),
        "active day count: " + std::to_string(GetActiveDayCount()),
        "session count: " + std::to_string(GetSessionCount()),
        "last scene: " + PlayerPrefs::GetString(LAST_SCENE_KEY, ""),
    };
    for (Engine::DayOfWeek day : Weekdays) {
        const std::string name = Internal::ToLowerInvariant(WeekdayName(day));
        lines.push_back(name + " session length: " + GetDailySessionLength(day));
        const int start = GetAvgSessionStartMinute(day);
        lines.push_back(name + " session start: " + std::to_string(start / 60) + ":" + std::to_string(start % 60));
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\n";
        text += lines[i];
    }
    return text;
}

void SessionTracker::AddSessionStartListener(const SessionListener& l) { _OnNewSessionStarted += l; }
void SessionTracker::RemoveSessionStartListener(const SessionListener& l) { _OnNewSessionStarted -= l; }
void SessionTracker::AddNewDayListener(const SessionListener& l) { _OnNewDayStarted += l; }
void SessionTracker::RemoveNewDayListener(const SessionListener& l) { _OnNewDayStarted -= l; }

void SessionTracker::ResetForTesting() {
    _OnNewSessionStarted = {};
    _OnNewDayStarted = {};
    _FirstOpen = _SessionStart = _PreviousSessionStart = _SubsessionStart = _PreviousSubsessionEnd = {};
    _DaysSinceFirstOpen = 0;
    _IsFirstSessionEver = _IsFirstSessionToday = _IsNewSession = false;
    _SessionLength = _PreviousSessionLength = _SubsessionLength = _LastBackgroundLength = 0;
    _DailyTimeSpent = _TotalTimeSpent = 0;
}

namespace {
const StaticStateReset resetForTesting{&SessionTracker::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core
