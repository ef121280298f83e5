/*
 * Brings the service clients up once per run and hands analytics calls on to them. Init starts the
 * dependency check, whose answer arrives in OnDependencyCheck; that sets the status IsReady
 * depends on and, on success, starts the waiting services, drains the queues and asks for the
 * installation id. The Send methods and ToFirebaseParameter are the last step of a call that the
 * queueing base class has let through. All of it shares one state object, which also holds the
 * client set.
 */
#include "Tamber/Firebase/FirebaseSDK.h"

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/ServiceStartup.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Crypto/Hash.h"
#include "Tamber/Firebase/LocalFirebase.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/PushNotifications/PushNotificationManager.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/UserData/SessionTracker.h"

namespace Kovrin::Tamber::Data {

using Core::Log;
using Core::Internal::Tag;
using GameData::Analytics;
using GameData::RedactedId;
using Tools::Internal::ListenerControlExtensions;

namespace {

const Core::StaticStateReset firebaseReset{&FirebaseSDK::ResetForTesting};

}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: break;
    }
    return "UnavailableOther";
}

const char* ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid: return "Invalid";
        case FetchFailureReason::Throttled: return "Throttled";
        case FetchFailureReason::Error: break;
    }
    return "Error";
}

// ---- FirebaseSDK ----

FirebaseSDK::Shared& FirebaseSDK::State() {
    static Shared state;
    return state;
}

// Replacing the whole object clears the status, the start flag, the listeners and the clients
// together, so a later Init runs the check again and Clients() builds the local set anew.
void FirebaseSDK::ResetForTesting() { State() = Shared{}; }

FirebaseClients& FirebaseSDK::Clients() {
    Shared& s = State();
    // The reference returned points into the shared state, so it must not be kept across
    // SetClients or a reset.
    if (!s.clients) s.clients = LocalFirebaseClients();
    return *s.clients;
}

void FirebaseSDK::SetClients(FirebaseClients clients) { State().clients = std::move(clients); }

void FirebaseSDK::Init() {
    Shared& s = State();
    if (s.started) return;
    // Set before the check starts, because a client may answer inside the call, as the local one
    // does, and a nested Init must then find the start already made.
    s.started = true;
    Log::Info(Tag::DATA, "Firebase trying to initialize");
    FirebaseClients& clients = Clients();
    const std::string hashed = Tools::Hash::GetSHA256Hash(clients.app->DeviceIdentifier());
    Log::Info(Tag::DATA, "Firebase hashed device ID: " + RedactedId(hashed));
    // The hash is captured by value because the answer may come after Init has returned.
    clients.app->CheckAndFixDependencies(
        [hashed](DependencyStatus status) { OnDependencyCheck(status, hashed); });
}

void FirebaseSDK::OnDependencyCheck(DependencyStatus status, const std::string& hashedDeviceId) {
    Shared& s = State();
    if (s.status.has_value()) return;  // the check reports once
    const bool success = status == DependencyStatus::Available;
    if (!success) {
        Log::Error(Tag::DATA, std::string("Could not resolve all Firebase dependencies: ") + ToString(status));
        s.status = false;
    } else {
        Log::Info(Tag::DATA, "Successfully initialized Firebase");
        // Goes to the client directly: the status is still unset here, so IsReady is false and the
        // back-end would queue the event.
        if (Core::SessionTracker::IsFirstOpen()) {
            Clients().analytics->LogEvent("device_id_hash", {FirebaseParameter{"id", hashedDeviceId}});
        }
        // Must come before the calls below: what they report through Analytics is sent rather than
        // queued once this is true.
        s.status = true;
        // The services that wait for analytics: the remote-configuration fetch of the run.
        GameData::AnalyticsServiceStartup::Run();
        Analytics::SubmitQueuedObjects();
        SetInstallationId();
        Core::PushNotificationManager::Init();
    }
    // The list is taken out of the state before the calls, so a listener that adds or removes one
    // does not change the list being walked. The status is set by now, so one added meanwhile is
    // called at once.
    const InitializationListener listeners = std::exchange(s.onInitialized, {});
    ListenerControlExtensions::SafeInvoke(listeners, success);
}

void FirebaseSDK::AddInitializationListener(const InitializationListener::Function& callback) {
    Shared& s = State();
    if (s.status.has_value()) {
        ListenerControlExtensions::SafeInvoke(InitializationListener(callback), *s.status);
        return;
    }
    s.onInitialized += callback;
}

void FirebaseSDK::RemoveInitializationListener(const InitializationListener::Function& callback) {
    Shared& s = State();
    if (s.status.has_value()) return;
    s.onInitialized -= callback;
}

void FirebaseSDK::SetInstallationId() {
    Clients().installations->GetId([](const InstallationIdResult& result) {
        if (result.outcome != InstallationIdResult::Outcome::Completed) return;
        Log::Info(Tag::DATA, "Setting Firebase installation ID: " + RedactedId(result.id));
        Analytics::SetUserProperty("installation_id", std::string_view(result.id));
    });
}

// ---- FirebaseAnalyticsManager ----

std::optional<FirebaseParameter> FirebaseAnalyticsManager::ToFirebaseParameter(const GameData::EventParam& parameter) {
    // The branch is picked at compile time for the type held: a 32-bit 7 becomes a 64-bit 7, the
    // float 0.1f becomes the double 0.10000000149..., and a type without a branch of its own goes
    // out as JSON text.
    return std::visit(
        [&parameter](const auto& v) -> std::optional<FirebaseParameter> {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>) {
                return FirebaseParameter{parameter.Key, static_cast<std::int64_t>(v)};
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                return FirebaseParameter{parameter.Key, static_cast<double>(v)};
            } else if constexpr (std::is_same_v<V, std::string>) {
                return FirebaseParameter{parameter.Key, v};
            } else {
                return FirebaseParameter{parameter.Key, Tools::TamberJson::Serialize(parameter.ToJson())};
            }
        },
        parameter.Data);
}

// A non-empty id skips the base class once the back-end is ready; an empty or early one is left to
// it.
void FirebaseAnalyticsManager::SetUserId(const std::string& id) {
    if (!IsReady() || id.empty()) {
        QueueingAnalyticsManager::SetUserId(id);
        return;
    }
    SendUserId(id);
    Log::Info(Tag::DATA, "Setting crashlytics/firebase user id: " + RedactedId(id));
}

std::string FirebaseAnalyticsManager::GetServiceLog() {
    return std::string("Firebase Analytics initialized: ") + (IsReady() ? "True" : "False");
}

std::string FirebaseAnalyticsManager::GetAppId() { return Core::TamberData::GetFirebaseAppId(); }

void FirebaseAnalyticsManager::SendEvent(const std::string& name, const Parameters& parameters) {
    std::vector<FirebaseParameter> converted;
    converted.reserve(parameters.size());
    for (const GameData::EventParam& p : parameters) {
        // Entries without a value are left out and the rest keep their order: three parameters,
        // one of them empty, reach the client as two.
        if (auto parameter = ToFirebaseParameter(p)) converted.push_back(std::move(*parameter));
    }
    FirebaseSDK::Clients().analytics->LogEvent(name, converted);
}

void FirebaseAnalyticsManager::SendUserProperty(const std::string& name, const std::optional<std::string>& value) {
    FirebaseSDK::Clients().analytics->SetUserProperty(name, value);
}

void FirebaseAnalyticsManager::SendUserId(const std::string& id) {
    FirebaseClients& clients = FirebaseSDK::Clients();
    clients.crashReporting->SetUserId(id);
    clients.analytics->SetUserId(id);
}

// Keys, log lines and exceptions go to the crash-report client alone, unlike the user id, which
// both clients get.
void FirebaseAnalyticsManager::SendCustomKey(const std::string& key, const std::string& value) {
    FirebaseSDK::Clients().crashReporting->SetCustomKey(key, value);
}

void FirebaseAnalyticsManager::SendLog(const std::string& message) {
    FirebaseSDK::Clients().crashReporting->Log(message);
}

void FirebaseAnalyticsManager::SendException(const std::exception_ptr& exception) {
    FirebaseSDK::Clients().crashReporting->RecordException(exception);
}

}  // namespace Kovrin::Tamber::Data
