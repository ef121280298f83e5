#pragma once
// The scene of the golden-image tests, 360 x 640 pixels: nested canvases (one overriding the sorting order), a
// canvas group at half alpha, sliced and radial-filled images, a rounded panel with a border and a vertical
// gradient, a masked list (a RectMask2D viewport) and a rounded Mask, and wrapped rich text in Latin, Cyrillic and
// Turkish letters. Built by the headless test and by the window program, so both draw the same picture.

#include "Engine/Graphics/Mask.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Ui/CanvasGroup.h"
#include "tests/engine_graphics/GraphicsTestSupport.h"

namespace GraphicsTests {

constexpr int SceneWidth = 360;
constexpr int SceneHeight = 640;

// Tints the vertices from `top` at the rectangle's top to `bottom` at its bottom.
class VerticalGradient final : public Component, public IMeshModifier {
public:
    Color top = Color::White(), bottom = Color::White();
    void ModifyMesh(VertexHelper& vh) override {
        for (int i = 0; i < vh.CurrentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            const float t = v.uv1.y;
            const Color base = ToColor(v.color);
            const Color tint{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                             bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t};
            v.color = ToColor32({base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a});
            vh.SetUIVertex(v, i);
        }
    }
};

inline MaterialPtr RoundedMaterial(float radius, float border, Color fill, Color borderColor) {
    auto m = std::make_shared<Material>(Shader::Find(Shader::RoundedRectName));
    m->SetFloat("_CornerRadius", radius);
    m->SetFloat("_BorderWidth", border);
    m->SetColor("_FillColor", fill);
    m->SetColor("_BorderColor", borderColor);
    return m;
}

inline void BuildGoldenScene() {
    Canvas* canvas = MakeCanvas("Main");
    GameObject* root = canvas->GetGameObject();

    // A nested canvas drawn last by its sorting order although it is the first child.
    RectTransform* overlayRect = MakeRect("Overlay", root, {200, 470}, {140, 150});
    Canvas* overlay = overlayRect->GetGameObject()->AddComponent<Canvas>();
    overlay->SetOverrideSorting(true);
    overlay->SetSortingOrder(5);
    MakeImage("OverlayTint", overlayRect->GetGameObject(), {0, 0}, {140, 150}, {0.95f, 0.3f, 0.4f, 0.6f});

    MakeImage("Background", root, {10, 10}, {340, 620}, {0.12f, 0.16f, 0.24f, 1});

    // Rounded panel with a border and a vertical gradient.
    Image* panel = MakeImage("Panel", root, {20, 480}, {200, 140}, Color::White());
    panel->SetMaterial(RoundedMaterial(0.2f, 0.05f, {0.25f, 0.55f, 0.95f, 1}, {1, 0.85f, 0.2f, 1}));
    auto* gradient = panel->GetGameObject()->AddComponent<VerticalGradient>();
    gradient->top = {1, 1, 1, 1};
    gradient->bottom = {0.45f, 0.45f, 0.6f, 1};

    // Sliced image: the 6-pixel frame keeps its width, the centre stretches.
    Image* sliced = MakeImage("Sliced", root, {20, 400}, {150, 60}, Color::White());
    sliced->SetSprite(FramedSprite(64, 6, {240, 240, 240, 255}, {60, 170, 90, 255}));
    sliced->SetType(Image::Type::Sliced);

    // Radial fills: a 360 about the centre, a 180 about the bottom edge, a 90 about a corner.
    Image* radial = MakeImage("Radial360", root, {190, 380}, {80, 80}, {0.95f, 0.6f, 0.1f, 1});
    radial->SetType(Image::Type::Filled);
    radial->SetFillMethod(FillMethod::Radial360);
    radial->SetFillOrigin(static_cast<int>(Origin360::Top));
    radial->SetFillAmount(0.7f);
    Image* half = MakeImage("Radial180", root, {280, 400}, {60, 40}, {0.5f, 0.9f, 0.9f, 1});
    half->SetType(Image::Type::Filled);
    half->SetFillMethod(FillMethod::Radial180);
    half->SetFillAmount(0.4f);
    half->SetFillClockwise(false);
    Image* quarter = MakeImage("Radial90", root, {280, 340}, {50, 50}, {0.8f, 0.5f, 0.95f, 1});
    quarter->SetType(Image::Type::Filled);
    quarter->SetFillMethod(FillMethod::Radial90);
    quarter->SetFillAmount(0.5f);

    // A list in a clipped viewport: rows beyond the viewport are cut off.
    RectTransform* viewport = MakeRect("Viewport", root, {20, 200}, {160, 120});
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    MakeImage("ViewportBack", viewport->GetGameObject(), {0, 0}, {160, 120}, {0.2f, 0.22f, 0.3f, 1});
    for (int i = 0; i < 6; ++i) {
        const float y = 120 - 10 - 32.0f * static_cast<float>(i + 1) + 22;
        Image* row = MakeImage("Row" + std::to_string(i), viewport->GetGameObject(), {8, y - 12}, {190, 28},
                               i % 2 ? Color{0.35f, 0.4f, 0.55f, 1} : Color{0.45f, 0.5f, 0.7f, 1});
        RectTransform* label = MakeRect("Label", row->GetGameObject(), {6, 0}, {170, 28});
        Text* text = label->GetGameObject()->AddComponent<Text>();
        text->SetFontSize(14);
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetText("Row " + std::to_string(i + 1));
    }

    // A rounded mask: the square picture inside shows only within the rounded shape.
    Image* maskShape = MakeImage("RoundMask", root, {200, 200}, {120, 120}, Color::White());
    maskShape->SetMaterial(RoundedMaterial(0.5f, 0, Color::White(), Color::Clear()));
    maskShape->GetGameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    Image* picture = MakeImage("Picture", maskShape->GetGameObject(), {-20, -20}, {160, 160}, Color::White());
    picture->SetSprite(FramedSprite(64, 16, {250, 200, 60, 255}, {120, 60, 200, 255}));

    // Half-transparent group over part of the list.
    RectTransform* faded = MakeRect("Faded", root, {20, 140}, {320, 40});
    faded->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeImage("FadedBar", faded->GetGameObject(), {0, 0}, {320, 40}, {1, 1, 1, 1});
    // A group at alpha 0 hides its subtree entirely.
    RectTransform* hidden = MakeRect("Hidden", root, {20, 140}, {320, 40});
    hidden->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    MakeImage("HiddenBar", hidden->GetGameObject(), {0, 0}, {320, 40}, {1, 0, 0, 1});

    // Wrapped rich text in three scripts.
    RectTransform* textRect = MakeRect("Paragraph", root, {20, 20}, {320, 110});
    Text* paragraph = textRect->GetGameObject()->AddComponent<Text>();
    paragraph->SetFontSize(16);
    paragraph->SetText(
        "Lexaline <b>words</b> and <color=#FFB040>Привет, мир!</color> "
        "<i>İstanbul'da çığ düştü, şöyle güzel</i> <size=22>ÇĞİÖŞÜ</size> end.");
    paragraph->SetColor({0.92f, 0.94f, 0.98f, 1});

    Canvas::ForceUpdateCanvases();
}

}  // namespace GraphicsTests
