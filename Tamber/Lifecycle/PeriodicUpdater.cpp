/*
 * Calls registered callbacks once enough unscaled frame time has built up for them, with Tick
 * driven by the callback host's update. The host is followed only while there are entries: the
 * first registration hooks Tick, and removing the last one unhooks it. Pauses hold back entries
 * that do not accept the active reason. Removals asked for during a tick are queued and carried
 * out after the loop, because erasing at once would shift the indexes it walks.
 */
#include "Tamber/Lifecycle/PeriodicUpdater.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Engine/Runtime/Time.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"

namespace Kovrin::Tamber::Core {

namespace {

using Tools::Internal::ListenerControlExtensions;

struct Entry {
    PeriodicUpdater::PeriodicCallback callback;
    UpdateData data;
};

struct UpdaterState {
    std::vector<Entry> entries;  // in registration order
    // Callbacks whose removal waits for the end of the tick; until then their entries stay in
    // place, and Count and Find still see them.
    std::vector<PeriodicUpdater::PeriodicCallback> removed;
    bool updating = false;
    bool hooked = false;
};

UpdaterState& State() {
    static UpdaterState state;
    return state;
}

// The callback itself is the key, so registering it twice does not make a second entry.
std::vector<Entry>::iterator FindEntry(std::vector<Entry>& entries, const PeriodicUpdater::PeriodicCallback& cb) {
    return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.callback == cb; });
}

// Clears the updating flag however the tick ends.
struct UpdatingScope {
    bool& flag;
    explicit UpdatingScope(bool& f) : flag(f) { flag = true; }
    ~UpdatingScope() { flag = false; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;
};

}  // namespace

void PeriodicUpdater::AddPeriodicUpdateListener(const PeriodicCallback& callback, float interval, bool updateOnPause,
                                                PauseReason validPauseReason) {
    if (!callback) return;
    UpdaterState& s = State();
    UpdateData data{0, interval, updateOnPause, validPauseReason};
    auto it = FindEntry(s.entries, callback);
    if (it != s.entries.end()) {
        // Registering again replaces the settings and restarts the built-up time from 0.
        it->data = data;
    } else {
        s.entries.push_back(Entry{callback, data});
    }
    if (!s.hooked) Hook();
}

void PeriodicUpdater::RemovePeriodicUpdateListener(const PeriodicCallback& callback) {
    if (!callback) return;
    UpdaterState& s = State();
    if (s.updating) {
        s.removed.push_back(callback);
        return;
    }
    auto it = FindEntry(s.entries, callback);
    if (it != s.entries.end()) s.entries.erase(it);
    if (s.entries.empty() && s.hooked) Unhook();
}

void PeriodicUpdater::Tick() {
    UpdaterState& s = State();
    {
        UpdatingScope scope(s.updating);
        const float frameTime = Engine::Time::UnscaledDeltaTime();
        // By index: an entry added by a callback during the tick is appended and visited in this same tick.
        for (std::size_t i = 0; i < s.entries.size(); ++i) {
            UpdateData& data = s.entries[i].data;
            // Read for each entry: a callback of this tick may have paused or resumed the app.
            const PauseReason active = AppPauseTracker::GetPauseReason();
            // With User (1) active, an entry valid for Internal (510) is skipped, since 1 & 510 is
            // 0; with Interstitial (2) it runs if UpdateOnPause is set. Skipping comes before the
            // addition below, so the time of such a pause is not counted.
            if (active != PauseReason::None && (!data.UpdateOnPause || !HasAny(active, data.ValidPauseReason))) {
                continue;
            }
            data.DeltaTime += frameTime;
            // With an interval of 0.1 and frames of 0.04, the sums are 0.04, 0.08 and 0.12; the
            // third frame calls back with 0.12. An interval of 0 calls back on each tick that is
            // not held back.
            if (data.DeltaTime < data.UpdateInterval) continue;
            // A copy: the callback may add entries, which can move the vector's storage.
            const PeriodicCallback callback = s.entries[i].callback;
            const float elapsed = data.DeltaTime;
            try {
                callback(elapsed);
            } catch (...) {
                // Reports; in a development build raises again and ends the tick here.
                ListenerControlExtensions::OnCatch(std::current_exception(), callback.MethodName());
            }
            // Looked up again by index because data may dangle once the callback has added
            // entries. The time over the interval is dropped, not carried on, and a callback whose
            // exception was only reported also waits a full interval.
            s.entries[i].data.DeltaTime = 0;
        }
    }
    // Runs after the scope above has cleared the updating flag and the loop no longer needs stable
    // indexes.
    for (const PeriodicCallback& callback : s.removed) {
        auto it = FindEntry(s.entries, callback);
        if (it != s.entries.end()) s.entries.erase(it);
    }
    s.removed.clear();
    if (s.entries.empty() && s.hooked) Unhook();
}

void PeriodicUpdater::Hook() {
    State().hooked = true;
    BaseCallbackHost::AddUpdateListener(ENGINE_STATIC_CALLBACK(PeriodicUpdater::Tick));
}

void PeriodicUpdater::Unhook() {
    State().hooked = false;
    BaseCallbackHost::RemoveUpdateListener(ENGINE_STATIC_CALLBACK(PeriodicUpdater::Tick));
}

bool PeriodicUpdater::IsUpdating() { return State().updating; }
bool PeriodicUpdater::IsHooked() { return State().hooked; }
std::size_t PeriodicUpdater::Count() { return State().entries.size(); }

// The pointer leads into the entries vector, so it holds only until an entry is added or removed.
const UpdateData* PeriodicUpdater::Find(const PeriodicCallback& callback) {
    auto& entries = State().entries;
    auto it = FindEntry(entries, callback);
    return it == entries.end() ? nullptr : &it->data;
}

void PeriodicUpdater::ResetForTesting() {
    UpdaterState& s = State();
    // Has to precede the new state, whose hooked flag is false and would hide that Tick is still
    // registered.
    if (s.hooked) Unhook();
    s = UpdaterState{};
}

namespace {
const StaticStateReset resetForTesting{&PeriodicUpdater::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core
