// The shipped view templates of the settings feature, laid out on the half-scale design (750 units wide). Colours are
// the same at every meta place except the scrims, which follow the popup scrim rule.

#include <string>
#include <vector>

#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Widgets/Button.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Settings/Background/Background.h"
#include "_Game/Settings/Gameplay/GameplaySettings.h"
#include "_Game/Settings/MainMenu/MainMenuSettings.h"
#include "_Game/Settings/Support/Support.h"
#include "_Game/Settings/_Context/SettingsInstallers.h"

namespace Lexaline::Settings {

namespace {

using namespace Coins::Parts;
using BetterComponents::MyText;

const Engine::Color Panel{0.12f, 0.31f, 0.47f, 1};
const Engine::Color PanelLight{0.18f, 0.40f, 0.58f, 1};
const Engine::Color TextWhite = Engine::Color::White();
const Engine::Color OnGreen{0.12f, 0.66f, 0.24f, 1};
const Engine::Color OffGrey{0.33f, 0.38f, 0.44f, 1};
// Shared by the switches' off text and off border, the rod, the home popup's divider and the level
// popup's level text, so a change here shows in all of them.
const Engine::Color OffText{0.78f, 0.82f, 0.86f, 1};
// The default colour of Wide and the first colour of the themed buttons, which later take the
// Accent role instead.
const Engine::Color ButtonBlue{0.25f, 0.55f, 0.85f, 1};

// A label whose text is the key's in the current language (again at start).
MyText* Localized(Engine::GameObject* on, const std::string& key, int fontSize, bool bold = false) {
    MyText* text = Text(on, fontSize, bold);
    text->SetIsLocalizable(true);
    text->SetLocalizeOnStart(true);
    text->SetTextWithLocalizationKey(key);
    return text;
}

// Makes a new palette on each call. The switches are built without it: the templates put it in the
// view's base fields, one palette for the three switches of a popup. Both settings popups call
// this, so their switches stay alike.
std::shared_ptr<const Base::ToggleButton::Palette> SwitchPalette() {
    auto palette = std::make_shared<Base::ToggleButton::Palette>();
    palette->OnStateTextColors = Colour(TextWhite);
    palette->OffStateTextColors = Colour(OffText);
    palette->OnIconAndNameColors = Colour(TextWhite);
    palette->OnBackgroundColors = Colour(OnGreen);
    palette->OffBackgroundColors = Colour(OffGrey);
    palette->OnBorderColors = Colour({0.33f, 0.73f, 0.51f, 1});
    palette->OffBorderColors = Colour(OffText);
    return palette;
}

// One switch row: the name on the left, the switch (background, icon, rod, state labels) on the right.
Base::ToggleButton* Switch(Engine::GameObject* parent, const std::string& name, const std::string& nameKey, float y) {
    // Rows hang from the parent's top edge, so y is negative and falls from row to row. Callers
    // step by 110 (for example -280, -390, -500), which leaves 14 units between rows 96 high.
    Engine::GameObject* row = Place(name, parent, {0.5f, 1}, {600, 96}, {0, y})->GetGameObject();
    Base::ToggleButton::Fields fields;
    fields.text = Localized(Place("Name", row, {0, 0.5f}, {340, 80}, {0, 0})->GetGameObject(), nameKey, 36);
    fields.text->Label()->SetAlignment(Engine::TextAnchor::MiddleLeft);
    // The name's 340 and the switch's 200 leave 60 of the row's 600 units free; a wider name box
    // eats into that gap.
    Engine::GameObject* body = Place("Switch", row, {1, 0.5f}, {200, 84})->GetGameObject();
    fields.backgroundImage = Tile(body, OnGreen, 0.5f);
    fields.button = Button(body);
    Engine::GameObject* icon = Place("Icon", body, {0, 0.5f}, {60, 60}, {12, 0})->GetGameObject();
    fields.iconImage = Tile(icon, TextWhite, 0.5f);
    // Icon and rod lie over the background tile. With raycasts off they do not take the tap, so it
    // reaches the tile that belongs to the button.
    fields.iconImage->SetRaycastTarget(false);
    // The rod is a child of the icon, so it moves along when the icon is moved and needs no
    // position of its own.
    Engine::GameObject* rod = Place("Rod", icon, {0.5f, 0.5f}, {8, 48})->GetGameObject();
    fields.rodImage = Tile(rod, OffText, 0.5f);
    fields.rodImage->SetRaycastTarget(false);
    // The on and off labels get the same box at the switch's right end, so they lie on top of each
    // other and only one is meant to be seen at a time. Both are left active here.
    fields.onText = Localized(Place("On", body, {1, 0.5f}, {110, 80}, {-8, 0})->GetGameObject(), "lexaline_settings_on", 30, true);
    fields.offText =
        Localized(Place("Off", body, {1, 0.5f}, {110, 80}, {-8, 0})->GetGameObject(), "lexaline_settings_off", 30, true);
    // The component takes its fields through the constructor, so it is added last, when all the
    // parts it points to exist.
    return row->AddComponent<Base::ToggleButton>(fields);
}

// A wide button with a label: its object, image and label.
struct WideButton {
    Engine::GameObject* object = nullptr;
    Engine::Image* image = nullptr;
    MyText* label = nullptr;
};

// Makes the look of a button but no button component, so that callers can choose: the plain Button
// helper, Themed, or a component of their own. Until one of these is added the object does not
// react to taps. The height is fixed at 100, so a caller's step in y must be larger than that; the
// home popup's 120 leaves 20 between buttons.
WideButton Wide(Engine::GameObject* parent, const std::string& name, const std::string& key, float y,
                Engine::Color color = ButtonBlue, float width = 600) {
    WideButton made;
    made.object = Place(name, parent, {0.5f, 1}, {width, 100}, {0, y})->GetGameObject();
    made.image = Tile(made.object, color, 0.3f);
    made.label = Localized(Fill("Label", made.object)->GetGameObject(), key, 34, true);
    return made;
}

// A wide button in the current place's accent colour (drawn in `color` until the place is known).
template <class TButton>
TButton* Themed(const WideButton& made, Engine::Color color) {
    // Wide has already painted the image, so the colour given here replaces the one passed there.
    made.image->SetColor(color);
    // TButton receives the engine button in its constructor, so that component has to be on the
    // object first. Its target graphic is the same image that the theme colours.
    auto* engineButton = made.object->AddComponent<Engine::Button>();
    engineButton->SetTargetGraphic(made.image);
    Base::ThemedButton::Fields fields;
    fields.buttonImage = made.image;
    fields.buttonText = made.label;
    fields.buttonBackgroundColors = Colour(Themes::Role::Accent);
    fields.iconAndTextColors = Colour(Themes::Role::OnAccent);
    return made.object->AddComponent<TButton>(engineButton, fields);
}

// The scrim and the content layers of a popup under `root`; the scrim image takes the input behind the popup.
struct Layers {
    Engine::Image* tintImage = nullptr;
    Engine::CanvasGroup* tint = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::CanvasGroup* contentGroup = nullptr;
};

// Builds the two layers that all three popup templates start from. The content is created after
// the tint, which makes it the later sibling, drawn over the scrim.
Layers PopupLayers(Engine::GameObject* root) {
    Layers layers;
    Engine::GameObject* tint = Fill("Tint", root)->GetGameObject();
    layers.tintImage = tint->AddComponent<Engine::Image>();
    // Alpha 0 keeps the scrim invisible until the view paints it; each popup template hands this
    // image to its view for that.
    layers.tintImage->SetColor({0, 0, 0, 0});
    // Scrim and content each have their own canvas group, so a view can fade the content and leave
    // the scrim alone. Support uses this when playTintFade is false.
    layers.tint = Group(tint);
    layers.content = Fill("Content", root)->GetGameObject();
    layers.contentGroup = Group(layers.content);
    return layers;
}

Engine::TemplatePtr BackgroundTemplate() {
    // The lambda builds a complete new object tree every time it runs, colour maps included. The
    // same holds for the other templates here, so two views made from one template share no parts.
    return Engine::MakeTemplate("SettingsBackgroundView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Fill("SettingsBackgroundView", parent)->GetGameObject();
        Background::View::Fields fields;
        fields.baseImage = root->AddComponent<Engine::Image>();
        fields.baseImageColors = Colour(Themes::Role::Backdrop);
        root->AddComponent<Background::View>(std::move(fields));
        return root;
    });
}

// The home settings popup, a full-screen panel. It sets no close button among its fields, because
// that button lives in the separate overlay built by OverlayTemplate.
Engine::TemplatePtr MainMenuSettingsTemplate() {
    return Engine::MakeTemplate("MainMenuSettingsView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Fill("MainMenuSettingsView", parent)->GetGameObject();
        const Layers layers = PopupLayers(root);
        Engine::GameObject* content = layers.content;
        content->AddComponent<Engine::Image>()->SetColor(Panel);  // the full-screen panel takes the taps
        MainMenu::View::Fields fields;
        Base::View::Fields& base = fields.base;
        base.tintCanvasGroup = layers.tint;
        base.contentCanvasGroup = layers.contentGroup;
        fields.tintImage = layers.tintImage;
        MyText* title =
            Localized(Place("Title", content, {0.5f, 1}, {600, 90}, {0, -150})->GetGameObject(), "lexaline_settings_title", 56, true);
        base.staticTexts.push_back(title);
        base.toggleButtonColors = SwitchPalette();
        base.musicToggleButton = Switch(content, "MusicToggle", "lexaline_settings_music", -280);
        base.sfxToggleButton = Switch(content, "SfxToggle", "lexaline_settings_sound", -390);
        base.hapticsToggleButton = Switch(content, "HapticsToggle", "lexaline_settings_haptics", -500);
        base.staticTextColors = Colour(TextWhite);
        fields.titleDescriptionColors = Colour(TextWhite);
        fields.dividerImage = Tile(Place("Divider", content, {0.5f, 1}, {600, 4}, {0, -620})->GetGameObject(), OffText, 0.5f);
        fields.dividerColors = Colour(OffText);
        // This button and the support button follow the place's accent colour. The two below them
        // keep PanelLight, since they are not passed through Themed.
        fields.languageButton = Themed<Base::LanguageButton>(
            Wide(content, "LanguageButton", "lexaline_settings_language", -660), ButtonBlue);
        fields.supportButton =
            Themed<Base::SupportButton>(Wide(content, "SupportButton", "lexaline_settings_support", -780), ButtonBlue);
        const WideButton restore = Wide(content, "RestorePurchasesButton", "lexaline_settings_restore", -900, PanelLight);
        fields.restorePurchasesButton = Button(restore.object);
        const WideButton privacy = Wide(content, "TermsButton", "lexaline_settings_privacy", -1020, PanelLight);
        // TermsOfServiceButton wants the engine button in its constructor, so the button is made
        // by hand here, with the image set as its target graphic.
        auto* privacyButton = privacy.object->AddComponent<Engine::Button>();
        privacyButton->SetTargetGraphic(privacy.image);
        fields.termsAndConditionsButton = privacy.object->AddComponent<Base::TermsOfServiceButton>(privacyButton);
        Engine::GameObject* version = Place("Version", content, {0.5f, 0}, {600, 60}, {0, 60})->GetGameObject();
        // The label is made directly because VersionText wraps it itself. It gets neither a text
        // nor a localisation key here.
        auto* versionLabel = version->AddComponent<Engine::Text>();
        versionLabel->SetFontSize(13);
        versionLabel->SetAlignment(Engine::TextAnchor::MiddleCenter);
        versionLabel->SetRaycastTarget(false);
        // VersionText joins the title in staticTexts, so whatever the view does with that list,
        // such as colouring it, reaches the version line too.
        base.staticTexts.push_back(version->AddComponent<Base::VersionText>(versionLabel));
        root->AddComponent<MainMenu::View>(std::move(fields));
        return root;
    });
}

// Builds a popup's close overlay. The layout is the same for each TView; the type decides which
// popup it belongs to, as Support's overlay view passes its own popup name to its base. TView must
// be constructible from the parts that BuildCloseOverlayParts returns.
template <class TView>
Engine::TemplatePtr OverlayTemplate(const std::string& name) {
    // The name is captured by value because the lambda is kept in the template and runs after this
    // function has returned; a captured reference would dangle by then.
    return Engine::MakeTemplate(name, [name](Engine::GameObject* parent) {
        Engine::GameObject* root = Fill(name, parent)->GetGameObject();
        root->AddComponent<TView>(Base::BuildCloseOverlayParts(root));
        return root;
    });
}

// The level's settings popup, a centred window instead of a full-screen panel. It carries its own
// close button, which is why there is no overlay template for it.
Engine::TemplatePtr GameplaySettingsTemplate() {
    return Engine::MakeTemplate("GameplaySettingsView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Fill("GameplaySettingsView", parent)->GetGameObject();
        const Layers layers = PopupLayers(root);
        Gameplay::View::Fields fields;
        Base::View::Fields& base = fields.base;
        base.tintCanvasGroup = layers.tint;
        base.contentCanvasGroup = layers.contentGroup;
        fields.tintImage = layers.tintImage;
        fields.gameplayTintColors = Colour({0, 0, 0, 0.6f});
        // Only this panel has an image. The content layer around it has none, so a tap beside the
        // panel falls to the scrim behind.
        Engine::GameObject* panel = Place("Panel", layers.content, {0.5f, 0.5f}, {680, 900})->GetGameObject();
        // Panel is just the colour the image is built with; the view is given the Backdrop role
        // for it in the next field.
        fields.baseImage = Tile(panel, Panel, 0.06f);
        fields.baseImageColors = Colour(Themes::Role::Backdrop);
        MyText* title =
            Localized(Place("Title", panel, {0.5f, 1}, {560, 90}, {0, -40})->GetGameObject(), "lexaline_settings_title", 52, true);
        base.staticTexts.push_back(title);
        base.staticTextColors = Colour(TextWhite);
        // Made with Text and not Localized, so it has no key. The view receives it as
        // levelIndexText and has to supply the wording.
        fields.levelIndexText = Text(Place("Level", panel, {0.5f, 1}, {560, 60}, {0, -130})->GetGameObject(), 32);
        fields.levelIndexTextColors = Colour(OffText);
        base.toggleButtonColors = SwitchPalette();
        base.musicToggleButton = Switch(panel, "MusicToggle", "lexaline_settings_music", -220);
        base.sfxToggleButton = Switch(panel, "SfxToggle", "lexaline_settings_sound", -330);
        base.hapticsToggleButton = Switch(panel, "HapticsToggle", "lexaline_settings_haptics", -440);
        fields.supportButton =
            Themed<Base::SupportButton>(Wide(panel, "SupportButton", "lexaline_settings_support", -600), ButtonBlue);
        const WideButton back = Wide(panel, "BackToMenuButton", "lexaline_settings_back_to_menu", -730, PanelLight);
        fields.backToMenuButton = Button(back.object);
        Engine::GameObject* close = Place("CloseButton", panel, {1, 1}, {80, 80}, {-24, -24})->GetGameObject();
        // The same black at 0.35 is given again as closeButtonBackgroundColors below; keep the two
        // equal, or the button changes colour when the view applies its map.
        base.closeButton.BgImage = Tile(close, {0, 0, 0, 0.35f}, 0.5f);
        base.closeButton.button = Button(close);
        MyText* cross = Text(Fill("Icon", close)->GetGameObject(), 40, true);
        // The cross is an icon drawn by a text label, so the label itself is what goes into
        // FgImage as the graphic to colour.
        Engine::Icons::Apply(cross->Label(), Engine::Icon::Close);
        base.closeButton.FgImage = cross->Label();
        base.closeButtonBackgroundColors = Colour({0, 0, 0, 0.35f});
        root->AddComponent<Gameplay::View>(std::move(fields));
        return root;
    });
}

// The support popup, full-screen like the home settings and also closed through an overlay of its
// own. The four topic buttons come from one table, so they share size, spacing and theming.
Engine::TemplatePtr SupportTemplate() {
    return Engine::MakeTemplate("SupportView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Fill("SupportView", parent)->GetGameObject();
        const Layers layers = PopupLayers(root);
        Engine::GameObject* content = layers.content;
        content->AddComponent<Engine::Image>()->SetColor(Panel);
        Support::View::Fields fields;
        fields.tintCanvasGroup = layers.tint;
        fields.contentCanvasGroup = layers.contentGroup;
        fields.overlayImage = layers.tintImage;
        // Used for the scrim when support is opened from a level. It equals the level popup's
        // value, so the scrim keeps its shade when one popup replaces the other without a tint
        // fade.
        fields.gameplayTintColors = Colour({0, 0, 0, 0.6f});
        // Icon returns a text label, which fits the field because the view keeps the mail icon as
        // a plain graphic.
        fields.mailIconImage =
            Icon(Place("MailIcon", content, {0.5f, 1}, {140, 120}, {0, -150})->GetGameObject(), Engine::Icon::Mail, 110, TextWhite);
        fields.titleText = Localized(Place("Title", content, {0.5f, 1}, {640, 90}, {0, -260})->GetGameObject(),
                                     "lexaline_settings_support_title", 52, true);
        fields.subtitleText = Localized(Place("Subtitle", content, {0.5f, 1}, {640, 70}, {0, -350})->GetGameObject(),
                                        "lexaline_settings_support_subtitle", 32);
        fields.textColor = Colour(TextWhite);
        fields.buttonBaseColors = Colour(Themes::Role::Accent);
        fields.buttonTextColors = Colour(Themes::Role::OnAccent);
        struct Topic {
            const char* name;
            const char* key;
            Engine::Icon icon;
        };
        // The order matters: the buttons are picked by position after the loop, so a topic that is
        // moved or inserted here needs the indices there changed as well.
        const std::vector<Topic> topics{{"StuckOnLevelButton", "lexaline_settings_support_stuck", Engine::Icon::Help},
                                        {"ReportBugButton", "lexaline_settings_support_bug", Engine::Icon::Bug},
                                        {"HaveIdeaButton", "lexaline_settings_support_idea", Engine::Icon::Hint},
                                        {"OtherSupportButton", "lexaline_settings_support_other", Engine::Icon::Feedback}};
        std::vector<BetterComponents::MyButton*> buttons;
        float y = -470;
        for (const auto& [name, key, icon] : topics) {
            const WideButton made = Wide(content, name, key, y);
            fields.buttonImages.push_back(made.image);
            fields.buttonTexts.push_back(made.label);
            // The topic's icon at the button's left end, painted with its label.
            Engine::Text* glyph = Icon(Place("Icon", made.object, {0, 0.5f}, {56, 56}, {28, 0})->GetGameObject(), icon, 52);
            // The label keeps clear of the icon on both ends (so it stays centred) and shrinks to one line.
            if (Engine::RectTransform* label = Engine::RectTransform::Of(made.label->GetGameObject())) {
                // The label fills the button, so insets of 64 on both sides leave it 472 of the
                // 600 units.
                label->SetOffsetMin({64, 0});
                label->SetOffsetMax({-64, 0});
            }
            made.label->Label()->SetBestFit(true, 14);
            // The glyph is wrapped in a MyText so that it can sit in the same list as the labels.
            // That list therefore holds two entries per topic, label then glyph: topic 1 has
            // entries 2 and 3, while its image is entry 1 of buttonImages.
            fields.buttonTexts.push_back(glyph->GetGameObject()->AddComponent<MyText>(glyph));
            buttons.push_back(Button(made.object));
            // The buttons land at -470, -600, -730 and -860; with a height of 100 this leaves 30
            // units between them.
            y -= 130;
        }
        // Indices follow the topics table: stuck, bug, idea, other. A wrong index would make a
        // button raise another topic's notification, and so send the wrong text and tag to the
        // help centre.
        fields.stuckOnLevelButton = buttons[0];
        fields.reportBugButton = buttons[1];
        fields.haveIdeaButton = buttons[2];
        fields.otherSupportButton = buttons[3];
        // Added last, since the view takes the fields by constructor; they are moved from and must
        // not be used after this.
        root->AddComponent<Support::View>(std::move(fields));
        return root;
    });
}

}  // namespace

// Makes new templates on each call. No view is built here: the lambdas run only when a template is
// used. The fields are assigned by name, and each must be the template whose view type the
// component installer registers for it.
SettingsComponentInstaller::Templates SettingsComponentInstaller::ShippedTemplates() {
    Templates templates;
    templates.background = BackgroundTemplate();
    templates.mainMenuSettings = MainMenuSettingsTemplate();
    templates.mainMenuSafeArea = OverlayTemplate<MainMenu::SafeArea::View>("MainMenuSettingsSafeAreaView");
    templates.gameplaySettings = GameplaySettingsTemplate();
    templates.support = SupportTemplate();
    templates.supportSafeArea = OverlayTemplate<Support::SafeArea::View>("SupportSafeAreaView");
    return templates;
}

}  // namespace Lexaline::Settings
