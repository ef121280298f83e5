/*
 * Fetches a set of text values over HTTP and keeps the last good set for lookups. FetchAndActivate
 * marks the fetch as pending and starts the Fetch routine, which waits for the request, lets Apply
 * record the outcome and then runs the completion. Values and fetch status live in a shared state
 * that the routine watches through a weak pointer.
 */
#include "Tamber/Firebase/HttpRemoteConfigClient.h"

#include <chrono>
#include <cstdlib>

#include "Engine/Http/HttpRequest.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Firebase/RemoteConfigBody.h"

namespace Kovrin::Tamber::Data {

// Owned by the client through a shared pointer; a running fetch holds plain pointers to the
// members, which are valid only while that owner can be locked.
struct HttpRemoteConfigClient::State {
    std::int64_t timeoutMilliseconds = 60000;
    FetchInfo info;
    Values values;
};

namespace {

void ResetSettings() { HttpRemoteConfigClient::Settings() = {}; }
const Core::StaticStateReset settingsReset{&ResetSettings};

constexpr long TooManyRequests = 429;

// Values and fetch time change on success only. A failed result with code 429 gives Throttled and
// one with 500 gives Error; a result that succeeded but has an unreadable body gives Invalid.
void Apply(HttpRemoteConfigClient::Values& values, FetchInfo& info, const Engine::HttpResult& result) {
    if (!result.Succeeded()) {
        info.lastFetchStatus = LastFetchStatus::Failure;
        info.lastFetchFailureReason =
            result.responseCode == TooManyRequests ? FetchFailureReason::Throttled : FetchFailureReason::Error;
        return;
    }
    std::optional<HttpRemoteConfigClient::Values> read = HttpRemoteConfigClient::ReadBody(result.body);
    if (!read) {
        info.lastFetchStatus = LastFetchStatus::Failure;
        info.lastFetchFailureReason = FetchFailureReason::Invalid;
        return;
    }
    values = std::move(*read);
    info.lastFetchStatus = LastFetchStatus::Success;
    info.fetchTime = Engine::Time::UtcNow();
}

Engine::Routine Fetch(std::shared_ptr<Engine::HttpRequest> request, std::weak_ptr<void> owner,
                      HttpRemoteConfigClient::Values* values, FetchInfo* info, std::function<void()> done) {
    auto finished = [request] { return request->IsDone(); };
    co_await Engine::WaitUntil(finished);
    // Held until the routine ends, so the state outlives the completion even if that destroys the
    // client. When the lock fails, the completion is not run.
    const std::shared_ptr<void> alive = owner.lock();
    if (!alive) co_return;  // the client is gone
    Apply(*values, *info, request->Result());
    if (done) done();
}

}  // namespace

HttpRemoteConfigClient::Config& HttpRemoteConfigClient::Settings() {
    static Config config = [] {
        Config c;
        // Read at the first call only; an unset variable leaves the address empty, and a reset
        // does not read it again.
        if (const char* url = std::getenv(Config::UrlVariable)) c.Url = url;
        return c;
    }();
    return config;
}

HttpRemoteConfigClient::HttpRemoteConfigClient() : _state(std::make_shared<State>()) {}

// The minimum interval is ignored, so each fetch with an address makes a request.
void HttpRemoteConfigClient::SetConfigSettings(std::int64_t fetchTimeoutMilliseconds, std::int64_t,
                                               std::function<void()> done) {
    _state->timeoutMilliseconds = fetchTimeoutMilliseconds;
    if (done) done();
}

void HttpRemoteConfigClient::FetchAndActivate(std::function<void()> done) {
    const std::string url = Settings().Url;
    if (url.empty()) {
        _state->info.lastFetchStatus = LastFetchStatus::Failure;
        _state->info.lastFetchFailureReason = FetchFailureReason::Error;
        // Runs before FetchAndActivate returns, so a caller must be ready for its completion
        // before calling.
        if (done) done();
        return;
    }
    _state->info.lastFetchStatus = LastFetchStatus::Pending;
    auto request = Engine::HttpRequest::Get(url, std::chrono::milliseconds(_state->timeoutMilliseconds));
    Core::RoutineManager::Invoke(
        Fetch(std::move(request), _state, &_state->values, &_state->info, std::move(done)));
}

FetchInfo HttpRemoteConfigClient::Info() { return _state->info; }

std::string HttpRemoteConfigClient::GetValue(const std::string& key) {
    // The first match wins; a missing key and an empty value both give empty text.
    for (const auto& [name, value] : _state->values) {
        if (name == key) return value;
    }
    return {};
}

HttpRemoteConfigClient::Values HttpRemoteConfigClient::AllValues() { return _state->values; }

std::optional<HttpRemoteConfigClient::Values> HttpRemoteConfigClient::ReadBody(std::string_view body) {
    return ReadRemoteConfigBody(body);
}

}  // namespace Kovrin::Tamber::Data
