#pragma once
// The icons the views draw: glyphs of the Material Icons font (Debian's fonts-material-design-icons-iconfont), drawn
// through the text engine like any text. This table is the one place that maps an icon to its glyph; a view names
// the icon and gets a Text showing it in the icon font.
//
// Verify() lists the icons the font does not draw (a missing font counts every icon); a development build checks it
// at start-up and refuses to run with any, so an icon is never silently blank.

#include <span>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Font.h"
#include "Engine/Graphics/Text.h"

namespace Engine {

class GameObject;

enum class Icon {
    Settings,
    Reset,
    Hint,
    Coin,
    Gift,
    Check,
    CheckCircle,
    Lock,
    ChevronUp,
    ChevronDown,
    ChevronRight,
    Close,
    Info,
    Help,
    Trophy,
    Quests,
    Explore,
    Mail,
    Bug,
    Payment,
    Account,
    Feedback,
    Language,
    NoAds,
    Timer,
    Play,
    Video,
    Star,
    Anchor,
    Forest,
    Mountain,
};

struct IconGlyph {
    Icon icon;
    const char* name;     // the font's own name of the glyph
    char32_t codePoint;   // in the font's private use area
};

namespace Icons {

// The icon font (one file for every style).
const FontPtr& IconFont();
std::span<const IconGlyph> All();
const IconGlyph& Of(Icon icon);
// The icon's glyph as UTF-8, the text an icon label shows.
std::string Glyph(Icon icon);
// The names of the icons whose glyph the icon font does not draw.
std::vector<std::string> Verify();
// A centred text on `on` showing the icon at `size` canvas units in `color`; it does not take the pointer.
Text* Add(GameObject* on, Icon icon, int size, Color color = Color::White());
// Makes an existing text show the icon: the icon font, its glyph, no wrapping (size, colour and alignment kept).
void Apply(Text* text, Icon icon);

}  // namespace Icons
}  // namespace Engine
