#pragma once
// Inventory items: each kind of holding is a class derived from Item that names its storage key and its bounds. An
// inventory makes one object per item class (by the class's parameterless constructor) on first access and keeps it.
//
//   struct Lives : Kovrin::Quillon::Inventory::ConsumableItem {
//       std::string key() const override { return "lives"; }
//       int maxAmount() const override { return 5; }
//   };
//   const Kovrin::Quillon::Inventory::ItemRegistrar<Lives, ConsumableItem> livesItem{"Game.Lives"};   // in a .cpp
//
// The generic operations of an inventory (`Get<Lives>()`) need no registration, nor does a durable pair named with
// ItemClass<T>(). Naming an item class by its class object or by its full name needs the class registered with
// ItemRegistrar (which also enters it in the type registry under its full name and bases).
//
// Durable items hold an expiry instead of a count. The expiry is kept as the instant it falls on (a UTC date): it is
// shown in local time, but moving the local clock (a daylight-saving change, a new time zone) neither lengthens nor
// shortens a running item.

#include <climits>
#include <memory>
#include <string>
#include <type_traits>

#include "Engine/Core/DateTime.h"
#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Quillon::Inventory {

class Item {
public:
    virtual ~Item() = default;
    // The item's storage key.
    virtual std::string key() const = 0;
    virtual int maxAmount() const { return INT_MAX; }
    virtual int minAmount() const { return 0; }
    virtual int defaultAmount() const { return 0; }

    // The current amount: 0 at creation, the stored amount once a persistent inventory loaded it.
    int amount = 0;
    // The preferences key of a persistent item, set when the item is loaded.
    std::string finalKey;
};

// A plain countable item.
class ConsumableItem : public Item {};

// A time-limited item. Its amount only carries a change: an add of n extends the expiry by n minutes and the amount
// returns to 0.
class DurableItem : public Item {
public:
    // The instant the item stops being active (UTC); the start of the calendar (long past) until first set.
    Engine::DateTime expirationDate;
};

// An item class covered by a durable item: while that durable item runs, this item counts as held and is not used up.
class IDurablePaired {
public:
    virtual ~IDurablePaired() = default;
    // The class of the covering DurableItem: `return ItemClass<VipPass>();`.
    virtual const Engine::TypeInfo& durableItemPair() const = 0;
};

// An item class whose changes are written to the inventory's logger.
class ILoggable {
public:
    virtual ~ILoggable() = default;
    virtual std::string itemId() const = 0;
};

namespace detail {

using ItemCreator = std::shared_ptr<Item> (*)();

template <class T>
std::shared_ptr<Item> CreateItem() {
    return std::make_shared<T>();
}

// The process-wide table of item classes that inventories can make without the type registry's help.
void RememberItemClass(const Engine::TypeInfo& type, ItemCreator create, bool durable);
// The creator of a remembered class, or null.
ItemCreator FindItemCreator(const Engine::TypeInfo& type);
bool IsRememberedItemClass(const Engine::TypeInfo& type, bool durableOnly);

// The class object of T, remembered as an item class on first use.
template <class T>
const Engine::TypeInfo& ItemClassOf() {
    static_assert(std::is_base_of_v<Item, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                  "an item class derives from Item and has a parameterless constructor");
    static const Engine::TypeInfo& type = []() -> const Engine::TypeInfo& {
        const Engine::TypeInfo& info = Engine::TypeOf<T>();
        RememberItemClass(info, &CreateItem<T>, std::is_base_of_v<DurableItem, T>);
        return info;
    }();
    return type;
}

}  // namespace detail

// The class object of an item class, as inventories know it.
template <class T>
const Engine::TypeInfo& ItemClass() {
    return detail::ItemClassOf<T>();
}

// Registers an item class under its full name (for look-ups by class object and by name) with its declared bases.
template <class T, class... Bases>
struct ItemRegistrar {
    explicit ItemRegistrar(std::string fullName, std::string module = "Lexaline")
        : registration(std::move(fullName), std::move(module)) {
        detail::ItemClassOf<T>();
    }
    Engine::TypeRegistrar<T, Bases...> registration;
};

}  // namespace Kovrin::Quillon::Inventory
