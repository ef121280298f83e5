#pragma once
// One follower of a bus: a callback that takes the payload (by reference, const or not) or nothing, stored without
// its signature. Two followers are equal when their callbacks are: the same function on the same object, so a
// follower can be unfollowed with a freshly made callback to the same member.
//
// A follower may carry a liveness token (a weak reference to something that lives exactly as long as the follower's
// object may be called, normally its context). Once the token has expired the follower is never called again: a
// service that forgets to unfollow a longer-lived bus does not leave a call into freed memory behind.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Engine/Core/Callback.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Quillon::ServiceLocator {

// A weak reference to what must be alive for a follower to be called (normally its context's token). A follower made
// with one is called only while it has not expired; a follower made without one is always called.
using Liveness = std::weak_ptr<const void>;

namespace detail {
// What a follower made without a liveness token is tied to: it never ends, so that the delivery asks every follower
// the one question whether its token has expired.
const std::shared_ptr<const void>& Unending();
}  // namespace detail

template <class TBase>
class Follower {
public:
    Follower() = default;

    // A follower taking the payload as P& (P the payload type, a base of it or an interface it implements; const or
    // not).
    template <class P>
    static Follower Of(const Engine::Callback<void(P&)>& callback) {
        Follower f;
        f._impl = std::make_shared<const PayloadImpl<P>>(callback);
        f._invoke = &PayloadImpl<P>::Call;
        f._live = detail::Unending();
        return f;
    }
    // A follower taking no argument.
    static Follower Of(const Engine::Callback<void()>& callback) {
        Follower f;
        f._impl = std::make_shared<const PlainImpl>(callback);
        f._invoke = &PlainImpl::Call;
        f._live = detail::Unending();
        return f;
    }
    // The same, called only while `live` has not expired (an empty one has: such a follower is never called).
    template <class Sig>
    static Follower Of(const Engine::Callback<Sig>& callback, Liveness live) {
        Follower f = Of(callback);
        f._live = std::move(live);
        return f;
    }

    explicit operator bool() const { return _impl && _impl->Valid(); }

    // Calls the callback with the payload (not guarded: the bus guards the call). One indirect call reaches the
    // payload's cast and the callback, which the delivery loop pays for every follower.
    void Invoke(TBase& payload) const { _invoke(*_impl, payload); }

    // False once the liveness token has expired (never for a follower made without one).
    [[nodiscard]] bool IsAlive() const noexcept { return !_live.expired(); }

    [[nodiscard]] const void* Target() const { return _impl ? _impl->Target() : nullptr; }
    // The class of the object called; null for a static function or a lambda without a target.
    [[nodiscard]] const Engine::TypeInfo* TargetType() const {
        return _impl && _impl->Target() ? _impl->TargetType() : nullptr;
    }
    [[nodiscard]] const char* MethodName() const { return _impl ? _impl->MethodName() : ""; }
    // The payload type the callback takes; null for a callback without argument.
    [[nodiscard]] const Engine::TypeInfo* ParameterType() const { return _impl ? _impl->ParameterType() : nullptr; }
    // True when the payload is handed over by a static cast, which needs the payload to be of ParameterType();
    // callbacks taking an interface are handed the payload through a checked cast.
    [[nodiscard]] bool IsDirect() const { return _impl && _impl->IsDirect(); }

    friend bool operator==(const Follower& a, const Follower& b) {
        if (a._impl == b._impl) return true;
        if (!a._impl || !b._impl) return false;
        return a._impl->Equals(*b._impl);
    }

    [[nodiscard]] std::size_t Hash() const {
        if (!_impl) return 0;
        return std::hash<const void*>{}(_impl->Target()) ^ (_impl->SignatureHash() * 31u);
    }

    struct HashOf {
        std::size_t operator()(const Follower& f) const { return f.Hash(); }
    };

private:
    struct Impl {
        virtual ~Impl() = default;
        virtual bool Valid() const = 0;
        virtual bool Equals(const Impl& other) const = 0;
        virtual const void* Target() const = 0;
        virtual const Engine::TypeInfo* TargetType() const = 0;
        virtual const char* MethodName() const = 0;
        virtual const Engine::TypeInfo* ParameterType() const = 0;
        virtual bool IsDirect() const = 0;
        virtual std::size_t SignatureHash() const = 0;
    };

    template <class Sig>
    struct CallbackImpl : Impl {
        explicit CallbackImpl(const Engine::Callback<Sig>& cb) : callback(cb) {}
        bool Valid() const override { return static_cast<bool>(callback); }
        bool Equals(const Impl& other) const override {
            const auto* same = dynamic_cast<const CallbackImpl*>(&other);
            return same && same->callback == callback;
        }
        const void* Target() const override { return callback.Target(); }
        const Engine::TypeInfo* TargetType() const override { return callback.TargetType(); }
        const char* MethodName() const override { return callback.MethodName(); }
        std::size_t SignatureHash() const override { return typeid(Sig).hash_code(); }
        Engine::Callback<Sig> callback;
    };

    template <class P>
    struct PayloadImpl final : CallbackImpl<void(P&)> {
        using Bare = std::remove_const_t<P>;
        static constexpr bool Direct = std::is_base_of_v<TBase, Bare>;
        using CallbackImpl<void(P&)>::CallbackImpl;
        static void Call(const Impl& impl, TBase& payload) {
            const auto& self = static_cast<const PayloadImpl&>(impl);
            if constexpr (Direct) {
                self.callback(static_cast<P&>(payload));
            } else {
                self.callback(dynamic_cast<P&>(payload));
            }
        }
        const Engine::TypeInfo* ParameterType() const override { return &Engine::TypeOf<Bare>(); }
        bool IsDirect() const override { return Direct; }
    };

    struct PlainImpl final : CallbackImpl<void()> {
        using CallbackImpl<void()>::CallbackImpl;
        static void Call(const Impl& impl, TBase&) { static_cast<const PlainImpl&>(impl).callback(); }
        const Engine::TypeInfo* ParameterType() const override { return nullptr; }
        bool IsDirect() const override { return false; }
    };

    std::shared_ptr<const Impl> _impl;
    void (*_invoke)(const Impl&, TBase&) = nullptr;
    Liveness _live;
};

}  // namespace Kovrin::Quillon::ServiceLocator
