#pragma once
// Streams: one payload handed from follower to follower, in ascending invocation order. The follower holding the
// payload does its work and calls End(), which hands the payload to the next follower.

#include <cstdint>
#include <functional>
#include <unordered_set>

namespace Kovrin::Quillon::ServiceLocator {

enum class StreamState : int {
    PendingPlay = 0,    // never played
    PendingPause = 10,  // paused while a follower holds the payload; the hand-over waits
    Paused = 11,        // the holder ended during a pause; nobody holds the payload
    Playing = 20,
    Finished = 30,      // every follower has had its turn
};

const char* ToString(StreamState state);

class IStream {
public:
    virtual ~IStream() = default;
    virtual void End() = 0;
};

class StreamBus;

class Stream : public IStream {
public:
    ~Stream() override = default;

    // Hands the payload on (runs EndAction). A payload never played does nothing.
    void End() override;
    // Whether the followers stay followed after a play finishes or is stopped.
    virtual bool IsMultipleUse() const { return false; }

    // The continue step of the current play, bound to its bus and stream type.
    std::function<void()> EndAction;
    StreamState State = StreamState::PendingPlay;
    // Positions of the followers that have held the payload in the current play.
    std::unordered_set<std::int64_t> StreamedPositions;

private:
    friend class StreamBus;
    std::uint64_t _handOvers = 0;  // counts hand-overs, to tell whether a failed follower had already ended its turn
};

}  // namespace Kovrin::Quillon::ServiceLocator
