#pragma once
// The analytics and crash-report back-end on the service clients, and the start-up that brings the service up.
//
// FirebaseSDK::Init (called once, by the back-end's InitInternal from Analytics::Init): logs "Firebase trying to
// initialize" and the hashed device id (SHA-256 of the device identifier; the log shows its first 4 characters),
// then runs the client's dependency check. Available: "Successfully initialized Firebase"; on the first open of the
// installation the event "device_id_hash" {id} goes straight to the service (past sampling, queue, debug rule and
// listeners); the status becomes true (the back-end is ready from here); the services that wait for analytics
// start (the remote-configuration fetch); the queues drain; the installation id is reported as the user property
// "installation_id"; push messaging starts. Any other status: an error line, the status becomes false, and for the
// rest of the run every call stays queued and none of the three starts. Either way the initialization listeners
// are called once with the outcome, each guarded. There is no retry and no second start.
//
// FirebaseAnalyticsManager queues every call until the status is true, then runs the common pipeline of
// QueueingAnalyticsManager (sampling, "UP_" attachments, the log line, the debug-build rule, listeners) and hands
// what is sent to the clients. Parameters become service parameters by ToFirebaseParameter: integers as 64-bit
// integers, floats as 64-bit floats, texts as texts, anything else as its JSON text; no value drops the entry.
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "Tamber/Analytics/BaseAnalyticsManager.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Firebase/FirebaseClients.h"

namespace Kovrin::Tamber::Data {

class FirebaseSDK {
public:
    using InitializationListener = Tools::Listener<bool>;

    static void Init();
    // None until the start-up ends; then whether the dependency check succeeded. Never changes again in the run.
    static std::optional<bool> InitializationStatus() { return State().status; }
    // Called at once (guarded) when the start-up has ended, else kept until it ends.
    static void AddInitializationListener(const InitializationListener::Function& callback);
    // Nothing once the start-up has ended.
    static void RemoveInitializationListener(const InitializationListener::Function& callback);
    // Asks for the installation id and sets the user property "installation_id" to it; a failed request does nothing.
    static void SetInstallationId();

    // The client set: the one installed, else the local set of the Linux product, made on first use.
    static FirebaseClients& Clients();
    static void SetClients(FirebaseClients clients);

    static void ResetForTesting();

private:
    struct Shared {
        std::optional<bool> status;
        bool started = false;
        InitializationListener onInitialized;
        std::optional<FirebaseClients> clients;
    };
    static Shared& State();
    static void OnDependencyCheck(DependencyStatus status, const std::string& hashedDeviceId);
};

class FirebaseAnalyticsManager : public GameData::Internal::QueueingAnalyticsManager {
public:
    void InitInternal() override { FirebaseSDK::Init(); }
    bool IsReady() const override { return FirebaseSDK::InitializationStatus() == true; }
    void SetUserId(const std::string& id) override;
    std::string GetServiceLog() override;
    std::string GetAppId() override;

    // None for a parameter without value.
    static std::optional<FirebaseParameter> ToFirebaseParameter(const GameData::EventParam& parameter);

protected:
    const char* ServiceName() const override { return "Firebase"; }
    void SendEvent(const std::string& name, const Parameters& parameters) override;
    void SendUserProperty(const std::string& name, const std::optional<std::string>& value) override;
    void SendUserId(const std::string& id) override;
    void SendCustomKey(const std::string& key, const std::string& value) override;
    void SendLog(const std::string& message) override;
    void SendException(const std::exception_ptr& exception) override;
};

}  // namespace Kovrin::Tamber::Data
