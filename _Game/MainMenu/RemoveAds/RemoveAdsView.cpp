/*
 * Draws the remove-ads popup and passes its button clicks on to the view controller; it decides
 * nothing about offers or purchases itself. Theming runs from Awake to OnDestroy and click
 * listening from Initialize to Dismiss, so the two lifetimes are kept apart. The texts for price
 * and bottom line are pushed in from outside, while title, description and purchase label use
 * localization keys set in the template. RemoveAdsViewTemplate builds the object tree, collects
 * the pointers in View::Fields and hands them to the View on the root.
 */
#include "_Game/MainMenu/RemoveAds/RemoveAdsView.h"

#include "Engine/Runtime/GameObject.h"
#include "_Game/Core/PopupScrim.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::MainMenu::RemoveAds {

namespace {

using namespace Templates;

// PanelFill stays as it is at every place, because View::Fields holds no popup background. The
// other colours below are starting values that ApplyTheme paints over, except that Divider also
// supplies its alpha to the themed divider colours.
constexpr Engine::Color PanelFill{0.98f, 0.97f, 0.94f, 1};
constexpr Engine::Color PanelText{0.13f, 0.19f, 0.29f, 1};
constexpr Engine::Color IconBack{0.86f, 0.33f, 0.29f, 1};
constexpr Engine::Color PurchaseFill{0.27f, 0.68f, 0.36f, 1};
constexpr Engine::Color Divider{0.13f, 0.19f, 0.29f, 0.2f};

}  // namespace

void View::Awake() {
    ApplyTheme();
    // Painting once before joining matters: the event reports only later changes, so the popup
    // would otherwise keep its template colours until the next one.
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyTheme));
}

void View::OnDestroy() {
    // OnPlaceChanged is static and outlives this view, so a callback left in it would run on a
    // destroyed object.
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyTheme));
    // The opening fades work on this popup's groups and end in a callback that captures this, so
    // neither may outlive the view.
    _tintFadeTween.Kill();
    _popupFadeTween.Kill();
}

void View::ApplyTheme() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    // The tint is the one part not coloured by place index; it is still refreshed here so that it
    // changes together with the rest.
    if (_fields.tintImage) _fields.tintImage->SetColor(Core::PopupScrim::Resolve());
    Paint(_fields.titleText, _fields.foregroundColors, place);
    Paint(_fields.descriptionText, _fields.foregroundColors, place);
    Paint(_fields.bottomText, _fields.foregroundColors, place);
    Paint(_fields.iconPart1Image, _fields.iconColors, place);
    Paint(_fields.iconPart2Image, _fields.iconColors, place);
    Paint(_fields.purchaseButtonBaseImage, _fields.purchaseButtonBaseColors, place);
    Paint(_fields.dividerImage, _fields.dividerColors, place);
    Paint(_fields.purchaseButtonTitleText, _fields.buttonTextColors, place);
    Paint(_fields.priceText, _fields.buttonTextColors, place);
}

void View::Initialize() {
    // The handlers only raise the view's own notifications, so the controller never touches the
    // buttons. Dismiss undoes this with Stop.
    _clicks.Listen({{_fields.purchaseButton, ENGINE_CALLBACK(this, View, HandlePurchaseClicked)},
                    {_fields.continueButton, ENGINE_CALLBACK(this, View, HandleContinueClicked)}});
}

void View::Dismiss() {
    _clicks.Stop();
}

void View::SetPriceText(const std::string& text) {
    if (_fields.priceText) _fields.priceText->SetText(text);
}

void View::SetBottomText(const std::string& text) {
    if (_fields.bottomText) _fields.bottomText->SetText(text);
}

void View::SetButtonsEnabled(bool enabled) {
    if (_fields.purchaseButton) _fields.purchaseButton->SetButtonEnabled(enabled);
    if (_fields.continueButton) _fields.continueButton->SetButtonEnabled(enabled);
}

void View::OnOpen(bool isFromButton) {
    // Comes before the fades begin, so that a tap on a half-visible popup can neither start a
    // purchase nor close it.
    SetButtonsEnabled(false);
    const auto& c = *_animationConstants;
    const OfferBar::FadeTiming tint = isFromButton
                                          ? OfferBar::FadeTiming{c.ButtonTintFadeInDelay(), c.ButtonTintFadeInDuration(),
                                                                 c.ButtonTintFadeInEase()}
                                          : OfferBar::FadeTiming{c.OfferTintFadeInDelay(), c.OfferTintFadeInDuration(),
                                                                 c.OfferTintFadeInEase()};
    const OfferBar::FadeTiming body =
        isFromButton
            ? OfferBar::FadeTiming{c.ButtonPopupFadeInDelay(), c.ButtonPopupFadeInDuration(), c.ButtonPopupFadeInEase()}
            : OfferBar::FadeTiming{c.OfferPopupFadeInDelay(), c.OfferPopupFadeInDuration(), c.OfferPopupFadeInEase()};
    // Both tweens are members so that OnDestroy can reach them; the final callback is what makes
    // the popup usable.
    OfferBar::PlayPopupOpening(_fields.tintCanvasGroup, _fields.popupCanvasGroup, _tintFadeTween, _popupFadeTween, tint,
                               body, [this] { SetButtonsEnabled(true); });
}

// ---- the shipped popup ----

Engine::TemplatePtr RemoveAdsViewTemplate() {
    return Engine::MakeTemplate("RemoveAdsView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Stretched("RemoveAdsView", parent)->GetGameObject();
        View::Fields f;
        Engine::GameObject* tint = Stretched("Tint", root)->GetGameObject();
        f.tintImage = tint->AddComponent<Engine::Image>();  // takes the hits under the popup
        f.tintCanvasGroup = GroupOf(f.tintImage);
        Engine::GameObject* popup = Anchored("Popup", root, {0.5f, 0.5f}, {320, 380})->GetGameObject();
        RoundedTile(popup, PanelFill, 0.08f);
        f.popupCanvasGroup = GroupOf(popup->GetComponent<Engine::Image>());

        Engine::GameObject* icon = Anchored("Icon", popup, {0.5f, 1}, {72, 72}, {0, -20})->GetGameObject();
        f.iconPart1Image = RoundedTile(icon, IconBack, 0.5f, 0.14f);
        // The icon is decoration, so it takes no hits itself.
        f.iconPart1Image->SetRaycastTarget(false);
        f.iconPart2Image = RoundedTile(Anchored("Bar", icon, {0.5f, 0.5f}, {60, 10})->GetGameObject(), IconBack, 0.5f);
        f.iconPart2Image->SetRaycastTarget(false);
        f.titleText = Label(Anchored("Title", popup, {0.5f, 1}, {290, 36}, {0, -100})->GetGameObject(), "", 24,
                            Engine::FontStyle::Bold, PanelText);
        f.titleText->SetTextWithLocalizationKey("lexaline_removeads_title");
        f.descriptionText = Label(Anchored("Description", popup, {0.5f, 1}, {290, 48}, {0, -138})->GetGameObject(), "",
                                  16, Engine::FontStyle::Normal, PanelText);
        f.descriptionText->SetTextWithLocalizationKey("lexaline_removeads_description");

        Engine::GameObject* purchase = Anchored("PurchaseButton", popup, {0.5f, 0}, {260, 64}, {0, 120})->GetGameObject();
        f.purchaseButtonBaseImage = RoundedTile(purchase, PurchaseFill, 0.3f);
        f.purchaseButton = GameButton(purchase);
        f.purchaseButtonTitleText = Label(Anchored("Title", purchase, {0.5f, 1}, {240, 30}, {0, -4})->GetGameObject(),
                                          "", 20, Engine::FontStyle::Bold);
        f.purchaseButtonTitleText->SetTextWithLocalizationKey("lexaline_removeads_purchase");
        f.priceText = Label(Anchored("Price", purchase, {0.5f, 0}, {240, 26}, {0, 4})->GetGameObject(), "", 17);
        f.dividerImage = Picture(Anchored("Divider", popup, {0.5f, 0}, {280, 2}, {0, 100})->GetGameObject(), Divider);

        Engine::GameObject* next = Anchored("ContinueButton", popup, {0.5f, 0}, {280, 70}, {0, 20})->GetGameObject();
        // An image with alpha 0 draws nothing but still takes hits, which makes the whole 280 by
        // 70 area tappable and not just the letters of the bottom text.
        Picture(next, Engine::Color{1, 1, 1, 0})->SetRaycastTarget(true);
        f.continueButton = GameButton(next);
        f.bottomText = Label(Stretched("BottomText", next)->GetGameObject(), "", 16, Engine::FontStyle::Normal, PanelText);

        f.foregroundColors = ThemedForEveryPlace(Themes::Role::Ink);
        f.iconColors = ThemedForEveryPlace(Themes::Role::Accent);
        // Passing Divider.a keeps the line at 0.2 opacity in every theme; the plain Ink role would
        // make it as strong as the text.
        f.dividerColors = ThemedForEveryPlace(Themes::Role::Ink, Divider.a);
        f.buttonTextColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        f.purchaseButtonBaseColors = ThemedForEveryPlace(Themes::Role::Accent);
        // Comes last because the view takes over the collected pointers; anything stored in f
        // after the move would not reach it.
        root->AddComponent<View>(std::move(f));
        return root;
    });
}

}  // namespace Lexaline::MainMenu::RemoveAds
