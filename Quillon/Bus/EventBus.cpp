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

// The process-wide delivery state (main thread only).
struct Queue {
    std::deque<PendingDelivery> sent;  // _SentEventList
    bool invoking = false;             // _IsInvoking
    std::size_t invokeCounter = 0;     // _InvokeCounter: where the next pending delivery is inserted
    int pauseCounter = 0;              // _PauseCounter
};

Queue& State() {
    static Queue queue;
    return queue;
}

// Marks a delivery in progress for its lifetime; the mark is cleared on every way out.
class InvokingScope {
public:
    InvokingScope() { State().invoking = true; }
    ~InvokingScope() { State().invoking = false; }
    InvokingScope(const InvokingScope&) = delete;
    InvokingScope& operator=(const InvokingScope&) = delete;
};

}  // namespace

std::shared_ptr<EventBus> EventBus::Create() { return std::make_shared<EventBus>(Key{}); }

void EventBus::TrySend(const Engine::TypeInfo& type, std::shared_ptr<Event> payload) {
    if (!payload) throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'payload')");
    Queue& q = State();
    if (q.invoking || q.pauseCounter > 0) {
        q.sent.insert(q.sent.begin() + static_cast<std::ptrdiff_t>(q.invokeCounter),
                      PendingDelivery{shared_from_this(), &type, std::move(payload)});
        ++q.invokeCounter;
        return;
    }
    const std::shared_ptr<EventBus> self = shared_from_this();  // a follower may end this bus's context
    InvokingScope invoking;
    Deliver(type, *payload);
    InvokeQueuedEvents();
}

void EventBus::Send(const Engine::TypeInfo& type, const std::shared_ptr<Event>& payload) {
    if (!payload) throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'payload')");
    const std::shared_ptr<EventBus> self = weak_from_this().lock();
    const std::shared_ptr<Event> held = payload;  // the payload lives until every follower has had it
    Deliver(type, *held);
}

void EventBus::Deliver(const Engine::TypeInfo& type, Event& payload) {
    const Snapshot followers = SortedFollowers(type);
    if (!followers->empty()) InvokeAll(type, *followers, payload);
}

void EventBus::InvokeQueuedEvents() {
    Queue& q = State();
    for (;;) {
        q.invokeCounter = 0;
        if (q.sent.empty() || q.pauseCounter != 0) return;
        PendingDelivery next = std::move(q.sent.front());
        q.sent.pop_front();
        next.bus->Deliver(*next.type, *next.payload);
    }
}

void EventBus::PauseSending() { ++State().pauseCounter; }

void EventBus::UnpauseSending() {
    Queue& q = State();
    --q.pauseCounter;
    if (q.invoking) return;  // the drain under way picks the queue up after the current event
    InvokingScope invoking;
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

int EventBus::PauseCount() { return State().pauseCounter; }
bool EventBus::IsInvoking() { return State().invoking; }
std::size_t EventBus::PendingCount() { return State().sent.size(); }

}  // namespace Kovrin::Quillon::ServiceLocator
