/*
 * Turns a string into runs placed in pixels inside a box. The text is first split into spans of
 * one style, size and colour; the spans are gathered into words and the words into lines, and the
 * lines that are kept are then aligned in the box and, on request, rendered. LayoutText chooses
 * the font size, by best fit or by shrinking a text that would lose lines, and BestFitSize finds
 * such a size by halving the range with trial layouts that render nothing. Each call works from
 * its arguments alone, so the same settings have to be passed to measure and to draw.
 */
#include "Engine/Graphics/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Engine {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// The whole state is saved, but closing the tag reads back only the part its kind changed. The
// saved text is empty, since ParseRichText clears it before applying a tag.
struct OpenTag {
    TagKind kind;
    TextSpan state;  // the state before the tag
};

// Takes "#" and three or four pairs of hex digits; without the fourth pair alpha stays 255.
// "#FF8000" gives 255, 128, 0, 255, so about (1, 0.5, 0, 1). `out` is written only on success.
bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 7 && hex.size() != 9) return false;
    if (hex[0] != '#') return false;
    unsigned values[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const char* first = hex.data() + 1 + i * 2;
        unsigned v = 0;
        auto [end, ec] = std::from_chars(first, first + 2, v, 16);
        // Both digits must be consumed: in "1G" the parse succeeds but stops after one digit, and
        // the colour is refused.
        if (ec != std::errc() || end != first + 2) return false;
        values[i] = v;
    }
    out = {values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f};
    return true;
}

// Styles are handled as bits, 1 for bold and 2 for italic, so adding italic to a bold style gives
// 3 and adding bold twice changes nothing.
FontStyle WithBold(FontStyle s) { return static_cast<FontStyle>(static_cast<int>(s) | 1); }
FontStyle WithItalic(FontStyle s) { return static_cast<FontStyle>(static_cast<int>(s) | 2); }

// Applies a tag to `current`; false when it is not a tag this text knows (or a closing tag with nothing to close).
bool ApplyTag(std::string_view tag, TextSpan& current, std::vector<OpenTag>& open) {
    // Searches from the innermost open tag outwards. Tags of other kinds opened later stay open,
    // which is why the entry is erased from the middle of the list instead of popped.
    auto close = [&](TagKind kind) {
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (it->kind != kind) continue;
            // Restore only this tag's part of the state, so that crossed tags (<b><i></b></i>) keep the other one.
            const TextSpan before = it->state;
            switch (kind) {
                case TagKind::Bold:
                    // Takes the bold bit from the saved state and the other bits from the current
                    // one: style 3 now and 0 before gives 2, so an italic opened since then
                    // survives.
                    current.style = static_cast<FontStyle>((static_cast<int>(current.style) & ~1) |
                                                           (static_cast<int>(before.style) & 1));
                    break;
                case TagKind::Italic:
                    current.style = static_cast<FontStyle>((static_cast<int>(current.style) & ~2) |
                                                           (static_cast<int>(before.style) & 2));
                    break;
                case TagKind::Color:
                    current.color = before.color;
                    break;
                case TagKind::Size:
                    current.size = before.size;
                    break;
            }
            // A reverse iterator's base() points one element further on, so the iterator is
            // advanced first to erase the entry it stands on.
            open.erase(std::next(it).base());
            return true;
        }
        return false;
    };
    if (tag == "b") {
        open.push_back({TagKind::Bold, current});
        current.style = WithBold(current.style);
        return true;
    }
    if (tag == "i") {
        open.push_back({TagKind::Italic, current});
        current.style = WithItalic(current.style);
        return true;
    }
    if (tag == "/b") return close(TagKind::Bold);
    if (tag == "/i") return close(TagKind::Italic);
    if (tag == "/color") return close(TagKind::Color);
    if (tag == "/size") return close(TagKind::Size);
    if (tag.substr(0, 6) == "color=") {
        Color c;
        // The value is checked before anything is pushed, so a malformed tag leaves the list of
        // open tags as it was.
        if (!ParseHexColor(tag.substr(6), c)) return false;
        open.push_back({TagKind::Color, current});
        current.color = c;
        return true;
    }
    if (tag.substr(0, 5) == "size=") {
        const std::string_view v = tag.substr(5);
        int n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole value must be a positive number: "12px", "0", "-3" and a number too large for
        // an int are all refused.
        if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return false;
        open.push_back({TagKind::Size, current});
        current.size = n;
        return true;
    }
    return false;
}

// UTF-8 helpers: the length of the sequence starting with byte `c`.
std::size_t SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // A continuation byte or an invalid first byte counts as one, so that a scan moves forward on
    // any input.
    return 1;
}

// Counts UTF-8 sequences, not bytes, by stepping from first byte to first byte. Spaces count; in
// "a b\nc" the result is 4.
int CountCharacters(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); i += SequenceLength(static_cast<unsigned char>(s[i]))) {
        if (s[i] != '\n') ++n;
    }
    return n;
}

// A piece of one span on one line.
struct Piece {
    // Index into the spans of the text being laid out, which gives the piece its style, size and
    // colour.
    std::size_t span;
    std::string text;
    float width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    // Set once part of a word is on the line; spaces alone do not set it. A line without content
    // never sends its word to the next line, which would leave an empty line behind.
    bool hasContent = false;
};

// Rounds to the nearest pixel and never goes below 1: size 14 at scale 1.5 gives 21, size 1 at
// scale 0.2 gives 1.
int PixelSize(int size, float scale) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))); }

}  // namespace

// Collects characters in `current` and closes it as a span only when a recognised tag changes the
// state. No span in the result is empty, so tags side by side add nothing and an empty text gives
// an empty list.
std::vector<TextSpan> ParseRichText(std::string_view text, FontStyle style, int size, bool richText) {
    std::vector<TextSpan> spans;
    TextSpan current;
    current.style = style;
    current.size = size;
    auto flushTo = [&](const TextSpan& state) {
        if (!current.text.empty()) spans.push_back(current);
        current = state;
        current.text.clear();
    };
    if (!richText) {
        current.text = std::string(text);
        if (!current.text.empty()) spans.push_back(current);
        return spans;
    }
    std::vector<OpenTag> open;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t end = text.find('>', i + 1);
            if (end != std::string_view::npos) {
                // The tag is applied to a copy, because the characters gathered so far must still
                // be flushed with the state they were read in.
                TextSpan next = current;
                next.text.clear();
                if (ApplyTag(text.substr(i + 1, end - i - 1), next, open)) {
                    flushTo(next);
                    i = end + 1;
                    continue;
                }
            }
        }
        // A "<" that starts no known tag is kept as a character and the scan goes on right behind
        // it. In "<<b>" the first "<" is therefore shown, and "<b>" is still recognised.
        current.text.push_back(text[i]);
        ++i;
    }
    if (!current.text.empty()) spans.push_back(current);
    return spans;
}

namespace {

// The layout with lines broken to `breakWidth` (the box's width, or less) and placed in the box.
TextLayout BreakAtSize(const TextSettings& settings, std::string_view text, float pixelScale, float boxWidth,
                       float boxHeight, bool render, float breakWidth) {
    TextLayout layout;
    layout.fontSize = settings.fontSize;
    const Font& font = settings.font ? *settings.font : *Font::Default();
    const std::vector<TextSpan> spans =
        ParseRichText(text, settings.fontStyle, settings.fontSize, settings.richText);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    auto px = [&](const TextSpan& s) { return PixelSize(s.size, pixelScale); };
    auto measure = [&](std::size_t span, std::string_view s) {
        return static_cast<float>(TextEngine::MeasureWidth(font, spans[span].style, px(spans[span]), s));
    };

    // Words: runs of non-space characters, possibly across spans; each word carries the spaces before it.
    std::vector<Line> lines(1);
    // The word being read and the spaces before it wait here, on no line yet, because only the
    // complete word shows whether the line can take them.
    std::vector<Piece> word, spaces;
    float wordWidth = 0, spacesWidth = 0;
    // Joins a piece to the line's last one when both come from the same span, so that neighbouring
    // words of one span become a single run. `width` is the caller's measure of all the pieces
    // together, which can differ from the sum of theirs. The pieces are used up: the list is empty
    // afterwards.
    auto append = [&](Line& line, std::vector<Piece>& pieces, float width) {
        for (Piece& p : pieces) {
            if (!line.pieces.empty() && line.pieces.back().span == p.span) {
                line.pieces.back().text += p.text;
                line.pieces.back().width += p.width;
            } else {
                line.pieces.push_back(std::move(p));
            }
        }
        line.width += width;
        pieces.clear();
    };
    // Consecutive pieces in one face are measured together, so that a tag that changes only the colour changes no
    // width (kerning and rounding run across it).
    auto sameFace = [&](std::size_t a, std::size_t b) {
        return spans[a].style == spans[b].style && px(spans[a]) == px(spans[b]);
    };
    auto measureGrouped = [&](const std::vector<Piece>& pieces) {
        float total = 0;
        for (std::size_t i = 0; i < pieces.size();) {
            std::string text = pieces[i].text;
            std::size_t j = i + 1;
            while (j < pieces.size() && sameFace(pieces[i].span, pieces[j].span)) text += pieces[j++].text;
            total += measure(pieces[i].span, text);
            i = j;
        }
        return total;
    };
    // Puts the waiting word on a line. With a break width of 100, a line at 60, spaces of 5 and a
    // word of 40 need 105, so the word starts a new line and the spaces are dropped. Without a
    // waiting word it leaves the spaces alone, so spaces split over several spans add up.
    auto placeWord = [&] {
        if (word.empty()) return;
        // Replaces the running sum of the pieces' widths by their width measured together, before
        // it is compared with the room left.
        wordWidth = measureGrouped(word);
        Line* line = &lines.back();
        const bool fits = !wrap || line->width + spacesWidth + wordWidth <= breakWidth + 0.01f;
        if (!fits && line->hasContent) {
            lines.emplace_back();
            line = &lines.back();
            spaces.clear();
            spacesWidth = 0;
        }
        append(*line, spaces, spacesWidth);
        // Reached with a word too wide only when no other word stands before it on the line, since
        // otherwise it would have moved down above.
        if (wrap && line->width + wordWidth > breakWidth + 0.01f) {
            // A word wider than the line breaks between letters (at least one letter per line).
            layout.brokeWord = true;
            for (Piece& p : word) {
                std::size_t i = 0;
                while (i < p.text.size()) {
                    const std::size_t n = SequenceLength(static_cast<unsigned char>(p.text[i]));
                    const std::string letter = p.text.substr(i, n);
                    const float w = measure(p.span, letter);
                    // The first letter is placed whatever its width. Without that condition a
                    // letter wider than the line would open new lines without end.
                    if (line->hasContent && line->width + w > breakWidth + 0.01f) {
                        lines.emplace_back();
                        line = &lines.back();
                    }
                    std::vector<Piece> one{{p.span, letter, w}};
                    append(*line, one, w);
                    line->hasContent = true;
                    i += n;
                }
            }
            word.clear();
        } else {
            append(*line, word, wordWidth);
            line->hasContent = true;
        }
        wordWidth = spacesWidth = 0;
    };
    for (std::size_t si = 0; si < spans.size(); ++si) {
        const std::string& s = spans[si].text;
        layout.characterCount += CountCharacters(s);
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                // The word before the break belongs to the line that ends here, so it is placed
                // first. Spaces before the break are dropped, and a text that ends in a line break
                // gets an empty last line.
                placeWord();
                spaces.clear();
                spacesWidth = 0;
                lines.emplace_back();
                ++i;
                continue;
            }
            const bool space = s[i] == ' ' || s[i] == '\t';
            // Bytes can be compared one by one, since no byte of a longer UTF-8 sequence equals a
            // space, a tab or a line break.
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ' || s[j] == '\t') == space) ++j;
            const std::string part = s.substr(i, j - i);
            const float w = measure(si, part);
            if (space) {
                // The order matters: placeWord takes the waiting spaces as those before the word,
                // so the new ones may only be added after it.
                placeWord();
                spaces.push_back({si, part, w});
                spacesWidth += w;
            } else {
                // The word is not placed at the end of its span, so "wo<b>rd</b>" stays one word
                // that cannot break at the tag.
                word.push_back({si, part, w});
                wordWidth += w;
            }
            i = j;
        }
    }
    placeWord();
    // Trailing spaces of the last line stay out of its width (they were never appended).

    // Heights: the tallest face on each line (the base face for a line without text).
    const int basePx = PixelSize(settings.fontSize, pixelScale);
    const TextEngine::FaceMetrics base = TextEngine::Metrics(font, settings.fontStyle, basePx);
    // `top` is measured from the top of the block of lines, before alignment. `ascent` is the
    // largest on the line and sets the baseline its faces share.
    struct LineBox {
        float top, height;
        int ascent;
    };
    std::vector<LineBox> boxes;
    float y = 0;
    const float spacing = settings.lineSpacing;
    for (const Line& line : lines) {
        int skip = base.lineSkip, ascent = base.ascent;
        if (!line.pieces.empty()) {
            // Starts from zero, not from the base face, so a line written wholly in a smaller size
            // is lower than a base line.
            skip = 0;
            ascent = 0;
            for (const Piece& p : line.pieces) {
                const TextEngine::FaceMetrics m = TextEngine::Metrics(font, spans[p.span].style, px(spans[p.span]));
                skip = std::max(skip, m.lineSkip);
                ascent = std::max(ascent, m.ascent);
            }
        }
        const float h = static_cast<float>(skip) * spacing;
        boxes.push_back({y, h, ascent});
        y += h;
    }
    // The list of lines starts with one line, which an empty text must not keep: it has no lines
    // and no height. A text made only of tags is not empty here and keeps its line.
    if (text.empty()) {
        lines.clear();
        boxes.clear();
    }
    std::size_t kept = lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        kept = 0;
        while (kept < boxes.size() && boxes[kept].top + boxes[kept].height <= boxHeight + 0.5f) ++kept;
    }
    layout.lineCount = static_cast<int>(kept);
    layout.droppedLines = static_cast<int>(lines.size() - kept);
    layout.height = kept ? boxes[kept - 1].top + boxes[kept - 1].height : 0.0f;
    // Each piece's pen position along its line, measured by face groups; the line's width is where the pen ends.
    std::vector<std::vector<float>> pen(kept);
    for (std::size_t l = 0; l < kept; ++l) {
        const std::vector<Piece>& pieces = lines[l].pieces;
        float x = 0;
        for (std::size_t i = 0; i < pieces.size();) {
            std::string text;
            std::size_t j = i;
            while (j < pieces.size() && (j == i || sameFace(pieces[i].span, pieces[j].span))) {
                // A piece starts where the text before it in its group ends, measured as one
                // string. For "ab" and "cd" in one face, the second starts at the width of "ab",
                // and `x` then moves on by the width of "abcd".
                pen[l].push_back(x + (text.empty() ? 0.0f : measure(pieces[i].span, text)));
                text += pieces[j++].text;
            }
            x += measure(pieces[i].span, text);
            i = j;
        }
        // Replaces the width summed while breaking. The two can differ, which is what LayoutAtSize
        // corrects for.
        lines[l].width = x;
        layout.width = std::max(layout.width, x);
    }

    const int align = static_cast<int>(settings.alignment);
    // Relies on the anchors being numbered row by row, three to a row from the top left: 5 gives
    // column 2 and row 1, the right edge at middle height.
    const int column = align % 3, row = align / 3;
    // Negative when the lines are higher than the box and overflow: 60 in a box of 40 starts at
    // -10 in the middle row and at -20 in the bottom one.
    const float blockTop = row == 0 ? 0.0f : (row == 1 ? (boxHeight - layout.height) / 2 : boxHeight - layout.height);
    for (std::size_t l = 0; l < kept; ++l) {
        const Line& line = lines[l];
        const float left = column == 0 ? 0.0f : (column == 1 ? (boxWidth - line.width) / 2 : boxWidth - line.width);
        const float x0 = std::floor(left + 0.5f);
        for (std::size_t i = 0; i < line.pieces.size(); ++i) {
            const Piece& p = line.pieces[i];
            const TextSpan& span = spans[p.span];
            const TextEngine::FaceMetrics m = TextEngine::Metrics(font, span.style, px(span));
            PlacedRun run;
            run.x = x0 + pen[l][i];
            // Lowers a face with a smaller ascent to the shared baseline: with 20 for the line and
            // 12 for the face, the run starts 8 pixels further down.
            run.y = std::floor(blockTop + boxes[l].top + 0.5f) + static_cast<float>(boxes[l].ascent - m.ascent);
            run.width = p.width;
            run.height = static_cast<float>(m.height);
            run.color = span.color;
            if (render) {
                run.texture = TextEngine::RenderRun(font, span.style, px(span), p.text);
                // A rendered run takes its texture's size, and one without a texture keeps the
                // measured size. Line and layout widths were fixed before this, so measuring and
                // drawing give the same ones.
                if (run.texture) run.width = static_cast<float>(run.texture->Width());
                if (run.texture) run.height = static_cast<float>(run.texture->Height());
            }
            layout.runs.push_back(std::move(run));
        }
    }
    return layout;
}

TextLayout LayoutAtSize(const TextSettings& settings, std::string_view text, float pixelScale, float boxWidth,
                        float boxHeight, bool render) {
    TextLayout layout = BreakAtSize(settings, text, pixelScale, boxWidth, boxHeight, render, boxWidth);
    // Lines are broken on the widths of their words; measured whole (kerning and rounding across the words) a line
    // can come out a few pixels wider than the box. It is broken again that much narrower, so that no line of a
    // wrapping text is ever wider than its box.
    float breakWidth = boxWidth;
    // Stops after eight rounds at most. A layout with a broken word is left as it is.
    for (int round = 0; round < 8 && settings.horizontalOverflow == HorizontalWrapMode::Wrap && boxWidth > 0 &&
                        layout.width > boxWidth + 0.5f && !layout.brokeWord;
         ++round) {
        // Takes off the excess and one pixel more: a line of 103 in a box of 100 makes the next
        // break width 96. Alignment still uses the full box width.
        breakWidth -= layout.width - boxWidth + 1.0f;
        if (breakWidth <= 0) break;
        layout = BreakAtSize(settings, text, pixelScale, boxWidth, boxHeight, render, breakWidth);
    }
    return layout;
}

// Whether every line of `text` at `size` fits the box whole: no line below it, none wider, no word broken.
bool FitsAtSize(TextSettings settings, int size, std::string_view text, float pixelScale, float boxWidth,
                float boxHeight) {
    settings.fontSize = size;
    // All lines must be kept here: with truncation the height would be that of the kept lines
    // only, and a text too high would seem to fit.
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    const TextLayout layout = LayoutAtSize(settings, text, pixelScale, boxWidth, boxHeight, false);
    return layout.height <= boxHeight + 0.5f && layout.width <= boxWidth + 0.5f && !layout.brokeWord;
}

}  // namespace

int BestFitSize(const TextSettings& settings, std::string_view text, float pixelScale, float boxWidth,
                float boxHeight) {
    const int largest = std::max(1, settings.fontSize);
    // The upper bound is at least 1, so the range is valid even when the minimum is set above the
    // font size; it is then cut to the font size.
    const int smallest = std::clamp(settings.bestFitMinSize, 1, largest);
    if (!settings.bestFit || text.empty()) return largest;
    if (FitsAtSize(settings, largest, text, pixelScale, boxWidth, boxHeight)) return largest;
    // The largest fitting size between the two bounds; the smallest when none fits.
    int low = smallest, high = largest - 1;
    int found = smallest;
    while (low <= high) {
        // With bounds 10 and 20 and sizes up to 14 fitting, this tries 14, 17 and 15 and returns
        // 14. The halving rests on smaller sizes fitting wherever a larger one does.
        const int middle = low + (high - low) / 2;
        if (FitsAtSize(settings, middle, text, pixelScale, boxWidth, boxHeight)) {
            found = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return found;
}

TextLayout LayoutText(const TextSettings& settings, std::string_view text, float pixelScale, float boxWidth,
                      float boxHeight, bool render) {
    if (settings.bestFit) {
        TextSettings fitted = settings;
        // Only the size is replaced. A text that does not fit even at the smallest size is still
        // truncated if the settings say so.
        fitted.fontSize = BestFitSize(settings, text, pixelScale, boxWidth, boxHeight);
        return LayoutAtSize(fitted, text, pixelScale, boxWidth, boxHeight, render);
    }
    TextLayout layout = LayoutAtSize(settings, text, pixelScale, boxWidth, boxHeight, render);
    // Lines are dropped only with truncation, so an overflowing text returns here. A box without
    // height returns too, as no size could fit it.
    if (layout.droppedLines == 0 || boxHeight <= 0) return layout;
    // Lines that do not fit the box are never dropped in silence: the text shrinks until they fit, down to half its
    // size; only below that are lines dropped.
    TextSettings shrunk = settings;
    // Without this flag BestFitSize would return the full size at once. Its test also looks at
    // width and broken words, so the text can shrink further than its height alone requires.
    shrunk.bestFit = true;
    // Half the size, rounded up: 15 gives 8 and 14 gives 7.
    shrunk.bestFitMinSize = std::max(1, (settings.fontSize + 1) / 2);
    shrunk.fontSize = BestFitSize(shrunk, text, pixelScale, boxWidth, boxHeight);
    shrunk.bestFit = false;
    layout = LayoutAtSize(shrunk, text, pixelScale, boxWidth, boxHeight, render);
    layout.shrunk = true;
    return layout;
}

}  // namespace Engine
