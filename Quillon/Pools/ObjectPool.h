#pragma once
// Pools of object templates. A hand-out's argument is the parent node of the object; a taken-back object is switched
// off and parked under the pool's inactive parent (the owner context's object unless the registration names another).
//
//   ObjectPool<Piece>   pools of a component type: the component on each copy's root object
//   ObjectPool<>        pools of plain game objects

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Quillon/Factories/TemplateCache.h"
#include "Quillon/Pools/Pool.h"

namespace Kovrin::Quillon::Pool {

template <class TItem>
class BaseObjectPool : public Pool<TItem, Engine::GameObject*, Models::ObjectPoolModel<TItem>> {
public:
    using Base = Pool<TItem, Engine::GameObject*, Models::ObjectPoolModel<TItem>>;
    using Item = typename Base::Item;
    using ItemType = TItem;

    void Build(const Models::ObjectPoolModel<TItem>& model) override {
        Base::Build(model);
        _templateGetter.SetGetter(model.TemplateGetter);
        _inactiveParent = Engine::WeakHandle<Engine::GameObject>(model.ParentTransform);
        this->Prespawn(this->minimumCount, model.ParentTransform);
    }

protected:
    // The engine object an item sits on.
    virtual Engine::GameObject* GetObject(const Item& obj) = 0;

    Item CreateInternal(Engine::GameObject* const& parent) override { return _templateGetter.Instantiate(parent); }

    // A reused object moves under the new parent only when one is given, and takes the template's own active flag.
    void ResetInternal(const Item& item, Engine::GameObject* const& parent) override {
        Engine::GameObject* object = GetObject(item);
        if (!object) return;
        if (parent) object->SetParent(parent);
        object->SetActive(_templateGetter.TemplateActive());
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

    Factory::detail::TemplateCache<TItem> _templateGetter;
    Engine::WeakHandle<Engine::GameObject> _inactiveParent;
};

template <class TItem = Engine::GameObject>
class ObjectPool : public BaseObjectPool<TItem> {
protected:
    Engine::GameObject* GetObject(const typename BaseObjectPool<TItem>::Item& obj) override {
        return obj ? obj->GetGameObject() : nullptr;
    }
};

template <>
class ObjectPool<Engine::GameObject> : public BaseObjectPool<Engine::GameObject> {
protected:
    Engine::GameObject* GetObject(Engine::GameObject* const& obj) override { return obj; }
};

// The item type of a template pool class.
template <class TPool>
using ObjectPoolItem = typename TPool::ItemType;

}  // namespace Kovrin::Quillon::Pool
