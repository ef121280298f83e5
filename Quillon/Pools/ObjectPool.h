#pragma once
// Pools of object templates. A hand-out's argument is the parent node of the object; a taken-back object is switched
// off and parked under the pool's inactive parent (the owner context's object unless the registration names another).
//
//   ObjectPool<Piece>   pools of a component type: the component on each copy's root object
//   ObjectPool<>        pools of plain game objects

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Quillon/Factories/TemplateItems.h"
#include "Quillon/Pools/Pool.h"

namespace Kovrin::Quillon::Pool {

template <class TItem>
class BaseObjectPool
    : public Factory::detail::TemplateItems<Pool<TItem, Engine::GameObject*, Models::ObjectPoolModel<TItem>>, TItem> {
public:
    using Base =
        Factory::detail::TemplateItems<Pool<TItem, Engine::GameObject*, Models::ObjectPoolModel<TItem>>, TItem>;
    using Item = typename Base::Item;
    using ItemType = TItem;

    void Build(const Models::ObjectPoolModel<TItem>& model) override {
        Base::Build(model);
        this->SetTemplateGetter(model.TemplateGetter);
        _inactiveParent = Engine::WeakHandle<Engine::GameObject>(model.ParentTransform);
        this->Prespawn(this->minimumCount, model.ParentTransform);
    }

protected:
    // The engine object an item sits on (the shared base's ObjectOf unless a pool class says otherwise).
    virtual Engine::GameObject* GetObject(const Item& obj) { return Base::ObjectOf(obj); }

    // A reused object moves under the new parent only when one is given, and takes the template's own active flag.
    void ResetInternal(const Item& item, Engine::GameObject* const& parent) override {
        Engine::GameObject* object = GetObject(item);
        if (!object) return;
        if (parent) object->SetParent(parent);
        object->SetActive(this->_templateGetter.TemplateActive());
    }

    void Deactivate(const Item& obj) override {
        Engine::GameObject* object = GetObject(obj);
        if (!object) return;
        object->SetActive(false);
        if (Engine::GameObject* parent = _inactiveParent.Get(); parent && !Factory::IsGone(parent)) {
            object->SetParent(parent);
        }
    }

    void Dispose(const Item& obj) override { Engine::Object::Destroy(GetObject(obj)); }

    Engine::WeakHandle<Engine::GameObject> _inactiveParent;
};

template <class TItem = Engine::GameObject>
class ObjectPool : public BaseObjectPool<TItem> {};

// The item type of a template pool class.
template <class TPool>
using ObjectPoolItem = typename TPool::ItemType;

}  // namespace Kovrin::Quillon::Pool
