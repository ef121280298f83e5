/*
 * Builds the object trees of the rate-us and feedback popups and runs their behaviour once they
 * are on screen. Each template fills a Fields struct while it creates the objects, then moves it
 * into the view component, which from then on works through those pointers alone. Opening lists
 * the popup in OpenedPopups and starts the fades, and the buttons stay off until the body has
 * faded in. The _listed flag ties the click handlers to OnDestroy, so that each opening is
 * unlisted once, whichever comes first.
 */
#include "_Game/MainMenu/RateUs/RateUsViews.h"

#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/UiTweens.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PopupScrim.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::MainMenu::RateUs {

namespace {

using namespace Templates;
using Core::OpenedPopups;
using Core::PopupNames;

constexpr Engine::Color PanelFill{0.98f, 0.97f, 0.94f, 1};
constexpr Engine::Color PanelText{0.13f, 0.19f, 0.29f, 1};
// The alpha of 0.2 is also handed to the theming calls in both templates, so a change here reaches
// the themed dividers too.
constexpr Engine::Color Divider{0.13f, 0.19f, 0.29f, 0.2f};
constexpr Engine::Color YesFill{0.27f, 0.68f, 0.36f, 1};
constexpr Engine::Color NoFill{1, 1, 1, 1};

// Accepts null because a default-constructed view has no buttons in its fields.
void SetButtonEnabled(BetterComponents::MyButton* button, bool enabled) {
    if (button) button->SetButtonEnabled(enabled);
}

// The popup's two layers: a tint that takes the hits under the body, and the rounded body of `size`.
struct Layers {
    // Tint and body carry separate groups so that each can fade alone: the close transition takes
    // the body out while the tint keeps its alpha.
    Engine::Image* tint = nullptr;
    Engine::CanvasGroup* tintGroup = nullptr;
    Engine::GameObject* body = nullptr;
    Engine::CanvasGroup* bodyGroup = nullptr;
};
Layers BuildLayers(Engine::GameObject* root, Engine::Vector2 size) {
    Layers layers;
    Engine::GameObject* tint = Stretched("Tint", root)->GetGameObject();
    layers.tint = tint->AddComponent<Engine::Image>();
    layers.tintGroup = Coins::Parts::Group(tint);
    layers.body = Anchored("Popup", root, {0.5f, 0.5f}, size)->GetGameObject();
    RoundedTile(layers.body, PanelFill, 0.08f);
    layers.bodyGroup = Coins::Parts::Group(layers.body);
    return layers;
}

// Anchors the line to the top centre of the body, so y is negative and grows downwards: the title
// sits at -24 and the subtitle at -66. The label starts empty and gets its words from the
// localization key.
BetterComponents::MyText* Line(Engine::GameObject* body, const std::string& name, float y, float height, int fontSize,
                               const std::string& key, Engine::FontStyle style = Engine::FontStyle::Normal) {
    BetterComponents::MyText* text =
        Label(Anchored(name, body, {0.5f, 1}, {290, height}, {0, y})->GetGameObject(), "", fontSize, style, PanelText);
    text->SetTextWithLocalizationKey(key);
    return text;
}

}  // namespace

// ---- rate-us popup ----

void View::Awake() {
    // Painted once here because the subscription only brings later place changes; without this
    // call the template's colours would stay until the first one.
    ApplyTheme();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyTheme));
}

void View::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyTheme));
    // The opening fade's completion captures this, so the tweens are stopped before the view goes
    // away.
    _tintFadeTween.Kill();
    _popupFadeTween.Kill();
    _popupFadeOutTween.Kill();
    // Covers a view destroyed without a button press. After a press _listed is already false and
    // the registry is left alone.
    if (_listed) OpenedPopups::PopupClosed(PopupNames::RateUs);
}

// Reads the place index once, so all parts are painted for the same place. The tint has no colour
// table in Fields and is resolved separately.
void View::ApplyTheme() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (_fields.tintImage) _fields.tintImage->SetColor(Core::PopupScrim::Resolve());
    Paint(_fields.titleText, _fields.titleDescriptionColors, place);
    Paint(_fields.subtitleText, _fields.titleDescriptionColors, place);
    Paint(_fields.dividerImage, _fields.dividerColors, place);
    Paint(_fields.yesButtonImage, _fields.yesButtonBackgroundColors, place);
    Paint(_fields.yesButtonText, _fields.yesButtonTextColors, place);
    Paint(_fields.noButtonBaseImage, _fields.noButtonBaseColors, place);
    Paint(_fields.noButtonBorderImage, _fields.noButtonBorderColors, place);
}

void View::Initialize() {
    _clicks.Listen({{_fields.yesButton, ENGINE_CALLBACK(this, View, HandleYesClicked)},
                    {_fields.noButton, ENGINE_CALLBACK(this, View, HandleNoClicked)}});
}

void View::Dismiss() {
    _clicks.Stop();
}

// The flag and the registry are settled before the listeners run, because a listener may open the
// next popup or destroy this view. In the second case OnDestroy finds _listed false and does not
// unlist again.
void View::HandleYesClicked() {
    _listed = false;
    OpenedPopups::PopupClosed(PopupNames::RateUs);
    _yesClicked.Invoke();
}

void View::HandleNoClicked() {
    _listed = false;
    OpenedPopups::PopupClosed(PopupNames::RateUs);
    _noClicked.Invoke();
}

void View::SetButtonsEnabled(bool enabled) {
    SetButtonEnabled(_fields.yesButton, enabled);
    SetButtonEnabled(_fields.noButton, enabled);
}

// Needs _animationConstants, so Resolve must have run. The buttons are switched off before the
// fades start and come back in the completion, which keeps a tap during the opening from answering
// the popup.
void View::OnOpen() {
    OpenedPopups::PopupOpened(PopupNames::RateUs, GetGameObject());
    _listed = true;
    SetButtonsEnabled(false);
    const auto& c = *_animationConstants;
    OfferBar::PlayPopupOpening(_fields.tintCanvasGroup, _fields.popupCanvasGroup, _tintFadeTween, _popupFadeTween,
                               OfferBar::FadeTiming{c.TintFadeInDelay(), c.TintFadeInDuration(), c.TintFadeInEase()},
                               {c.PopupFadeInDelay(), c.PopupFadeInDuration(), c.PopupFadeInEase()},
                               [this] { SetButtonsEnabled(true); });
}

void View::PlayCloseTransition(std::function<void()> onComplete) {
    // With no body to fade the completion still runs, so a caller waiting for it to go on is not
    // left hanging.
    if (!_fields.popupCanvasGroup) {
        if (onComplete) onComplete();
        return;
    }
    // Stops an opening fade that is still running, as two tweens would otherwise write the same
    // alpha.
    _popupFadeTween.Kill();
    Coins::Parts::Fade(_popupFadeOutTween, _fields.popupCanvasGroup, 0, _animationConstants->TransitionPopupFadeOutDuration(),
                       0, _animationConstants->TransitionPopupFadeOutEase(), [onComplete = std::move(onComplete)] {
                           if (onComplete) onComplete();
                       });
}

// ---- feedback popup ----

void FeedbackView::Awake() {
    ApplyTheme();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, FeedbackView, ApplyTheme));
}

void FeedbackView::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, FeedbackView, ApplyTheme));
    _tintFadeTween.Kill();
    _popupFadeTween.Kill();
    // Same rule as in the rate-us view: only an opening that the mail button has not already
    // unlisted is closed here.
    if (_listed) OpenedPopups::PopupClosed(PopupNames::RateUsFeedback);
}

void FeedbackView::ApplyTheme() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (_fields.tintImage) _fields.tintImage->SetColor(Core::PopupScrim::Resolve());
    Paint(_fields.titleText, _fields.titleDescriptionColors, place);
    Paint(_fields.subtitleText, _fields.titleDescriptionColors, place);
    Paint(_fields.questionText, _fields.titleDescriptionColors, place);
    Paint(_fields.dividerImage, _fields.dividerColors, place);
    Paint(_fields.mailButtonImage, _fields.mailButtonBackgroundColors, place);
}

void FeedbackView::Initialize() {
    _clicks.Listen({{_fields.mailButton, ENGINE_CALLBACK(this, FeedbackView, HandleMailClicked)}});
}

void FeedbackView::Dismiss() {
    _clicks.Stop();
}

void FeedbackView::HandleMailClicked() {
    _listed = false;
    OpenedPopups::PopupClosed(PopupNames::RateUsFeedback);
    _mailClicked.Invoke();
}

void FeedbackView::SetMailButtonEnabled(bool enabled) { SetButtonEnabled(_fields.mailButton, enabled); }

// Shared by both ways of opening. OnOpen passes true; OnOpenFromTransition passes false, which
// suits following the rate-us popup, whose tint stays up while its body fades.
void FeedbackView::Open(bool fadeTint) {
    OpenedPopups::PopupOpened(PopupNames::RateUsFeedback, GetGameObject());
    _listed = true;
    SetMailButtonEnabled(false);
    const auto& c = *_animationConstants;
    // Left empty, the optional tells PlayPopupOpening that there is no tint fade to play; the body
    // fades in either way.
    std::optional<OfferBar::FadeTiming> tint;
    if (fadeTint) tint = OfferBar::FadeTiming{c.FeedbackTintFadeInDelay(), c.FeedbackTintFadeInDuration(), c.FeedbackTintFadeInEase()};
    OfferBar::PlayPopupOpening(_fields.tintCanvasGroup, _fields.popupCanvasGroup, _tintFadeTween, _popupFadeTween, tint,
                               {c.FeedbackPopupFadeInDelay(), c.FeedbackPopupFadeInDuration(), c.FeedbackPopupFadeInEase()},
                               [this] { SetMailButtonEnabled(true); });
}

// ---- the shipped popups ----

Engine::TemplatePtr RateUsViewTemplate() {
    return Engine::MakeTemplate("RateUsView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Stretched("RateUsView", parent)->GetGameObject();
        const Layers layers = BuildLayers(root, {320, 260});
        View::Fields f;
        f.tintImage = layers.tint;
        f.tintCanvasGroup = layers.tintGroup;
        f.popupCanvasGroup = layers.bodyGroup;
        f.titleText = Line(layers.body, "Title", -24, 36, 24, "lexaline_rateus_title", Engine::FontStyle::Bold);
        f.subtitleText = Line(layers.body, "Subtitle", -66, 56, 16, "lexaline_rateus_subtitle");
        f.dividerImage = Picture(Anchored("Divider", layers.body, {0.5f, 0}, {280, 2}, {0, 92})->GetGameObject(), Divider);
        // Yes and No are both 130 wide and offset by -72 and 72 from the centre. Their centres are
        // 144 apart, which leaves a gap of 14 between them.
        Engine::GameObject* yes = Anchored("YesButton", layers.body, {0.5f, 0}, {130, 52}, {-72, 24})->GetGameObject();
        f.yesButtonImage = RoundedTile(yes, YesFill, 0.3f);
        f.yesButton = GameButton(yes);
        f.yesButtonText = Label(Stretched("Text", yes)->GetGameObject(), "", 18, Engine::FontStyle::Bold);
        f.yesButtonText->SetTextWithLocalizationKey("lexaline_rateus_yes");
        Engine::GameObject* no = Anchored("NoButton", layers.body, {0.5f, 0}, {130, 52}, {72, 24})->GetGameObject();
        f.noButtonBaseImage = RoundedTile(no, NoFill, 0.3f);
        f.noButton = GameButton(no);
        f.noButtonBorderImage = RoundedTile(Stretched("Border", no)->GetGameObject(), PanelText, 0.3f, 0.05f);
        // The border is a child stretched over the whole button, so it must not take the hits
        // meant for the button beneath.
        f.noButtonBorderImage->SetRaycastTarget(false);
        // This label has no entry in Fields, so ApplyTheme does not reach it and it keeps
        // PanelText at every place.
        Label(Stretched("Text", no)->GetGameObject(), "", 18, Engine::FontStyle::Bold, PanelText)
            ->SetTextWithLocalizationKey("lexaline_rateus_no");
        // Has to come before the move below, after which f no longer holds the parts.
        ThemeYesNoPanel(f, Divider.a);
        // Added last because Awake paints from the fields, so they must be complete when the
        // component is built.
        root->AddComponent<View>(std::move(f));
        return root;
    });
}

Engine::TemplatePtr FeedbackViewTemplate() {
    return Engine::MakeTemplate("RateUsFeedbackView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Stretched("RateUsFeedbackView", parent)->GetGameObject();
        // Taller than the rate-us body (300 against 260) to make room for the question line.
        const Layers layers = BuildLayers(root, {320, 300});
        FeedbackView::Fields f;
        f.tintImage = layers.tint;
        f.tintCanvasGroup = layers.tintGroup;
        f.popupCanvasGroup = layers.bodyGroup;
        f.titleText = Line(layers.body, "Title", -24, 36, 24, "lexaline_rateusfeedback_title", Engine::FontStyle::Bold);
        f.subtitleText = Line(layers.body, "Subtitle", -66, 48, 16, "lexaline_rateusfeedback_subtitle");
        // Subtitle and question are both 48 high and start 54 apart (-66 and -120), which leaves 6
        // between them. Raising the subtitle's height means moving this line as well.
        f.questionText = Line(layers.body, "Question", -120, 48, 16, "lexaline_rateusfeedback_question");
        f.dividerImage = Picture(Anchored("Divider", layers.body, {0.5f, 0}, {280, 2}, {0, 92})->GetGameObject(), Divider);
        Engine::GameObject* mail = Anchored("MailButton", layers.body, {0.5f, 0}, {220, 52}, {0, 24})->GetGameObject();
        f.mailButtonImage = RoundedTile(mail, YesFill, 0.3f);
        f.mailButton = GameButton(mail);
        Label(Stretched("Text", mail)->GetGameObject(), "", 18, Engine::FontStyle::Bold)
            ->SetTextWithLocalizationKey("lexaline_rateusfeedback_mail");
        f.titleDescriptionColors = ThemedForEveryPlace(Themes::Role::Ink);
        // Uses the same ink role as the texts, thinned to the divider's own alpha.
        f.dividerColors = ThemedForEveryPlace(Themes::Role::Ink, Divider.a);
        f.mailButtonBackgroundColors = ThemedForEveryPlace(Themes::Role::Accent);
        root->AddComponent<FeedbackView>(std::move(f));
        return root;
    });
}

}  // namespace Lexaline::MainMenu::RateUs
