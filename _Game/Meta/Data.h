#pragma once
// The meta progression service: the single owner of the places, the player's chosen place and the pending unlock.
//
// Start (Initialize), in this order: read the configuration "MetaConfig" into the flat place list; read the saved
// record "meta_user_data" in "Meta" ({"cpi": chosen place, "pui": pending unlock}, -1 none; a missing or unreadable
// record is a new player); claim silently a pending unlock of the previous run that was never claimed; decide the current place (the
// saved choice when it is a real place, unlocked and not pending, else the highest unlocked non-pending place, saved);
// publish it to MetaPlaceData. Then it follows LevelCompleted at order 3, after the player's level index advanced:
// the first place (from 1, in list order) whose requirement this completion reached exactly becomes the pending unlock
// (saved, "meta_card_claimed" logged), and nothing else changes until the place popup claims it.
//
// A claim or a choice makes the place current, saves and publishes; MetaPlaceChanged is sent only when the current
// place really changed, while MetaPlaceData::OnPlaceChanged fires at every publication. A claimed place's after-claim
// message is held in memory for the home screen.
//
// A configuration that is missing, unreadable, without a story list or with a story without places is logged as one
// error and replaced by the single placeholder place, so the game still reaches its home screen. Each declared index
// that differs from its position (place or story), a story 0 that is not the lone placeholder place with requirement
// 0, and a requirement below the one before are logged as errors (CheckConfig); such a configuration is still used.
// GetPlace and CurrentPlace answer the placeholder place for an index outside the list, with an error logged.
// Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Meta {

class Data : public MetaContracts::IMetaPlaceProvider,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr int PLACEHOLDER_INDEX = 0;
    static constexpr const char* CONFIG_PATH = MetaContracts::MetaConfigKeys::ResourceName;
    static constexpr const char* SAVE_KEY = MetaContracts::MetaRecordKeys::SaveKey;
    static constexpr const char* DOMAIN = MetaContracts::MetaRecordKeys::Domain;
    static constexpr const char* CARD_CLAIMED_EVENT = "meta_card_claimed";

    struct StoryConfig {
        std::optional<std::vector<std::shared_ptr<MetaContracts::StoryDefinition>>> Stories;
        TAMBER_JSON_RECORD(StoryConfig,
                           TAMBER_JSON_FIELD(Stories, JsonAlias(MetaContracts::MetaConfigKeys::Stories)))
    };
    struct Config {
        std::vector<MetaContracts::PlaceDefinition> Places;
    };
    struct SaveableData {
        int ChosenPlaceIndex = -1;
        int PendingUnlockIndex = -1;
        TAMBER_JSON_RECORD(SaveableData,
                           TAMBER_JSON_FIELD(ChosenPlaceIndex, JsonAlias(MetaContracts::MetaRecordKeys::ChosenPlaceIndex)),
                           TAMBER_JSON_FIELD(PendingUnlockIndex,
                                             JsonAlias(MetaContracts::MetaRecordKeys::PendingUnlockIndex)))
    };

    Data() = default;
    // A configuration of its own instead of the resource (tests and tools): its places answer at once, and Initialize
    // checks and uses it as it would the resource.
    explicit Data(StoryConfig config);

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_playerLevelDataProvider); }
    void Initialize() override;
    void Dismiss() override;

    // The configuration text as stories: none, with the reason, when it is unreadable, has no story list or a story
    // without places.
    static std::optional<StoryConfig> ReadConfig(const std::string& text, std::string& problem);
    // The configuration has a story list, every story a place list, and some place; else false with the reason.
    static bool HasPlaces(const StoryConfig& config, std::string& problem);
    // The single placeholder place in story 0.
    static StoryConfig PlaceholderConfig();
    // The saved record as the start reads it: a missing one, or one that cannot be read as the record (logged as an
    // error), is a new player's.
    static SaveableData ReadSavedRecord();
    // Every broken rule of a readable configuration (see above), as one text each; empty when it is sound.
    static std::vector<std::string> CheckConfig(const StoryConfig& config);

    int CurrentPlaceIndex() const override { return _currentPlaceIndex; }
    int PlaceCount() const override { return static_cast<int>(_config.Places.size()); }
    const MetaContracts::PlaceDefinition& CurrentPlace() const override { return GetPlace(_currentPlaceIndex); }
    const MetaContracts::PlaceDefinition& GetPlace(int index) const override;
    bool IsPlaceUnlocked(int placeIndex) const override;
    int PendingUnlockIndex() const override { return _pendingUnlockIndex; }
    void RefreshPlace() override;
    void SetPlace(int placeIndex) override;
    void ConsumePendingUnlock() override { _pendingUnlockIndex = -1; }
    void ClaimPendingUnlock(int placeIndex) override;
    bool IsPlaceholderActive() const override { return _currentPlaceIndex == PLACEHOLDER_INDEX; }
    int DisplayPlaceCount() const override { return PlaceCount() - 1; }
    int ToDisplayIndex(int placeIndex) const override { return placeIndex - 1; }
    int ToPlaceIndex(int displayIndex) const override { return displayIndex + 1; }
    bool TryGetPendingClaimCommunication(std::string& titleKey, std::string& subtitleKey) const override;
    void ConsumePendingClaimCommunication() override;
    int StoryCount() const override { return static_cast<int>(_stories.size()); }
    int CurrentStoryIndex() const override { return _currentStoryIndex; }
    const MetaContracts::StoryDefinition* GetStory(int storyIndex) const override;
    int GetStoryIndexForPlace(int placeIndex) const override;
    int GetStoryStartPlaceIndex(int storyIndex) const override;
    int GetActiveStoryPlaceCount() const override;
    int ToStoryLocalDisplayIndex(int placeIndex) const override {
        return placeIndex - GetStoryStartPlaceIndex(_currentStoryIndex);
    }
    int FromStoryLocalDisplayIndex(int storyLocalIndex) const override {
        return storyLocalIndex + GetStoryStartPlaceIndex(_currentStoryIndex);
    }
    MetaContracts::StoryProgressData GetStoryProgress(int storyListIndex) const override;
    float CalculateProgressForCompletedLevels(int completedLevels) const override;
    int FindFirstLockedPlaceIndexForCompletedLevels(int completedLevels) const override;
    void AdminSetPendingUnlock(int placeIndex) override;

    // The first place index from 1 that is not unlocked; -1 when every place is.
    int FindFirstLockedPlaceIndex() const;
    const SaveableData& Record() const { return _saveableData; }

private:
    void LoadConfig();
    void Index(const StoryConfig& config);
    void LoadSaveableData();
    void AutoClaimPendingUnlock();
    void DecideCurrentPlace();
    void ApplyCurrentPlace();
    void MakeCurrent(int placeIndex);
    void OnLevelCompleted();
    void SendPlaceChanged();
    void Save();
    int CurrentLevelIndex() const;
    std::vector<int> RequiredLevelCounts() const;

    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;

    std::optional<StoryConfig> _givenConfig;
    Config _config;
    SaveableData _saveableData;
    std::vector<std::shared_ptr<MetaContracts::StoryDefinition>> _stories;
    std::map<int, int> _placeToStoryMap;
    std::vector<int> _storyStartIndices;
    int _currentStoryIndex = 0;
    std::string _pendingClaimCommunicationTitleKey;
    std::string _pendingClaimCommunicationSubtitleKey;
    int _currentPlaceIndex = 0;
    int _pendingUnlockIndex = -1;
};

}  // namespace Lexaline::Meta
