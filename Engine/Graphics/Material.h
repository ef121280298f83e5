#pragma once
// Materials: a shader by name and a bag of named float and colour properties that the shader reads when it draws.
// Property names map to process-wide ids (Shader::PropertyToID), so callers may look a name up once and set by id.
// A material copy has the same name, shader and values and is independent afterwards. Values the material has not
// set read as the shader's defaults (0 and clear for properties the shader does not declare).
//
// Shaders the drawing knows:
//   "UI/Default"      texture times vertex colour;
//   "UI/RoundedRect"  a procedural rounded rectangle over the graphic's rectangle, anti-aliased: "_CornerRadius"
//                     (fraction of the rectangle's shorter side, 0.5 = round ends), "_BorderWidth" (fraction of the
//                     shorter side), "_FillColor" inside the border, "_BorderColor" on it; the texture and the
//                     vertex colours (gradients) tint both;
//   "UI/InlineBorder" a glowing border band drawn inside the graphic's rounded outline, anti-aliased, its lengths
//                     fractions of the rectangle's height: "_CornerRadius" (the outline's corners), "_Inset" (from
//                     the outline to the band), "_BorderWidth" (the band), "_GlowSoftness" (how far the glow, half
//                     as opaque as its colour beside the band, reaches either side of it, never past the outline);
//                     the band runs from "_ColorA" to "_ColorB" and
//                     back around the shape, turned by "_AnimationOffset" (0..1, one full turn), the glow is
//                     "_GlowColor", "_Color" tints all of it, and so do the texture and the vertex colours.
// Another name draws as "UI/Default".
//
//   auto panel = std::make_shared<Material>(Shader::Find("UI/RoundedRect"));
//   panel->SetFloat("_CornerRadius", 0.1425f);

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Engine/Core/Math.h"

namespace Engine {

class Shader {
public:
    static constexpr const char* DefaultName = "UI/Default";
    static constexpr const char* RoundedRectName = "UI/RoundedRect";
    static constexpr const char* InlineBorderName = "UI/InlineBorder";

    // The shader of that name (made at first use); never null.
    static std::shared_ptr<const Shader> Find(const std::string& name);
    static int PropertyToID(const std::string& name);
    static const std::string& PropertyName(int id);

    const std::string& Name() const { return _name; }
    bool IsRoundedRect() const { return _name == RoundedRectName; }
    bool IsInlineBorder() const { return _name == InlineBorderName; }
    float DefaultFloat(int id) const;
    Color DefaultColor(int id) const;

    explicit Shader(std::string name);

private:
    std::string _name;
    std::map<int, float> _floats;
    std::map<int, Color> _colors;
};

class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader = Shader::Find(Shader::DefaultName));
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    // The shared material graphics without one of their own draw with.
    static const std::shared_ptr<Material>& DefaultUI();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::shared_ptr<const Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<const Shader> shader);

    void SetFloat(int id, float value);
    void SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetColor(int id, Color value);
    void SetColor(const std::string& name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    Color GetColor(int id) const;
    Color GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
    // Set on the material itself (not only a shader default).
    bool HasProperty(int id) const { return _floats.count(id) || _colors.count(id); }
    bool HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }

    // Changes with every change of shader or value (the drawing compares it).
    std::uint64_t Version() const { return _version; }

private:
    std::string _name;
    std::shared_ptr<const Shader> _shader;
    std::map<int, float> _floats;
    std::map<int, Color> _colors;
    std::uint64_t _version = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

// A new rounded-rectangle material: white fill (the graphic's colour tints it), the corner radius and the border
// width as fractions of the shorter side, the border in `borderColor`.
MaterialPtr RoundedRectMaterial(float cornerRadius, float borderWidth = 0, Color borderColor = Color::White());

}  // namespace Engine
