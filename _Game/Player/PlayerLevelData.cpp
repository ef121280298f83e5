/*
 * Keeps the player's level index and last played set in one saved record, loaded by the
 * constructor and rewritten by each setter that changes it. Between Initialize and Dismiss it
 * follows LevelCompleted, which advances the index. The board-size milestones are separate stored
 * keys whose existence is the flag.
 */
#include "_Game/Player/PlayerLevelData.h"

#include <exception>

#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Player {

namespace {

using Core::PersistentDataService;
using GlobalSignals::Level::LevelCompleted;
using Kovrin::Quillon::ServiceLocator::ContextExtensions;

void SetLevelCrashKey(int levelIndex) {
    Kovrin::Tamber::GameData::Analytics::SetCustomKey(PlayerLevelData::PlayerLevelCrashKey, std::to_string(levelIndex));
}

// Only the key's existence is read, so a flag already stored is not written again.
void MarkOnce(const char* key) {
    if (!PersistentDataService::DataExists(key)) PersistentDataService::SaveData(key, true);
}

}  // namespace

PlayerLevelData::PlayerLevelData() {
    // Without a saved record, _data keeps its default values.
    if (PersistentDataService::DataExists(SaveKey)) _data = PersistentDataService::GetData<SaveableData>(SaveKey);
}

void PlayerLevelData::Initialize() {
    SetLevelCrashKey(_data._currentLevelIndex);
    ContextExtensions::FollowEvent<LevelCompleted>(this, ENGINE_CALLBACK(this, PlayerLevelData, OnLevelCompleted),
                                                   GlobalSignals::Level::LevelCompletedPriorityOrder::UPDATE_PLAYER_LEVEL_DATA);
}

void PlayerLevelData::Dismiss() {
    try {
        ContextExtensions::UnfollowEvent<LevelCompleted>(this,
                                                         ENGINE_CALLBACK(this, PlayerLevelData, OnLevelCompleted));
    } catch (...) {
    }
}

bool PlayerLevelData::First9x9Completed() const { return PersistentDataService::DataExists(First9x9Key); }

bool PlayerLevelData::First12x12Completed() const { return PersistentDataService::DataExists(First12x12Key); }

int PlayerLevelData::LevelStreakAfter12x12() const { return First12x12Completed() ? _sessionLevelStreak : 0; }

void PlayerLevelData::Save() { PersistentDataService::SaveData(SaveKey, _data); }

// Steps before the increment refer to the level just finished; the crash key and the save after it
// use the next one.
void PlayerLevelData::OnLevelCompleted() {
    if (_data._currentLevelIndex == 1) _justCompletedFirstLevel = true;

    Levels::BoardSize size;
    // A failed board-size lookup is logged and the level still counts, so progress does not depend
    // on it.
    try {
        size = _levelDataProvider->GetBoardDimension(_data._currentLevelIndex);
    } catch (const std::exception& failure) {
        Utilities::MyLog::LogError("Board size of level " + std::to_string(_data._currentLevelIndex) +
                                   " unknown: " + failure.what());
    }
    if (size.rows == 9 && size.columns == 9) MarkOnce(First9x9Key);
    if (size.rows == 12 && size.columns == 12) MarkOnce(First12x12Key);
    // Runs after the marking above, so the first 12x12 level itself raises the streak to 1.
    if (First12x12Completed()) ++_sessionLevelStreak;

    ++_data._currentLevelIndex;

    using Kovrin::Tamber::Core::UserData;
    // Progress 0 is lifted to 1 before the increment, so the first completion gives 2; from 5 it
    // gives 6.
    if (UserData::GetProgress() == 0) UserData::SetProgress(1);
    UserData::SetProgress(UserData::GetProgress() + 1);

    SetLevelCrashKey(_data._currentLevelIndex);
    Save();
}

void PlayerLevelData::SetCurrentLevelIndex(int levelIndex) {
    _data._currentLevelIndex = levelIndex;
    SetLevelCrashKey(levelIndex);
    Save();
}

void PlayerLevelData::MarkBoardSizesCompletedForLevel(int levelIndex) {
    for (const auto& [rows, key] : {std::pair{9, First9x9Key}, std::pair{12, First12x12Key}}) {
        const int first = _levelDataProvider->GetFirstLevelIndexWithBoardSize(rows);
        // Strictly below, because the level at levelIndex is not finished yet: if the first 9x9
        // board is level 12, index 12 marks nothing and 13 marks it. Results under 1 are ignored.
        if (first >= 1 && first < levelIndex) MarkOnce(key);
    }
}

void PlayerLevelData::SetLastPlayedSetName(const std::string& setName) {
    if (setName == _data._lastPlayedSetName) return;
    // The first set name ever stored has no earlier set to clear. On a later change the in-level
    // data is deleted before the signal goes out, and the new name is saved last.
    if (!_data._lastPlayedSetName.empty()) {
        PersistentDataService::DeleteDomainData(PersistentDataService::InLevelDataDomain);
        ContextExtensions::SendEvent<GlobalSignals::Level::ResetInLevelData>(this,
                                                                            GlobalSignals::Level::ResetInLevelData{});
    }
    _data._lastPlayedSetName = setName;
    Save();
}

}  // namespace Lexaline::Player
