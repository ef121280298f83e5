#pragma once
// On/off switches. A Toggle is a Selectable that flips isOn when clicked with the primary button or submitted, when
// active and interactable, and runs onValueChanged(isOn) when the value changed. Its graphic (the check mark) is shown
// while on and hidden while off, faded over 0.1 s of unscaled time with ToggleTransition::Fade, at once with None.
//
// A ToggleGroup lets at most one of its active toggles be on: turning one on turns the others off. Unless
// allowSwitchOff, the last one on cannot be turned off, and a group with toggles but none on turns its first one on
// when it is enabled (EnsureValidState).

#include <vector>

#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Widgets/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    static constexpr float FadeDuration = 0.1f;

    Notification<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const;
    // Leaves the old group and joins the new one (null: none).
    void SetGroup(ToggleGroup* group);
    Graphic* GetGraphic() const;
    void SetGraphic(Graphic* graphic);
    ToggleTransition GetToggleTransition() const { return _toggleTransition; }
    void SetToggleTransition(ToggleTransition transition) { _toggleTransition = transition; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void InternalToggle();
    void PlayEffect(bool instant);

    bool _isOn = false;
    WeakHandle<ToggleGroup> _group;
    WeakHandle<Graphic> _graphic;
    ToggleTransition _toggleTransition = ToggleTransition::Fade;
};

class ToggleGroup final : public Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    // The group's active, enabled toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    void EnsureValidState();

protected:
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Toggle*> Live() const;
    bool _allowSwitchOff = false;
    std::vector<WeakHandle<Toggle>> _toggles;
};

}  // namespace Engine
