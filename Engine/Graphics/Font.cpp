/*
 * Opens font faces through SDL_ttf, measures text with them and renders runs into textures, all
 * from one process-wide State. The queries get their face from State::Face and turn a null face
 * into zero, false or a null texture. RenderRun looks in the run cache before it asks for a face.
 */
#include "Engine/Graphics/Font.h"

#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "Engine/Core/Debug.h"

#ifndef LEXALINE_FONT_DIR
#define LEXALINE_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace Engine {

// The files are stored in the order of the FontStyle values, because File indexes them by style:
// BoldAndItalic is 3 and reads the fourth.
Font::Font(std::string name, std::string regular, std::string bold, std::string italic, std::string boldItalic)
    : _name(std::move(name)), _files{std::move(regular), std::move(bold), std::move(italic), std::move(boldItalic)} {}

std::string Font::SystemFontFolder() { return LEXALINE_FONT_DIR; }

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = [] {
        const std::string dir = SystemFontFolder() + "/";
        return std::make_shared<Font>("DejaVu Sans", dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf",
                                      dir + "DejaVuSans-Oblique.ttf", dir + "DejaVuSans-BoldOblique.ttf");
    }();
    return font;
}

namespace TextEngine {

namespace {
// At most this many runs are kept; beyond it, runs nobody holds are dropped.
constexpr std::size_t CacheLimit = 4096;

struct State {
    bool initialised = false;
    std::map<std::pair<std::string, int>, TTF_Font*> faces;
    std::set<std::string> reportedMissing;
    std::map<std::tuple<std::string, int, std::string>, Texture2DPtr> runs;
    Stats stats;

    State() { initialised = TTF_Init() == 0; }
    ~State() {
        // Faces have to be closed while the library is still running, so TTF_Quit comes last, and
        // only if TTF_Init succeeded.
        runs.clear();
        for (auto& [key, face] : faces) {
            if (face) TTF_CloseFont(face);
        }
        if (initialised) TTF_Quit();
    }

    TTF_Font* Face(const std::string& file, int size) {
        if (!initialised || file.empty()) return nullptr;
        size = size < 1 ? 1 : size;
        // A failed open stays in the map as null, so that file and size are not tried again.
        // Another size does try again, but reportedMissing keeps the warning to one per file.
        auto [it, added] = faces.try_emplace({file, size}, nullptr);
        if (added) {
            it->second = TTF_OpenFont(file.c_str(), size);
            if (!it->second && reportedMissing.insert(file).second) {
                Debug::LogWarning("Font file '" + file + "' could not be opened: " + TTF_GetError());
            }
            if (it->second) TTF_SetFontHinting(it->second, TTF_HINTING_LIGHT);
        }
        return it->second;
    }
};

State& Get() {
    static State engine;
    return engine;
}
}  // namespace

FaceMetrics Metrics(const Font& font, FontStyle style, int pixelSize) {
    TTF_Font* face = Get().Face(font.File(style), pixelSize);
    if (!face) return {};
    // SDL_ttf gives the descent as a negative number, so -5 becomes 5 here.
    return {TTF_FontAscent(face), -TTF_FontDescent(face), TTF_FontLineSkip(face), TTF_FontHeight(face)};
}

int MeasureWidth(const Font& font, FontStyle style, int pixelSize, std::string_view utf8) {
    if (utf8.empty()) return 0;
    TTF_Font* face = Get().Face(font.File(style), pixelSize);
    if (!face) return 0;
    // A string_view need not end in a zero byte, which the C call relies on; the copy adds one.
    const std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

bool HasGlyph(const Font& font, FontStyle style, char32_t codePoint) {
    // Which characters a face has does not depend on its size, so one fixed size answers for all.
    TTF_Font* face = Get().Face(font.File(style), 16);
    return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(codePoint)) != 0;
}

Texture2DPtr RenderRun(const Font& font, FontStyle style, int pixelSize, std::string_view utf8) {
    if (utf8.empty()) return nullptr;
    State& e = Get();
    const std::string& file = font.File(style);
    auto key = std::make_tuple(file, pixelSize, std::string(utf8));
    if (auto it = e.runs.find(key); it != e.runs.end()) {
        ++e.stats.cacheHits;
        return it->second;
    }
    TTF_Font* face = e.Face(file, pixelSize);
    if (!face) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, std::get<2>(key).c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    // The texture wants rows packed at 4 bytes a pixel, while a surface's pitch may include
    // padding. A run 10 pixels wide copies 40 bytes from each row and skips the rest.
    const std::size_t stride = static_cast<std::size_t>(rgba->w) * 4;
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + stride * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y, stride);
    }
    SDL_UnlockSurface(rgba);
    Texture2DPtr texture = Texture2D::FromRgba(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    ++e.stats.runsRendered;
    // Only runs held by nobody else can go, so the cache grows past the limit while callers hold
    // more textures than that.
    if (e.runs.size() >= CacheLimit) TrimCache();
    e.runs.emplace(std::move(key), texture);
    return texture;
}

Stats GetStats() {
    Stats s = Get().stats;
    // The count is filled in on request; the stored statistics do not track it.
    s.cachedRuns = Get().runs.size();
    return s;
}

void TrimCache() {
    auto& runs = Get().runs;
    for (auto it = runs.begin(); it != runs.end();) {
        // A use count of 1 means the cache has the only reference. Erase returns the next
        // iterator, which keeps the loop valid after a removal.
        it = it->second.use_count() == 1 ? runs.erase(it) : std::next(it);
    }
}

}  // namespace TextEngine
}  // namespace Engine
