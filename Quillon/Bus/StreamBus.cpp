/*
 * Runs streams: a bus keeps one payload per stream type in play and gives it to one follower at a
 * time. Play enters the payload and calls the first follower; that follower's End() runs
 * EndAction, which leads through ContinueWithNext back to PlayNext for the following one. A
 * follower that ends its turn inside its callback therefore nests the next call in its own. The
 * payload's State decides whether a hand-over goes on or waits for Unpause.
 */
#include "Quillon/Bus/StreamBus.h"

#include <exception>

#include "Quillon/Kernel/BusExceptions.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace {
const Engine::TypeRegistrar<IStream> regIStream{"Kovrin.Quillon.ServiceLocator.IStream", "Quillon",
                                                Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<Stream, IStream> regStream{"Kovrin.Quillon.ServiceLocator.Stream", "Quillon"};
const Engine::TypeRegistrar<StreamBus> regStreamBus{"Kovrin.Quillon.ServiceLocator.StreamBus", "Quillon"};
}  // namespace

const char* ToString(StreamState state) {
    switch (state) {
        case StreamState::PendingPlay: return "PendingPlay";
        case StreamState::PendingPause: return "PendingPause";
        case StreamState::Paused: return "Paused";
        case StreamState::Playing: return "Playing";
        case StreamState::Finished: return "Finished";
    }
    return "";
}

void Stream::End() {
    if (!EndAction) return;
    const std::function<void()> action = EndAction;  // a hand-over inside may start a new play and replace it
    action();
}

std::shared_ptr<StreamBus> StreamBus::Create() { return std::make_shared<StreamBus>(Key{}); }

void StreamBus::Play(const Engine::TypeInfo& type, std::shared_ptr<Stream> payload) {
    if (!payload) throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'payload')");
    // One play per type: while a payload is entered, paused or not, another one is ignored.
    if (_streamPayloads.contains(&type)) return;
    payload->State = StreamState::Playing;
    // The bus holds the payload, so a strong reference here would keep both alive in a cycle. Once
    // the bus is gone, End() does nothing.
    const std::weak_ptr<StreamBus> bus = weak_from_this();
    const Engine::TypeInfo* streamType = &type;
    payload->EndAction = [bus, streamType] {
        if (auto alive = bus.lock()) alive->ContinueWithNext(*streamType);
    };
    payload->StreamedPositions = {};
    // Entered before the first call, because a follower may call End() at once and
    // ContinueWithNext looks the payload up here.
    _streamPayloads[&type] = payload;
    PlayNext(type, payload);
}

void StreamBus::PlayNext(const Engine::TypeInfo& type, const std::shared_ptr<Stream>& payload) {
    const std::shared_ptr<StreamBus> self = weak_from_this().lock();  // a follower may end this bus's context
    bool found = false;
    bool sawDead = false;
    std::int64_t position = 0;
    FollowerType next;
    if (const CallbackMap* map = FindCallbackMap(type)) {
        // The map has no order, so each hand-over scans for the lowest position not yet served.
        // With followers at 5, -1 and 3 and -1 served, 3 is next.
        for (const auto& [candidate, follower] : *map) {
            if (payload->StreamedPositions.contains(candidate)) continue;
            if (!follower.IsAlive()) {
                sawDead = true;
                continue;
            }
            if (!found || candidate < position) {
                found = true;
                position = candidate;
                next = follower;
            }
        }
    }
    if (sawDead) DropDeadFollowers(type);

    // Also reached straight from Play when the type has no living follower.
    if (!found) {
        payload->State = StreamState::Finished;
        Forget(type, payload);
        return;
    }

    // Marked before the call; otherwise an End() inside the callback would pick the same follower
    // again.
    payload->StreamedPositions.insert(position);
    // If this is turn 2 and the follower calls End() before throwing, the nested PlayNext raises
    // the count to 3, so the failure does not hand the payload on twice.
    const std::uint64_t turn = ++payload->_handOvers;
    std::exception_ptr error;
    try {
        next.Invoke(*payload);
        return;
    } catch (...) {
        error = std::current_exception();
    }
    // The failed follower's turn is over, unless it handed the payload on (or the play ended) before it failed.
    const bool holdsTurn = payload->_handOvers == turn && GetPayload(type) == payload;
    try {
        detail::ReportFollowerFailure(error, next.TargetType(), next.MethodName());
    } catch (...) {
        // Even when the report throws, the remaining followers get their turn before the exception
        // leaves.
        if (holdsTurn) ContinueWithNext(type);
        throw;
    }
    if (holdsTurn) ContinueWithNext(type);
}

void StreamBus::ContinueWithNext(const Engine::TypeInfo& type) {
    const std::shared_ptr<Stream> payload = GetPayload(type);
    if (!payload) return;
    switch (payload->State) {
        case StreamState::Playing: PlayNext(type, payload); return;
        case StreamState::Paused: return;
        case StreamState::PendingPause: payload->State = StreamState::Paused; return;
        default:
            throw StreamStateException::Create(&type, ToString(payload->State), payload->State);
    }
}

void StreamBus::Pause(const Engine::TypeInfo& type) {
    const std::shared_ptr<Stream> payload = GetPayload(type);
    if (payload && payload->State == StreamState::Playing) payload->State = StreamState::PendingPause;
}

void StreamBus::Unpause(const Engine::TypeInfo& type) {
    const std::shared_ptr<Stream> payload = GetPayload(type);
    if (!payload) return;
    if (payload->State == StreamState::Paused) {
        payload->State = StreamState::Playing;
        PlayNext(type, payload);
    } else if (payload->State == StreamState::PendingPause) {
        // The holder has not ended yet, so only the state goes back; calling PlayNext here would
        // give two followers the payload at once.
        payload->State = StreamState::Playing;
    }
}

void StreamBus::Stop(const Engine::TypeInfo& type) {
    const std::shared_ptr<Stream> payload = GetPayload(type);
    if (payload) Forget(type, payload);
}

void StreamBus::Forget(const Engine::TypeInfo& type, const std::shared_ptr<Stream>& payload) {
    auto found = _streamPayloads.find(&type);
    if (found != _streamPayloads.end() && found->second == payload) _streamPayloads.erase(found);
    // A single-use stream loses its followers here, whether it finished or was stopped.
    if (!payload->IsMultipleUse()) RemoveAllListeners(type);
}

std::shared_ptr<Stream> StreamBus::GetPayload(const Engine::TypeInfo& type) const {
    auto found = _streamPayloads.find(&type);
    return found == _streamPayloads.end() ? nullptr : found->second;
}

}  // namespace Kovrin::Quillon::ServiceLocator
