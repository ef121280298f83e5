/*
 * Creates a consent panel from the developer's template or the built-in one and decides which
 * parent it gets.
 */
#include "Tamber/Privacy/PrivacyTemplates.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Template.h"
#include "Tamber/Settings/UIElements.h"

namespace Kovrin::Tamber::Privacy::Internal {

namespace {
Engine::GameObject* Instantiate(const Core::TemplateRef& ref, Engine::GameObject* parent) {
    Engine::TemplatePtr templ = ref.Get();
    if (!templ) throw Engine::ArgumentException("The Object you want to instantiate is null.");
    return templ->Instantiate(parent);
}
}  // namespace

Engine::GameObject* InstantiatePanel(const Core::TemplateRef& custom, const Core::TemplateRef& builtIn) {
    if (custom.IsSet()) {
        Engine::GameObject* canvas = Core::UIElements::CanvasTransform();
        // Created without a parent because OwnCanvas is looked for on the new panel itself. A
        // custom template that is set but not registered throws here; the built-in one is not
        // tried instead.
        Engine::GameObject* panel = Instantiate(custom, nullptr);
        if (!panel->GetComponent<Core::OwnCanvas>()) panel->SetParent(canvas);
        return panel;
    }
    return Instantiate(builtIn, Core::UIElements::CanvasTransform());
}

}  // namespace Kovrin::Tamber::Privacy::Internal
