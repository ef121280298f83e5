#pragma once
// Shortcut tweens of the colour and the alpha of graphics (images, texts), header-only: including it needs
// engine_graphics. The object is the tween's target (see ObjectTweens.h).

#include "Engine/Graphics/Graphic.h"
#include "Engine/Tween/ObjectTweens.h"

namespace Engine {

inline Tween TweenColor(Graphic* graphic, Color end, float duration) {
    return detail::ObjectTween<Color>(
        graphic, end, duration, [](const Graphic& g) { return g.GetColor(); },
        [](Graphic& g, Color v) { g.SetColor(v); });
}

// The alpha alone; the other channels are left as they are at each step.
inline Tween TweenAlpha(Graphic* graphic, float end, float duration) {
    return detail::ObjectTween<float>(
        graphic, end, duration, [](const Graphic& g) { return g.GetAlpha(); },
        [](Graphic& g, float v) { g.SetAlpha(v); });
}

}  // namespace Engine
