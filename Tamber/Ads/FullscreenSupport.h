#pragma once
// Small pieces the interstitial and rewarded controllers share: the real-time clock of the ad flow, the retry
// interval after failed loads, the guarded call of a caller's callback, the reports of a fill, and routines that skip
// their action once their controller is gone.

#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Ads/AdTypes.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/RoutineManager.h"

namespace Kovrin::Tamber::Monetization::Internal {

// Real-time seconds since start-up (the game's time scale has no effect).
inline float RealtimeNow() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

// 2^min(failures, 7) + 5 seconds: 7, 9, 13, 21, 37, 69, then 133.
inline float RetryIntervalSeconds(int failuresInARow) {
    const int exponent = failuresInARow < 0 ? 0 : (failuresInARow > 7 ? 7 : failuresInARow);
    return static_cast<float>(1 << exponent) + 5.0f;
}

// Calls the callback (when given); a failure is reported and swallowed, as the SDK's guarded invocation does.
template <class Result>
void CallGuarded(const std::function<void(Result)>& callback, Result result, std::string_view name) {
    if (!callback) return;
    try {
        callback(result);
    } catch (...) {
        Tools::Internal::ListenerControlExtensions::OnCatch(std::current_exception(), name);
    }
}

// What a fullscreen fill reports besides the controller's own state: the loaded event, the crash-report keys
// ("last_tamber_event", "<keyPrefix>", "<keyPrefix>_creative_id") and the log line under `tag`.
struct FillReport {
    AdType type;
    const char* lastEvent;
    const char* keyPrefix;
    const char* tag;
};
void ReportFill(const FillReport& report, const std::string& networkName, double revenue, long long latencyMillis,
                const std::string& creativeId, const std::string& message);

// Hands out routines bound to the life of their owner: once the owner is destroyed their actions do nothing.
class OwnerLifetime {
public:
    Engine::RoutineHandle AfterSecondsRealtime(std::function<void()> action, float seconds) const {
        std::weak_ptr<const int> alive = _token;
        return Core::RoutineManager::InvokeAfterSecondsRealtime(
            [alive, action = std::move(action)] {
                if (!alive.expired()) action();
            },
            seconds);
    }

    std::weak_ptr<const int> Token() const { return _token; }

private:
    std::shared_ptr<const int> _token = std::make_shared<const int>(0);
};

}  // namespace Kovrin::Tamber::Monetization::Internal
