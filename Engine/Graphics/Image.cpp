/*
 * Holds the settings of a drawn sprite and turns them into a mesh when the base class asks for
 * one. A setter only stores its value and marks the mesh dirty; the geometry is made later in
 * OnPopulateMesh, which picks the ImageMesh function for the type and hands it plain rectangles
 * and numbers. The sprite also supplies the texture and the preferred size, so changing it touches
 * the layout as well as the mesh.
 */
#include "Engine/Graphics/Image.h"

#include <algorithm>

#include "Engine/Ui/RectTransform.h"

namespace Engine {

// Setting the sprite already held stops at the first line, so neither the mesh nor the layout is
// redone. The layout is marked because the preferred size comes from the sprite.
void Image::SetSprite(SpritePtr sprite) {
    if (!SetField(_sprite, sprite)) return;
    SetAllDirty();
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

float Image::PreferredWidth() const {
    // 100 pixels per unit is the scale at which one pixel is one canvas unit: a sprite 200 pixels
    // wide at 50 per unit prefers 400 units.
    return _sprite ? _sprite->GetRect().width * 100.0f / _sprite->PixelsPerUnit() : 0.0f;
}

float Image::PreferredHeight() const {
    return _sprite ? _sprite->GetRect().height * 100.0f / _sprite->PixelsPerUnit() : 0.0f;
}
void Image::SetType(Type type) {
    if (SetField(_type, type)) SetVerticesDirty();
}
void Image::SetPreserveAspect(bool value) {
    if (SetField(_preserveAspect, value)) SetVerticesDirty();
}
void Image::SetFillCenter(bool value) {
    if (SetField(_fillCenter, value)) SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
    if (SetField(_fillMethod, method)) SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    if (SetField(_fillOrigin, origin)) SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so 1.5 on a full image counts as no change.
    if (SetField(_fillAmount, std::clamp(amount, 0.0f, 1.0f))) SetVerticesDirty();
}
void Image::SetFillClockwise(bool value) {
    if (SetField(_fillClockwise, value)) SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float value) {
    // The floor keeps the value above zero, since the sliced case divides by it.
    if (SetField(_pixelsPerUnitMultiplier, std::max(0.01f, value))) SetVerticesDirty();
}

Texture2DPtr Image::MainTexture() const { return _sprite ? _sprite->Texture() : Texture2D::WhiteTexture(); }

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!_sprite || !rt) return;
    // The maximum anchor is brought onto the minimum first, so that the size delta set next is the
    // size itself and not an addition to a stretched span.
    rt->SetAnchors(rt->AnchorMin(), rt->AnchorMin());
    rt->SetSizeDelta({PreferredWidth(), PreferredHeight()});
    SetVerticesDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh, Rect rect, float) {
    const Color32 color = ToColor32(GetColor());
    const Rect uv = _sprite ? _sprite->TextureUvRect() : Rect{0, 0, 1, 1};
    const Vector2 spriteSize = _sprite ? Vector2{_sprite->GetRect().width, _sprite->GetRect().height} : Vector2{};
    Rect draw = rect;
    // Sliced is left out because its borders are laid out over the full rectangle. A sliced sprite
    // without borders is therefore stretched, whatever this setting.
    if (_preserveAspect && _sprite && _type != Type::Sliced) {
        const RectTransform* rt = GetRectTransform();
        draw = ImageMesh::PreserveAspect(rect, rt ? rt->Pivot() : Vector2{0.5f, 0.5f}, spriteSize);
    }
    switch (_type) {
        case Type::Sliced:
            if (_sprite && _sprite->HasBorder()) {
                const Vector4 b = _sprite->Border();
                // Sprite pixels to local units: a 12 pixel border at 200 pixels per unit is 6
                // units, or 3 with a multiplier of 2.
                const float k = 100.0f / _sprite->PixelsPerUnit() / _pixelsPerUnitMultiplier;
                const float tw = static_cast<float>(_sprite->Texture()->Width());
                const float th = static_cast<float>(_sprite->Texture()->Height());
                // The border goes in twice, as local units for positions and as fractions for
                // texture coordinates. The fractions are of the whole texture, not of the sprite,
                // to match `uv`.
                ImageMesh::Sliced(vh, rect, uv, {b.x * k, b.y * k, b.z * k, b.w * k},
                                  {b.x / tw, b.y / th, b.z / tw, b.w / th}, _fillCenter, color);
                return;
            }
            ImageMesh::Simple(vh, rect, draw, uv, color);
            return;
        case Type::Filled:
            ImageMesh::Filled(vh, rect, draw, uv, _fillMethod, _fillOrigin, _fillAmount, _fillClockwise, color);
            return;
        case Type::Simple:
            ImageMesh::Simple(vh, rect, draw, uv, color);
            return;
    }
}

}  // namespace Engine
