#pragma once
// The remote-config client of the Linux product: one HTTP GET of an address that is a setting (empty by default, so
// that a fetch fails at once and the stored set and the local defaults stand; LEXALINE_REMOTE_CONFIG_URL sets it). The answer's body must be a JSON object whose
// members are all texts (key -> value); anything else, an error status, a broken connection or the time-out is a
// failed fetch that keeps the values of the last successful one. A successful fetch activates its values at once.
//
//   HttpRemoteConfigClient::Settings().Url = "https://config.example.invalid/remote.json";
//
// The request runs on its own worker (Engine::HttpRequest); the answer is read in a routine on the SDK's routine host
// and the completion runs there, on the main thread. The address and the answer never reach the log.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Tamber/Firebase/FirebaseClients.h"

namespace Kovrin::Tamber::Data {

class HttpRemoteConfigClient : public IRemoteConfigClient {
public:
    struct Config {
        // The environment variable that sets Url at start-up.
        static constexpr const char* UrlVariable = "LEXALINE_REMOTE_CONFIG_URL";
        std::string Url;  // empty: no request is made
    };
    using Values = std::vector<std::pair<std::string, std::string>>;

    // The settings in force; read at every fetch.
    static Config& Settings();

    HttpRemoteConfigClient();

    void SetConfigSettings(std::int64_t fetchTimeoutMilliseconds, std::int64_t minimumFetchIntervalMilliseconds,
                           std::function<void()> done) override;
    void FetchAndActivate(std::function<void()> done) override;
    FetchInfo Info() override;
    std::string GetValue(const std::string& key) override;
    Values AllValues() override;

    // The values of an answer's body (ReadRemoteConfigBody, RemoteConfigBody.h).
    static std::optional<Values> ReadBody(std::string_view body);

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace Kovrin::Tamber::Data
