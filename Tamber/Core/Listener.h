#pragma once
// A listener value: an ordered list of callbacks of one signature, or none. The value is never changed in place:
// adding appends to a copy (the same callback may stand in the list more than once), removing takes the last
// occurrence out of a copy, and a value emptied by a removal is none. A list taken for one pass is therefore a fixed
// snapshot, whatever the callbacks do to the variable that held it.
//
//   Listener<bool> onPause;
//   onPause += ENGINE_CALLBACK(this, Tracker, OnPause);
//   ListenerControlExtensions::SafeInvoke(onPause, true);
//   onPause -= ENGINE_CALLBACK(this, Tracker, OnPause);

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/Callback.h"

namespace Kovrin::Tamber::Tools {

template <class... A>
class Listener {
public:
    using Function = Engine::Callback<void(A...)>;
    using List = std::vector<Function>;

    Listener() = default;
    Listener(std::nullptr_t) {}  // NOLINT: none
    Listener(Function callback) {  // NOLINT: a single callback reads as a listener
        if (callback) _list = std::make_shared<const List>(List{std::move(callback)});
    }

    // False for none.
    explicit operator bool() const { return static_cast<bool>(_list); }
    std::size_t Count() const { return _list ? _list->size() : 0; }
    // The callbacks in order (empty for none). Valid while this value or a copy of it lives.
    const List& Callbacks() const {
        static const List empty;
        return _list ? *_list : empty;
    }
    bool Contains(const Function& callback) const {
        const List& list = Callbacks();
        return std::find(list.begin(), list.end(), callback) != list.end();
    }

    // A new value with the callback appended; a null callback changes nothing.
    [[nodiscard]] Listener Add(const Function& callback) const {
        if (!callback) return *this;
        List next = Callbacks();
        next.push_back(callback);
        return Listener(std::make_shared<const List>(std::move(next)));
    }
    // A new value without the last occurrence of the callback; none when nothing is left.
    [[nodiscard]] Listener Remove(const Function& callback) const {
        if (!_list || !callback) return *this;
        const List& list = *_list;
        auto it = std::find(list.rbegin(), list.rend(), callback);
        if (it == list.rend()) return *this;
        if (list.size() == 1) return Listener();
        List next;
        next.reserve(list.size() - 1);
        const auto skip = std::prev(it.base());
        for (auto i = list.begin(); i != list.end(); ++i) {
            if (i != skip) next.push_back(*i);
        }
        return Listener(std::make_shared<const List>(std::move(next)));
    }

    Listener& operator+=(const Function& callback) { return *this = Add(callback); }
    Listener& operator-=(const Function& callback) { return *this = Remove(callback); }

    // Two values are equal when they hold equal callbacks in the same order.
    friend bool operator==(const Listener& a, const Listener& b) { return a.Callbacks() == b.Callbacks(); }

private:
    explicit Listener(std::shared_ptr<const List> list) : _list(std::move(list)) {}
    std::shared_ptr<const List> _list;
};

}  // namespace Kovrin::Tamber::Tools
