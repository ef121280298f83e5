#pragma once
// A stand-in of the gameplay session: the "Gameplay" scene and what the puzzle needs of the session around it.
//
// The scene: a main camera, an event system, a background canvas in the current place's gameplay colour, and the
// scene context from the template "GameplayContext" bound to the project context. That context has a viewer (camera
// canvas, standard scaler) and, in order: the gameplay signals (PieceDragEnded, LevelNotCompletedCheck,
// LevelEndToMainMenuClicked), the session services (level timer, info banner, session controller), the piece and
// hint-letter pools (kept by the scene here, not by the project), and the child contexts of the board, the deck, the
// stock and the pieces, each exposing its services to the scene, so board and deck are open before the pieces spawn.
//
// Session behaviour kept here: the reset sequence (notation reset, pieces to the pool, board letters to the pool and
// cells cleared, deck cleared, respawn), "InLevelData" deleted after a win, the pieces returned to the pool when the
// scene ends, the info banner and the level analytics written as log lines ("[GameplayInfo] ...",
// "[GameplayAnalytics] level_snapshot=...", "notation_0=..."), and the timer stored with every save.
//
// Start option: SetStartLevel(n) makes the first main-menu load set the player's current level to n and open the
// gameplay scene at once (the executable's --level N).

#include <optional>
#include <string>

#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "_Game/Gameplay/PieceController/GameplaySessionContracts.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/GameplayContracts/IDeckController.h"
#include "_Game/GameplayContracts/IPiecesController.h"

namespace Lexaline::GameplaySession {

inline constexpr const char* GameplayContextTemplateName = "GameplayContext";
inline constexpr const char* TimerSaveKey = "GameplayTimerSecondsData";

// Registers the scene, its context template and the scene-load hook of the start option. Once per player.
void RegisterGameplayScene();
// The level the first main-menu load opens; none: the game starts as usual.
void SetStartLevel(std::optional<int> levelIndex);
std::optional<int> StartLevel();

// The level timer: seconds of scaled game time since the scene started, on top of the seconds stored for the level.
class GameplayTimer : public Gameplay::IGameplayTimer, public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    void Initialize() override;
    void Save() override;
    double ElapsedSeconds() const;

private:
    double _storedSeconds = 0;
    double _startTime = 0;
};

// The info banner as a log line.
class GameplayInfoLog : public Gameplay::IGameplayInfoBanner {
public:
    void OpenWithCustomMessage(const std::string& message, Gameplay::InfoSize size, Gameplay::InfoType type,
                               float displayDuration) override;
};

class Controller : public Kovrin::Quillon::ServiceLocator::IInitializable,
                   public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_piecesController);
        in(_boardController);
        in(_deckController);
        in(_notationTracker);
        in(_moveCount);
    }
    void Initialize() override;
    void Dismiss() override;
    // The reset sequence of the reset button.
    void ResetLevel();

private:
    void OnLevelCompleted();
    void OnLevelNotCompletedCheck();
    void LogAnalytics(const char* result);

    GameplayContracts::IPiecesController* _piecesController = nullptr;
    GameplayContracts::IBoardController* _boardController = nullptr;
    GameplayContracts::IDeckController* _deckController = nullptr;
    GameplayContracts::INotationTracker* _notationTracker = nullptr;
    GameplayContracts::IMoveCountData* _moveCount = nullptr;
    bool _won = false;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _levelCompleted, _notCompleted, _reset;
};

class GameplaySignalsInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

// The session services and the child contexts (see the header note).
class GameplayComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

}  // namespace Lexaline::GameplaySession
