#pragma once
// Text layout: rich-text parsing, line breaking and placement of rendered runs, in pixels. Independent of objects,
// so it is what Text uses to draw and to answer its preferred sizes.
//
// Rich text: <b>, <i>, <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N> and their closing tags, nested; a closing
// tag ends the innermost open tag of its kind. Recognised tags never count as characters and never take room. An
// unknown tag, a malformed value or a closing tag without its opening one is shown as written; a tag left open
// applies to the end of the text.
//
// Breaking: words break at spaces and "\n"; with Wrap, a word that does not fit moves to the next line, and a word
// longer than the whole width breaks between letters; with Overflow, lines break only at "\n". Each line is as high
// as the tallest face on it (the font's line distance) times the line spacing, so a text of n lines of one size is
// exactly n line heights high. With Truncate, a text whose lines do not all fit the box first shrinks, down to half its
// font size, to the largest size at which they do (as a best fit would); only lines that still do not fit at that
// size are dropped.
//
// Best fit: the font size is the largest one, and the text is laid out at the largest size from `bestFitMinSize` up
// to it at which it fits its box whole (every line inside the box, none wider than it, no word broken between
// letters); at the smallest size when none does. Sizes given by <size> tags are kept as written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/TextAnchor.h"
#include "Engine/Core/Math.h"
#include "Engine/Graphics/Font.h"

namespace Engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextSpan {
    std::string text;
    FontStyle style = FontStyle::Normal;
    int size = 14;                // font units (before the pixel scale)
    std::optional<Color> color;   // from a colour tag
};

// Splits text into spans of one style; without `richText` the whole text is one span.
std::vector<TextSpan> ParseRichText(std::string_view text, FontStyle style, int size, bool richText);

struct TextSettings {
    FontPtr font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int bestFitMinSize = 1;
    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

struct PlacedRun {
    Texture2DPtr texture;        // null when not rendered (measuring only)
    float x = 0, y = 0;          // top-left, pixels from the box's top-left corner, y down
    float width = 0, height = 0;
    std::optional<Color> color;  // from a colour tag; otherwise the text's colour
};

struct TextLayout {
    std::vector<PlacedRun> runs;
    int lineCount = 0;        // lines kept (after truncation)
    float width = 0;          // widest kept line, pixels
    float height = 0;         // kept lines, pixels
    int characterCount = 0;   // visible characters (tags excluded, line breaks excluded)
    int fontSize = 0;         // the base font size laid out at (font units; below the set one after a best fit)
    bool brokeWord = false;   // a word wider than the box was broken between letters
    int droppedLines = 0;     // lines below the box, left out (Truncate)
    bool shrunk = false;      // laid out below the set size because its lines did not fit the box
};

// Lays `text` out in a box of `boxWidth` x `boxHeight` pixels; sizes are font units times `pixelScale`. With
// `render` the runs are rendered (through the text engine's cache).
TextLayout LayoutText(const TextSettings& settings, std::string_view text, float pixelScale, float boxWidth,
                      float boxHeight, bool render);
// The base font size `LayoutText` lays the text out at in that box: the set size, or the best fit's.
int BestFitSize(const TextSettings& settings, std::string_view text, float pixelScale, float boxWidth,
                float boxHeight);

}  // namespace Engine
