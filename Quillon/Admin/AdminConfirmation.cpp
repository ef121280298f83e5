/*
 * Builds the confirmation dialog in code and tracks the open one through a single weak handle. Ask
 * closes any earlier question, creates the canvas, backdrop, texts and buttons, and records the
 * new dialog. Both buttons end in Close, which drops the action, clears the record and destroys
 * the whole object tree; Confirm takes the action out beforehand and runs it last.
 */
#include "Quillon/Admin/AdminConfirmation.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Admin/AdminEditors.h"

namespace Kovrin::Quillon::Admin {

namespace {

const Engine::TypeRegistrar<AdminConfirmation, Engine::Component> regConfirmation{
    "Kovrin.Quillon.Admin.AdminConfirmation", "Quillon", Engine::TypeFlags::Component};

constexpr Engine::Color BackdropColor{0, 0, 0, 0.7f};
constexpr Engine::Color DialogColor{0.13f, 0.14f, 0.17f, 1};
constexpr Engine::Color CancelColor{0.25f, 0.27f, 0.33f, 1};
constexpr Engine::Color ConfirmColor{0.72f, 0.2f, 0.18f, 1};
constexpr Engine::Color InkColor{0.92f, 0.92f, 0.92f, 1};

// Held weakly, so a dialog destroyed by other means reads as null here instead of dangling.
Engine::WeakHandle<AdminConfirmation>& Open() {
    static Engine::WeakHandle<AdminConfirmation> open;
    return open;
}

// Both anchors sit on one point, so the rectangle keeps the size given by its size delta instead
// of stretching with the parent.
Engine::RectTransform* Place(Engine::RectTransform* rect, Engine::Vector2 anchor, Engine::Vector2 position) {
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    return rect;
}

}  // namespace

AdminConfirmation* AdminConfirmation::Ask(const std::string& question, const std::string& confirmLabel,
                                          std::function<void()> action) {
    if (AdminConfirmation* previous = Current()) previous->Close();
    Engine::GameObject* root = Engine::GameObject::Create("AdminConfirmation");
    Engine::Object::DontDestroyOnLoad(root);
    Engine::RectTransform::Ensure(root);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    // Matching the width alone keeps the canvas 1080 units wide whatever the screen's shape, which
    // the fixed sizes below rely on.
    scaler->SetMatchWidthOrHeight(0);
    root->AddComponent<Engine::GraphicRaycaster>();
    root->AddComponent<Engine::Image>()->SetColor(BackdropColor);  // takes the pointer off what lies below
    auto* self = root->AddComponent<AdminConfirmation>();
    self->_action = std::move(action);

    Engine::RectTransform* dialog = Engine::RectTransform::Create("Dialog", root);
    Place(dialog, {0.5f, 0.5f}, {0, 0})->SetSizeDelta({960, 560});
    dialog->GetGameObject()->AddComponent<Engine::Image>()->SetColor(DialogColor);
    Engine::RectTransform* text = Engine::RectTransform::Create("Question", dialog->GetGameObject());
    text->SetAnchors({0, 0}, {1, 1});
    // Leaves the lowest 200 units of the dialog to the buttons; the question gets 880 by 320 of
    // the 960 by 560.
    text->SetOffsetMin({40, 200});
    text->SetOffsetMax({-40, -40});
    self->_question = MakeAdminLabel(text->GetGameObject(), question, InkColor, 44);

    self->_cancel = MakeAdminButton("Cancel", dialog->GetGameObject(), "Cancel", {400, 120}, CancelColor, InkColor);
    // The two buttons stand 440 apart and are 400 wide, which leaves a gap of 40 between them.
    Place(Engine::RectTransform::Of(self->_cancel->GetGameObject()), {0.5f, 0}, {-220, 110});
    self->_confirm =
        MakeAdminButton("Confirm", dialog->GetGameObject(), confirmLabel, {400, 120}, ConfirmColor, InkColor);
    Place(Engine::RectTransform::Of(self->_confirm->GetGameObject()), {0.5f, 0}, {220, 110});
    // The lambdas capture a weak handle, so a click that arrives after the dialog is gone does
    // nothing.
    Engine::WeakHandle<AdminConfirmation> handle(self);
    self->_cancel->onClick.AddLambda([handle] {
        if (handle) handle->Cancel();
    });
    self->_confirm->onClick.AddLambda([handle] {
        if (handle) handle->Confirm();
    });
    Open() = handle;
    return self;
}

AdminConfirmation* AdminConfirmation::Current() {
    AdminConfirmation* open = Open().Get();
    // An object already marked for destruction can still be reached through the handle; it no
    // longer counts as open.
    return open && !open->GetGameObject()->IsMarkedForDestroy() ? open : nullptr;
}

void AdminConfirmation::Confirm() {
    // Moved to a local because Close clears _action and destroys the object. Running it after
    // Close lets the action ask a new question, and a second Confirm finds nothing to run.
    std::function<void()> action = std::move(_action);
    Close();
    if (action) action();
}

void AdminConfirmation::Cancel() { Close(); }

void AdminConfirmation::Close() {
    _action = nullptr;
    // Cleared only when it still names this dialog, so that closing an older one cannot forget a
    // newer one.
    if (Open().Get() == this) Open() = {};
    Engine::Object::Destroy(GetGameObject());
}

}  // namespace Kovrin::Quillon::Admin
