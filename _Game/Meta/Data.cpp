/*
 * Tracks which meta place the player is in: it flattens the configured stories into one list of
 * places, decides the current place from the saved record and the player's level, and publishes it
 * through the static MetaPlaceData. The configuration must be loaded before the saved record is
 * used, since saved indexes are checked against the place list. Completing a level only marks a
 * place as pending; a claim, or the next start, makes it current. A change of place after the
 * start is announced with MetaPlaceChanged.
 */
#include "_Game/Meta/Data.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Resources.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/Meta/MetaProgress.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Meta {

using Core::PersistentDataService;
using Kovrin::Quillon::ServiceLocator::ContextExtensions;
using MetaContracts::MetaPlaceData;
using MetaContracts::PlaceDefinition;
using MetaContracts::StoryDefinition;
using MetaContracts::StoryProgressData;

namespace {

constexpr const char* Prefix = "[Meta] ";

// A static object, so that GetPlace can return a valid reference even when the place list is
// empty.
const PlaceDefinition& NoPlace() {
    static const PlaceDefinition none;
    return none;
}

}  // namespace

// Indexes the configuration at once, so place and story questions can be answered before
// Initialize. It reads the member because the parameter has already been moved from. LoadConfig
// later checks the same configuration and indexes it again.
Data::Data(StoryConfig config) : _givenConfig(std::move(config)) { Index(*_givenConfig); }

// --- configuration -------------------------------------------------------------------------------------------------

std::optional<Data::StoryConfig> Data::ReadConfig(const std::string& text, std::string& problem) {
    StoryConfig config;
    try {
        config = Kovrin::Tamber::Tools::TamberJson::Deserialize<StoryConfig>(text);
    } catch (const std::exception& failure) {
        problem = std::string("cannot be read (") + failure.what() + ")";
        return std::nullopt;
    }
    if (!HasPlaces(config, problem)) return std::nullopt;
    return config;
}

// `problem` is written only on failure, as the end of the sentence LoadConfig logs. One story
// without a place list rejects the whole configuration, while an empty list passes as long as some
// story has a place. Null place entries count here; Index replaces them with default ones.
bool Data::HasPlaces(const StoryConfig& config, std::string& problem) {
    if (!config.Stories) {
        problem = "has no story list";
        return false;
    }
    int places = 0;
    for (std::size_t s = 0; s < config.Stories->size(); ++s) {
        const auto& story = (*config.Stories)[s];
        if (!story || !story->Places) {
            problem = "has a story without places (story " + std::to_string(s) + ")";
            return false;
        }
        places += static_cast<int>(story->Places->size());
    }
    if (places == 0) {
        problem = "has no places";
        return false;
    }
    return true;
}

Data::StoryConfig Data::PlaceholderConfig() {
    auto story = std::make_shared<StoryDefinition>();
    story->Places.emplace();
    story->Places->push_back(std::make_shared<PlaceDefinition>());
    StoryConfig config;
    config.Stories.emplace();
    config.Stories->push_back(std::move(story));
    return config;
}

// Lists inconsistencies that LoadConfig logs without rejecting the configuration. `placeIndex`
// runs on across stories, so after a first story of 1 place, a second one of 3 must declare 1, 2
// and 3. A null place still uses up its number.
std::vector<std::string> Data::CheckConfig(const StoryConfig& config) {
    std::vector<std::string> problems;
    if (!config.Stories) return problems;
    int placeIndex = 0;
    int previousRequirement = 0;
    for (std::size_t s = 0; s < config.Stories->size(); ++s) {
        const auto& story = (*config.Stories)[s];
        if (!story) {
            problems.push_back("story " + std::to_string(s) + " is empty");
            continue;
        }
        if (story->Index != static_cast<int>(s)) {
            problems.push_back("story " + std::to_string(s) + " declares index " + std::to_string(story->Index));
        }
        const std::size_t count = story->Places ? story->Places->size() : 0;
        if (s == 0 && count != 1) {
            problems.push_back("story 0 holds " + std::to_string(count) + " places instead of the placeholder alone");
        }
        for (std::size_t p = 0; p < count; ++p, ++placeIndex) {
            const auto& place = (*story->Places)[p];
            const std::string name = "place " + std::to_string(placeIndex);
            if (!place) {
                problems.push_back(name + " is empty");
                continue;
            }
            if (place->Index != placeIndex) {
                problems.push_back(name + " declares index " + std::to_string(place->Index));
            }
            if (placeIndex == PLACEHOLDER_INDEX && place->RequiredLevelCount != 0) {
                problems.push_back(name + " (the placeholder) requires " + std::to_string(place->RequiredLevelCount) +
                                   " levels instead of 0");
            }
            if (placeIndex > 0 && place->RequiredLevelCount < previousRequirement) {
                problems.push_back(name + " requires " + std::to_string(place->RequiredLevelCount) +
                                   " levels, fewer than the place before (" + std::to_string(previousRequirement) +
                                   ")");
            }
            // Each place is compared with its predecessor, not with the highest requirement so
            // far: 0, 5, 3, 4 reports only the place requiring 3. Equal requirements pass.
            previousRequirement = place->RequiredLevelCount;
        }
    }
    return problems;
}

void Data::LoadConfig() {
    std::optional<StoryConfig> config;
    std::string problem;
    // A configuration given to the constructor replaces the resource altogether: when it has no
    // usable places, the placeholder is used and the resource is not tried.
    if (_givenConfig) {
        if (HasPlaces(*_givenConfig, problem)) config = _givenConfig;
    } else if (const auto text = Engine::Resources::LoadText(CONFIG_PATH)) {
        config = ReadConfig(text->text, problem);
    } else {
        problem = "is missing";
    }
    if (!config) {
        Engine::Debug::LogError(Prefix + std::string("the configuration \"") + CONFIG_PATH + "\" " + problem +
                                "; only the placeholder place is used");
        config = PlaceholderConfig();
    }
    for (const std::string& broken : CheckConfig(*config)) {
        Engine::Debug::LogError(Prefix + std::string("the configuration \"") + CONFIG_PATH + "\": " + broken);
    }
    Index(*config);
}

void Data::Index(const StoryConfig& config) {
    _stories.clear();
    _placeToStoryMap.clear();
    _storyStartIndices.clear();
    _config.Places.clear();
    if (!config.Stories) return;
    for (std::size_t s = 0; s < config.Stories->size(); ++s) {
        const auto& story = (*config.Stories)[s];
        // A null story becomes an empty definition, so that positions in _stories and
        // _storyStartIndices stay equal to the configured story positions.
        _stories.push_back(story ? story : std::make_shared<StoryDefinition>());
        // Read before this story's places are added, so the count so far is the position of its
        // first place: stories of 1, 4 and 3 places start at 0, 1 and 5.
        _storyStartIndices.push_back(PlaceCount());
        if (!story || !story->Places) continue;
        for (const auto& place : *story->Places) {
            const PlaceDefinition entry = place ? *place : PlaceDefinition{};
            // The key is the index the place declares, while GetStoryIndexForPlace is asked with
            // list positions; the two agree as long as CheckConfig reports no index mismatch.
            _placeToStoryMap[entry.Index] = static_cast<int>(s);
            _config.Places.push_back(entry);
        }
    }
}

// --- start ---------------------------------------------------------------------------------------------------------

void Data::Initialize() {
    LoadConfig();
    LoadSaveableData();
    // The pending claim is settled before the decision because it writes ChosenPlaceIndex, which
    // DecideCurrentPlace reads next. The level event is followed last, once the state its handler
    // uses is in place.
    AutoClaimPendingUnlock();
    DecideCurrentPlace();
    ApplyCurrentPlace();
    ContextExtensions::FollowEvent<GlobalSignals::Level::LevelCompleted>(
        this, ENGINE_CALLBACK(this, Data, OnLevelCompleted),
        GlobalSignals::Level::LevelCompletedPriorityOrder::MARK_HINT_TUTORIAL_COMPLETE);
}

// Unfollows with the same callback that Initialize registered. Exceptions are swallowed so that
// they do not leave Dismiss.
void Data::Dismiss() {
    try {
        ContextExtensions::UnfollowEvent<GlobalSignals::Level::LevelCompleted>(
            this, ENGINE_CALLBACK(this, Data, OnLevelCompleted));
    } catch (...) {
    }
}

// A missing or unreadable record yields a default one, so the start can go on. The stored data is
// not touched here, but the next Save() overwrites it.
Data::SaveableData Data::ReadSavedRecord() {
    if (!PersistentDataService::DataExists(SAVE_KEY, DOMAIN)) return {};
    try {
        return PersistentDataService::GetData<SaveableData>(SAVE_KEY, DOMAIN);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(Prefix + std::string("the saved record \"") + SAVE_KEY + "\" cannot be read (" +
                                failure.what() + "); a new record is used");
        return {};
    }
}

void Data::LoadSaveableData() { _saveableData = ReadSavedRecord(); }

// Finishes an unlock that was still unclaimed when the record was last saved. Unlike
// ClaimPendingUnlock it sets no communication keys and sends no event; Initialize publishes the
// outcome through ApplyCurrentPlace. An index outside the place list leaves the record as it is.
void Data::AutoClaimPendingUnlock() {
    const int pending = _saveableData.PendingUnlockIndex;
    if (pending < 0 || pending >= PlaceCount()) return;
    MakeCurrent(pending);
    _saveableData.ChosenPlaceIndex = pending;
    _saveableData.PendingUnlockIndex = -1;
    _pendingUnlockIndex = -1;
    Save();
}

// Keeps the saved choice when it is an unlocked place that is not waiting for its claim; otherwise
// takes the last unlocked place in the list and saves it as the new choice. A saved 0 does not
// count as a choice, so a player on the placeholder is placed anew on each call.
void Data::DecideCurrentPlace() {
    const int chosen = _saveableData.ChosenPlaceIndex;
    if (chosen >= 1 && chosen < PlaceCount() && IsPlaceUnlocked(chosen) && chosen != _pendingUnlockIndex) {
        MakeCurrent(chosen);
        return;
    }
    int current = PLACEHOLDER_INDEX;
    for (int i = PlaceCount() - 1; i >= 0; --i) {
        // The pending place is passed over so that it does not become current before its claim.
        // With requirements 0, 5 and 10, level index 11 and place 2 pending, the loop skips 2 and
        // stops at 1, since 5 < 11.
        if (i != _pendingUnlockIndex && GetPlace(i).RequiredLevelCount < CurrentLevelIndex()) {
            current = i;
            break;
        }
    }
    MakeCurrent(current);
    _saveableData.ChosenPlaceIndex = current;
    Save();
}

// Place and story are set together because ApplyCurrentPlace and the story questions expect them
// to match. A place missing from the map counts as story 0.
void Data::MakeCurrent(int placeIndex) {
    _currentPlaceIndex = placeIndex;
    _currentStoryIndex = GetStoryIndexForPlace(placeIndex);
}

void Data::ApplyCurrentPlace() {
    const PlaceDefinition& place = CurrentPlace();
    // The current level is not completed yet, so the completed count is its index minus one.
    MetaPlaceData::SetCurrentPlace(place.Index, place.LocalizationKey, place.DescriptionLocalizationKey,
                                   place.BackgroundName, place.FrameName, place.Palette, _currentStoryIndex,
                                   _currentPlaceIndex == PLACEHOLDER_INDEX,
                                   CalculateProgressForCompletedLevels(CurrentLevelIndex() - 1),
                                   place.AfterClaimCommunicationTitleLocalizationKey,
                                   place.AfterClaimCommunicationDescriptionLocalizationKey);
}

void Data::RefreshPlace() {
    const int before = _currentPlaceIndex;
    DecideCurrentPlace();
    ApplyCurrentPlace();
    // Sent after ApplyCurrentPlace, so that followers reading MetaPlaceData find the new place
    // there.
    if (_currentPlaceIndex != before) SendPlaceChanged();
}

// --- completion, claim, choice -------------------------------------------------------------------------------------

void Data::OnLevelCompleted() {
    // The level index is taken as already moved on to the next level: index 11 means 10 levels
    // completed.
    const int completed = CurrentLevelIndex() - 1;
    for (int i = 1; i < PlaceCount(); ++i) {
        // Equality instead of a threshold: a place is marked when its requirement is reached, not
        // again after every later level. When several places share the requirement, the first in
        // the list is taken.
        if (GetPlace(i).RequiredLevelCount != completed) continue;
        const StoryDefinition* from = GetStory(_currentStoryIndex);
        const StoryDefinition* to = GetStory(GetStoryIndexForPlace(i));
        const int fromPlace = _currentPlaceIndex >= 0 && _currentPlaceIndex < PlaceCount() ? CurrentPlace().Index : -1;
        Kovrin::Tamber::GameData::Analytics::LogEvent(
            CARD_CLAIMED_EVENT, {{"from_story_index", from ? from->Index : -1},
                                 {"from_place_index", fromPlace},
                                 {"to_story_index", to ? to->Index : -1},
                                 {"to_place_index", GetPlace(i).Index}});
        // Held in memory, where DecideCurrentPlace excludes it, and in the record, so that
        // AutoClaimPendingUnlock can finish the claim after a restart. The current place does not
        // change yet.
        _pendingUnlockIndex = i;
        _saveableData.PendingUnlockIndex = i;
        Save();
        return;
    }
}

// Makes the given place current and clears the pending mark, whichever place was pending. The
// placeholder and indexes outside the list are ignored.
void Data::ClaimPendingUnlock(int placeIndex) {
    if (placeIndex <= 0 || placeIndex >= PlaceCount()) return;
    const int before = _currentPlaceIndex;
    MakeCurrent(placeIndex);
    _saveableData.ChosenPlaceIndex = placeIndex;
    _saveableData.PendingUnlockIndex = -1;
    _pendingUnlockIndex = -1;
    const PlaceDefinition& place = GetPlace(placeIndex);
    // Both keys are needed for a message. A place that lacks one leaves the keys of an earlier,
    // unconsumed claim as they were.
    if (!place.AfterClaimCommunicationTitleLocalizationKey.empty() &&
        !place.AfterClaimCommunicationDescriptionLocalizationKey.empty()) {
        _pendingClaimCommunicationTitleKey = place.AfterClaimCommunicationTitleLocalizationKey;
        _pendingClaimCommunicationSubtitleKey = place.AfterClaimCommunicationDescriptionLocalizationKey;
    }
    Save();
    ApplyCurrentPlace();
    if (_currentPlaceIndex != before) SendPlaceChanged();
}

// Asking for the current place does nothing, so it causes neither a save nor an event. A pending
// unlock stays pending. The level requirement is not applied here but the next time
// DecideCurrentPlace runs.
void Data::SetPlace(int placeIndex) {
    if (placeIndex <= 0 || placeIndex >= PlaceCount() || placeIndex == _currentPlaceIndex) return;
    MakeCurrent(placeIndex);
    _saveableData.ChosenPlaceIndex = placeIndex;
    Save();
    ApplyCurrentPlace();
    SendPlaceChanged();
}

// The index is stored as given, and its range is checked at the next start by
// AutoClaimPendingUnlock. Passing -1 clears the mark.
void Data::AdminSetPendingUnlock(int placeIndex) {
    _pendingUnlockIndex = placeIndex;
    _saveableData.PendingUnlockIndex = placeIndex;
    Save();
}

// The new place is already saved and published when this runs, so a failed send is logged and the
// change stands.
void Data::SendPlaceChanged() {
    try {
        ContextExtensions::SendEvent<GlobalSignals::Meta::MetaPlaceChanged>(this,
                                                                            GlobalSignals::Meta::MetaPlaceChanged{});
    } catch (const std::exception& failure) {
        Engine::Debug::LogWarning(Prefix + std::string("MetaPlaceChanged could not be sent: ") + failure.what());
    }
}

void Data::Save() { PersistentDataService::SaveData(SAVE_KEY, _saveableData, DOMAIN); }

// Reading does not clear the keys: the answer stays the same until
// ConsumePendingClaimCommunication is called or another claim replaces them.
bool Data::TryGetPendingClaimCommunication(std::string& titleKey, std::string& subtitleKey) const {
    if (_pendingClaimCommunicationTitleKey.empty() || _pendingClaimCommunicationSubtitleKey.empty()) {
        titleKey.clear();
        subtitleKey.clear();
        return false;
    }
    titleKey = _pendingClaimCommunicationTitleKey;
    subtitleKey = _pendingClaimCommunicationSubtitleKey;
    return true;
}

void Data::ConsumePendingClaimCommunication() {
    _pendingClaimCommunicationTitleKey.clear();
    _pendingClaimCommunicationSubtitleKey.clear();
}

// --- questions -----------------------------------------------------------------------------------------------------

int Data::CurrentLevelIndex() const { return _playerLevelDataProvider ? _playerLevelDataProvider->CurrentLevelIndex() : 1; }

const PlaceDefinition& Data::GetPlace(int index) const {
    if (index >= 0 && index < PlaceCount()) return _config.Places[static_cast<std::size_t>(index)];
    Engine::Debug::LogError(Prefix + std::string("no place ") + std::to_string(index) + " among " +
                            std::to_string(PlaceCount()) + "; the placeholder place answers");
    // An invalid index still gets a usable reference. References into the place list last only
    // until Index rebuilds it, so callers should not keep them.
    return PlaceCount() > 0 ? _config.Places.front() : NoPlace();
}

// A requirement of N is met once N levels are completed: for 10, level index 10 is still locked
// and 11 unlocks it. Checking the range first keeps an invalid index from logging an error in
// GetPlace.
bool Data::IsPlaceUnlocked(int placeIndex) const {
    if (placeIndex < 0 || placeIndex >= PlaceCount()) return false;
    return GetPlace(placeIndex).RequiredLevelCount < CurrentLevelIndex();
}

// The pointer is borrowed from _stories, so it should not be kept across a new Index call.
const StoryDefinition* Data::GetStory(int storyIndex) const {
    if (storyIndex < 0 || storyIndex >= StoryCount()) return nullptr;
    return _stories[static_cast<std::size_t>(storyIndex)].get();
}

int Data::GetStoryIndexForPlace(int placeIndex) const {
    const auto it = _placeToStoryMap.find(placeIndex);
    return it == _placeToStoryMap.end() ? 0 : it->second;
}

int Data::GetStoryStartPlaceIndex(int storyIndex) const {
    if (storyIndex < 0 || storyIndex >= static_cast<int>(_storyStartIndices.size())) return 0;
    return _storyStartIndices[static_cast<std::size_t>(storyIndex)];
}

int Data::GetActiveStoryPlaceCount() const {
    const StoryDefinition* story = GetStory(_currentStoryIndex);
    return story && story->Places ? static_cast<int>(story->Places->size()) : 0;
}

StoryProgressData Data::GetStoryProgress(int storyListIndex) const {
    const StoryDefinition* story = GetStory(storyListIndex);
    if (!story) return {};
    StoryProgressData progress;
    progress.StoryListIndex = storyListIndex;
    progress.Story = story;
    progress.FirstPlaceIndex = GetStoryStartPlaceIndex(storyListIndex);
    progress.TotalPlaceCount = story->Places ? static_cast<int>(story->Places->size()) : 0;
    // Counts every unlocked place of the story by its position in the flat list. For a story
    // starting at 1 with 4 places, of which 1 to 3 are unlocked, the progress is 3 / 4 = 0.75.
    for (int i = 0; i < progress.TotalPlaceCount; ++i) {
        if (IsPlaceUnlocked(progress.FirstPlaceIndex + i)) ++progress.UnlockedPlaceCount;
    }
    progress.NormalizedProgress = progress.TotalPlaceCount < 1 ? 0.0f
                                                               : static_cast<float>(progress.UnlockedPlaceCount) /
                                                                     static_cast<float>(progress.TotalPlaceCount);
    // The first place stands for the whole story, which relies on requirements that do not fall
    // along the list.
    progress.IsLocked = !IsPlaceUnlocked(progress.FirstPlaceIndex);
    progress.IsCompleted = progress.UnlockedPlaceCount == progress.TotalPlaceCount;
    return progress;
}

// Keeps the list order, so a position in the result is a place index for the MetaProgress
// calculations.
std::vector<int> Data::RequiredLevelCounts() const {
    std::vector<int> counts;
    counts.reserve(_config.Places.size());
    for (const PlaceDefinition& place : _config.Places) counts.push_back(place.RequiredLevelCount);
    return counts;
}

float Data::CalculateProgressForCompletedLevels(int completedLevels) const {
    return MetaProgress::CalculateProgressForCompletedLevels(RequiredLevelCounts(), completedLevels);
}

int Data::FindFirstLockedPlaceIndexForCompletedLevels(int completedLevels) const {
    return MetaProgress::FindFirstLockedPlaceIndexForCompletedLevels(RequiredLevelCounts(), completedLevels);
}

// Starts at 1 because the placeholder is not a place to be reached; -1 means that no later place
// is locked.
int Data::FindFirstLockedPlaceIndex() const {
    for (int i = 1; i < PlaceCount(); ++i) {
        if (!IsPlaceUnlocked(i)) return i;
    }
    return -1;
}

}  // namespace Lexaline::Meta
