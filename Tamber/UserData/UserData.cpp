/*
 * Stores the user's facts and rights in PlayerPrefs and tells listeners when a right really
 * changes. A permanent right is a marker number and a temporary one is an end date, and whether
 * the user has a right is worked out from these entries on each call. Temporary grants are applied
 * only against a server-based clock; until there is one they wait in a stored queue, which is
 * drained when the time request answers. The setters read the status before and after their write
 * and notify on a difference. Init must run first, since it loads the group and first version and
 * starts the expiry checks.
 */
#include "Tamber/UserData/UserData.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <random>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Screen.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/PeriodicUpdater.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/OnlineServices/DateTimeAPI.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Settings/Store.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "Tamber/Tools/DeviceClassifier.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/Tools/PreciseLocale.h"
#include "Tamber/UserData/DateText.h"

namespace Kovrin::Tamber::Core {

using GameData::Analytics;
using GameData::EventParam;

using Admin::SuperUser;
using Tools::DateTimeAPI;
using Tools::GeoLocation;
using Tools::DeviceClass;
using Tools::DeviceClassifier;
using Tools::NativeData;
using Tools::PreciseLocale;

namespace {

using Engine::PlayerPrefs;
using Tools::Internal::ListenerControlExtensions;
using Internal::Tag;

constexpr float ServerTimeTimeout = 4.f;

const char* DeviceClassName(DeviceClass type) {
    switch (type) {
        case DeviceClass::Tier1: return "Tier1";
        case DeviceClass::Tier2: return "Tier2";
        case DeviceClass::Tier3: return "Tier3";
        default: return "Unknown";
    }
}

// Gate for numbers read from storage before they are cast to NoAdsReason. A new reason must be
// added here too, or it is read back as Default.
bool IsDefinedReason(int value) { return value == 0 || value == 1; }

// A direct call: the listeners as one; a failure stops the rest and reaches the caller.
template <class... A>
void InvokeDirect(const Tools::Listener<A...>& listeners, const A&... args) {
    // The loop runs over a copy, so a callback that adds or removes listeners does not disturb the
    // iteration; its change counts from the next call on.
    const Tools::Listener<A...> snapshot = listeners;
    for (const auto& callback : snapshot.Callbacks()) callback(args...);
}

// The check of a temporary right ("no ads", "pro") ending at `end`: stops the pending delayed check; an end before
// now revokes the right, a later one schedules `check` again 10 s after it.
void CheckRemaining(Engine::RoutineHandle& routine, const Engine::DateTime& end, const char* right, void (*revoke)(),
                    void (*check)()) {
    // Stopping first keeps at most one delayed check per right. Otherwise each extension would
    // leave the earlier timer running beside the new one.
    RoutineManager::Stop(routine);
    const Engine::DateTime now = DateTimeAPI::UtcNow();
    // An end equal to now is not yet expired and gets a check in 10 seconds. An end of
    // DateTime::MinValue, which the readers return for unreadable dates, always lands in this
    // branch.
    if (end < now) {
        Log::Info(Tag::ADS, std::string("Temporary ") + right + " status expired");
        revoke();
        return;
    }
    const Engine::TimeSpan remaining = end - now;
    Log::Info(Tag::ADS, std::string("Temporary ") + right + " status remaining time: " +
                            Internal::FormatTimeSpan(remaining));
    // The 10 extra seconds put the check clearly past the end, so that it finds the right expired:
    // one day left gives 86400 + 10 = 86410 seconds. The check reads the stored end again, so if
    // the end has moved in the meantime it just schedules itself once more.
    routine = RoutineManager::InvokeAfterSecondsRealtime(std::function<void()>(check),
                                                         static_cast<float>(remaining.TotalSeconds() + 10));
}

}  // namespace

std::string ToString(NoAdsReason reason) {
    switch (reason) {
        case NoAdsReason::Default: return "Default";
        case NoAdsReason::Reengagement: return "Reengagement";
    }
    // Reached for a number outside the enum, which then shows up in logs and events as digits, for
    // example "7".
    return std::to_string(static_cast<int>(reason));
}

// ---- start ----

void UserData::Init() {
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    const std::string resolution = std::to_string(width) + "x" + std::to_string(height);
    // The event is sent only when the size differs from the stored one, so once on the first run
    // and again after a change; swapped width and height count as a change.
    if (resolution != PlayerPrefs::GetString(SCREEN_RESOLUTION_KEY, "0x0")) {
        PlayerPrefs::SetString(SCREEN_RESOLUTION_KEY, resolution);
        // Height over width, so 1080x1920 gives about 1.78. A width of zero gives 0 instead of a
        // division by zero.
        const float ratio = width != 0 ? static_cast<float>(height) / static_cast<float>(width) : 0.f;
        Analytics::LogEvent("screen_resolution", {EventParam("x", width), EventParam("y", height),
                                                  EventParam("ratio", ratio)});
    }

    // Runs before the two status listeners below are added, so a right that expires here does not
    // call back into this class. The clock may not be server-based yet, which is why
    // OnServerTimeAnswered checks again.
    CheckRemainingNoAds();
    CheckRemainingPro();

    AddNoAdsStatusListener(ENGINE_STATIC_CALLBACK(UserData::OnNoAdsStatusChanged));
    AddProStatusListener(ENGINE_STATIC_CALLBACK(UserData::OnProStatusChanged));

    const Store installSource = NativeData::InstallSource();
    Analytics::SetUserProperty("active_store", Internal::ToLowerInvariant(ToString(installSource)));
    // The stored package name doubles as the mark that the event was sent. While the platform
    // returns an empty name the mark stays empty, and the event goes out at the next start as
    // well.
    if (installSource == Store::Unknown && GetInstallerPackageName().empty()) {
        const std::string packageName = NativeData::InstallerPackageName();
        Analytics::LogEvent("unknown_store", {EventParam("installer_package_name", packageName)});
        SetInstallerPackageName(packageName);
    }

    // The located country is used only when the location is confident; otherwise the region of the
    // device locale stands in.
    const std::string country =
        GeoLocation::IsConfident() ? GeoLocation::GetLocationData().CountryCode : PreciseLocale::GetRegion();
    Analytics::SetCustomKey("country", Internal::ToLowerInvariant(country));

    const DeviceClass deviceType = DeviceClassifier::GetDeviceType();
    Analytics::SetUserProperty("device_tier", static_cast<std::int64_t>(deviceType));
    Analytics::SetCustomKey("device_tier", DeviceClassName(deviceType));

    // Written once and then left alone, so it keeps the version of the first run through later
    // updates. IsNewUser depends on that.
    if (!PlayerPrefs::HasKey(FIRST_VERSION_KEY)) PlayerPrefs::SetString(FIRST_VERSION_KEY, Engine::Application::Version());
    _FirstVersion = PlayerPrefs::GetString(FIRST_VERSION_KEY);
    Analytics::SetUserProperty("first_version", _FirstVersion);
    Analytics::SetCustomKey("first_version", _FirstVersion);

    // The group is drawn once and stays with the installation, so that the user does not move
    // between groups from start to start. Debug builds get group 0, which GroupIncludes accepts
    // for every limit above zero.
    if (!PlayerPrefs::HasKey(GROUP_KEY)) {
        int group = 0;
        if (!DevelopmentFlag::IsDebug) {
            std::random_device device;
            // Gives 0 to 99 with equal chances, because 10000 is a multiple of 100: a draw of 4217
            // becomes group 17.
            group = std::uniform_int_distribution<int>(0, 9999)(device) % 100;
        }
        PlayerPrefs::SetInt(GROUP_KEY, group);
    }
    _GroupValue = PlayerPrefs::GetInt(GROUP_KEY);
    Analytics::SetUserProperty("user_group", std::to_string(_GroupValue));

    DateTimeAPI::RequestDateTimeInfoAsync(ENGINE_STATIC_CALLBACK(UserData::OnServerTimeAnswered), ServerTimeTimeout);

    // The first activity event sets this flag for good, so later starts no longer measure. The run
    // that sent it goes on through the remaining levels, because its listener stays registered.
    if (!GetActivityTickEventSend()) {
        PeriodicUpdater::AddPeriodicUpdateListener(ENGINE_STATIC_CALLBACK(UserData::LogUserInGameTime), 5.f, false,
                                                   PauseReason::All);
    }
}

// Expired rights are cleared first, then the waiting grants are added. Whether the answer really
// brought a server clock is tested in DrainQueue, which otherwise leaves the queue alone.
void UserData::OnServerTimeAnswered() {
    CheckRemainingNoAds();
    CheckRemainingPro();
    DrainPendingNoAdsGrants();
    DrainPendingProGrants();
}

void UserData::OnNoAdsStatusChanged(bool hasNoAds) {
    // Makes sure that a right just switched on has its expiry timer. Without a temporary entry the
    // check returns at once, and with one it replaces the timer already set, so a repeated call
    // adds none.
    if (hasNoAds) CheckRemainingNoAds();
}

void UserData::OnProStatusChanged(bool hasPro) {
    if (hasPro) CheckRemainingPro();
}

void UserData::LogUserInGameTime(float timePassed) {
    (void)timePassed;
    constexpr int levelCount = static_cast<int>(std::size(ACTIVITY_TICK_EVENT_LEVELS));
    // Adds the fixed interval instead of the measured time; the number must match the 5.f given at
    // registration in Init.
    _activityTickTotalTime += 5.f;
    if (_activityTickEventLevelIndex < levelCount) {
        // The levels are steps, not absolute times, so the threshold is the sum up to the current
        // one. Steps of 60 and 120 would fire after 60 and 180 seconds. The comparison is strict,
        // so the first would go out at the 65-second tick, and its "dur" is the step itself, not
        // the sum.
        float threshold = 0;
        for (int i = 0; i <= _activityTickEventLevelIndex; ++i) threshold += ACTIVITY_TICK_EVENT_LEVELS[i];
        if (threshold < _activityTickTotalTime) {
            Analytics::LogEvent("activity_tick",
                                {EventParam("dur", ACTIVITY_TICK_EVENT_LEVELS[_activityTickEventLevelIndex])});
            SetActivityTickEventSend();
            ++_activityTickEventLevelIndex;
        }
    }
    // Checked after the increment, so the listener is removed in the same call that sends the last
    // event.
    if (_activityTickEventLevelIndex >= levelCount) {
        PeriodicUpdater::RemovePeriodicUpdateListener(ENGINE_STATIC_CALLBACK(UserData::LogUserInGameTime));
    }
}

// ---- facts ----

int UserData::GetProgress() { return PlayerPrefs::GetInt(PROGRESS_KEY, 0); }

void UserData::SetProgress(int progress) {
    // With a last level of 50 and a stored progress of 48, a call with 51 is ignored, 49 tells the
    // progress listeners, and 50 tells only the last-level listeners.
    if (progress > _LastLevel) return;
    // Progress only grows for ordinary users, and repeating the stored value does nothing. An
    // active super user may set it back or set it again.
    if (progress <= GetProgress() && !SuperUser::IsActive()) return;
    PlayerPrefs::SetInt(PROGRESS_KEY, progress);
    if (progress == _LastLevel) {
        ListenerControlExtensions::SafeInvoke(_LastLevelReached);
    } else {
        ListenerControlExtensions::SafeInvoke(_OnUserMadeProgress, progress);
    }
}

void UserData::SetLastLevel(int level) {
    // A negative level is ignored and the former limit stays. Progress already stored is not
    // compared with the new limit.
    if (level >= 0) _LastLevel = level;
}

// Groups run from 0 to 99, so the limit reads as a percentage: 10 covers groups 0 to 9, 100 covers
// everybody. Uses the value loaded by Init.
bool UserData::GroupIncludes(int limit) { return _GroupValue < limit; }
int UserData::GetGroup() { return _GroupValue; }
std::string UserData::GetFirstVersion() { return _FirstVersion; }

bool UserData::IsNewUser() {
    // True until the app is updated, because the stored first version then no longer equals the
    // running one. The missing key covers calls made before Init on the very first run.
    return !PlayerPrefs::HasKey(FIRST_VERSION_KEY) ||
           PlayerPrefs::GetString(FIRST_VERSION_KEY) == Engine::Application::Version();
}

std::string UserData::GetFBID() { return PlayerPrefs::GetString(FACEBOOK_ID_KEY, ""); }
void UserData::SetFBID(const std::string& id) { PlayerPrefs::SetString(FACEBOOK_ID_KEY, id); }
std::string UserData::GetInstallerPackageName() { return PlayerPrefs::GetString(INSTALL_SOURCE_KEY, ""); }
void UserData::SetInstallerPackageName(const std::string& name) { PlayerPrefs::SetString(INSTALL_SOURCE_KEY, name); }
bool UserData::GetActivityTickEventSend() { return PlayerPrefs::GetInt(ACTIVITY_TICK_EVENT_KEY, 0) == 1; }
void UserData::SetActivityTickEventSend() { PlayerPrefs::SetInt(ACTIVITY_TICK_EVENT_KEY, 1); }

// ---- rights ----

bool UserData::HasNoAds() {
    // A forced status overrides every stored right; it says whether ads show, hence the negation.
    // While it is in force, the before and after values in the setters are equal, so the general
    // no-ads listeners stay quiet.
    if (SuperUser::HasForcedAdsStatus()) return !SuperUser::GetForcedAds();
    return HasTempNoAds() || HasPermanentNoAds() || HasPro();
}

// Only the exact marker counts as owned; any other stored number reads as not owned.
bool UserData::HasPermanentNoAds() { return PlayerPrefs::GetInt(NO_ADS_KEY, 0) == NO_ADS_MARKER; }
// Looks only at whether an entry exists, not at its date. An expired right therefore lasts until
// CheckRemainingNoAds clears the entry.
bool UserData::HasTempNoAds() { return !PlayerPrefs::GetString(TEMP_NO_ADS_KEY, "").empty(); }

NoAdsReason UserData::GetTempNoAdsReason() {
    if (!HasTempNoAds()) return NoAdsReason::Default;
    Engine::DateTime end;
    NoAdsReason reason = NoAdsReason::Default;
    ParseTempNoAdsStorage(end, reason);
    return reason;
}

bool UserData::HasPro() { return HasTempPro() || PlayerPrefs::GetInt(PRO_KEY, 0) == PRO_MARKER; }
bool UserData::HasTempPro() { return !PlayerPrefs::GetString(TEMP_PRO_KEY, "").empty(); }

void UserData::SetNoAds() {
    // Both states must be read before the write. A user who already has pro sees no change in the
    // general status, so only the permanent listeners are told.
    const bool before = HasNoAds();
    const bool hadPermanent = HasPermanentNoAds();
    PlayerPrefs::SetInt(NO_ADS_KEY, NO_ADS_MARKER);
    const bool after = HasNoAds();
    if (before != after) {
        ListenerControlExtensions::SafeInvoke(_NoAdStatusChanged, after);
        Log::Info(Tag::ADS, "Status changed: No Ads status set");
    }
    if (!hadPermanent) ListenerControlExtensions::SafeInvoke(_NoAdPermanentStatusChanged, true);
}

void UserData::RevokeNoAds() {
    const bool before = HasNoAds();
    const bool hadPermanent = HasPermanentNoAds();
    PlayerPrefs::SetInt(NO_ADS_KEY, 0);
    // May still be true through pro or a temporary right; then only the permanent listeners hear
    // of the removal.
    const bool after = HasNoAds();
    if (before != after) {
        ListenerControlExtensions::SafeInvoke(_NoAdStatusChanged, after);
        Log::Info(Tag::ADS, "Status changed: No Ads status removed");
    }
    if (hadPermanent) ListenerControlExtensions::SafeInvoke(_NoAdPermanentStatusChanged, false);
}

// To be called after the write, with both states taken before it. Pro includes no-ads, so gaining
// pro may switch no-ads on as well; a user with permanent no-ads triggers the pro listeners only.
// If pro did not change, the write cannot have changed no-ads either, and nothing is sent.
bool UserData::NotifyProChange(bool proBefore, bool noAdsBefore) {
    const bool proAfter = HasPro();
    if (proAfter == proBefore) return false;
    InvokeDirect(_ProStatusChanged, proAfter);
    // Read after the pro listeners have run, so it includes whatever they changed.
    if (const bool noAdsAfter = HasNoAds(); noAdsAfter != noAdsBefore) InvokeDirect(_NoAdStatusChanged, noAdsAfter);
    return true;
}

void UserData::SetPro() {
    const bool proBefore = HasPro();
    const bool noAdsBefore = HasNoAds();
    PlayerPrefs::SetInt(PRO_KEY, PRO_MARKER);
    if (NotifyProChange(proBefore, noAdsBefore)) Log::Info(Tag::ADS, "Status changed: Pro status set");
}

void UserData::RevokePro() {
    const bool proBefore = HasPro();
    const bool noAdsBefore = HasNoAds();
    PlayerPrefs::SetInt(PRO_KEY, 0);
    if (NotifyProChange(proBefore, noAdsBefore)) Log::Info(Tag::ADS, "Status changed: Pro status removed");
}

// ---- temporary no-ads ----

void UserData::SetTempNoAds(float days) { SetTempNoAds(days, NoAdsReason::Default); }

void UserData::SetTempNoAds(float days, NoAdsReason reason) {
    // The end date is computed from the current time, so a grant is applied directly only when
    // that time comes from a server.
    if (DateTimeAPI::IsServerBased()) {
        ApplyTempNoAds(days, reason);
        return;
    }
    // Stored before the time request, so the callback finds the grant in the queue. If the app
    // ends before the answer, the request made by Init at the next start drains it.
    EnqueuePendingNoAds(days, reason, DateTimeAPI::UtcNow());
    Log::Info(Tag::ADS, "Temp no-ads grant queued (server time pending): " + ToLogText(days) +
                            "d, reason=" + ToString(reason));
    DateTimeAPI::RequestDateTimeInfoAsync(ENGINE_STATIC_CALLBACK(UserData::DrainPendingNoAdsGrants),
                                          ServerTimeTimeout);
}

void UserData::ApplyTempNoAds(float days, NoAdsReason reason) {
    const bool before = HasNoAds();
    Engine::DateTime storedEnd;
    NoAdsReason storedReason = NoAdsReason::Default;
    ParseTempNoAdsStorage(storedEnd, storedReason);
    const Engine::DateTime now = DateTimeAPI::UtcNow();
    // Extends from the stored end if that is still ahead, otherwise from now. With 2 days left, a
    // grant of 3 makes 5; with an expired or missing entry it makes 3.
    const Engine::DateTime newEnd = (storedEnd > now ? storedEnd : now).AddDays(days);
    // Only negative days lead here. With 2 days left, -1 shortens the right to 1 day, while -5 is
    // refused and leaves the entry as it was.
    if (newEnd < now) {
        Log::Error(Tag::ADS, "End date is in the past. Revoke instead.");
        return;
    }
    // The new reason replaces the stored one for the whole remaining time, including days granted
    // earlier for another reason.
    WriteTempNoAdsStorage(newEnd, reason);
    // Must follow the write, since it reads the entry back. An extension leaves the status
    // unchanged and notifies nobody, so this call is what moves the timer to the new end.
    CheckRemainingNoAds();
    if (const bool after = HasNoAds(); after != before) ListenerControlExtensions::SafeInvoke(_NoAdStatusChanged, after);
    Analytics::LogEvent("temp_no_ads_granted", {EventParam("days", days), EventParam("reason", ToString(reason))});
    Log::Info(Tag::ADS, "Temporary no ads status has been granted (reason: " + ToString(reason) +
                            "). Remaining time: " + Internal::FormatTimeSpan(newEnd - now));
}

// Splits the entry at the first delimiter into end date and reason number. Both outputs are set on
// every path: a missing entry or unreadable date gives MinValue, which counts as expired, and a
// missing or unknown reason gives Default.
void UserData::ParseTempNoAdsStorage(Engine::DateTime& endDate, NoAdsReason& reason) {
    endDate = Engine::DateTime::MinValue();
    reason = NoAdsReason::Default;
    const std::string text = PlayerPrefs::GetString(TEMP_NO_ADS_KEY, "");
    if (text.empty()) return;
    const std::size_t bar = text.find(TEMP_NO_ADS_DELIMITER);
    const std::string datePart = bar == std::string::npos ? text : text.substr(0, bar);
    if (!Internal::TryParseInvariantDate(datePart, endDate)) endDate = Engine::DateTime::MinValue();
    // An entry without a delimiter is accepted as a bare date.
    if (bar == std::string::npos) return;
    const std::string reasonPart = text.substr(bar + 1);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(reasonPart.data(), reasonPart.data() + reasonPart.size(), value);
    // The whole text must be a number: "1" passes, "1x" stops early and fails the pointer test,
    // and a number too large for int sets an error code.
    if (ec == std::errc() && ptr == reasonPart.data() + reasonPart.size() && IsDefinedReason(value)) {
        reason = static_cast<NoAdsReason>(value);
    }
}

void UserData::WriteTempNoAdsStorage(const Engine::DateTime& endDate, NoAdsReason reason) {
    // The date text must not contain the delimiter, because reading splits at the first one.
    PlayerPrefs::SetString(TEMP_NO_ADS_KEY, Internal::FormatInvariantDate(endDate) + TEMP_NO_ADS_DELIMITER +
                                                std::to_string(static_cast<int>(reason)));
}

void UserData::CheckRemainingNoAds() {
    // Without this test a missing entry would be read as MinValue and reported as an expired
    // right.
    if (!HasTempNoAds()) return;
    Engine::DateTime end;
    NoAdsReason reason = NoAdsReason::Default;
    ParseTempNoAdsStorage(end, reason);
    CheckRemaining(_TempNoAdsRoutine, end, "no ads", &RevokeTempNoAds, &CheckRemainingNoAds);
}

void UserData::RevokeTempNoAds() {
    if (!HasTempNoAds()) return;
    const bool before = HasNoAds();
    // An empty string is what HasTempNoAds takes as "no right". A timer still pending after a
    // direct call finds no entry and ends without effect.
    PlayerPrefs::SetString(TEMP_NO_ADS_KEY, "");
    if (const bool after = HasNoAds(); after != before) InvokeDirect(_NoAdStatusChanged, after);
    Log::Info(Tag::ADS, "Status changed: Temp No Ads status removed");
}

// ---- temporary pro ----

void UserData::SetTempPro(float days) {
    if (DateTimeAPI::IsServerBased()) {
        ApplyTempPro(days);
        return;
    }
    // Same path as for no-ads: store first, then ask for the time, so that neither a quick answer
    // nor a restart loses the grant.
    EnqueuePendingPro(days, DateTimeAPI::UtcNow());
    Log::Info(Tag::ADS, "Temp pro grant queued (server time pending): " + ToLogText(days) + "d");
    DateTimeAPI::RequestDateTimeInfoAsync(ENGINE_STATIC_CALLBACK(UserData::DrainPendingProGrants), ServerTimeTimeout);
}

bool UserData::TryReadTempProEnd(Engine::DateTime& endDate) {
    endDate = Engine::DateTime::MinValue();
    const std::string text = PlayerPrefs::GetString(TEMP_PRO_KEY, "");
    // No entry is not an error: the result is true with MinValue, and the caller then counts from
    // now.
    if (text.empty()) return true;
    if (Internal::TryParseInvariantDate(text, endDate)) return true;
    // An unreadable end would otherwise make the right permanent (the entry is never revoked): it counts as expired.
    endDate = Engine::DateTime::MinValue();
    Log::Error(Tag::ADS, "Unreadable temporary pro entry, treated as expired: " + text);
    return false;
}

void UserData::ApplyTempPro(float days) {
    // Taken before the write, because NotifyProChange compares against them; afterwards the old
    // state could no longer be told.
    const bool proBefore = HasPro();
    const bool noAdsBefore = HasNoAds();
    Engine::DateTime storedEnd;
    TryReadTempProEnd(storedEnd);
    const Engine::DateTime now = DateTimeAPI::UtcNow();
    const Engine::DateTime newEnd = (storedEnd > now ? storedEnd : now).AddDays(days);
    if (newEnd < now) {
        Log::Error(Tag::ADS, "End date is in the past. Revoke instead.");
        return;
    }
    PlayerPrefs::SetString(TEMP_PRO_KEY, Internal::FormatInvariantDate(newEnd));
    // Sets the timer for the new end before the listeners run. NotifyProChange stays silent when
    // the user already had pro, so an extension relies on this call.
    CheckRemainingPro();
    NotifyProChange(proBefore, noAdsBefore);
    Log::Info(Tag::ADS, "Temporary pro status has been granted. Remaining time: " +
                            Internal::FormatTimeSpan(newEnd - now));
}

void UserData::CheckRemainingPro() {
    if (!HasTempPro()) return;
    Engine::DateTime end;
    TryReadTempProEnd(end);
    CheckRemaining(_TempProRoutine, end, "pro", &RevokeTempPro, &CheckRemainingPro);
}

void UserData::RevokeTempPro() {
    if (!HasTempPro()) return;
    const bool proBefore = HasPro();
    const bool noAdsBefore = HasNoAds();
    PlayerPrefs::SetString(TEMP_PRO_KEY, "");
    // Permanent pro keeps HasPro true, in which case nobody is notified. No-ads listeners are
    // called only if no other right still covers no-ads.
    NotifyProChange(proBefore, noAdsBefore);
    Log::Info(Tag::ADS, "Status changed: Temp Pro status removed");
}

// ---- grant queues ----

namespace {

template <class Grant>
std::vector<Grant> LoadQueue(const char* key, const char* failureText) {
    const std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty()) return {};
    try {
        const Tools::JsonObject tree = Tools::TamberJson::Deserialize(text);
        // Valid JSON that is not a list counts as an empty queue. The text stays stored until the
        // next enqueue overwrites it.
        if (!tree.IsArray()) return {};
        return Tools::TamberJson::ConvertTo<std::vector<Grant>>(tree);
    } catch (const std::exception& error) {
        Log::Error(Tag::ADS, std::string(failureText) + error.what());
        // Removes the broken text so that it does not fail again on each load; the grants in it
        // are given up.
        PlayerPrefs::DeleteKey(key);
        return {};
    }
}

// Applies the queued grants of one right ("no-ads", "pro") once the clock is server-based, `apply` taking each grant
// with its remaining days, then empties the queue; without a server clock the queue stays for a later retry. An
// exception leaves the queue in place and reaches the caller.
template <class Grant, class Apply>
void DrainQueue(const std::vector<Grant>& grants, const char* key, const char* right, const Apply& apply) {
    if (grants.empty()) return;
    if (!DateTimeAPI::IsServerBased()) {
        Log::Info(Tag::ADS, "Server time unavailable; " + std::to_string(grants.size()) + " pending " + right +
                                " grant(s) kept for later retry.");
        return;
    }
    for (const Grant& grant : grants) {
        // The grants add up, since each one extends the end that the previous one stored. Grants
        // of 3 and 2 days, both queued one day ago, bring 2 + 1 = 3 days.
        apply(grant, UserData::ComputeRemainingDays(grant.days, grant.queuedAtUtc, DateTimeAPI::UtcNow()));
    }
    // Comes after the loop, so the queue disappears only when each grant was applied or found
    // expired.
    PlayerPrefs::DeleteKey(key);
}

}  // namespace

void UserData::EnqueuePendingNoAds(float days, NoAdsReason reason, const Engine::DateTime& queuedAtUtc) {
    std::vector<PendingNoAdsGrant> grants = LoadPendingNoAdsGrants();
    // The reason goes in as a number and the time as text, the forms in which
    // DrainPendingNoAdsGrants and ComputeRemainingDays read them back.
    grants.push_back(PendingNoAdsGrant{days, static_cast<int>(reason), Internal::FormatInvariantDate(queuedAtUtc)});
    PlayerPrefs::SetString(TEMP_NO_ADS_PENDING_KEY, Tools::TamberJson::Serialize(grants));
}

void UserData::EnqueuePendingPro(float days, const Engine::DateTime& queuedAtUtc) {
    std::vector<PendingProGrant> grants = LoadPendingProGrants();
    grants.push_back(PendingProGrant{days, Internal::FormatInvariantDate(queuedAtUtc)});
    PlayerPrefs::SetString(TEMP_PRO_PENDING_KEY, Tools::TamberJson::Serialize(grants));
}

std::vector<PendingNoAdsGrant> UserData::LoadPendingNoAdsGrants() {
    return LoadQueue<PendingNoAdsGrant>(TEMP_NO_ADS_PENDING_KEY, "Failed to parse pending no-ads queue, resetting: ");
}

std::vector<PendingProGrant> UserData::LoadPendingProGrants() {
    return LoadQueue<PendingProGrant>(TEMP_PRO_PENDING_KEY, "Failed to parse pending pro queue, resetting: ");
}

void UserData::DrainPendingNoAdsGrants() {
    DrainQueue(LoadPendingNoAdsGrants(), TEMP_NO_ADS_PENDING_KEY, "no-ads",
               [](const PendingNoAdsGrant& grant, float remaining) {
                   // An unknown stored number costs only the reason: the days are still granted,
                   // under Default.
                   const NoAdsReason reason =
                       IsDefinedReason(grant.reason) ? static_cast<NoAdsReason>(grant.reason) : NoAdsReason::Default;
                   // Applying zero days would not be neutral: it would replace the reason of a
                   // running right and send a grant event.
                   if (remaining <= 0) {
                       Log::Info(Tag::ADS, "Pending no-ads grant expired before drain (days=" + ToLogText(grant.days) +
                                               ", queuedAt=" + grant.queuedAtUtc + ", reason=" + ToString(reason) +
                                               ").");
                       return;
                   }
                   Log::Info(Tag::ADS, "Draining pending no-ads grant: queuedAt=" + grant.queuedAtUtc +
                                           ", originalDays=" + ToLogText(grant.days) + ", remainingDays=" +
                                           ToLogText(remaining) + ", reason=" + ToString(reason));
                   ApplyTempNoAds(remaining, reason);
               });
}

void UserData::DrainPendingProGrants() {
    DrainQueue(LoadPendingProGrants(), TEMP_PRO_PENDING_KEY, "pro", [](const PendingProGrant& grant, float remaining) {
        // A used-up grant is only logged; DrainQueue then removes it together with the others.
        if (remaining <= 0) {
            Log::Info(Tag::ADS, "Pending pro grant expired before drain (days=" + ToLogText(grant.days) +
                                    ", queuedAt=" + grant.queuedAtUtc + ").");
            return;
        }
        Log::Info(Tag::ADS, "Draining pending pro grant: queuedAt=" + grant.queuedAtUtc + ", originalDays=" +
                                ToLogText(grant.days) + ", remainingDays=" + ToLogText(remaining));
        ApplyTempPro(remaining);
    });
}

// Takes the waiting time off a grant, so the days run from the moment of the grant and not from
// the server's answer. Seven days queued 2.5 days ago leave 4.5; queued 8 days ago they leave 0.
float UserData::ComputeRemainingDays(float originalDays, const std::string& queuedAtUtcString,
                                     const Engine::DateTime& serverNow) {
    Engine::DateTime queuedAt;
    // If the queue time cannot be read, the user gets the full number of days.
    if (!Internal::TryParseInvariantDate(queuedAtUtcString, queuedAt)) return originalDays;
    // A device clock that ran ahead puts the queue time after the server time; the negative
    // difference counts as 0, so nothing is added to the grant.
    const double elapsed = std::max(0.0, (serverNow - queuedAt).TotalDays());
    // Also catches grants of zero or negative days, which therefore drop out of the queue without
    // shortening a running right.
    if (elapsed >= originalDays) return 0;
    return static_cast<float>(originalDays - elapsed);
}

// ---- listeners ----

void UserData::AddProgressListener(const ProgressListener& l) { _OnUserMadeProgress += l; }
void UserData::RemoveProgressListener(const ProgressListener& l) { _OnUserMadeProgress -= l; }
void UserData::AddProStatusListener(const StatusListener& l) { _ProStatusChanged += l; }
void UserData::RemoveProStatusListener(const StatusListener& l) { _ProStatusChanged -= l; }
// Reports the combined status, so pro and temporary rights can trigger it too, unlike the
// permanent listeners below, which follow only SetNoAds and RevokeNoAds.
void UserData::AddNoAdsStatusListener(const StatusListener& l) { _NoAdStatusChanged += l; }
void UserData::RemoveNoAdsStatusListener(const StatusListener& l) { _NoAdStatusChanged -= l; }
void UserData::AddNoAdsPermanentStatusListener(const StatusListener& l) { _NoAdPermanentStatusChanged += l; }
void UserData::RemoveNoAdsPermanentStatusListener(const StatusListener& l) { _NoAdPermanentStatusChanged -= l; }
void UserData::AddLastLevelReachedListener(const LevelListener& l) { _LastLevelReached += l; }
void UserData::RemoveLastLevelReachedListener(const LevelListener& l) { _LastLevelReached -= l; }

void UserData::ResetForTesting() {
    // The timers are stopped before their handles are dropped; otherwise a delayed check could
    // still fire in the next test with no way to cancel it.
    RoutineManager::Stop(_TempNoAdsRoutine);
    RoutineManager::Stop(_TempProRoutine);
    _TempNoAdsRoutine = {};
    _TempProRoutine = {};
    _GroupValue = 0;
    _FirstVersion.clear();
    // The highest int means that no last level is set, so SetProgress accepts any higher progress
    // until SetLastLevel is called.
    _LastLevel = std::numeric_limits<int>::max();
    _activityTickEventLevelIndex = 0;
    _activityTickTotalTime = 0;
    _OnUserMadeProgress = {};
    _ProStatusChanged = {};
    // Also drops the callbacks that Init registered, so Init has to run again before expiry checks
    // follow status changes.
    _NoAdStatusChanged = {};
    _NoAdPermanentStatusChanged = {};
    _LastLevelReached = {};
}

namespace {
// Constructing this object hands the reset function over during static initialization; nothing in
// this file calls the reset directly.
const StaticStateReset resetForTesting{&UserData::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core
