#pragma once
// The controller of the level in play: the gameplay music, the level's analytics, the level reset, and the road back
// to the main menu on request. A non-lazy service of the gameplay scene; it keeps no state of its own and resolves the
// scene's services (timer, board, notation, move count, pieces, deck, preferences) at the moment of use, so a
// missing one gives an empty value (0, "", -1 for the meta indices) instead of a failure.
//
// Events, parameters in the order sent (the notation last, cut into "notation_0", "notation_1", ... of at most 100
// characters; an empty notation gives none):
//   "level_start"   (mode "normal", id): level_collection_name, lang, player_name, meta_story_index, meta_place_index
//   "level_advanced" won (mode, id, status 1, dur): player_name, lang, incorr_move_count, level_collection_name, notation
//   "level_advanced" failed (status -1): level_collection_name, level_snapshot, player_name, fail_reason, lang,
//                    incorr_move_count, notation
//   "level_back_to_menu", "level_application_quit": level_collection_name, level_snapshot, player_name, lang, dur,
//                    level_index, incorr_move_count, notation
//   "level_not_completed_check": level_collection_name, level_index, dur, level_snapshot, player_name, lang,
//                    incorr_move_count, notation
//
// Initialize: gameplay music (fade-in 0), "level_start", then follows BackToMenuButtonClicked (0), ResetButtonClicked
// (CONTROLLER -1), ResetInLevelDataAdmin (0), LevelCompleted (SEND_ANALYTIC_EVENT 0), LevelNotCompletedCheck (0) and
// the app's quit. Back to menu: the event, pieces and board to their pools, the main menu, unless the scene's other
// road to the menu (the level end) has already opened it. Reset (button and admin jump): the failed event with
// "fail_reason" "level_reset" (before the timer restarts at order 1), notation reset, pieces and board to their
// pools, board cleared, deck cleared, pieces respawned, "level_start". Win: the won event, the whole "InLevelData"
// domain deleted, ResetInLevelData sent (delivered after every LevelCompleted follower). Dismiss unfollows, then
// leaves the quit listeners, each guarded. Main thread.

#include <string>

#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Tamber/Analytics/Analytics.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Gameplay {

class Controller : public Kovrin::Quillon::ServiceLocator::IInitializable,
                   public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    using Parameters = Kovrin::Tamber::GameData::Analytics::Parameters;

    static constexpr const char* LevelMode = "normal";
    static constexpr const char* LevelResetReason = "level_reset";
    static constexpr int NotationPartitionSize = 100;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in.Optional(_levelDataProvider);
        in.Optional(_playerLevelDataProvider);
        in.Optional(_metaPlaceProvider);
    }
    void Initialize() override;
    void Dismiss() override;

    // The notation parameters of a move notation.
    static Parameters NotationParams(const std::string& notation);

private:
    void OnBackToMenuButtonClicked();
    void OnResetButtonClicked();
    void OnLevelCompleted();
    void OnLevelNotCompletedCheck();
    void OnApplicationQuit();

    void LogLevelStartEvent();
    void SendLevelEndFailedEvent(const std::string& reason);
    void ResetInLevelData();
    // The parameters of "level_back_to_menu" and "level_application_quit".
    Parameters LeavingParams();

    std::string LevelCollectionName() const;
    std::string LevelSnapshot() const;
    std::string PlayerName() const;
    std::string Language() const;
    int TimerSeconds() const;
    int LevelIndex() const;
    int IncorrectMoveCount() const;
    std::string Notation() const;

    Levels::ILevelDataProvider* _levelDataProvider = nullptr;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    MetaContracts::IMetaPlaceProvider* _metaPlaceProvider = nullptr;
    bool _listensToQuit = false;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _backToMenu, _reset, _resetAdmin, _levelCompleted, _notCompleted;
};

}  // namespace Lexaline::Gameplay
