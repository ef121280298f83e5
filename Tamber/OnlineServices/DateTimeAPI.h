#pragma once
// The SDK's trusted clock. It answers from the device clock until one SNTP exchange of the run has succeeded, then
// from the server's UTC time carried forward by the engine's real-time clock, for the rest of the run; both add the
// admin time-travel offset, which is stored (whole milliseconds as decimal text under "DUZ.TimeTravel") and survives
// restarts and server fetches. Nothing else is stored: every run starts on the device clock.
//
// A request waits, frame by frame, for the network, then runs the exchange on a worker thread (SntpClient.h) and
// applies its result in the frame that sees it done. The worker writes only the request's own record and publishes it
// with a release store that the main-thread routine reads with acquire. Callers are called back once, guarded, when
// the request has ended or after their time-out in frames, and tell success by IsServerBased.
//
//   DateTimeAPI::RequestDateTimeInfoAsync(ENGINE_STATIC_CALLBACK(Rights::OnTime), 4);
//   if (DateTimeAPI::IsServerBased()) Grant(DateTimeAPI::UtcNow());
//
// Main thread only (the worker aside). Settings() is read when a request starts; the worker keeps its own copy.

#include <cstdint>

#include "Engine/Core/DateTime.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/OnlineServices/DateTimeData.h"
#include "Tamber/OnlineServices/SntpClient.h"

namespace Engine {
class Routine;
}

namespace Kovrin::Tamber::Tools {

class DateTimeAPI {
public:
    static constexpr const char* TIME_TRAVEL_KEY = "DUZ.TimeTravel";
    static constexpr int NTP_PORT = 123;
    // The total time budget of one exchange, in milliseconds.
    static constexpr int TIMEOUT = 10000;

    // Start-up step: reads the stored time-travel offset (a text that does not read is taken as 0 and rewritten),
    // sets the device-based base, and starts a request when the developer setting DateTimeAPIAutoRequest is on.
    static void Init();

    static Engine::DateTime UtcNow();
    static Engine::DateTime Now();
    // The date part (midnight) of Now.
    static Engine::DateTime Today();
    static bool IsServerBased() { return Session().IsServerBased; }
    // From the first step of a server-time request to its end (offline, until the network returns and the exchange
    // has ended).
    static bool IsRequesting() { return _isRequesting; }
    static const DateTimeData& SessionDateTime() { return Session(); }

    // Server based and idle: calls back at once. Device based and idle: starts a request, then waits for it. A request
    // running: waits for it (nothing to do without a callback). The wait ends when the request has ended or after
    // `timeout` seconds of unscaled frame time.
    static void RequestDateTimeInfoAsync(const Listener<>::Function& callback, int timeout = 4);

    // Adds to the offset at once, in either base, and stores the new total.
    static void TimeTravel(Engine::TimeSpan timeSpan);
    static Engine::TimeSpan TimeTravelled() { return Session().TimeTravel; }

    // The servers, port, time-out and resolver requests use.
    static ServerTimeSettings& Settings();

    // Back to the static set-up, no request running, and no time servers configured: a test reaches only the
    // servers it starts and configures itself.
    static void ResetForTesting();
    // Makes the base server based (or not) at the device's current UTC time, keeping the offset.
    static void SetServerBasedForTesting(bool serverBased);

private:
    static DateTimeData& Session();
    // The main-thread routine of one request, and the wait of one callback; `run` ends them after a test reset.
    static Engine::Routine Request(std::uint64_t run);
    static Engine::Routine InvokeCallback(Listener<>::Function callback, int timeout, std::uint64_t run);

    static inline bool _isRequesting = false;
};

}  // namespace Kovrin::Tamber::Tools
