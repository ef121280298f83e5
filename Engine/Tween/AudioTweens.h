#pragma once
// Volume tweens. An audio back-end's source implements IVolumeTarget; when it is also an engine object, the tween is
// linked to it (Tweens::Kill(source) finds it; it stops silently once the source is destroyed).

#include "Engine/Tween/Tween.h"

namespace Engine {

class IVolumeTarget {
public:
    virtual ~IVolumeTarget() = default;
    // 0 to 1.
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
};

// A null source gives an inactive handle.
Tween TweenVolume(IVolumeTarget* source, float end, float duration);

}  // namespace Engine
