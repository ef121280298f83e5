#pragma once
// A bus follow that unfollows when it ends, for the project's own code that follows through a context and must stop
// again (a view, a controller, a test): held as a member, it cannot be forgotten.
//
//   ScopedFollow _won = ScopedFollow::Event<LevelWon>(this, ENGINE_CALLBACK(this, Hints, OnLevelWon));
//   ScopedFollow _song = ScopedFollow::Stream<Song>(context, ENGINE_CALLBACK(this, Player, OnSong), &TypeOf<Player>());
//
// The follow is made at once, as by the context operation of the same name (an unknown type throws there). The
// unfollow runs once, in the destructor or at Reset, on the context that took the follow and only while that context
// is alive: a context torn down meanwhile has dropped its followers already. A failing unfollow is logged, never
// thrown from the destructor. Move-only; main thread only, like the context.

#include <exception>
#include <functional>
#include <utility>

#include "Engine/Core/Callback.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/ServiceLocator/Context.h"

namespace Kovrin::Quillon::ServiceLocator {

class ScopedFollow {
public:
    ScopedFollow() = default;
    ScopedFollow(ScopedFollow&& other) noexcept
        : _context(std::exchange(other._context, nullptr)),
          _alive(std::move(other._alive)),
          _unfollow(std::move(other._unfollow)) {}
    ScopedFollow& operator=(ScopedFollow&& other) noexcept {
        if (this != &other) {
            Reset();
            _context = std::exchange(other._context, nullptr);
            _alive = std::move(other._alive);
            _unfollow = std::move(other._unfollow);
        }
        return *this;
    }
    ScopedFollow(const ScopedFollow&) = delete;
    ScopedFollow& operator=(const ScopedFollow&) = delete;
    ~ScopedFollow() { Reset(); }

    // Follows on `context`, asking as `resolverType`.
    template <class TEvent, class Sig>
    [[nodiscard]] static ScopedFollow Event(Context& context, const Engine::Callback<Sig>& callback,
                                            const Engine::TypeInfo* resolverType, int invocationOrder = 0) {
        context.FollowEvent<TEvent>(callback, resolverType, invocationOrder);
        return ScopedFollow(context, [callback, resolverType](Context& c) {
            c.UnfollowEvent<TEvent>(callback, resolverType);
        });
    }
    template <class TStream, class P>
    [[nodiscard]] static ScopedFollow Stream(Context& context, const Engine::Callback<void(P&)>& callback,
                                             const Engine::TypeInfo* resolverType, int invocationOrder = 0) {
        context.FollowStream<TStream>(callback, resolverType, invocationOrder);
        return ScopedFollow(context, [callback, resolverType](Context& c) {
            c.UnfollowStream<TStream>(callback, resolverType);
        });
    }
    template <class TTimer, class Sig>
    [[nodiscard]] static ScopedFollow Timer(Context& context, const Engine::Callback<Sig>& callback,
                                            const Engine::TypeInfo* resolverType, int invocationOrder = 0) {
        context.FollowTimer<TTimer>(callback, resolverType, invocationOrder);
        return ScopedFollow(context, [callback, resolverType](Context& c) {
            c.UnfollowTimer<TTimer>(callback, resolverType);
        });
    }

    // Follows on the context of a service object, asking as its class (as ContextExtensions does).
    template <class TEvent, class TObject, class Sig>
    [[nodiscard]] static ScopedFollow Event(const TObject* object, const Engine::Callback<Sig>& callback,
                                            int invocationOrder = 0) {
        return Event<TEvent>(Context::GetContextForObject(object), callback, Asker(object), invocationOrder);
    }
    template <class TStream, class TObject, class P>
    [[nodiscard]] static ScopedFollow Stream(const TObject* object, const Engine::Callback<void(P&)>& callback,
                                             int invocationOrder = 0) {
        return Stream<TStream>(Context::GetContextForObject(object), callback, Asker(object), invocationOrder);
    }
    template <class TTimer, class TObject, class Sig>
    [[nodiscard]] static ScopedFollow Timer(const TObject* object, const Engine::Callback<Sig>& callback,
                                            int invocationOrder = 0) {
        return Timer<TTimer>(Context::GetContextForObject(object), callback, Asker(object), invocationOrder);
    }

    // Unfollows now (nothing when already done, moved from or the context has ended).
    void Reset() noexcept {
        Context* context = std::exchange(_context, nullptr);
        std::function<void(Context&)> unfollow = std::move(_unfollow);
        if (!context || _alive.expired() || !unfollow) return;
        try {
            unfollow(*context);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }

    // True while the follow stands: made, not reset, and its context alive.
    [[nodiscard]] bool Active() const noexcept { return _context && !_alive.expired(); }

private:
    ScopedFollow(Context& context, std::function<void(Context&)> unfollow)
        : _context(&context), _alive(context.Alive()), _unfollow(std::move(unfollow)) {}

    template <class TObject>
    static const Engine::TypeInfo* Asker(const TObject* object) {
        return object ? &Engine::RuntimeTypeOf(*object) : &Engine::TypeOf<TObject>();
    }

    Context* _context = nullptr;
    Liveness _alive;
    std::function<void(Context&)> _unfollow;
};

}  // namespace Kovrin::Quillon::ServiceLocator
