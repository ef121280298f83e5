#pragma once
// What the lifecycle services share: the clock they stamp events with, the text of a float in their log lines, the
// pair of listener sets each of them keeps, and following an engine notification exactly once.

#include <string>

#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Json/JsonFormat.h"

namespace Kovrin::Tamber::Core::Internal {

// Real seconds since start-up.
inline float RealtimeNow() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

// The default decimal text of a 32-bit float: the general form with 7 significant digits ("1.5", "0", "0.3333333",
// "1E-05", "1.234568E+07").
inline std::string FloatText(float value) { return Tools::JsonFormat::General(value, 7); }

// A listener set in two halves: the scene-scoped one, emptied at every scene unload, and the persistent one, kept for
// the whole run.
template <class... A>
struct PairedListeners {
    Tools::Listener<A...> scene;
    Tools::Listener<A...> persistent;

    // The scene-scoped set, then the persistent one, each under guard. Each set is read when its turn comes: a
    // scene-scoped listener that removes a persistent one keeps it from hearing this event.
    void Invoke(const A&... args) const {
        Tools::Internal::ListenerControlExtensions::SafeInvoke(scene, args...);
        Tools::Internal::ListenerControlExtensions::SafeInvoke(persistent, args...);
    }

    void DropSceneScoped() { scene = nullptr; }
};

// Follows the notification with the callback, once however often this is called.
template <class N, class C>
void FollowOnce(N& notification, const C& callback) {
    notification.Remove(callback);
    notification.Add(callback);
}

// Stops following a notification of the current engine; nothing when no engine runs.
template <class N, class C>
void Unfollow(N& (*notification)(), const C& callback) {
    if (Engine::Player::Current()) notification().Remove(callback);
}

}  // namespace Kovrin::Tamber::Core::Internal
