#pragma once
// Inventories kept in the engine's preferences store. Amounts are written at once on every change (no save step):
//
//   "<KeyPrefix>.<key>"       the amount as decimal text of at least ten digits ("0000000007", "-0000000003")
//   "<KeyPrefix>.<key>.Expr"  a durable item's expiry as its packed date number in decimal text
//
// and read when the item is first touched (absent: 0; a fresh item starts at 0, not at its default). A stored value
// that is not a decimal number fails the first operation that touches the item (FormatException, OverflowException).
//
// The durable inventory adds time-limited items. An add of n minutes to a durable item extends its expiry by n
// minutes (from now when it has run out); a negative add never shortens it (the clamp at 0 runs first), a forced one
// does. A countable item paired with a durable item (IDurablePaired) counts as held while its pair runs, and a
// negative add to it is ignored then (no change, no log, no listener call). An amount stored for a durable item in
// the countable form (an item that was countable in an older version) is turned into minutes from now once, and the
// plain key deleted.
//
// "Now" comes from the engine's time source. Expiries are instants: they are compared and extended on the UTC clock
// and stored with the local kind, as the instant they fall on, so a change of the local offset (a daylight-saving
// change, a new time zone) leaves the time remaining as it was.

#include <string>

#include "Engine/Core/DateTime.h"
#include "Quillon/Inventory/Inventory.h"

namespace Kovrin::Quillon::Inventory {

class PersistentInventory : public Inventory {
protected:
    // The prefix of every key of this inventory.
    virtual std::string KeyPrefix() const = 0;
    void PostAddToItem(Item& item) override;
    void PostCreateItem(Item& item) override;
};

class DurablePersistentInventory : public PersistentInventory {
public:
    // The time until the durable item's expiry; zero once it has passed (and for an item that is not durable).
    template <class T>
    Engine::TimeSpan GetRemainingTime() {
        static_assert(std::is_base_of_v<DurableItem, T>, "GetRemainingTime takes a durable item class");
        return RemainingTime(detail::ItemClassOf<T>());
    }
    Engine::TimeSpan GetRemainingTime(const Engine::TypeInfo& type);
    Engine::TimeSpan GetRemainingTime(std::string_view fullName);

protected:
    void AddInternal(const Engine::TypeInfo& type, int diff, const Reason& reason) override;
    bool HasInternal(const Engine::TypeInfo& type) override;
    void PostAddToItem(Item& item) override;
    void PostCreateItem(Item& item) override;

private:
    Engine::TimeSpan RemainingTime(const Engine::TypeInfo& type);
    // The item's durable pair is running.
    bool PairRuns(Item& item);
};

// The ten-digit text of an amount, and the decimal reading of a stored text (FormatException, OverflowException).
std::string FormatStoredAmount(int amount);
int ParseStoredAmount(const std::string& text);

// The packed date number of an expiry (local kind, the instant as UTC ticks) and its reading.
std::int64_t PackExpiry(const Engine::DateTime& utc);
Engine::DateTime UnpackExpiry(std::int64_t packed);

}  // namespace Kovrin::Quillon::Inventory
