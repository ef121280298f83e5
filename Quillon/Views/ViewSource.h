#pragma once
// View factories: IViewSource<TView> spawns a view (the component on a copy of the view template) under a parent
// rectangle and disposes of it again. ViewFactory<TView, TComponent> is the usual one, an object factory of the
// template whose items are injected and initialised by the factory's owner context, and whose Despawn destroys the
// view's object.
//
//   RegisterFactory<PopupView, PopupViewFactory>(context, popupTemplate).To<IViewSource<IPopupView>>();
//   class PopupViewFactory : public ViewFactory<IPopupView, PopupView> {};

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Factories/ObjectFactory.h"

namespace Kovrin::Quillon::View {

template <class TView>
class IViewSource {
public:
    virtual ~IViewSource() = default;
    // A new view placed under `parent`.
    virtual TView* Spawn(Engine::RectTransform* parent) = 0;
    virtual void Despawn(TView* item) = 0;
};

template <class TView, class TComponent>
class ViewFactory : public Factory::ObjectFactory<TComponent>, public IViewSource<TView> {
    static_assert(std::is_base_of_v<TView, TComponent>, "the view component implements the view interface");

public:
    using Factory::ObjectFactory<TComponent>::Spawn;
    TView* Spawn(Engine::RectTransform* parent) override {
        Engine::GameObject* under = parent ? parent->GetGameObject() : nullptr;
        return Factory::ObjectFactory<TComponent>::Spawn(under);
    }
    void Despawn(TView* item) override {
        if (auto* component = dynamic_cast<Engine::Component*>(item)) Engine::Object::Destroy(component->GetGameObject());
    }
};

}  // namespace Kovrin::Quillon::View
