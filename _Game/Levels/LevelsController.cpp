/*
 * Keeps one level set loaded and answers level queries from it. Initialize picks a name, records
 * it, loads the set and only then listens for language, level set and scene changes. Those events
 * lead to SwitchToCurrentLanguageSet, either at once or, by way of _switchPending, when the main
 * menu loads. Queries go through GetLevel, whose pointers lead into the loaded set; replacing the
 * set ends them, so callers must not keep one across a switch.
 */
#include "_Game/Levels/LevelsController.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Runtime/Resources.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/SceneController.h"
#include "_Game/GlobalSignals/Setting/SettingSignals.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Levels {

namespace {

using Kovrin::Quillon::ServiceLocator::ContextExtensions;
using Kovrin::Tamber::Core::RemoteConfigManager;
using Utilities::MyLog;

// A resource name that stays a name: no separators, no dots, nothing that walks out of the resources folder.
bool IsPlainResourceName(std::string_view name) {
    // all_of is true for an empty range, so the empty name has to be refused separately.
    // EN_LevelCollection_5 passes; a slash or a dot anywhere fails the name.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

LevelsController::LevelsController() = default;
LevelsController::~LevelsController() = default;

// Prefers the injected asset and otherwise builds one on first use. The built one is kept, so
// Dismiss detaches from the same object that Initialize attached to.
LanguageLevelsAssetInstaller& LevelsController::Languages() {
    if (_languageLevels) return *_languageLevels;
    if (!_ownLanguageLevels) _ownLanguageLevels = std::make_unique<LanguageLevelsAssetInstaller>();
    return *_ownLanguageLevels;
}

void LevelsController::Initialize() {
    LanguageLevelsAssetInstaller& languages = Languages();
    std::string name;
    if (RemoteConfigManager::FetchStatus.has_value()) {
        name = languages.GetCurrentLanguageLevelSetName();
    } else {
        languages.RegisterFetchListener();
        const std::string& lastPlayed = _playerLevelDataProvider->LastPlayedSetName();
        name = lastPlayed.empty() ? languages.GetCurrentLanguageLevelSetName_Default() : lastPlayed;
    }
    SetLevelCollectionName(name);
    LoadLevelCollectionOrDefault(name);
    // Followed once a set is loaded, so a start that fails leaves nothing behind that calls into this service.
    languages.OnLevelSetChanged.Add(ENGINE_CALLBACK(this, LevelsController, OnLevelSetChanged));
    Engine::SceneManager::SceneLoaded().Add(ENGINE_CALLBACK(this, LevelsController, OnSceneLoaded));
    ContextExtensions::FollowEvent<GlobalSignals::Setting::LanguageChanged>(
        this, ENGINE_CALLBACK(this, LevelsController, OnLanguageChanged), 0);
}

void LevelsController::Dismiss() {
    // A failure to unfollow is swallowed so that the two removals below still run.
    try {
        ContextExtensions::UnfollowEvent<GlobalSignals::Setting::LanguageChanged>(
            this, ENGINE_CALLBACK(this, LevelsController, OnLanguageChanged));
    } catch (...) {
    }
    Languages().OnLevelSetChanged.Remove(ENGINE_CALLBACK(this, LevelsController, OnLevelSetChanged));
    Engine::SceneManager::SceneLoaded().Remove(ENGINE_CALLBACK(this, LevelsController, OnSceneLoaded));
}

void LevelsController::SetLevelCollectionName(const std::string& name) {
    _levelCollectionName = name;
    _playerLevelDataSetter->SetLastPlayedSetName(name);
}

// Expects the caller to have recorded the name already, so only the fallback is recorded here.
// When the name is itself the fallback, it is not tried a second time and the failure throws at
// once.
void LevelsController::LoadLevelCollectionOrDefault(const std::string& name) {
    if (TryLoadLevelCollection(name)) return;
    const std::string fallback = Languages().GetCurrentLanguageLevelSetName_Default();
    if (fallback != name) {
        MyLog::LogWarning("Level collection " + name + " not found in Resources. Falling back to " + fallback + ".");
        SetLevelCollectionName(fallback);
        if (TryLoadLevelCollection(fallback)) return;
    }
    throw std::logic_error("Default level collection " + fallback + " could not be loaded from Resources.");
}

bool LevelsController::TryLoadLevelCollection(const std::string& name) {
    if (!IsPlainResourceName(name)) return false;
    const auto asset = Engine::Resources::LoadText(name);
    if (!asset) return false;
    std::string error;
    std::optional<LevelSet> set = LevelSet::Read(name, asset->text, error);
    if (!set) {
        // An empty error means the text parsed but had no level list; that case is left to the
        // caller's warning or exception.
        if (!error.empty()) MyLog::LogError("Level collection " + name + " could not be parsed: " + error);
        return false;
    }
    // Assigned only after a successful read, so a failed load leaves the former set in place.
    _levelCollection = std::move(set);
    return true;
}

bool LevelsController::SetLevelCollection(const std::string& collectionName, std::string_view levelJson) {
    std::string error;
    std::optional<LevelSet> set = LevelSet::Read(collectionName, levelJson, error);
    if (!set) {
        MyLog::LogError("Level collection " + collectionName + " could not be parsed: " +
                        (error.empty() ? std::string("no level list") : error));
        return false;
    }
    // Tested before anything is recorded, so a refused replacement changes neither the name nor
    // the loaded set.
    if (set->PlayableCount() == 0) {
        MyLog::LogError("Level collection " + collectionName + " holds no playable level; the loaded set stays.");
        return false;
    }
    SetLevelCollectionName(collectionName);
    _levelCollection = std::move(set);
    // The once-per-index warnings belong to one set, so a new set starts with none given.
    _loggedOutOfBounds.clear();
    _loggedNotFound.clear();
    return true;
}

void LevelsController::SwitchToCurrentLanguageSet() {
    const std::string name = Languages().GetCurrentLanguageLevelSetName();
    // After a fallback the stored name is the fallback's, so a set that failed to load still
    // differs here and is tried again at the next switch.
    if (name == _levelCollectionName) return;
    SetLevelCollectionName(name);
    LoadLevelCollectionOrDefault(name);
    _loggedOutOfBounds.clear();
    _loggedNotFound.clear();
}

// Several changes during play fold into one flag. The set name is worked out only at the switch
// itself, so it is the one current at that moment that counts.
void LevelsController::OnLanguageChanged() {
    if (Core::SceneController::IsGameplayScene()) {
        _switchPending = true;
        return;
    }
    _switchPending = false;
    SwitchToCurrentLanguageSet();
}

void LevelsController::OnLevelSetChanged() { OnLanguageChanged(); }

void LevelsController::OnSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode) {
    // Loading a scene other than the main menu leaves the flag set, and the switch keeps waiting.
    if (!_switchPending || scene.name != Core::SceneController::MainMenuSceneName) return;
    // Cleared before the load, which can throw, so a failed switch is not repeated at each later
    // entry into the menu.
    _switchPending = false;
    SwitchToCurrentLanguageSet();
}

const LevelsContracts::Level* LevelsController::GetLevel(int levelIndex) {
    // Starts as out of bounds so that, with no set loaded, an index is reported that way.
    LevelSet::Lookup lookup = LevelSet::Lookup::OutOfBounds;
    const LevelsContracts::Level* level = _levelCollection ? _levelCollection->Find(levelIndex, lookup) : nullptr;
    // insert yields true only for an index not yet recorded, which keeps repeated queries from
    // filling the log.
    if (lookup == LevelSet::Lookup::OutOfBounds && _loggedOutOfBounds.insert(levelIndex).second) {
        MyLog::LogWarning("Level index " + std::to_string(levelIndex) + " is out of bounds");
    } else if (lookup == LevelSet::Lookup::NotFound && _loggedNotFound.insert(levelIndex).second) {
        MyLog::LogWarning("Level " + std::to_string(levelIndex) + " not found");
    }
    return level;
}

// A missing level gives a default BoardSize, so callers have to allow for that value.
BoardSize LevelsController::GetBoardDimension(int levelIndex) {
    const LevelsContracts::Level* level = GetLevel(levelIndex);
    return level ? _levelCollection->SizeOf(*level) : BoardSize{};
}

std::vector<std::string> LevelsController::GetPieces(int levelIndex, int& rowCount, int& columnCount) {
    const LevelsContracts::Level* level = GetLevel(levelIndex);
    const BoardSize size = level ? _levelCollection->SizeOf(*level) : BoardSize{};
    // Both outputs are written even when the level is missing, so the caller's old values do not
    // survive the call.
    rowCount = size.rows;
    columnCount = size.columns;
    return level ? level->GetPieces() : std::vector<std::string>{};
}

int LevelsController::GetInitiallyOpenedPiecesCount(int levelIndex, bool isHardMode) {
    return static_cast<int>(GetInitiallyOpenedPieceIndices(levelIndex, isHardMode).size());
}

// The mode is ignored, so hard mode gets the same opened pieces and, through the count above, the
// same number.
std::vector<int> LevelsController::GetInitiallyOpenedPieceIndices(int levelIndex, bool) {
    const LevelsContracts::Level* level = GetLevel(levelIndex);
    return level ? level->GetInitiallyOpenedPieces() : std::vector<int>{};
}

std::vector<std::vector<int>> LevelsController::GetDeckLayout(int levelIndex) {
    const LevelsContracts::Level* level = GetLevel(levelIndex);
    return level ? level->GetDeckLayout() : std::vector<std::vector<int>>{};
}

// -1 covers both no loaded set and no square board that is large enough.
int LevelsController::GetFirstLevelIndexWithBoardSize(int minRows) {
    return _levelCollection ? _levelCollection->FirstLevelIndexWithBoardSize(minRows) : -1;
}

int LevelsController::GetMaximumLevelIndex() const {
    return _levelCollection ? _levelCollection->MaximumLevelIndex() : 0;
}

}  // namespace Lexaline::Levels
