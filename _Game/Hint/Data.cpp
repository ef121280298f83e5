/*
 * Keeps the player's hint balance and the letters already hinted in the current level, each in a
 * saved record of its own. Initialize loads both records, then the config; when the remote config
 * fetch ends, the one-time grants are applied. Later calls change the values in memory first, then
 * log, notify and save as the case needs. The placed hints live as a map that is parsed from its
 * text on first use and turned back into text by Save.
 */
#include "_Game/Hint/Data.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Engine/Core/Debug.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/UserData/SessionTracker.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Economy/EconomySupport.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/GlobalSignals/Setting/SettingSignals.h"

namespace Lexaline::Gameplay::Hint {

using Core::PersistentDataService;
using Economy::EconomySupport;
using Kovrin::Quillon::ServiceLocator::ContextExtensions;
using Kovrin::Tamber::Core::RC;
using Kovrin::Tamber::Core::RemoteConfigManager;

namespace {

// Applied to the local and the remote config alike, so the amounts granted from either have passed
// the same limit.
Data::Config Clamped(Data::Config config) {
    config.initialHintAmount =
        EconomySupport::ClampAmount(config.initialHintAmount, Data::MAX_HINT_AMOUNT, "initialHintAmount");
    config.rewardedVideoHintAmount =
        EconomySupport::ClampAmount(config.rewardedVideoHintAmount, Data::MAX_HINT_AMOUNT, "rewardedVideoHintAmount");
    config.d6HintRewardAmount =
        EconomySupport::ClampAmount(config.d6HintRewardAmount, Data::MAX_HINT_AMOUNT, "d6HintRewardAmount");
    return config;
}

// Swallows a failure so that the remaining steps of Dismiss still run.
template <class TEvent>
void Unfollow(const Data* data, const Engine::Callback<void()>& handler) {
    try {
        ContextExtensions::UnfollowEvent<TEvent>(data, handler);
    } catch (...) {
    }
}

}  // namespace

// Both records are read before ReadConfig hands out OnFetchComplete, which adds to _data and saves
// it; a later read could overwrite that grant.
void Data::Initialize() {
    _data = EconomySupport::ReadRecord<SaveableData>(SAVE_KEY, PersistentDataService::DefaultDomain);
    _inLevelData = EconomySupport::ReadRecord<SaveableDataInLevelData>(SAVE_KEY_IN_LEVEL, DOMAIN);
    ReadConfig();
    const auto reset = ENGINE_CALLBACK(this, Data, ResetData);
    ContextExtensions::FollowEvent<GlobalSignals::Level::ResetInLevelData>(this, reset, 0);
    ContextExtensions::FollowEvent<GlobalSignals::Level::ResetInLevelDataAdmin>(this, reset, 0);
    ContextExtensions::FollowEvent<GlobalSignals::Setting::LanguageChanged>(this, reset, 0);
}

// The callbacks are built anew here and must name the same object and method as those registered.
// The fetch listener goes too, as the fetch may not have ended yet.
void Data::Dismiss() {
    const auto reset = ENGINE_CALLBACK(this, Data, ResetData);
    Unfollow<GlobalSignals::Level::ResetInLevelData>(this, reset);
    Unfollow<GlobalSignals::Level::ResetInLevelDataAdmin>(this, reset);
    Unfollow<GlobalSignals::Setting::LanguageChanged>(this, reset);
    EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Data, OnFetchComplete));
}

// _localConfig comes first because ReadRemoteConfig falls back on it; a missing resource gives the
// defaults of Config. _config is thus usable before the fetch ends.
void Data::ReadConfig() {
    _localConfig = Clamped(EconomySupport::ReadResource<Config>(CONFIG_PATH).value_or(Config{}));
    _config = ReadRemoteConfig();
    EconomySupport::RunAtFetchEnd(ENGINE_CALLBACK(this, Data, OnFetchComplete));
}

Data::Config Data::ReadRemoteConfig() const {
    return Clamped(RemoteConfigManager::GetJsonClass<Config>(RC::hint_config, _localConfig));
}

void Data::OnFetchComplete() {
    EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Data, OnFetchComplete));
    _config = ReadRemoteConfig();
    // The saved flag makes this a one-time grant. It adds rather than sets, so hints gained before
    // the fetch ended are kept: 2 held and 3 granted give 5.
    if (!_data._initialApplied) {
        _data._initialApplied = true;
        _data._hintAmount += _config.initialHintAmount;
        Event(_config.initialHintAmount, "initial_hint");
        Save();
    }
    CheckD6Reward();
}

void Data::CheckD6Reward() {
    if (_data._d6Claimed) {
        Engine::Debug::Log("[HintReward] D6 already claimed - skipping");
        return;
    }
    // A source set on the object takes the place of the session tracker's day count.
    const int days = DaysSinceFirstOpenSource ? DaysSinceFirstOpenSource()
                                              : Kovrin::Tamber::Core::SessionTracker::DaysSinceFirstOpen();
    Engine::Debug::Log("[HintReward] D6 check - DaysSinceFirstOpen: " + std::to_string(days) +
                       ", Threshold: " + std::to_string(D6_DAYS_THRESHOLD));
    // Reaching the threshold exactly is enough, and a player who returns later still gets the
    // reward.
    if (days < D6_DAYS_THRESHOLD) {
        Engine::Debug::Log("[HintReward] D6 not triggered - days threshold not met");
        return;
    }
    Engine::Debug::Log("[HintReward] D6 triggered! Setting flag and adding reward");
    SetD6HintRewardFlag();
    AddD6HintReward();
}

// With no hints left nothing is placed, logged or saved, and the caller is not told. Otherwise the
// balance drops before Event, which logs the new value: from 3, a change of -1 with balance 2.
void Data::HintUsed(int cellIndex, int charIndex) {
    if (_data._hintAmount <= 0) return;
    AddPlacedHint(cellIndex, charIndex);
    --_data._hintAmount;
    Event(-1, "use_hint");
    Notify();
    Save();
}

// Places a letter without touching the balance, so the logged change is 0 and no listener is
// notified.
void Data::RiggedHintUsed(int cellIndex, int charIndex) {
    AddPlacedHint(cellIndex, charIndex);
    Event(0, "tutorial_rigged_hint");
    Save();
}

void Data::AddHintFromRewardedVideo() {
    _data._hintAmount += _config.rewardedVideoHintAmount;
    Event(_config.rewardedVideoHintAmount, "rewarded_video");
    Notify();
    Save();
}

bool Data::IsHintPlaceUsed(int cellIndex, int charIndex) {
    const auto it = Map().find(cellIndex);
    return it != Map().end() && std::find(it->second.begin(), it->second.end(), charIndex) != it->second.end();
}

void Data::MarkHintPlaceUsed(int cellIndex, int charIndex) {
    AddPlacedHint(cellIndex, charIndex);
    Event(0, "tutorial_free_hint");
    Save();
}

void Data::PaidHintUsed(int cellIndex, int charIndex) {
    AddPlacedHint(cellIndex, charIndex);
    Save();
}

// Replaces the balance with the value as given. HintUsed treats zero and below alike, as no hints
// left.
void Data::SetHintAmount(int hintAmount) {
    _data._hintAmount = hintAmount;
    Notify();
    Save();
}

void Data::AddHints(int amount) {
    _data._hintAmount += amount;
    Notify();
    Save();
}

void Data::SetHintTutorialRewardFlag() {
    _data._tutorialReward = true;
    Save();
}

void Data::ClearHintTutorialRewardFlag() {
    _data._tutorialReward = false;
    Save();
}

void Data::SetD6HintRewardFlag() {
    _data._d6Reward = true;
    Save();
}

// Leaves _d6Claimed set, so clearing the flag does not bring a second reward.
void Data::ClearD6HintRewardFlag() {
    _data._d6Reward = false;
    Save();
}

// The claim mark and the added hints go out in the same Save, so the balance record holds both
// together.
void Data::AddD6HintReward() {
    _data._d6Claimed = true;
    _data._hintAmount += _config.d6HintRewardAmount;
    Event(_config.d6HintRewardAmount, "d6_hint_reward");
    Notify();
    Save();
}

// Having no hint on the piece gives nullopt, not an empty list. The list is a copy, so later hints
// do not appear in it.
std::optional<std::vector<int>> Data::HintedCharIndices(int pieceIndex) const {
    const auto it = Map().find(pieceIndex);
    if (it == Map().end()) return std::nullopt;
    return it->second;
}

// Parses the saved text once and keeps the map, even from a const method. From then on the map is
// the current state, and the text lags behind until Save.
const Data::PlacedHintMap& Data::Map() const {
    if (!_placedHints) _placedHints = ReadPlacedHints(_inLevelData._placedHints);
    return *_placedHints;
}

void Data::AddPlacedHint(int cellIndex, int charIndex) {
    // Called for its effect: it fills the optional, which the next line dereferences.
    Map();
    (*_placedHints)[cellIndex].push_back(charIndex);
    _inLevelChanged = true;
    Engine::Debug::Log("Added placed hint: CellIndex=" + std::to_string(cellIndex) +
                       ", CharIndex=" + std::to_string(charIndex));
}

// Logs the balance as it stands, so callers change _hintAmount first.
void Data::Event(int change, const char* reason) {
    EconomySupport::LogCurrencyChange(CURRENCY_TYPE, change, _data._hintAmount, reason);
}

void Data::Notify() { EconomySupport::InvokeGuarded(_hintAmountChanged, "HintAmountChanged"); }

void Data::Save() {
    // The placed hint reaches its file before the balance does: the balance's save is ordered after the placed hint's
    // (which is hurried), so a crash between the two writes can leave a placed hint unpaid, never a paid hint
    // unplaced. The save threads keep that order; the main thread does not wait for the disk.
    _inLevelData._placedHints = WritePlacedHints(Map());  // an unreadable text is written as the empty map
    PersistentDataService::SaveData(SAVE_KEY_IN_LEVEL, _inLevelData, DOMAIN);
    // The order is requested only when a hint was placed since the last Save, and it has to stand
    // between the two SaveData calls.
    if (_inLevelChanged) {
        Kovrin::Tamber::Core::PersistentData::SaveInOrder(DOMAIN, PersistentDataService::DefaultDomain);
        _inLevelChanged = false;
    }
    PersistentDataService::SaveData(SAVE_KEY, _data);
}

// Clears the map and its text in memory, leaving the balance alone and writing nothing itself. The
// map becomes empty rather than unset, so Map() does not parse again.
void Data::ResetData() {
    _placedHints = PlacedHintMap{};
    _inLevelData._placedHints = "{}";
}

std::string Data::WritePlacedHints(const PlacedHintMap& map) {
    if (map.empty()) return "{}";
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // JSON keys are text, so cell 3 with letters 0 and 2 becomes {"3":[0,2]}.
    for (const auto& [cell, chars] : map) json[std::to_string(cell)] = chars;
    return json.dump();
}

// All or nothing: one bad key, list or entry gives an empty map instead of a partial one. The
// `false` makes a parse error return a discarded value, which then fails the object test, so no
// exception is thrown.
Data::PlacedHintMap Data::ReadPlacedHints(const std::string& text) {
    if (text.empty() || text == "{}") return {};
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return {};
    PlacedHintMap map;
    for (const auto& [key, value] : json.items()) {
        int cell = 0;
        try {
            std::size_t used = 0;
            cell = std::stoi(key, &used);
            // stoi stops at the first non-digit: "12a" gives 12 with 2 of 3 characters used, and
            // is refused here.
            if (used != key.size()) return {};
        } catch (...) {
            return {};
        }
        if (!value.is_array()) return {};
        std::vector<int>& chars = map[cell];
        for (const auto& entry : value) {
            if (!entry.is_number_integer()) return {};
            chars.push_back(entry.get<int>());
        }
    }
    return map;
}

}  // namespace Lexaline::Gameplay::Hint
