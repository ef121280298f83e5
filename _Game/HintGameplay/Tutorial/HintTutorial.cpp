/*
 * Decides on which levels the hint tutorial applies, remembers its progress and swaps the first
 * hint for a fixed letter. Data holds the saved record, the configuration and the legacy flag and
 * answers questions about them; Controller reacts to signals during a level and writes progress
 * back through the data interface. Data has to be initialized first, because
 * Controller::Initialize reads its flags straight away and decides from them what to follow.
 */
#include "_Game/HintGameplay/Tutorial/HintTutorial.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Economy/EconomySupport.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::HintTutorial {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Core::PersistentDataService;
using Economy::EconomySupport;
using Kovrin::Tamber::Core::RC;
using Kovrin::Tamber::Core::RemoteConfigManager;
using Utilities::MyLog;

namespace {

const Engine::TypeRegistrar<Data> dataType{"Lexaline.Gameplay.HintTutorial.Data", "Lexaline"};
const Engine::TypeRegistrar<Controller> controllerType{"Lexaline.Gameplay.HintTutorial.Controller", "Lexaline"};
const Engine::TypeRegistrar<HintTutorialInstaller, SL::Installer> installerType{
    "Lexaline.Gameplay.HintTutorial.HintTutorialInstaller", "Lexaline"};

// Exclusive upper bound for a rigged charIndex: 8 is accepted, 9 falls back to (1, 1).
constexpr int LETTERS_PER_PIECE = 9;

}  // namespace

// ---- Data ----

bool Data::AdminModeActive() { return AdminModeSource ? AdminModeSource() : Kovrin::Tamber::Admin::SuperUser::IsActive(); }

void Data::Initialize() {
    // The record has to be loaded before the legacy flag is worked out, since a completed tutorial
    // rules out the level comparison below.
    _data = EconomySupport::ReadRecord<SaveableData>(SAVE_KEY, PersistentDataService::DefaultDomain);
    ReadConfig();
    // The override is an admin tool: a stored 1 counts only while admin mode is on.
    if (AdminModeActive() && Engine::PlayerPrefs::GetInt(LEGACY_OVERRIDE_KEY, 0) == 1) {
        _isLegacyUser = true;
    } else if (_data._completed) {
        _isLegacyUser = false;
    } else {
        const int first = _services.levels ? _services.levels->GetFirstLevelIndexWithBoardSize(MIN_TUTORIAL_ROWS) : -1;
        const int current = _services.player ? _services.player->CurrentLevelIndex() : 0;
        // With the first such level at index 7, a player at index 9 is legacy and one at 7 is not.
        // An index of 0 or -1 never makes anybody legacy.
        _isLegacyUser = first > 0 && first < current;
    }
    try {
        _legacyFollow = SL::ScopedFollow::Event<GlobalSignals::Hint::SetLegacyUserOverride>(
            this, ENGINE_CALLBACK(this, Data, OnSetLegacyUserOverride), 0);
    } catch (...) {
        // Made outside a context (tools, tests): nothing to follow.
    }
}

void Data::Dismiss() {
    _legacyFollow.Reset();
    // Without this removal the end of the fetch could still call into a Data that has been
    // dismissed.
    if (_listening) {
        _listening = false;
        EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Data, OnFetchSucceeded));
    }
}

void Data::ReadConfig() {
    // The local configuration serves until the fetch ends; if it can't be read, the map stays
    // empty and each set gets the default position.
    _config = EconomySupport::ReadResource<Config>(CONFIG_PATH).value_or(Config{});
    _listening = true;
    EconomySupport::RunAtFetchEnd(ENGINE_CALLBACK(this, Data, OnFetchSucceeded));
}

void Data::OnFetchSucceeded() {
    // The flag is shared with Dismiss, so the listener is removed once, whichever of the two comes
    // first.
    if (_listening) {
        _listening = false;
        EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Data, OnFetchSucceeded));
    }
    const Config local = EconomySupport::ReadResource<Config>(CONFIG_PATH).value_or(Config{});
    _config = RemoteConfigManager::GetJsonClass<Config>(RC::hint_tutorial, local);
}

void Data::OnSetLegacyUserOverride(const GlobalSignals::Hint::SetLegacyUserOverride& signal) {
    SetLegacyUserOverride(signal.IsLegacy());
}

bool Data::ShouldShowReward() const { return _services.hintData && _services.hintData->ShouldShowHintTutorialReward(); }

// Until the record says completed, each level with at least 9 rows counts, not just the first one,
// so a player who leaves without winning meets the tutorial again.
bool Data::IsTutorialLevel() {
    if (_data._completed || !_services.levels || !_services.player) return false;
    return _services.levels->GetBoardDimension(_services.player->CurrentLevelIndex()).rows >= MIN_TUTORIAL_ROWS;
}

bool Data::IsHintUnlocked() {
    if (!_services.hintData || !_services.hintData->IsEnabled()) return false;
    const int current = _services.player ? _services.player->CurrentLevelIndex() : 0;
    // The unlock level itself is still refused: with an unlock level of 4, hints can start at 5.
    // Without a player the current level counts as 0.
    if (_services.hintData->UnlockLevel() >= current) return false;
    if (_data._completed) return true;
    return IsTutorialLevel();
}

std::pair<int, int> Data::GetRiggedHintPosition() const {
    const std::string set = _services.player ? _services.player->LastPlayedSetName() : std::string();
    const auto it = _config.riggedHints.find(set);
    if (it == _config.riggedHints.end()) return {1, 1};
    const RiggedHint& hint = it->second;
    if (hint.solutionIndex < 0 || hint.charIndex < 0 || hint.charIndex >= LETTERS_PER_PIECE) {
        MyLog::LogWarning("Hint tutorial: rigged hint of set " + set + " is out of range (solutionIndex " +
                          std::to_string(hint.solutionIndex) + ", charIndex " + std::to_string(hint.charIndex) +
                          "); using (1, 1)");
        return {1, 1};
    }
    return {hint.solutionIndex, hint.charIndex};
}

void Data::MarkTutorialComplete() {
    _data._completed = true;
    // The reward is scheduled in the hint data, not in this record, whose own _reward field Save
    // clears.
    if (!_isLegacyUser && _services.hintData) _services.hintData->SetHintTutorialRewardFlag();
    Save();
}

void Data::MarkRiggedHintUsed() {
    _data._riggedUsed = true;
    Save();
}

void Data::ClearShowRewardFlag() {
    if (_services.hintData) _services.hintData->ClearHintTutorialRewardFlag();
}

// Takes effect at once, but the next Initialize works the flag out afresh: a stored 1 needs admin
// mode to count, and a stored 0 merely leaves the usual rules in force.
void Data::SetLegacyUserOverride(bool isLegacy) {
    _isLegacyUser = isLegacy;
    Engine::PlayerPrefs::SetInt(LEGACY_OVERRIDE_KEY, isLegacy ? 1 : 0);
    Engine::PlayerPrefs::Save();
}

void Data::Save() {
    _data._reward = false;
    PersistentDataService::SaveData(SAVE_KEY, _data);
}

// Works on the stored record alone and needs no Data object; a Data that is already initialized
// goes on with its own copy.
void Data::MarkTutorialCompleteForAdminLevel(int levelIndex) {
    if (!ShouldCompleteTutorialForAdminLevel(levelIndex)) return;
    auto record = EconomySupport::ReadRecord<SaveableData>(SAVE_KEY, PersistentDataService::DefaultDomain);
    if (record._completed) return;
    record._completed = true;
    record._reward = false;
    PersistentDataService::SaveData(SAVE_KEY, record);
}

// ---- Controller ----

Hint::IHintLogicRunner* Controller::LogicRunner() { return _logicRunnerLazy.GetValue(false); }

void Controller::Initialize() {
    if (!_tutorialData || !_tutorialData->IsTutorialLevel()) return;
    // Followed before the two checks below, because winning the level must complete the tutorial
    // also for legacy players and for those whose rigged hint is already used.
    _levelCompleted = SL::ScopedFollow::Event<GlobalSignals::Level::LevelCompleted>(
        this, ENGINE_CALLBACK(this, Controller, OnLevelCompleted),
        GlobalSignals::Level::LevelCompletedPriorityOrder::MARK_HINT_TUTORIAL_COMPLETE);
    if (_tutorialData->IsRiggedHintUsed()) return;
    if (_tutorialData->IsLegacyUser()) {
        // A legacy player is brought up to the tutorial's hints, never down: hints earned meanwhile are kept.
        if (_hintData) _hintData->SetHintAmount(std::max(_hintData->HintAmount(), LEGACY_HINT_AMOUNT));
        // Marking the hint used makes the next Initialize leave at the check above, so the top-up
        // happens once: 1 hint becomes 3, while 5 stay 5.
        _tutorialData->MarkRiggedHintUsed();
        return;
    }
    _isTutorialActive = true;
    _hintUsed = SL::ScopedFollow::Event<HintUsedInTutorial>(this, ENGINE_CALLBACK(this, Controller, OnHintUsedInTutorial), 0);
}

void Controller::Dismiss() {
    _isTutorialActive = false;
    _levelCompleted.Reset();
    _hintUsed.Reset();
}

// The follow exists only after Initialize has found _tutorialData, so the pointer needs no check
// here. Dropping the follow first keeps a second signal from completing the tutorial again.
void Controller::OnLevelCompleted() {
    _levelCompleted.Reset();
    _tutorialData->MarkTutorialComplete();
}

void Controller::OnHintUsedInTutorial() {
    if (!_isTutorialActive) return;
    _hintUsed.Reset();
    // Asked for at the press and not at the start of the level, so a remote configuration that
    // arrived in between is used.
    const auto [solutionIndex, charIndex] = _tutorialData->GetRiggedHintPosition();
    if (Hint::IHintLogicRunner* runner = LogicRunner()) runner->UseRigged(solutionIndex, charIndex);
    // Saved whether or not a runner was there, so the tutorial ends with this press and later
    // levels don't offer the rigged hint again.
    _tutorialData->MarkRiggedHintUsed();
    _isTutorialActive = false;
}

void HintTutorialInstaller::Install(SL::Context& context) {
    context.Register<Data>().FromNew().To<GameplayContracts::HintTutorial::IHintTutorialData>().NonLazy();
    // The controller does its work in Initialize and in signal handlers and is registered under no
    // interface, so it has to be created without anybody asking for it.
    context.Register<Controller>().FromNew().NonLazy();
}

}  // namespace Lexaline::Gameplay::HintTutorial
