#pragma once
// The hint tutorial: on the first level with more than 8 letter rows the first hint press reveals a fixed letter per
// level set (the rigged hint), and winning that level completes the tutorial and schedules the hint-reward popup.
//
// Data (IHintTutorialData, created with every gameplay scene): the record "HintTutorialData" in "Default" ({"c":
// completed, "r": written false, "u": rigged hint used}; an unreadable record reads as a new one), the configuration
// "HintTutorialConfig" (riggedHints: level-set name -> {solutionIndex, charIndex}) replaced by the remote key
// "hint_tutorial" once the run's remote values are known, and the legacy flag: a player who is past the tutorial level
// without having completed it (the first level with 9 or more rows lies before the current level), or, only while
// admin mode is on, one whose preference "ADMIN_LegacyUserOverride" is 1. A set without an entry, or an entry outside
// the board's 0..8 letters, gives the position (1, 1) (the latter with a warning).
// Hints are offered when the feature is on, the current level is above the unlock level, and the tutorial is done or
// this is its level.
//
// Controller: on the tutorial level it follows LevelCompleted at MARK_HINT_TUTORIAL_COMPLETE (completion, and the
// reward flag for a player who is not legacy); a legacy player gets at least 3 hints (never fewer than before) and no
// rigged hint; anybody else gets the rigged hint at the first HintUsedInTutorial. Main thread.

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/GameplayContracts/HintTutorial/IHintTutorialData.h"
#include "_Game/GlobalSignals/Hint/HintSignals.h"
#include "_Game/HintGameplay/Logic/HintContracts.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Gameplay::HintTutorial {

class Data : public GameplayContracts::HintTutorial::IHintTutorialData,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* SAVE_KEY = "HintTutorialData";
    static constexpr const char* CONFIG_PATH = "HintTutorialConfig";
    static constexpr const char* LEGACY_OVERRIDE_KEY = "ADMIN_LegacyUserOverride";
    static constexpr int MIN_TUTORIAL_ROWS = 9;
    static constexpr int ADMIN_COMPLETE_LEVEL = 5;

    struct RiggedHint {
        int solutionIndex = 1;
        int charIndex = 1;
        TAMBER_JSON_RECORD(RiggedHint, TAMBER_JSON_FIELD(solutionIndex), TAMBER_JSON_FIELD(charIndex))
    };
    struct Config {
        std::map<std::string, RiggedHint> riggedHints;
        TAMBER_JSON_RECORD(Config, TAMBER_JSON_FIELD(riggedHints))
    };
    struct SaveableData {
        bool _completed = false;
        bool _reward = false;
        bool _riggedUsed = false;
        TAMBER_JSON_RECORD(SaveableData, TAMBER_JSON_FIELD(_completed, JsonAlias("c")),
                           TAMBER_JSON_FIELD(_reward, JsonAlias("r")), TAMBER_JSON_FIELD(_riggedUsed, JsonAlias("u")))
    };

    struct Services {
        Player::IPlayerLevelDataProvider* player = nullptr;
        Levels::ILevelDataProvider* levels = nullptr;
        GameplayContracts::Hint::IHintData* hintData = nullptr;
    };

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_services.player);
        in(_services.levels);
        in(_services.hintData);
    }
    void SetServices(Services services) { _services = services; }

    void Initialize() override;
    void Dismiss() override;

    bool IsTutorialCompleted() const override { return _data._completed; }
    bool ShouldShowReward() const override;
    bool IsRiggedHintUsed() const override { return _data._riggedUsed; }
    bool IsLegacyUser() const override { return _isLegacyUser; }
    bool IsTutorialLevel() override;
    bool IsHintUnlocked() override;
    std::pair<int, int> GetRiggedHintPosition() const override;
    void MarkTutorialComplete() override;
    void MarkRiggedHintUsed() override;
    void ClearShowRewardFlag() override;
    void SetLegacyUserOverride(bool isLegacy) override;

    // For the admin tools' level jumps: a jump to level 5 or beyond completes the tutorial (no reward popup).
    static bool ShouldCompleteTutorialForAdminLevel(int levelIndex) { return levelIndex >= ADMIN_COMPLETE_LEVEL; }
    static void MarkTutorialCompleteForAdminLevel(int levelIndex);

    // Whether admin mode is on; unset: the SDK's admin mode.
    static inline std::function<bool()> AdminModeSource;

private:
    void ReadConfig();
    void OnFetchSucceeded();
    void OnSetLegacyUserOverride(const GlobalSignals::Hint::SetLegacyUserOverride& signal);
    void Save();
    static bool AdminModeActive();

    Services _services;
    SaveableData _data;
    Config _config;
    bool _isLegacyUser = false;
    bool _listening = false;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _legacyFollow;
};

class Controller : public Kovrin::Quillon::ServiceLocator::IInitializable,
                   public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr int LEGACY_HINT_AMOUNT = 3;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_tutorialData);
        in(_hintData);
        in(_logicRunnerLazy);
    }

    void Initialize() override;
    void Dismiss() override;
    bool IsTutorialActive() const { return _isTutorialActive; }

private:
    void OnLevelCompleted();
    void OnHintUsedInTutorial();
    Hint::IHintLogicRunner* LogicRunner();

    GameplayContracts::HintTutorial::IHintTutorialData* _tutorialData = nullptr;
    GameplayContracts::Hint::IHintData* _hintData = nullptr;
    Kovrin::Quillon::ServiceLocator::Lazy<Hint::IHintLogicRunner> _logicRunnerLazy;
    bool _isTutorialActive = false;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _levelCompleted, _hintUsed;
};

// Registers the data (as IHintTutorialData) and then the controller, both created at once.
class HintTutorialInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

}  // namespace Lexaline::Gameplay::HintTutorial
