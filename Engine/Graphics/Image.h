#pragma once
// An image: a sprite (or plain colour without one) drawn over the rectangle as Simple (stretched, or fitted keeping
// the sprite's aspect with PreserveAspect), Sliced (nine-slice by the sprite's borders; a sprite without borders
// draws as Simple) or Filled (see ImageMesh.h for the fill methods and origins). Its layout size is the sprite's
// size; a new sprite marks the layout for rebuild. Colours, the material and every
// setting mark the mesh dirty only when they change.
//
//   auto* image = node->AddComponent<Engine::Image>();
//   image->SetSprite(Engine::Resources::Load<Engine::Sprite>("Backgrounds/forest"));
//   image->SetType(Engine::Image::Type::Filled);
//   image->SetFillMethod(Engine::FillMethod::Radial360);
//   image->SetFillAmount(0.25f);

#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/ImageMesh.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Ui/Layout.h"

namespace Engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);
    Type GetType() const { return _type; }
    void SetType(Type type);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    // The value of the method's origin enumeration (OriginHorizontal, Origin90, ...).
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value);
    // Sprite pixels per canvas unit multiplier for sliced borders (1: one sprite pixel per unit at 100 ppu).
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value);

    // Sets the rectangle's size to the sprite's size in canvas units (pixels * 100 / pixels-per-unit); nothing
    // without a sprite or a rect transform.
    void SetNativeSize();

    Texture2DPtr MainTexture() const override;

    // Layout sizes: the sprite's size in canvas units (0 without a sprite).
    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh, Rect rect, float pixelScale) override;

private:
    SpritePtr _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    float _pixelsPerUnitMultiplier = 1;
};

}  // namespace Engine
