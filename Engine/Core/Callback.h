#pragma once
// Callbacks that know what they call. Two callbacks compare equal when they call the same member function on the same
// object (or the same free function), so a listener can be removed with a freshly made callback to the same member.
// A callback made from a lambda has an identity of its own, shared only by its copies. Every callback keeps the type
// of its target and the name of its method for failure reports.
//
//   auto cb = ENGINE_CALLBACK(this, Coins, OnLevelCompleted);   // Callback<void(const LevelCompleted&)>
//   auto st = ENGINE_STATIC_CALLBACK(Coins::OnQuit);             // static member or free function
//   auto fn = Engine::Callback<void()>::Lambda([]{ ... }, "OnTick");

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "Engine/Core/TypeRegistry.h"

namespace Engine {

template <class Sig>
class Callback;

template <class R, class... A>
class Callback<R(A...)> {
public:
    using Signature = R(A...);

    Callback() = default;

    template <auto M, class C>
    static Callback Bind(C* object, const char* method) {
        Callback cb;
        if (!object) return cb;
        cb._object = static_cast<void*>(const_cast<std::remove_const_t<C>*>(object));
        if constexpr (std::is_polymorphic_v<C>) {
            cb._target = dynamic_cast<const void*>(object);
        } else {
            cb._target = static_cast<const void*>(object);
        }
        cb._identity = reinterpret_cast<const void*>(&MemberThunk<M, C>);
        cb._thunk = &MemberThunk<M, C>;
        cb._targetType = &RuntimeTypeOf(*object);
        cb._method = method;
        return cb;
    }

    template <auto F>
    static Callback Static(const char* method, const TypeInfo* owner = nullptr) {
        Callback cb;
        cb._identity = reinterpret_cast<const void*>(&StaticThunk<F>);
        cb._thunk = &StaticThunk<F>;
        cb._targetType = owner;
        cb._method = UnqualifiedName(method);
        return cb;
    }

    // A callable with an identity of its own. `target` and `targetType` name the object it acts for in reports; a
    // lambda without a target reports as a static method.
    template <class F>
    static Callback Lambda(F function, const char* method = "<lambda>", const void* target = nullptr,
                           const TypeInfo* targetType = nullptr) {
        Callback cb;
        auto state = std::make_shared<std::decay_t<F>>(std::move(function));
        cb._object = state.get();
        cb._state = state;
        cb._identity = state.get();
        cb._thunk = &LambdaThunk<std::decay_t<F>>;
        cb._target = target;
        cb._targetType = targetType;
        cb._method = method;
        return cb;
    }

    explicit operator bool() const { return _thunk != nullptr; }
    R operator()(A... args) const { return _thunk(*this, std::forward<A>(args)...); }

    friend bool operator==(const Callback& a, const Callback& b) {
        return a._identity == b._identity && a._target == b._target;
    }

    // The identity of the object called (its most-derived address); null for a static function.
    const void* Target() const { return _target; }
    bool IsStatic() const { return _target == nullptr; }
    const TypeInfo* TargetType() const { return _targetType; }
    const char* MethodName() const { return _method ? _method : ""; }

private:
    static const char* UnqualifiedName(const char* name) {
        if (!name) return name;
        const char* last = name;
        for (const char* p = name; *p; ++p) {
            if (*p == ':') last = p + 1;
        }
        return last;
    }

    template <auto M, class C>
    static R MemberThunk(const Callback& self, A... args) {
        return (static_cast<C*>(self._object)->*M)(std::forward<A>(args)...);
    }
    template <auto F>
    static R StaticThunk(const Callback&, A... args) {
        return F(std::forward<A>(args)...);
    }
    template <class F>
    static R LambdaThunk(const Callback& self, A... args) {
        return (*static_cast<F*>(self._object))(std::forward<A>(args)...);
    }

    void* _object = nullptr;
    const void* _target = nullptr;
    const void* _identity = nullptr;
    R (*_thunk)(const Callback&, A...) = nullptr;
    std::shared_ptr<void> _state;
    const TypeInfo* _targetType = nullptr;
    const char* _method = nullptr;
};

namespace detail {
template <class T>
struct MemberSignature;
template <class C, class R, class... A>
struct MemberSignature<R (C::*)(A...)> {
    using Type = R(A...);
};
template <class C, class R, class... A>
struct MemberSignature<R (C::*)(A...) const> {
    using Type = R(A...);
};
template <class C, class R, class... A>
struct MemberSignature<R (C::*)(A...) noexcept> {
    using Type = R(A...);
};
template <class C, class R, class... A>
struct MemberSignature<R (C::*)(A...) const noexcept> {
    using Type = R(A...);
};
template <class T>
struct FunctionSignature;
template <class R, class... A>
struct FunctionSignature<R (*)(A...)> {
    using Type = R(A...);
};
template <class R, class... A>
struct FunctionSignature<R (*)(A...) noexcept> {
    using Type = R(A...);
};
}  // namespace detail

template <auto M, class C>
auto MakeCallback(C* object, const char* method) {
    using Sig = typename detail::MemberSignature<decltype(M)>::Type;
    return Callback<Sig>::template Bind<M>(object, method);
}

template <auto F>
auto MakeStaticCallback(const char* method, const TypeInfo* owner = nullptr) {
    using Sig = typename detail::FunctionSignature<decltype(F)>::Type;
    return Callback<Sig>::template Static<F>(method, owner);
}

}  // namespace Engine

#define ENGINE_CALLBACK(object, Class, Method) ::Engine::MakeCallback<&Class::Method>(object, #Method)
#define ENGINE_STATIC_CALLBACK(Function) ::Engine::MakeStaticCallback<&Function>(#Function)
