#pragma once
// Fonts and the text engine beneath Text. A Font names a family by its four style files; the default is the DejaVu
// Sans family of the system's font folder, which covers the Latin, Cyrillic and Turkish letters the game's
// languages need. The text engine opens each (file, pixel size) face once and renders runs of text (white, with
// coverage in alpha) into textures kept in a cache keyed by face and text, so a text that does not change is never
// rendered twice; the statistics count renders and cache hits. Process-wide, main thread only.
//
// A font whose file is missing measures as zero and draws nothing; the first use logs a warning.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Graphics/Texture.h"

namespace Engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Font {
public:
    Font(std::string name, std::string regular, std::string bold, std::string italic, std::string boldItalic);
    // DejaVu Sans (regular, bold, oblique, bold oblique).
    static const std::shared_ptr<Font>& Default();
    // The folder the default family is read from.
    static std::string SystemFontFolder();

    const std::string& Name() const { return _name; }
    const std::string& File(FontStyle style) const { return _files[static_cast<int>(style) & 3]; }

private:
    std::string _name;
    std::string _files[4];
};

using FontPtr = std::shared_ptr<Font>;

namespace TextEngine {

struct FaceMetrics {
    int ascent = 0;    // pixels above the baseline
    int descent = 0;   // pixels below the baseline (positive)
    int lineSkip = 0;  // recommended distance between baselines
    int height = 0;    // height of a rendered run
};

struct Stats {
    std::uint64_t runsRendered = 0;
    std::uint64_t cacheHits = 0;
    std::size_t cachedRuns = 0;
};

FaceMetrics Metrics(const Font& font, FontStyle style, int pixelSize);
// Width in pixels of the text on one line.
int MeasureWidth(const Font& font, FontStyle style, int pixelSize, std::string_view utf8);
// Whether the style's face draws the character itself (not as the face's missing-glyph box).
bool HasGlyph(const Font& font, FontStyle style, char32_t codePoint);
// The run rendered white with coverage in alpha, from the cache when it was rendered before; null for an empty run
// or a missing font.
Texture2DPtr RenderRun(const Font& font, FontStyle style, int pixelSize, std::string_view utf8);

Stats GetStats();
// Drops the cached runs nobody holds.
void TrimCache();

}  // namespace TextEngine
}  // namespace Engine
