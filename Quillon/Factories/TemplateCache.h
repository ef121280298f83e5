#pragma once
// The template of a template factory or pool: fetched from its getter on the first instantiation and kept, fetched
// again only while there is none. The getter runs guarded, so a getter that fails is reported ("CTX", its class and
// method) and leaves no template.

#include <string>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/Factories/FactoryModels.h"
#include "Quillon/Kernel/SafeListenerExtensions.h"
#include "Quillon/ServiceLocator/Exceptions.h"

namespace Kovrin::Quillon::Factory::detail {

// TItem is a component type, or the game object itself.
template <class TItem>
class TemplateCache {
public:
    void SetGetter(Models::TemplateGetterFunction getter) { _getter = std::move(getter); }

    // The kept template, fetching it first when there is none (null when the getter gave none).
    const Engine::TemplatePtr& Fetch() {
        if (!_template || !*_template) _template = SafeListenerExtensions::SafeInvoke(_getter);
        return _template;
    }

    // A copy of the template under `parent` (null: the scene root), placed with the template's own local pose.
    TItem* Instantiate(Engine::GameObject* parent) {
        const Engine::TemplatePtr& templ = Fetch();
        if (!templ || !*templ) {
            throw Engine::ArgumentNullException("The template of " + Engine::TypeOf<TItem>().FullName() +
                                                " to instantiate is missing.");
        }
        Engine::GameObject* copy = templ->Instantiate(parent);
        _templateActive = copy->ActiveSelf();
        if constexpr (std::is_same_v<TItem, Engine::GameObject>) {
            return copy;
        } else {
            TItem* item = copy->GetComponent<TItem>();
            if (!item) {
                throw ServiceLocator::ServiceNotFoundInTemplateException::Create(templ->Name(),
                                                                                 &Engine::TypeOf<TItem>());
            }
            return item;
        }
    }

    // The template's own active flag, as its copies come out.
    bool TemplateActive() const { return _templateActive; }
    const Models::TemplateGetterFunction& Getter() const { return _getter; }

private:
    Models::TemplateGetterFunction _getter;
    Engine::TemplatePtr _template;
    bool _templateActive = true;
};

}  // namespace Kovrin::Quillon::Factory::detail
