/*
 * Runs the active timers, at most one per type, and connects each to the bus's followers. Start
 * gives a timer the shared clock and an InvokeAction leading back to InvokeAll, then lists it.
 * Refresh serves the ready timers with a sorted follower snapshot and removes those that have
 * completed.
 */
#include "Quillon/Bus/TimerBus.h"

#include <algorithm>

#include "Quillon/Kernel/BusExceptions.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace {
const Engine::TypeRegistrar<TimerBus> regTimerBus{"Kovrin.Quillon.ServiceLocator.TimerBus", "Quillon"};
}  // namespace

std::shared_ptr<TimerBus> TimerBus::Create(ProviderResolver resolver) {
    return std::make_shared<TimerBus>(Key{}, std::move(resolver));
}

void TimerBus::Start(const Engine::TypeInfo& type, std::shared_ptr<Timer> timer) {
    if (!timer) throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'timer')");
    if (Running(type)) throw TimerAlreadyStartedException::Create(&type);
    // Only the first start chooses the clock, so a provider that appears later is not picked up.
    // The lambda shares ownership of the provider and keeps it alive with the clock.
    if (!_nowFunc) {
        std::shared_ptr<ITimerProvider> provider = _providerResolver ? _providerResolver() : nullptr;
        if (provider) {
            _nowFunc = [provider] { return provider->Now(); };
        } else {
            _nowFunc = &detail::LocalWallClock;
        }
    }
    timer->SetNowFunc(_nowFunc);
    // The step lives in the timer it calls for, so it holds the timer by address; it reaches the bus only while the
    // bus exists.
    Timer* payload = timer.get();
    // The bus owns the timer and the timer owns this step, so a strong pointer here would form a
    // cycle and neither would be freed.
    const std::weak_ptr<TimerBus> bus = weak_from_this();
    const Engine::TypeInfo* timerType = &type;
    timer->InvokeAction = [payload, bus, timerType](const TimerFollowers& sorted) {
        const std::shared_ptr<TimerBus> alive = bus.lock();
        if (alive && sorted.entries) alive->InvokeAll(*timerType, *sorted.entries, *payload);
    };
    _activeTimers.emplace_back(&type, std::move(timer));
}

void TimerBus::Stop(const Engine::TypeInfo& type) { Remove(type); }

void TimerBus::Pause(const Engine::TypeInfo& type) {
    if (const std::shared_ptr<Timer> timer = Running(type)) timer->Pause();
}

void TimerBus::Unpause(const Engine::TypeInfo& type) {
    if (const std::shared_ptr<Timer> timer = Running(type)) timer->Unpause();
}

void TimerBus::Refresh() {
    if (_activeTimers.empty()) return;
    const std::shared_ptr<TimerBus> self = weak_from_this().lock();  // a follower may end this bus's context
    // Followers may start or stop timers while they are called, which changes _activeTimers;
    // iterating over a copy of the types avoids invalid iterators. A timer started for a type not
    // in the copy waits for the next tick.
    std::vector<const Engine::TypeInfo*> types;
    types.reserve(_activeTimers.size());
    for (const auto& [type, timer] : _activeTimers) types.push_back(type);
    for (const Engine::TypeInfo* type : types) {
        const std::shared_ptr<Timer> timer = Running(*type);  // a type stopped meanwhile is skipped
        if (!timer || timer->IsPaused() || !timer->IsReady()) continue;
        const TimerFollowers sorted{SortedFollowers(*type)};
        timer->Invoke(sorted);
        // A follower may have stopped this timer and started another for the same type; comparing
        // the pointers keeps the new one from being removed.
        if (timer->IsCompleted() && Running(*type) == timer) Remove(*type);
    }
}

std::shared_ptr<Timer> TimerBus::Running(const Engine::TypeInfo& type) const {
    for (const auto& [running, timer] : _activeTimers) {
        // Types are matched by the address of their TypeInfo, not by name.
        if (running == &type) return timer;
    }
    return nullptr;
}

void TimerBus::Remove(const Engine::TypeInfo& type) {
    auto found = std::find_if(_activeTimers.begin(), _activeTimers.end(),
                              [&type](const auto& entry) { return entry.first == &type; });
    if (found != _activeTimers.end()) _activeTimers.erase(found);
}

}  // namespace Kovrin::Quillon::ServiceLocator
