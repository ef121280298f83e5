/*
 * Keeps one item object per item class and sends amount changes through ChangeItem, which bounds,
 * stores, logs and notifies in that order. The class-object and name forms near the end resolve
 * and check the class first, then join the same internal methods as the generic forms. GetItem
 * makes and loads an object on first access, so even a query can add an entry to the table. A
 * transfer is itself an in-memory inventory, and its source's amounts stay unchanged until To
 * runs. A process-wide table behind a mutex remembers how to create item classes that may not be
 * in the type registry.
 */
#include "Quillon/Inventory/Inventory.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Kernel/SafeListenerExtensions.h"

namespace Kovrin::Quillon::Inventory {

namespace {

const Engine::TypeRegistrar<Item> regItem{"Kovrin.Quillon.Inventory.Item", "Quillon"};
const Engine::TypeRegistrar<ConsumableItem, Item> regConsumable{"Kovrin.Quillon.Inventory.ConsumableItem", "Quillon"};
const Engine::TypeRegistrar<DurableItem, Item> regDurable{"Kovrin.Quillon.Inventory.DurableItem", "Quillon"};
const Engine::TypeRegistrar<IDurablePaired> regPaired{"Kovrin.Quillon.Inventory.IDurablePaired", "Quillon",
                                                      Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<ILoggable> regLoggable{"Kovrin.Quillon.Inventory.ILoggable", "Quillon",
                                                   Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<Inventory> regInventory{"Kovrin.Quillon.Inventory.Inventory", "Quillon"};
const Engine::TypeRegistrar<TemporaryInventory, Inventory> regTemporary{
    "Kovrin.Quillon.Inventory.TemporaryInventory", "Quillon"};
const Engine::TypeRegistrar<TransferInventory, TemporaryInventory> regTransfer{
    "Kovrin.Quillon.Inventory.TransferInventory", "Quillon"};

struct ItemClassEntry {
    detail::ItemCreator create = nullptr;
    bool durable = false;
};

struct ItemClasses {
    // Guards entries. The helpers in detail take it for each access and hand back copies, so
    // nothing points into the map once the lock is released.
    std::mutex mutex;
    // Keyed by the address of the class object, so a class must be represented by one TypeInfo for
    // look-ups to match; the inventory's own maps rely on the same identity.
    std::unordered_map<const Engine::TypeInfo*, ItemClassEntry> entries;
};

// Built on first call rather than at namespace scope: ItemRegistrar objects in other source files
// reach this table during static initialization, whose order across files is not fixed.
ItemClasses& Classes() {
    static ItemClasses classes;
    return classes;
}

// A difference of two amounts as an amount: beyond the 32-bit range it stops at the range's ends.
int Saturate(std::int64_t value) {
    // For example, an amount of -2147483648 with a default of 0 differs by 2147483648, one more
    // than int can hold, and becomes 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

const Engine::TypeInfo* LookUp(std::string_view fullName) {
    return Engine::TypeRegistry::Instance().FindByName(fullName);
}

// Get and Has by a name that names no class.
const Engine::TypeInfo& RequireNamedForQuery(std::string_view fullName) {
    const Engine::TypeInfo* type = LookUp(fullName);
    if (!type) throw Engine::ArgumentException("Couldn't find specified item type");
    // A name can match a registered class that is no item, such as
    // "Kovrin.Quillon.Inventory.Inventory"; the class check still rejects it.
    return RequireItemClass(*type);
}

// The other operations by a name that names no class: the look-up's null answer handed to the class form.
const Engine::TypeInfo& RequireNamed(std::string_view fullName) {
    const Engine::TypeInfo* type = LookUp(fullName);
    if (!type) throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'type')");
    return RequireItemClass(*type);
}

}  // namespace

namespace detail {

void RememberItemClass(const Engine::TypeInfo& type, ItemCreator create, bool durable) {
    ItemClasses& classes = Classes();
    std::lock_guard lock(classes.mutex);
    // Assignment, so remembering a class again replaces its entry instead of failing.
    classes.entries[&type] = ItemClassEntry{create, durable};
}

ItemCreator FindItemCreator(const Engine::TypeInfo& type) {
    ItemClasses& classes = Classes();
    std::lock_guard lock(classes.mutex);
    auto found = classes.entries.find(&type);
    return found == classes.entries.end() ? nullptr : found->second.create;
}

bool IsRememberedItemClass(const Engine::TypeInfo& type, bool durableOnly) {
    ItemClasses& classes = Classes();
    std::lock_guard lock(classes.mutex);
    auto found = classes.entries.find(&type);
    // With durableOnly set, a remembered countable class answers false, the same as an unknown
    // one.
    return found != classes.entries.end() && (!durableOnly || found->second.durable);
}

}  // namespace detail

const Engine::TypeInfo& RequireItemClass(const Engine::TypeInfo& type) {
    // The remembered table is asked first, so a class known only through the generic forms passes
    // without registry bases. Otherwise the type's declared bases decide. Returning the argument
    // lets callers wrap the check around it inline.
    if (!detail::IsRememberedItemClass(type, false) && !type.IsAssignableTo(Engine::TypeOf<Item>())) {
        throw Engine::ArgumentException(type.FullName() + " is not a inventory item. Derive it from Item.");
    }
    return type;
}

const Engine::TypeInfo& RequireDurableItemClass(const Engine::TypeInfo& type) {
    if (!detail::IsRememberedItemClass(type, true) && !type.IsAssignableTo(Engine::TypeOf<DurableItem>())) {
        throw Engine::ArgumentException(type.FullName() + " is not a durable item. Derive it from DurableItem.");
    }
    return type;
}

// ---- item table ----

Item* Inventory::ItemTable::Find(const Engine::TypeInfo& type) const {
    auto found = _index.find(&type);
    return found == _index.end() ? nullptr : _entries[found->second].second.get();
}

// Expects a class that is not in the table yet, since emplace would keep an old index. The index
// is taken before the append, so it equals the new entry's position. The returned reference is to
// the heap object, not the vector slot, and stays valid when the vector grows.
Item& Inventory::ItemTable::Insert(const Engine::TypeInfo& type, std::shared_ptr<Item> item) {
    _index.emplace(&type, _entries.size());
    _entries.emplace_back(&type, std::move(item));
    return *_entries.back().second;
}

// ---- core ----

Item& Inventory::GetItem(const Engine::TypeInfo& type) {
    if (Item* item = storeItemDict.Find(type)) return *item;
    detail::ItemCreator create = detail::FindItemCreator(type);
    // Classes without a remembered creator are made through their registry entry.
    std::shared_ptr<Item> item = create ? create() : type.CreateAs<Item>();
    // Loading comes before insertion: if it throws, for instance on unreadable stored text, the
    // table has no half-loaded item and the next access tries again.
    PostCreateItem(*item);
    return storeItemDict.Insert(type, std::move(item));
}

void Inventory::ChangeItem(const Engine::TypeInfo& type, int diff, const Reason& reason, bool clamp) {
    if (diff == 0) return;
    Item& item = GetItem(type);
    if (clamp) {
        // Summed in 64 bits so that the bounds check sees the true total: 2147483647 + 1 would
        // overflow int before it could be capped.
        std::int64_t sum = static_cast<std::int64_t>(item.amount) + diff;
        if (sum < item.minAmount()) {
            sum = item.minAmount();
        } else if (sum > item.maxAmount()) {
            sum = item.maxAmount();
        }
        item.amount = static_cast<int>(sum);
    } else {
        // Unsigned addition wraps, where signed overflow would be undefined: 2147483647 + 1 ends
        // at -2147483648.
        item.amount = static_cast<int>(static_cast<std::uint32_t>(item.amount) + static_cast<std::uint32_t>(diff));
    }
    // Runs before logging and notifying because it may alter the amount: a durable item's is
    // turned into expiry time and set to 0, and that 0 is what they then receive.
    PostAddToItem(item);
    if (ItemLogger* log = logger()) {
        if (auto* loggable = dynamic_cast<ILoggable*>(&item)) log->Log(loggable->itemId(), diff, item.amount, reason);
    }
    auto listeners = _valueChangeListeners.find(&type);
    if (listeners != _valueChangeListeners.end()) {
        // Listeners get the requested diff, not the part that took effect. With 4 held, a maximum
        // of 5 and an add of 3, they receive (3, 5); a change fully absorbed by a bound is still
        // reported.
        SafeListenerExtensions::SafeInvoke(listeners->second, diff, item.amount);
    }
}

void Inventory::AddInternal(const Engine::TypeInfo& type, int diff, const Reason& reason) {
    ChangeItem(type, diff, reason, true);
}

void Inventory::ResetInternal(const Engine::TypeInfo& type, const Reason& reason) {
    Item& item = GetItem(type);
    // Expressed as a difference, so a default of 5 with 8 held becomes a change of -3. Going
    // through the virtual AddInternal keeps bounds, storage, logging and any override's rules in
    // force.
    AddInternal(type, Saturate(static_cast<std::int64_t>(item.defaultAmount()) - item.amount), reason);
}

bool Inventory::HasInternal(const Engine::TypeInfo& type) { return GetItem(type).amount > 0; }

std::unique_ptr<TransferInventory> Inventory::TransferInternal(const Engine::TypeInfo& type, int diff) {
    auto transfer = std::make_unique<TransferInventory>(*this);
    // The transfer's own table clamps too, starting from 0: with the usual minimum of 0, a
    // negative diff leaves nothing to move. The reason is supplied later, to To.
    if (diff != 0) transfer->AddInternal(type, diff, std::nullopt);
    return transfer;
}

std::unique_ptr<TransferInventory> Inventory::TransferAllInternal(const Engine::TypeInfo& type) {
    Item& item = GetItem(type);
    return TransferInternal(type, Saturate(static_cast<std::int64_t>(item.amount) - item.defaultAmount()));
}

std::unique_ptr<TransferInventory> Inventory::TransferAll() {
    auto transfer = std::make_unique<TransferInventory>(*this);
    for (std::size_t i = 0; i < storeItemDict.Count(); ++i) {
        const Item& item = storeItemDict.ItemAt(i);
        // Items below their default pass this test as well: 2 held against a default of 5 gives
        // -3, which the transfer clamps to 0 when the minimum is 0.
        if (item.amount != item.defaultAmount()) {
            const int surplus = Saturate(static_cast<std::int64_t>(item.amount) - item.defaultAmount());
            transfer->AddInternal(storeItemDict.TypeAt(i), surplus, std::nullopt);
        }
    }
    return transfer;
}

void Inventory::AddListenerInternal(const Engine::TypeInfo& type, const AmountListener& listener) {
    _valueChangeListeners[&type].push_back(listener);
}

void Inventory::RemoveListenerInternal(const Engine::TypeInfo& type, const AmountListener& listener) {
    auto entry = _valueChangeListeners.find(&type);
    if (entry == _valueChangeListeners.end()) return;
    auto& list = entry->second;
    auto last = std::find(list.rbegin(), list.rend(), listener);
    // A reverse iterator's base() is one element further on, hence the step with next. Removing A
    // from [A, B, A] erases index 2 and leaves [A, B].
    if (last != list.rend()) list.erase(std::next(last).base());
    // Dropping the empty list also ends the life of the reference to it, so this has to stay the
    // last step.
    if (list.empty()) _valueChangeListeners.erase(entry);
}

void TransferInventory::To(Inventory& destination, const Reason& reason) {
    for (std::size_t i = 0; i < storeItemDict.Count(); ++i) {
        const Engine::TypeInfo& type = RequireItemClass(storeItemDict.TypeAt(i));
        const int amount = storeItemDict.ItemAt(i).amount;
        // Widened before negation because -(-2147483648) does not fit an int; it saturates to
        // 2147483647. Both sides go through their virtual AddInternal, so each inventory's
        // overrides apply.
        _source->AddInternal(type, Saturate(-static_cast<std::int64_t>(amount)), reason);
        destination.AddInternal(type, amount, reason);
    }
}

// ---- class and name forms ----

int Inventory::Get(const Engine::TypeInfo& type) { return GetItem(RequireItemClass(type)).amount; }
int Inventory::Get(std::string_view fullName) { return GetItem(RequireNamedForQuery(fullName)).amount; }
bool Inventory::Has(const Engine::TypeInfo& type) { return HasInternal(RequireItemClass(type)); }
bool Inventory::Has(std::string_view fullName) { return HasInternal(RequireNamedForQuery(fullName)); }

void Inventory::Add(const Engine::TypeInfo& type, int diff, const Reason& reason) {
    AddInternal(RequireItemClass(type), diff, reason);
}
void Inventory::Add(std::string_view fullName, int diff, const Reason& reason) {
    AddInternal(RequireNamed(fullName), diff, reason);
}
void Inventory::ForceAdd(const Engine::TypeInfo& type, int diff, const Reason& reason) {
    ForceAddInternal(RequireItemClass(type), diff, reason);
}
void Inventory::ForceAdd(std::string_view fullName, int diff, const Reason& reason) {
    ForceAddInternal(RequireNamed(fullName), diff, reason);
}
void Inventory::Reset(const Engine::TypeInfo& type, const Reason& reason) {
    ResetInternal(RequireItemClass(type), reason);
}
void Inventory::Reset(std::string_view fullName, const Reason& reason) {
    ResetInternal(RequireNamed(fullName), reason);
}

std::unique_ptr<TransferInventory> Inventory::Transfer(const Engine::TypeInfo& type, int diff) {
    return TransferInternal(RequireItemClass(type), diff);
}
std::unique_ptr<TransferInventory> Inventory::Transfer(std::string_view fullName, int diff) {
    return TransferInternal(RequireNamed(fullName), diff);
}
std::unique_ptr<TransferInventory> Inventory::TransferAll(const Engine::TypeInfo& type) {
    return TransferAllInternal(RequireItemClass(type));
}
std::unique_ptr<TransferInventory> Inventory::TransferAll(std::string_view fullName) {
    return TransferAllInternal(RequireNamed(fullName));
}

void Inventory::AddListener(const Engine::TypeInfo& type, const AmountListener& listener) {
    AddListenerInternal(RequireItemClass(type), listener);
}
void Inventory::AddListener(std::string_view fullName, const AmountListener& listener) {
    AddListenerInternal(RequireNamed(fullName), listener);
}
void Inventory::RemoveListener(const Engine::TypeInfo& type, const AmountListener& listener) {
    RemoveListenerInternal(RequireItemClass(type), listener);
}
void Inventory::RemoveListener(std::string_view fullName, const AmountListener& listener) {
    RemoveListenerInternal(RequireNamed(fullName), listener);
}

}  // namespace Kovrin::Quillon::Inventory
