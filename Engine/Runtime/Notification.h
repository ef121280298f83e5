#pragma once
// A list of listeners the engine calls with a message (scene loaded, pause, focus, quit ...). A dispatch reads the
// list once at its start: a listener added during it runs from the next one. A listener removed during a dispatch,
// before its turn came, is not called by it: its owner may have gone with the removal.
// A listener that throws is reported to the log and the next one runs.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Engine/Core/Debug.h"

namespace Engine {

template <class... A>
class Notification {
public:
    using Listener = Callback<void(A...)>;

    Notification() = default;
    Notification(const Notification& other) { CopyFrom(other); }
    Notification& operator=(const Notification& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    ~Notification() { Clear(); }

    void Add(Listener listener) {
        if (listener) _entries.push_back(std::make_shared<Entry>(Entry{std::move(listener), false}));
    }
    // Adds a callable and gives back the listener by which it can be removed.
    template <class F>
    Listener AddLambda(F function, const char* name = "<lambda>") {
        auto listener = Listener::Lambda(std::move(function), name);
        Add(listener);
        return listener;
    }
    // Removes the first occurrence; false when the listener was not there.
    bool Remove(const Listener& listener) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [&](const auto& e) { return e->listener == listener; });
        if (it == _entries.end()) return false;
        (*it)->removed = true;
        _entries.erase(it);
        return true;
    }
    void Clear() {
        for (const auto& e : _entries) e->removed = true;
        _entries.clear();
    }
    std::size_t Count() const { return _entries.size(); }

    void Invoke(A... args) const {
        const std::vector<std::shared_ptr<Entry>> snapshot = _entries;
        for (const auto& entry : snapshot) {
            if (entry->removed) continue;
            try {
                entry->listener(args...);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }

private:
    // Shared with the dispatches under way, which skip it once it is removed.
    struct Entry {
        Listener listener;
        bool removed;
    };
    void CopyFrom(const Notification& other) {
        for (const auto& e : other._entries) Add(e->listener);
    }

    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace Engine
