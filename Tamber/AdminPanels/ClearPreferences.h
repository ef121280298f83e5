#pragma once
// The home page's "clear preferences" action. It deletes every preference entry that is not on the SDK's keep-list,
// one entry at a time, and leaves the kept entries untouched (value and kind), so a crash or kill at any moment of the
// clear loses none of them; then it deletes all persistent data (the admin domain included, so admin mode is off at
// the next check outside debug builds).
//
// The keep-list: the SDK's text, integer and decimal entries (user id, consent, purchases, sessions, revenue, ...),
// every "DUZ.Subscription.Id.<id>" of the ids listed in "DUZ.Subscriptions" (comma-separated), and the six per-format
// figures under the names really written, "DUZ.ImpressionCount." and "DUZ.AdRevenue." followed by Banner, Inter and
// Rewarded (the same names cloud sync tracks).

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"

namespace Kovrin::Tamber::Admin {

enum class PrefKind { Text, Int, Decimal };

struct KeptPref {
    std::string key;
    PrefKind kind;
};

// The fixed part of the keep-list, texts first, then integers, then decimals.
const std::vector<KeptPref>& PreferenceKeepList();
// Every key kept in `prefs`: the fixed list and the stored subscriptions' id entries.
std::set<std::string> KeptPreferenceKeys(const Engine::PrefsStore& prefs);

// Deletes every entry of `prefs` not kept; `afterEachDeletion` runs after each one. Returns the number deleted.
std::size_t ClearPreferencesExceptKept(Engine::PrefsStore& prefs, const std::function<void()>& afterEachDeletion = {});

// The page's action: the player's preferences (saved afterwards), then all persistent data.
void ClearPrefsExclTamber();

}  // namespace Kovrin::Tamber::Admin
