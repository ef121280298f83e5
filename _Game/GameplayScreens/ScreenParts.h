#pragma once
// Building blocks of the gameplay screens' view templates: a rectangle under a parent (anchors, size, position) and
// a centred text label wrapped as MyText. Main thread, template building only.

#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/BetterComponents/MyText.h"

namespace Lexaline::Gameplay::ScreenParts {

inline Engine::RectTransform* Rect(const char* name, Engine::GameObject* parent, Engine::Vector2 anchorMin,
                                   Engine::Vector2 anchorMax, Engine::Vector2 size, Engine::Vector2 position = {0, 0}) {
    Engine::RectTransform* rect =
        Engine::RectTransform::Create(name, parent ? Engine::RectTransform::Ensure(parent) : nullptr);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A rectangle that fills its parent.
inline Engine::RectTransform* Stretched(const char* name, Engine::GameObject* parent) {
    return Rect(name, parent, {0, 0}, {1, 1}, {0, 0});
}

inline BetterComponents::MyText* Label(Engine::GameObject* on, int fontSize, Engine::FontStyle style,
                                       const char* text = "") {
    auto* label = on->AddComponent<Engine::Text>();
    label->SetFontSize(fontSize);
    label->SetFontStyle(style);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    auto* wrapped = on->AddComponent<BetterComponents::MyText>(label);
    wrapped->SetText(text);
    return wrapped;
}

}  // namespace Lexaline::Gameplay::ScreenParts
