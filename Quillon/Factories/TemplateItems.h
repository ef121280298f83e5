#pragma once
// What template factories and template pools share, over their own base (a Factory or a Pool taking the parent
// object): the template getter, the making of an item as a copy of the template under a parent, and the game object
// a built item sits on. ObjectFactory<TItem> and ObjectPool<TItem> both stand on it, so the two cannot drift apart.
//
//   TItem is a component type (the component on the copy's root object is the item) or Engine::GameObject (the copy's
//   root object itself).

#include <type_traits>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Quillon/Factories/FactoryModels.h"
#include "Quillon/Factories/TemplateCache.h"

namespace Kovrin::Quillon::Factory::detail {

template <class TBase, class TItem>
class TemplateItems : public TBase {
public:
    using Item = typename TBase::Item;
    using ItemType = TItem;

    // The game object an item sits on; null for none.
    [[nodiscard]] static Engine::GameObject* ObjectOf(const Item& item) noexcept {
        if constexpr (std::is_same_v<TItem, Engine::GameObject>) {
            return item;
        } else {
            return item ? item->GetGameObject() : nullptr;
        }
    }

protected:
    void SetTemplateGetter(const Models::TemplateGetterFunction& getter) { _templateGetter.SetGetter(getter); }

    // A copy of the template under `parent` (null: the scene root), with the template's own local pose.
    Item CreateInternal(Engine::GameObject* const& parent) override { return _templateGetter.Instantiate(parent); }

    TemplateCache<TItem> _templateGetter;
};

}  // namespace Kovrin::Quillon::Factory::detail
