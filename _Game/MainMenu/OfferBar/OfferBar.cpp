/*
 * Runs the close-button bars of three popups from one view and one controller template, each
 * variant supplying its popup, name and fade timing. A click on the button and a consumed back key
 * end in the same view handler, and the controller listens to the view's close notification from
 * Build until closing starts. Fades go the other way, from the controller to the view's content
 * group. PlayPopupOpening stands apart from both and fades in a popup's tint and body.
 */
#include "_Game/MainMenu/OfferBar/OfferBar.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Tween/UiTweens.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::MainMenu::OfferBar {

namespace {

// Every variant's view is a distinct type, so each one is registered under its own name.
const Engine::TypeRegistrar<RemoveAds::SafeArea::View, Engine::Component> removeAdsBarType{
    "Lexaline.MainMenu.RemoveAds.SafeArea.View", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<RateUs::SafeArea::View, Engine::Component> rateUsBarType{
    "Lexaline.MainMenu.RateUs.SafeArea.View", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<RateUs::FeedbackSafeArea::View, Engine::Component> feedbackBarType{
    "Lexaline.MainMenu.RateUs.FeedbackSafeArea.View", "Lexaline", Engine::TypeFlags::Component};

constexpr Engine::Color CloseBackground{0.10f, 0.16f, 0.27f, 0.85f};
constexpr Engine::Color CloseForeground{1, 1, 1, 1};
constexpr float TopMargin = 16, SideMargin = 16;

}  // namespace

// Starts tint and body together, each with its own delay. Without a tint timing the tint is shown
// at full alpha at once, and its old tween is ended first so that it can't change that value.
// onBodyShown belongs to the body's fade, not the tint's.
void PlayPopupOpening(Engine::CanvasGroup* tintGroup, Engine::CanvasGroup* bodyGroup, Engine::Tween& tintTween,
                      Engine::Tween& bodyTween, std::optional<FadeTiming> tint, FadeTiming body,
                      std::function<void()> onBodyShown) {
    tintTween.Kill();
    if (tintGroup) {
        tintGroup->SetAlpha(tint ? 0.0f : 1.0f);
        tintGroup->SetBlocksRaycasts(true);
        if (tint) Coins::Parts::Fade(tintTween, tintGroup, 1, tint->duration, tint->delay, tint->ease);
    }
    if (bodyGroup) {
        bodyGroup->SetAlpha(0);
        bodyGroup->SetBlocksRaycasts(true);
    }
    Coins::Parts::Fade(bodyTween, bodyGroup, 1, body.duration, body.delay, body.ease, std::move(onBodyShown));
}

// ---- view ----

template <class TVariant>
void View<TVariant>::Awake() {
    // The notification reports only later changes, so the current place is painted here once.
    ApplyTheme();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyTheme));
}

template <class TVariant>
void View<TVariant>::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyTheme));
    _contentFadeTween.Kill();
}

template <class TVariant>
void View<TVariant>::ApplyTheme() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    Templates::Paint(_fields.closeButtonBackgroundImage, _fields.backgroundPlaceColors, place);
    Templates::Paint(_fields.closeButtonIconImage, _fields.foregroundPlaceColors, place);
}

template <class TVariant>
void View<TVariant>::Initialize() {
    // The flag keeps a second Initialize from adding the handler again, which would handle one
    // click twice. Dismiss clears it, so the pair can be repeated.
    if (!_fields.closeButton || _listening) return;
    _fields.closeButton->OnClick.Add(ENGINE_CALLBACK(this, View, HandleCloseClicked));
    _listening = true;
}

template <class TVariant>
void View<TVariant>::Dismiss() {
    if (_fields.closeButton && _listening) _fields.closeButton->OnClick.Remove(ENGINE_CALLBACK(this, View, HandleCloseClicked));
    _listening = false;
}

template <class TVariant>
void View<TVariant>::Update() {
    // With no listener on the close notification the key is left unconsumed. This test must come
    // before TryConsumeBackKey, which may take the key.
    if (!Engine::Input::BackKeyDown() || _closeClicked.Count() == 0) return;
    if (Core::OpenedPopups::TryConsumeBackKey(TVariant::Popup)) HandleCloseClicked();
}

// Prefers the group given in the fields, then one already on the object, and adds one last. The
// result is kept in the fields, so open and close fades work on the same group.
template <class TVariant>
Engine::CanvasGroup* View<TVariant>::ContentGroup() {
    if (!_fields.contentCanvasGroup) {
        auto* found = GetGameObject()->template GetComponent<Engine::CanvasGroup>();
        _fields.contentCanvasGroup = found ? found : GetGameObject()->template AddComponent<Engine::CanvasGroup>();
    }
    return _fields.contentCanvasGroup;
}

// Needs _animationConstants to be set, as does PlayCloseFade.
template <class TVariant>
void View<TVariant>::PlayOpenFade() {
    _contentFadeTween.Kill();
    Engine::CanvasGroup* group = ContentGroup();
    group->SetAlpha(0);
    // Input stays off through the delay as well as the fade, so a bar that is still invisible
    // can't be clicked; completion turns it on again.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    const FadeTiming fade = TVariant::OpenFade(*_animationConstants);
    _contentFadeTween = Engine::TweenAlpha(group, 1, fade.duration).SetDelay(fade.delay).SetEase(fade.ease);
    _contentFadeTween.OnComplete([group] {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    });
}

template <class TVariant>
void View<TVariant>::PlayCloseFade(std::function<void()> onComplete) {
    // An open fade still running would switch input back on when it completes, in the middle of
    // closing.
    _contentFadeTween.Kill();
    Engine::CanvasGroup* group = ContentGroup();
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    const FadeTiming fade = TVariant::OpenFade(*_animationConstants);
    // Uses the open fade's duration and ease but not its delay: with delay 0.3 and duration 0.2,
    // opening takes 0.5 seconds and closing 0.2. It starts from the current alpha, so an
    // interrupted opening doesn't jump to full first.
    _contentFadeTween = Engine::TweenAlpha(group, 0, fade.duration).SetEase(fade.ease);
    _contentFadeTween.OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// ---- controller ----

template <class TVariant>
void ViewController<TVariant>::Build() {
    if (IView<TVariant>* shown = this->view()) {
        shown->OnCloseClicked().Add(ENGINE_CALLBACK(this, ViewController, HandleCloseClicked));
    }
    this->viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    Utilities::SafeAreaLimiter::TryApplyTopLimit(this, this->view());
}

// Undoes both subscriptions made in Build, its own included, so clicks during the closing no
// longer reach the controller.
template <class TVariant>
void ViewController<TVariant>::OnViewClosing() {
    if (this->viewOperator()) {
        this->viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    }
    if (IView<TVariant>* shown = this->view()) {
        shown->OnCloseClicked().Remove(ENGINE_CALLBACK(this, ViewController, HandleCloseClicked));
    }
}

template <class TVariant>
void ViewController<TVariant>::PlayOpenFade() {
    if (IView<TVariant>* shown = this->view()) shown->PlayOpenFade();
}

// Exists only for variants that declare HasCloseFade; for others a call doesn't compile.
template <class TVariant>
void ViewController<TVariant>::PlayCloseFade(std::function<void()> onComplete) requires TVariant::HasCloseFade {
    if (IView<TVariant>* shown = this->view()) {
        shown->PlayCloseFade(std::move(onComplete));
    } else if (onComplete) {
        // With no view there is nothing to fade, but the caller's next step still has to run.
        onComplete();
    }
}

// ---- template ----

template <class TVariant>
Engine::TemplatePtr ViewTemplate() {
    return Engine::MakeTemplate(TVariant::Name, [](Engine::GameObject* parent) {
        using namespace Templates;
        Engine::GameObject* root = Stretched(TVariant::Name, parent)->GetGameObject();
        // Anchored to the top right corner; the negative offsets move the button inwards.
        Engine::GameObject* button =
            Anchored("CloseButton", root, {1, 1}, {48, 48}, {-SideMargin, -TopMargin})->GetGameObject();
        typename View<TVariant>::Fields fields;
        fields.closeButtonBackgroundImage = RoundedTile(button, CloseBackground, 0.5f);
        Engine::Text* cross = Label(Stretched("Icon", button)->GetGameObject(), "", 26, Engine::FontStyle::Bold)->Label();
        Engine::Icons::Apply(cross, Engine::Icon::Close);
        fields.closeButtonIconImage = cross;
        fields.closeButton = GameButton(button);
        // Reuses the alpha of the starting colour, so the button stays equally translucent when
        // ApplyTheme repaints it.
        fields.backgroundPlaceColors = ThemedForEveryPlace(Themes::Role::BackdropDeep, CloseBackground.a);
        fields.foregroundPlaceColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        // Added last, with its fields filled, because Awake paints the images found in them.
        root->AddComponent<View<TVariant>>(std::move(fields));
        return root;
    });
}

// The template members are defined in this source file, so other files can link only against the
// variants instantiated here. A new variant needs its view, controller and ViewTemplate lines.
template class View<RemoveAds::SafeArea::Variant>;
template class View<RateUs::SafeArea::Variant>;
template class View<RateUs::FeedbackSafeArea::Variant>;
template class ViewController<RemoveAds::SafeArea::Variant>;
template class ViewController<RateUs::SafeArea::Variant>;
template class ViewController<RateUs::FeedbackSafeArea::Variant>;
template Engine::TemplatePtr ViewTemplate<RemoveAds::SafeArea::Variant>();
template Engine::TemplatePtr ViewTemplate<RateUs::SafeArea::Variant>();
template Engine::TemplatePtr ViewTemplate<RateUs::FeedbackSafeArea::Variant>();

}  // namespace Lexaline::MainMenu::OfferBar
