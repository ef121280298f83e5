/*
 * Paints a two-state switch from a palette of per-place colours and keeps the painted look in step
 * with one flag. Colours that depend only on the place are set apart from those that also depend
 * on the state, so a click repaints only the second group, while a new palette or a place change
 * repaints both. The painting methods read the stored flag and palette, so both must be stored
 * before painting.
 */
#include "_Game/Settings/Base/ToggleButton.h"

#include <cmath>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Settings::Base {

namespace {

const Engine::TypeRegistrar<ToggleButton, Engine::Component> toggleButtonType{
    "Lexaline.Settings.Base.ToggleButton", "Lexaline", Engine::TypeFlags::Component};

// A palette may leave out a map: a null map gives UnmappedColor instead of being dereferenced.
Engine::Color ColorOf(const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place) {
    return colors ? (*colors)[place] : Art::PlaceIndexColorDict::UnmappedColor;
}

void Show(Engine::Component* part, bool shown) {
    if (part) part->GetGameObject()->SetActive(shown);
}

// Puts the part at the left (`right` false) or the right end of its parent, at the same distance from the edge.
void Side(Engine::Component* part, bool right) {
    if (!part) return;
    Engine::RectTransform* rect = Engine::RectTransform::Of(part->GetGameObject());
    if (!rect) return;
    const float x = right ? 1.0f : 0.0f;
    const Engine::Vector2 min = rect->AnchorMin(), max = rect->AnchorMax(), pivot = rect->Pivot();
    if (min.x != max.x) return;  // stretched across: it has no side
    const Engine::Vector2 at = rect->AnchoredPosition();
    // A part at the right end has a negative x, so the sign is dropped to get its distance from
    // the edge. With 6 at the left, moving right writes anchor 1, pivot 1 and x -6; moving back
    // reads -6 as 6 and writes 6 again, so repeated calls do not drift.
    const float inset = min.x == 0.5f ? at.x : std::abs(at.x);
    rect->SetAnchors({x, min.y}, {x, max.y});
    rect->SetPivot({x, pivot.y});
    rect->SetAnchoredPosition({right ? -inset : inset, at.y});
}

}  // namespace

// Stores the state without raising OnToggle, so setting up the switch does not look like a click
// to its listeners.
void ToggleButton::InitializeButton(bool isOn, std::shared_ptr<const Palette> palette) {
    _isOn = isOn;
    _palette = std::move(palette);
    ApplyColors();
    SetView();
}

void ToggleButton::OnEnable() {
    if (_fields.button) _fields.button->OnClick.Add(ENGINE_CALLBACK(this, ToggleButton, OnClick));
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, ToggleButton, OnPlaceChanged));
}

void ToggleButton::OnDisable() {
    if (_fields.button) _fields.button->OnClick.Remove(ENGINE_CALLBACK(this, ToggleButton, OnClick));
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, ToggleButton, OnPlaceChanged));
}

void ToggleButton::OnPlaceChanged() {
    ApplyColors();
    SetView();
}

void ToggleButton::OnClick() {
    // The flag flips before the repaint and the event comes last, so a listener that calls IsOn()
    // gets the same state as the argument it receives.
    _isOn = !_isOn;
    SetView();
    OnToggle.Invoke(_isOn);
}

void ToggleButton::ApplyColors() {
    if (!_palette) return;
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    // The rod takes the off-state colour whatever the state, since SetView shows it only while
    // off.
    if (_fields.rodImage) _fields.rodImage->SetColor(ColorOf(_palette->OffStateTextColors, place));
    if (_fields.onText) _fields.onText->SetColor(ColorOf(_palette->OnStateTextColors, place), 0);
    if (_fields.offText) _fields.offText->SetColor(ColorOf(_palette->OffStateTextColors, place), 0);
}

void ToggleButton::SetView() {
    if (!_palette) return;
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    const Engine::Color foreground =
        ColorOf(_isOn ? _palette->OnIconAndNameColors : _palette->OffStateTextColors, place);
    if (_fields.iconImage) _fields.iconImage->SetColor(foreground);
    if (_fields.text) _fields.text->SetColor(foreground, 0);
    Show(_fields.rodImage, !_isOn);
    if (_fields.backgroundImage) {
        _fields.backgroundImage->SetColor(
            ColorOf(_isOn ? _palette->OnBackgroundColors : _palette->OffBackgroundColors, place));
    }
    if (_fields.borderImage) {
        _fields.borderImage->SetColor(ColorOf(_isOn ? _palette->OnBorderColors : _palette->OffBorderColors, place));
    }
    Show(_fields.onText, _isOn);
    Show(_fields.offText, !_isOn);
    // The knob stands at the side of the state (right: on), the state's label at the other.
    Side(_fields.iconImage, _isOn);
    Side(_fields.onText, false);
    Side(_fields.offText, true);
}

}  // namespace Lexaline::Settings::Base
