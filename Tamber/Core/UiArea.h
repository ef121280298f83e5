#pragma once
// The SDK's simulated panels (ads, store) build their layouts of areas that fill a part of their parent given as
// anchors, with no offsets.
//
//   Area("Buttons", panel, {0, 0}, {1, 0.2f});   // the lower fifth of the panel

#include <string>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/RectTransform.h"

namespace Kovrin::Tamber::Core {

inline Engine::RectTransform* Area(const std::string& name, Engine::GameObject* parent, Engine::Vector2 min,
                                   Engine::Vector2 max) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors(min, max);
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}

}  // namespace Kovrin::Tamber::Core
