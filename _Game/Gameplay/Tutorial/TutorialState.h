#pragma once
// The first level's state and words.
//
// TutorialStateProvider holds the forced order of the level set being played ("TutorialForcedMovesConfig", remote
// "ftue_tutorial_forced_moves": level-set name -> solution indices; a set without an entry gets [0, 1]) and the step.
// The order is chosen once, at Initialize; a remote record arriving later only changes the map the next scene reads.
// The order is checked against the level when it is chosen: entries naming a piece that starts on the board, or no
// piece of the level, are dropped (such an order could never be completed and would keep a new player on the first
// level for ever); when nothing is left the first two deck pieces are the order, and with no deck piece at all the
// tutorial is complete from the start.
// The tutorial belongs to the first level (TUTORIAL_LEVEL_INDEX): on any other current level it is complete from the
// start, with no order. The scene's tutorial services are chosen by the progress count, which only a win raises; a
// level change without a win (the admin rows, for one) leaves that count where it was, and the next level must still
// open without the first level's banner, dimming and ripple.
//
// TutorialWordProvider holds the two words per level set ("TutorialWordsConfig", remote "ftue_tutorial_words":
// level-set name -> texts), defaulting to the quoted words "word" and "puzzle".
//
// Missing resources give empty maps; a missing or unreadable remote record leaves the local map. Main thread.

#include <map>
#include <string>
#include <vector>

#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/GameplayContracts/ITutorialStateProvider.h"
#include "_Game/GameplayContracts/ITutorialWordProvider.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Gameplay::Tutorial {

class TutorialStateProvider : public GameplayContracts::ITutorialStateProvider,
                              public Kovrin::Quillon::ServiceLocator::IInitializable,
                              public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    using OrderMap = std::map<std::string, std::vector<int>>;
    static constexpr const char* CONFIG_PATH = "TutorialForcedMovesConfig";
    static constexpr int TUTORIAL_LEVEL_INDEX = 1;
    static const std::vector<int>& DEFAULT_PLACEMENT_ORDER();

    ~TutorialStateProvider() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_playerLevelDataProvider);
        in.Optional(_levelDataProvider);
    }
    // For use outside a context.
    void Use(Player::IPlayerLevelDataProvider* player, Levels::ILevelDataProvider* levels) {
        _playerLevelDataProvider = player;
        _levelDataProvider = levels;
    }

    void Initialize() override;
    void Dismiss() override;

    bool IsTutorialActive() const override { return !_isTutorialComplete; }
    int CurrentRequiredSolutionIndex() const override;
    int CurrentTutorialStep() const override { return _currentTutorialStep; }
    void AdvanceStep() override;
    bool IsCorrectPlacement(int solutionIndex, int boardCellIndex) const override;

    const std::vector<int>& CurrentPlacementOrder() const { return _currentPlacementOrder; }
    std::vector<int> GetPlacementOrderForLevelSet(const std::string& name) const;

private:
    void ReadConfig();
    void OnFetchComplete();
    void SetupTutorial();
    std::vector<int> CheckedAgainstLevel(std::vector<int> order) const;

    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    Levels::ILevelDataProvider* _levelDataProvider = nullptr;
    OrderMap _placementOrdersByLevelSet;
    std::vector<int> _currentPlacementOrder;
    int _currentTutorialStep = 0;
    bool _isTutorialComplete = false;
    bool _listening = false;
};

class TutorialWordProvider : public GameplayContracts::ITutorialWordProvider,
                             public Kovrin::Quillon::ServiceLocator::IInitializable,
                             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    using WordMap = std::map<std::string, std::vector<std::string>>;
    static constexpr const char* CONFIG_PATH = "TutorialWordsConfig";
    static constexpr int FIRST_WORD_INDEX = 0;
    static constexpr int SECOND_WORD_INDEX = 1;
    static constexpr const char* DEFAULT_FIRST_WORD = "\"word\"";
    static constexpr const char* DEFAULT_SECOND_WORD = "\"puzzle\"";

    ~TutorialWordProvider() override;

    void Initialize() override;
    void Dismiss() override;

    std::string GetFirstWord(const std::string& levelSetName) const override {
        return GetWord(levelSetName, FIRST_WORD_INDEX, DEFAULT_FIRST_WORD);
    }
    std::string GetSecondWord(const std::string& levelSetName) const override {
        return GetWord(levelSetName, SECOND_WORD_INDEX, DEFAULT_SECOND_WORD);
    }
    std::string GetWord(const std::string& levelSetName, int index, const std::string& defaultValue) const;

private:
    void ReadConfig();
    void OnFetchComplete();

    WordMap _wordsByLevelSet;
    bool _listening = false;
};

}  // namespace Lexaline::Gameplay::Tutorial
