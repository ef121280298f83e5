#pragma once
// The on/off switch of the settings popups (music, sound effects, haptics).
//
// InitializeButton(isOn, palette) sets the state and the palette and paints the switch for the current meta place:
// the rod and the state labels take their fixed colours (ApplyColors), then the state is painted (SetView): on shows
// the on-label, hides the rod and paints icon and name with OnIconAndNameColors on OnBackgroundColors; off shows the
// off-label and the rod and paints icon and name with OffStateTextColors on OffBackgroundColors; the optional border
// takes OnBorderColors or OffBorderColors. The knob moves to the right end while on and to the left end while off, the
// state's label to the other end. Painting does nothing while there is no palette. A click flips the state,
// repaints and raises OnToggle(state). The switch hooks its button's click and the place-change event while it is
// enabled, and unhooks both when it is disabled. Main thread.

#include <memory>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"

namespace Lexaline::Settings::Base {

class ToggleButton : public Engine::Component {
public:
    // The seven per-place colour maps shared by the switches of one popup.
    struct Palette {
        std::shared_ptr<Art::PlaceIndexColorDict> OnStateTextColors;
        std::shared_ptr<Art::PlaceIndexColorDict> OffStateTextColors;
        std::shared_ptr<Art::PlaceIndexColorDict> OnIconAndNameColors;
        std::shared_ptr<Art::PlaceIndexColorDict> OnBackgroundColors;
        std::shared_ptr<Art::PlaceIndexColorDict> OffBackgroundColors;
        std::shared_ptr<Art::PlaceIndexColorDict> OnBorderColors;
        std::shared_ptr<Art::PlaceIndexColorDict> OffBorderColors;
    };
    struct Fields {
        BetterComponents::MyButton* button = nullptr;
        Engine::Image* iconImage = nullptr;
        Engine::Image* rodImage = nullptr;
        Engine::Image* backgroundImage = nullptr;
        Engine::Image* borderImage = nullptr;  // optional
        BetterComponents::MyText* text = nullptr;
        BetterComponents::MyText* onText = nullptr;
        BetterComponents::MyText* offText = nullptr;
    };

    ToggleButton() = default;
    explicit ToggleButton(Fields fields) : _fields(fields) {}

    void InitializeButton(bool isOn, std::shared_ptr<const Palette> palette);
    bool IsOn() const { return _isOn; }
    BetterComponents::MyButton* Button() const { return _fields.button; }
    // The round knob, at the right end while on and at the left while off.
    Engine::Image* Knob() const { return _fields.iconImage; }

    Engine::Notification<bool> OnToggle;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void OnPlaceChanged();
    void ApplyColors();
    void SetView();

    Fields _fields;
    std::shared_ptr<const Palette> _palette;
    bool _isOn = false;
};

}  // namespace Lexaline::Settings::Base
