/*
 * Lays out a text and turns the result into textured quads. Setters store a setting and call
 * Changed only when SetField reports a difference, which drops the cached layout and asks for a
 * redraw and a new layout pass. DrawLayout owns that cache and serves drawing, the drawn font size
 * and the line count. The preferred sizes and the character count lay out a copy of the settings
 * instead, leaving the cache alone. Layout works in screen pixels, so results are divided by the
 * pixel scale to get local units.
 */
#include "Engine/Graphics/Text.h"

#include <cmath>
#include <limits>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

Text::Text() {
    _settings.font = Font::Default();
}

// Needed after any change to _text, because DrawLayout compares the box, scale and settings but
// not the text itself.
void Text::Changed() {
    _layoutValid = false;
    SetVerticesDirty();
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Text::SetText(std::string text) {
    if (SetField(_text, text)) Changed();
}

void Text::SetFont(FontPtr font) {
    // Null selects the default font, the same one the constructor sets.
    if (SetField(_settings.font, font ? font : Font::Default())) Changed();
}

void Text::SetFontSize(int size) {
    if (SetField(_settings.fontSize, size < 1 ? 1 : size)) Changed();
}

void Text::SetFontStyle(FontStyle style) {
    if (SetField(_settings.fontStyle, style)) Changed();
}

void Text::SetSupportRichText(bool value) {
    if (SetField(_settings.richText, value)) Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (SetField(_settings.lineSpacing, spacing)) Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (SetField(_settings.alignment, alignment)) Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (SetField(_settings.horizontalOverflow, mode)) Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (SetField(_settings.verticalOverflow, mode)) Changed();
}

void Text::SetBestFit(bool enabled, int minSize) {
    const bool changed = SetField(_settings.bestFit, enabled);
    // SetField stands before the || so that the minimum size is stored even when the enabled flag
    // has already changed.
    if (SetField(_settings.bestFitMinSize, minSize < 1 ? 1 : minSize) || changed) Changed();
}

int Text::DrawnFontSize() {
    const RectTransform* rt = GetRectTransform();
    const Rect r = rt ? rt->GetRect() : Rect{};
    return DrawLayout(r, MeasureScale()).fontSize;
}

const TextLayout& Text::CurrentLayout() {
    const RectTransform* rt = GetRectTransform();
    return DrawLayout(rt ? rt->GetRect() : Rect{}, MeasureScale());
}

float Text::MeasureScale() const {
    if (!GetRectTransform()) return 1.0f;
    const float s = LocalToScreen().Scale();
    // Callers divide by this scale, so one that is not positive is replaced by 1.
    return s > 0 ? s : 1.0f;
}

// Wrapping is off, so the width is that of the unwrapped text. At scale 2 a layout 300 pixels wide
// gives 150 local units.
float Text::PreferredWidth() const {
    TextSettings s = _settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.bestFit = false;  // measured at the full size
    const float scale = MeasureScale();
    return LayoutText(s, _text, scale, 0, 0, false).width / scale;
}

// The horizontal mode is kept, so wrapping at the given width counts towards the height. The width
// goes in as pixels: 150 units at scale 2 is 300.
float Text::PreferredHeightForWidth(float width) const {
    TextSettings s = _settings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.bestFit = false;  // measured at the full size
    const float scale = MeasureScale();
    return LayoutText(s, _text, scale, width * scale, 0, false).height / scale;
}

float Text::PreferredHeight() const {
    const RectTransform* rt = GetRectTransform();
    // Without a rectangle the width is practically unlimited; MeasureScale is 1 in that case, so
    // the product stays finite.
    return PreferredHeightForWidth(rt ? rt->GetRect().width : std::numeric_limits<float>::max() / 4);
}

int Text::CharacterCount() const {
    TextSettings s = _settings;
    s.bestFit = false;  // the count does not depend on the size
    return LayoutText(s, _text, 1, 0, 0, false).characterCount;
}

int Text::LineCount() {
    const RectTransform* rt = GetRectTransform();
    const Rect r = rt ? rt->GetRect() : Rect{};
    return DrawLayout(r, MeasureScale()).lineCount;
}

const TextLayout& Text::DrawLayout(Rect rect, float pixelScale) {
    // The box is in pixels, so 200 x 50 units at scale 2 is 400 x 100. A new size or scale
    // therefore makes a new layout, and the returned reference then shows the new contents.
    const Vector2 box{rect.width * pixelScale, rect.height * pixelScale};
    if (!_layoutValid || !(box == _layoutBox) || pixelScale != _layoutScale || !(_settings == _layoutSettings)) {
        _layout = LayoutText(_settings, _text, pixelScale, box.x, box.y, true);
        if (_layout.droppedLines > 0 && !_droppedReported) {
            // Even at half its size the text does not fit: say so once, so that the template can be mended.
            _droppedReported = true;
            const GameObject* object = GetGameObject();
            Debug::LogWarning("Text '" + (object ? object->Name() : std::string()) + "' does not fit its box: " +
                              std::to_string(_layout.droppedLines) + " of its lines are not shown (\"" +
                              _text.substr(0, 40) + "\")");
        }
        _layoutValid = true;
        _layoutBox = box;
        _layoutScale = pixelScale;
        _layoutSettings = _settings;
        ++_layoutsMade;
    }
    return _layout;
}

void Text::BuildBatches(std::vector<DrawBatch>& out, Rect rect, float pixelScale) {
    // Guards the division below; nothing is added for such a scale.
    if (pixelScale <= 0) return;
    const TextLayout& layout = DrawLayout(rect, pixelScale);
    const Color base = GetColor();
    const float inv = 1.0f / pixelScale;
    for (const PlacedRun& run : layout.runs) {
        if (!run.texture) continue;
        Color c = base;
        if (run.color) {
            c = *run.color;
            // A run's own colour replaces the text's, but the text's alpha still fades it: 0.5 on
            // 0.5 gives 0.25.
            c.a *= base.a;
        }
        const Color32 c32 = ToColor32(c);
        // Box pixels (y down from the top-left) to local units (y up).
        const float x0 = rect.x + run.x * inv;
        const float x1 = rect.x + (run.x + run.width) * inv;
        // With the rectangle's top at 50 and scale 2, a run at y 20 and 40 high spans from 50 - 10
        // = 40 down to 50 - 30 = 20.
        const float y1 = rect.yMax() - run.y * inv;
        const float y0 = rect.yMax() - (run.y + run.height) * inv;
        // Position as a fraction of the rectangle, for uv1; a side of zero length gives 0 instead
        // of dividing by it.
        auto within = [&](float x, float y) {
            return Vector2{rect.width ? (x - rect.x) / rect.width : 0, rect.height ? (y - rect.y) / rect.height : 0};
        };
        // Each run gets its own helper and batch, so mesh modifiers are called once per run and
        // see just its four vertices, with uv1 telling where they lie in the whole rectangle.
        VertexHelper vh;
        const UIVertex quad[4] = {
            {{x0, y0}, c32, {0, 0}, within(x0, y0)},
            {{x0, y1}, c32, {0, 1}, within(x0, y1)},
            {{x1, y1}, c32, {1, 1}, within(x1, y1)},
            {{x1, y0}, c32, {1, 0}, within(x1, y0)},
        };
        vh.AddUIVertexQuad(quad);
        ApplyModifiers(vh);
        DrawBatch batch;
        batch.texture = run.texture;
        batch.vertices = vh.Vertices();
        batch.indices = vh.Indices();
        batch.pixelSnap = true;
        out.push_back(std::move(batch));
    }
}

}  // namespace Engine
