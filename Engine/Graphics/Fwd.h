#pragma once
// Forward declarations of the graphics module, for headers that only name its types.

#include <memory>

namespace Engine {

class Font;
class Graphic;
class Image;
class Mask;
class Material;
class RectMask2D;
class RenderTexture;
class Shader;
class Sprite;
class Text;
class Texture2D;
class VertexHelper;
struct DrawBatch;
struct UIVertex;

using FontPtr = std::shared_ptr<Font>;
using MaterialPtr = std::shared_ptr<Material>;
using SpritePtr = std::shared_ptr<Sprite>;
using Texture2DPtr = std::shared_ptr<Texture2D>;

}  // namespace Engine
