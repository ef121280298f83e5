/*
 * Builds the admin panel and its floating button as object trees in code and registers the
 * builders with the engine's resources under fixed names. Registration only stores a builder, so
 * no objects are made until a template is instantiated. RegisterIfMissing looks each name up
 * first, so a repeated call changes nothing for these two templates.
 */
#include "Tamber/AdminPanels/AdminTemplates.h"

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/AdminPanels/AdminPanelViews.h"
#include "Tamber/AdminPanels/AdminWidgets.h"
#include "Tamber/AdminPanels/RootAdminPanel.h"
#include "Tamber/SafeArea/DuzSafeAreaAdjuster.h"
#include "Tamber/SafeArea/HeaderArea.h"
#include "Tamber/Screenshots/ScreenShotButton.h"

namespace Kovrin::Tamber::Admin {

namespace {

constexpr float ButtonMargin = 16;

Engine::GameObject* BuildPanel(Engine::GameObject* parent) {
    Engine::GameObject* root = Engine::RectTransform::Create(AdminTemplates::AdminPanelTemplateName, parent)
                                   ->GetGameObject();
    RootAdminPanel::Build(root);
    return root;
}

Engine::GameObject* BuildButton(Engine::GameObject* parent) {
    Engine::RectTransform* root = Engine::RectTransform::Create(AdminTemplates::AdminPanelButtonTemplateName, parent);
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    // Order 20005 against the panel's 20000 keeps the button drawn over an open panel, so it can
    // still be pressed to close it.
    MakeAdminCanvas(root->GetGameObject(), AdminButtonSortingOrder);
    // The button's area: the device safe area above the bottom strip, a little inset from its edges.
    Engine::RectTransform* safe = AdminArea("SafeArea", root->GetGameObject(), {0, 0}, {1, 1});
    safe->GetGameObject()->AddComponent<Tools::DuzSafeAreaAdjuster>();
    // The inset sits on a child of the adjusted rectangle, so the margin and the safe area's own
    // placement stay independent. AdminButton is parented here, which makes this inset area the
    // bounds it is kept inside.
    Engine::RectTransform* area =
        AdminArea("ButtonArea", safe->GetGameObject(), {0, 0}, {1, 1}, {ButtonMargin, ButtonMargin},
                  {-ButtonMargin, -ButtonMargin});

    Engine::RectTransform* rect = Engine::RectTransform::Create("AdminButton", area);
    const AdminButtonLook look = AdminButtonLook::Draggable();
    rect->SetAnchors(look.anchorMin, look.anchorMax);
    rect->SetPivot(look.pivot);
    rect->SetSizeDelta(look.sizeDelta);
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetColor({1, 1, 1, look.alpha});
    // AdminLabel turns raycasts off for its text, so a press on the caption reaches the button's
    // image.
    Engine::Text* caption = AdminLabel(rect->GetGameObject(), "ADMIN", {0.1f, 0.1f, 0.12f, 1}, 28);
    auto* button = rect->GetGameObject()->AddComponent<AdminPanelButton>();
    button->_image = image;
    button->_caption = caption;
    return root->GetGameObject();
}

// The builder is a plain function pointer, so it cannot carry state; everything it needs must come
// from the parent or from constants.
void RegisterIfMissing(const char* name, Engine::GameObject* (*build)(Engine::GameObject*)) {
    if (!Engine::Resources::LoadTemplate(name)) Engine::Resources::RegisterTemplate(name, build);
}

}  // namespace

void AdminTemplates::RegisterBuiltInTemplates() {
    RegisterIfMissing(AdminPanelTemplateName, &BuildPanel);
    RegisterIfMissing(AdminPanelButtonTemplateName, &BuildButton);
    Tools::HeaderArea::RegisterBuiltInTemplate();
    Tools::ScreenShotTemplates::RegisterBuiltInTemplates();
}

}  // namespace Kovrin::Tamber::Admin
