/*
 * Builds the admin overlay's whole object tree in one call, then switches between its two pages.
 * Create makes the canvas, both pages, the tab button and the pin strip, and keeps pointers to
 * them in the overlay component. The tab's click handler leads to OnButtonClickToggleQLPanel,
 * which reads the framework page's own active flag as the current state and gives the main page
 * the opposite one. Sizes are in canvas units, of which the screen is 1080 wide.
 */
#include "Quillon/Admin/AdminOverlay.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/Canvas.h"
#include "Quillon/Admin/AdminLayout.h"

namespace Kovrin::Quillon::Admin {

namespace {

const Engine::TypeRegistrar<AdminOverlay, Engine::Component> regOverlay{"Kovrin.Quillon.Admin.AdminOverlay",
                                                                       "Quillon", Engine::TypeFlags::Component};

constexpr Engine::Color PageColor{0.08f, 0.09f, 0.11f, 0.94f};
constexpr Engine::Color TabColor{0.25f, 0.27f, 0.33f, 1};
constexpr Engine::Color TabActiveColor{0.35f, 0.55f, 0.95f, 1};
constexpr float TabHeight = 110;
constexpr float StripHeight = 160;

// Both offsets are measured from the anchors, so a positive offsetMin and a negative offsetMax
// pull the area inwards. On a canvas 1920 high, a page with offsets 160 and -110 runs from 160 to
// 1810.
Engine::RectTransform* Area(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchorMin,
                            Engine::Vector2 anchorMax, Engine::Vector2 offsetMin, Engine::Vector2 offsetMax) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return rect;
}

}  // namespace

AdminOverlay* AdminOverlay::Create(bool showFrameworkPage) {
    Engine::GameObject* root = Engine::GameObject::Create("AdminOverlay");
    Engine::Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(20000);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({ReferenceWidth, ReferenceHeight});
    // Zero matches the width alone: the canvas stays 1080 units wide and its height follows the
    // screen. A 1440 x 2960 screen gives 1080 x 2220 units.
    scaler->SetMatchWidthOrHeight(0);
    root->AddComponent<Engine::GraphicRaycaster>();
    auto* overlay = root->AddComponent<AdminOverlay>();

    // Pages between the tab row and the pin strip.
    const Engine::Vector2 pageMin{0, StripHeight};
    const Engine::Vector2 pageMax{0, -TabHeight};
    Engine::RectTransform* main = Area("MainPanel", root, {0, 0}, {1, 1}, pageMin, pageMax);
    main->GetGameObject()->AddComponent<Engine::Image>()->SetColor(PageColor);
    Engine::Text* heading = MakeAdminLabel(main->GetGameObject(), "Admin", {0.9f, 0.9f, 0.9f, 1}, 56);
    heading->SetRaycastTarget(false);
    overlay->_mainPanel = main->GetGameObject();

    Engine::RectTransform* page = Area("QuillonPanel", root, {0, 0}, {1, 1}, pageMin, pageMax);
    page->GetGameObject()->AddComponent<Engine::Image>()->SetColor(PageColor);
    Engine::RectTransform* panelRect = Area("Page", page->GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    overlay->_panel = panelRect->GetGameObject()->AddComponent<QuillonAdminPanel>();
    overlay->_qlPanel = page->GetGameObject();

    overlay->_qlButton = MakeAdminButton("QuillonTab", root, "Quillon", {360, TabHeight - 10}, TabColor,
                                         {1, 1, 1, 1});
    Engine::RectTransform* tab = Engine::RectTransform::Of(overlay->_qlButton->GetGameObject());
    // Anchor and pivot are both the top left corner, so the position reads as 10 right and 5 down.
    // The button is 100 high in a row of 110, which leaves 5 above and below.
    tab->SetAnchors({0, 1}, {0, 1});
    tab->SetPivot({0, 1});
    tab->SetAnchoredPosition({10, -5});
    // The handler holds a weak handle, so a click after the overlay component is destroyed does
    // nothing.
    Engine::WeakHandle<AdminOverlay> self(overlay);
    overlay->_qlButton->onClick.AddLambda([self] {
        if (self) self->OnButtonClickToggleQLPanel();
    });
    overlay->_qlButton->GetGameObject()->AddComponent<AdminEmptyChecker>(overlay->_mainPanel, overlay->_qlPanel,
                                                                         overlay->_qlButton);

    // The pin strip: three slots of a quarter of the screen's width each.
    Engine::RectTransform* strip = Area("PinnedFields", root, {0, 0}, {1, 0}, {0, 0}, {0, StripHeight});
    strip->GetGameObject()->AddComponent<Engine::Image>()->SetColor({0.05f, 0.05f, 0.07f, 0.94f});
    MakeAdminRow(strip->GetGameObject(), 20);
    // A quarter of the screen in pixels, in the canvas's units.
    const float quarterPixels = static_cast<float>(Engine::Screen::Width() / 4);
    // The quarter was taken in whole pixels: a width of 1170 gives 292, and 292 * 1080 / 1170 is
    // about 269.5 units. The test for zero avoids a division by zero.
    const float unitsPerPixel = Engine::Screen::Width() > 0 ? ReferenceWidth / static_cast<float>(Engine::Screen::Width()) : 1;
    overlay->_strip = strip->GetGameObject()->AddComponent<PinnedAdminValues>(strip, quarterPixels * unitsPerPixel);

    // Start with exactly one page active; the toggle relies on this, since it derives the main
    // page's state from the framework page's.
    overlay->_mainPanel->SetActive(!showFrameworkPage);
    overlay->_qlPanel->SetActive(showFrameworkPage);
    overlay->_qlButton->TargetGraphic()->SetColor(showFrameworkPage ? TabActiveColor : TabColor);
    return overlay;
}

void AdminOverlay::OnButtonClickToggleQLPanel() {
    const bool showFramework = !_qlPanel->ActiveSelf();
    _qlPanel->SetActive(showFramework);
    _mainPanel->SetActive(!showFramework);
    _qlButton->TargetGraphic()->SetColor(showFramework ? TabActiveColor : TabColor);
}

}  // namespace Kovrin::Quillon::Admin
