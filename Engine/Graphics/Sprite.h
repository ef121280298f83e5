#pragma once
// Sprites: a rectangle of a texture with a pivot, a pixels-per-unit density and nine-slice borders (left, bottom,
// right, top, in texture pixels). Sprites and textures are found by name through Resources:
//
//   std::shared_ptr<Sprite> bg = Engine::Resources::Load<Engine::Sprite>("Backgrounds/forest");
//   std::shared_ptr<Texture2D> t = Engine::Resources::Load<Engine::Texture2D>("Icons/star");
//
// read from "<name>.png" under the resources folder or a pack (the whole image, pivot at the centre, 100 pixels per
// unit, no borders). A name without a file, or a file that does not decode, logs a warning and loads as null; a
// later load tries again. A loaded one is kept by the player like any record.

#include <memory>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Texture.h"

namespace Engine {

class Sprite {
public:
    // `rect` in texture pixels from the bottom left; `pivot` as a fraction of the rect.
    static std::shared_ptr<Sprite> Create(Texture2DPtr texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});

    const Texture2DPtr& Texture() const { return _texture; }
    const Rect& GetRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Nine-slice borders in texture pixels: x left, y bottom, z right, w top.
    Vector4 Border() const { return _border; }
    bool HasBorder() const { return _border.x > 0 || _border.y > 0 || _border.z > 0 || _border.w > 0; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The rect in texture coordinates (0..1, from the bottom left).
    Rect TextureUvRect() const;

private:
    Texture2DPtr _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit = 100.0f;
    Vector4 _border;
    std::string _name;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace Engine
