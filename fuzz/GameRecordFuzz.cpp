// libFuzzer entry for the game's configurations and saved records, built once per record with GAME_RECORD_FUZZ set
// to one of the names below. Each input goes through the game's own reader, from where the game takes it: a saved
// record is stored in the persistent data and read back by the service's reader, a configuration is the remote value
// read as the service reads it (the built-in resource goes through the same record reader).
//
//   ProgressiveEventConfig   "progressive_event_weekday_config" read as the event's configuration
//   ProgressiveEventRecord   "ProgressiveEventData" in "Default" read leniently as the event's record
//   DailyQuestConfig         "daily_quest_config" read and normalised as the quests' configuration
//   DailyQuestRecord         "daily_quest_data" in "Default" read leniently as the quests' record
//   MetaRecord               "meta_user_data" in "Meta" read as the meta service's start reads it
//
// Properties, for every one: no text makes the reader fail (a text that is not the record gives the empty record or
// the default configuration); the written record reads back as the same record. Then per record: the event's coin
// display stays within 0 and the wallet's balance for coin rewards of at least 0, and its cycle end reads or is
// none; the quests' configuration keeps no missing tier and at most the popup's rows of quests a day, and normalising
// again changes nothing; the quests' record agrees with its own structure check.

#include <climits>
#include <string>

#include "Tamber/Json/TamberJson.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Economy/EconomySupport.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/GameFuzzSupport.h"

#define GAME_RECORD_ProgressiveEventConfig 1
#define GAME_RECORD_ProgressiveEventRecord 2
#define GAME_RECORD_DailyQuestConfig 3
#define GAME_RECORD_DailyQuestRecord 4
#define GAME_RECORD_MetaRecord 5
#define GAME_RECORD_KIND_(name) GAME_RECORD_##name
#define GAME_RECORD_KIND(name) GAME_RECORD_KIND_(name)
#define GAME_RECORD GAME_RECORD_KIND(GAME_RECORD_FUZZ)

#if GAME_RECORD == GAME_RECORD_ProgressiveEventConfig || GAME_RECORD == GAME_RECORD_ProgressiveEventRecord
#include "_Game/ProgressiveEvent/CycleEndText.h"
#include "_Game/ProgressiveEvent/Data.h"
#elif GAME_RECORD == GAME_RECORD_DailyQuestConfig || GAME_RECORD == GAME_RECORD_DailyQuestRecord
#include "_Game/DailyQuest/Controller.h"
#elif GAME_RECORD == GAME_RECORD_MetaRecord
#include "_Game/Meta/Data.h"
#else
#error "GAME_RECORD_FUZZ names no record"
#endif

namespace {

using Kovrin::Tamber::Core::RemoteConfigManager;
using Kovrin::Tamber::Tools::TamberJson;
using Lexaline::Core::PersistentDataService;
using Lexaline::Economy::EconomySupport;

template <class T>
void CheckRoundTrip(const T& record, const char* what) {
    const std::string written = TamberJson::Serialize(record);
    T again;
    try {
        again = TamberJson::Deserialize<T>(written);
    } catch (const std::exception& failure) {
        Fail(std::string("the written ") + what + " does not read back: " + failure.what());
    }
    if (TamberJson::Serialize(again) != written)
        Fail(std::string("the written ") + what + " reads back as another one");
}

// The remote value `key` set to `text` after the run's fetch, read as the service reads it.
template <class T>
T ReadRemote(std::string_view key, std::string_view text, const T& fallback) {
    RemoteConfigManager::Values.clear();
    RemoteConfigManager::Values[std::string(key)] = std::string(text);
    return RemoteConfigManager::GetJsonClass<T>(key, fallback);
}

// The stored record `key` in `domain` set to the text, then read by `read` (the service's reader), which must not
// fail; a record read is checked to read back as itself.
template <class T, class Read>
T StoreAndRead(const char* key, std::string_view text, std::string_view domain, Read read) {
    Kovrin::Tamber::Core::PersistentData::Set(key, std::string(text), domain);
    T record;
    try {
        record = read();
    } catch (const std::exception& failure) {
        Fail(std::string("the service's reading of its record failed: ") + failure.what());
    }
    CheckRoundTrip(record, "record");
    return record;
}

// The economy's lenient reader of a saved record in "Default".
template <class T>
T StoreAndReadLeniently(const char* key, std::string_view text) {
    const auto domain = PersistentDataService::DefaultDomain;
    return StoreAndRead<T>(key, text, domain, [key, domain] { return EconomySupport::ReadRecord<T>(key, domain); });
}

#if GAME_RECORD == GAME_RECORD_ProgressiveEventConfig || GAME_RECORD == GAME_RECORD_ProgressiveEventRecord
namespace Event = Lexaline::ProgressiveEvent;

// The event's state as the coin bar asks it: the configuration's ladder and the record's indices.
class EventState : public Event::Contracts::IProgressiveEventData {
public:
    EventState(const Event::Data::Config& config, const Event::Data::SaveableData& record)
        : _config(config), _record(record) {}
    bool IsEnabled() const override { return _config.enable; }
    bool IsUnlocked() const override { return true; }
    bool IsActive() const override { return true; }
    bool IsAllComplete() const override { return _record._allMissionsComplete; }
    int CurrentProgress() const override { return _record._currentProgress; }
    int CurrentMissionIndex() const override { return _record._currentMissionIndex; }
    Engine::DateTime CycleEndTime() const override { return {}; }
    const Event::Contracts::MissionList& Missions() const override {
        return _config.missions ? *_config.missions : _none;
    }
    int LastDisplayedProgress() const override { return _record._lastDisplayedProgress; }
    int LastDisplayedMissionIndex() const override { return _record._lastDisplayedMissionIndex; }
    void UpdateLastDisplayedState(int, int) override {}
    Engine::Notification<>& OnProgressChanged() override { return _notice; }
    Engine::Notification<>& OnCycleReset() override { return _notice; }
    Engine::Notification<>& OnDisplayedStateChanged() override { return _notice; }
    void EvaluateCycle() override {}
    void AdminResetAll() override {}
    void AdminAddProgress(int) override {}
    void AdminSetMissionIndex(int) override {}
    void AdminCompleteCurrentMission() override {}
    void AdminCompleteAllMissions() override {}

private:
    const Event::Data::Config& _config;
    const Event::Data::SaveableData& _record;
    Event::Contracts::MissionList _none;
    Engine::Notification<> _notice;
};

void CheckCoinDisplay(const Event::Data::Config& config, const Event::Data::SaveableData& record) {
    bool coinsAtLeastZero = true;
    if (config.missions) {
        for (const auto& mission : *config.missions) {
            if (mission && mission->reward && mission->reward->amount < 0) coinsAtLeastZero = false;
        }
    }
    const EventState state(config, record);
    for (const int balance : {0, 1, 250, INT_MAX}) {
        const int shown = Event::ProgressiveEventCoinDisplayCalculator::CalculateDisplayedCoinAmount(balance, &state);
        if (shown < 0) Fail("the coin bar shows a negative balance");
        if (coinsAtLeastZero && shown > balance) Fail("the coin bar shows more coins than the wallet holds");
    }
}
#endif

#if GAME_RECORD == GAME_RECORD_DailyQuestConfig
using Lexaline::DailyQuest::Controller;

void CheckNormalised(const std::optional<Lexaline::DailyQuest::Contracts::QuestList>& quests, const char* where) {
    if (!quests) Fail(std::string("a normalised configuration has no ") + where);
    int present = 0;
    for (const auto& quest : *quests) {
        if (!quest) continue;
        ++present;
        if (quest->levels) {
            for (const auto& tier : *quest->levels) {
                if (!tier) Fail(std::string("a missing tier was kept in ") + where);
            }
        }
    }
    if (present > Lexaline::DailyQuest::Contracts::QUEST_ROW_SLOTS) {
        Fail(std::string("more quests than the popup's rows were kept in ") + where);
    }
}
#endif

}  // namespace

LEXALINE_FUZZ_ENTRY(text) {
    static FuzzGame::Device& device = FuzzGame::Device::Instance();
    (void)device;
    RemoteConfigManager::FetchStatus = true;
#if GAME_RECORD == GAME_RECORD_ProgressiveEventConfig
    using Lexaline::ProgressiveEvent::Data;
    Data::Config config;
    try {
        config = ReadRemote<Data::Config>(Kovrin::Tamber::Core::RC::progressive_event_weekday_config.Key(), text,
                                          Data::FallbackConfig());
    } catch (const std::exception& failure) {
        Fail(std::string("the remote configuration reader failed: ") + failure.what());
    }
    CheckRoundTrip(config, "configuration");
    CheckCoinDisplay(config, Data::SaveableData{});
    Data::SaveableData reached;
    reached._currentMissionIndex = INT_MAX;
    CheckCoinDisplay(config, reached);
    reached._allMissionsComplete = true;
    reached._lastDisplayedMissionIndex = -1;
    CheckCoinDisplay(config, reached);
#elif GAME_RECORD == GAME_RECORD_ProgressiveEventRecord
    using Lexaline::ProgressiveEvent::Data;
    const auto record = StoreAndReadLeniently<Data::SaveableData>(Data::SAVE_KEY, text);
    const std::string end = record._cycleEndDate.value_or("");
    (void)Lexaline::ProgressiveEvent::CycleEndText::ReadStored(end);
    (void)Lexaline::ProgressiveEvent::CycleEndText::IsWeekendEnd(end);
    Data::Config config = Data::FallbackConfig();
    using Lexaline::ProgressiveEvent::Contracts::ProgressiveEventMission;
    using Lexaline::ProgressiveEvent::Contracts::ProgressiveReward;
    config.missions->push_back(ProgressiveEventMission{3, ProgressiveReward{2, 40}});
    config.missions->push_back(std::nullopt);
    config.missions->push_back(ProgressiveEventMission{5, ProgressiveReward{2, 60}});
    CheckCoinDisplay(config, record);
#elif GAME_RECORD == GAME_RECORD_DailyQuestConfig
    static const Controller::Config local = Controller::NormalizeConfig(std::nullopt, nullptr);
    Controller::Config config;
    try {
        config = Controller::NormalizeConfig(
            ReadRemote<Controller::Config>(Kovrin::Tamber::Core::RC::daily_quest_config.Key(), text, local), &local);
    } catch (const std::exception& failure) {
        Fail(std::string("the remote configuration reader failed: ") + failure.what());
    }
    CheckNormalised(config.defaultQuests, "the default quests");
    if (!config.defaultAllCompleteRewards || !config.questsByDay) Fail("a normalised configuration lacks a list");
    for (const auto& block : *config.questsByDay) {
        if (block && block->quests) CheckNormalised(block->quests, "a day's quests");  // none: the defaults serve
    }
    CheckRoundTrip(config, "configuration");
    const std::string written = TamberJson::Serialize(config);
    if (TamberJson::Serialize(Controller::NormalizeConfig(config, nullptr)) != written) {
        Fail("normalising a normalised configuration changed it");
    }
#elif GAME_RECORD == GAME_RECORD_DailyQuestRecord
    using Lexaline::DailyQuest::Controller;
    const auto record = StoreAndReadLeniently<Controller::SaveableData>(Controller::SAVE_KEY, text);
    const bool valid = record.IsSaveStructureValid();
    if (valid) {
        const std::size_t n = record.ActiveQuests->size();
        if (n == 0 || record.QuestTypes->size() != n || record.Levels->size() != n || record.Progress->size() != n ||
            record.LastSeenProgress->size() != n) {
            Fail("a record passes the structure check with lists of other lengths");
        }
    }
#elif GAME_RECORD == GAME_RECORD_MetaRecord
    using Lexaline::Meta::Data;
    (void)StoreAndRead<Data::SaveableData>(Data::SAVE_KEY, text, Data::DOMAIN, [] { return Data::ReadSavedRecord(); });
#endif
}
