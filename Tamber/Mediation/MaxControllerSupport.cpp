/*
 * Holds the stateless helpers of the MAX controllers: retry timing, number text, listener removal
 * and the delayed pre-bid request.
 */
#include "Tamber/Mediation/MaxControllerSupport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "Engine/Runtime/Application.h"
#include "Tamber/Core/RoutineManager.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

namespace {

// The parameters are taken by value because the coroutine's frame must own them across its waits;
// references could dangle.
Engine::Routine Prebid(std::shared_ptr<BaseAmazonInterpreter> amazon, int tries, std::function<void()> request) {
    for (int t = 0; !amazon->IsInitialized() && t < tries; ++t) {
        co_await Engine::WaitForSecondsRealtime(std::exp2(t) - 1.0);
    }
    request();
}

}  // namespace

float MaxRetryIntervalSeconds(int failures, int units) {
    // Zero units count as one, which avoids a division by zero. With 2 units, 4 failures give 2^2
    // + 5 = 9 s and 5 failures give 0.
    if (units <= 0) units = 1;
    if (failures % units != 0) return 0.0f;
    return static_cast<float>(std::exp2(std::min(failures / units, 7)) + 5.0);
}

std::string InvariantNumber(double value) {
    // The shortest text of a double takes at most 24 characters, so the conversion cannot run out
    // of room.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string MaxPlacement() { return Engine::Application::Version(); }

void RemoveAll(Subscriptions& subscriptions) {
    // Clearing afterwards makes a second call do nothing.
    for (const auto& remove : subscriptions) remove();
    subscriptions.clear();
}

void StartPrebid(std::shared_ptr<BaseAmazonInterpreter> amazon, int tries, std::function<void()> request) {
    Core::RoutineManager::Invoke(Prebid(std::move(amazon), tries, std::move(request)));
}

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
