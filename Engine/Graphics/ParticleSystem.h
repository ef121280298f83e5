#pragma once
// An inert particle system: it keeps its playing state and answers Play, Stop, Pause, Clear and IsPlaying, but
// emits and draws nothing (the game's particle effects are decoration this engine does not draw).

#include "Engine/Runtime/Component.h"

namespace Engine {

class ParticleSystem final : public Component {
public:
    void Play(bool withChildren = true) {
        (void)withChildren;
        _playing = true;
        _paused = false;
    }
    void Stop(bool withChildren = true) {
        (void)withChildren;
        _playing = false;
        _paused = false;
    }
    void Pause(bool withChildren = true) {
        (void)withChildren;
        if (_playing) _paused = true;
    }
    void Clear(bool withChildren = true) { (void)withChildren; }
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }

private:
    bool _playing = false;
    bool _paused = false;
};

}  // namespace Engine
