/*
 * Keeps a toggle's flag, its graphic and its group in step. Clicks, submits and the public setters
 * end in Toggle::Set, which applies the group's rule for the last one on, stores the flag, has the
 * group switch the others off, then starts the fade and raises the event. Toggle and group hold
 * each other by weak handles; a toggle registers itself when enabled and leaves the list when
 * disabled.
 */
#include "Engine/Widgets/Toggle.h"

#include <algorithm>

#include "Engine/Graphics/Graphic.h"

namespace Engine {

ToggleGroup* Toggle::Group() const { return _group.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
    _group = WeakHandle<ToggleGroup>(group);
    // An inactive toggle only stores the handle here; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (_isOn) group->NotifyToggleOn(this);
    }
}

Graphic* Toggle::GetGraphic() const { return _graphic.Get(); }

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = WeakHandle<Graphic>(graphic);
    PlayEffect(true);
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    bool on = value;
    ToggleGroup* group = _group.Get();
    // The group's rules apply only while both toggle and group are active; otherwise the value is
    // set freely.
    const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    if (grouped && !on && !group->AllowSwitchOff()) {
        // The last one on stays on.
        const auto active = group->ActiveToggles();
        // With only A on, A.Set(false) finds the list {A}, so `on` goes back to true and the next
        // test returns without fade or event.
        if (active.size() == 1 && active.front() == this) on = true;
    }
    if (on == _isOn) return;
    _isOn = on;
    // The flag is stored first, and the others go off before this toggle's own event: when B
    // replaces A, A reports false before B reports true.
    if (grouped && on) group->NotifyToggleOn(this, notify);
    PlayEffect(_toggleTransition == ToggleTransition::None);
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::InternalToggle() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::PlayEffect(bool instant) {
    Graphic* g = _graphic.Get();
    if (!g) return;
    g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : FadeDuration, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = _group.Get()) {
        group->RegisterToggle(this);
        if (_isOn && group->IsActiveAndEnabled()) group->NotifyToggleOn(this);
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    // _group itself is kept, so enabling again rejoins the same group.
    if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(this);
    Selectable::OnDisable();
}

std::vector<Toggle*> ToggleGroup::Live() const {
    std::vector<Toggle*> out;
    for (const auto& h : _toggles) {
        if (Toggle* t = h.Get()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (Toggle* t : Live()) {
        // SetGroup and OnEnable can both register a toggle, so a second entry is refused.
        if (t == toggle) return;
    }
    _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Handles whose toggle is gone are dropped in the same pass.
    _toggles.erase(std::remove_if(_toggles.begin(), _toggles.end(),
                                  [toggle](const WeakHandle<Toggle>& h) { return !h.Get() || h.Get() == toggle; }),
                   _toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : Live()) {
        if (t == toggle || !t->_isOn) continue;
        // Written directly rather than through Set, so the rule for the last one on is not
        // consulted.
        t->_isOn = false;
        t->PlayEffect(t->_toggleTransition == Toggle::ToggleTransition::None);
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Live()) {
        if (t->_isOn && t->IsActiveAndEnabled()) out.push_back(t);
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto active = ActiveToggles();
    return active.empty() ? nullptr : active.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = _allowSwitchOff;
    // Lifted for the loop, since Set(false) would otherwise keep the last toggle on.
    _allowSwitchOff = true;
    for (Toggle* t : Live()) t->Set(false, sendCallback);
    _allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    const auto toggles = Live();
    if (_allowSwitchOff || toggles.empty() || AnyTogglesOn()) return;
    for (Toggle* t : toggles) {
        if (t->IsActiveAndEnabled()) {
            t->SetIsOn(true);
            return;
        }
    }
}

}  // namespace Engine
