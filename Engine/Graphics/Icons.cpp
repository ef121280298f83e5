/*
 * Turns an icon value into a code point and puts that glyph on a Text as an ordinary string. The
 * static table is the shared data: lookups index it by the enumerator's value, while the font
 * check walks it from end to end. New labels and existing ones take the same path, from icon to
 * table entry to UTF-8 string, and share one font object.
 */
#include "Engine/Graphics/Icons.h"

#include "Engine/Core/Utf8.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"

#ifndef LEXALINE_ICON_FONT
// A build can define this path itself; the default applies only when it has not.
#define LEXALINE_ICON_FONT "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
#endif

namespace Engine::Icons {

namespace {

// In the order of the Icon enumeration.
constexpr IconGlyph Table[] = {
    {Icon::Settings, "settings", 0xe8b8},
    {Icon::Reset, "restart_alt", 0xf053},
    {Icon::Hint, "lightbulb", 0xe0f0},
    {Icon::Coin, "monetization_on", 0xe263},
    {Icon::Gift, "card_giftcard", 0xe8f6},
    {Icon::Check, "check", 0xe5ca},
    {Icon::CheckCircle, "check_circle", 0xe86c},
    {Icon::Lock, "lock", 0xe897},
    {Icon::ChevronUp, "expand_less", 0xe5ce},
    {Icon::ChevronDown, "expand_more", 0xe5cf},
    {Icon::ChevronRight, "chevron_right", 0xe5cc},
    {Icon::Close, "close", 0xe5cd},
    {Icon::Info, "info", 0xe88e},
    {Icon::Help, "help", 0xe887},
    {Icon::Trophy, "emoji_events", 0xea23},
    {Icon::Quests, "task_alt", 0xe2e6},
    {Icon::Explore, "explore", 0xe87a},
    {Icon::Mail, "mail", 0xe158},
    {Icon::Bug, "bug_report", 0xe868},
    {Icon::Payment, "payment", 0xe8a1},
    {Icon::Account, "account_circle", 0xe853},
    {Icon::Feedback, "feedback", 0xe87f},
    {Icon::Language, "language", 0xe894},
    {Icon::NoAds, "block", 0xe14b},
    {Icon::Timer, "schedule", 0xe8b5},
    {Icon::Play, "play_arrow", 0xe037},
    {Icon::Video, "ondemand_video", 0xe63a},
    {Icon::Star, "star", 0xe838},
    {Icon::Anchor, "anchor", 0xf1cd},
    {Icon::Forest, "forest", 0xea99},
    {Icon::Mountain, "terrain", 0xe564},
};


}  // namespace

const FontPtr& IconFont() {
    // Built on the first call and kept, so later calls return the same font. The one path fills
    // all the style slots, so a bold label still finds its glyph.
    static const FontPtr font = std::make_shared<Font>("Material Icons", LEXALINE_ICON_FONT, LEXALINE_ICON_FONT,
                                                       LEXALINE_ICON_FONT, LEXALINE_ICON_FONT);
    return font;
}

std::span<const IconGlyph> All() { return Table; }

// The value is the index and is not range checked: Coin is 3, so it reads Table[3]. An icon added
// to the enumeration needs its row at the same position here, or the icons after it show a
// neighbour's glyph.
const IconGlyph& Of(Icon icon) { return Table[static_cast<std::size_t>(icon)]; }

std::string Glyph(Icon icon) {
    std::string glyph;
    // A code point in this range takes three bytes: 0xe5ca becomes EE 97 8A.
    Utf8::Append(glyph, Of(icon).codePoint);
    return glyph;
}

std::vector<std::string> Verify() {
    std::vector<std::string> missing;
    for (const IconGlyph& glyph : Table) {
        // Asking for the normal style is enough, as the styles share one file.
        if (!TextEngine::HasGlyph(*IconFont(), FontStyle::Normal, glyph.codePoint)) missing.emplace_back(glyph.name);
    }
    return missing;
}

Text* Add(GameObject* on, Icon icon, int size, Color color) {
    Text* text = on->AddComponent<Text>();
    text->SetFont(IconFont());
    text->SetFontSize(size);
    text->SetAlignment(TextAnchor::MiddleCenter);
    // The glyph may be larger than the rectangle; overflow both ways keeps it from being wrapped
    // or cut.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    text->SetText(Glyph(icon));
    return text;
}

void Apply(Text* text, Icon icon) {
    if (!text) return;
    text->SetFont(IconFont());
    // The text may have been used for words before, so a bold or italic style and rich text are
    // switched off here. Add starts from a new component and leaves both alone.
    text->SetFontStyle(FontStyle::Normal);
    text->SetSupportRichText(false);
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    text->SetText(Glyph(icon));
}

}  // namespace Engine::Icons
