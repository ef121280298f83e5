/*
 * A stateless forwarding layer in front of Context. A call looks up the object's context anew,
 * works out the asking type through Asker and passes both on, so nothing is cached between calls.
 * The caller names the service, event, stream or timer type as the first template argument, and
 * the compiler deduces the object and callback types. Following and unfollowing do separate
 * lookups, so the two calls meet in the same context only while the lookup gives the same answer
 * for the object.
 */
#pragma once
// Shortcuts callable on any service object: each finds the object's context (Context::GetContextForObject) and runs
// the context operation of the same name with the object's class as the asking class.
//
//   auto* coins = ContextExtensions::Resolve<ICoins>(this);
//   ContextExtensions::SendEvent<LevelWon>(this, LevelWon{...});
//   ContextExtensions::FollowEvent<LevelWon>(this, ENGINE_CALLBACK(this, Hints, OnLevelWon));

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Quillon/ServiceLocator/Context.h"

namespace Kovrin::Quillon::ServiceLocator {

class ContextExtensions {
public:
    template <class TService, class TObject>
    static TService* Resolve(const TObject* object, bool throwIfNotFound = true) {
        // The std::nullopt asks for the service without an id. The word template is required
        // because the lookup's result depends on TObject; without it the < after Resolve would be
        // parsed as less-than.
        return Context::GetContextForObject(object).template Resolve<TService>(Asker(object), std::nullopt,
                                                                               throwIfNotFound);
    }
    // Chosen when the second argument reads as text: Resolve<ICoins>(this, "main") deduces TId as
    // char[5] and beats the overload above, which would have to convert the literal to bool.
    // Resolve<ICoins>(this, false) fails the constraint and stays with the flag overload.
    template <class TService, class TObject, class TId>
        requires std::convertible_to<const TId&, std::string_view> && (!std::same_as<TId, bool>)
    static TService* Resolve(const TObject* object, const TId& id, bool throwIfNotFound = true) {
        // The text is copied into a new std::string, so the id passed on does not refer to the
        // caller's buffer. A null const char* must not be passed, because string_view reads it up
        // to its terminator.
        return Context::GetContextForObject(object).template Resolve<TService>(
            Asker(object), std::string(std::string_view(id)), throwIfNotFound);
    }

    // P is deduced separately from TEvent and forwarded, so a temporary arrives as an rvalue and a
    // named object as an lvalue. A bare braced list gives P nothing to deduce from; write
    // LevelWon{...} in full.
    template <class TEvent, class TObject, class P>
    static void SendEvent(const TObject* object, P&& eventData) {
        Context::GetContextForObject(object).template SendEvent<TEvent>(std::forward<P>(eventData), Asker(object));
    }
    template <class TEvent, class TObject, class Sig>
    static void FollowEvent(const TObject* object, const Engine::Callback<Sig>& callback, int invocationOrder = 0) {
        Context::GetContextForObject(object).template FollowEvent<TEvent>(callback, Asker(object), invocationOrder);
    }
    template <class TEvent, class TObject, class Sig>
    static void UnfollowEvent(const TObject* object, const Engine::Callback<Sig>& callback) {
        Context::GetContextForObject(object).template UnfollowEvent<TEvent>(callback, Asker(object));
    }

    // The pointer is taken by value and moved on; a caller that wants to keep the data passes a
    // copy of its own pointer.
    template <class TStream, class TObject>
    static void PlayStream(const TObject* object, std::shared_ptr<TStream> streamData) {
        Context::GetContextForObject(object).template PlayStream<TStream>(std::move(streamData), Asker(object));
    }
    // No handle is passed: the stream type named here and the object's context are what identify
    // the stream.
    template <class TStream, class TObject>
    static void StopStream(const TObject* object) {
        Context::GetContextForObject(object).template StopStream<TStream>(Asker(object));
    }
    template <class TStream, class TObject>
    static void PauseStream(const TObject* object) {
        Context::GetContextForObject(object).template PauseStream<TStream>(Asker(object));
    }
    template <class TStream, class TObject>
    static void UnpauseStream(const TObject* object) {
        Context::GetContextForObject(object).template UnpauseStream<TStream>(Asker(object));
    }
    // Stricter than the event and timer versions: the callback must return void and take one
    // lvalue reference. P may be deduced as const, so void(const Data&) fits, while void(Data)
    // does not compile.
    template <class TStream, class TObject, class P>
    static void FollowStream(const TObject* object, const Engine::Callback<void(P&)>& callback,
                             int invocationOrder = 0) {
        Context::GetContextForObject(object).template FollowStream<TStream>(callback, Asker(object),
                                                                            invocationOrder);
    }
    template <class TStream, class TObject, class Sig>
    static void UnfollowStream(const TObject* object, const Engine::Callback<Sig>& callback) {
        Context::GetContextForObject(object).template UnfollowStream<TStream>(callback, Asker(object));
    }

    template <class TTimer, class TObject>
    static void StartTimer(const TObject* object, std::shared_ptr<TTimer> timerData) {
        Context::GetContextForObject(object).template StartTimer<TTimer>(std::move(timerData), Asker(object));
    }
    template <class TTimer, class TObject>
    static void StopTimer(const TObject* object) {
        Context::GetContextForObject(object).template StopTimer<TTimer>(Asker(object));
    }
    template <class TTimer, class TObject>
    static void PauseTimer(const TObject* object) {
        Context::GetContextForObject(object).template PauseTimer<TTimer>(Asker(object));
    }
    template <class TTimer, class TObject>
    static void UnpauseTimer(const TObject* object) {
        Context::GetContextForObject(object).template UnpauseTimer<TTimer>(Asker(object));
    }
    template <class TTimer, class TObject, class Sig>
    static void FollowTimer(const TObject* object, const Engine::Callback<Sig>& callback, int invocationOrder = 0) {
        Context::GetContextForObject(object).template FollowTimer<TTimer>(callback, Asker(object), invocationOrder);
    }
    template <class TTimer, class TObject, class Sig>
    static void UnfollowTimer(const TObject* object, const Engine::Callback<Sig>& callback) {
        Context::GetContextForObject(object).template UnfollowTimer<TTimer>(callback, Asker(object));
    }

private:
    // Gives the type reported as the asker. With an object it is the run-time type, so a call made
    // from a base class can report the derived one; with null it falls back to the static TObject.
    // Both branches take the address of a reference, so the result is never null.
    template <class TObject>
    static const Engine::TypeInfo* Asker(const TObject* object) {
        return object ? &Engine::RuntimeTypeOf(*object) : &Engine::TypeOf<TObject>();
    }
};

}  // namespace Kovrin::Quillon::ServiceLocator
