#pragma once
// The hint allowance of the whole run (project context, created at once, exposed as IHintData and IHintPieceData).
//
// Records: "HintControllerData" in "Default" ({"a": balance, "i": starting grant applied, "tr": hint-tutorial reward
// due, "d6": day-6 reward due, "d6c": day-6 bonus granted}) and "HintControllerData_InLevel" in "InLevelData"
// ({"p": the placed-hint map as JSON text, e.g. "{\"4\":[0,7],\"11\":[3]}"; "{}" when empty}). Every save writes both,
// the in-level record first and hurried, so a crash between the two writes can leave a placed hint unpaid but never a
// paid hint unplaced. Unreadable records read as new ones; an unreadable "p" reads as an empty map.
//
// Configuration: the built-in resource "HintConfig", replaced by the remote key "hint_config" once the run's remote
// values are known (at creation when the fetch has ended, else at the first successful fetch). At that step, once per
// installation, the starting hints are ADDED to the balance ("initial_hint" event, no notify), then the day-6 check
// runs (DaysSinceFirstOpen >= 6 and "d6c" false: "d6" set and the bonus added, at most once). The three amounts are
// clamped to [0, MAX_HINT_AMOUNT] (an out-of-range value is logged).
//
// Within each operation: state change, currency event ("hint", screen = active scene), the handlers (each guarded),
// save. ResetInLevelData, ResetInLevelDataAdmin and LanguageChanged empty the placed hints in memory only. Main
// thread.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"

namespace Lexaline::Gameplay::Hint {

class Data : public GameplayContracts::Hint::IHintData,
             public IHintPieceData,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* SAVE_KEY = "HintControllerData";
    static constexpr const char* SAVE_KEY_IN_LEVEL = "HintControllerData_InLevel";
    static constexpr const char* DOMAIN = "InLevelData";
    static constexpr const char* CONFIG_PATH = "HintConfig";
    static constexpr const char* CURRENCY_TYPE = "hint";
    static constexpr int D6_DAYS_THRESHOLD = 6;
    static constexpr int MAX_HINT_AMOUNT = 1000;

    struct Config {
        bool isEnabled = false;
        int initialHintAmount = 0;
        int rewardedVideoHintAmount = 0;
        int unlockLevel = 0;
        int d6HintRewardAmount = 0;
        TAMBER_JSON_RECORD(Config, TAMBER_JSON_FIELD(isEnabled), TAMBER_JSON_FIELD(initialHintAmount),
                           TAMBER_JSON_FIELD(rewardedVideoHintAmount), TAMBER_JSON_FIELD(unlockLevel),
                           TAMBER_JSON_FIELD(d6HintRewardAmount))
    };

    struct SaveableData {
        int _hintAmount = 0;
        bool _initialApplied = false;
        bool _tutorialReward = false;
        bool _d6Reward = false;
        bool _d6Claimed = false;
        TAMBER_JSON_RECORD(SaveableData, TAMBER_JSON_FIELD(_hintAmount, JsonAlias("a")),
                           TAMBER_JSON_FIELD(_initialApplied, JsonAlias("i")),
                           TAMBER_JSON_FIELD(_tutorialReward, JsonAlias("tr")),
                           TAMBER_JSON_FIELD(_d6Reward, JsonAlias("d6")),
                           TAMBER_JSON_FIELD(_d6Claimed, JsonAlias("d6c")))
    };

    struct SaveableDataInLevelData {
        std::string _placedHints = "{}";
        TAMBER_JSON_RECORD(SaveableDataInLevelData, TAMBER_JSON_FIELD(_placedHints, JsonAlias("p")))
    };

    void Initialize() override;
    void Dismiss() override;

    bool IsEnabled() const override { return _config.isEnabled; }
    int UnlockLevel() const override { return _config.unlockLevel; }
    const PlacedHintMap& PlacedHints() override { return Map(); }
    ChangedHandlers& HintAmountChanged() override { return _hintAmountChanged; }
    int HintAmount() const override { return _data._hintAmount; }
    void HintUsed(int cellIndex, int charIndex) override;
    void RiggedHintUsed(int cellIndex, int charIndex) override;
    void AddHintFromRewardedVideo() override;
    bool IsHintPlaceUsed(int cellIndex, int charIndex) override;
    void MarkHintPlaceUsed(int cellIndex, int charIndex) override;
    void PaidHintUsed(int cellIndex, int charIndex) override;
    void SetHintAmount(int hintAmount) override;
    void AddHints(int amount) override;
    bool ShouldShowHintTutorialReward() const override { return _data._tutorialReward; }
    void SetHintTutorialRewardFlag() override;
    void ClearHintTutorialRewardFlag() override;
    bool ShouldShowD6HintReward() const override { return _data._d6Reward; }
    int D6HintRewardAmount() const override { return _config.d6HintRewardAmount; }
    void SetD6HintRewardFlag() override;
    void ClearD6HintRewardFlag() override;
    void AddD6HintReward() override;

    std::optional<std::vector<int>> HintedCharIndices(int pieceIndex) const override;

    // The whole days from the app's first open to the start of this session; unset: the SDK's session tracker.
    static inline std::function<int()> DaysSinceFirstOpenSource;

    // The map's text form ("{}" when empty), cells in ascending order.
    static std::string WritePlacedHints(const PlacedHintMap& map);
    // An empty, missing or unreadable text, or one that is not an object of integer arrays, gives an empty map.
    static PlacedHintMap ReadPlacedHints(const std::string& text);

private:
    const PlacedHintMap& Map() const;
    void ReadConfig();
    Config ReadRemoteConfig() const;
    void OnFetchComplete();
    void CheckD6Reward();
    void AddPlacedHint(int cellIndex, int charIndex);
    void Event(int change, const char* reason);
    void Notify();
    void Save();
    void ResetData();

    ChangedHandlers _hintAmountChanged;
    Config _config;
    Config _localConfig;
    SaveableData _data;
    SaveableDataInLevelData _inLevelData;
    mutable std::optional<PlacedHintMap> _placedHints;
    bool _inLevelChanged = false;
};

}  // namespace Lexaline::Gameplay::Hint
