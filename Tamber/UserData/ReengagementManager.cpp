#include "Tamber/UserData/ReengagementManager.h"

#include <cstdio>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/OnlineServices/DateTimeAPI.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/UserData/DateText.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Core {

using GameData::Analytics;
using GameData::EventParam;

using Tools::DateTimeAPI;

namespace {

using Engine::PlayerPrefs;
using Internal::Tag;
using Tools::Internal::ListenerControlExtensions;

constexpr float ServerTimeTimeout = 4.f;

std::string F4(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    return buffer;
}

std::string StoredOrEmpty(const char* key) {
    const std::string text = PlayerPrefs::GetString(key, "");
    return text.empty() ? "<empty>" : text;
}

void Info(const std::string& text) { Log::Info(Tag::ADS, text); }

}  // namespace

void ReengagementManager::Init() {
    if (_subscribed) return;
    _subscribed = true;
    UserDataSynchronizer::AddPersistentChangeListener(ENGINE_STATIC_CALLBACK(ReengagementManager::OnCloudDataChanged));
    RemoteConfigManager::AddFetchListener(ENGINE_STATIC_CALLBACK(ReengagementManager::Evaluate));
    Info("[Reengagement] Init. LastSeen=" + StoredOrEmpty(LAST_SEEN_KEY) + ", LastGrant=" +
         StoredOrEmpty(LAST_GRANT_KEY) + ", DateTimeAPI.IsServerBased=" +
         (DateTimeAPI::IsServerBased() ? "True" : "False"));
    Evaluate();
}

void ReengagementManager::OnCloudDataChanged(const UserDataSynchronizer::Entries* data, CloudFetchStatus status) {
    (void)data;
    _isCloudFetchCompleted = true;
    Info(std::string("[Reengagement] Cloud fetch status=") + ToString(status) + ", LastSeen=" +
         StoredOrEmpty(LAST_SEEN_KEY) + ", LastGrant=" + StoredOrEmpty(LAST_GRANT_KEY));
    if (status == CloudFetchStatus::Success) Evaluate();
}

void ReengagementManager::Evaluate() {
    if (!DateTimeAPI::IsServerBased()) {
        Info("[Reengagement] Defer Evaluate: DateTimeAPI not server-based yet; re-trying after NTP.");
        // A clock that answers during the request itself, still not server-based, would call Evaluate again from
        // inside it without end: such an answer waits for the next trigger instead.
        if (_requestingServerTime || _retryPending) return;
        // An answer that fails at once (no time server listed, no route to one) is asked again no sooner than the
        // time-out after the last request, instead of every frame.
        const double now = Engine::Time::RealtimeSinceStartup();
        const double wait = _lastServerTimeRequest < 0 ? 0.0 : _lastServerTimeRequest + ServerTimeTimeout - now;
        if (wait > 0) {
            _retryPending = true;
            RoutineManager::InvokeAfterSecondsRealtime(
                [] {
                    _retryPending = false;
                    Evaluate();
                },
                static_cast<float>(wait));
            return;
        }
        _requestingServerTime = true;
        _lastServerTimeRequest = now;
        DateTimeAPI::RequestDateTimeInfoAsync(ENGINE_STATIC_CALLBACK(ReengagementManager::Evaluate), ServerTimeTimeout);
        _requestingServerTime = false;
        return;
    }
    const ReengagementConfig config = RemoteConfigManager::GetJsonClass<ReengagementConfig>(RC_KEY, BuildDefaultConfig());
    Info(std::string("[Reengagement] Evaluate config=enabled=") + (config.enabled ? "True" : "False") +
         ", min_inactive_days=" + F4(config.min_inactive_days) + ", no_ads_days=" + F4(config.no_ads_days));
    if (!config.enabled) {
        Info("[Reengagement] Skip: config disabled or null.");
        return;
    }
    if (UserData::HasPermanentNoAds() || UserData::HasPro()) {
        Info("[Reengagement] Skip: user has permanent no-ads or pro.");
        return;
    }
    if (!PlayerPrefs::HasKey(LAST_SEEN_KEY) && UserDataSynchronizer::IsActive() && !_isCloudFetchCompleted) {
        Info("[Reengagement] Skip: First open, waiting for cloud save fetch");
        return;
    }
    Engine::DateTime lastSeen;
    if (!TryParseDate(LAST_SEEN_KEY, lastSeen)) {
        Info("[Reengagement] Skip: bootstrapping LastSeen for first time, will evaluate on next session.");
        SetLastSeen();
        return;
    }
    SetLastSeen();
    const Engine::DateTime now = DateTimeAPI::UtcNow();
    const double inactive = (now - lastSeen).TotalDays();
    if (inactive < config.min_inactive_days) {
        Info("[Reengagement] Skip: inactive=" + F4(inactive) + "d < threshold=" + F4(config.min_inactive_days) +
             "d. LastSeen=" + Internal::FormatInvariantDate(lastSeen));
        return;
    }
    Engine::DateTime lastGrant;
    if (TryParseDate(LAST_GRANT_KEY, lastGrant) && lastGrant > lastSeen) {
        Info("[Reengagement] Skip: already granted for this absence. LastGrant=" +
             Internal::FormatInvariantDate(lastGrant) + " > LastSeen=" + Internal::FormatInvariantDate(lastSeen));
        return;
    }
    UserData::SetTempNoAds(config.no_ads_days, NoAdsReason::Reengagement);
    PlayerPrefs::SetString(LAST_GRANT_KEY, Internal::FormatInvariantDate(now));
    Analytics::LogEvent("reengagement_granted", {EventParam("inactive_days", static_cast<float>(inactive)),
                                                 EventParam("no_ads_days", config.no_ads_days)});
    Info("[Reengagement] GRANT: inactive=" + F4(inactive) + "d, granting " + F4(config.no_ads_days) +
         " no-ads day(s).");
    _grantedThisSession = true;
    ListenerControlExtensions::SafeInvoke(_onGranted);
    ListenerControlExtensions::SafeInvoke(_onGrantedPersistent);
}

void ReengagementManager::AddReengagementGrantedListener(const GrantListener& callback) {
    _onGranted += callback;
    if (_grantedThisSession) ListenerControlExtensions::SafeInvoke(Tools::Listener<>(callback));
}

void ReengagementManager::AddPersistentReengagementGrantedListener(const GrantListener& callback) {
    _onGrantedPersistent += callback;
    if (_grantedThisSession) ListenerControlExtensions::SafeInvoke(Tools::Listener<>(callback));
}

void ReengagementManager::RemoveReengagementGrantedListener(const GrantListener& callback) { _onGranted -= callback; }

void ReengagementManager::RemovePersistentReengagementGrantedListener(const GrantListener& callback) {
    _onGrantedPersistent -= callback;
}

void ReengagementManager::SetLastSeen() {
    const std::string text = Internal::FormatInvariantDate(DateTimeAPI::UtcNow());
    PlayerPrefs::SetString(LAST_SEEN_KEY, text);
    Info("[Reengagement] LastSeen=" + text);
}

bool ReengagementManager::TryParseDate(const char* key, Engine::DateTime& value) {
    value = Engine::DateTime::MinValue();
    const std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty()) return false;
    if (Internal::TryParseInvariantDate(text, value)) return true;
    value = Engine::DateTime::MinValue();
    return false;
}

ReengagementConfig ReengagementManager::BuildDefaultConfig() { return ReengagementConfig{}; }

void ReengagementManager::ResetForTesting() {
    _isCloudFetchCompleted = false;
    _subscribed = false;
    _grantedThisSession = false;
    _requestingServerTime = false;
    _retryPending = false;
    _lastServerTimeRequest = -1;
    _onGranted = {};
    _onGrantedPersistent = {};
}

namespace {
const StaticStateReset resetForTesting{&ReengagementManager::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core
