#pragma once
// Delayed calls owned by a service: each runs once after its wait on scaled game time (0: in the next frame's tween
// pass), unless the owner cancels it first. CancelAll (and the destructor) kill every call still waiting, so a
// service that ends with its scene never has a call of its own run afterwards. Main thread.
//
//   _delays.After(0.3f, [this] { Reveal(); });
//   _delays.CancelAll();   // in Dismiss

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "Engine/Tween/Tween.h"

namespace Lexaline::Gameplay::Hint {

class OwnedDelays {
public:
    OwnedDelays() = default;
    OwnedDelays(const OwnedDelays&) = delete;
    OwnedDelays& operator=(const OwnedDelays&) = delete;
    ~OwnedDelays() { CancelAll(); }

    void After(float seconds, std::function<void()> call, bool ignoreTimeScale = false) {
        _calls.erase(std::remove_if(_calls.begin(), _calls.end(), [](const Engine::Tween& t) { return !t.IsActive(); }),
                     _calls.end());
        _calls.push_back(Engine::Tweens::DelayedCall(seconds, std::move(call), ignoreTimeScale));
    }
    void CancelAll() {
        std::vector<Engine::Tween> calls = std::move(_calls);
        _calls.clear();
        for (Engine::Tween& call : calls) call.Kill();
    }
    // Calls still waiting.
    int Pending() const {
        return static_cast<int>(std::count_if(_calls.begin(), _calls.end(), [](const Engine::Tween& t) { return t.IsActive(); }));
    }

private:
    std::vector<Engine::Tween> _calls;
};

}  // namespace Lexaline::Gameplay::Hint
