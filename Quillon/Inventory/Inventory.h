#pragma once
// The inventory: one amount per item class, every change clamped to the item's bounds, listeners told of each change
// (diff, new amount) in the order they were added, each call guarded (a failing listener is reported and the next one
// runs), and loggable items written to the inventory's logger with the change's reason.
//
//   TemporaryInventory bag;
//   bag.Add<Lives>(3, "level won");                 // clamped to [minAmount, maxAmount]
//   bag.AddListener<Lives>(ENGINE_CALLBACK(this, Hud, OnLives));
//   bag.TransferAll()->To(other, "merge");         // moves every amount above its default
//
// Every operation comes in three forms: generic on the item class (checks nothing), with the class object (checks
// that it is an item class: ArgumentException "<Full.Name> is not a inventory item. Derive it from Item.") and with
// the class's full name (a name that matches no class: ArgumentException "Couldn't find specified item type" from
// Get and Has, ArgumentNullException from the others). The first access to an item class makes its item object and
// loads it (PostCreateItem); the object then lives as long as the inventory.
//
// Inventories are plain objects owned by whoever made them. A transfer inventory points at its source, which must
// outlive it. Main thread only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Inventory/Item.h"
#include "Quillon/Inventory/ItemLogger.h"

namespace Kovrin::Quillon::Inventory {

using Reason = std::optional<std::string>;
// A listener of one item class: (diff, new amount).
using AmountListener = Engine::Callback<void(int, int)>;

class TransferInventory;

class Inventory {
public:
    Inventory() = default;
    virtual ~Inventory() = default;
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // The current amount (a durable item's is always 0).
    template <class T>
    int Get() { return GetItem(detail::ItemClassOf<T>()).amount; }
    int Get(const Engine::TypeInfo& type);
    int Get(std::string_view fullName);

    // A change clamped to the item's bounds; a change of 0 does nothing at all.
    template <class T>
    void Add(int diff, const Reason& reason = std::nullopt) { AddInternal(detail::ItemClassOf<T>(), diff, reason); }
    void Add(const Engine::TypeInfo& type, int diff, const Reason& reason = std::nullopt);
    void Add(std::string_view fullName, int diff, const Reason& reason = std::nullopt);

    // An unclamped change (32-bit wrapping arithmetic), never held back by a durable pairing.
    template <class T>
    void ForceAdd(int diff, const Reason& reason = std::nullopt) {
        ForceAddInternal(detail::ItemClassOf<T>(), diff, reason);
    }
    void ForceAdd(const Engine::TypeInfo& type, int diff, const Reason& reason = std::nullopt);
    void ForceAdd(std::string_view fullName, int diff, const Reason& reason = std::nullopt);

    // Back to the item's default amount.
    template <class T>
    void Reset(const Reason& reason = std::nullopt) { ResetInternal(detail::ItemClassOf<T>(), reason); }
    void Reset(const Engine::TypeInfo& type, const Reason& reason = std::nullopt);
    void Reset(std::string_view fullName, const Reason& reason = std::nullopt);

    // The amount is above 0 (a durable inventory also counts a running durable pair).
    template <class T>
    bool Has() { return HasInternal(detail::ItemClassOf<T>()); }
    bool Has(const Engine::TypeInfo& type);
    bool Has(std::string_view fullName);

    // A transfer of `diff` of the item class from this inventory; complete it with To.
    template <class T>
    std::unique_ptr<TransferInventory> Transfer(int diff) { return TransferInternal(detail::ItemClassOf<T>(), diff); }
    std::unique_ptr<TransferInventory> Transfer(const Engine::TypeInfo& type, int diff);
    std::unique_ptr<TransferInventory> Transfer(std::string_view fullName, int diff);

    // A transfer of the amount above the default: of one item class, or of every class this inventory has touched.
    template <class T>
    std::unique_ptr<TransferInventory> TransferAll() { return TransferAllInternal(detail::ItemClassOf<T>()); }
    std::unique_ptr<TransferInventory> TransferAll(const Engine::TypeInfo& type);
    std::unique_ptr<TransferInventory> TransferAll(std::string_view fullName);
    std::unique_ptr<TransferInventory> TransferAll();

    // Listeners of one item class, called after each change in the order added. Remove takes the last added
    // occurrence; removing from a class without listeners does nothing.
    template <class T>
    void AddListener(const AmountListener& listener) { AddListenerInternal(detail::ItemClassOf<T>(), listener); }
    void AddListener(const Engine::TypeInfo& type, const AmountListener& listener);
    void AddListener(std::string_view fullName, const AmountListener& listener);
    template <class T>
    void RemoveListener(const AmountListener& listener) { RemoveListenerInternal(detail::ItemClassOf<T>(), listener); }
    void RemoveListener(const Engine::TypeInfo& type, const AmountListener& listener);
    void RemoveListener(std::string_view fullName, const AmountListener& listener);

protected:
    friend class TransferInventory;

    // The item objects, in order of first access; an entry is never dropped.
    class ItemTable {
    public:
        Item* Find(const Engine::TypeInfo& type) const;
        Item& Insert(const Engine::TypeInfo& type, std::shared_ptr<Item> item);
        std::size_t Count() const { return _entries.size(); }
        const Engine::TypeInfo& TypeAt(std::size_t i) const { return *_entries[i].first; }
        Item& ItemAt(std::size_t i) const { return *_entries[i].second; }

    private:
        std::vector<std::pair<const Engine::TypeInfo*, std::shared_ptr<Item>>> _entries;
        std::unordered_map<const Engine::TypeInfo*, std::size_t> _index;
    };

    // None here; a derived inventory that logs returns its logger.
    virtual ItemLogger* logger() { return nullptr; }
    // The clamped change of Add, Reset and transfers.
    virtual void AddInternal(const Engine::TypeInfo& type, int diff, const Reason& reason);
    // Called after every change of an item (to store it).
    virtual void PostAddToItem(Item& item) = 0;
    virtual void ResetInternal(const Engine::TypeInfo& type, const Reason& reason);
    virtual bool HasInternal(const Engine::TypeInfo& type);
    // Called once when an item object is made (to load it).
    virtual void PostCreateItem(Item& item) = 0;

    // The item object of the class, made and loaded on first access.
    Item& GetItem(const Engine::TypeInfo& type);
    // The change itself: bounds (or none), PostAddToItem, the logger, the listeners.
    void ChangeItem(const Engine::TypeInfo& type, int diff, const Reason& reason, bool clamp);

    ItemTable storeItemDict;

private:
    void ForceAddInternal(const Engine::TypeInfo& type, int diff, const Reason& reason) {
        ChangeItem(type, diff, reason, false);
    }
    std::unique_ptr<TransferInventory> TransferInternal(const Engine::TypeInfo& type, int diff);
    std::unique_ptr<TransferInventory> TransferAllInternal(const Engine::TypeInfo& type);
    void AddListenerInternal(const Engine::TypeInfo& type, const AmountListener& listener);
    void RemoveListenerInternal(const Engine::TypeInfo& type, const AmountListener& listener);

    std::unordered_map<const Engine::TypeInfo*, std::vector<AmountListener>> _valueChangeListeners;
};

// Amounts in memory only.
class TemporaryInventory : public Inventory {
protected:
    void PostAddToItem(Item&) override {}
    void PostCreateItem(Item&) override {}
};

// Amounts on their way from a source inventory. To moves them: the source loses each amount and the destination
// gains it, each side clamping, logging and notifying by its own rules (so what leaves the source may be capped at
// the destination). It keeps no link to a destination and may be completed more than once.
class TransferInventory : public TemporaryInventory {
public:
    explicit TransferInventory(Inventory& source) : _source(&source) {}
    void To(Inventory& destination, const Reason& reason = std::nullopt);

private:
    Inventory* _source;
};

// The checks of the class and name forms.
const Engine::TypeInfo& RequireItemClass(const Engine::TypeInfo& type);
const Engine::TypeInfo& RequireDurableItemClass(const Engine::TypeInfo& type);

}  // namespace Kovrin::Quillon::Inventory
