#pragma once
// A text: a string drawn in its rectangle with a font, size, style, colour, alignment, wrapping, overflow and line
// spacing, optionally with rich-text tags (see TextLayout.h). Glyph runs are rendered once through the text engine's
// cache; the layout is kept until the string, a setting, the rectangle's size or the pixel scale changes, so a text
// that does not change costs nothing but its drawing each frame. A colour change rebuilds only the vertices.
//
// Sizes are in canvas units; the layout is made at the pixel size the text is drawn at (font size times the pixel
// scale) so that glyphs are sharp. Preferred sizes are measured with the same fonts at the text's current pixel
// scale (its canvas's, 1 outside a canvas) and answered in canvas units; they are also the text's layout sizes, and
// a change of the string or a setting marks the layout for rebuild:
//   PreferredWidth()               the widest line with no wrapping;
//   PreferredHeight()              the height of the lines at the rectangle's current width;
//   PreferredHeightForWidth(w)     the same at width w.

#include <string>

#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/TextLayout.h"
#include "Engine/Ui/Layout.h"

namespace Engine {

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const FontPtr& GetFont() const { return _settings.font; }
    void SetFont(FontPtr font);
    int FontSize() const { return _settings.fontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return _settings.fontStyle; }
    void SetFontStyle(FontStyle style);
    bool SupportRichText() const { return _settings.richText; }
    void SetSupportRichText(bool value);
    float LineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float spacing);
    TextAnchor Alignment() const { return _settings.alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return _settings.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return _settings.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    // Best fit (see TextLayout.h): the font size is the largest, `minSize` the smallest the text shrinks to.
    bool BestFit() const { return _settings.bestFit; }
    int BestFitMinSize() const { return _settings.bestFitMinSize; }
    void SetBestFit(bool enabled, int minSize);
    // The base font size of the layout last made for drawing (the best fit's where it shrank the text).
    int DrawnFontSize();
    // The layout of the text in its rectangle at its current pixel scale, as it is drawn (made now when out of date):
    // its lines, its size, and whether it shrank, broke a word or dropped lines to fit the box.
    const TextLayout& CurrentLayout();

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float PreferredHeightForWidth(float width) const;
    // Lines drawn at the current size (after truncation).
    int LineCount();
    // Visible characters of the string (tags not counted).
    int CharacterCount() const;

    // Counts layouts made for drawing (for tests and benchmarks).
    std::uint64_t LayoutsMade() const { return _layoutsMade; }

protected:
    void BuildBatches(std::vector<DrawBatch>& out, Rect rect, float pixelScale) override;

private:
    float MeasureScale() const;
    const TextLayout& DrawLayout(Rect rect, float pixelScale);
    void Changed();

    std::string _text;
    TextSettings _settings;
    // The layout made for drawing and what it was made from.
    TextLayout _layout;
    bool _layoutValid = false;
    TextSettings _layoutSettings;
    Vector2 _layoutBox{};
    float _layoutScale = 0;
    std::uint64_t _layoutsMade = 0;
    bool _droppedReported = false;  // the warning about lines that do not fit was given
};

}  // namespace Engine
