/*
 * Drives the buttons, back key and tweens of the three shared info popup views. Awake hooks the
 * buttons once, and clicks and consumed back keys leave through the same notifications. The two
 * animated views keep handles to their running tweens, so a new fade or intro first stops the
 * previous one. Child pointers are optional, and a missing one just skips its part.
 */
#include "_Game/InfoPopup/InfoPopupViews.h"

#include "Engine/Runtime/Input.h"
#include "Engine/Tween/UiTweens.h"

namespace Lexaline::InfoPopup {

using Core::OpenedPopups;

// --- close/info layer ------------------------------------------------------------------------------------------------

void InfoButtonLayerView::Awake() {
    if (_buttons.close) _buttons.close->OnClick.Add(ENGINE_CALLBACK(this, InfoButtonLayerView, RaiseClose));
    if (_buttons.info) _buttons.info->OnClick.Add(ENGINE_CALLBACK(this, InfoButtonLayerView, RaiseInfo));
    if (_buttons.tooltip) _buttons.tooltip->GetGameObject()->SetActive(false);
}

void InfoButtonLayerView::OnEnable() {
    if (_behaviour.enableButtonsOnEnable) SetLayerButtonsInteractable(true);
}

void InfoButtonLayerView::Update() {
    // TryConsumeBackKey comes last because it may use up the key press; a layer that isn't taking
    // the key must leave it for others.
    if (TakesBackKey() && Engine::Input::BackKeyDown() && OpenedPopups::TryConsumeBackKey(_behaviour.backKeyPopup)) {
        RaiseClose();
    }
}

void InfoButtonLayerView::SetLayerButtonsInteractable(bool interactable) {
    if (_buttons.close) _buttons.close->SetButtonEnabled(interactable);
    if (_buttons.info) _buttons.info->SetButtonEnabled(interactable);
}

void InfoButtonLayerView::FadeTooltipIn(float duration, float delay, Engine::Ease ease) {
    if (!_buttons.tooltip) return;
    // Stops a fade-out still under way, whose completion would otherwise deactivate the tooltip
    // that is being shown.
    _tooltipTween.Kill();
    _buttons.tooltip->GetGameObject()->SetActive(true);
    _buttons.tooltip->SetAlpha(0);
    _tooltipTween = Engine::TweenAlpha(_buttons.tooltip, 1, duration).SetDelay(delay).SetEase(ease);
}

void InfoButtonLayerView::FadeTooltipOut(float duration, Engine::Ease ease) {
    if (!_buttons.tooltip) return;
    _tooltipTween.Kill();
    Engine::GameObject* tooltip = _buttons.tooltip->GetGameObject();
    if (duration <= 0) {
        if (_behaviour.clearAlphaOnInstantHide) _buttons.tooltip->SetAlpha(0);
        tooltip->SetActive(false);
        return;
    }
    // The object stays active until the fade ends, so IsTooltipShown remains true during it.
    _tooltipTween = Engine::TweenAlpha(_buttons.tooltip, 0, duration).SetEase(ease);
    _tooltipTween.OnComplete([tooltip] { tooltip->SetActive(false); });
}

// --- info popup ------------------------------------------------------------------------------------------------------

void InfoPanelView::Awake() {
    if (_panel.tintButton) _panel.tintButton->OnClick.Add(ENGINE_CALLBACK(this, InfoPanelView, RaiseTint));
    // Stores one entry per row, empty where there is no rectangle, so indices match the rows. The
    // resting heights are taken here because PlayRowsIntro moves the rectangles; reading them at
    // replay could pick up a position in mid-slide.
    for (std::size_t j = 0; j < _panel.rows.size(); ++j) {
        Engine::RectTransform* rect = j < _panel.rowRects.size() ? _panel.rowRects[j] : nullptr;
        _rowBaseY.push_back(rect ? std::optional<float>(rect->AnchoredPosition().y) : std::nullopt);
    }
}

void InfoPanelView::KillTweens() {
    for (auto& tween : _tweens) tween.Kill();
    _tweens.clear();
}

void InfoPanelView::RegisterOpen() {
    OpenedPopups::PopupOpened(_popup, GetGameObject());
    if (_panel.tint) {
        _panel.tint->SetBlocksRaycasts(true);
        _panel.tint->SetInteractable(true);
    }
}

void InfoPanelView::RegisterClose() {
    if (_panel.tint) {
        _panel.tint->SetBlocksRaycasts(false);
        _panel.tint->SetInteractable(false);
    }
    OpenedPopups::PopupClosed(_popup);
}

// Can be replayed at any moment, as each run stops the old tweens and resets the alphas and row
// offsets before starting anew.
void InfoPanelView::PlayRowsIntro(const Timing& t) {
    KillTweens();
    if (_panel.tint) {
        _panel.tint->SetAlpha(0);
        _tweens.push_back(Engine::TweenAlpha(_panel.tint, 1, t.tintDuration).SetEase(t.tintEase));
    }
    for (std::size_t j = 0; j < _panel.rows.size(); ++j) {
        Engine::CanvasGroup* row = _panel.rows[j];
        if (!row) continue;
        row->SetAlpha(0);
        // With a start delay of 0.2 and a step of 0.1, the row at index 2 waits 0.4. A null row is
        // skipped but keeps its index, leaving a gap in the sequence.
        const float delay = t.rowStartDelay + t.rowDelayStep * static_cast<float>(j);
        // A stored height means the rectangle at this index existed and was not null in Awake, so
        // it isn't checked again. With a height of 100 and a slide distance of 40, the row starts
        // at 140 and ends at 100.
        if (j < _rowBaseY.size() && _rowBaseY[j]) {
            Engine::RectTransform* rect = _panel.rowRects[j];
            rect->SetAnchoredPositionY(*_rowBaseY[j] + t.rowSlideDistance);
            _tweens.push_back(
                Engine::TweenAnchoredPositionY(rect, *_rowBaseY[j], t.rowDuration).SetDelay(delay).SetEase(t.rowEase));
        }
        _tweens.push_back(Engine::TweenAlpha(row, 1, t.rowDuration).SetDelay(delay).SetEase(t.rowEase));
    }
}

// --- info popup's close layer ----------------------------------------------------------------------------------------

void CloseLayerView::Awake() {
    if (_closeButton) _closeButton->OnClick.Add(ENGINE_CALLBACK(this, CloseLayerView, RaiseClose));
}

void CloseLayerView::Update() {
    // The key state is tested first, so the popup's claim on the back key is tried only in a frame
    // where it went down.
    if (Engine::Input::BackKeyDown() && OpenedPopups::TryConsumeBackKey(_popup)) RaiseClose();
}

}  // namespace Lexaline::InfoPopup
