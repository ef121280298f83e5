#pragma once
// Builders of fixed-size template rectangles placed by their centre. Centred puts the rectangle's centre `offset`
// reference units from its parent's centre; CentredAt measures the offset from an anchor point of the parent instead
// (x and y as fractions of the parent, from its bottom left), so the rectangle keeps that place as the parent resizes.
// Both pivot the rectangle on its centre and return it, for the caller to add its graphic.
//
//   Engine::RectTransform* badge = Utilities::Centred("Badge", card, {48, 48}, {0, 120});
//   Engine::RectTransform* caption = Utilities::CentredAt("Caption", root, {0.5f, 0.2f}, {320, 48});

#include <string>

#include "Engine/Core/Math.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Lexaline::Utilities {

Engine::RectTransform* Centred(const std::string& name, Engine::GameObject* parent, Engine::Vector2 size,
                               Engine::Vector2 offset = {0, 0});
Engine::RectTransform* CentredAt(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchor,
                                 Engine::Vector2 size, Engine::Vector2 offset = {0, 0});

}  // namespace Lexaline::Utilities
