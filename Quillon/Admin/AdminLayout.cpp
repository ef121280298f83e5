/*
 * Creates grids with a fixed number of columns and centred rows, and works out how tall a grid
 * must be for its present children. MakeAdminGrid leaves the height at 0; AdminGridHeight computes
 * it from the same cell size and column count, so pass both functions the same values.
 */
#include "Quillon/Admin/AdminLayout.h"

#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/LayoutGroups.h"
#include "Engine/Ui/RectTransform.h"

namespace Kovrin::Quillon::Admin {

Engine::GridLayoutGroup* MakeAdminGrid(const std::string& name, Engine::GameObject* parent, Engine::Vector2 cell,
                                       int columns) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    // The spacing lies only between columns: two columns of 500 need 1000 plus one spacing.
    rect->SetSizeDelta(
        {cell.x * static_cast<float>(columns) + AdminGridSpacing * static_cast<float>(columns - 1), 0});
    auto* grid = rect->GetGameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({AdminGridSpacing, AdminGridSpacing});
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    grid->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    return grid;
}

float AdminGridHeight(Engine::GridLayoutGroup* grid, Engine::Vector2 cell, int columns) {
    int count = 0;
    for (Engine::GameObject* child : grid->GetGameObject()->Children()) {
        // Inactive children and those awaiting destruction take no cell.
        if (child->ActiveSelf() && !child->IsMarkedForDestroy()) ++count;
    }
    // Rounds up: 5 children in 2 columns give (5 + 1) / 2 = 3 rows. `columns` must be at least 1.
    const int rows = (count + columns - 1) / columns;
    // An empty grid is 0 high; without the test, the spacing term would make it negative.
    return rows == 0 ? 0 : static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * AdminGridSpacing;
}

Engine::GameObject* AdminGridObject(Engine::GridLayoutGroup* grid) { return grid->GetGameObject(); }

void MakeAdminRow(Engine::GameObject* object, float spacing) {
    auto* row = object->AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetSpacing(spacing);
    row->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    // With control and expansion off, the children keep their own sizes, so these must be set
    // separately.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
}

}  // namespace Kovrin::Quillon::Admin
