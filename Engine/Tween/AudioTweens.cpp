#include "Engine/Tween/AudioTweens.h"

#include "Engine/Runtime/Object.h"

namespace Engine {

Tween TweenVolume(IVolumeTarget* source, float end, float duration) {
    if (!source) return Tween();
    // An object source is checked for life before every step, so the raw pointer is never used once it is gone.
    Tween tween = Tweens::To([source] { return source->Volume(); }, [source](float v) { source->SetVolume(v); }, end,
                             duration);
    if (const auto* object = dynamic_cast<const Object*>(source)) {
        tween.SetTarget(object);
    } else {
        tween.SetTarget(static_cast<const void*>(source));
    }
    return tween;
}

}  // namespace Engine
