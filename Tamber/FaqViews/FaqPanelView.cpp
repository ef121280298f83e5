/*
 * Builds the panel's object tree once and then keeps it in step with the controller's page. Build
 * makes the header, the pages and the footer with the small helpers above it, gathers the parts
 * that change later and hands them to the view component. From then on data flows one way, from
 * FaqPage through Sync into the parts, and taps flow back as controller calls wrapped by Call. The
 * view keeps a copy of what each list shows, and a rebuild happens when the page differs from that
 * copy.
 */
#include "Tamber/FaqViews/FaqPanelView.h"

#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/LayoutFitters.h"
#include "Engine/Ui/LayoutGroups.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollRect.h"
#include "Tamber/FaqViews/FaqArticleText.h"
#include "Tamber/SafeArea/DuzSafeAreaAdjuster.h"

namespace Kovrin::Tamber::Support::Faq {
namespace {

constexpr Engine::Color kPageColour{0.96f, 0.96f, 0.97f, 1};
constexpr Engine::Color kHeaderColour{0.16f, 0.33f, 0.62f, 1};
constexpr Engine::Color kCardColour{1, 1, 1, 1};
constexpr Engine::Color kInkColour{0.13f, 0.14f, 0.17f, 1};
constexpr Engine::Color kDimInkColour{0.45f, 0.47f, 0.52f, 1};
constexpr Engine::Color kWhite{1, 1, 1, 1};
constexpr Engine::Color kClear{0, 0, 0, 0};
// Heights are in canvas units. On a canvas 1920 units high with no safe-area inset, the pages get
// 1920 - 170 - 200 = 1550, and the article list 1550 - 120 = 1430 below its section title.
constexpr float kHeaderHeight = 170;
constexpr float kFooterHeight = 200;
constexpr float kRowHeight = 150;
constexpr float kSectionTitleHeight = 120;

// Offsets are measured from the anchors: offsetMin moves the lower left corner and offsetMax the
// upper right one, so an inset from the right or top edge is a negative offsetMax.
Engine::RectTransform* Area(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchorMin,
                            Engine::Vector2 anchorMax, Engine::Vector2 offsetMin = {}, Engine::Vector2 offsetMax = {}) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return rect;
}

Engine::GameObject* Fill(const std::string& name, Engine::GameObject* parent) {
    return Area(name, parent, {0, 0}, {1, 1})->GetGameObject();
}

// A radius of 0 leaves the image without a material of its own. For a rounded tile the material's
// fill stays white, and the colour is set on the image as for a plain one.
Engine::Image* Tile(Engine::GameObject* on, Engine::Color colour, float cornerRadius) {
    auto* image = on->AddComponent<Engine::Image>();
    if (cornerRadius > 0) {
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::RoundedRectName));
        material->SetFloat("_CornerRadius", cornerRadius);
        material->SetFloat("_BorderWidth", 0);
        material->SetColor("_FillColor", Engine::Color::White());
        image->SetMaterial(material);
    }
    image->SetColor(colour);
    return image;
}

// Text takes no raycasts by default, so a tap on a caption reaches the button's tile under it;
// ShowBlocks turns them on again for article text.
Engine::Text* Label(Engine::GameObject* on, int size, Engine::Color colour, Engine::TextAnchor alignment,
                    bool bold = false) {
    auto* text = on->AddComponent<Engine::Text>();
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(alignment);
    text->SetFontStyle(bold ? Engine::FontStyle::Bold : Engine::FontStyle::Normal);
    text->SetRaycastTarget(false);
    return text;
}

// The button needs `target` to take raycasts, as that image is what the pointer hits.
template <typename F>
Engine::Button* Press(Engine::GameObject* on, Engine::Image* target, F onClick) {
    auto* button = on->AddComponent<Engine::Button>();
    button->SetTargetGraphic(target);
    button->onClick.AddLambda(std::move(onClick));
    return button;
}

// A header button of `label` at the header's left (x > 0) or right (x < 0) edge.
template <typename F>
Engine::GameObject* HeaderButton(const std::string& name, Engine::GameObject* header, const std::string& label, float x,
                                 F onClick) {
    // The sign of x picks the edge, and x is then the distance from it: 100 lies 100 units in from
    // the left edge, -250 lies 250 units in from the right one.
    const Engine::Vector2 anchor{x > 0 ? 0.0f : 1.0f, 0.5f};
    Engine::RectTransform* rect = Area(name, header, anchor, anchor);
    rect->SetSizeDelta({130, 130});
    rect->SetAnchoredPosition({x, 0});
    Engine::Image* image = Tile(rect->GetGameObject(), {1, 1, 1, 0.16f}, 0.5f);
    Press(rect->GetGameObject(), image, std::move(onClick));
    Label(Fill("Label", rect->GetGameObject()), 64, kWhite, Engine::TextAnchor::MiddleCenter, true)->SetText(label);
    return rect->GetGameObject();
}

// A vertical scroll view filling `parent` below `top` units; returns its content, which grows with its children.
Engine::RectTransform* ScrollList(const std::string& name, Engine::GameObject* parent, float top) {
    Engine::GameObject* view = Area(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, -top})->GetGameObject();
    Tile(view, kClear, 0);  // takes the drags between the rows
    view->AddComponent<Engine::RectMask2D>();
    Engine::RectTransform* content = Engine::RectTransform::Create("Content", view);
    // Anchored and pivoted at the top edge, the content keeps its top in place and grows downwards
    // as rows are added. The zero size delta makes it as wide as the view.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* layout = content->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetPadding({48, 48, 36, 48});
    layout->SetSpacing(24);
    layout->SetChildControlWidth(true);
    // The group sets the children's heights from their preferred ones: a fixed LayoutElement value
    // for a row, the wrapped text's own height for an article block. Without forced expansion, a
    // short list does not stretch its rows.
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    content->GetGameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->AddComponent<Engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    return content;
}

// A row of the main page or of a list: a white card with the text and an arrow.
template <typename F>
void Row(Engine::RectTransform* list, const std::string& name, const std::string& text, F onClick) {
    Engine::GameObject* row = Engine::RectTransform::Create(name, list)->GetGameObject();
    // The list controls its children's heights, so a row has to state its own here; a size set on
    // its rectangle would be overwritten.
    row->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(kRowHeight);
    Press(row, Tile(row, kCardColour, 0.18f), std::move(onClick));
    Label(Area("Label", row, {0, 0}, {1, 1}, {40, 0}, {-110, 0})->GetGameObject(), 44, kInkColour,
          Engine::TextAnchor::MiddleLeft)
        ->SetText(text);
    Label(Area("Arrow", row, {1, 0}, {1, 1}, {-100, 0}, {-30, 0})->GetGameObject(), 54, kDimInkColour,
          Engine::TextAnchor::MiddleCenter)
        ->SetText(">");
}

// Removes the children of `list` from `first` on (hidden at once, destroyed at the end of the frame).
void Clear(Engine::RectTransform* list, std::size_t first = 0) {
    // Works on a copy of the child list, so the loop does not depend on how Destroy changes the
    // original. Hiding matters because the new rows are added in the same frame, while the old
    // ones still exist.
    const auto children = list->GetGameObject()->Children();
    for (std::size_t i = first; i < children.size(); ++i) {
        children[i]->SetActive(false);
        Engine::Object::Destroy(children[i]);
    }
}

// Expects the content made by ScrollList, whose parent carries the ScrollRect. Movement is stopped
// first, or the glide of the last drag would carry the new content away from the top.
void ToTop(Engine::RectTransform* content) {
    if (auto* scroll = content->GetGameObject()->Parent()->GetComponent<Engine::ScrollRect>()) scroll->StopMovement();
    content->SetAnchoredPosition({0, 0});
}

// Wraps a controller operation as a click handler that holds the controller weakly. The locked
// pointer lives until the operation returns, so the controller survives a call that makes its
// owner release the panel, such as closing it.
template <typename Operation>
auto Call(const std::weak_ptr<FaqController>& faq, Operation operation) {
    return [faq, operation = std::move(operation)] {
        if (auto live = faq.lock()) operation(*live);
    };
}

}  // namespace

// The order of creation is also the drawing order among siblings: the background comes first so
// that everything else lies over it. The view component is added last, when all parts it needs
// exist.
FaqPanelView* FaqPanelView::Build(const std::weak_ptr<FaqController>& faq, std::function<void()> pump) {
    Engine::GameObject* root = Engine::GameObject::Create("FaqPanel");
    Engine::RectTransform::Ensure(root);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(FaqSortingOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({FaqCanvasWidth, FaqCanvasHeight});
    // A match of 0 lets the width alone set the scale: a screen 720 pixels wide draws at 720 /
    // 1080, about 0.67. The height in units then varies with the screen's shape, which is why the
    // pages stretch between header and footer.
    scaler->SetMatchWidthOrHeight(0);
    root->AddComponent<Engine::GraphicRaycaster>();

    Parts parts;
    parts.group = root->AddComponent<Engine::CanvasGroup>();
    Tile(Fill("Background", root), kPageColour, 0);
    // The page colour fills the whole screen; the header, pages and footer keep inside the device safe area, above
    // the bottom strip, as the other SDK panels do.
    Engine::GameObject* safe = Fill("SafeArea", root);
    safe->AddComponent<Tools::DuzSafeAreaAdjuster>();

    Engine::GameObject* header = Area("Header", safe, {0, 1}, {1, 1}, {0, -kHeaderHeight}, {0, 0})->GetGameObject();
    Tile(header, kHeaderColour, 0);
    // The title's insets are uneven because one button stands on the left and two on the right.
    parts.headerTitle = Label(Area("Title", header, {0, 0}, {1, 1}, {190, 0}, {-350, 0})->GetGameObject(), 50, kWhite,
                              Engine::TextAnchor::MiddleCenter, true);
    parts.backButton = HeaderButton("BackButton", header, "<", 100, Call(faq, [](FaqController& f) { f.BackButton(); }));
    HeaderButton("RefreshButton", header, "\xE2\x86\xBB", -250, Call(faq, [](FaqController& f) { f.RefreshPage(); }));
    HeaderButton("CloseButton", header, "\xC3\x97", -100, Call(faq, [](FaqController& f) { f.CloseButton(); }));

    // The room for the footer is reserved even while Sync hides the footer, so the pages do not
    // change size with it.
    Engine::GameObject* pages =
        Area("Pages", safe, {0, 0}, {1, 1}, {0, kFooterHeight}, {0, -kHeaderHeight})->GetGameObject();
    parts.mainPage = Fill("MainPage", pages);
    parts.sectionButtons = ScrollList("Sections", parts.mainPage, 0);

    parts.listPage = Fill("ArticleList", pages);
    parts.sectionTitle = Label(Area("SectionTitle", parts.listPage, {0, 1}, {1, 1}, {48, -kSectionTitleHeight}, {-48, 0})
                                   ->GetGameObject(),
                               46, kInkColour, Engine::TextAnchor::MiddleLeft, true);
    parts.articleEntries = ScrollList("Articles", parts.listPage, kSectionTitleHeight);

    parts.articlePage = Fill("ArticlePage", pages);
    parts.articleBlocks = ScrollList("Article", parts.articlePage, 0);
    // The title must be the first child of the article's content: ShowBlocks clears from index 1
    // and relies on index 0 being the title.
    parts.articleTitle =
        Label(Engine::RectTransform::Create("Title", parts.articleBlocks)->GetGameObject(), 52, kInkColour,
              Engine::TextAnchor::UpperLeft, true);

    parts.errorPanel = Fill("ErrorPanel", pages);
    parts.errorText = Label(Area("Text", parts.errorPanel, {0, 0}, {1, 1}, {80, 80}, {-80, -80})->GetGameObject(), 46,
                            kDimInkColour, Engine::TextAnchor::MiddleCenter);

    parts.footer = Area("Footer", safe, {0, 0}, {1, 0}, {0, 0}, {0, kFooterHeight})->GetGameObject();
    Tile(parts.footer, kCardColour, 0);
    Engine::RectTransform* contact = Area("ContactUsButton", parts.footer, {0.5f, 0.5f}, {0.5f, 0.5f});
    contact->SetSizeDelta({760, 130});
    Press(contact->GetGameObject(), Tile(contact->GetGameObject(), kHeaderColour, 0.5f),
          Call(faq, [](FaqController& f) { f.OnContactUsButtonClicked(); }));
    parts.contactUsLabel =
        Label(Fill("Label", contact->GetGameObject()), 44, kWhite, Engine::TextAnchor::MiddleCenter, true);

    auto* view = root->AddComponent<FaqPanelView>(parts, faq, std::move(pump));
    // Brings the parts in line with the page at once; until the first Update, all pages would
    // otherwise be active together.
    view->Sync();
    return view;
}

// Answers delivered by the pump are seen by the controller and drawn by Sync in the same frame.
// The controller is locked just for its own Update and Sync locks it again, so a panel released in
// between leaves Sync with nothing to do.
void FaqPanelView::Update() {
    if (_pump) _pump();
    if (auto faq = _faq.lock()) faq->Update(Engine::Input::BackKeyDown());
    Sync();
}

void FaqPanelView::Sync() {
    auto faq = _faq.lock();
    if (!faq) return;
    const FaqPage& page = faq->Page();
    // Hides by transparency and not by deactivating the root, because an inactive object gets no
    // Update and the pump and the controller would stop while the panel waits for its first page.
    _parts.group->SetAlpha(page.visible ? 1.0f : 0.0f);
    _parts.group->SetBlocksRaycasts(page.visible);
    _parts.group->SetInteractable(page.visible);
    const FaqLocalizationHandler& texts = faq->Localization();
    if (_labelsLocale != texts.Locale && !texts.translationObjects.empty()) {
        // Noted before the lookups, so a table lacking a label is tried once for its locale and
        // does not throw again each frame.
        _labelsLocale = texts.Locale;
        try {
            _parts.headerTitle->SetText(texts.Translate("usdk_help_center_label"));
            _parts.contactUsLabel->SetText(texts.Translate("usdk_get_in_touch_label_saddle_bar"));
        } catch (const FaqLocalizationError&) {
            // A table without the panel's labels leaves them empty; the pages still work.
        }
    }
    using Shown = FaqPage::Shown;
    _parts.backButton->SetActive(page.backButtonVisible);
    _parts.mainPage->SetActive(page.shown == Shown::Main);
    _parts.listPage->SetActive(page.shown == Shown::List);
    _parts.articlePage->SetActive(page.shown == Shown::Article);
    _parts.errorPanel->SetActive(page.shown == Shown::Error);
    _parts.footer->SetActive(page.footerVisible);
    // Only the page being shown is compared and rebuilt. The hidden ones keep their rows, so going
    // back from an article to the same list finds it at its old scroll position.
    switch (page.shown) {
        case Shown::Main: ShowSections(page, *faq); break;
        case Shown::List: ShowEntries(page); break;
        case Shown::Article: ShowBlocks(page); break;
        case Shown::Error: _parts.errorText->SetText(page.title); break;
        case Shown::Nothing: break;
    }
}

void FaqPanelView::ShowSections(const FaqPage& page, FaqController&) {
    std::vector<std::pair<std::int64_t, std::string>> sections;
    for (const auto& s : page.sectionButtons) sections.emplace_back(s.id, s.name);
    // Ids and names are compared together, so a renamed section rebuilds the list as well. On a
    // match the rows and the scroll position stay untouched.
    if (sections == _sections) return;
    _sections = std::move(sections);
    Clear(_parts.sectionButtons);
    for (const auto& [id, name] : _sections) {
        // The handler keeps its own copies of id and name, as _sections is replaced at the next
        // change.
        Row(_parts.sectionButtons, "Section_" + std::to_string(id), name,
            Call(_faq, [id = id, name = name](FaqController& f) { f.LoadArticlesFromSection(id, name); }));
    }
    ToTop(_parts.sectionButtons);
}

void FaqPanelView::ShowEntries(const FaqPage& page) {
    // Set before the comparison, because two sections can have equal entries, for instance none at
    // all, and still differ in title.
    _parts.sectionTitle->SetText(page.title);
    std::vector<std::pair<std::int64_t, std::string>> entries;
    for (const auto& a : page.articleEntries) entries.emplace_back(a.id, a.title);
    if (entries == _entries) return;
    _entries = std::move(entries);
    Clear(_parts.articleEntries);
    for (const HelpCenterArticle& article : page.articleEntries) {
        // The whole article is copied into the handler, so opening it does not depend on the page
        // still holding that entry.
        Row(_parts.articleEntries, "Article_" + std::to_string(article.id), article.title,
            Call(_faq, [article](FaqController& f) { f.LoadIndividualArticle(article); }));
    }
    ToTop(_parts.articleEntries);
}

void FaqPanelView::ShowBlocks(const FaqPage& page) {
    // The title counts too: two articles with equal blocks but different titles must not be taken
    // for the same one. The text component itself serves as the record of the title shown.
    if (page.articleBlocks == _blocks && _parts.articleTitle->GetText() == page.title) return;
    _blocks = page.articleBlocks;
    _parts.articleTitle->SetText(page.title);
    Clear(_parts.articleBlocks, 1);
    for (const std::string& block : _blocks) {
        Engine::GameObject* object = Engine::RectTransform::Create("Block", _parts.articleBlocks)->GetGameObject();
        Engine::Text* text = Label(object, 40, kInkColour, Engine::TextAnchor::UpperLeft);
        // The link component sits on this same object and gets its clicks through the text, which
        // therefore has to take raycasts.
        text->SetRaycastTarget(true);
        text->SetLineSpacing(1.15f);
        auto* links = object->AddComponent<FaqHelpCenterArticleText>(text, [faq = _faq](const std::string& id) {
            if (auto live = faq.lock()) live->Links().HandleLink(id);
        });
        links->SetBlock(block);
    }
    ToTop(_parts.articleBlocks);
}

}  // namespace Kovrin::Tamber::Support::Faq
