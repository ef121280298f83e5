#pragma once
// Templates: named builders of object trees. Instantiating a template calls its builder under a parent; the builder
// makes the root object (and whatever it holds) and returns it. The pose given to Instantiate, if any, replaces the
// root's local pose; otherwise the builder's local pose is kept relative to the parent.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Math.h"

namespace Engine {

class GameObject;

class Template {
public:
    using Builder = std::function<GameObject*(GameObject* parent)>;

    Template(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& Name() const { return _name; }
    explicit operator bool() const { return static_cast<bool>(_builder); }

    // Builds one instance under `parent` (null: the root of the active scene). A builder that returns null or
    // throws makes Instantiate throw an InvalidOperationException naming the template.
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    GameObject* Instantiate(GameObject* parent, Vector3 localPosition, Quaternion localRotation) const;

private:
    std::string _name;
    Builder _builder;
};

using TemplatePtr = std::shared_ptr<const Template>;

inline TemplatePtr MakeTemplate(std::string name, Template::Builder builder) {
    return std::make_shared<const Template>(std::move(name), std::move(builder));
}

}  // namespace Engine
