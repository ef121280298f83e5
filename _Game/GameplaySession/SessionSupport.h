#pragma once
// What the gameplay session's services share: a guarded step of a Dismiss (an exception in it is swallowed, so the
// next step still runs), and joining or leaving the app's quit listeners (nothing without the life-cycle component).

#include <algorithm>

#include "Engine/Core/Callback.h"
#include "_Game/Core/AppLifeCycle.h"

namespace Lexaline::Gameplay::Session {

template <class F>
void Guarded(F&& step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

// True when the listener was added.
inline bool AddQuitListener(const Engine::Callback<void()>& listener) {
    Core::AppLifeCycle* life = Core::AppLifeCycle::Instance();
    if (!life) return false;
    life->ApplicationQuit.push_back(listener);
    return true;
}

inline void RemoveQuitListener(const Engine::Callback<void()>& listener) {
    Core::AppLifeCycle* life = Core::AppLifeCycle::Instance();
    if (!life) return;
    auto& listeners = life->ApplicationQuit;
    const auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end()) listeners.erase(it);
}

}  // namespace Lexaline::Gameplay::Session
