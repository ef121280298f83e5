/*
 * Answers time queries from the base in Session(), which Init sets from the device clock and a
 * successful Request replaces with server time. RequestDateTimeInfoAsync starts the Request
 * routine, with _isRequesting keeping a second from starting beside it, and gives a callback its
 * own InvokeCallback routine that polls the flag. Request leaves the blocking exchange to a
 * detached thread and shares an Exchange record with it. Routines carry the generation they were
 * started under and stop once a test reset has changed it.
 */
#include "Tamber/OnlineServices/DateTimeAPI.h"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Settings/DeveloperData.h"

namespace Kovrin::Tamber::Tools {

namespace {

using Core::Log;
using Core::Internal::Tag;

const Core::StaticStateReset resetForTesting{&DateTimeAPI::ResetForTesting};

// The record one request shares with its worker. The worker writes errors, result and mainError, then sets done
// (release); the main thread reads them only after it has seen done (acquire).
struct Exchange {
    // Entry i belongs to server i; Request sizes the list before the worker starts, and LogFailure
    // pairs the two by index.
    std::vector<std::string> errors;
    std::optional<Engine::DateTime> result;
    std::string mainError;
    std::atomic<bool> done{false};
};

// Bumped by the test reset, so that a routine of an earlier test ends at its next step.
std::uint64_t generation = 0;

// Offsets beyond this many milliseconds (some 30,000 years) cannot be a time travel.
constexpr double MaxTravelMilliseconds = 1e15;

// Reads the whole text as one number or gives nothing: " +1500 " yields 1500, while "12abc" and an
// empty text yield nullopt. Blanks and a leading plus are stripped by hand because std::from_chars
// accepts neither.
std::optional<double> ReadMilliseconds(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) --end;
    if (begin < end && *begin == '+') ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // from_chars also accepts "inf" and "nan", which the finite check turns away.
    if (error != std::errc() || stop != end || begin == end || !std::isfinite(value) ||
        std::fabs(value) > MaxTravelMilliseconds) {
        return std::nullopt;
    }
    return value;
}

void StartWorker(const std::shared_ptr<Exchange>& exchange, ServerTimeSettings settings) {
    try {
        // The lambda owns a share of the record, so the detached thread can still write to it
        // after a test reset has ended the routine that was waiting.
        std::thread([exchange, settings = std::move(settings)] {
            try {
                exchange->result = Sntp::GetNetworkTime(settings, DateTimeAPI::TIMEOUT, exchange->errors);
            } catch (const std::exception& e) {
                // An exception leaving a thread's function would terminate the program, so
                // failures are carried back as text.
                exchange->mainError = e.what();
            } catch (...) {
                exchange->mainError = "Unknown failure";
            }
            exchange->done.store(true, std::memory_order_release);
        }).detach();
    } catch (const std::exception& e) {
        // std::thread throws when no thread can be started. Marking the record done here lets
        // Request finish instead of waiting for a worker that does not exist.
        exchange->mainError = e.what();
        exchange->done.store(true, std::memory_order_release);
    }
}

void LogFailure(const Exchange& exchange, const std::vector<std::string>& servers) {
    if (!Log::CompareLevel(Core::LogLevel::Warning)) return;
    std::string message = "Failed to get server time";
    if (!exchange.mainError.empty()) message += "\nMain error: " + exchange.mainError;
    // Servers without an error text are skipped, so the message names just those that reported
    // one.
    for (std::size_t i = 0; i < servers.size() && i < exchange.errors.size(); ++i) {
        if (!exchange.errors[i].empty()) message += "\n" + servers[i] + ": " + exchange.errors[i];
    }
    Log::Any(Tag::CLOUD, message);
}

}  // namespace

Engine::Routine DateTimeAPI::Request(std::uint64_t run) {
    auto stale = [run] { return run != generation; };  // a test reset ended this run
    // A stale run also ends the wait; otherwise a routine from before a reset would linger until
    // the network returned.
    auto reachable = [stale] { return stale() || Core::ConnectionListener::Reachable(); };
    co_await Engine::WaitUntil(reachable);
    if (stale()) co_return;

    // Copied after the wait, so changes made to Settings() while offline still count for this
    // request.
    ServerTimeSettings settings = DateTimeAPI::Settings();
    // Kept apart for LogFailure, since settings is moved into the worker below.
    const std::vector<std::string> servers = settings.NtpServers;
    auto exchange = std::make_shared<Exchange>();
    exchange->errors.resize(servers.size());
    StartWorker(exchange, std::move(settings));
    auto done = [exchange, stale] { return stale() || exchange->done.load(std::memory_order_acquire); };
    co_await Engine::WaitUntil(done);
    // Checked before shared state is touched: a routine of an ended run could otherwise replace
    // the new Session or clear the flag of a newer request.
    if (stale()) co_return;

    if (exchange->result) {
        // The offset is read at this point, so time travel added while the request ran is kept. On
        // failure the session stays as it was.
        Session() = DateTimeData(*exchange->result, true, Session().TimeTravel);
        Log::Info(Tag::CLOUD, "Server time (UTC) fetched successfully: " + exchange->result->ToIsoString());
    } else {
        LogFailure(*exchange, servers);
    }
    // Cleared on success and failure alike. After a failure the clock is still device based, so
    // the next call starts a new request.
    _isRequesting = false;
}

// The callback is taken by value because the coroutine outlives the caller's reference. With
// timeout 4 and frames of 0.5 s the loop ends after 8 frames; a timeout of 0 calls back without
// waiting. Running out of time does not stop the request, which may still switch the base later.
Engine::Routine DateTimeAPI::InvokeCallback(Listener<>::Function callback, int timeout, std::uint64_t run) {
    double counter = 0;
    while (counter < timeout && DateTimeAPI::IsRequesting()) {
        counter += Engine::Time::UnscaledDeltaTime();
        co_await Engine::WaitForNextFrame();
        if (run != generation) co_return;
    }
    Internal::ListenerControlExtensions::SafeInvoke(Listener<>(callback));
}

DateTimeData& DateTimeAPI::Session() {
    static DateTimeData session;
    return session;
}

ServerTimeSettings& DateTimeAPI::Settings() {
    static ServerTimeSettings settings = [] {
        ServerTimeSettings s;
        // The environment can replace the list (comma-separated; empty: no servers), e.g. for runs that must stay
        // off the network.
        if (const char* servers = std::getenv(ServerTimeSettings::ServersVariable)) {
            s.NtpServers.clear();
            std::string_view rest(servers);
            while (!rest.empty()) {
                const std::size_t comma = rest.find(',');
                const std::string_view name = rest.substr(0, comma);
                if (!name.empty()) s.NtpServers.emplace_back(name);
                // The npos case needs its own branch: npos + 1 wraps to 0, so rest would never
                // shrink and the loop never end. "alpha,,beta" gives alpha and beta.
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
        }
        return s;
    }();
    return settings;
}

void DateTimeAPI::Init() {
    const std::string stored = Engine::PlayerPrefs::GetString(TIME_TRAVEL_KEY, "0");
    std::optional<double> milliseconds = ReadMilliseconds(stored);
    if (!milliseconds) {
        // A broken entry would otherwise fail every start-up from now on: it is taken as no travel and rewritten.
        Log::Warning(Tag::CLOUD, "The stored time travel does not read as milliseconds: \"" + stored + "\"; reset to 0");
        Engine::PlayerPrefs::SetString(TIME_TRAVEL_KEY, "0");
        milliseconds = 0.0;
    }
    Session() = DateTimeData(Engine::Time::UtcNow(), false, Engine::TimeSpan::FromMilliseconds(*milliseconds));
    const auto developer = Core::DeveloperData::Instance();
    // Missing developer data counts as the setting being on.
    if (!developer || developer->DateTimeAPIAutoRequest) RequestDateTimeInfoAsync(Listener<>::Function());
}

Engine::DateTime DateTimeAPI::UtcNow() {
    const DateTimeData& session = Session();
    // The server path already includes TimeTravel, so it is added just on the device path. That
    // path reads the device clock afresh instead of carrying the stored base forward, so a changed
    // device clock shows at once.
    if (session.IsServerBased) return session.CurrentUTCTime();
    return Engine::Time::UtcNow() + session.TimeTravel;
}

Engine::DateTime DateTimeAPI::Now() {
    const DateTimeData& session = Session();
    if (session.IsServerBased) return session.CurrentTime();
    return Engine::Time::LocalNow() + session.TimeTravel;
}

Engine::DateTime DateTimeAPI::Today() { return Now().Date(); }

void DateTimeAPI::RequestDateTimeInfoAsync(const Listener<>::Function& callback, int timeout) {
    if (!_isRequesting && IsServerBased()) {
        Internal::ListenerControlExtensions::SafeInvoke(Listener<>(callback));
        return;
    }
    if (!_isRequesting) {
        // Set before the routine is started, so that a routine reaching its end at once has its
        // clearing of the flag stand.
        _isRequesting = true;
        Core::RoutineManager::Invoke(Request(generation));
    }
    if (callback) Core::RoutineManager::Invoke(InvokeCallback(callback, timeout, generation));
}

void DateTimeAPI::TimeTravel(Engine::TimeSpan timeSpan) {
    DateTimeData& session = Session();
    // Offsets add up: two calls of one hour store "7200000", which Init reads back at the next
    // start.
    session.TimeTravel = session.TimeTravel + timeSpan;
    Engine::PlayerPrefs::SetString(TIME_TRAVEL_KEY,
                                   std::to_string(session.TimeTravel.Ticks() / Engine::TimeSpan::TicksPerMillisecond));
}

void DateTimeAPI::ResetForTesting() {
    // Routines still waiting compare against this number and end without touching the state reset
    // below.
    ++generation;
    _isRequesting = false;
    Session() = DateTimeData();
    Settings() = ServerTimeSettings{};
    Settings().NtpServers.clear();
}

void DateTimeAPI::SetServerBasedForTesting(bool serverBased) {
    Session() = DateTimeData(Engine::Time::UtcNow(), serverBased, Session().TimeTravel);
}

}  // namespace Kovrin::Tamber::Tools
