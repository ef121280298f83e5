#pragma once
// Template factories: Spawn(parent) instantiates the factory's template under `parent` (null: the scene root) with
// the template's own local pose. The template is fetched from its getter on the first spawn and again only while
// there is none.
//
//   ObjectFactory<HintView>   the component on the copy's root object is handed out, injected and initialised
//   ObjectFactory<>           the copy's root game object itself (nothing on it is injected)

#include "Engine/Runtime/GameObject.h"
#include "Quillon/Factories/Factory.h"
#include "Quillon/Factories/TemplateCache.h"

namespace Kovrin::Quillon::Factory {

template <class TItem>
class BaseObjectFactory : public Factory<TItem, Engine::GameObject*, Models::ObjectFactoryModel<TItem>> {
public:
    using Base = Factory<TItem, Engine::GameObject*, Models::ObjectFactoryModel<TItem>>;
    using Item = typename Base::Item;
    using ItemType = TItem;

    void Build(const Models::ObjectFactoryModel<TItem>& model) override {
        _templateGetter.SetGetter(model.TemplateGetter);
        Base::Build(model);
    }

protected:
    Item CreateInternal(Engine::GameObject* const& parent) override { return _templateGetter.Instantiate(parent); }

    detail::TemplateCache<TItem> _templateGetter;
};

template <class TItem = Engine::GameObject>
class ObjectFactory : public BaseObjectFactory<TItem> {};

// The item type of a template factory class.
template <class TFactory>
using ObjectFactoryItem = typename TFactory::ItemType;

}  // namespace Kovrin::Quillon::Factory
