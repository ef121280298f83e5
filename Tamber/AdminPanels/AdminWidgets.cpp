/*
 * Makes the canvases, labels, buttons and rows that the admin pages are composed of. Layout is
 * done once, as each piece is added: UsedExtent measures the children already present, and
 * AdminRow or RowCell places the new one after them. The order of calls is therefore the order on
 * screen, and nothing moves by itself when a child is later hidden or resized. AdminRelayoutRow
 * closes the gaps in a row when asked.
 */
#include "Tamber/AdminPanels/AdminWidgets.h"

#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"

namespace Kovrin::Tamber::Admin {

namespace {

constexpr float RowHeightDefault = 70;

// The far edge of the children already placed along one axis (x: from the left, y: down from the top).
float UsedExtent(Engine::GameObject* parent, bool vertical, const Engine::GameObject* except) {
    // Starting at 0 makes an empty parent, or one whose children all end at or before its edge,
    // read as unused. Callers take 0 to mean that no spacing is needed before the first child.
    float used = 0;
    for (Engine::GameObject* child : parent->Children()) {
        if (child == except) continue;
        const Engine::RectTransform* rect = Engine::RectTransform::Of(child);
        if (!rect) continue;
        const Engine::Vector2 at = rect->AnchoredPosition();
        // The sum is the far edge only when the child's pivot lies on its near edge, top for rows
        // and left for cells, which is how AdminRow and the fixed-width RowCell set it. Rows hang
        // below the top anchor with a negative y, hence the sign: y -70 and height 56 end at 126.
        const float end = vertical ? -at.y + rect->SizeDelta().y : at.x + rect->SizeDelta().x;
        if (end > used) used = end;
    }
    return used;
}

}  // namespace

void MakeAdminCanvas(Engine::GameObject* root, int sortingOrder) {
    Engine::RectTransform::Ensure(root);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({AdminCanvasWidth, AdminCanvasHeight});
    // Match 0 scales by width alone: a screen 2160 pixels wide is drawn at scale 2, and the
    // canvas's height in units follows the screen's shape. Layouts may count on 1080 units across
    // but not on 1920 down.
    scaler->SetMatchWidthOrHeight(0);
    root->AddComponent<Engine::GraphicRaycaster>();
}

Engine::RectTransform* AdminArea(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchorMin,
                                 Engine::Vector2 anchorMax, Engine::Vector2 offsetMin, Engine::Vector2 offsetMax) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    // Anchors go first because the offsets are measured from them. A positive offsetMin and a
    // negative offsetMax both inset.
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return rect;
}

Engine::Text* AdminLabel(Engine::GameObject* parent, const std::string& text, Engine::Color colour, int fontSize) {
    Engine::RectTransform* rect = AdminArea("Label", parent, {0, 0}, {1, 1}, {6, 2}, {-6, -2});
    auto* label = rect->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(colour);
    // The label covers its parent, so as a raycast target it would take the presses meant for the
    // button image beneath it.
    label->SetRaycastTarget(false);
    return label;
}

Engine::Button* AdminButton(const std::string& name, Engine::GameObject* parent, const std::string& label,
                            Engine::Vector2 size, Engine::Color colour) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetSizeDelta(size);
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetColor(colour);
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    // Without a transition the button leaves the image's colour alone, so a colour set by the page
    // stays as it was given.
    button->SetTransition(Engine::Selectable::Transition::None);
    button->SetTargetGraphic(image);
    AdminLabel(rect->GetGameObject(), label);
    return button;
}

// Searches direct children only and returns the first text found, or null for a null button or one
// without a label.
Engine::Text* AdminButtonLabel(const Engine::Button* button) {
    if (!button) return nullptr;
    for (Engine::GameObject* child : button->GetGameObject()->Children()) {
        if (auto* text = child->GetComponent<Engine::Text>()) return text;
    }
    return nullptr;
}

Engine::GameObject* AdminRow(Engine::GameObject* list, const std::string& name, float height) {
    // With rows of 56 the first sits at 0, the second at -70 (56 + 14) and the third at -140 (126
    // + 14).
    const float top = UsedExtent(list, true, nullptr);
    Engine::RectTransform* row = Engine::RectTransform::Create(name, list);
    row->SetAnchors({0, 1}, {1, 1});
    // The top pivot makes the anchored y the row's top edge, as UsedExtent expects.
    row->SetPivot({0.5f, 1});
    row->SetSizeDelta({0, height > 0 ? height : RowHeightDefault});
    row->SetAnchoredPosition({0, -(top > 0 ? top + AdminSpacing : 0)});
    return row->GetGameObject();
}

namespace {

// A rectangle after the row's children, as high as the row; `width` 0 takes the rest of the row.
Engine::RectTransform* RowCell(Engine::GameObject* row, const std::string& name, float width) {
    const float left = UsedExtent(row, false, nullptr);
    const float x = left > 0 ? left + AdminSpacing : 0;
    Engine::RectTransform* cell = Engine::RectTransform::Create(name, row);
    // A filling cell must be the last in its row: it already reaches the right edge, so a later
    // cell would lie over it.
    if (width <= 0) {
        cell->SetAnchors({0, 0}, {1, 1});
        cell->SetOffsetMin({x, 0});
        cell->SetOffsetMax({0, 0});
        return cell;
    }
    cell->SetAnchors({0, 0}, {0, 1});
    cell->SetPivot({0, 0.5f});
    cell->SetSizeDelta({width, 0});
    // After one cell of 500 the next starts at 514.
    cell->SetAnchoredPosition({x, 0});
    return cell;
}

}  // namespace

Engine::Button* AdminRowButton(Engine::GameObject* row, const std::string& name, const std::string& label,
                               float width) {
    Engine::RectTransform* cell = RowCell(row, name, width);
    auto* image = cell->GetGameObject()->AddComponent<Engine::Image>();
    image->SetColor(AdminButtonColor);
    auto* button = cell->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTransition(Engine::Selectable::Transition::None);
    button->SetTargetGraphic(image);
    AdminLabel(cell->GetGameObject(), label);
    return button;
}

void AdminRelayoutRow(Engine::GameObject* row) {
    float x = 0;
    for (Engine::GameObject* child : row->Children()) {
        Engine::RectTransform* rect = Engine::RectTransform::Of(child);
        // Hidden children and those about to be destroyed give up their place. With three cells of
        // 220 and the second hidden, the third moves from 468 to 234.
        if (!rect || !child->ActiveSelf() || child->IsMarkedForDestroy()) continue;
        if (rect->AnchorMax().x > rect->AnchorMin().x) {  // takes the rest of the row
            // Only the left edge moves; the right edge stays at the row's end, so nothing can
            // follow and the pass stops here.
            rect->SetOffsetMin({x, rect->OffsetMin().y});
            return;
        }
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        x += rect->SizeDelta().x + AdminSpacing;
    }
}

Engine::Text* AdminRowText(Engine::GameObject* row, const std::string& text, float width) {
    Engine::RectTransform* cell = RowCell(row, "Text", width);
    Engine::Text* label = AdminLabel(cell->GetGameObject(), text);
    label->SetAlignment(Engine::TextAnchor::MiddleLeft);
    return label;
}

Engine::Text* AdminFact(Engine::GameObject* list, const std::string& title) {
    Engine::GameObject* row = AdminRow(list, title, 56);
    AdminRowText(row, title + ":", 380)->SetColor(AdminDimInkColor);
    // Width 0 gives the value everything right of the 380 title, from 394 on. It starts empty for
    // the caller to fill.
    return AdminRowText(row, "");
}

}  // namespace Kovrin::Tamber::Admin
