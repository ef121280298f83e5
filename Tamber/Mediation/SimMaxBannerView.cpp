#include "Tamber/Mediation/SimMaxBannerView.h"

#include <cstdio>
#include <map>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/Mediation/MaxBannerController.h"
#include "Tamber/Mediation/SimMaxSdk.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

namespace {

// Over the game and its bottom area, as the native banner view is.
constexpr int kSortingOrder = 502;

// The engine owns the objects. Weak handles answer null once an object is destroyed, so each use
// has to check the result of Get().
struct Views {
    Engine::WeakHandle<Engine::GameObject> root;
    std::map<std::string, Engine::WeakHandle<Engine::GameObject>> panels;
};
Views& TheViews() {
    static Views views;
    return views;
}

Engine::GameObject* Root() {
    Views& views = TheViews();
    if (Engine::GameObject* root = views.root.Get()) return root;
    // The old panels were children of the lost root, so their handles are dropped with it.
    views.panels.clear();
    Engine::RectTransform* root = Engine::RectTransform::Create("SimMaxBannerView");
    Engine::Object::DontDestroyOnLoad(root->GetGameObject());
    auto* canvas = root->GetGameObject()->AddComponent<Engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kSortingOrder);
    views.root = Engine::WeakHandle<Engine::GameObject>(root->GetGameObject());
    return root->GetGameObject();
}

Engine::GameObject* MakePanel(const std::string& unit) {
    Engine::RectTransform* panel = Engine::RectTransform::Create("Banner " + unit, Root());
    // With anchors and pivot at the bottom left, the anchored position is the panel's bottom-left
    // corner, which is the form SimBannerRect answers.
    panel->SetAnchors({0, 0}, {0, 0});
    panel->SetPivot({0, 0});
    auto* background = panel->GetGameObject()->AddComponent<Engine::Image>();
    background->SetColor({0.93f, 0.94f, 0.97f, 1});
    // Neither the background nor the label takes touches, so input passes through to the game.
    background->SetRaycastTarget(false);
    Engine::RectTransform* labelRect = Engine::RectTransform::Create("Label", panel);
    labelRect->SetAnchors({0, 0}, {1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto* label = labelRect->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText("Simulated MAX banner");
    label->SetColor({0.12f, 0.12f, 0.16f, 1});
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return panel->GetGameObject();
}

void Place(Engine::GameObject* panel, const Engine::Rect& rect) {
    Engine::RectTransform* transform = Engine::RectTransform::Of(panel);
    transform->SetAnchoredPosition({rect.x, rect.y});
    transform->SetSizeDelta({rect.width, rect.height});
    if (Engine::GameObject* label = panel->Children().empty() ? nullptr : panel->Children().front()) {
        // The label scales with the banner: a panel 100 pixels high gets font size 32.
        if (auto* text = label->GetComponent<Engine::Text>()) text->SetFontSize(static_cast<int>(rect.height * 0.32f));
    }
}

}  // namespace

// Example at density 2 on a 1080 x 1920 safe area at the origin, banner height 50: width 320 gives
// 640 x 100 pixels, so bottom centre is x 220, y 0. The position "10,20" gives x 20 and top 1920 -
// 40 = 1880, hence y 1780. The density must not be zero, as the width is divided by it.
Engine::Rect SimBannerRect(const std::string& position, int widthDp, const Engine::Rect& safeArea, float density) {
    const float width = widthDp > 0 ? static_cast<float>(widthDp) * density : safeArea.width;
    const float height = MaxSdkUtils::GetAdaptiveBannerHeight(width / density) * density;
    float x = 0, y = 0;
    // A text that doesn't yield two numbers is placed at the bottom centre too.
    if (position != MaxBannerController::BottomCenter && std::sscanf(position.c_str(), "%f,%f", &x, &y) == 2) {
        const float top = safeArea.y + safeArea.height - y * density;
        return {safeArea.x + x * density, top - height, width, height};
    }
    return {safeArea.x + (safeArea.width - width) / 2, safeArea.y, width, height};
}

void SyncSimBannerViews() {
    Views& views = TheViews();
    if (!Engine::Player::Current()) {
        views = {};
        return;
    }
    const SimMaxSdk::Recorded& recorded = SimMaxSdk::State();
    for (auto& [unit, handle] : views.panels) {
        Engine::GameObject* panel = handle.Get();
        if (!panel) continue;
        const bool drawn = recorded.bannersShown.count(unit) && recorded.filled.count(unit) &&
                           recorded.bannerPositions.count(unit);
        if (!drawn) panel->SetActive(false);
    }
    for (const std::string& unit : recorded.bannersShown) {
        const auto position = recorded.bannerPositions.find(unit);
        if (position == recorded.bannerPositions.end() || !recorded.filled.count(unit)) continue;
        Engine::GameObject* panel = views.panels[unit].Get();
        if (!panel) {
            panel = MakePanel(unit);
            // Looked up again after MakePanel, because Root() may have cleared the map in between.
            views.panels[unit] = Engine::WeakHandle<Engine::GameObject>(panel);
        }
        const auto width = recorded.bannerWidths.find(unit);
        Place(panel, SimBannerRect(position->second, width == recorded.bannerWidths.end() ? 0 : width->second,
                                   Tools::NativeData::SafeArea(), MaxSdkUtils::GetScreenDensity()));
        panel->SetActive(true);
    }
}

Engine::GameObject* SimBannerViewOf(const std::string& unit) {
    const Views& views = TheViews();
    // Uses find, so that asking about an unknown unit adds no empty entry.
    const auto found = views.panels.find(unit);
    Engine::GameObject* panel = found == views.panels.end() ? nullptr : found->second.Get();
    return panel && panel->ActiveSelf() ? panel : nullptr;
}

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
