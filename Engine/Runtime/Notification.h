#pragma once
// A list of listeners the engine calls with a message (scene loaded, pause, focus, quit ...). A dispatch reads the
// list once at its start: a listener added during it runs from the next one, one removed during it still runs.
// A listener that throws is reported to the log and the next one runs.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Engine/Core/Debug.h"

namespace Engine {

template <class... A>
class Notification {
public:
    using Listener = Callback<void(A...)>;

    void Add(Listener listener) {
        if (listener) _listeners.push_back(std::move(listener));
    }
    // Adds a callable and gives back the listener by which it can be removed.
    template <class F>
    Listener AddLambda(F function, const char* name = "<lambda>") {
        auto listener = Listener::Lambda(std::move(function), name);
        _listeners.push_back(listener);
        return listener;
    }
    // Removes the first occurrence; false when the listener was not there.
    bool Remove(const Listener& listener) {
        auto it = std::find(_listeners.begin(), _listeners.end(), listener);
        if (it == _listeners.end()) return false;
        _listeners.erase(it);
        return true;
    }
    void Clear() { _listeners.clear(); }
    std::size_t Count() const { return _listeners.size(); }

    void Invoke(A... args) const {
        const std::vector<Listener> snapshot = _listeners;
        for (const Listener& listener : snapshot) {
            try {
                listener(args...);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }

private:
    std::vector<Listener> _listeners;
};

}  // namespace Engine
