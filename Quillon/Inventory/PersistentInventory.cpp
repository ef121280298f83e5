/*
 * Keeps item state in PlayerPrefs, loading it when an item object is made and writing it after
 * each change. Countable items store a zero-padded decimal amount; durable items store a packed
 * expiry instant under a suffixed key, and an added amount becomes minutes on that expiry. Loading
 * sets finalKey, which the write path depends on. A running durable pair makes its covered item
 * count as held and blocks ordinary decreases.
 */
#include "Quillon/Inventory/PersistentInventory.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Time.h"

namespace Kovrin::Quillon::Inventory {

namespace {

const Engine::TypeRegistrar<PersistentInventory, Inventory> regPersistent{
    "Kovrin.Quillon.Inventory.PersistentInventory", "Quillon"};
const Engine::TypeRegistrar<DurablePersistentInventory, PersistentInventory> regDurablePersistent{
    "Kovrin.Quillon.Inventory.DurablePersistentInventory", "Quillon"};

// The packed expiry has two kind flags in its top bits and a tick count in the low 62; TicksMask
// strips the flags.
constexpr std::uint64_t LocalKindBit = std::uint64_t{1} << 63;
constexpr std::uint64_t UtcKindBit = std::uint64_t{1} << 62;
constexpr std::int64_t TicksMask = (std::int64_t{1} << 62) - 1;
constexpr std::int64_t TicksCeiling = std::int64_t{1} << 62;
constexpr const char* ExpirySuffix = ".Expr";

// A decimal integer as the runtime's parse reads one: blanks around it, an optional sign, digits.
std::int64_t ParseDecimal(const std::string& text, std::int64_t min, std::int64_t max, const char* overflowMessage) {
    std::size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == end) throw Engine::FormatException("Input string was not in a correct format.");
    // Accumulated as a negative number, which reaches the minimum of the range too.
    std::int64_t value = 0;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') throw Engine::FormatException("Input string was not in a correct format.");
        const int digit = c - '0';
        // Tests before multiplying, so the accumulator itself never overflows. At
        // -922337203685477580, a digit of 8 reaches the 64-bit minimum exactly, while 9 gives a
        // limit of -922337203685477579 and throws.
        if (value < (std::numeric_limits<std::int64_t>::min() + digit) / 10) {
            throw Engine::OverflowException(overflowMessage);
        }
        value = value * 10 - digit;
    }
    if (!negative) {
        // The positive range is one shorter than the negative, so this check also makes the
        // negation below representable.
        if (value < -max) throw Engine::OverflowException(overflowMessage);
        return -value;
    }
    if (value < min) throw Engine::OverflowException(overflowMessage);
    return value;
}

std::int64_t ParseStoredLong(const std::string& text) {
    return ParseDecimal(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                        "Value was either too large or too small for an Int64.");
}

Engine::DateTime UtcTicks(std::int64_t ticks) {
    // Clamping lets date arithmetic that leaves the calendar stop at its first or last instant.
    return Engine::DateTime(std::clamp<std::int64_t>(ticks, 0, Engine::DateTime::MaxTicks), Engine::DateTimeKind::Utc);
}

Engine::DateTime Now() { return Engine::Time::UtcNow(); }

Engine::DateTime AddMinutes(const Engine::DateTime& utc, int minutes) {
    // The minutes are widened before the multiplication, as the tick product would overflow int.
    return UtcTicks(utc.Ticks() + static_cast<std::int64_t>(minutes) * Engine::TimeSpan::TicksPerMinute);
}

}  // namespace

std::string FormatStoredAmount(int amount) {
    // Widened so that the lowest int can be negated. Ten digits fit any int: 5 becomes
    // "0000000005" and -7 becomes "-0000000007".
    const std::int64_t value = amount;
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 10) digits.insert(0, 10 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

int ParseStoredAmount(const std::string& text) {
    return static_cast<int>(ParseDecimal(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                         "Value was either too large or too small for an Int32."));
}

std::int64_t PackExpiry(const Engine::DateTime& utc) {
    // The flag says local, yet the ticks stay UTC, which is how UnpackExpiry reads them. Setting
    // the top bit makes the number negative, so the stored text starts with a minus sign.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc.Ticks()) | LocalKindBit);
}

Engine::DateTime UnpackExpiry(std::int64_t packed) {
    const std::uint64_t bits = static_cast<std::uint64_t>(packed);
    std::int64_t ticks = packed & TicksMask;
    // A tick count of -1 loses its upper bits to the mask and reads as 2^62 - 1; subtracting 2^62
    // restores -1, which UtcTicks then clamps to 0.
    if (bits & LocalKindBit) {
        // The instant itself; one just before the calendar's start wraps below zero.
        if (ticks > TicksCeiling - Engine::TimeSpan::TicksPerDay) ticks -= TicksCeiling;
        return UtcTicks(ticks);
    }
    if (ticks > Engine::DateTime::MaxTicks) {
        throw Engine::ArgumentException("The binary data must result in a DateTime value.");
    }
    if (bits & UtcKindBit) return UtcTicks(ticks);
    // A date of no kind is a local wall time, read with the clock's offset now.
    const Engine::TimeSpan offset = Engine::Time::LocalNow() - Engine::Time::UtcNow();
    // A wall time of 14:00 at an offset of +2 hours is 12:00 UTC. The "0" used for an absent
    // expiry also comes this way and lands at or near the calendar's start, long past.
    return UtcTicks(ticks - offset.Ticks());
}

// ---- countable ----

void PersistentInventory::PostCreateItem(Item& item) {
    item.finalKey = KeyPrefix() + "." + item.key();
    // The loaded amount is taken as stored; the bounds apply from the next clamped change.
    item.amount = ParseStoredAmount(Engine::PlayerPrefs::GetString(item.finalKey, "0"));
}

void PersistentInventory::PostAddToItem(Item& item) {
    Engine::PlayerPrefs::SetString(item.finalKey, FormatStoredAmount(item.amount));
}

// ---- durable ----

void DurablePersistentInventory::PostCreateItem(Item& item) {
    auto* durable = dynamic_cast<DurableItem*>(&item);
    if (!durable) {
        PersistentInventory::PostCreateItem(item);
        return;
    }
    const std::string plainKey = KeyPrefix() + "." + item.key();
    item.finalKey = plainKey + ExpirySuffix;
    durable->expirationDate = UnpackExpiry(ParseStoredLong(Engine::PlayerPrefs::GetString(item.finalKey, "0")));
    // Minutes found under the plain key replace the expiry just read: "30" means half an hour from
    // this load. The plain key is deleted after parsing and writing succeed; if it stayed, each
    // later load would restart the time.
    if (Engine::PlayerPrefs::HasKey(plainKey)) {
        std::string minutes = Engine::PlayerPrefs::GetString(plainKey);
        if (minutes.empty()) minutes = "0";
        durable->expirationDate = AddMinutes(Now(), ParseStoredAmount(minutes));
        Engine::PlayerPrefs::SetString(item.finalKey, std::to_string(PackExpiry(durable->expirationDate)));
        Engine::PlayerPrefs::DeleteKey(plainKey);
    }
}

void DurablePersistentInventory::PostAddToItem(Item& item) {
    auto* durable = dynamic_cast<DurableItem*>(&item);
    if (!durable) {
        PersistentInventory::PostAddToItem(item);
        return;
    }
    const Engine::DateTime now = Now();
    // An expired item restarts from now and a running one is extended: adding 30 gives 30 minutes
    // left in the first case, and 40 if 10 were left.
    const Engine::DateTime from = durable->expirationDate < now ? now : durable->expirationDate;
    durable->expirationDate = AddMinutes(from, item.amount);
    // The amount has been consumed; left in place, it would be added again with the next change.
    item.amount = 0;
    Engine::PlayerPrefs::SetString(item.finalKey, std::to_string(PackExpiry(durable->expirationDate)));
}

bool DurablePersistentInventory::PairRuns(Item& item) {
    auto* paired = dynamic_cast<IDurablePaired*>(&item);
    if (!paired) return false;
    // This may create and load the covering item while the caller holds a reference to the covered
    // one, which is fine because table growth does not move item objects. A pair class that is not
    // durable gives null and counts as not running.
    auto* pair = dynamic_cast<DurableItem*>(&GetItem(paired->durableItemPair()));
    return pair && pair->expirationDate > Now();
}

void DurablePersistentInventory::AddInternal(const Engine::TypeInfo& type, int diff, const Reason& reason) {
    // Increases still go through, so stock can be built up while the pair runs. ForceAdd calls
    // ChangeItem directly and skips this test.
    if (diff < 0 && PairRuns(GetItem(type))) return;
    PersistentInventory::AddInternal(type, diff, reason);
}

bool DurablePersistentInventory::HasInternal(const Engine::TypeInfo& type) {
    Item& item = GetItem(type);
    return item.amount > 0 || PairRuns(item);
}

Engine::TimeSpan DurablePersistentInventory::RemainingTime(const Engine::TypeInfo& type) {
    auto* durable = dynamic_cast<DurableItem*>(&GetItem(type));
    if (!durable) return Engine::TimeSpan();
    const Engine::TimeSpan left = durable->expirationDate - Now();
    // An item past its expiry reports zero, not a negative span.
    return left > Engine::TimeSpan() ? left : Engine::TimeSpan();
}

Engine::TimeSpan DurablePersistentInventory::GetRemainingTime(const Engine::TypeInfo& type) {
    return RemainingTime(RequireDurableItemClass(type));
}

Engine::TimeSpan DurablePersistentInventory::GetRemainingTime(std::string_view fullName) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().FindByName(fullName);
    if (!type) throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'type')");
    // The class form still checks that the named class is durable.
    return GetRemainingTime(*type);
}

}  // namespace Kovrin::Quillon::Inventory
