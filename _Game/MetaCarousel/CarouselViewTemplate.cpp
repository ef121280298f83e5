/*
 * Builds the place popup and its card as object trees in code and collects pointers to the pieces
 * that the view and the card use later. Small helpers each put one kind of part on a rect, and the
 * two builders chain them, with later siblings lying above earlier ones. Colours take a separate
 * path: the configuration yields pairs of place index and palette number, a palette number becomes
 * a set of colours, and these go into per-place maps, some for the card and some for the view.
 * Order matters where one component looks up or wraps another, such as image before button.
 */
#include "_Game/MetaCarousel/CarouselViewTemplate.h"

#include <array>
#include <memory>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Mask.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/LayoutFitters.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollRect.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/ProgressBar.h"
#include "_Game/Meta/Data.h"
#include "_Game/MetaWidgets/PageIndicator.h"
#include "_Game/MetaWidgets/PlaceCard.h"
#include "_Game/Utilities/RectLayout.h"

namespace Lexaline::Meta::Popup {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Utilities::Centred;

// The card's size in canvas units. The mask and glow radii are worked out from these two values,
// so a new size carries through to the rounding.
constexpr float CardWidth = 224;
constexpr float CardHeight = 336;
// The card's corner radius: the border constants' default (a fraction of the card's height).
constexpr float CardCornerRadius = 0.105f * CardHeight;

// Ties the rect to its parent's corners, so it follows the parent's size. A positive inset shrinks
// it on each side and a negative one lets it stick out: -12 on the 224 x 336 card gives 248 x 360.
RectTransform* Stretched(const std::string& name, GameObject* parent, float inset = 0) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
    return rect;
}

// Touches are off unless asked for, so a decorative image does not swallow taps and drags meant
// for what lies beneath it.
Engine::Image* Picture(RectTransform* rect, Color color, bool takesTouches = false) {
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(takesTouches);
    return image;
}

// Makes a new material on each call, because the radius is stored in the material and a shared one
// would change the rounding of other images too. The radius is a fraction of the rect, not canvas
// units.
Engine::Image* Rounded(RectTransform* rect, Color color, float cornerRadius, bool takesTouches = false) {
    Engine::Image* image = Picture(rect, color, takesTouches);
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::RoundedRectName));
    material->SetFloat("_CornerRadius", cornerRadius);
    image->SetMaterial(material);
    return image;
}

// Adds the engine text first, since MyText wraps that very component. The text ignores touches, so
// a label lying on a button does not block it.
BetterComponents::MyText* Label(RectTransform* rect, int fontSize, Engine::FontStyle style,
                                Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
    GameObject* on = rect->GetGameObject();
    auto* text = on->AddComponent<Engine::Text>();
    text->SetFontSize(fontSize);
    text->SetFontStyle(style);
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    return on->AddComponent<BetterComponents::MyText>(text);
}

// The image must already be on the rect: it is looked up here once, and without it the button gets
// no target graphic. Call Picture or Rounded before this.
BetterComponents::MyButton* Button(RectTransform* rect) {
    GameObject* on = rect->GetGameObject();
    auto* engineButton = on->AddComponent<Engine::Button>();
    if (auto* image = on->GetComponent<Engine::Image>()) engineButton->SetTargetGraphic(image);
    return on->AddComponent<BetterComponents::MyButton>(engineButton);
}

Engine::CanvasGroup* Group(RectTransform* rect) { return rect->GetGameObject()->AddComponent<Engine::CanvasGroup>(); }

// The popup's colours of one card palette.
struct PaletteColors {
    // The palettes below fill these fields by position. Since they share one type, a reordered or
    // inserted field would still compile and silently shift the colours.
    Color text, overlay, closeButton, pageIndicator, selectActive, selectActiveText, selectInactive, selectInactiveText,
        cardGlow, borderA, borderB;
};

// A palette number without its own case gets the neutral placeholder colours, so a new palette in
// the configuration still gives a complete set.
PaletteColors ColorsOfPalette(int palette) {
    const Color white = Color::White();
    const Color dimWhite{1, 1, 1, 0.4f};
    const Color inactive{1, 1, 1, 0.16f};
    const Color inactiveText{1, 1, 1, 0.55f};
    switch (palette) {
        case 1:  // harbour: deep sea blue and warm lantern light
            return {white, {0.05f, 0.13f, 0.24f, 1}, white, dimWhite, {0.98f, 0.74f, 0.3f, 1},
                    {0.1f, 0.12f, 0.2f, 1}, inactive, inactiveText, {0.98f, 0.8f, 0.45f, 1},
                    {0.99f, 0.85f, 0.55f, 1}, {0.45f, 0.75f, 0.95f, 1}};
        case 2:  // forest: dark green and fresh leaves
            return {white, {0.06f, 0.16f, 0.1f, 1}, white, dimWhite, {0.6f, 0.86f, 0.42f, 1},
                    {0.07f, 0.16f, 0.08f, 1}, inactive, inactiveText, {0.72f, 0.95f, 0.55f, 1},
                    {0.8f, 0.95f, 0.6f, 1}, {0.35f, 0.7f, 0.45f, 1}};
        case 3:  // mountains: dusk violet and ice
            return {white, {0.12f, 0.11f, 0.22f, 1}, white, dimWhite, {0.66f, 0.8f, 1, 1},
                    {0.1f, 0.1f, 0.22f, 1}, inactive, inactiveText, {0.75f, 0.85f, 1, 1},
                    {0.85f, 0.92f, 1, 1}, {0.6f, 0.55f, 0.95f, 1}};
        default:  // the placeholder
            return {white, {0.1f, 0.11f, 0.15f, 1}, white, dimWhite, {0.9f, 0.9f, 0.9f, 1},
                    {0.1f, 0.1f, 0.12f, 1}, inactive, inactiveText, {1, 1, 1, 1}, white, white};
    }
}

// Every shipped place index with its palette (only the placeholder when the configuration cannot be read).
std::vector<std::pair<int, int>> ShippedPalettes() {
    // The result is never empty. A missing text, a failed read, or a configuration without places
    // all end in the single pair (0, 0), which leads to the placeholder colours. The text is
    // loaded and parsed again on each call.
    std::vector<std::pair<int, int>> palettes;
    std::string problem;
    std::optional<Data::StoryConfig> config;
    if (const auto text = Engine::Resources::LoadText(Data::CONFIG_PATH))
        config = Data::ReadConfig(text->text, problem);
    // Stories, the entries and their place lists can each be null; such gaps are skipped and the
    // remaining places still count.
    if (config && config->Stories)
        for (const auto& story : *config->Stories)
            if (story && story->Places)
                for (const auto& place : *story->Places)
                    if (place) palettes.emplace_back(place->Index, place->Palette);
    if (palettes.empty()) palettes.emplace_back(0, 0);
    return palettes;
}

// Fills the card's own colour maps. The border's glow reuses the card glow colour, and the tint is
// white for each place whatever its palette.
void FillCardColors(PlaceCard::Parts& parts) {
    for (const auto& [place, palette] : ShippedPalettes()) {
        const PaletteColors c = ColorsOfPalette(palette);
        parts.cardGlowColors.Set(place, c.cardGlow);
        parts.borderGradientAColors.Set(place, c.borderA);
        parts.borderGradientBColors.Set(place, c.borderB);
        parts.borderGlowColors.Set(place, c.cardGlow);
        parts.borderTintColors.Set(place, Color::White());
    }
}

}  // namespace

// Handles the palette fields that belong to the view; glow and border colours go to the card
// through FillCardColors. Both walk the same list, so card and view agree on a place's palette.
void FillShippedPlaceColors(CarouselView::Parts& parts) {
    for (const auto& [place, palette] : ShippedPalettes()) {
        const PaletteColors c = ColorsOfPalette(palette);
        parts.textColors.Set(place, c.text);
        parts.overlayColors.Set(place, c.overlay);
        parts.closeButtonColors.Set(place, c.closeButton);
        parts.pageIndicatorColors.Set(place, c.pageIndicator);
        parts.selectButtonActiveColors.Set(place, c.selectActive);
        parts.selectButtonActiveTextColors.Set(place, c.selectActiveText);
        parts.selectButtonInactiveColors.Set(place, c.selectInactive);
        parts.selectButtonInactiveTextColors.Set(place, c.selectInactiveText);
    }
}

// The parts are collected in a local struct while the objects are made, then moved into the
// PlaceCard component at the end.
Engine::TemplatePtr PlaceCardTemplate() {
    return Engine::MakeTemplate("PlaceCard", [](GameObject* parent) {
        RectTransform* root = Centred("PlaceCard", parent, {CardWidth, CardHeight});
        GameObject* card = root->GetGameObject();
        PlaceCard::Parts parts;
        // The glow around the card, its corners concentric with the card's.
        parts.glowImage = Rounded(Stretched("Glow", card, -12), {1, 1, 1, 0}, (CardCornerRadius + 12) / (CardWidth + 24));
        // Artwork that must be clipped goes under this container. Glow, border and lock images are
        // children of the card itself and stay outside the mask.
        RectTransform* container = Stretched("BackgroundContainer", card);
        // Clips the artwork, which the parallax enlarges past the card, to the card's rounded shape (the card keeps
        // its corner radius in step with the border's).
        auto* shape = container->GetGameObject()->AddComponent<Engine::Image>();
        // The radius is passed as a fraction of the width: 0.105 * 336 = 35.28 units, and 35.28 /
        // 224 = 0.1575. The glow above is 12 units larger on each side, so it uses 47.28 / 248,
        // about 0.191.
        shape->SetMaterial(Engine::RoundedRectMaterial(CardCornerRadius / CardWidth));
        shape->SetRaycastTarget(false);
        // The mask takes its shape from the image just added on the same object. That image serves
        // as the outline only and is not drawn itself.
        container->GetGameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
        parts.backgroundImage = Picture(Stretched("BackgroundImage", container->GetGameObject()), Color::White());
        parts.frameImage = Picture(Stretched("FrameImage", container->GetGameObject()), Color::White());
        // The border shader draws its band inside the card's rounded outline, over the artwork and its dimming.
        parts.inlineBorderImage = Picture(Stretched("InlineBorder", card), Color::White());
        // Kept in the parts, not set on the border image here. It is created inside the builder,
        // so one built card does not share it with another.
        parts.inlineBorderMaterial =
            std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::InlineBorderName));
        parts.lockedImage = Picture(Stretched("Locked", card), Color::White());
        parts.lockedIconImage = Picture(Centred("LockedIcon", card, {96, 96}), Color::White());
        // Two materials from one shader, so that the plain and the dimmed look can hold different
        // values at the same time.
        parts.roundedImageMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("UI/RoundedMask"));
        parts.roundedDimMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("UI/RoundedMask"));
        // Must come before the move below, which empties the local parts.
        FillCardColors(parts);
        card->AddComponent<PlaceCard>()->SetParts(std::move(parts));
        return card;
    });
}

// Objects are created back to front. The returned parts are plain pointers into the tree, so they
// are useful only as long as its objects exist.
CarouselViewTree BuildCarouselViewTree(GameObject* parent) {
    CarouselViewTree tree;
    // A reference into the returned tree, so whatever is assigned through p reaches the caller.
    CarouselView::Parts& p = tree.parts;
    RectTransform* rootRect = Stretched("MetaPopupView", parent);
    GameObject* root = rootRect->GetGameObject();
    tree.root = root;
    const Color white = Color::White();
    const Color clear{1, 1, 1, 0};

    // The tinted backdrop in its own fade group.
    RectTransform* overlay = Stretched("Overlay", root);
    // Backdrop and popup have sibling groups, so one can fade without the other. The groups for
    // the place information, the toggle and the select button sit inside the popup's and fade
    // within it.
    p.overlayCanvasGroup = Group(overlay);
    p.overlayImage = Picture(Stretched("Backdrop", overlay->GetGameObject()), Color::Black(), true);

    RectTransform* popup = Stretched("Popup", root);
    p.popupCanvasGroup = Group(popup);
    GameObject* popupObject = popup->GetGameObject();

    // Cards: the scroll view spans the screen's width; its content starts at the viewport's left edge.
    p.cardHolderRoot = Centred("CardHolder", popupObject, {0, 380}, {0, 118});
    // With anchors at the parent's left and right edges, the width of 0 given above means exactly
    // the parent's width. The height of 380 and the upward shift of 118 are kept.
    p.cardHolderRoot->SetAnchors({0, 0.5f}, {1, 0.5f});
    RectTransform* scroll = Stretched("ScrollView", p.cardHolderRoot->GetGameObject());
    Picture(scroll, clear, true);  // takes the drags between the cards
    p.scrollRect = scroll->GetGameObject()->AddComponent<Engine::ScrollRect>();
    p.scrollRect->SetHorizontal(true);
    p.scrollRect->SetVertical(false);
    p.scrollRect->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    p.scrollRect->SetInertia(false);
    // Has no view yet; the caller links it with SetView once the view component exists.
    tree.snapHelper = scroll->GetGameObject()->AddComponent<ScrollSnapHelper>();
    RectTransform* viewport = Stretched("Viewport", scroll->GetGameObject());
    p.scrollRect->SetViewport(viewport);
    p.content = RectTransform::Create("Content", viewport->GetGameObject());
    // Anchor and pivot both lie on the left edge, so position 0 shows the start of the content and
    // a larger width extends it to the right only. The anchors also keep it as tall as the
    // viewport.
    p.content->SetAnchors({0, 0}, {0, 1});
    p.content->SetPivot({0, 0.5f});
    p.content->SetSizeDelta({375, 0});
    p.content->SetAnchoredPosition({0, 0});
    p.scrollRect->SetContent(p.content);
    // Only the template is stored; no card is created at this point.
    p.placeCardTemplate = PlaceCardTemplate();

    // The page indicator under the cards, clipping its spare segments.
    p.pageIndicatorRoot = Centred("PageIndicator", popupObject, {160, 4}, {0, -90});
    p.pageIndicatorRoot->GetGameObject()->AddComponent<Engine::RectMask2D>();
    RectTransform* segments = Stretched("Container", p.pageIndicatorRoot->GetGameObject());
    p.pageIndicator = p.pageIndicatorRoot->GetGameObject()->AddComponent<PageIndicator>();
    p.pageIndicator->SetContainer(segments);
    // Equal to the height of the indicator's rect above, which clips its contents; a taller
    // segment would be cut off.
    p.pageIndicator->SetSegmentHeight(4);

    // The place information.
    RectTransform* info = Stretched("PlaceInfo", popupObject);
    p.placeInfoCanvasGroup = Group(info);
    GameObject* infoObject = info->GetGameObject();
    p.titleRoot = Centred("Title", infoObject, {335, 40}, {0, -130});
    p.titleText = Label(p.titleRoot, 26, Engine::FontStyle::Bold);
    p.descriptionMaskRoot = Centred("DescriptionMask", infoObject, {315, 44}, {0, -174});
    // Moves the pivot to the top edge so that a change of height extends the box downwards. The
    // position must change with it: the centre was at -174 and half the height is 22, so the top
    // edge is at -174 + 22 = -152 and the box stays where it was.
    p.descriptionMaskRoot->SetPivot({0.5f, 1});
    p.descriptionMaskRoot->SetAnchoredPosition({0, -152});
    p.descriptionMaskRoot->GetGameObject()->AddComponent<Engine::RectMask2D>();
    RectTransform* description = RectTransform::Create("Description", p.descriptionMaskRoot->GetGameObject());
    description->SetAnchors({0, 1}, {1, 1});
    description->SetPivot({0.5f, 1});
    // Much taller than the 44-unit mask, so long text is laid out in full and the mask shows its
    // beginning. The top anchor keeps the first line in view.
    description->SetSizeDelta({0, 400});
    p.descriptionText = Label(description, 16, Engine::FontStyle::Normal, Engine::TextAnchor::UpperCenter);
    // Stretched over the mask, so the tap area follows the mask's size. The text below it takes no
    // touches.
    RectTransform* tap = Stretched("DescriptionTap", p.descriptionMaskRoot->GetGameObject());
    Picture(tap, clear, true);
    p.descriptionTapButton = Button(tap);
    p.descriptionTapButton->SetPressScaleEnabled(false);

    RectTransform* readMore = Centred("ReadMore", infoObject, {160, 26}, {0, -210});
    p.readMoreCanvasGroup = Group(readMore);
    // Invisible, but needed: it catches the touches and becomes the button's target graphic, so it
    // has to precede the button.
    Picture(readMore, clear, true);
    p.readMoreButton = Button(readMore);
    p.readMoreText = Label(Stretched("ReadMoreText", readMore->GetGameObject()), 15, Engine::FontStyle::Bold);

    // The fade group sits on a wrapper around the button, which leaves the button's own object
    // free for its image and press handling.
    RectTransform* selectGroup = Centred("SelectButtonGroup", infoObject, {220, 56}, {0, -272});
    p.selectButtonCanvasGroup = Group(selectGroup);
    RectTransform* select = Stretched("SelectButton", selectGroup->GetGameObject());
    p.selectButtonImage = Rounded(select, white, 0.5f, true);
    p.selectButton = Button(select);
    p.selectButtonText = Label(Stretched("SelectText", select->GetGameObject()), 20, Engine::FontStyle::Bold);

    // The bar at -170 and the text at -196 share the space of the description mask, which spans
    // -152 to -196, so showing both at once would overlap them.
    RectTransform* locked = Stretched("LockedInfo", infoObject);
    p.lockedInfoContainer = locked->GetGameObject();
    RectTransform* barBack = Centred("ProgressBar", p.lockedInfoContainer, {240, 12}, {0, -170});
    Rounded(barBack, {1, 1, 1, 0.16f}, 0.5f);
    RectTransform* fill = RectTransform::Create("Fill", barBack->GetGameObject());
    // Fixed to the bar's left edge with 2 units of margin. Both x offsets are 2, so the width
    // starts at 0 and the bar is empty; the height is 12 - 2 - 2 = 8.
    fill->SetAnchors({0, 0}, {0, 1});
    fill->SetPivot({0, 0.5f});
    fill->SetOffsetMin({2, 2});
    fill->SetOffsetMax({2, -2});
    Rounded(fill, white, 0.5f);
    p.progressBar = barBack->GetGameObject()->AddComponent<CommonComponents::ProgressBar>(barBack, fill);
    p.levelsLeftText = Label(Centred("LevelsLeft", p.lockedInfoContainer, {315, 28}, {0, -196}), 16,
                             Engine::FontStyle::Normal);

    // The new-place caption over the title (the unlock opening).
    RectTransform* caption = Centred("UnlockedCaption", popupObject, {335, 40}, {0, -130});
    p.unlockedTextCanvasGroup = Group(caption);
    // The caption is hidden twice, by zero alpha and by the inactive object below, so showing it
    // takes both activating it and raising the alpha. It covers the same 335 x 40 area as the
    // title.
    p.unlockedTextCanvasGroup->SetAlpha(0);
    p.unlockedText = Label(Stretched("UnlockedText", caption->GetGameObject()), 24, Engine::FontStyle::Bold);
    caption->GetGameObject()->SetActive(false);

    // The transitions' full-screen covers and the input block, above everything and hidden.
    for (auto [name, image] : std::array<std::pair<const char*, Engine::Image**>, 3>{
             {{"RevealOverlay", &p.revealOverlay},
              {"FrontCloseOverlay", &p.frontCloseOverlay},
              {"ForegroundCover", &p.foregroundCover}}}) {
        *image = Picture(Stretched(name, root), {0, 0, 0, 0});
        (*image)->GetGameObject()->SetActive(false);
    }
    // Made last, so it lies above the covers too. Unlike them it takes touches: while active, its
    // clear image catches input across the whole popup.
    RectTransform* block = Stretched("InputBlock", root);
    Picture(block, clear, true);
    p.inputBlock = block->GetGameObject();
    // Starts inactive, as otherwise the popup could not be touched from the outset.
    p.inputBlock->SetActive(false);

    FillShippedPlaceColors(p);
    return tree;
}

}  // namespace Lexaline::Meta::Popup
