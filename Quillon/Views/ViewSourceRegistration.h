#pragma once
// RegisterViewSource<TFactory>(context, template) registers a view factory (a class derived from
// ViewFactory<TView, TComponent>) as the factory of TComponent made from `template`, bound to IViewSource<TView>: the
// one registration every popup's installer makes per view. The view contract and the component are taken from the
// factory's base, so a caller names the factory only.

#include <type_traits>
#include <utility>

#include "Engine/Runtime/Template.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/Views/ViewSource.h"

namespace Kovrin::Quillon::View {

namespace Detail {

template <class TView, class TComponent>
ViewFactory<TView, TComponent>* ViewFactoryBaseOf(ViewFactory<TView, TComponent>*);

template <class TBase>
struct ViewFactoryTraits;
template <class TView, class TComponent>
struct ViewFactoryTraits<ViewFactory<TView, TComponent>> {
    using View = TView;
    using Component = TComponent;
};

template <class TFactory>
using TraitsOf =
    ViewFactoryTraits<std::remove_pointer_t<decltype(ViewFactoryBaseOf(static_cast<TFactory*>(nullptr)))>>;

}  // namespace Detail

template <class TFactory>
void RegisterViewSource(ServiceLocator::Context& context, Engine::TemplatePtr view) {
    using Traits = Detail::TraitsOf<TFactory>;
    ServiceLocator::RegisterFactory<typename Traits::Component, TFactory>(context, std::move(view))
        .template To<IViewSource<typename Traits::View>>();
}

}  // namespace Kovrin::Quillon::View
