#pragma once
// What the MAX family's controllers share: the retry interval over their ad units, numbers written as extra
// parameters, and the pre-bid routine that waits for the pre-bid SDK before it asks for a unit's pre-bid.
//
// Retry: with k failed requests since the last load and n units, 0 s while k mod n is not 0 (the next unit is tried
// at once), else 2^min(k / n, 7) + 5 s: 7, 9, 13, 21, 37, 69, then 133 s with one unit.
//
// Pre-bid: while the pre-bid SDK is not initialised and fewer than `tries` waits have passed, wait 2^t - 1 s of real
// time (0, 1, 3, 7, 15 ... s; a wait of 0 lasts until the next frame), then make the request whether or not the SDK
// became ready. The routine holds only the interpreters, so it touches no controller.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Runtime/Routine.h"
#include "Tamber/Mediation/Interpreters.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

float MaxRetryIntervalSeconds(int failures, int units);

// Invariant decimal text, the shortest that reads back the same ("12.5", whatever the device's language).
std::string InvariantNumber(double value);

// The placement every MAX ad is created or shown with: the app's version text.
std::string MaxPlacement();

// Starts the pre-bid routine on the SDK's routine host.
void StartPrebid(std::shared_ptr<BaseAmazonInterpreter> amazon, int tries, std::function<void()> request);

// The removals of the SDK listeners a controller added.
using Subscriptions = std::vector<std::function<void()>>;

// Adds a listener to an SDK event and keeps its removal.
template <class Event, class Listener>
void Listen(Event& event, Listener listener, Subscriptions& subscriptions) {
    const auto token = event.Add(std::move(listener));
    subscriptions.push_back([&event, token] { event.Remove(token); });
}

void RemoveAll(Subscriptions& subscriptions);

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
