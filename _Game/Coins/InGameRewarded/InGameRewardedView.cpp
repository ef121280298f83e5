/*
 * Taps and the back key leave this view as the notifications of IView, and its listener answers
 * through the plain calls ShowPopup, PlayPopupFadeOut and SetButtonVisible; nothing here knows
 * about ads or coins. Two lifetimes overlap: Initialize and Dismiss bracket the button listeners,
 * while the place-colour subscription runs from Awake to OnDestroy. Every running animation has
 * its handle in a member, so that OnDestroy can stop it. The template at the end builds the object
 * tree, collects its parts in Fields and hands them to the view as the last step.
 */
#include "_Game/Coins/InGameRewarded/InGameRewardedView.h"

#include "Engine/Graphics/Icons.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Tween/UiTweens.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Economy::InGameRewarded {

namespace {

using namespace Coins::Parts;

// Stands in for both the tint and the popup durations when no fade constants were injected, since
// that dependency is optional.
constexpr float DefaultFadeDuration = 0.3f;
// Must equal the number of tweens in PlayEntryAnimation that end in `done`. Set higher, the icon
// would never appear; set lower, it would pop before the slide and the fade have both ended.
constexpr int EntryTweenCount = 2;

Engine::CanvasGroup* GroupOfPart(Engine::Component* part) { return part ? Group(part->GetGameObject()) : nullptr; }

void SetBlocking(Engine::CanvasGroup* group, bool blocking) {
    if (group) group->SetBlocksRaycasts(blocking);
}

}  // namespace

// The parts are sorted into two palettes so that ShowPopup can recolour the popup alone. The
// subscription is made here and not in Initialize, so colours keep following the place after
// Dismiss too.
void View::Awake() {
    _palette.Add(_fields.buttonBackground, _fields.buttonBackgroundColors);
    _palette.Add(_fields.icon, _fields.titleColors);
    _popupPalette.Add(_fields.overlay, _fields.tintColors);
    _popupPalette.Add(_fields.panel, _fields.popupBaseColors);
    _popupPalette.Add(_fields.title, _fields.titleColors);
    if (_fields.closeButton) {
        _popupPalette.Add(_fields.closeButton->GetGameObject()->GetComponent<Engine::Image>(), _fields.titleColors);
    }
    _popupPalette.Add(_fields.rewardText, _fields.rewardAmountColors);
    if (_fields.watchAdButton) {
        _popupPalette.Add(_fields.watchAdButton->GetGameObject()->GetComponent<Engine::Image>(),
                          _fields.watchAdButtonColors);
    }
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
    ApplyPlaceColors();
}

void View::ApplyPlaceColors() {
    _palette.Apply();
    _popupPalette.Apply();
}

// The _listening flag makes a second call do nothing; without it each click would be raised twice.
// After a Dismiss the view can be initialized again, which also reads the localized labels afresh.
void View::Initialize() {
    if (_listening) return;
    _listening = true;
    if (_fields.rewardedButton) _fields.rewardedButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseButton));
    if (_fields.watchAdButton) _fields.watchAdButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseWatchAd));
    if (_fields.closeButton) _fields.closeButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseClose));
    const std::string free = Core::LocalizationController::GetLocalizedText(FREE_KEY);
    if (_fields.buttonLabel) _fields.buttonLabel->SetText(free);
    if (_fields.watchAdLabel) _fields.watchAdLabel->SetText(free);
}

// Mirrors Initialize: a button hooked there has to be unhooked here. Colours and running tweens
// are left alone, so a fade started before this call can still finish.
void View::Dismiss() {
    if (!_listening) return;
    _listening = false;
    if (_fields.rewardedButton) _fields.rewardedButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseButton));
    if (_fields.watchAdButton) _fields.watchAdButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseWatchAd));
    if (_fields.closeButton) _fields.closeButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseClose));
}

void View::SetRewardAmount(const std::string& popupText) {
    if (_fields.rewardText) _fields.rewardText->SetText(popupText);
}

void View::SetBadgeVisible(bool visible) {
    if (_fields.badge) _fields.badge->SetActive(visible);
}

void View::SetButtonVisible(bool visible) {
    if (_fields.buttonContainer) _fields.buttonContainer->SetActive(visible);
}

void View::OnOpen() {
    HidePopup();
    SetButtonVisible(true);
}

// Hides at once, without a fade. The side button that ShowPopup switched off stays off until
// SetButtonVisible(true) is called.
void View::HidePopup() {
    if (_fields.popupContainer) _fields.popupContainer->SetActive(false);
}

float View::FadeDuration() const { return _fadeConstants ? _fadeConstants->PopupFadeDuration() : DefaultFadeDuration; }

Engine::Ease View::FadeEase() const { return _fadeConstants ? _fadeConstants->PopupFadeEase() : Engine::Ease::OutQuad; }

void View::SetPopupButtonsEnabled(bool enabled) {
    if (_fields.watchAdButton) _fields.watchAdButton->SetButtonEnabled(enabled);
    if (_fields.closeButton) _fields.closeButton->SetButtonEnabled(enabled);
}

// Swaps the side button for the popup. Touches are blocked from the first frame, while the popup
// is still transparent, so nothing beneath it can be tapped during the fade; its own buttons wait
// for the panel to be fully visible.
void View::ShowPopup() {
    if (_fields.popupContainer) _fields.popupContainer->SetActive(true);
    SetButtonVisible(false);
    _popupPalette.Apply();
    SetPopupButtonsEnabled(false);
    Engine::CanvasGroup* overlay = GroupOfPart(_fields.overlay);
    Engine::CanvasGroup* panel = GroupOfPart(_fields.panel);
    // Both groups are reset because PlayPopupFadeOut leaves them at alpha 0 and not blocking; a
    // second showing would otherwise let touches through.
    for (Engine::CanvasGroup* group : {overlay, panel}) {
        if (!group) continue;
        group->SetAlpha(0);
        group->SetBlocksRaycasts(true);
    }
    const float tintDuration = _fadeConstants ? _fadeConstants->TintFadeDuration() : DefaultFadeDuration;
    const Engine::Ease tintEase = _fadeConstants ? _fadeConstants->TintFadeEase() : Engine::Ease::OutQuad;
    const float delay = _fadeConstants ? _fadeConstants->PopupFadeDelay() : 0;
    Fade(_overlayFade, overlay, 1, tintDuration, 0, tintEase);
    // The panel may start later than the tint, by PopupFadeDelay, so the buttons are enabled by
    // the end of this fade and not by that of the overlay.
    Fade(_panelFade, panel, 1, FadeDuration(), delay, FadeEase(), [this] { SetPopupButtonsEnabled(true); });
}

// Touches pass through as soon as the fade begins. Tint and panel use the same duration and no
// delay, so they end together and onComplete hangs on the panel alone. The container is still
// active afterwards: the caller has to call HidePopup.
void View::PlayPopupFadeOut(std::function<void()> onComplete) {
    SetPopupButtonsEnabled(false);
    Engine::CanvasGroup* overlay = GroupOfPart(_fields.overlay);
    Engine::CanvasGroup* panel = GroupOfPart(_fields.panel);
    SetBlocking(overlay, false);
    SetBlocking(panel, false);
    Fade(_overlayFade, overlay, 0, FadeDuration(), 0, FadeEase());
    Fade(_panelFade, panel, 0, FadeDuration(), 0, FadeEase(), std::move(onComplete));
}

// Fades the whole view through the root's own group, whatever the button and popup are doing.
// Nothing here deactivates the root or brings its alpha back.
void View::Disappear() {
    auto* group = GetGameObject()->GetComponent<Engine::CanvasGroup>();
    if (!group) return;
    group->SetBlocksRaycasts(false);
    Fade(_rootFade, group, 0, FadeDuration(), 0, FadeEase());
}

void View::PlayEntryAnimation(const AnimationConstants::GameplaySideButtonsEntryAnimationConstants& k) {
    Engine::GameObject* container = _fields.buttonContainer;
    // Leaving before any value is touched keeps a hidden button at its normal place and opacity,
    // so it looks right when it is shown later.
    if (!container || !container->ActiveSelf()) return;
    // The resting x is read from the container below, so a slide still under way must first jump
    // to its end. With a rest of 24, a replay caught at -50 would otherwise take -50 as the new
    // rest. The delay is killed last, to drop one that completing the tweens may have just
    // scheduled.
    _entryMove.Complete();
    _entryFade.Complete();
    _introDelay.Kill();
    Engine::CanvasGroup* group = Group(container);
    Engine::CanvasGroup* iconGroup = GroupOfPart(_fields.icon);
    if (iconGroup) iconGroup->SetAlpha(0);
    Engine::RectTransform* rect = Engine::RectTransform::Ensure(container);
    const float rest = rect->AnchoredPosition().x;
    rect->SetAnchoredPositionX(rest - k.EntryMoveOffset());
    group->SetAlpha(0);
    _entryTweensLeft = EntryTweenCount;
    // Held by address and not copied: the constants must outlive the slide, the delay and the
    // icon's pop, which all read them later.
    const auto* constants = &k;
    // Runs once per tween, in either order. The count goes from 2 to 1 at the first end and
    // returns, then to 0 at the second, which starts the icon's delay.
    auto done = [this, constants, iconGroup] {
        if (--_entryTweensLeft > 0) return;
        _introDelay = Engine::Tweens::DelayedCall(
            constants->IntroAnimatorStartDelay(),
            [this, constants, iconGroup] {
                if (!iconGroup) return;
                _iconFade = Engine::TweenAlpha(iconGroup, 1, constants->IntroContentFadeDuration());
                Engine::RectTransform* icon = Engine::RectTransform::Of(iconGroup->GetGameObject());
                const float s = constants->IntroIconScaleStart();
                iconGroup->GetGameObject()->GetTransform().localScale = {s, s, s};
                // The pop has two stages, up to the overshoot and then back to 1. Both use the
                // same handle, so OnDestroy stops whichever is running.
                _iconScale = Engine::TweenLocalScale(icon, constants->IntroIconScaleOvershoot(),
                                                     constants->IntroIconScaleUpDuration())
                                 .SetEase(Engine::Ease::Linear)
                                 .OnComplete([this, icon, constants] {
                                     _iconScale = Engine::TweenLocalScale(icon, 1.0f,
                                                                          constants->IntroIconScaleSettleDuration())
                                                      .SetEase(Engine::Ease::Linear);
                                 });
            },
            true);
        _introDelay.SetTarget(static_cast<const Engine::Object*>(GetGameObject()));
    };
    _entryMove = Engine::TweenAnchoredPositionX(rect, rest, k.EntryMoveDuration())
                     .SetDelay(k.EntryMoveDelay())
                     .SetEase(Engine::Ease::Linear)
                     .OnComplete(done);
    _entryFade = Engine::TweenAlpha(group, 1, k.EntryFadeDuration())
                     .SetDelay(k.EntryFadeDelay())
                     .SetEase(Engine::Ease::Linear)
                     .OnComplete(done);
}

void View::Update() {
    if (!_fields.popupContainer || !_fields.popupContainer->ActiveSelf()) return;
    // The order of the two tests matters: the registry is asked to consume the key only when it
    // was pressed and the popup is showing.
    if (Engine::Input::BackKeyDown() && Core::OpenedPopups::TryConsumeBackKey(Core::PopupNames::InGameRewarded)) {
        RaiseClose();
    }
}

// OnPlaceChanged is static and outlives the view, so the callback must be removed. The tweens are
// killed because several of their callbacks capture this view.
void View::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
    for (Engine::Tween* tween :
         {&_overlayFade, &_panelFade, &_rootFade, &_entryMove, &_entryFade, &_introDelay, &_iconFade, &_iconScale}) {
        tween->Kill();
    }
}

// ---- the shipped layout ----

Engine::TemplatePtr InGameRewardedViewTemplate() {
    return Engine::MakeTemplate("InGameRewardedView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Fill("InGameRewardedView", parent)->GetGameObject();
        // Disappear looks this group up on the root and returns without fading if there is none.
        Group(root);
        View::Fields f;
        const Engine::Color gold{0.98f, 0.77f, 0.2f, 1};
        const Engine::Color ink{0.16f, 0.2f, 0.33f, 1};

        f.buttonContainer = Place("SideButton", root, {0, 0.6f}, {150, 150}, {24, 0})->GetGameObject();
        Engine::GameObject* button = Fill("RewardedButton", f.buttonContainer)->GetGameObject();
        f.buttonBackground = Tile(button, ink, 0.3f);
        f.rewardedButton = Button(button);
        f.icon = Tile(Place("Icon", button, {0.5f, 0.62f}, {70, 70})->GetGameObject(), gold, 0.5f);
        f.icon->SetRaycastTarget(false);
        f.buttonLabel = Text(Place("Label", button, {0.5f, 0}, {140, 40}, {0, 8})->GetGameObject(), 22, true);
        f.badge = Place("Badge", f.buttonContainer, {1, 1}, {34, 34}, {6, 6})->GetGameObject();
        // The badge overlaps the corner of the button but is its sibling, not its child, so it
        // must not catch touches meant for the button.
        Tile(f.badge, {0.9f, 0.25f, 0.25f, 1}, 0.5f)->SetRaycastTarget(false);

        f.popupContainer = Fill("Popup", root)->GetGameObject();
        f.overlay = Tile(Fill("Tint", f.popupContainer)->GetGameObject(), {0, 0, 0, 0.6f}, 0);
        // A sibling of the tint, not its child, so each can fade with its own duration and delay.
        Engine::GameObject* panel = Place("Panel", f.popupContainer, {0.5f, 0.5f}, {560, 420})->GetGameObject();
        f.panel = Tile(panel, Engine::Color::White(), 0.08f);
        f.title = Text(Place("Title", panel, {0.5f, 1}, {480, 60}, {0, -30})->GetGameObject(), 34, true);
        f.title->SetTextWithLocalizationKey("lexaline_in_game_rewarded_title");
        f.rewardText = Text(Place("Reward", panel, {0.5f, 0.55f}, {480, 70})->GetGameObject(), 40, true);
        Engine::GameObject* watch = Place("WatchAd", panel, {0.5f, 0}, {320, 90}, {0, 40})->GetGameObject();
        Tile(watch, gold, 0.4f);
        f.watchAdButton = Button(watch);
        f.watchAdLabel = Text(Fill("Label", watch)->GetGameObject(), 30, true);
        Engine::GameObject* close = Place("Close", panel, {1, 1}, {60, 60}, {-14, -14})->GetGameObject();
        Tile(close, ink, 0.5f);
        f.closeButton = Button(close);
        Engine::Icons::Apply(Text(Fill("X", close)->GetGameObject(), 30, true)->Label(), Engine::Icon::Close);

        f.buttonBackgroundColors = Colour(Themes::Role::Ink);
        // Shared by the icon, the title and the close button's image; a change here recolours all
        // three.
        f.titleColors = Colour(Themes::Role::Ink);
        // The group's alpha multiplies this one: halfway through the fade the tint is at 0.5 x 0.6
        // = 0.3, and it ends at 0.6, never opaque.
        f.tintColors = Colour({0, 0, 0, 0.6f});
        f.popupBaseColors = Colour(Engine::Color::White());
        f.rewardAmountColors = Colour({0.85f, 0.55f, 0.05f, 1});
        f.watchAdButtonColors = Colour(gold);
        f.popupContainer->SetActive(false);
        // Comes last because the fields are moved into the view, and Awake reads them to fill the
        // palettes.
        root->AddComponent<View>(std::move(f));
        return root;
    });
}

}  // namespace Lexaline::Economy::InGameRewarded
