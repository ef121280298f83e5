/*
 * Builds in code the object trees of the home interface, the quit confirmation and the
 * confirmation's close button. Each public function returns a template around a lambda, so objects
 * are created only when the template is instantiated under a parent. The lambdas and their helpers
 * create the children first, collect pointers to them in a Fields struct and move that struct into
 * the component they add at the end. The home template carries the confirmation's template with
 * it, which View instantiates on demand.
 */
#include "_Game/MainMenu/UI/UITemplates.h"

#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Widgets/Button.h"
#include "_Game/Art/ArtData.h"
#include "_Game/MainMenu/UI/CloseGame.h"
#include "_Game/MainMenu/UI/MainMenuUI.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"

namespace Lexaline::MainMenu::UI {

namespace {

using namespace Templates;

// Starting colours. The place colour maps replace the bar's red, green and blue at run time, but
// the 0.85 alpha is passed on to those maps, so changing it here affects every place.
constexpr Engine::Color BarBackground{0.10f, 0.16f, 0.27f, 0.85f};
constexpr Engine::Color BarForeground{1, 1, 1, 1};
constexpr Engine::Color BarBorder{1, 1, 1, 1};
constexpr Engine::Color CoinGold{1.0f, 0.79f, 0.29f, 1};
constexpr Engine::Color PanelFill{0.98f, 0.97f, 0.94f, 1};
constexpr Engine::Color PanelText{0.13f, 0.19f, 0.29f, 1};
constexpr Engine::Color Divider{0.13f, 0.19f, 0.29f, 0.2f};
constexpr Engine::Color YesFill{0.86f, 0.33f, 0.29f, 1};
constexpr Engine::Color NoFill{1, 1, 1, 1};
// Shared by the settings button and the confirmation's close button: both are 48 by 48 and sit 16
// in from the right and 16 down from the top, so one lies exactly over the other.
constexpr float TopMargin = 16, SideMargin = 16;

// A thin rounded border drawn over `under`'s whole rectangle.
Engine::Image* Border(Engine::GameObject* under, float cornerRadius) {
    Engine::Image* border = RoundedTile(Stretched("Border", under)->GetGameObject(), BarBorder, cornerRadius, 0.06f);
    // The border covers the whole button, so it must not take hits, or it would catch the presses
    // meant for the tile below.
    border->SetRaycastTarget(false);
    return border;
}

CoinBar* BuildCoinBar(Engine::GameObject* root) {
    // Anchored to the top left corner, where y grows upwards; the negative margin therefore moves
    // the bar down.
    Engine::GameObject* bar = Anchored("CoinBar", root, {0, 1}, {150, 48}, {SideMargin, -TopMargin})->GetGameObject();
    CoinBar::Fields fields;
    fields.bgImage = RoundedTile(bar, BarBackground, 0.5f);
    fields.borderImage = Border(bar, 0.5f);
    fields.coinBarButton = GameButton(bar);
    Engine::GameObject* icon = Anchored("CoinIcon", bar, {0, 0.5f}, {32, 32}, {8, 0})->GetGameObject();
    fields.coinIcon = Picture(icon, Engine::Color::White());
    fields.coinIcon->SetSprite(Art::ArtData::DotSprite(CoinGold));
    Engine::RectTransform* amount = Stretched("CoinAmount", bar);
    // The icon starts at 8 and is 32 wide, ending at 40, so the label begins 4 further on. With 12
    // kept free on the right, the 150 wide bar leaves 150 - 44 - 12 = 94 for the number.
    amount->SetOffsetMin({44, 0});
    amount->SetOffsetMax({-12, 0});
    fields.coinAmountText = Label(amount->GetGameObject(), "0", 24, Engine::FontStyle::Bold, BarForeground);
    fields.backgroundPlaceColors = ThemedForEveryPlace(Themes::Role::BackdropDeep, BarBackground.a);
    fields.foregroundPlaceColors = ThemedForEveryPlace(Themes::Role::OnAccent);
    // Added after all children exist, because the constructor copies the widget pointers into its
    // weak handles. The fields are moved from and must not be used afterwards.
    return bar->AddComponent<CoinBar>(std::move(fields));
}

SettingsButton* BuildSettingsButton(Engine::GameObject* root) {
    Engine::GameObject* object =
        Anchored("SettingsButton", root, {1, 1}, {48, 48}, {-SideMargin, -TopMargin})->GetGameObject();
    SettingsButton::Fields fields;
    fields.bgImage = RoundedTile(object, BarBackground, 0.5f);
    fields.borderImage = Border(object, 0.5f);
    // The icon: the settings gear.
    Engine::GameObject* icon = Anchored("Icon", object, {0.5f, 0.5f}, {30, 30})->GetGameObject();
    fields.iconImage = Engine::Icons::Add(icon, Engine::Icon::Settings, 30, BarForeground);
    fields.backgroundPlaceColors = ThemedForEveryPlace(Themes::Role::BackdropDeep, BarBackground.a);
    fields.foregroundPlaceColors = ThemedForEveryPlace(Themes::Role::OnAccent);
    // SettingsButton is itself a MyButton and takes the engine button in its constructor, so the
    // engine button is added by hand here instead of through GameButton as in the coin bar.
    auto* engineButton = object->AddComponent<Engine::Button>();
    engineButton->SetTargetGraphic(fields.bgImage);
    return object->AddComponent<SettingsButton>(engineButton, std::move(fields));
}

// The label shows the text of `key` in the player's language once it starts.
BetterComponents::MyText* Localized(BetterComponents::MyText* label, const char* key) {
    // The same label is returned, so the call can wrap the expression that creates it.
    label->SetIsLocalizable(true);
    label->SetLocalizeOnStart(true);
    label->SetTextWithLocalizationKey(key);
    return label;
}

// Builds one button on the panel's bottom edge, with x measured from the centre. At -72 and 72
// with a width of 130, the two buttons span -137 to -7 and 7 to 137, leaving a gap of 14. The
// image pointer is required; label and border may be null, and a null border means none is
// created.
BetterComponents::MyButton* PanelButton(Engine::GameObject* panel, const char* name, float x, Engine::Color fill,
                                        const char* key, Engine::Color textColor, Engine::Image** image,
                                        BetterComponents::MyText** label, Engine::Image** border) {
    Engine::GameObject* object = Anchored(name, panel, {0.5f, 0}, {130, 48}, {x, 24})->GetGameObject();
    *image = RoundedTile(object, fill, 0.3f);
    if (border) *border = RoundedTile(Stretched("Border", object)->GetGameObject(), PanelText, 0.3f, 0.06f);
    if (border) (*border)->SetRaycastTarget(false);
    BetterComponents::MyText* caption =
        Localized(Label(Stretched("Text", object)->GetGameObject(), "", 20, Engine::FontStyle::Bold, textColor), key);
    if (label) *label = caption;
    return GameButton(object);
}

}  // namespace

Engine::TemplatePtr UiViewTemplate() {
    return Engine::MakeTemplate("MainMenuUIView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Stretched("MainMenuUIView", parent)->GetGameObject();
        View::Fields fields;
        fields.coinBar = BuildCoinBar(root);
        fields.settingsButton = BuildSettingsButton(root);
        // Only the template is stored, so building the home interface does not create the popup.
        fields.closeGameViewTemplate = CloseGameViewTemplate();
        root->AddComponent<View>(std::move(fields));
        return root;
    });
}

Engine::TemplatePtr CloseGameViewTemplate() {
    return Engine::MakeTemplate("CloseGameView", [](Engine::GameObject* parent) {
        Engine::RectTransform* rootRect = Stretched("CloseGameView", parent);
        // The popup covers the whole screen, safe area or not.
        rootRect->SetOffsetMin({-2000, -2000});
        // Both corners move out by the same 2000, so the centre stays put and the panel anchored
        // to it is still centred on the parent.
        rootRect->SetOffsetMax({2000, 2000});
        Engine::GameObject* root = rootRect->GetGameObject();
        CloseGameView::Fields fields;
        fields.tintImage = root->AddComponent<Engine::Image>();  // takes the hits under the panel
        Engine::GameObject* panel = Anchored("Panel", root, {0.5f, 0.5f}, {320, 250})->GetGameObject();
        RoundedTile(panel, PanelFill, 0.12f);
        // Measured down the 250 high panel, the title takes 22 to 70 and the description 74 to
        // 130. The divider, placed 92 from the bottom, ends at 158, and the buttons take 178 to
        // 226. Changing one height means moving its neighbours.
        fields.title = Localized(Label(Anchored("Title", panel, {0.5f, 1}, {290, 48}, {0, -22})->GetGameObject(), "", 26,
                                       Engine::FontStyle::Bold, PanelText),
                                 CloseGameTitleKey);
        fields.description =
            Localized(Label(Anchored("Description", panel, {0.5f, 1}, {290, 56}, {0, -74})->GetGameObject(), "", 17,
                            Engine::FontStyle::Normal, PanelText),
                      CloseGameDescriptionKey);
        fields.dividerImage =
            Picture(Anchored("Divider", panel, {0.5f, 0}, {280, 2}, {0, 92})->GetGameObject(), Divider);
        fields.closeGameButton = PanelButton(panel, "CloseGameButton", -72, YesFill, CloseGameYesKey,
                                             Engine::Color::White(), &fields.yesButtonImage, &fields.yesButtonText,
                                             nullptr);
        fields.cancelNoButton = PanelButton(panel, "CancelButton", 72, NoFill, CloseGameNoKey, PanelText,
                                            &fields.noButtonBaseImage, nullptr, &fields.noButtonBorderImage);
        // Works on the widgets held in the fields, so it comes after the last of them is assigned
        // and before the fields are moved into the component.
        ThemeYesNoPanel(fields, Divider.a);
        root->AddComponent<CloseGameView>(std::move(fields));
        return root;
    });
}

Engine::TemplatePtr CloseGameSafeAreaViewTemplate() {
    return Engine::MakeTemplate("CloseGameSafeAreaView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Stretched("CloseGameSafeAreaView", parent)->GetGameObject();
        Engine::GameObject* button =
            Anchored("CloseButton", root, {1, 1}, {48, 48}, {-SideMargin, -TopMargin})->GetGameObject();
        CloseGameSafeArea::View::Fields fields;
        fields.closeButtonBackgroundImage = RoundedTile(button, BarBackground, 0.5f);
        // The cross is an icon applied to a text component, so the engine text is taken out of the
        // game label and later stored as the icon graphic that receives the place colours.
        Engine::Text* cross = Label(Stretched("Icon", button)->GetGameObject(), "", 26, Engine::FontStyle::Bold)->Label();
        Engine::Icons::Apply(cross, Engine::Icon::Close);
        fields.closeButtonIconImage = cross;
        fields.closeButton = GameButton(button);
        fields.backgroundPlaceColors = ThemedForEveryPlace(Themes::Role::BackdropDeep, BarBackground.a);
        fields.foregroundPlaceColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        root->AddComponent<CloseGameSafeArea::View>(std::move(fields));
        return root;
    });
}

}  // namespace Lexaline::MainMenu::UI
