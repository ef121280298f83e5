// The shipped view templates of the language selector, laid out on the half-scale design (750 units wide): the scrim,
// a clear full-screen panel with the titles, the list of language buttons in a scroll area, the other-languages toggle
// and Continue, all in the current place's theme colours; and the close overlay of the settings family.

#include <string>

#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Widgets/Button.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/MainMenu/LanguageSelector/LanguageSelector.h"

namespace Lexaline::MainMenu::LanguageSelector {

namespace {

using namespace Coins::Parts;
using BetterComponents::MyText;

using Themes::Role;

// The colours the parts are drawn in until their view paints them for the current place.
const Engine::Color Unselected{0.18f, 0.40f, 0.58f, 1};
const Engine::Color Subtle{0.78f, 0.82f, 0.86f, 1};
// The opacity of an unselected language's backing, a light veil over the place's backdrop.
constexpr float UnselectedAlpha = 0.18f;
constexpr float ButtonHeight = 68;
constexpr float ButtonGap = 12;
// The list holds the seven languages and the other-languages toggle between the top ones and the rest.
constexpr float ListSlots = 8;

MyText* Localized(Engine::GameObject* on, const std::string& key, int fontSize, bool bold = false) {
    MyText* text = Text(on, fontSize, bold);
    text->SetIsLocalizable(true);
    text->SetLocalizeOnStart(true);
    text->SetTextWithLocalizationKey(key);
    return text;
}

Components::LanguageButton* BuildLanguageButton(Engine::GameObject* container) {
    Engine::GameObject* object =
        Place("LanguageButton", container, {0.5f, 1}, {600, ButtonHeight})->GetGameObject();
    Components::LanguageButton::Fields fields;
    fields.canvasGroup = Group(object);
    fields.buttonImage = Tile(object, Unselected, 0.3f);
    fields.buttonText = Text(Fill("Label", object)->GetGameObject(), 32, true);
    Engine::GameObject* check = Place("Checkmark", object, {1, 0.5f}, {56, 56}, {-24, 0})->GetGameObject();
    Engine::Icons::Apply(Text(check, 40)->Label(), Engine::Icon::Check);
    fields.checkmarkObject = check;
    fields.unselectedBackgroundColors = Colour(Role::Panel, UnselectedAlpha);
    fields.unselectedTextColors = Colour(Role::Soft);
    fields.selectedBaseColorOverrides = Colour(Role::Accent);
    fields.selectedBorderColorOverrides = Colour(Role::Accent);
    auto* engineButton = object->AddComponent<Engine::Button>();
    engineButton->SetTargetGraphic(fields.buttonImage);
    return object->AddComponent<Components::LanguageButton>(engineButton, std::move(fields));
}

}  // namespace

Engine::TemplatePtr LanguageSelectorViewTemplate() {
    return Engine::MakeTemplate("LanguageSelectorView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Fill("LanguageSelectorView", parent)->GetGameObject();
        View::Fields fields;
        Engine::GameObject* tint = Fill("Tint", root)->GetGameObject();
        fields.baseImage = tint->AddComponent<Engine::Image>();
        fields.tintCanvasGroup = Group(tint);
        Engine::GameObject* content = Fill("Content", root)->GetGameObject();
        // The full-screen panel takes the taps and is clear: the place's backdrop shows through the scrim.
        content->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0});
        fields.contentCanvasGroup = Group(content);
        Engine::GameObject* viewParent = Fill("ViewParent", content)->GetGameObject();
        fields.viewParent = Engine::RectTransform::Of(viewParent);
        fields.titleText = Localized(Place("Title", viewParent, {0.5f, 1}, {640, 90}, {0, -340})->GetGameObject(),
                                     "lexaline_language_title", 56, true);
        fields.ftueTitleText = Localized(Place("FtueTitle", viewParent, {0.5f, 1}, {640, 90}, {0, -300})->GetGameObject(),
                                         "lexaline_language_ftue_title", 52, true);
        fields.ftueSubTitleText = Localized(
            Place("FtueSubtitle", viewParent, {0.5f, 1}, {640, 70}, {0, -390})->GetGameObject(),
            "lexaline_language_ftue_subtitle", 30);
        fields.ftueTitleText->GetGameObject()->SetActive(false);
        fields.ftueSubTitleText->GetGameObject()->SetActive(false);
        fields.textColors = Colour(Role::OnAccent);
        fields.titleColors = Colour(Role::OnAccent);
        fields.dividerImage = Tile(Place("Divider", viewParent, {0.5f, 1}, {600, 4}, {0, -480})->GetGameObject(), Subtle, 0.5f);
        fields.dividerColors = Colour(Role::Soft);

        // The list: the top entries and the toggle show at first; the others come in below them when the panel slides
        // up.
        Engine::GameObject* list =
            Place("Languages", viewParent, {0.5f, 1}, {640, ListSlots * (ButtonHeight + ButtonGap) + ButtonGap}, {0, -500})
                ->GetGameObject();
        fields.buttonsBackgroundImage = Tile(list, {0, 0, 0, 0.15f}, 0.05f);
        fields.buttonsBackgroundImage->SetEnabled(false);
        auto* scroll = list->AddComponent<Engine::ScrollRect>();
        Engine::RectTransform* container = Fill("Container", list);
        scroll->SetContent(container);
        scroll->SetHorizontal(false);
        fields.languageScrollRect = scroll;
        fields.languageButtonsContainer = container;
        fields.languageButtonTemplate = &BuildLanguageButton;
        fields.buttonSpacing = (ButtonHeight + ButtonGap) * 0.5f;

        Engine::GameObject* other =
            Place("OtherLanguagesButton", container->GetGameObject(), {0.5f, 1}, {600, ButtonHeight})->GetGameObject();
        other->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0});
        Components::OtherLanguagesButton::Fields otherFields;
        otherFields.buttonText =
            Localized(Place("Label", other, {0.5f, 0.5f}, {480, 70}, {-30, 0})->GetGameObject(), "lexaline_language_other", 32);
        Engine::GameObject* arrow = Place("Arrow", other, {1, 0.5f}, {56, 56}, {-40, 0})->GetGameObject();
        MyText* arrowLabel = Text(arrow, 56, true);
        Engine::Icons::Apply(arrowLabel->Label(), Engine::Icon::ChevronRight);  // turned down while the list is open
        otherFields.arrowImage = Engine::RectTransform::Of(arrow);
        otherFields.arrowGraphic = arrowLabel->Label();
        otherFields.foregroundColors = Colour(Role::OnAccent);
        auto* otherButton = other->AddComponent<Engine::Button>();
        otherButton->SetTargetGraphic(other->GetComponent<Engine::Image>());
        fields.otherLanguagesButton = other->AddComponent<Components::OtherLanguagesButton>(otherButton, std::move(otherFields));

        Engine::GameObject* proceed = Place("ContinueButton", content, {0.5f, 0}, {600, 110}, {0, 120})->GetGameObject();
        Components::ContinueButton::Fields continueFields;
        continueFields.continueButtonImage = Tile(proceed, {0.12f, 0.66f, 0.24f, 1}, 0.3f);
        continueFields.continueButtonText =
            Localized(Fill("Label", proceed)->GetGameObject(), "lexaline_language_continue", 40, true);
        continueFields.buttonBackgroundColors = Colour(Role::Accent);
        continueFields.buttonTextColors = Colour(Role::OnAccent);
        auto* continueButton = proceed->AddComponent<Engine::Button>();
        continueButton->SetTargetGraphic(continueFields.continueButtonImage);
        fields.continueButton = proceed->AddComponent<Components::ContinueButton>(continueButton, std::move(continueFields));

        root->AddComponent<View>(std::move(fields));
        return root;
    });
}

Engine::TemplatePtr LanguageSelectorSafeAreaViewTemplate() {
    return Engine::MakeTemplate("LanguageSelectorSafeAreaView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Fill("LanguageSelectorSafeAreaView", parent)->GetGameObject();
        root->AddComponent<SafeArea::View>(Settings::Base::BuildCloseOverlayParts(root));
        return root;
    });
}

}  // namespace Lexaline::MainMenu::LanguageSelector
