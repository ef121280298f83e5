#pragma once
// The event bus of a context. Deliveries never nest: an event sent while another is being delivered, or while sending
// is paused (a context tree initialising), waits in one process-wide queue. The events that the followers of one
// delivery send go out right after it, in the order sent, ahead of older queued ones.
//
// Buses are shared objects (made by Create): a queued delivery keeps the bus it was sent on, so it can still be
// delivered after the bus's context has ended; followers tied to that context's lifetime are then skipped.

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "Quillon/Bus/Bus.h"
#include "Quillon/Bus/Event.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace detail {
// The process-wide delivery state (main thread only). It is constant-initialised, so a send reads it with no
// initialisation check.
struct SendState {
    // What is delivering (_IsInvoking while it is not null): the event bus whose send went out at once, or this
    // state itself while queued sends go out.
    void* delivering = nullptr;
    std::size_t invokeCounter = 0;  // _InvokeCounter: where the next pending delivery is inserted
    int pauseCounter = 0;           // _PauseCounter
    std::size_t queued = 0;         // the length of the queue
};
inline constinit SendState sendState;
// The mark of the queue's drain in SendState::delivering.
inline void* Draining() { return &sendState; }

// Marks a drain of the queue in progress for its lifetime; the mark is cleared on every way out.
class InvokingScope {
public:
    InvokingScope() { sendState.delivering = Draining(); }
    ~InvokingScope() { sendState.delivering = nullptr; }
    InvokingScope(const InvokingScope&) = delete;
    InvokingScope& operator=(const InvokingScope&) = delete;
};
// The type of a send of T, read inline: the compiler keeps Engine::TypeOf out of line, a call on every send.
template <class T>
[[gnu::always_inline]] inline const Engine::TypeInfo& SendType() {
    static const Engine::TypeInfo& type = Engine::TypeOf<T>();
    return type;
}
}  // namespace detail

class EventBus final : public Bus<Event, IEvent>, public std::enable_shared_from_this<EventBus> {
    struct Key {};

public:
    explicit EventBus(Key) {}
    static std::shared_ptr<EventBus> Create();

    // Delivers now, or queues when a delivery is in progress or sending is paused. The type of the send is T, the
    // type named at the call, whatever the payload's own class.
    template <class T>
        requires std::derived_from<T, Event>
    void TrySend(std::shared_ptr<T> payload) {
        // The parameter holds the payload until every follower has had it. The delivery is made out of line, where
        // all shared payloads share one delivery loop; only a send that must wait passes the payload on.
        if (payload && DeliversAtOnce()) [[likely]]
            return SendAtOnce(detail::SendType<T>(), *payload);
        TrySend(Engine::TypeOf<T>(), std::static_pointer_cast<Event>(std::move(payload)));
    }
    // A payload given by value goes out from the stack when it is delivered at once; only a queued one is copied (or
    // moved) into a shared object of its own class, which the queue keeps until its delivery.
    template <class T, class U>
        requires std::derived_from<T, Event> && std::derived_from<std::remove_cvref_t<U>, T>
    void TrySend(U&& payload) {
        using Payload = std::remove_cvref_t<U>;
        if (!DeliversAtOnce()) {
            TrySend<T>(std::static_pointer_cast<T>(std::make_shared<Payload>(std::forward<U>(payload))));
            return;
        }
        Payload local(std::forward<U>(payload));
        DeliverAtOnce(detail::SendType<T>(), local);
    }
    void TrySend(const Engine::TypeInfo& type, std::shared_ptr<Event> payload);
    // A payload that the caller holds (on its stack): delivered from there when the send goes out at once; otherwise
    // `share` makes the shared copy that waits in the queue.
    void TrySend(const Engine::TypeInfo& type, Event& payload, std::shared_ptr<Event> (*share)(Event& payload));

    // Delivers to the followers of T at once, with no queue logic.
    template <class T>
        requires std::derived_from<T, Event>
    void Send(std::shared_ptr<T> payload) {
        Send(Engine::TypeOf<T>(), std::static_pointer_cast<Event>(std::move(payload)));
    }
    void Send(const Engine::TypeInfo& type, const std::shared_ptr<Event>& payload);

    // Process-wide: the pause count and the queue shared by the event buses of all contexts.
    static void PauseSending();
    static void UnpauseSending();
    static void InvokeQueuedEvents();

    // Holds sending paused for its lifetime. The pause is released also when the scope is left by an exception;
    // the events held meanwhile then go out as after a normal end, except that a follower failure thrown on in a
    // development build is dropped so that the exception in flight is the one that leaves the scope.
    class SendPause {
    public:
        SendPause();
        ~SendPause() noexcept(false);
        SendPause(const SendPause&) = delete;
        SendPause& operator=(const SendPause&) = delete;

    private:
        int _exceptions;
    };

    // State of the process-wide queue, for diagnostics and tests.
    static int PauseCount();
    static bool IsInvoking();
    static std::size_t PendingCount();

private:
    // No delivery is under way and sending is not paused: a send goes out now.
    static bool DeliversAtOnce() { return !detail::sendState.delivering && detail::sendState.pauseCounter <= 0; }
    // DeliverAtOnce out of line, for the senders of shared payloads.
    void SendAtOnce(const Engine::TypeInfo& type, Event& payload);
    // The send that goes out now, then the sends its followers queued. The caller keeps the payload alive. Inlined
    // into the sends, so that a send going out at once costs its followers' calls and a few loads and stores beside.
    //
    // Only one send goes out at once at a time (every other one waits meanwhile), so the bus is marked as delivering
    // by the one store that marks a delivery under way, instead of counting the delivery as well.
    [[gnu::always_inline]] void DeliverAtOnce(const Engine::TypeInfo& type, Event& payload) {
        AtOnceScope scope(*this);
        // A follower may change this bus's followers, or end its context and with it its hold on the bus: the list
        // and the bus are kept while the bus is marked (see Retire and Create). Nothing is allocated per delivery.
        const SortedRange followers = SortedEntries(type);
        if (InvokeAlive(followers.first, followers.last, payload)) [[unlikely]]
            DropDeadFollowers(type);
        // With nothing queued the insertion point is at the start already (every queued send counts in both).
        if (!HasRetired() && !_released && detail::sendState.queued == 0) [[likely]]
            detail::sendState.delivering = nullptr;
        else
            FinishAtOnce();
    }
    // The send that went out at once has ended: the bus's own end (AfterLastDelivery), then the queued sends, all
    // still under the mark of a delivery. Out of line: only a change of followers, the bus's release or a queued
    // send lead here.
    void FinishAtOnce();
    // The bus's last delivery has ended: unless a counted one is still under way on it, which does this in its turn,
    // it drops the lists let go of meanwhile and, when its last owner let go of it, ends.
    void AfterLastDelivery();
    [[nodiscard]] bool DeliversUncounted() const override { return detail::sendState.delivering == this; }

    // Holds the mark of a send going out at once. The normal end clears it (DeliverAtOnce); left by an exception
    // (a follower failure thrown on in a development build, or one from a queued send), the bus ends its delivery as
    // after a normal end, and the queue is left for the next drain.
    class AtOnceScope {
    public:
        explicit AtOnceScope(EventBus& bus) { detail::sendState.delivering = &bus; }
        ~AtOnceScope() {
            if (detail::sendState.delivering) [[unlikely]]
                Unwind();
        }
        AtOnceScope(const AtOnceScope&) = delete;
        AtOnceScope& operator=(const AtOnceScope&) = delete;

    private:
        [[gnu::noinline, gnu::cold]] static void Unwind();
    };

    // Send without holding anything: the caller keeps the bus and the payload alive.
    [[gnu::always_inline]] void Deliver(const Engine::TypeInfo& type, Event& payload) {
        // A follower may change this bus's followers, or end its context and with it its hold on the bus. The
        // followers are called from the sorted list as it was at the start, which the bus keeps while it delivers;
        // a bus let go of meanwhile ends after its last delivery (see Create). Nothing is allocated per delivery.
        const SortedRange followers = SortedEntries(type);
        if (followers.first == followers.last) return;
        DeliveryScope delivery(*this);
        if (InvokeAlive(followers.first, followers.last, payload)) DropDeadFollowers(type);
    }

    // Counts a delivery under way on this bus for its lifetime, on every way out; the last one to end ends the bus's
    // delivery (AfterLastDelivery), unless the bus is delivering at once meanwhile.
    class DeliveryScope {
    public:
        explicit DeliveryScope(EventBus& bus) : _bus(bus) { bus.BeginDelivery(); }
        ~DeliveryScope() {
            if (_bus.EndDelivery() && (_bus.HasRetired() || _bus._released)) [[unlikely]]
                End(_bus);
        }
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;

    private:
        [[gnu::noinline, gnu::cold]] static void End(EventBus& bus) {
            if (!bus.DeliversUncounted()) bus.AfterLastDelivery();
        }
        EventBus& _bus;
    };

    bool _released = false;  // its last owner let go of it during a delivery
};

}  // namespace Kovrin::Quillon::ServiceLocator
