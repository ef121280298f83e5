#pragma once
// Template factories: Spawn(parent) instantiates the factory's template under `parent` (null: the scene root) with
// the template's own local pose. The template is fetched from its getter on the first spawn and again only while
// there is none.
//
//   ObjectFactory<HintView>   the component on the copy's root object is handed out, injected and initialised
//   ObjectFactory<>           the copy's root game object itself (nothing on it is injected)

#include "Engine/Runtime/GameObject.h"
#include "Quillon/Factories/Factory.h"
#include "Quillon/Factories/TemplateItems.h"

namespace Kovrin::Quillon::Factory {

template <class TItem>
class BaseObjectFactory
    : public detail::TemplateItems<Factory<TItem, Engine::GameObject*, Models::ObjectFactoryModel<TItem>>, TItem> {
public:
    using Base = detail::TemplateItems<Factory<TItem, Engine::GameObject*, Models::ObjectFactoryModel<TItem>>, TItem>;
    using Item = typename Base::Item;
    using ItemType = TItem;

    void Build(const Models::ObjectFactoryModel<TItem>& model) override {
        this->SetTemplateGetter(model.TemplateGetter);
        Base::Build(model);
    }
};

template <class TItem = Engine::GameObject>
class ObjectFactory : public BaseObjectFactory<TItem> {};

// The item type of a template factory class.
template <class TFactory>
using ObjectFactoryItem = typename TFactory::ItemType;

}  // namespace Kovrin::Quillon::Factory
