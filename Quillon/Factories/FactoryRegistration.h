#pragma once
// Registering factories on a context, from an installer's Install:
//
//   RegisterFactory<Worker, WorkerFactory>(context);                  // plain-class or component factory
//   RegisterFactory<HintView, HintViewFactory>(context, hintTemplate) // template factory of a component type
//       .To<IViewSource<IHintView>>();
//   RegisterFactory<TrailFactory>(context, trailTemplate);            // item type taken from the factory class
//   RegisterFactory<SubFactory>(context, subContextTemplate)          // a ContextFactory
//       .Expose<ISubService>();
//
// Each registers under (factory type, id) and returns the builder, an ordinary registration. A fixed template is
// wrapped into a getter that returns it.

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "Engine/Runtime/Template.h"
#include "Quillon/Factories/ContextFactory.h"
#include "Quillon/Factories/FactoryInitializers.h"
#include "Quillon/Factories/ObjectFactory.h"
#include "Quillon/ServiceLocator/Context.h"

namespace Kovrin::Quillon::ServiceLocator {

namespace detail {
inline Models::TemplateGetterFunction FixedTemplateGetter(Engine::TemplatePtr templ) {
    return Models::TemplateGetterFunction::Lambda([templ = std::move(templ)] { return templ; }, "TemplateGetter");
}

// The one registration step of every factory and pool builder: TInitializer registers TService under (TService, id),
// owned by `context`, with the builder's own arguments after the owner.
template <class TInitializer, class TService, class... Args>
TInitializer& RegisterOwned(Context& context, std::optional<std::string> id, Args&&... args) {
    return context.Locator().RegisterInitializer<TInitializer, TService>(std::move(id), &context,
                                                                         std::forward<Args>(args)...);
}
}  // namespace detail

// Plain-class and component factories (no model, or one model per spawn).
template <class TItem, class TFactory>
NoArgFactoryInitializer<TFactory>& RegisterFactory(Context& context, std::optional<std::string> id = std::nullopt) {
    return detail::RegisterOwned<NoArgFactoryInitializer<TFactory>, TFactory>(context, std::move(id));
}

template <class TItem, class TModel, class TFactory>
NoArgFactoryInitializer<TFactory>& RegisterFactory(Context& context, std::optional<std::string> id = std::nullopt) {
    return detail::RegisterOwned<NoArgFactoryInitializer<TFactory>, TFactory>(context, std::move(id));
}

// Template factories of an explicit item type.
template <class TItem, class TFactory>
ObjectFactoryInitializer<TItem, TFactory>& RegisterFactory(Context& context, Models::TemplateGetterFunction getter,
                                                           std::optional<std::string> id = std::nullopt) {
    return detail::RegisterOwned<ObjectFactoryInitializer<TItem, TFactory>, TFactory>(context, std::move(id),
                                                                                      std::move(getter));
}

template <class TItem, class TFactory>
ObjectFactoryInitializer<TItem, TFactory>& RegisterFactory(Context& context, Engine::TemplatePtr templ,
                                                           std::optional<std::string> id = std::nullopt) {
    return RegisterFactory<TItem, TFactory>(context, detail::FixedTemplateGetter(std::move(templ)), std::move(id));
}

// Template factories whose item type is the factory's own (a plain game object for ObjectFactory<>), and context
// factories.
template <class TFactory>
auto& RegisterFactory(Context& context, Models::TemplateGetterFunction getter,
                      std::optional<std::string> id = std::nullopt) {
    if constexpr (std::is_base_of_v<Factory::ContextFactory, TFactory>) {
        return detail::RegisterOwned<ContextFactoryInitializer<TFactory>, TFactory>(context, std::move(id),
                                                                                    std::move(getter));
    } else {
        return RegisterFactory<Factory::ObjectFactoryItem<TFactory>, TFactory>(context, std::move(getter),
                                                                               std::move(id));
    }
}

template <class TFactory>
auto& RegisterFactory(Context& context, Engine::TemplatePtr templ, std::optional<std::string> id = std::nullopt) {
    return RegisterFactory<TFactory>(context, detail::FixedTemplateGetter(std::move(templ)), std::move(id));
}

}  // namespace Kovrin::Quillon::ServiceLocator
