#pragma once
// The layout groups of the admin overlay, kept apart from the text-drawing code (the engine's layout groups and
// text layout each declare their own TextAnchor, so one source file cannot include both).

#include <string>

#include "Engine/Core/Math.h"

namespace Engine {
class GameObject;
class GridLayoutGroup;
}  // namespace Engine

namespace Kovrin::Quillon::Admin {

inline constexpr float AdminGridSpacing = 20;

// A grid anchored at the top centre of `parent`, `columns` cells of `cell` wide, laid out from the top.
Engine::GridLayoutGroup* MakeAdminGrid(const std::string& name, Engine::GameObject* parent, Engine::Vector2 cell,
                                       int columns);
// The height the grid's active children take.
float AdminGridHeight(Engine::GridLayoutGroup* grid, Engine::Vector2 cell, int columns);
Engine::GameObject* AdminGridObject(Engine::GridLayoutGroup* grid);
// A row that centres its children at their own sizes, `spacing` apart.
void MakeAdminRow(Engine::GameObject* object, float spacing);

}  // namespace Kovrin::Quillon::Admin
