#pragma once
// The remote-configuration back-end over the remote-config client.
//
// Init (once, when the analytics service is up): apply the fetch settings (time-out 60,000 ms, minimum interval 0),
// then fetch and activate; the settling routine (WaitForFetch) and the 60-second fallback start at once, and the
// back-end follows the app's pause changes. Every fetch ends in the fetch handler, which maps the client's last
// fetch status onto the fetch status and the crash-report keys:
//   success  -> "last_rc_fetch" "success", "last_rc_fetch_version" the app version (also stored under
//               "DUZ.LastSuccessfulFetchVersion"), status true unless every value is empty, "rc_fetch_empty";
//   failure  -> status false, "last_rc_fetch" the reason ("Invalid", "Throttled", "Error"), "last_rc_fetch_version"
//               the stored version of the last success (empty text when none);
//   pending  -> status false, no key.
// A pause (going to the background) re-fetches when more whole hours than "DUZ_rc_fetch_interval" (default 0) have
// passed since the client's last fetch; the re-fetch settles again and, 60 s later, tells the periodic-fetch
// listeners. The fallback tells the listeners (as a failure) only when no fetch handler ran within 60 s.
// Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Tamber/Firebase/FirebaseClients.h"
#include "Tamber/RemoteConfig/BaseRemoteConfigManager.h"

namespace Kovrin::Tamber::Data {

class FirebaseRemoteConfigManager : public Core::BaseRemoteConfigManager {
public:
    static constexpr std::int64_t FETCH_TIMEOUT_MILLISECONDS = 60000;

    // Without a client, the one of FirebaseSDK::Clients() in force at each use.
    explicit FirebaseRemoteConfigManager(std::shared_ptr<IRemoteConfigClient> client = nullptr);
    ~FirebaseRemoteConfigManager() override;

    void Init() override;
    void Fetch() override;
    std::string GetValueInternal(std::string_view key) override;
    std::string SerializeLastFetchedValues() override;
    void PeriodicFetch(bool paused) override;

    // True when no key has a non-empty value (also when there are no keys).
    bool IsConfigsEmpty();

private:
    IRemoteConfigClient& Client();
    void FetchTask();
    void OnFetchCompleted();

    std::shared_ptr<IRemoteConfigClient> _client;
    // Lets completions that arrive after this back-end is gone do nothing.
    std::shared_ptr<FirebaseRemoteConfigManager*> _alive;
    bool _followsPause = false;
};

}  // namespace Kovrin::Tamber::Data
