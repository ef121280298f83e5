/*
 * Builds sprites over textures and registers the loaders that let Resources find textures and
 * sprites by name. Both loaders go through LoadTextureFile; the sprite one then wraps the whole
 * image with Create's defaults.
 */
#include "Engine/Graphics/Sprite.h"

#include "Engine/Core/Debug.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Runtime/Resources.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(Texture2DPtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    // With no texture the white one stands in, so the name below and TextureUvRect can use
    // _texture unchecked.
    sprite->_texture = texture ? std::move(texture) : Texture2D::WhiteTexture();
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    sprite->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    sprite->_border = border;
    sprite->_name = sprite->_texture->Name();
    return sprite;
}

Rect Sprite::TextureUvRect() const {
    const float w = static_cast<float>(_texture->Width());
    const float h = static_cast<float>(_texture->Height());
    // A rect at (64, 0) of 32 x 32 in a 128 x 64 texture gives (0.5, 0, 0.25, 0.5).
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

namespace {
Texture2DPtr LoadTextureFile(const std::string& name, const char* kind) {
    const std::string file = Resources::FindFile(name, {".png"});
    if (file.empty()) {
        Debug::LogWarning(std::string(kind) + " '" + name + "' not found.");
        return nullptr;
    }
    std::string error;
    std::optional<DecodedImage> image = DecodeImageFile(file, error);
    if (!image) {
        Debug::LogWarning(std::string(kind) + " '" + name + "' could not be read: " + error);
        return nullptr;
    }
    Texture2DPtr texture = Texture2D::FromRgba(image->width, image->height, std::move(image->rgba));
    // Keeps the part after the last slash: "Icons/star" becomes "star". Without a slash, npos + 1
    // wraps to 0 and the whole name stays.
    texture->SetName(name.substr(name.find_last_of('/') + 1));
    return texture;
}

// Images by name: the loaders every Resources::Load<Texture2D> and Load<Sprite> without a record of its own uses.
const bool registered = [] {
    // Runs during static initialization, through the initializer of registered, so no explicit
    // setup call is needed.
    Resources::RegisterTypeLoader<Texture2D>([](const std::string& name) { return LoadTextureFile(name, "Texture"); });
    Resources::RegisterTypeLoader<Sprite>([](const std::string& name) -> std::shared_ptr<Sprite> {
        Texture2DPtr texture = LoadTextureFile(name, "Sprite");
        if (!texture) return nullptr;
        const Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        return Sprite::Create(texture, whole);
    });
    return true;
}();
}  // namespace

}  // namespace Engine
