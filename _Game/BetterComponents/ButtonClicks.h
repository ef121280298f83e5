#pragma once
// ButtonClicks ties a view's click handlers to its buttons between the view's Initialize and Dismiss. Listen adds each
// handler to its button's OnClick (buttons left unset are skipped) and keeps the pairs; a second Listen before Stop
// does nothing and returns false. Stop removes exactly what Listen added and returns false when nothing was listening.
// Main thread.

#include <utility>
#include <vector>

#include "Engine/Core/Callback.h"
#include "_Game/BetterComponents/MyButton.h"

namespace Lexaline::BetterComponents {

class ButtonClicks {
public:
    struct Link {
        MyButton* button = nullptr;
        Engine::Callback<void()> handler;
    };

    bool IsListening() const { return _listening; }

    bool Listen(std::vector<Link> links) {
        if (_listening) return false;
        _listening = true;
        _links = std::move(links);
        for (const Link& link : _links) {
            if (link.button) link.button->OnClick.Add(link.handler);
        }
        return true;
    }

    bool Stop() {
        if (!_listening) return false;
        _listening = false;
        for (const Link& link : _links) {
            if (link.button) link.button->OnClick.Remove(link.handler);
        }
        _links.clear();
        return true;
    }

private:
    std::vector<Link> _links;
    bool _listening = false;
};

}  // namespace Lexaline::BetterComponents
