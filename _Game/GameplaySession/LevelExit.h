#pragma once
// The one road from the level to the main menu. Two roads lead there, the back key (through the gameplay
// controller) and the level end after the win popup (through the gameplay screen); whichever opens the menu first
// wins, and the other then does nothing, so a back key during the level end's wait or ad never loads the menu a
// second time. A lazy service of the gameplay scene. Main thread.
//
//   LevelExit::OpenMainMenu(this);   // pieces and board to their pools, then the main menu; once per scene

#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/Core/SceneController.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/GameplayContracts/IPiecesController.h"

namespace Lexaline::Gameplay {

class LevelExit {
public:
    bool HasLeft() const { return _left; }
    // Marks the road taken; false when it already was.
    bool TryLeave() {
        if (_left) return false;
        _left = true;
        return true;
    }

    // Pieces, then board to their pools, then the main menu; nothing when the menu was opened already. A scene
    // without the exit service (a test) opens the menu every time.
    template <class TAsker>
    static void OpenMainMenu(const TAsker* asker) {
        namespace SL = Kovrin::Quillon::ServiceLocator;
        LevelExit* exit = SL::ContextExtensions::Resolve<LevelExit>(asker, false);
        if (exit && !exit->TryLeave()) return;
        if (auto* pieces = SL::ContextExtensions::Resolve<GameplayContracts::IPiecesController>(asker, false)) {
            pieces->ReturnToPool();
        }
        if (auto* board = SL::ContextExtensions::Resolve<GameplayContracts::IBoardController>(asker, false)) {
            board->ReturnToPool();
        }
        Core::SceneController::LoadMainMenu();
    }

private:
    bool _left = false;
};

}  // namespace Lexaline::Gameplay
