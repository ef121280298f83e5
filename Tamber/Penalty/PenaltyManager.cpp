/*
 * Counts, per session, how many interstitials the player watched and missed, and turns the share
 * watched into a penalty level while the device is offline. Init loads the limits and the stored
 * history and subscribes to pause, session and connection events; a counted interstitial or a lost
 * connection then leads to Evaluate, which works out the level. SetStatus stores it and tells the
 * listeners about a change. A purchase clears the thresholds, which keeps Evaluate from deriving a
 * level. All of it works on the single state object returned by State().
 */
#include "Tamber/Penalty/PenaltyManager.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Ads/AdFlowServices.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Json/JsonObject.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Revenue/RevenueTracker.h"
#include "Tamber/UserData/SessionTracker.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Tools {

namespace {

using Engine::PlayerPrefs;

// The interstitial controllers sit below this module and report through their hooks.
const bool adFlowHooksSet = [] {
    // The variable exists so that this runs at static initialisation. A report that comes before
    // Init is dropped, since sessionCount is still 0.
    Monetization::Internal::AdFlowServices::InterstitialWatched = &PenaltyManager::RegisterInterstitialWatched;
    Monetization::Internal::AdFlowServices::InterstitialMissed = &PenaltyManager::RegisterInterstitialMissed;
    return true;
}();

struct PenaltyState {
    Penalty status = Penalty::None;
    // Overrides the computed level while it is not None.
    Penalty forcedStatus = Penalty::None;
    bool dataChanged = false;
    bool initialized = false;
    int sessionCount = 0;
    int minimumProgress = 0;
    std::vector<float> thresholds;
    // Counts per session, oldest first; the last entry is the current session. AddSessionEntry
    // extends and trims both lists together.
    std::vector<int> missed;
    std::vector<int> watched;
    Core::Internal::PairedListeners<Penalty> onStatusChanged;
};

PenaltyState& State() {
    // Built on first use, so it is ready whichever static initialiser asks first.
    static PenaltyState state;
    return state;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The thresholds of the record, as fractions: the first four entries, each read as an integer percentage.
std::vector<float> ReadThresholds(const JsonObject& value) {
    std::vector<float> fractions;
    for (const JsonObject& entry : value.ArrayValue()) {
        if (fractions.size() == static_cast<std::size_t>(PenaltyManager::MAX_THRESHOLDS)) break;
        // Entries that are not numbers are skipped and do not use up one of the places. 25 becomes
        // 0.25.
        if (!entry.IsInteger() && !entry.IsFloat()) continue;
        fractions.push_back(static_cast<float>(entry.IntValue()) / 100.0f);
    }
    return fractions;
}

std::vector<float> DefaultThresholds() { return {0.10f, 0.25f, 0.50f, 0.75f}; }

// Reads the remote record into the state. Without a readable record the defaults stand; a record replaces them,
// except that a missing "minimum_progress" or "thresholds" keeps the default of that key.
void ReadRemoteRecord(PenaltyState& s) {
    s.sessionCount = PenaltyManager::DEFAULT_SESSION_LIMIT;
    s.minimumProgress = PenaltyManager::DEFAULT_MINIMUM_PROGRESS;
    std::vector<float> thresholds = DefaultThresholds();
    const auto record = Core::RemoteConfigManager::GetJsonDictionary<JsonObject>(PenaltyManager::REMOTE_CONFIG_KEY);
    if (record) {
        const auto limit = record->find("session_limit");
        // A record without "session_limit" gives 0, not the default, and a negative limit is
        // raised to 0; both turn counting off.
        s.sessionCount = limit == record->end() ? 0 : std::max(0, limit->second.IntValue());
        const auto progress = record->find("minimum_progress");
        if (progress != record->end()) s.minimumProgress = progress->second.IntValue();
        const auto list = record->find("thresholds");
        // An empty array is taken as it is and leaves no thresholds, so Evaluate computes no
        // level; a value of another type keeps the defaults.
        if (list != record->end() && list->second.IsArray()) thresholds = ReadThresholds(list->second);
    }
    s.thresholds = std::move(thresholds);
}

void TrimToSessionCount(std::vector<int>& list, int count) {
    const std::size_t keep = static_cast<std::size_t>(std::max(count, 0));
    // Drops the oldest sessions from the front: {4, 0, 2} with count 2 becomes {0, 2}. Count 0
    // empties the list.
    if (list.size() > keep) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(keep));
}

}  // namespace

const char* ToString(Penalty value) {
    switch (value) {
        case Penalty::None: return "None";
        case Penalty::Green: return "Green";
        case Penalty::Yellow: return "Yellow";
        case Penalty::Red: return "Red";
        case Penalty::Black: return "Black";
    }
    return "None";
}

void PenaltyManager::Init() {
    PenaltyState& s = State();
    if (s.initialized) return;
    s.initialized = true;
    // A player who has paid is not tracked: the history is neither read nor extended and, with
    // sessionCount 0, reports are ignored.
    if (GameData::RevenueTracker::GetTotalPurchased() > 0) {
        RegisterInAppPurchase();
        s.sessionCount = 0;
    } else {
        // Must come before the history is handled: AddSessionEntry trims to sessionCount, and at
        // its initial 0 the stored lists would be emptied.
        ReadRemoteRecord(s);
        s.missed = ParseList(PlayerPrefs::GetString(MISSED_INTERSTITIAL_DATA_KEY, ""));
        s.watched = ParseList(PlayerPrefs::GetString(WATCHED_INTERSTITIAL_DATA_KEY, ""));
        if (Core::SessionTracker::IsNewSession() || s.missed.empty() || s.watched.empty()) AddSessionEntry();
        Core::BaseCallbackHost::AddPauseListener(ENGINE_STATIC_CALLBACK(PenaltyManager::OnPause));
        Core::SessionTracker::AddSessionStartListener(ENGINE_STATIC_CALLBACK(PenaltyManager::OnSessionStarted));
        Core::ConnectionListener::AddPersistentListener(ENGINE_STATIC_CALLBACK(PenaltyManager::OnConnectionChanged));
        Evaluate();
    }
    Core::Internal::FollowOnce(Engine::SceneManager::SceneUnloaded(),
                               ENGINE_STATIC_CALLBACK(PenaltyManager::OnSceneUnloaded));
}

Penalty PenaltyManager::Status() { return State().status; }
Penalty PenaltyManager::ForcedStatus() { return State().forcedStatus; }
bool PenaltyManager::DataChanged() { return State().dataChanged; }
bool PenaltyManager::Initialized() { return State().initialized; }
int PenaltyManager::SessionCount() { return State().sessionCount; }
int PenaltyManager::MinimumProgress() { return State().minimumProgress; }
const std::vector<float>& PenaltyManager::Thresholds() { return State().thresholds; }
const std::vector<int>& PenaltyManager::MissedInterstitialData() { return State().missed; }
const std::vector<int>& PenaltyManager::WatchedInterstitialData() { return State().watched; }

// Goes on the scene list, which OnSceneUnloaded drops; take it off with RemoveListener, as the
// persistent list is separate.
void PenaltyManager::AddListener(const StatusListener& listener) { State().onStatusChanged.scene += listener; }
void PenaltyManager::RemoveListener(const StatusListener& listener) { State().onStatusChanged.scene -= listener; }
void PenaltyManager::AddPersistentListener(const StatusListener& listener) {
    State().onStatusChanged.persistent += listener;
}
void PenaltyManager::RemovePersistentListener(const StatusListener& listener) {
    State().onStatusChanged.persistent -= listener;
}

void PenaltyManager::SetStatus(Penalty value) {
    PenaltyState& s = State();
    if (s.status == value) return;
    // Stored before the listeners are called, so one that reads Status() sees the new level.
    s.status = value;
    s.onStatusChanged.Invoke(value);
}

void PenaltyManager::OnPause(bool paused) {
    PenaltyState& s = State();
    if (!paused) {
        // A new session has its entry from the session tracker; here only a history emptied meanwhile starts one.
        if (s.missed.empty() || s.watched.empty()) AddSessionEntry();
        return;
    }
    if (!s.dataChanged) return;
    PlayerPrefs::SetString(MISSED_INTERSTITIAL_DATA_KEY, JoinList(s.missed));
    PlayerPrefs::SetString(WATCHED_INTERSTITIAL_DATA_KEY, JoinList(s.watched));
}

void PenaltyManager::OnSessionStarted() { AddSessionEntry(); }

void PenaltyManager::AddSessionEntry() {
    PenaltyState& s = State();
    s.missed.push_back(0);
    s.watched.push_back(0);
    TrimToSessionCount(s.missed, s.sessionCount);
    TrimToSessionCount(s.watched, s.sessionCount);
    s.dataChanged = true;
}

void PenaltyManager::Evaluate() {
    const PenaltyState& s = State();
    if (Core::ConnectionListener::Reachable()) return;
    if (s.forcedStatus != Penalty::None) {
        SetStatus(s.forcedStatus);
        return;
    }
    // A level needs a full history: with a limit of 5, none is computed until 5 sessions are
    // recorded.
    if (s.thresholds.empty() || s.missed.size() < static_cast<std::size_t>(std::max(s.sessionCount, 0))) return;
    if (Core::UserData::GetProgress() < s.minimumProgress) return;
    const float ratio = GetWatchedInterstitialRatio();
    // The level is the number of thresholds strictly above the ratio. With 0.10, 0.25, 0.50 and
    // 0.75, a ratio of 0.3 gives 2, and so does 0.25, since an equal threshold is not counted; 1.0
    // gives 0.
    const auto above = std::count_if(s.thresholds.begin(), s.thresholds.end(), [ratio](float t) { return t > ratio; });
    SetStatus(static_cast<Penalty>(above));
}

void PenaltyManager::OnConnectionChanged(bool reachable) {
    if (reachable) {
        // A forced status is taken down here too but stays in forcedStatus, so Evaluate sets it
        // again at the next loss of connection.
        SetStatus(Penalty::None);
    } else {
        Evaluate();
    }
}

void PenaltyManager::OnSceneUnloaded(const Engine::Scene&) { State().onStatusChanged.DropSceneScoped(); }

void PenaltyManager::RegisterInterstitial(bool watched) {
    PenaltyState& s = State();
    // With a limit of 0, AddSessionEntry would trim its new entry away at once and back() below
    // would run on an empty list.
    if (s.sessionCount == 0) return;
    std::vector<int>& list = watched ? s.watched : s.missed;
    if (list.empty()) AddSessionEntry();
    list.back() += 1;
    s.dataChanged = true;
    Evaluate();
}

void PenaltyManager::RegisterInterstitialWatched() { RegisterInterstitial(true); }
void PenaltyManager::RegisterInterstitialMissed() { RegisterInterstitial(false); }

void PenaltyManager::RegisterInAppPurchase() {
    // With no thresholds Evaluate stops early, so the status is not raised again unless one is
    // forced.
    State().thresholds.clear();
    SetStatus(Penalty::None);
}

float PenaltyManager::GetWatchedInterstitialRatio() {
    const PenaltyState& s = State();
    long long watched = 0;
    long long missed = 0;
    for (int n : s.watched) watched += n;
    for (int n : s.missed) missed += n;
    // No misses counts as everything watched; this also covers an empty history, which would
    // divide zero by zero. 3 watched and 1 missed give 0.75.
    if (missed == 0) return 1.0f;
    return static_cast<float>(static_cast<double>(watched) / static_cast<double>(watched + missed));
}

void PenaltyManager::ForcePenaltyStatus(Penalty status) {
    // Takes effect at once, even online, where Evaluate would not set it. Forcing None lifts the
    // override, and later events compute the level again.
    State().forcedStatus = status;
    SetStatus(status);
}

std::string PenaltyManager::JoinList(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

std::vector<int> PenaltyManager::ParseList(const std::string& text) {
    std::vector<int> values;
    if (Trimmed(text).empty()) return values;
    std::string_view rest = text;
    // "3, x,5" gives {3, 5}: an item that is not wholly an int is left out, as is an empty or
    // overflowing one.
    while (true) {
        const auto comma = rest.find(',');
        const std::string_view item = Trimmed(rest.substr(0, comma));
        int value = 0;
        const auto result = std::from_chars(item.data(), item.data() + item.size(), value);
        if (!item.empty() && result.ec == std::errc() && result.ptr == item.data() + item.size()) {
            values.push_back(value);
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return values;
}

void PenaltyManager::ResetForTesting() {
    // Init subscribes again after a reset, so the old subscriptions are removed first.
    Core::BaseCallbackHost::RemovePauseListener(ENGINE_STATIC_CALLBACK(PenaltyManager::OnPause));
    Core::SessionTracker::RemoveSessionStartListener(ENGINE_STATIC_CALLBACK(PenaltyManager::OnSessionStarted));
    Core::ConnectionListener::RemovePersistentListener(ENGINE_STATIC_CALLBACK(PenaltyManager::OnConnectionChanged));
    Core::Internal::Unfollow(&Engine::SceneManager::SceneUnloaded,
                             ENGINE_STATIC_CALLBACK(PenaltyManager::OnSceneUnloaded));
    State() = PenaltyState{};
}

namespace {
const Core::StaticStateReset resetForTesting{&PenaltyManager::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Tools
