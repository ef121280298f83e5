// Text layout: line breaking, wrapping and overflow, rich-text tags, and the text component's caches.

#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Graphics/Font.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Graphics/TextLayout.h"
#include "Engine/Render/DrawPass.h"
#include "tests/engine_graphics/GraphicsTestSupport.h"
#include "tests/support/TestDriver.h"

using namespace Engine;

namespace {

// Lays out texts in the default font and checks the numbers that come back: lines, width, height,
// final font size and dropped lines. Many limits are built from the font's own line skip, so the
// tests state relations and not pixel sizes fixed for one face. The layout tests take their
// settings from here, with vertical overflow on, so that height is no limit until a test switches
// to truncation. Tag parsing is checked on the spans themselves. The fixture at the end steps a
// text component through frames and compares its work counters before and after a change.
TextSettings Settings(int size = 16) {
    TextSettings s;
    s.font = Font::Default();
    s.fontSize = size;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return s;
}

// Keeps only the text of the spans: a tag that was understood is gone from the result, and one
// that was refused still shows in it.
std::string Joined(const std::vector<TextSpan>& spans) {
    std::string out;
    for (const TextSpan& s : spans) out += s.text;
    return out;
}

TEST(TextLayout, PreferredHeightGrowsByWholeLinesAsTheWidthShrinks) {
    const TextSettings s = Settings();
    const std::string text = "Lexaline places letters on a grid of pieces; each word reads across or down.";
    const float line = static_cast<float>(TextEngine::Metrics(*s.font, s.fontStyle, s.fontSize).lineSkip);
    // The line skip is divided by below, so a zero must end the test here.
    ASSERT_GT(line, 0) << "the default font is missing";
    float previous = 0;
    int distinct = 0;
    // From wide to narrow, so that each height can be compared with the one before it.
    for (float width : {2000.0f, 400.0f, 300.0f, 200.0f, 150.0f, 100.0f}) {
        const TextLayout layout = LayoutText(s, text, 1, width, 0, false);
        const float lines = layout.height / line;
        // The height must be a whole number of line skips: were the skip 19, a height of 57 would
        // be 3 lines.
        EXPECT_FLOAT_EQ(lines, std::round(lines)) << "width " << width;
        EXPECT_EQ(static_cast<int>(lines), layout.lineCount);
        EXPECT_GE(layout.height, previous) << "width " << width;
        EXPECT_LE(layout.width, width) << "every line fits at width " << width;
        // The first width counts as well, since previous starts at 0. Reaching 4 therefore takes
        // three more growths over the other five widths.
        if (layout.height > previous) ++distinct;
        previous = layout.height;
    }
    EXPECT_GE(distinct, 4);
    TextSettings spaced = s;
    // Spacing scales the height as a whole, the last line included: 4 lines at 1.5 are as high as
    // 6 plain ones.
    spaced.lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(LayoutText(spaced, text, 1, 150, 0, false).height,
                    1.5f * LayoutText(s, text, 1, 150, 0, false).height);
}

TEST(TextLayout, ALongWordWrapsBetweenLettersOrOverflowsAsSet) {
    const std::string word = "Donaudampfschifffahrtsgesellschaft";
    struct Case {
        HorizontalWrapMode mode;
        bool wraps;
    } cases[] = {{HorizontalWrapMode::Wrap, true}, {HorizontalWrapMode::Overflow, false}};
    for (const Case& c : cases) {
        TextSettings s = Settings();
        s.horizontalOverflow = c.mode;
        // The short words on both sides show that the long one may break inside itself without
        // being lost or holding back its neighbours.
        const TextLayout layout = LayoutText(s, "a " + word + " b", 1, 120, 0, false);
        if (c.wraps) {
            EXPECT_GE(layout.lineCount, 3);
            EXPECT_LE(layout.width, 120.0f);
        } else {
            // With horizontal overflow the box width breaks nothing, not even at the spaces.
            EXPECT_EQ(layout.lineCount, 1);
            EXPECT_GT(layout.width, 120.0f);
        }
    }
}

TEST(TextLayout, LineBreaksTruncationAndAlignment) {
    TextSettings s = Settings();
    const float line = static_cast<float>(TextEngine::Metrics(*s.font, s.fontStyle, s.fontSize).lineSkip);
    EXPECT_EQ(LayoutText(s, "one\ntwo\n\nfour", 1, 500, 0, false).lineCount, 4) << "an empty line counts";
    // Stays set for the rest of the test, so the height passed in is a limit from here on.
    s.verticalOverflow = VerticalWrapMode::Truncate;
    // Lines that do not fit shrink the text, down to half its size, before any is dropped.
    const TextLayout shrunk = LayoutText(s, "one\ntwo\nthree\nfour", 1, 500, line * 2.5f, false);
    // Four lines in the room of 2.5 need about 2.5 / 4 = 0.625 of the size, so near 10 of 16. That
    // is above the floor of 8, and no line has to go.
    EXPECT_EQ(shrunk.lineCount, 4);
    EXPECT_EQ(shrunk.droppedLines, 0);
    EXPECT_TRUE(shrunk.shrunk);
    EXPECT_LT(shrunk.fontSize, s.fontSize);
    EXPECT_GE(shrunk.fontSize, s.fontSize / 2);
    // The half pixel is slack for rounding.
    EXPECT_LE(shrunk.height, line * 2.5f + 0.5f);
    const TextLayout dropped = LayoutText(s, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 1, 500, line * 2.5f, false);
    // Ten lines would need a quarter of the size, 4 of 16. Shrinking stops at 16 / 2 = 8, and the
    // lines that still do not fit are dropped and counted.
    EXPECT_EQ(dropped.fontSize, s.fontSize / 2);
    EXPECT_GT(dropped.droppedLines, 0);
    EXPECT_EQ(dropped.lineCount + dropped.droppedLines, 10);
    EXPECT_FALSE(LayoutText(s, "one", 1, 500, line * 2.5f, false).shrunk) << "a text that fits keeps its size";

    struct Case {
        TextAnchor anchor;
        float expectedX;  // as a fraction of the free width
    } cases[] = {{TextAnchor::UpperLeft, 0}, {TextAnchor::MiddleCenter, 0.5f}, {TextAnchor::LowerRight, 1}};
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        const TextLayout layout = LayoutText(s, "word", 1, 300, 100, false);
        // Must hold before runs[0] is read.
        ASSERT_EQ(layout.runs.size(), 1u);
        // A word 40 wide leaves 260 free in a box of 300: x is 0 at the left, 130 in the centre
        // and 260 at the right. Only the horizontal part of the anchor is checked.
        EXPECT_NEAR(layout.runs[0].x, (300 - layout.width) * c.expectedX, 1.0f);
    }
}

// Best fit shrinks a text until it fits its box whole, never below its floor, and leaves a fitting text at its size;
// a single letter in a cell lower than the face's line is the case that lost board letters.
TEST(TextLayout, NoLineOfAWrappingTextIsWiderThanItsBox) {
    // Lines are broken on their words' widths; measured whole they must still fit, at every width (wider than the
    // longest word) and scale.
    const std::string text = "Niveaux avant le prochain lieu : 7 Its light guides every boat safely home.";
    // The box is multiplied by the scale as well, so each scale sees the same box in unscaled
    // units. 2.625 brings in sizes that are not whole pixels.
    for (float scale : {1.0f, 2.0f, 2.625f}) {
        for (float width = 100; width <= 600; width += 7) {
            const TextLayout layout = LayoutText(Settings(18), text, scale, width * scale, 0, false);
            EXPECT_LE(layout.width, width * scale + 0.5f) << "width " << width << " scale " << scale;
            // Each box is wider than the longest word, so a broken word would mean a wrong measure
            // and not a lack of room.
            EXPECT_FALSE(layout.brokeWord) << "width " << width << " scale " << scale;
        }
    }
}

TEST(TextLayout, BestFitShrinksToTheLargestSizeThatFitsTheBoxWhole) {
    TextSettings s = Settings(22);
    // Makes the height a limit, which the low cells below depend on.
    s.verticalOverflow = VerticalWrapMode::Truncate;
    s.alignment = TextAnchor::MiddleCenter;
    const float line22 = static_cast<float>(TextEngine::Metrics(*s.font, s.fontStyle, 22).lineSkip);
    ASSERT_GT(line22, 0) << "the default font is missing";
    // Without best fit the one line, taller than the cell, shrinks rather than being dropped.
    EXPECT_EQ(LayoutText(s, "W", 1, 30, line22 - 2, false).lineCount, 1);
    // Set only now, because the check above needs plain truncation without best fit.
    s.bestFit = true;
    s.bestFitMinSize = 6;
    struct Case {
        const char* text;
        float width, height;
        int expected;  // -1: smaller than the set size, and the next size up does not fit
    } cases[] = {
        {"W", 60, 60, 22},                 // fits as set
        {"W", 30, line22 - 2, -1},         // one letter in a low cell
        {"W", 12, 200, -1},                // in a narrow cell
        {"two words", 60, line22 * 3, -1},  // wraps, then shrinks until no word breaks
        {"W", 2, 2, 6},                    // nothing fits: the floor
        {"", 2, 2, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width) + "x" + std::to_string(c.height));
        const int size = BestFitSize(s, c.text, 1, c.width, c.height);
        const TextLayout layout = LayoutText(s, c.text, 1, c.width, c.height, false);
        // The size that BestFitSize reports must be the one LayoutText really uses.
        EXPECT_EQ(layout.fontSize, size);
        // Rows with an exact size end here. At the floor of 6 the letter still does not fit its 2
        // by 2 box, so the checks on fitting below would not hold for it.
        if (c.expected > 0) {
            EXPECT_EQ(size, c.expected);
            continue;
        }
        // Strictly between the floor and the set size, so 7 to 21: the text shrank, and did not
        // merely stop at the floor.
        EXPECT_LT(size, 22);
        EXPECT_GT(size, 6);
        EXPECT_GE(layout.lineCount, 1);
        EXPECT_LE(layout.height, c.height + 0.5f);
        EXPECT_LE(layout.width, c.width + 0.5f);
        EXPECT_FALSE(layout.brokeWord);
        // One size up, with best fit off and vertical overflow on, so that the layout cannot
        // shrink itself and shows its true extent. If 17 was chosen, 18 is tried.
        TextSettings larger = s;
        larger.bestFit = false;
        larger.fontSize = size + 1;
        larger.verticalOverflow = VerticalWrapMode::Overflow;
        const TextLayout next = LayoutText(larger, c.text, 1, c.width, c.height, false);
        // Too high, too wide or a broken word each count as not fitting. The last is needed
        // because wrapping between letters can keep the width within the box.
        EXPECT_TRUE(next.height > c.height + 0.5f || next.width > c.width + 0.5f || next.brokeWord)
            << "size " << size + 1 << " fits too";
    }
    // The same box at twice the pixel scale fits the same size: the fit is in font units.
    EXPECT_NEAR(BestFitSize(s, "W", 2, 60, 2 * (line22 - 2)), BestFitSize(s, "W", 1, 30, line22 - 2), 1);
}

TEST(TextLayout, RichTextTagsDoNotCountAsCharactersOrTakeRoom) {
    const TextSettings s = Settings();
    struct Case {
        const char* rich;
        const char* plain;
        // False where the tag changes the letters' own widths through weight, slant or size; there
        // only the character counts are compared.
        bool sameWidth;
    } cases[] = {
        {"<color=#FF0000>abc</color>def", "abcdef", true},
        {"<color=#FF000080>ab</color>c", "abc", true},
        {"x<b>bold</b> y", "xbold y", false},
        {"<i>Привет</i>", "Привет", false},
        {"<size=30>İ</size>ğ", "İğ", false},
    };
    for (const Case& c : cases) {
        const TextLayout rich = LayoutText(s, c.rich, 1, 1000, 0, false);
        const TextLayout plain = LayoutText(s, c.plain, 1, 1000, 0, false);
        EXPECT_EQ(rich.characterCount, plain.characterCount) << c.rich;
        if (c.sameWidth) {
            EXPECT_FLOAT_EQ(rich.width, plain.width) << c.rich;
        }
    }
    TextSettings off = s;
    off.richText = false;
    // 3 for the opening tag, 1 for the letter and 4 for the closing tag.
    EXPECT_EQ(LayoutText(off, "<b>x</b>", 1, 1000, 0, false).characterCount, 8) << "without rich text tags are text";
}

TEST(RichText, UnknownOrMalformedTagsStayAsWritten) {
    // Left as text: a colour with digits that are not hexadecimal, a size of 0, a closing tag with
    // nothing open, a tag name that is not known, and loose angle brackets. An opening tag that is
    // never closed still counts as a tag, and so do tags that close in the wrong order.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"<size=0>x</size>", "<size=0>x</size>"},
        {"a</b>c", "a</b>c"},
        {"<u>x</u>", "<u>x</u>"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<b>open to the end", "open to the end"},
        {"<b><i>x</b>y</i>", "xy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Joined(ParseRichText(c.text, FontStyle::Normal, 14, true)), c.shown) << c.text;
    }
    const auto spans = ParseRichText("<b><i>x</b>y</i>z<color=#11223344>c</color><size=9>s</size>",
                                     FontStyle::Normal, 14, true);
    // One span each for x, y, z, c and s: a new one starts where style, colour or size changes.
    // The count must hold before the spans are indexed.
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].style, FontStyle::BoldAndItalic);
    EXPECT_EQ(spans[1].style, FontStyle::Italic) << "closing <b> keeps the italic opened inside it";
    EXPECT_EQ(spans[2].style, FontStyle::Normal);
    ASSERT_TRUE(spans[3].color.has_value());
    // The fourth pair of digits is the alpha: 0x44 is 68, and 68 / 255 is about 0.267.
    EXPECT_NEAR(spans[3].color->a, 0x44 / 255.0f, 1e-6);
    EXPECT_EQ(spans[4].size, 9);
}

// A booted driver and one label as large as its 200 by 100 screen. Drawing is enabled last, so the
// first Step already meets the finished label. The lambda is called on the spot because the driver
// takes its options when it is constructed.
struct TextComponentTest : ::testing::Test {
    Testing::TestDriver driver{[] {
        Testing::TestDriver::Options o;
        o.screenWidth = 200;
        o.screenHeight = 100;
        return o;
    }()};
    Text* text = nullptr;
    void SetUp() override {
        driver.Boot();
        Canvas* canvas = GraphicsTests::MakeCanvas("Canvas");
        RectTransform* rect = GraphicsTests::MakeRect("Label", canvas->GetGameObject(), {0, 0}, {200, 100});
        text = rect->GetGameObject()->AddComponent<Text>();
        text->SetText("Cached <b>runs</b> of text");
        Render::FrameRenderer::Of(driver.GetPlayer()).Enable();
    }
};

TEST_F(TextComponentTest, AnUnchangedTextRendersNothingAgainAndAColourChangeOnlyRebuildsVertices) {
    // The first frame does the initial layout and rendering, so the counters are read only after
    // it.
    driver.Step();
    // This counter belongs to the engine and not to the label, so only its change over the steps
    // is meaningful.
    const auto rendered = TextEngine::GetStats().runsRendered;
    const auto layouts = text->LayoutsMade();
    const auto meshes = text->MeshBuilds();
    driver.Step(5);
    EXPECT_EQ(TextEngine::GetStats().runsRendered, rendered);
    EXPECT_EQ(text->LayoutsMade(), layouts);
    EXPECT_EQ(text->MeshBuilds(), meshes);

    text->SetColor({1, 0, 0, 1});
    driver.Step();
    // Exactly one rebuild for the one change.
    EXPECT_EQ(text->MeshBuilds(), meshes + 1);
    EXPECT_EQ(text->LayoutsMade(), layouts) << "a colour is not a layout change";
    EXPECT_EQ(TextEngine::GetStats().runsRendered, rendered);

    text->SetText("Cached <b>runs</b> of text, longer");
    driver.Step();
    EXPECT_EQ(text->LayoutsMade(), layouts + 1);
}

TEST_F(TextComponentTest, PreferredSizesComeFromTheFontInCanvasUnits) {
    text->SetText("Hello world");
    // No size was set on the label, so its width must equal the one measured at 14, its default.
    const float width = text->PreferredWidth();
    EXPECT_FLOAT_EQ(width, static_cast<float>(TextEngine::MeasureWidth(*Font::Default(), FontStyle::Normal, 14,
                                                                       "Hello world")));
    const float oneLine = text->PreferredHeightForWidth(1000);
    // Three quarters of the width cannot hold both words, so the text breaks at its space into two
    // lines.
    EXPECT_FLOAT_EQ(text->PreferredHeightForWidth(width * 0.75f), 2 * oneLine);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), oneLine) << "at the rectangle's own width";
    // Two words of 5 letters and the space between them.
    EXPECT_EQ(text->CharacterCount(), 11);
}

}  // namespace
