#pragma once
// The object trees of the SDK's admin pages, made in code: a canvas of its own above the game (1080 units wide),
// labels, buttons with a label, a row "title: value" and a vertical list that places its children from the top.
// Sizes are in the admin canvas's units.

#include <string>

#include "Engine/Core/Math.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Kovrin::Tamber::Admin {

// Drawing order of the admin canvases: the panel, the button above it, the debug console above both.
inline constexpr int AdminPanelSortingOrder = 20000;
inline constexpr int AdminButtonSortingOrder = 20005;
inline constexpr int DebugConsoleSortingOrder = 20010;
inline constexpr float AdminCanvasWidth = 1080;
inline constexpr float AdminCanvasHeight = 1920;
inline constexpr int AdminTextSize = 36;
inline constexpr Engine::Color AdminPageColor{0.08f, 0.09f, 0.11f, 0.94f};
inline constexpr Engine::Color AdminButtonColor{0.25f, 0.27f, 0.33f, 1};
inline constexpr Engine::Color AdminInkColor{0.92f, 0.92f, 0.92f, 1};
inline constexpr Engine::Color AdminDimInkColor{0.62f, 0.62f, 0.62f, 1};

// Canvas, scaler (1080 x 1920, by width) and raycaster on `root`, drawn at `sortingOrder`.
void MakeAdminCanvas(Engine::GameObject* root, int sortingOrder);
// A rectangle of `parent` between the anchors, inset by the offsets.
Engine::RectTransform* AdminArea(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchorMin,
                                 Engine::Vector2 anchorMax, Engine::Vector2 offsetMin = {},
                                 Engine::Vector2 offsetMax = {});
// A label filling `parent`.
Engine::Text* AdminLabel(Engine::GameObject* parent, const std::string& text, Engine::Color colour = AdminInkColor,
                         int fontSize = AdminTextSize);
// A button of `size` with an image and a centred label; its label is AdminButtonLabel(button).
Engine::Button* AdminButton(const std::string& name, Engine::GameObject* parent, const std::string& label,
                            Engine::Vector2 size, Engine::Color colour = AdminButtonColor);
Engine::Text* AdminButtonLabel(const Engine::Button* button);
inline constexpr float AdminSpacing = 14;
// A row under the rows already in `list` (a plain rectangle; rows are stacked from its top, AdminSpacing apart),
// as wide as the list and `height` high.
Engine::GameObject* AdminRow(Engine::GameObject* list, const std::string& name, float height);
// A button placed after the buttons already in `row`, AdminSpacing apart from the left, as high as the row.
Engine::Button* AdminRowButton(Engine::GameObject* row, const std::string& name, const std::string& label,
                               float width);
// Places the row's active children again from the left, AdminSpacing apart, at their widths (after some were hidden).
void AdminRelayoutRow(Engine::GameObject* row);
// A text placed after the row's children, `width` wide (0: the rest of the row).
Engine::Text* AdminRowText(Engine::GameObject* row, const std::string& text, float width = 0);
// A row "<title>" with a value text on its right; returns the value text.
Engine::Text* AdminFact(Engine::GameObject* list, const std::string& title);

}  // namespace Kovrin::Tamber::Admin
