// The procedural templates of the board: the board view (an opacity group over a centred board panel with a rounded
// background and the cell grid) and the board cell (a rounded tile with fill and border colours and nine letter
// slots), with colour tables for every meta place of the shipped art.

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Ui/LayoutGroups.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/Gameplay/Board/Board.h"
#include "_Game/Themes/PlaceThemes.h"

namespace Lexaline::Gameplay::Board {

namespace {

// The table holds one colour for all places, so a lookup by the current place gives the same
// result whichever place is current.
Art::PlaceIndexColorDict ForEveryPlace(Engine::Color color) {
    return Themes::Same(color);
}

// With the anchors on the parent's corners and a zero size delta, the rect equals the parent's
// rect and follows it whenever the parent is resized.
Engine::RectTransform* Stretched(const char* name, Engine::RectTransform* parent) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// Each call makes a new material, so setting the two floats here cannot change the look of
// anything built from another call.
Engine::MaterialPtr Rounded(float radius, float border) {
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::RoundedRectName));
    material->SetFloat("_CornerRadius", radius);
    material->SetFloat("_BorderWidth", border);
    return material;
}

}  // namespace

Engine::TemplatePtr Cell::CreateTemplate() {
    return Engine::MakeTemplate("BoardCell", [](Engine::GameObject* parent) {
        // A null parent yields a root without a parent.
        Engine::RectTransform* root =
            Engine::RectTransform::Create("BoardCell", parent ? Engine::RectTransform::Ensure(parent) : nullptr);
        root->SetSizeDelta({76, 76});
        auto* image = root->GetGameObject()->AddComponent<Engine::Image>();
        image->SetRaycastTarget(false);  // nothing on the board takes touches but the pieces
        Engine::RectTransform* letters = Stretched("Letters", root);
        auto* grid = letters->GetGameObject()->AddComponent<Engine::GridLayoutGroup>();
        // Three fixed columns turn the nine slots into three rows: slot i sits in row i / 3 and
        // column i % 3, so slot 5 is row 1, column 2.
        grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(3);
        std::vector<Engine::RectTransform*> slots;
        // The order of creation is both the layout order and the index used for letters, so it
        // must stay row by row.
        for (int i = 0; i < 9; ++i) slots.push_back(Engine::RectTransform::Create("LetterSlot", letters));
        auto* cell = root->GetGameObject()->AddComponent<Cell>();
        Gameplay::Cell::Parts parts;
        parts.cellImage = image;
        cell->SetParts(parts);
        Looks looks;
        looks.cellRemapMaterial = Rounded(0.12f, 0.05f);
        // Odd cells get only a border table, because their fill is the constant
        // ODD_CELL_FILL_COLOR rather than a colour per place.
        looks.oddCellBorderColors = ForEveryPlace({0.80f, 0.84f, 0.92f, 1});
        looks.evenCellFillColors = ForEveryPlace({0.90f, 0.93f, 0.98f, 1});
        looks.evenCellBorderColors = ForEveryPlace({0.74f, 0.79f, 0.90f, 1});
        looks.cellHighlightColors = ForEveryPlace({1.0f, 0.93f, 0.55f, 1});
        cell->SetLooks(std::move(looks));
        cell->SetLetterSlots(std::move(slots), grid);
        return root->GetGameObject();
    });
}

Engine::TemplatePtr View::CreateTemplate() {
    return Engine::MakeTemplate("BoardView", [](Engine::GameObject* parent) {
        Engine::RectTransform* root =
            Engine::RectTransform::Create("BoardView", parent ? Engine::RectTransform::Ensure(parent) : nullptr);
        root->SetAnchors({0, 0}, {1, 1});
        root->SetSizeDelta({0, 0});
        Parts parts;
        parts.viewCanvasGroup = root->GetGameObject()->AddComponent<Engine::CanvasGroup>();
        Engine::RectTransform* board = Engine::RectTransform::Create("Board", root);
        // Both anchors are the same point, so the panel keeps a size of its own instead of
        // stretching with the screen. In a parent 1000 units high that point lies 620 units above
        // the bottom edge.
        board->SetAnchors({0.5f, BoardAnchorY}, {0.5f, BoardAnchorY});
        parts.boardRectTransform = board;
        // The background is created before the cells, and earlier siblings are drawn first, so it
        // stays behind them. Creating it later would cover the grid.
        parts.boardBg = Stretched("Background", board)->GetGameObject()->AddComponent<Engine::Image>();
        parts.boardBg->SetMaterial(Rounded(0.04f, 0));
        parts.boardBg->SetRaycastTarget(false);
        parts.boardBackgroundColors = ForEveryPlace({0.97f, 0.98f, 1.0f, 1});
        Engine::RectTransform* cells = Engine::RectTransform::Create("Cells", board);
        cells->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        auto* grid = cells->GetGameObject()->AddComponent<Engine::GridLayoutGroup>();
        grid->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
        parts.gridLayoutGroup = grid;
        parts.cellTemplate = Cell::CreateTemplate();
        auto* view = root->GetGameObject()->AddComponent<View>();
        // The parts are moved into the view, so every field has to be filled before this call.
        view->SetParts(std::move(parts));
        return root->GetGameObject();
    });
}

}  // namespace Lexaline::Gameplay::Board
