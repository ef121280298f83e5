/*
 * Keeps two process-wide tables: one gives each property name an integer id, the other holds one
 * shared Shader per name asked for. A Shader carries default values by id and a Material lays its
 * own over them, so a read looks in the material, then in the shader, then falls back to 0 or
 * clear. Setters raise the material's version, which is how a change is noticed.
 */
#include "Engine/Graphics/Material.h"

#include <mutex>
#include <vector>

namespace Engine {

namespace {
// A name's id is its index in names, so the map and the vector have to grow together under the
// mutex.
struct PropertyIds {
    std::mutex mutex;
    std::map<std::string, int> ids;
    std::vector<std::string> names;
};
PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}

std::map<std::string, std::shared_ptr<const Shader>>& Shaders() {
    static std::map<std::string, std::shared_ptr<const Shader>> shaders;
    return shaders;
}
}  // namespace

int Shader::PropertyToID(const std::string& name) {
    PropertyIds& p = Ids();
    std::lock_guard lock(p.mutex);
    // The new id is the size of names before the push_back: with two names stored, a third gets id
    // 2 and lands at index 2. A known name keeps its id.
    auto [it, added] = p.ids.try_emplace(name, static_cast<int>(p.names.size()));
    if (added) p.names.push_back(name);
    return it->second;
}

const std::string& Shader::PropertyName(int id) {
    PropertyIds& p = Ids();
    std::lock_guard lock(p.mutex);
    static const std::string none;
    return id >= 0 && static_cast<std::size_t>(id) < p.names.size() ? p.names[static_cast<std::size_t>(id)] : none;
}

Shader::Shader(std::string name) : _name(std::move(name)) {
    if (IsRoundedRect()) {
        _floats[PropertyToID("_CornerRadius")] = 0.0f;
        _floats[PropertyToID("_BorderWidth")] = 0.0f;
        _colors[PropertyToID("_FillColor")] = Color::White();
        _colors[PropertyToID("_BorderColor")] = Color::Clear();
    }
    if (IsInlineBorder()) {
        for (const char* name : {"_ColorA", "_ColorB", "_Color"}) _colors[PropertyToID(name)] = Color::White();
        _colors[PropertyToID("_GlowColor")] = Color::Clear();
    }
}

std::shared_ptr<const Shader> Shader::Find(const std::string& name) {
    auto& shaders = Shaders();
    auto it = shaders.find(name);
    // A name not seen before gets a Shader too, so an unknown name does not fail, and equal names
    // share one object.
    if (it == shaders.end()) it = shaders.emplace(name, std::make_shared<const Shader>(name)).first;
    return it->second;
}

float Shader::DefaultFloat(int id) const {
    auto it = _floats.find(id);
    return it == _floats.end() ? 0.0f : it->second;
}

Color Shader::DefaultColor(int id) const {
    auto it = _colors.find(id);
    return it == _colors.end() ? Color::Clear() : it->second;
}

// A null shader becomes the default one, which lets the getters use _shader unchecked.
Material::Material(std::shared_ptr<const Shader> shader)
    : _shader(shader ? std::move(shader) : Shader::Find(Shader::DefaultName)) {
    _name = _shader->Name() == Shader::DefaultName ? "Default UI Material" : _shader->Name();
}

const std::shared_ptr<Material>& Material::DefaultUI() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>();
    return material;
}

// The material keeps its name and the values set on it; only the fallback defaults change.
void Material::SetShader(std::shared_ptr<const Shader> shader) {
    _shader = shader ? std::move(shader) : Shader::Find(Shader::DefaultName);
    ++_version;
}

// The version rises even when the value is the same as before.
void Material::SetFloat(int id, float value) {
    _floats[id] = value;
    ++_version;
}

float Material::GetFloat(int id) const {
    auto it = _floats.find(id);
    return it == _floats.end() ? _shader->DefaultFloat(id) : it->second;
}

void Material::SetColor(int id, Color value) {
    _colors[id] = value;
    ++_version;
}

Color Material::GetColor(int id) const {
    auto it = _colors.find(id);
    return it == _colors.end() ? _shader->DefaultColor(id) : it->second;
}

MaterialPtr RoundedRectMaterial(float cornerRadius, float borderWidth, Color borderColor) {
    auto material = std::make_shared<Material>(Shader::Find(Shader::RoundedRectName));
    material->SetFloat("_CornerRadius", cornerRadius);
    material->SetFloat("_BorderWidth", borderWidth);
    material->SetColor("_FillColor", Color::White());
    material->SetColor("_BorderColor", borderColor);
    return material;
}

}  // namespace Engine
