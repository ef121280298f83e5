#include "Tamber/RemoteConfig/RemoteConfigManager.h"

#include <utility>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/ServiceStartup.h"
#include "Tamber/RemoteConfig/ConditionSource.h"
#include "Tamber/RemoteConfig/ConfigText.h"

namespace Kovrin::Tamber::Core {

using GameData::Analytics;
using GameData::AnalyticsDependentStartup;

namespace {

using Tools::Internal::ListenerControlExtensions;

struct BackendSlot {
    std::unique_ptr<BaseRemoteConfigManager> backend;
    RemoteConfigManager::BackendFactory factory;
};

BackendSlot& Slot() {
    static BackendSlot slot;
    return slot;
}

const StaticStateReset remoteConfigReset{&RemoteConfigManager::ResetForTesting};
// The fetch of the run starts once the analytics service reports its dependencies resolved.
const AnalyticsDependentStartup startsWithAnalytics{&RemoteConfigManager::Init};

}  // namespace

BaseRemoteConfigManager& RemoteConfigManager::Backend() {
    BackendSlot& slot = Slot();
    if (!slot.backend) {
        if (slot.factory) slot.backend = slot.factory();
        if (!slot.backend) slot.backend = std::make_unique<RemoteConfigManagerPlaceholder>();
    }
    return *slot.backend;
}

void RemoteConfigManager::SetBackendFactory(BackendFactory factory) { Slot().factory = std::move(factory); }

std::string RemoteConfigManager::LastSuccessfulFetchVersion() {
    return Engine::PlayerPrefs::GetString(BaseRemoteConfigManager::LAST_SUCCESSFUL_FETCH_VERSION, "");
}

std::string RemoteConfigManager::GetServiceLog() {
    const std::optional<bool> status = FetchStatus;
    const char* statusText = !status ? "" : (*status ? "True" : "False");
    return std::string("fetch status: ") + statusText + "\nlast successful fetch version: " +
           LastSuccessfulFetchVersion();
}

void RemoteConfigManager::AddFetchListener(const Tools::Listener<bool>::Function& listener) {
    const std::optional<bool> status = FetchStatus;
    if (status) {
        ListenerControlExtensions::SafeInvoke(Tools::Listener<bool>(listener), *status);
        return;
    }
    BaseRemoteConfigManager::OnFetchCompleted += listener;
}

void RemoteConfigManager::RemoveFetchListener(const Tools::Listener<bool>::Function& listener) {
    if (FetchStatus.has_value()) return;
    BaseRemoteConfigManager::OnFetchCompleted -= listener;
}

void RemoteConfigManager::AddFetchListener(const Tools::Listener<>::Function& listener) {
    BaseRemoteConfigManager::OnFetchSucceeded += listener;
}

void RemoteConfigManager::RemoveFetchListener(const Tools::Listener<>::Function& listener) {
    BaseRemoteConfigManager::OnFetchSucceeded -= listener;
}

void RemoteConfigManager::AddPeriodicFetchListener(const Tools::Listener<>::Function& listener) {
    BaseRemoteConfigManager::OnPeriodicFetchSucceeded += listener;
}

void RemoteConfigManager::RemovePeriodicFetchListener(const Tools::Listener<>::Function& listener) {
    BaseRemoteConfigManager::OnPeriodicFetchSucceeded -= listener;
}

bool RemoteConfigManager::GetBoolValue(std::string_view key, bool defaultValue) {
    const std::optional<std::string> value = GetValue(key);
    if (!value) return defaultValue;
    const std::string text = ConfigText::ToLower(ConfigText::Trim(*value));
    return text == "true" || text == "on" || text == "1";
}

int RemoteConfigManager::GetIntValue(std::string_view key, int defaultValue) {
    const std::optional<std::string> value = GetValue(key);
    if (!value) return defaultValue;
    return ConfigText::ParseInt32(*value).value_or(defaultValue);
}

float RemoteConfigManager::GetFloatValue(std::string_view key, float defaultValue) {
    const std::optional<std::string> value = GetValue(key);
    if (!value) return defaultValue;
    return ConfigText::ParseFloat(*value).value_or(defaultValue);
}

std::optional<std::string> RemoteConfigManager::GetStringValue(std::string_view key,
                                                               std::optional<std::string> defaultValue) {
    std::optional<std::string> value = GetValue(key);
    return value ? std::move(value) : std::move(defaultValue);
}

void RemoteConfigManager::LogNullConversion(const char* getter, std::string_view key, const std::string& text) {
    Analytics::CrashlyticsLog(std::string(getter) + " Deserialized value is null: " + std::string(key) + ": " + text);
}

void RemoteConfigManager::CompleteFetch(bool success) {
    BaseRemoteConfigManager& backend = Backend();
    backend._FetchStatus = success;
    backend.InvokeCallbacks();
}

void RemoteConfigManager::ResetForTesting() {
    Slot().backend.reset();
    BaseRemoteConfigManager::ResetSharedStateForTesting();
    ConditionSource::Set(nullptr);
}

bool RCInternal::GetBoolValue() const { return RemoteConfigManager::GetBoolValue(*this); }
int RCInternal::GetIntValue() const { return RemoteConfigManager::GetIntValue(*this); }
float RCInternal::GetFloatValue() const { return RemoteConfigManager::GetFloatValue(*this); }
std::optional<std::string> RCInternal::GetStringValue() const { return RemoteConfigManager::GetStringValue(*this); }

}  // namespace Kovrin::Tamber::Core
