#pragma once
// The colour palette of every meta place: one row per place index, 0 the placeholder place and then every place of
// the shipped place list (1..LastPlace()), each named after its story (harbour 1-4, forest 5-8, mountain 9-12).
// Every per-place colour table of the views is filled from here, so every place index of the list has an entry and
// no widget ever shows the fallback colour of a missing place:
//   Themed(role)  the role's colour of each place, for the parts that follow the place's look (with an alpha, the
//                 role's colour at that opacity, for see-through bars and tracks over the backdrop);
//   Same(colour)  one colour for every place, for the parts that look alike everywhere (white panels, scrims).
// A place beyond the table answers the last row, below 0 the first.
//
//   fields.backgroundColors = Themes::SharedThemed(Themes::Role::Accent);
//   fields.barColors = Themes::SharedThemed(Themes::Role::BackdropDeep, 0.85f);
//   fields.tintColors = Themes::SharedSame({0, 0, 0, 0.6f});

#include <memory>

#include "Engine/Core/Math.h"
#include "_Game/Art/LookupMaps.h"

namespace Lexaline::Themes {

enum class Role {
    Backdrop,      // the screen behind everything
    BackdropDeep,  // the darker end of the backdrop, behind the camera
    Panel,         // popup and bar surfaces
    Ink,           // text and icons on a panel
    Accent,        // buttons and fills that draw the eye
    OnAccent,      // text and icons on an accent
    Soft,          // tracks, dividers, quiet parts
    Highlight,     // glows, hints, the highlighted cell
};

struct Palette {
    Engine::Color backdrop, backdropDeep, panel, ink, accent, onAccent, soft, highlight;
    Engine::Color Of(Role role) const;
};

// The index of the table's last place.
int LastPlace();
const Palette& PaletteOf(int place);
Engine::Color ColorOf(int place, Role role);

Art::PlaceIndexColorDict Themed(Role role, float alpha = 1.0f);
Art::PlaceIndexColorDict Same(Engine::Color color);
std::shared_ptr<Art::PlaceIndexColorDict> SharedThemed(Role role, float alpha = 1.0f);
std::shared_ptr<Art::PlaceIndexColorDict> SharedSame(Engine::Color color);

}  // namespace Lexaline::Themes
