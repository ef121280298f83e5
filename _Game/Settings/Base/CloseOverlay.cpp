/*
 * Runs the close overlay's view: place colours, the two sources of a close click, and the open and
 * close fades. Awake and OnDestroy bracket the place-change hook, Initialize and Dismiss the
 * button hook. Both fades share one tween, and each kills the other's before starting, so at most
 * one drives the content's alpha.
 */
#include "_Game/Settings/Base/CloseOverlay.h"

#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Tween/UiTweens.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Settings::Base {

void CloseOverlayView::Awake() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, CloseOverlayView, ApplyPlaceColors));
    ApplyPlaceColors();
}

void CloseOverlayView::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, CloseOverlayView, ApplyPlaceColors));
    // The open fade's completion holds a raw pointer to the content group, so it must not run
    // after the view is gone.
    _contentFadeTween.Kill();
}

void CloseOverlayView::ApplyPlaceColors() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (_fields.closeButtonBackgroundImage && _fields.backgroundPlaceColors) {
        _fields.closeButtonBackgroundImage->SetColor((*_fields.backgroundPlaceColors)[place]);
    }
    if (_fields.closeButtonIconImage && _fields.foregroundPlaceColors) {
        _fields.closeButtonIconImage->SetColor((*_fields.foregroundPlaceColors)[place]);
    }
}

void CloseOverlayView::Initialize() {
    // The flag prevents a double hook, which would raise two closes per click. It stays false
    // without a button, so Dismiss never reaches a null one.
    if (_listening || !_fields.closeButton) return;
    _listening = true;
    _fields.closeButton->OnClick.Add(ENGINE_CALLBACK(this, CloseOverlayView, RaiseCloseClicked));
}

void CloseOverlayView::Dismiss() {
    if (!_listening) return;
    _listening = false;
    _fields.closeButton->OnClick.Remove(ENGINE_CALLBACK(this, CloseOverlayView, RaiseCloseClicked));
}

void CloseOverlayView::Update() {
    // The registry is asked only in a frame where the back key went down, because asking may
    // consume the key.
    if (Engine::Input::BackKeyDown() && Core::OpenedPopups::TryConsumeBackKey(_owner)) RaiseCloseClicked();
}

Engine::CanvasGroup* CloseOverlayView::Content() {
    if (!_fields.contentCanvasGroup) {
        Engine::GameObject* object = GetGameObject();
        _fields.contentCanvasGroup = object->GetComponent<Engine::CanvasGroup>();
        if (!_fields.contentCanvasGroup) _fields.contentCanvasGroup = object->AddComponent<Engine::CanvasGroup>();
    }
    return _fields.contentCanvasGroup;
}

void CloseOverlayView::PlayOpenFade() {
    Engine::CanvasGroup* content = Content();
    const PopupFadeTiming timing = Timing();
    // Killing a running close fade also drops its completion, which
    // CloseOverlaySlot::CancelFadeOut relies on to keep the overlay open.
    _contentFadeTween.Kill();
    content->SetAlpha(0);
    content->SetInteractable(false);
    content->SetBlocksRaycasts(false);
    _contentFadeTween = Engine::TweenAlpha(content, 1, timing.contentFadeDuration)
                            .SetDelay(timing.contentFadeDelay)
                            .SetEase(timing.contentFadeEase)
                            .OnComplete([content] {
                                // Input comes back only when the fade ends, so a tap during the
                                // delay or the fade cannot close the popup.
                                content->SetInteractable(true);
                                content->SetBlocksRaycasts(true);
                            });
}

void CloseOverlayView::PlayCloseFade(std::function<void()> onComplete) {
    Engine::CanvasGroup* content = Content();
    const PopupFadeTiming timing = Timing();
    // The open fade must die first, or its completion could make the content interactable again
    // during the close. No alpha is set here, so a fade interrupted at 0.4 goes on from 0.4 to 0.
    _contentFadeTween.Kill();
    content->SetInteractable(false);
    _contentFadeTween = Engine::TweenAlpha(content, 0, timing.contentFadeDuration).SetEase(timing.contentFadeEase);
    if (onComplete) _contentFadeTween.OnComplete(std::move(onComplete));
}

CloseOverlayView::Fields BuildCloseOverlayParts(Engine::GameObject* root) {
    using namespace Coins::Parts;
    CloseOverlayView::Fields fields;
    fields.contentCanvasGroup = Group(root);
    Engine::GameObject* button = Place("CloseButton", root, {1, 1}, {88, 88}, {-28, -28})->GetGameObject();
    // This colour holds only until ApplyPlaceColors replaces it from the background table on
    // Awake.
    fields.closeButtonBackgroundImage = Tile(button, {0, 0, 0, 0.35f}, 0.5f);
    fields.closeButton = Button(button);
    BetterComponents::MyText* cross = Text(Fill("Icon", button)->GetGameObject(), 44, true);
    Engine::Icons::Apply(cross->Label(), Engine::Icon::Close);
    // The cross is a text label, not an image, which is why the field is a Graphic; the foreground
    // table tints it like any other.
    fields.closeButtonIconImage = cross->Label();
    fields.backgroundPlaceColors = Colour(Themes::Role::BackdropDeep, 0.6f);
    fields.foregroundPlaceColors = Colour(Themes::Role::OnAccent);
    return fields;
}

}  // namespace Lexaline::Settings::Base
