#include "Quillon/Bus/EventBus.h"

#include <deque>
#include <exception>

namespace Kovrin::Quillon::ServiceLocator {

namespace {

const Engine::TypeRegistrar<IEvent> regIEvent{"Kovrin.Quillon.ServiceLocator.IEvent", "Quillon",
                                              Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<Event, IEvent> regEvent{"Kovrin.Quillon.ServiceLocator.Event", "Quillon"};
const Engine::TypeRegistrar<EventBus> regEventBus{"Kovrin.Quillon.ServiceLocator.EventBus", "Quillon"};

struct PendingDelivery {
    std::shared_ptr<EventBus> bus;
    const Engine::TypeInfo* type;
    std::shared_ptr<Event> payload;
};

// The process-wide delivery state (see EventBus.h); the queue itself is reached only when something is queued.
detail::SendState& flags = detail::sendState;

std::deque<PendingDelivery>& Sent() {  // _SentEventList
    static std::deque<PendingDelivery> sent;
    return sent;
}

// Puts a send in the queue at the insertion point. Out of line, so that the send delivered at once stays small.
[[gnu::noinline]] void Queue(std::shared_ptr<EventBus> bus, const Engine::TypeInfo& type, std::shared_ptr<Event> payload) {
    auto& sent = Sent();
    sent.insert(sent.begin() + static_cast<std::ptrdiff_t>(flags.invokeCounter),
                PendingDelivery{std::move(bus), &type, std::move(payload)});
    ++flags.invokeCounter;
    ++flags.queued;
}

}  // namespace

std::shared_ptr<EventBus> EventBus::Create() {
    // A bus let go of during one of its own deliveries (a follower ended its context) ends when they have ended.
    return std::shared_ptr<EventBus>(new EventBus(Key{}), [](EventBus* bus) {
        if (bus->Delivering())
            bus->_released = true;
        else
            delete bus;
    });
}

void EventBus::TrySend(const Engine::TypeInfo& type, std::shared_ptr<Event> payload) {
    if (!payload) throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'payload')");
    if (!DeliversAtOnce()) return Queue(shared_from_this(), type, std::move(payload));
    DeliverAtOnce(type, *payload);
}

void EventBus::SendAtOnce(const Engine::TypeInfo& type, Event& payload) { DeliverAtOnce(type, payload); }

void EventBus::FinishAtOnce() {
    flags.delivering = detail::Draining();  // what the bus's end or a queued delivery sends waits in its turn
    AfterLastDelivery();                    // the bus may have ended here
    InvokeQueuedEvents();
    flags.delivering = nullptr;
}

void EventBus::AfterLastDelivery() {
    if (Counting()) return;
    // Read first: the lists' end may let go of the bus's last hold, which then ends it at once.
    const bool released = _released;
    if (HasRetired()) DropRetired();
    if (released) delete this;
}

void EventBus::AtOnceScope::Unwind() {
    void* const delivering = flags.delivering;
    flags.delivering = detail::Draining();
    if (delivering != detail::Draining()) static_cast<EventBus*>(delivering)->AfterLastDelivery();
    flags.delivering = nullptr;
}

void EventBus::TrySend(const Engine::TypeInfo& type, Event& payload, std::shared_ptr<Event> (*share)(Event& payload)) {
    if (!DeliversAtOnce()) return Queue(shared_from_this(), type, share(payload));
    DeliverAtOnce(type, payload);
}

void EventBus::Send(const Engine::TypeInfo& type, const std::shared_ptr<Event>& payload) {
    if (!payload) throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'payload')");
    const std::shared_ptr<Event> held = payload;  // the payload lives until every follower has had it
    Deliver(type, *held);
}

void EventBus::InvokeQueuedEvents() {
    for (;;) {
        flags.invokeCounter = 0;
        if (flags.queued == 0 || flags.pauseCounter != 0) return;
        auto& sent = Sent();
        PendingDelivery next = std::move(sent.front());
        sent.pop_front();
        --flags.queued;
        next.bus->Deliver(*next.type, *next.payload);
    }
}

void EventBus::PauseSending() { ++flags.pauseCounter; }

void EventBus::UnpauseSending() {
    --flags.pauseCounter;
    if (flags.delivering) return;  // the drain under way picks the queue up after the current event
    detail::InvokingScope invoking;
    InvokeQueuedEvents();
}

EventBus::SendPause::SendPause() : _exceptions(std::uncaught_exceptions()) { PauseSending(); }

EventBus::SendPause::~SendPause() noexcept(false) {
    if (std::uncaught_exceptions() <= _exceptions) {
        // A normal end. A follower failure thrown on from the drain may leave here: the destructor is not noexcept.
        UnpauseSending();
        return;
    }
    try {
        UnpauseSending();
    } catch (...) {
        // Already reported by the guard; the exception being unwound is the one that leaves the scope.
    }
}

int EventBus::PauseCount() { return flags.pauseCounter; }
bool EventBus::IsInvoking() { return flags.delivering != nullptr; }
std::size_t EventBus::PendingCount() { return flags.queued; }

}  // namespace Kovrin::Quillon::ServiceLocator
