#pragma once
// The geometry drawing path: the current canvases drawn through an SDL renderer (SDL_RenderGeometry) from the same
// display list and surface vertices the software rasteriser paints, so that a graphics card (or any renderer SDL
// has) does the pixel work. Images and glyph atlases become textures (uploaded again only when their pixels
// change), vertex colours carry the graphic's colour and tint, a rounded shape is a texture laid on the screen's
// pixels, each texel the rasteriser's own shape function at that pixel's centre (kept while the shape only moves by
// whole pixels), and what the renderer cannot express (a Mask's layer, a rounded shape over an image or past its
// clip, an image read outside its texture) is drawn by the software rasteriser into a cached layer texture, redrawn
// only when something in it changed. The picture is kept in a texture (where the renderer
// can draw into one), of which a frame redraws only the rectangles where the display list changed, found as the
// software path finds them, then copies it to the window; a frame whose display list did not change draws nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Render/Rasterizer.h"

struct SDL_Renderer;

namespace Engine::Sdl {

struct GeometryStats {
    // The rectangles drawn again (the whole screen when the frame was drawn whole); none for a frame not drawn.
    std::vector<Render::PixelRect> redrawn;
    bool wholeFrame = false;
    int geometryCalls = 0;     // SDL_RenderGeometry calls
    int layersDrawn = 0;       // layer textures drawn
    int layersRedrawn = 0;     // of which painted again by the rasteriser
    int texturesUploaded = 0;  // image, shape and layer textures sent to the renderer this frame
};

class GeometryRenderer {
public:
    explicit GeometryRenderer(SDL_Renderer* renderer);
    ~GeometryRenderer();
    GeometryRenderer(const GeometryRenderer&) = delete;
    GeometryRenderer& operator=(const GeometryRenderer&) = delete;

    // Draws the current player's canvases into the renderer's target, cleared to the main camera's background,
    // when they changed since the last call or when `force` (the target lost its picture); false when nothing was
    // drawn.
    bool Draw(bool force);
    const GeometryStats& LastStats() const;
    // The textures it keeps (images, shapes, layers).
    int TexturesKept() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Engine::Sdl
