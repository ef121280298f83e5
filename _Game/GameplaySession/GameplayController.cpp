/*
 * Reports the course of a level to analytics and carries out its reset, its win and the return to
 * the menu. Small getters read the needed services when called, the handlers pack those values
 * into a parameter list, and the notation is appended to it in pieces. Initialize hooks the
 * handlers to their events and Dismiss lets them go. Order matters inside the handlers: the event
 * that describes the level is logged before the notation, board, timer or stored data it draws on
 * are cleared.
 */
#include "_Game/GameplaySession/GameplayController.h"

#include <cstdint>

#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/Tools/Localization.h"
#include "_Game/Audio/AudioPlayer.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/GameplayContracts/GameplayContracts.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/GameplayContracts/IDeckController.h"
#include "_Game/GameplayContracts/IGameplayTimer.h"
#include "_Game/GameplayContracts/IPiecesController.h"
#include "_Game/GameplaySession/LevelExit.h"
#include "_Game/GameplaySession/SessionSupport.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Utilities/StringUtility.h"

namespace Lexaline::Gameplay {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
namespace Level = GlobalSignals::Level;
using Kovrin::Tamber::GameData::Analytics;
using Kovrin::Tamber::GameData::EventParam;

// Looks a service up in the controller's context; null is a possible answer, so callers test the
// result before use. It takes a const controller but returns a mutable service, which lets the
// const getters and the handlers that change services share it.
template <class T>
T* Find(const Controller* self) {
    return SL::ContextExtensions::Resolve<T>(self, false);
}

}  // namespace

// "level_start" is logged before the handlers are hooked up, so no reset or win handled here can
// be logged ahead of it.
void Controller::Initialize() {
    if (Audio::AudioPlayer* audio = Audio::AudioPlayer::Instance()) audio->PlayGameplayMusic(0);
    LogLevelStartEvent();
    _backToMenu = SL::ScopedFollow::Event<Signals::BackToMenuButtonClicked>(
        this, ENGINE_CALLBACK(this, Controller, OnBackToMenuButtonClicked), 0);
    _reset = SL::ScopedFollow::Event<Level::ResetButtonClicked>(
        this, ENGINE_CALLBACK(this, Controller, OnResetButtonClicked), Level::ResetButtonClickedPriorityOrder::CONTROLLER);
    _resetAdmin = SL::ScopedFollow::Event<Level::ResetInLevelDataAdmin>(
        this, ENGINE_CALLBACK(this, Controller, OnResetButtonClicked), 0);
    // Lower orders run first: the timer stops at -1, so the seconds read here at 0 are final, and
    // the win popup follows at 4.
    _levelCompleted = SL::ScopedFollow::Event<Level::LevelCompleted>(
        this, ENGINE_CALLBACK(this, Controller, OnLevelCompleted), Level::LevelCompletedPriorityOrder::SEND_ANALYTIC_EVENT);
    _notCompleted = SL::ScopedFollow::Event<Signals::LevelNotCompletedCheck>(
        this, ENGINE_CALLBACK(this, Controller, OnLevelNotCompletedCheck), 0);
    // The result is kept so that Dismiss removes the quit listener only if it was really added.
    _listensToQuit = Session::AddQuitListener(ENGINE_CALLBACK(this, Controller, OnApplicationQuit));
}

void Controller::Dismiss() {
    // The followers and the quit listener are released in separate guarded groups, so the second
    // does not hang on how the first one went.
    Session::Guarded([&] {
        _backToMenu.Reset();
        _reset.Reset();
        _resetAdmin.Reset();
        _levelCompleted.Reset();
        _notCompleted.Reset();
    });
    Session::Guarded([&] {
        if (_listensToQuit) Session::RemoveQuitListener(ENGINE_CALLBACK(this, Controller, OnApplicationQuit));
        // Cleared so that a second Dismiss does not try to remove the listener again.
        _listensToQuit = false;
    });
}

// ---- level values ----

std::string Controller::LevelCollectionName() const {
    return _levelDataProvider ? _levelDataProvider->LevelCollectionName() : std::string();
}

// Joins the solution indices of the board's cells with commas: 3, 0 and 12 give "3,0,12". The
// comma is put in front of an index once the text is no longer empty, so none leads or trails. No
// board and a board without indices both give "".
std::string Controller::LevelSnapshot() const {
    std::string snapshot;
    if (const auto* board = Find<GameplayContracts::IBoardController>(this)) {
        for (int index : board->GetCellsSolutionIndices()) {
            if (!snapshot.empty()) snapshot += ',';
            snapshot += std::to_string(index);
        }
    }
    return snapshot;
}

// Two cases end in an empty name: no preferences service, and a service that holds no name yet.
std::string Controller::PlayerName() const {
    const auto* preferences = Find<Player::IPreferencesDataProvider>(this);
    return preferences ? preferences->PlayerName().value_or(std::string()) : std::string();
}

// A language without a known name is sent as its enum number in text form, so a value of 7 with no
// name becomes "7" and can still be told apart in the analytics.
std::string Controller::Language() const {
    const auto language = Core::LocalizationController::GetLanguage();
    const auto name = Kovrin::Tamber::Tools::LanguageName(language);
    return name ? std::string(*name) : std::to_string(static_cast<int>(language));
}

int Controller::TimerSeconds() const {
    const auto* timer = Find<GameplayContracts::IGameplayTimer>(this);
    return timer ? timer->TimerSeconds() : 0;
}

int Controller::LevelIndex() const {
    return _playerLevelDataProvider ? _playerLevelDataProvider->CurrentLevelIndex() : 0;
}

int Controller::IncorrectMoveCount() const {
    const auto* moves = Find<GameplayContracts::IMoveCountData>(this);
    return moves ? moves->IncorrectMoveCount() : 0;
}

std::string Controller::Notation() const {
    const auto* tracker = Find<GameplayContracts::INotationTracker>(this);
    return tracker ? tracker->CurrentNotation() : std::string();
}

// Names each piece by its position, counted from 0, so the notation can be put together again by
// number. A notation of 250 characters does not fit into two pieces of 100 and goes on into
// "notation_2".
Controller::Parameters Controller::NotationParams(const std::string& notation) {
    Parameters parameters;
    const std::vector<std::string> pieces = Utilities::StringUtility::DivideStringIntoPartitions(notation, NotationPartitionSize);
    for (std::size_t i = 0; i < pieces.size(); ++i) parameters.emplace_back("notation_" + std::to_string(i), pieces[i]);
    return parameters;
}

// ---- events ----

void Controller::LogLevelStartEvent() {
    // Both indices start at -1 and are replaced only when a story or place is found, so -1 in the
    // event means "none" and cannot be mistaken for the first one.
    int storyIndex = -1;
    int placeIndex = -1;
    if (_metaPlaceProvider) {
        if (const MetaContracts::StoryDefinition* story =
                _metaPlaceProvider->GetStory(_metaPlaceProvider->CurrentStoryIndex())) {
            // The index sent is the one stored in the story's definition, not the position it was
            // looked up by.
            storyIndex = story->Index;
        }
        // CurrentPlace() gives an object, not a pointer that could be tested afterwards, so the
        // range is checked first. With 5 places, 0 to 4 pass, while -1 and 5 leave placeIndex at
        // -1.
        const int current = _metaPlaceProvider->CurrentPlaceIndex();
        if (current >= 0 && current < _metaPlaceProvider->PlaceCount()) {
            placeIndex = _metaPlaceProvider->CurrentPlace().Index;
        }
    }
    Analytics::LogLevelStartEvent(LevelMode, LevelIndex(),
                                  {EventParam("level_collection_name", LevelCollectionName()),
                                   EventParam("lang", Language()), EventParam("player_name", PlayerName()),
                                   EventParam("meta_story_index", std::int32_t{storyIndex}),
                                   EventParam("meta_place_index", std::int32_t{placeIndex})});
}

void Controller::SendLevelEndFailedEvent(const std::string& reason) {
    Parameters parameters{EventParam("level_collection_name", LevelCollectionName()),
                          EventParam("level_snapshot", LevelSnapshot()), EventParam("player_name", PlayerName()),
                          EventParam("fail_reason", reason), EventParam("lang", Language()),
                          EventParam("incorr_move_count", std::int32_t{IncorrectMoveCount()})};
    // The list returned by NotationParams lives until the loop ends and nobody else uses it, so
    // its elements can be moved out instead of copied.
    for (EventParam& piece : NotationParams(Notation())) parameters.push_back(std::move(piece));
    Analytics::LogLevelEndEvent(LevelMode, LevelIndex(), false, static_cast<float>(TimerSeconds()), parameters);
}

// Duration and level index travel here as ordinary parameters, because LogEvent takes just a name
// and a list, whereas LogLevelEndEvent has arguments of its own for them.
Controller::Parameters Controller::LeavingParams() {
    Parameters parameters{EventParam("level_collection_name", LevelCollectionName()),
                          EventParam("level_snapshot", LevelSnapshot()),
                          EventParam("player_name", PlayerName()),
                          EventParam("lang", Language()),
                          EventParam("dur", std::int32_t{TimerSeconds()}),
                          EventParam("level_index", std::int32_t{LevelIndex()}),
                          EventParam("incorr_move_count", std::int32_t{IncorrectMoveCount()})};
    for (EventParam& piece : NotationParams(Notation())) parameters.push_back(std::move(piece));
    return parameters;
}

// ---- handlers ----

void Controller::OnBackToMenuButtonClicked() {
    // With no LevelExit service the click still counts: it is logged and handed on. When the menu
    // is already open, the event is skipped along with the menu.
    LevelExit* exit = Find<LevelExit>(this);
    if (exit && exit->HasLeft()) return;  // the level end's road already opened the menu
    // Logged before leaving, since the snapshot is read from the board and the way out returns the
    // board to its pool.
    Analytics::LogEvent("level_back_to_menu", LeavingParams());
    LevelExit::OpenMainMenu(this);
}

void Controller::OnResetButtonClicked() {
    // Must come first: it reads the notation, the board and the seconds of the failed attempt, and
    // the steps below wipe the first two.
    SendLevelEndFailedEvent(LevelResetReason);
    if (auto* tracker = Find<GameplayContracts::INotationTracker>(this)) tracker->ResetNotation();
    auto* pieces = Find<GameplayContracts::IPiecesController>(this);
    auto* board = Find<GameplayContracts::IBoardController>(this);
    if (pieces) pieces->ReturnToPool();
    if (board) {
        board->ReturnToPool();
        board->ClearAllCells();
    }
    if (auto* deck = Find<GameplayContracts::IDeckController>(this)) deck->ClearForReset();
    // Respawned only after the old pieces, the board and the deck have been emptied, so the new
    // pieces are not swept away with the old ones.
    if (pieces) pieces->Respawn();
    // The same level begins again, so the failed end above is matched by a new start.
    LogLevelStartEvent();
}

void Controller::OnLevelCompleted() {
    Parameters parameters{EventParam("player_name", PlayerName()), EventParam("lang", Language()),
                          EventParam("incorr_move_count", std::int32_t{IncorrectMoveCount()}),
                          EventParam("level_collection_name", LevelCollectionName())};
    for (EventParam& piece : NotationParams(Notation())) parameters.push_back(std::move(piece));
    Analytics::LogLevelEndEvent(LevelMode, LevelIndex(), true, static_cast<float>(TimerSeconds()), parameters);
    // Stays last, because the timer sets its count to 0 on the event sent from here. A win after
    // 95 seconds has to be logged as 95 before that.
    ResetInLevelData();
}

// Deleting the stored data is not enough. GameplayTimer saves its count once more when it is
// dismissed, so the event must also zero the count in memory, or the finished level's seconds
// would be written back and loaded for the next level.
void Controller::ResetInLevelData() {
    Core::PersistentDataService::DeleteDomainData(Core::PersistentDataService::InLevelDataDomain);
    SL::ContextExtensions::SendEvent<Level::ResetInLevelData>(this, Level::ResetInLevelData{});
}

// Reports only and changes nothing: play goes on, so one level can send this event several times.
void Controller::OnLevelNotCompletedCheck() {
    Parameters parameters{EventParam("level_collection_name", LevelCollectionName()),
                          EventParam("level_index", std::int32_t{LevelIndex()}),
                          EventParam("dur", std::int32_t{TimerSeconds()}),
                          EventParam("level_snapshot", LevelSnapshot()),
                          EventParam("player_name", PlayerName()),
                          EventParam("lang", Language()),
                          EventParam("incorr_move_count", std::int32_t{IncorrectMoveCount()})};
    for (EventParam& piece : NotationParams(Notation())) parameters.push_back(std::move(piece));
    Analytics::LogEvent("level_not_completed_check", parameters);
}

// Nothing is cleared at quit, so the seconds the timer saves then can be loaded the next time the
// level opens.
void Controller::OnApplicationQuit() { Analytics::LogEvent("level_application_quit", LeavingParams()); }

}  // namespace Lexaline::Gameplay
