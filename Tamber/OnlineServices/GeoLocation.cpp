/*
 * Finds the player's country and region, and answers yes-or-no questions about proxy and mobile
 * data, by asking a configured web service through Fetch. Country lookups try _sessionLocation,
 * then a stored answer less than 7 days old, and then start Request, whose result is kept in both
 * places. Their callbacks each wait in a routine of their own with a time-out. The yes-or-no
 * questions instead gather callbacks in a shared Question and answer them together when
 * RequestField ends. Routines stop once a test reset has changed generation.
 */
#include "Tamber/OnlineServices/GeoLocation.h"

#include <charconv>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Engine/Http/HttpRequest.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Settings/ResourceData.h"

namespace Kovrin::Tamber::Tools {

namespace {

using Core::Log;
using Core::Internal::Tag;

const Core::StaticStateReset resetForTesting{&GeoLocation::ResetForTesting};

// Bumped by the test reset, so that a routine of an earlier test ends at its next step.
std::uint64_t generation = 0;

const LocationData& Fallback() {
    // The closing false leaves IsIPBased unset, so this value does not count as a found location
    // and a later lookup still runs.
    static const LocationData us{"US", "", "", false};
    return us;
}

// Waits for the network, sends the GET for `fields` and waits for its end or the time-out; `body` receives the body
// of a 2xx answer and stays empty on any failure, and when no service address is configured (no request is made).
Engine::Routine Fetch(std::string fields, std::shared_ptr<std::optional<std::string>> body, std::uint64_t run) {
    // Both waits below also end when the run is stale, so a routine from before a reset does not
    // linger.
    auto stale = [run] { return run != generation; };
    auto reachable = [stale] { return stale() || Core::ConnectionListener::Reachable(); };
    co_await Engine::WaitUntil(reachable);
    if (stale()) co_return;

    const GeoLocationSettings& settings = GeoLocation::Settings();
    if (settings.BaseAddress.empty()) co_return;
    std::string url = settings.BaseAddress + "/json/?fields=" + fields;
    std::vector<std::string> headers;
    // The key travels in a header when KeyHeader names one, otherwise as a query parameter.
    if (!settings.AccessKey.empty()) {
        if (settings.KeyHeader.empty()) {
            url += "&key=" + settings.AccessKey;
        } else {
            headers.push_back(settings.KeyHeader + ": " + settings.AccessKey);
        }
    }
    const std::chrono::milliseconds timeout = settings.RequestTimeout;
    std::shared_ptr<Engine::HttpRequest> request = Engine::HttpRequest::Get(std::move(url), timeout, std::move(headers));
    // The time-out is also kept on the engine's real-time clock, which is what the frames see.
    const double deadline = timeout.count() > 0
                                ? Engine::Time::RealtimeSinceStartup() + static_cast<double>(timeout.count()) / 1000.0
                                : -1.0;
    auto ended = [request, stale, deadline] {
        return stale() || request->IsDone() || (deadline >= 0 && Engine::Time::RealtimeSinceStartup() >= deadline);
    };
    co_await Engine::WaitUntil(ended);
    // Reaching the deadline leaves the request unfinished, so there is no result to read and body
    // stays empty, as for any failure.
    if (stale() || !request->IsDone()) co_return;
    const Engine::HttpResult& result = request->Result();
    if (result.Succeeded() && result.responseCode >= 200 && result.responseCode < 300) *body = result.body;
}

}  // namespace

// One yes-or-no question: what to ask for in the URL, which member of the answer to read, the flag
// that marks a request in flight, and the callbacks waiting for it.
struct GeoLocation::Question {
    const char* fields;
    const char* member;
    bool* flag;
    Listener<bool> action;
};

GeoLocation::Question& GeoLocation::ProxyQuestion() {
    // Static, so RequestField can hold a reference to it across frames.
    static Question question{PROXY_DATA_FIELD_ID, "proxy", &_isRequestingProxy, {}};
    return question;
}

GeoLocation::Question& GeoLocation::MobileDataQuestion() {
    static Question question{MOBILE_DATA_FIELD_ID, "mobile", &_isRequestingMobileData, {}};
    return question;
}

GeoLocationSettings& GeoLocation::Settings() {
    // The environment is read once, at first use. An address variable that is set but empty leaves
    // the address empty, which turns the lookups off.
    static GeoLocationSettings settings = [] {
        GeoLocationSettings s;
        if (const char* base = std::getenv(GeoLocationSettings::BaseAddressVariable)) s.BaseAddress = base;
        if (const char* key = std::getenv(GeoLocationSettings::AccessKeyVariable)) s.AccessKey = key;
        return s;
    }();
    return settings;
}

void GeoLocation::RequestCountryCodeAsync(const LocationCallback& callback, int timeout) {
    if (!_isRequesting) {
        // A fresh stored answer is promoted to the session location and then served by the check
        // below, without a request.
        if (!_sessionLocation.IsIPBased && IsFresh()) {
            _sessionLocation = LocationData{GetLastValidCountry(), "", GetLastValidRegion(), true};
        }
        if (_sessionLocation.IsIPBased) {
            Internal::ListenerControlExtensions::SafeInvoke(Listener<const LocationData&>(callback), _sessionLocation);
            return;
        }
        // Set before the routine is started, so that a lookup ending at once has its clearing of
        // the flag stand.
        _isRequesting = true;
        Core::RoutineManager::Invoke(Request(generation));
    }
    if (callback) Core::RoutineManager::Invoke(InvokeCallback(callback, timeout, generation));
}

Engine::Routine GeoLocation::Request(std::uint64_t run) {
    auto stale = [run] { return run != generation; };
    auto reachable = [stale] { return stale() || Core::ConnectionListener::Reachable(); };
    co_await Engine::WaitUntil(reachable);
    if (stale()) co_return;

    if (Core::ResourceData::GetStore() == Core::Store::Arcade) {
        // This store is not looked up at all. The session value is not IP based, but the entry and
        // stamp written next make the stored answer fresh, so the following query returns US as a
        // found location.
        _sessionLocation = Fallback();
        AddGeoLocation("US", "");
        SetLastRefreshTime();
    } else if (Settings().BaseAddress.empty()) {
        // No service configured (test runs, builds without one): nothing to ask, the lookup ends at once.
    } else {
        auto body = std::make_shared<std::optional<std::string>>();
        co_await Fetch(COUNTRY_DATA_FIELD_ID, body, run);
        if (stale()) co_return;
        const GeoLocationAnswer::Country answer =
            body->has_value() ? GeoLocationAnswer::ReadCountry(**body) : GeoLocationAnswer::Country{};
        if (answer.outcome == GeoLocationAnswer::Outcome::Located) {
            _sessionLocation = answer.location;
            // Country and region are written before the stamp that declares them fresh.
            AddGeoLocation(answer.location.CountryCode, answer.location.Region);
            SetLastRefreshTime();
            Log::Info(Tag::CLOUD, "Geolocation received: " + answer.location.CountryCode + " - " + answer.location.Region);
        } else if (answer.outcome == GeoLocationAnswer::Outcome::Unreadable) {
            Log::Warning(Tag::CLOUD, "Failed to get geolocation");
        }
    }
    // Reached by every outcome of a current run, including failure, so waiting callbacks are
    // released and a later call can try again.
    _isRequesting = false;
}

// The callback is held by value, since the coroutine outlives the reference passed to
// RequestCountryCodeAsync. The loop adds up unscaled frame time and gives up after timeout
// seconds, while the request itself goes on.
Engine::Routine GeoLocation::InvokeCallback(LocationCallback callback, int timeout, std::uint64_t run) {
    double counter = 0;
    while (counter < timeout && _isRequesting) {
        counter += Engine::Time::UnscaledDeltaTime();
        co_await Engine::WaitForNextFrame();
        if (run != generation) co_return;
    }
    // After a time-out or a failed lookup this passes on a fresh stored answer if there is one,
    // otherwise the fallback.
    Internal::ListenerControlExtensions::SafeInvoke(Listener<const LocationData&>(callback), GetLocationData());
}

LocationData GeoLocation::GetLocationData() {
    if (_sessionLocation.IsIPBased) return _sessionLocation;
    if (IsFresh()) {
        // Keeping the stored answer in the session means it does not expire part-way through the
        // run.
        _sessionLocation = LocationData{GetLastValidCountry(), "", GetLastValidRegion(), true};
        return _sessionLocation;
    }
    return Fallback();
}

bool GeoLocation::StoredWithin(int days) {
    const Engine::DateTime refreshed = GetLastRefreshTime();
    // The limit is exclusive: for 7 days, a stamp 6 days and 23 hours old passes and one exactly 7
    // days old does not. An unreadable stamp comes back as MinValue, too far in the past to pass.
    return Engine::Time::LocalNow().Ticks() - refreshed.Ticks() < Engine::TimeSpan::FromDays(days).Ticks();
}

bool GeoLocation::IsFresh() { return StoredWithin(7); }
bool GeoLocation::IsConfident() { return StoredWithin(30); }

void GeoLocation::IsUsingProxyAsync(const BoolCallback& callback) { Ask(ProxyQuestion(), callback); }
void GeoLocation::IsUsingMobileDataAsync(const BoolCallback& callback) {
    Ask(MobileDataQuestion(), callback);
}

void GeoLocation::Ask(Question& question, const BoolCallback& callback) {
    // Added before the flag is checked, so a caller arriving during a request joins it: two
    // callers share one GET and both get its answer.
    question.action += callback;
    if (*question.flag) return;
    *question.flag = true;
    Core::RoutineManager::Invoke(RequestField(question, generation));
}

// These callbacks have no time-out of their own; while the network is unreachable they wait for as
// long as Fetch does.
Engine::Routine GeoLocation::RequestField(Question& question, std::uint64_t run) {
    auto body = std::make_shared<std::optional<std::string>>();
    co_await Fetch(question.fields, body, run);
    if (run != generation) co_return;
    const std::optional<bool> answer =
        body->has_value() ? GeoLocationAnswer::ReadField(**body, question.member) : std::nullopt;
    if (!answer) Log::Warning(Tag::CLOUD, std::string("Failed to get ") + question.member + " status");
    // The waiting callbacks are taken out and the flag cleared before they are invoked. A callback
    // that asks again then starts a new request instead of joining a list nobody will answer.
    const Listener<bool> waiting = std::exchange(question.action, Listener<bool>());
    *question.flag = false;
    // A failed request is reported as false, which callers cannot tell from a real no.
    Internal::ListenerControlExtensions::SafeInvoke(waiting, answer.value_or(false));
}

void GeoLocation::AddGeoLocation(const std::string& countryCode, const std::string& region) {
    Engine::PlayerPrefs::SetString(GEOLOCATION_LATEST_KEY, countryCode);
    Engine::PlayerPrefs::SetString(GEOLOCATION_LATEST_REGION_KEY, region);
}

std::string GeoLocation::GetLastValidCountry() { return Engine::PlayerPrefs::GetString(GEOLOCATION_LATEST_KEY, "TR"); }
std::string GeoLocation::GetLastValidRegion() { return Engine::PlayerPrefs::GetString(GEOLOCATION_LATEST_REGION_KEY, ""); }

Engine::DateTime GeoLocation::GetLastRefreshTime() {
    const std::string text = Engine::PlayerPrefs::GetString(GEOLOCATION_REFRESH_KEY, "0");
    std::int64_t packed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), packed);
    // The whole text has to be a number: digits followed by anything else count as never
    // refreshed.
    if (error != std::errc() || end != text.data() + text.size()) return Engine::DateTime::MinValue();
    try {
        return Engine::DateTime::FromBinary(packed);
    } catch (const std::exception&) {
        return Engine::DateTime::MinValue();  // a stamp that does not read counts as never
    }
}

void GeoLocation::SetLastRefreshTime() {
    // Local time, to match the clock StoredWithin compares with.
    Engine::PlayerPrefs::SetString(GEOLOCATION_REFRESH_KEY, std::to_string(Engine::Time::LocalNow().ToBinary()));
}

void GeoLocation::ResetForTesting() {
    // Ends routines still waiting from before the reset; the stored country, region and stamp are
    // not touched here.
    ++generation;
    _sessionLocation = LocationData{};
    _isRequesting = false;
    _isRequestingProxy = false;
    _isRequestingMobileData = false;
    // Callbacks gathered earlier are dropped uncalled, since the routine that would have answered
    // them now ends early.
    ProxyQuestion().action = {};
    MobileDataQuestion().action = {};
    Settings() = GeoLocationSettings{};
    // Cleared on top of the defaults, so Fetch makes no request until a test sets an address.
    Settings().BaseAddress.clear();
}

}  // namespace Kovrin::Tamber::Tools
