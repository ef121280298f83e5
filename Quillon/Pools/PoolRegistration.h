#pragma once
// Registering pools on a context, from an installer's Install:
//
//   RegisterPool<Hint, HintPool>(context).WithMinimumCount(8);            // class pool
//   RegisterPool<Ring, int, RingPool>(context, 5).WithMinimumCount(10);   // argument class pool, default argument 5
//   RegisterPool<Piece, PiecePool>(context, pieceTemplate)                // template pool of a component type
//       .WithMinimumCount(16).NonLazy();
//   RegisterPool<SparkPool>(context, sparkTemplate);                      // item type taken from the pool class
//
// Each registers under (pool type, id) and returns the builder. Template pools park their inactive objects under
// the context's own object unless WithParent names another.

#include <optional>
#include <string>
#include <utility>

#include "Engine/Runtime/Template.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/Pools/ObjectPool.h"
#include "Quillon/Pools/PoolInitializers.h"
#include "Quillon/ServiceLocator/Context.h"

namespace Kovrin::Quillon::ServiceLocator {

template <class TItem, class TPool>
ClassPoolInitializer<TItem, TPool>& RegisterPool(Context& context, std::optional<std::string> id = std::nullopt) {
    return detail::RegisterOwned<ClassPoolInitializer<TItem, TPool>, TPool>(context, std::move(id));
}

template <class TItem, class TModel, class TPool>
ArgumentClassPoolInitializer<TItem, TModel, TPool>& RegisterPool(Context& context, TModel defaultModel,
                                                                 std::optional<std::string> id = std::nullopt) {
    return detail::RegisterOwned<ArgumentClassPoolInitializer<TItem, TModel, TPool>, TPool>(context, std::move(id),
                                                                                           std::move(defaultModel));
}

template <class TItem, class TPool>
ObjectPoolInitializer<TItem, TPool>& RegisterPool(Context& context, Models::TemplateGetterFunction getter,
                                                  std::optional<std::string> id = std::nullopt) {
    return detail::RegisterOwned<ObjectPoolInitializer<TItem, TPool>, TPool>(context, std::move(id), std::move(getter),
                                                                            context.GetGameObject());
}

template <class TItem, class TPool>
ObjectPoolInitializer<TItem, TPool>& RegisterPool(Context& context, Engine::TemplatePtr templ,
                                                  std::optional<std::string> id = std::nullopt) {
    return RegisterPool<TItem, TPool>(context, detail::FixedTemplateGetter(std::move(templ)), std::move(id));
}

template <class TPool>
auto& RegisterPool(Context& context, Models::TemplateGetterFunction getter,
                   std::optional<std::string> id = std::nullopt) {
    return RegisterPool<Pool::ObjectPoolItem<TPool>, TPool>(context, std::move(getter), std::move(id));
}

template <class TPool>
auto& RegisterPool(Context& context, Engine::TemplatePtr templ, std::optional<std::string> id = std::nullopt) {
    return RegisterPool<TPool>(context, detail::FixedTemplateGetter(std::move(templ)), std::move(id));
}

}  // namespace Kovrin::Quillon::ServiceLocator
