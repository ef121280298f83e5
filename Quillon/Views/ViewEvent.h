#pragma once
// A listener list with add and remove, called through the framework's guarded invocation: each listener on its own,
// a failure reported ("<class>/<method> is broken.") and, outside development builds, the next listener run.
//
// A call reads the list once at its start: a listener added during it runs from the next call on; a listener removed
// during a call before its turn is not called by it (its owner may have gone with the removal).
//
//   ViewEvent<float> WhileOpening;
//   WhileOpening.Add(ENGINE_CALLBACK(this, Fader, OnProgress));
//   WhileOpening.Invoke(0.5f);

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Quillon/Kernel/SafeListenerExtensions.h"

namespace Kovrin::Quillon::View {

template <class... A>
class ViewEvent {
public:
    using Listener = Engine::Callback<void(A...)>;

    ViewEvent() = default;
    ViewEvent(const ViewEvent&) = delete;
    ViewEvent& operator=(const ViewEvent&) = delete;
    ~ViewEvent() { Clear(); }

    void Add(Listener listener) {
        if (listener) _entries.push_back(std::make_shared<Entry>(Entry{std::move(listener), false}));
    }
    // Adds a callable; the listener returned removes it again.
    template <class F>
    Listener AddLambda(F function, const char* name = "<lambda>") {
        Listener listener = Listener::Lambda(std::move(function), name);
        Add(listener);
        return listener;
    }
    // Removes the first occurrence; false when the listener is not there.
    bool Remove(const Listener& listener) {
        auto found = std::find_if(_entries.begin(), _entries.end(),
                                  [&](const auto& entry) { return entry->listener == listener; });
        if (found == _entries.end()) return false;
        (*found)->removed = true;
        _entries.erase(found);
        return true;
    }
    void Clear() {
        for (const auto& entry : _entries) entry->removed = true;
        _entries.clear();
    }
    [[nodiscard]] std::size_t Count() const noexcept { return _entries.size(); }
    [[nodiscard]] bool Contains(const Listener& listener) const {
        return std::any_of(_entries.begin(), _entries.end(),
                           [&](const auto& entry) { return entry->listener == listener; });
    }

    void Invoke(A... args) const {
        if (_entries.empty()) return;
        const std::vector<std::shared_ptr<Entry>> pass = _entries;
        for (const auto& entry : pass) {
            if (entry->removed) continue;
            try {
                entry->listener(args...);
            } catch (...) {
                SafeListenerExtensions::OnCatch(std::current_exception(), entry->listener);
            }
        }
    }

private:
    // Shared with the calls under way, which skip it once it is removed.
    struct Entry {
        Listener listener;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace Kovrin::Quillon::View
