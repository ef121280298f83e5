#pragma once
// The level catalogue: a project service holding the level set of the current language and answering the puzzle's
// questions about a level by its index (bound as ILevelDataProvider, ILevelDataSetter and ILevelSetDataProvider).
//
// Start: the set name is the current language's (with its remote variant) when the run's remote fetch has finished;
// otherwise the player's last played set, or the language's map entry when there is none, and the fetch listener is
// registered. Loading falls back to the language's map entry and, when that fails too, the start fails. Every name
// the catalogue takes is recorded as the player's last played set (which deletes the level in progress when the set
// changes). Only plain resource names (letters, digits, "_" and "-") are looked up.
//
// Switching: a language change or a variant that becomes known switches to the language's set at once while no level
// is in play; while the gameplay scene is up the switch waits for the next entry into the main menu, so the level on
// screen keeps its set and its saved state. The admin replacement reads and checks the new text into a separate set
// and swaps only when it holds a playable level.
//
// Every set is checked level by level when it is read (LevelSet.h): unplayable levels are skipped with a warning, and
// their indices answer like missing levels. Main thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Engine/Runtime/SceneManager.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/Levels/LanguageLevelsAssetInstaller.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/Levels/LevelSet.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Levels {

class LevelsController : public ILevelDataProvider,
                         public ILevelDataSetter,
                         public ILevelSetDataProvider,
                         public Kovrin::Quillon::ServiceLocator::IInitializable,
                         public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    LevelsController();
    ~LevelsController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in.Optional(_languageLevels);
        in(_playerLevelDataProvider);
        in(_playerLevelDataSetter);
    }

    void Initialize() override;
    void Dismiss() override;

    const std::string& LevelCollectionName() const override { return _levelCollectionName; }
    BoardSize GetBoardDimension(int levelIndex) override;
    std::vector<std::string> GetPieces(int levelIndex, int& rowCount, int& columnCount) override;
    int GetInitiallyOpenedPiecesCount(int levelIndex, bool isHardMode) override;
    std::vector<int> GetInitiallyOpenedPieceIndices(int levelIndex, bool isHardMode) override;
    std::vector<std::vector<int>> GetDeckLayout(int levelIndex) override;
    int GetFirstLevelIndexWithBoardSize(int minRows) override;

    bool SetLevelCollection(const std::string& collectionName, std::string_view levelJson) override;
    int GetMaximumLevelIndex() const override;

    // The level of that index, or null after the once-per-index warning.
    const LevelsContracts::Level* GetLevel(int levelIndex);
    // Whether a set switch waits for the next main-menu entry.
    bool IsSetSwitchPending() const { return _switchPending; }

private:
    LanguageLevelsAssetInstaller& Languages();
    void SetLevelCollectionName(const std::string& name);
    void LoadLevelCollectionOrDefault(const std::string& name);
    bool TryLoadLevelCollection(const std::string& name);
    void SwitchToCurrentLanguageSet();
    void OnLanguageChanged();
    void OnLevelSetChanged();
    void OnSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode mode);

    LanguageLevelsAssetInstaller* _languageLevels = nullptr;
    std::unique_ptr<LanguageLevelsAssetInstaller> _ownLanguageLevels;  // when the context lists no asset
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    Player::IPlayerLevelDataSetter* _playerLevelDataSetter = nullptr;

    std::string _levelCollectionName;
    std::optional<LevelSet> _levelCollection;
    std::unordered_set<int> _loggedOutOfBounds;
    std::unordered_set<int> _loggedNotFound;
    bool _switchPending = false;
};

}  // namespace Lexaline::Levels
