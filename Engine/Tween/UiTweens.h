#pragma once
// Shortcut tweens of rect transforms and canvas groups (header-only: including it needs engine_ui). Each tweens one
// property from its value when the tween starts to `end`, with the object as target (see ObjectTweens.h).
//
//   TweenAnchoredPositionY(rt, 40, 0.3f).SetEase(Ease::OutBack);
//   TweenAlpha(group, 0, 0.2f).OnComplete(...);

#include "Engine/Tween/ObjectTweens.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

inline Tween TweenAnchoredPosition(RectTransform* rt, Vector2 end, float duration) {
    return detail::ObjectTween<Vector2>(
        rt, end, duration, [](const RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

inline Tween TweenAnchoredPositionX(RectTransform* rt, float end, float duration) {
    return detail::ObjectTween<float>(
        rt, end, duration, [](const RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float v) { r.SetAnchoredPositionX(v); });
}

inline Tween TweenAnchoredPositionY(RectTransform* rt, float end, float duration) {
    return detail::ObjectTween<float>(
        rt, end, duration, [](const RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float v) { r.SetAnchoredPositionY(v); });
}

inline Tween TweenSizeDelta(RectTransform* rt, Vector2 end, float duration) {
    return detail::ObjectTween<Vector2>(
        rt, end, duration, [](const RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
}

inline Tween TweenLocalScale(RectTransform* rt, Vector3 end, float duration) {
    return detail::ObjectTween<Vector3>(
        rt, end, duration, [](const RectTransform& r) { return r.LocalScale(); },
        [](RectTransform& r, Vector3 v) { r.SetLocalScale(v); });
}

inline Tween TweenLocalScale(RectTransform* rt, float uniform, float duration) {
    return TweenLocalScale(rt, Vector3{uniform, uniform, uniform}, duration);
}

// The x of the local scale alone; y and z are left as they are at each step.
inline Tween TweenLocalScaleX(RectTransform* rt, float end, float duration) {
    return detail::ObjectTween<float>(
        rt, end, duration, [](const RectTransform& r) { return r.LocalScale().x; },
        [](RectTransform& r, float v) {
            Vector3 s = r.LocalScale();
            s.x = v;
            r.SetLocalScale(s);
        });
}

// The rotation about z in degrees. The angle is moved as a number (the start is read in [0, 360)), so a relative
// tween of 360 turns once.
inline Tween TweenLocalAngleZ(RectTransform* rt, float degrees, float duration) {
    return detail::ObjectTween<float>(
        rt, degrees, duration, [](const RectTransform& r) { return r.LocalAngleZ(); },
        [](RectTransform& r, float v) { r.SetLocalAngleZ(v); });
}

// The world position.
inline Tween TweenPosition(RectTransform* rt, Vector3 end, float duration) {
    return detail::ObjectTween<Vector3>(
        rt, end, duration, [](const RectTransform& r) { return r.Position(); },
        [](RectTransform& r, Vector3 v) { r.SetPosition(v); });
}

inline Tween TweenLocalPosition(RectTransform* rt, Vector3 end, float duration) {
    return detail::ObjectTween<Vector3>(
        rt, end, duration, [](const RectTransform& r) { return r.LocalPosition(); },
        [](RectTransform& r, Vector3 v) { r.SetLocalPosition(v); });
}

inline Tween TweenAlpha(CanvasGroup* group, float end, float duration) {
    return detail::ObjectTween<float>(
        group, end, duration, [](const CanvasGroup& g) { return g.Alpha(); },
        [](CanvasGroup& g, float v) { g.SetAlpha(v); });
}

}  // namespace Engine
