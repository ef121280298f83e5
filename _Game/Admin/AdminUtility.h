#pragma once
// The game's QA tool: a project service with no screen of its own that lists 116 rows (50 values, 66 actions) to the
// admin registries under their menu paths ("Group/Label"). The admin panel shows them only while the admin mode is on
// when the project context is made; in a release build with the shipped remote key the mode is off and the rows are
// never registered. Each row acts through another service's public contract (resolved from the project context at the
// moment of use), an admin signal its owner follows, or a process-wide clock, and writes a line to the game log.
//
// The values typed into the panel live here, in memory only; nothing of this service survives a restart (what it
// changes through other services is saved by them).
//
// Level-set download: writing "Level/Level Set ID" or "Level/Language Code" starts a GET of the level server's
// download address (RequestConstants.h) on the game's routine host, with the time-out set there. Its answer replaces
// the loaded level set only when it is a level file that passes the level-set health check and holds a playable
// level; any failure (no connection, an error status, the time-out, a body that is not a level file or fails the
// check) keeps the current set and level and logs "Error fetching level data: " with the reason.
//
// The class is complete in this header for the container: the project installer that makes it sits below the
// modules the rows reach, so it needs nothing of this module's .cpp to create or destroy the service. Main thread.

#include <cstddef>
#include <memory>
#include <string>

#include "Engine/Runtime/Routine.h"
#include "Quillon/Admin/AdminMembers.h"
#include "_Game/Art/ViewType.h"
#include "_Game/Common/DeckTypeController.h"

namespace Lexaline::AnimationConstants {
class MetaPopupAnimationConstants;
class MainMenuMetaTransitionAnimationConstants;
}  // namespace Lexaline::AnimationConstants

namespace Lexaline::Admin {

class AdminUtility {
public:
    // The Communication rows' ids, in row order; each sends "lexaline_comm_<id>_title" and "..._subtitle".
    static constexpr const char* CommunicationIds[] = {
        "level_2",  "continue_from_level", "first_9x9_enter", "first_9x9_complete", "first_12x12_enter",
        "first_12x12_complete", "7_days", "30_days", "100_days", "1_year",
        "sunday",   "morning",             "noon",            "evening",            "night"};
    static constexpr std::size_t CommunicationCount = std::size(CommunicationIds);

    AdminUtility() = default;
    AdminUtility(const AdminUtility&) = delete;
    AdminUtility& operator=(const AdminUtility&) = delete;

    static void DeclareAdminMembers(Kovrin::Quillon::Admin::AdminMembers<AdminUtility>& members);

    // A level-set download is under way.
    bool IsDownloading() const { return *_downloads > 0; }

    // ---- Level ----
    const std::string& LevelSetId() const { return _levelSetId; }
    void SetLevelSetId(std::string value);
    const std::string& LanguageCode() const { return _languageCode; }
    void SetLanguageCode(std::string value);
    // The rows that stand for a live value read it (the current level, the hints and coins held, the deck and view
    // types in force), so that the panel shows what is, not what was last typed.
    int TargetLevelIndex() const;
    void SetTargetLevelIndex(int value);
    void CompleteCurrentLevel();
    void NextLevel();
    void PreviousLevel();

    // ---- Data, hints, coins ----
    const std::string& PlayerName() const { return _playerName; }
    void SetPlayerName(std::string value);
    // Asks first (AdminConfirmation); confirmed, ClearAllDataNow.
    void ClearAllData();
    // Deletes every preference and every stored domain, closes the data folder to writes for the rest of the run and
    // quits.
    static void ClearAllDataNow();
    int HintAmount() const;
    void SetHintAmount(int value);
    void TriggerD6Reward();
    void ResetHintTutorial();
    void SetAsLegacyUser();
    int CoinAmount() const;
    void SetCoinAmount(int value);
    int AddCoinAmount() const { return _addCoinAmount; }
    void SetAddCoinAmount(int value) { _addCoinAmount = value; }
    void AddCoins();
    void ResetCoins();
    void ShowCoinStatus();

    // ---- Deck, theme, gameplay, animations, meta, language ----
    Common::DeckType DeckTypeValue() const;
    void SetDeckTypeValue(Common::DeckType value);
    Art::ViewType ViewTypeValue() const;
    void SetViewTypeValue(Art::ViewType value);
    void RandomlyFillBoardFromDeck();
    void ReplayEntryAnimations();
    int MetaPlaceId() const { return _metaPlaceId; }
    void SetMetaPlaceId(int value);
    void ReplayUnlockSequence();
    const std::string& ChangingLanguageCode() const { return _changingLanguageCode; }
    void SetChangingLanguageCode(std::string value) { _changingLanguageCode = std::move(value); }
    void SetLanguage();

    // ---- Drag tuning ----
    // The nine float rows: the service's copy, written also to the drag's static of the same name.
    enum class DragValue { YOffset, XOffsetLeft, XOffsetRight, DirectionChange, DeckJump, BoardJump, JumpDuration,
                           JumpDecay, PressScale };
    float DragOffset(DragValue which) const { return _dragOffsets[static_cast<std::size_t>(which)]; }
    void SetDragOffset(DragValue which, float value);
    // The current event system's drag threshold; 0 and no effect without one.
    int PixelDragThreshold() const;
    void SetPixelDragThreshold(int value);

    // ---- Home messages ----
    void SendCommunicationText(std::size_t idIndex);

    // ---- Live events, daily gift, rate-us, rewarded coins ----
    int ProgressiveEventProgressAmount() const { return _progressiveEventProgressAmount; }
    void SetProgressiveEventProgressAmount(int value) { _progressiveEventProgressAmount = value; }
    int ProgressiveEventMissionIndex() const { return _progressiveEventMissionIndex; }
    void SetProgressiveEventMissionIndex(int value) { _progressiveEventMissionIndex = value; }
    void ShowProgressiveEventStatus();
    void ResetProgressiveEventData();
    void ResetProgressiveEventCurrentMission();
    void AddProgressiveEventProgress();
    void SetProgressiveEventMission();
    void CompleteProgressiveEventMission();
    void CompleteAllProgressiveEventMissions();
    int DailyQuestProgressAmount() const { return _dailyQuestProgressAmount; }
    void SetDailyQuestProgressAmount(int value) { _dailyQuestProgressAmount = value; }
    int DailyQuestMissionIndex() const { return _dailyQuestMissionIndex; }
    void SetDailyQuestMissionIndex(int value) { _dailyQuestMissionIndex = value; }
    void AddDailyQuestProgressToMission();
    void AddDailyQuestProgressToAll();
    void ShowDailyQuestStatus();
    void ResetDailyQuestCycle();
    void ForceDailyQuestMissedRewards();
    void ClaimAllDailyQuests();
    void ResetDailyGiftClaims();
    void OpenDailyGiftPopup();
    void ResetAndOpenDailyGift();
    void ScheduleDailyGiftTestNotification();
    void OpenRateUsPopup();
    void ResetInGameRewardedPopupSeen();

    // ---- Clocks ----
    enum class Clock { Server, Local };
    enum class TravelUnit { Hours, Minutes, Days, Seconds };
    int TravelAmount(Clock clock, TravelUnit unit) const;
    void SetTravelAmount(Clock clock, TravelUnit unit, int value);
    // Travels by plus (sign 1) or minus (sign -1) the stored amount, then shows the clock's status.
    void Travel(Clock clock, TravelUnit unit, int sign);
    void ResetTimeTravel(Clock clock);
    void ShowServerDateStatus();
    void ShowLocalDateStatus();

    // ---- Live tuning of the timing assets ----
    // One row per tuned field; 0 and writes ignored when the asset is missing.
    enum class Timing { SnapDuration, AutoSwipeSnapDuration, DragThreshold, SnapBias, SelectScaleDuration,
                        SelectFadeDuration, SelectHoldDuration, ParallaxMaxOffset, ParallaxSmoothSpeed,
                        ParallaxScale, UnlockInitialDelay, UnlockScrollEndDelay, UnlockPreviousCardsFadeDuration,
                        UnlockPauseBeforeFlip, UnlockFlipHalfDuration, UnlockPauseAfterFlip, HoldDuration,
                        ReverseZoomDuration };
    float TimingValue(Timing which);
    void SetTimingValue(Timing which, float value);

private:
    // The row methods the registries call: one zero-argument member per row, made from the parametrised ones above.
    template <std::size_t I>
    void Communicate() { SendCommunicationText(I); }
    template <Clock C, TravelUnit U, int Sign>
    void TravelRow() { Travel(C, U, Sign); }
    template <Clock C>
    void ResetTimeTravelRow() { ResetTimeTravel(C); }

    static bool StoreDownloadValue(std::string& field, std::string value, const char* emptyError);
    void StartLevelSetDownload(std::string language, std::string setId);
    static Engine::Routine DownloadLevelSet(AdminUtility* self, std::weak_ptr<int> alive, std::string language,
                                            std::string setId);
    void ApplyDownloadedLevelSet(const std::string& language, const std::string& setId, const std::string& body);
    void LoadLevel(int levelIndex);
    AnimationConstants::MetaPopupAnimationConstants* MetaPopupAnimation();
    AnimationConstants::MainMenuMetaTransitionAnimationConstants* MainMenuMetaTransitionAnimation();

    AnimationConstants::MetaPopupAnimationConstants* _metaPopupAnim = nullptr;
    AnimationConstants::MainMenuMetaTransitionAnimationConstants* _mainMenuMetaTransitionAnim = nullptr;
    std::string _languageCode;
    std::string _levelSetId;
    int _targetLevelIndex = 0;
    std::string _playerName;
    int _hintAmount = 0;
    int _coinAmount = 0;
    int _addCoinAmount = 100;
    int _metaPlaceId = 0;
    std::string _changingLanguageCode;
    float _dragOffsets[9] = {};
    int _progressiveEventProgressAmount = 50;
    int _progressiveEventMissionIndex = 0;
    int _dailyQuestProgressAmount = 5;
    int _dailyQuestMissionIndex = 0;
    int _serverDateTimeTravelHours = 1;
    int _serverDateTimeTravelDays = 1;
    int _serverDateTimeTravelSeconds = 30;
    int _localDateTimeTravelHours = 1;
    int _localDateTimeTravelMinutes = 30;
    int _localDateTimeTravelDays = 1;
    int _localDateTimeTravelSeconds = 30;
    // The number of downloads under way; routines hold it weakly, so one that outlives the service touches nothing.
    std::shared_ptr<int> _downloads = std::make_shared<int>(0);
};

}  // namespace Lexaline::Admin
