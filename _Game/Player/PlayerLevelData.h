#pragma once
// The player's level progress, the record "player_level_data" of the domain "Default" ({"l": level index from 1,
// "s": the level set last played}) with the marks "first_9x9_completed" and "first_12x12_completed" (their presence
// is what counts). The record is read once when the service is made and saved after every change.
//
// A win (LevelCompleted, order UPDATE_PLAYER_LEVEL_DATA) marks the first level, writes the board-size mark of the
// level just won, counts the streak after the first 12x12, moves to the next level, raises the SDK's progress count
// (0 -> 2 on the first win, +1 after) and saves. A board size the catalogue cannot give is logged and counts as no
// mark, so the win always advances. A change of the played set deletes the domain "InLevelData" and sends
// ResetInLevelData (the first name stored does not). Main thread.

#include <string>

#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Player {

class PlayerLevelData : public IPlayerLevelDataProvider,
                        public IPlayerLevelDataSetter,
                        public Kovrin::Quillon::ServiceLocator::IInitializable,
                        public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* SaveKey = "player_level_data";
    static constexpr const char* First9x9Key = "first_9x9_completed";
    static constexpr const char* First12x12Key = "first_12x12_completed";
    static constexpr const char* PlayerLevelCrashKey = "player_level";

    struct SaveableData {
        int _currentLevelIndex = 1;
        std::string _lastPlayedSetName;

        TAMBER_JSON_RECORD(SaveableData, TAMBER_JSON_FIELD(_currentLevelIndex, JsonAlias("l")),
                           TAMBER_JSON_FIELD(_lastPlayedSetName, JsonAlias("s")))
    };

    PlayerLevelData();

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_levelDataProvider); }

    void Initialize() override;
    void Dismiss() override;

    int CurrentLevelIndex() const override { return _data._currentLevelIndex; }
    const std::string& LastPlayedSetName() const override { return _data._lastPlayedSetName; }
    bool First9x9Completed() const override;
    bool First12x12Completed() const override;
    bool JustCompletedFirstLevel() const override { return _justCompletedFirstLevel; }
    int LevelStreakAfter12x12() const override;
    void ClearJustCompletedFirstLevel() override { _justCompletedFirstLevel = false; }

    void SetCurrentLevelIndex(int levelIndex) override;
    void SetLastPlayedSetName(const std::string& setName) override;
    void MarkBoardSizesCompletedForLevel(int levelIndex) override;

private:
    void OnLevelCompleted();
    void Save();

    Kovrin::Quillon::ServiceLocator::Lazy<Levels::ILevelDataProvider> _levelDataProvider;
    SaveableData _data;
    bool _justCompletedFirstLevel = false;
    int _sessionLevelStreak = 0;
};

}  // namespace Lexaline::Player
