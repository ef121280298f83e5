#pragma once
// The stream bus of a context: at most one payload plays per stream type. The hand-over looks at the followers the
// type has at that moment, so followers added during a play take part when their position has not been served yet.
// A single-use stream (the default) loses all its followers when a play finishes or is stopped.
//
// A follower that fails is reported and its turn counts as ended, so the next follower gets the payload: one failing
// follower cannot hold a stream (such as the popup queue) for ever.

#include <memory>
#include <unordered_map>

#include "Quillon/Bus/Bus.h"
#include "Quillon/Bus/Stream.h"

namespace Kovrin::Quillon::ServiceLocator {

class StreamBus final : public Bus<Stream, IStream>,
                        public RunningPayloadControls<StreamBus>,
                        public std::enable_shared_from_this<StreamBus> {
    struct Key {};

public:
    explicit StreamBus(Key) {}
    static std::shared_ptr<StreamBus> Create();

    // Starts a play of the payload; ignored while a payload plays for T.
    template <class T>
        requires std::derived_from<T, Stream>
    void Play(std::shared_ptr<T> payload) {
        Play(Engine::TypeOf<T>(), std::static_pointer_cast<Stream>(std::move(payload)));
    }
    void Play(const Engine::TypeInfo& type, std::shared_ptr<Stream> payload);

    // Pause, unpause and stop act on the payload playing for the type; each does nothing when none plays.
    using RunningPayloadControls::Pause;
    using RunningPayloadControls::Stop;
    using RunningPayloadControls::Unpause;
    void Pause(const Engine::TypeInfo& type);
    void Unpause(const Engine::TypeInfo& type);
    void Stop(const Engine::TypeInfo& type);

    // The payload playing for a type, or null.
    std::shared_ptr<Stream> GetPayload(const Engine::TypeInfo& type) const;

    // Stream followers always take the payload.
    template <class T, class P>
    void Follow(const Engine::Callback<void(P&)>& callback, int invocationOrder = 0) {
        Bus::Follow(Engine::TypeOf<T>(), FollowerType::Of(callback), invocationOrder);
    }
    template <class T, class P>
    void Follow(const Engine::Callback<void(P&)>& callback, int invocationOrder, Liveness live) {
        Bus::Follow(Engine::TypeOf<T>(), FollowerType::Of(callback, std::move(live)), invocationOrder);
    }
    void Follow(const Engine::TypeInfo& type, const FollowerType& follower, int invocationOrder = 0) {
        Bus::Follow(type, follower, invocationOrder);
    }

private:
    void ContinueWithNext(const Engine::TypeInfo& type);
    void PlayNext(const Engine::TypeInfo& type, const std::shared_ptr<Stream>& payload);
    void Forget(const Engine::TypeInfo& type, const std::shared_ptr<Stream>& payload);

    std::unordered_map<const Engine::TypeInfo*, std::shared_ptr<Stream>> _streamPayloads;
};

}  // namespace Kovrin::Quillon::ServiceLocator
