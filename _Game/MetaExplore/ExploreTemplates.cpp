/*
 * Builds the object trees for the explore screen, its story tile and its close layer, and the
 * child context that offers the two views. Each view template is a builder lambda that creates the
 * children first, collects pointers to their components, and adds the view component to the root
 * last, so the view is constructed with its parts complete. The screen's fields carry the tile
 * template, from which the view makes its tiles. The close layer is a separate tree, so its
 * button's image reaches the screen's view only through SetCloseButtonImage.
 */
#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/LayoutFitters.h"
#include "Engine/Ui/LayoutGroups.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/ScrollRect.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/CommonComponents/RadialProgressBar.h"
#include "_Game/CommonComponents/RadialRingMesh.h"
#include "_Game/MetaExplore/Explore.h"

namespace Lexaline::Meta::Explore {

namespace {

namespace Parts = Coins::Parts;

const Engine::Color Base{0.11f, 0.13f, 0.20f, 1};
const Engine::Color Overlay{0.16f, 0.19f, 0.29f, 1};
const Engine::Color TileColor{0.24f, 0.28f, 0.40f, 1};
const Engine::Color Ink{0.97f, 0.95f, 0.90f, 1};
const Engine::Color RingBack{1, 1, 1, 0.18f};
const Engine::Color CloseColor{0.98f, 0.76f, 0.28f, 1};

// Takes no touches by default, so that a decorative picture does not catch a tap meant for the
// button under it; a caller that needs touches switches them on again afterwards.
Engine::Image* Picture(Engine::GameObject* on, Engine::Color color) {
    auto* image = on->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

// Every tile carries both the cover and the locked art, and the view switches between them. The
// texts and the ring are created after LockedOverlay, which keeps them from being dimmed by it.
Engine::TemplatePtr StoryItemTemplate() {
    return Engine::MakeTemplate("StoryItem", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Parts::Place("StoryItem", parent, {0.5f, 0.5f}, {320, 320})->GetGameObject();
        StoryItemView::Fields fields;
        fields.canvasGroup = Parts::Group(root);
        Parts::Tile(root, TileColor, 0.12f);
        fields.button = Parts::Button(root);

        // The story's place art (a card's picture, 9:16) with the cards' rounded corners (0.105 of the height).
        constexpr Engine::Vector2 CoverSize{124, 220};
        Engine::GameObject* cover = Parts::Place("Cover", root, {0.5f, 1}, CoverSize, {0, -12})->GetGameObject();
        fields.coverImage = Picture(cover, Engine::Color::White());
        fields.coverImage->SetPreserveAspect(true);
        // The radius is wanted as a share of the height but is passed as a share of the width:
        // 0.105 * 220 / 124 is about 0.186. Changing CoverSize keeps the corners in proportion.
        fields.coverImage->SetMaterial(Engine::RoundedRectMaterial(0.105f * CoverSize.y / CoverSize.x));
        Engine::GameObject* back = Parts::Place("LockedImage", root, {0.5f, 1}, {150, 210}, {0, -16})->GetGameObject();
        fields.lockedImage = Picture(back, Engine::Color{0.36f, 0.40f, 0.55f, 1});
        Engine::GameObject* icon = Parts::Place("LockedIcon", root, {0.5f, 1}, {120, 120}, {0, -60})->GetGameObject();
        fields.lockedIconImage = Picture(icon, Engine::Color::White());
        fields.lockedIconImage->SetPreserveAspect(true);
        fields.lockedOverlay = Parts::Fill("LockedOverlay", root)->GetGameObject();
        // The overlay covers the whole tile, so it must let touches through to the root's button.
        Parts::Tile(fields.lockedOverlay, Engine::Color{0, 0, 0, 0.25f}, 0.12f)->SetRaycastTarget(false);

        Engine::GameObject* title = Parts::Place("Title", root, {0.5f, 0}, {300, 72}, {0, 10})->GetGameObject();
        fields.titleText = Parts::Text(title, 26, true);
        Engine::GameObject* required = Parts::Place("RequiredLevel", root, {0.5f, 0}, {300, 40}, {0, 80})->GetGameObject();
        fields.requiredLevelText = Parts::Text(required, 22);
        required->SetActive(false);

        Engine::GameObject* ring = Parts::Place("ProgressRing", root, {1, 1}, {64, 64}, {-12, -12})->GetGameObject();
        auto* ringImage = Picture(ring, Engine::Color::White());
        // Made inside the builder, so each tile's ring has a material of its own and does not
        // share its settings with the other rings.
        auto ringMaterial =
            std::make_shared<Engine::Material>(Engine::Shader::Find(CommonComponents::RadialRingMesh::ShaderName));
        auto* bar = ring->AddComponent<CommonComponents::RadialProgressBar>(ringImage, ringMaterial);
        bar->SetThickness(0.2f);
        bar->SetBackgroundEnabled(true);
        fields.progressRing = ring->AddComponent<StoryProgressRing>(bar);

        // The fields are copied here; a part assigned to them after this line would not reach the
        // view.
        root->AddComponent<StoryItemView>(fields);
        return root;
    });
}

// Overlay and Content are siblings with a canvas group each, so the content can fade while the
// overlay stays opaque. The base image sits on the root, outside both groups, and is not faded by
// either.
Engine::TemplatePtr ExploreViewTemplate() {
    return Engine::MakeTemplate("MetaExploreView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Parts::Fill("MetaExploreView", parent)->GetGameObject();
        View::Fields fields;
        fields.baseImage = Picture(root, Base);
        fields.baseImage->SetRaycastTarget(true);  // the screen takes every touch under it

        Engine::GameObject* overlay = Parts::Fill("Overlay", root)->GetGameObject();
        fields.overlayCanvasGroup = Parts::Group(overlay);
        fields.overlayImage = Picture(overlay, Overlay);

        Engine::GameObject* content = Parts::Fill("Content", root)->GetGameObject();
        fields.contentCanvasGroup = Parts::Group(content);
        Engine::GameObject* title = Parts::Place("Title", content, {0.5f, 1}, {700, 80}, {0, -110})->GetGameObject();
        fields.titleText = Parts::Text(title, 56, true);
        Engine::GameObject* subtitle =
            Parts::Place("Subtitle", content, {0.5f, 1}, {680, 60}, {0, -190})->GetGameObject();
        fields.subtitleText = Parts::Text(subtitle, 30);

        // From under the subtitle to the bottom: three rows of tiles fit a compact screen too (667 units high).
        Engine::RectTransform* scrollArea = Engine::RectTransform::Create("StoryScroll", content);
        // Anchored to both the top and the bottom edge, so the height follows the screen while the
        // width stays fixed. The offsets below leave 130 free above and 8 below: of 667 units 529
        // remain, and three rows need 3 * 160 + 2 * 20 = 520.
        scrollArea->SetAnchors({0.5f, 0}, {0.5f, 1});
        scrollArea->SetPivot({0.5f, 1});
        scrollArea->SetSizeDelta({350, 0});
        scrollArea->SetOffsetMax({175, -130});
        scrollArea->SetOffsetMin({-175, 8});
        auto* scroll = scrollArea->GetGameObject()->AddComponent<Engine::ScrollRect>();
        Engine::RectTransform* viewport = Parts::Fill("Viewport", scrollArea->GetGameObject());
        viewport->GetGameObject()->AddComponent<Engine::RectMask2D>();
        Engine::RectTransform* list = Engine::RectTransform::Create("StoryList", viewport->GetGameObject());
        // Pinned by its top edge, so the list grows downwards and the first row stays in place
        // when rows are added.
        list->SetAnchors({0.5f, 1}, {0.5f, 1});
        list->SetPivot({0.5f, 1});
        list->SetSizeDelta({350, 0});
        auto* grid = list->GetGameObject()->AddComponent<Engine::GridLayoutGroup>();
        grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(2);
        grid->SetSpacing({20, 20});
        // Two columns take 2 * 160 + 20 = 340 of the list's width of 350, so a larger cell or
        // spacing needs a wider list and scroll area as well.
        grid->SetCellSize({View::PREFERRED_STORY_CELL_SIZE, View::PREFERRED_STORY_CELL_SIZE});
        grid->SetChildAlignment(Engine::TextAnchor::UpperCenter);
        auto* fitter = list->GetGameObject()->AddComponent<Engine::ContentSizeFitter>();
        // Replaces the height of 0 set above by what the grid needs, which gives the scroll its
        // range: six tiles make 520, seven make four rows and 700.
        fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
        scroll->SetViewport(viewport);
        scroll->SetContent(list);
        scroll->SetHorizontal(false);
        scroll->SetVertical(true);
        fields.scrollRect = scroll;
        fields.storyListContainer = list;
        fields.storyItemTemplate = StoryItemTemplate();

        // The screen, its story tiles' rings and its close button take the current place's colours.
        fields.backgroundColors = Parts::Colour(Themes::Role::Backdrop);
        fields.textColors = Parts::Colour(Ink);
        fields.storyRingFillColors = Parts::Colour(Themes::Role::Highlight);
        // Only the opacity of RingBack (0.18) is used; the hue comes from the theme role.
        fields.storyRingBackgroundColors = Parts::Colour(Themes::Role::Soft, RingBack.a);
        // The same role as in the close layer's own table, so the button keeps its colour
        // whichever of the two views paints it.
        fields.closeButtonColors = Parts::Colour(Themes::Role::Highlight);
        root->AddComponent<View>(fields);
        return root;
    });
}

Engine::TemplatePtr ExploreSafeAreaViewTemplate() {
    return Engine::MakeTemplate("MetaExploreSafeAreaView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Parts::Fill("MetaExploreSafeAreaView", parent)->GetGameObject();
        Engine::GameObject* close = Parts::Place("CloseButton", root, {1, 1}, {88, 88}, {-36, -36})->GetGameObject();
        // A corner radius of half the side turns the square into a circle. CloseColor lasts only
        // until the view's Awake paints the image from its colour table.
        Engine::Image* image = Parts::Tile(close, CloseColor, 0.5f);
        BetterComponents::MyButton* button = Parts::Button(close);
        Engine::GameObject* cross = Parts::Fill("Cross", close)->GetGameObject();
        Engine::Icons::Apply(Parts::Text(cross, 44, true)->Label(), Engine::Icon::Close);
        // The cross is a graphic of its own and would stay opaque while the button fades. The
        // glyph component copies the image's opacity in LateUpdate: at a closing progress of 0.4
        // both stand at 0.4.
        cross->AddComponent<CloseButtonGlyph>(image, cross->GetComponent<Engine::Text>());
        root->AddComponent<SafeArea::View>(button, image, Parts::Colour(Themes::Role::Highlight));
        return root;
    });
}

Engine::TemplatePtr MetaExploreContextTemplate(const std::string& name, Engine::TemplatePtr view,
                                               Engine::TemplatePtr safeAreaView, std::optional<short> sortingOrder) {
    // The templates are captured by value because the lambda can run after this function has
    // returned. The component installer is added to the context's own object and also entered in
    // the context's list, which is how the view sources get registered there.
    return Parts::ChildContext(name, sortingOrder,
                               [view, safeAreaView](Engine::GameObject& object, Kovrin::Quillon::ServiceLocator::Context& context) {
                                   context.AddInstaller<MetaExploreInstaller>();
                                   context.ComponentInstallers().emplace_back(
                                       object.AddComponent<MetaExploreComponentInstaller>(view, safeAreaView));
                               });
}

}  // namespace Lexaline::Meta::Explore
