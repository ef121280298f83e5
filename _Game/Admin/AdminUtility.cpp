/*
 * Declares the rows of an admin panel and carries out what they do. DeclareAdminMembers ties each
 * path to accessors or an action; most of these then resolve a service from the context or send an
 * event whose listeners do the work. Level set downloads run asynchronously: a setter stores its
 * half of the language and set pair, a routine fetches the body, and the loaded set is replaced
 * after a health check. The tuning rows write straight into shared statics and assets. Row tables,
 * enums and switches describe the same values and have to change together.
 */
#include "_Game/Admin/AdminUtility.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

#include "Engine/Core/DateTime.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/EventSystem/EventSystem.h"
#include "Engine/Http/HttpRequest.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Quillon/Admin/AdminConfirmation.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/UserData/DateText.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Admin/LevelSetHealthChecker.h"
#include "_Game/AnimationConstants/AnimationAssets.h"
#include "_Game/AnimationConstants/MainMenuMetaTransitionAnimationConstants.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/DateUtilities/ServerDateUtility.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/Core/SceneController.h"
#include "_Game/DailyQuestContracts/DailyQuestContracts.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/Gameplay/DraggingPieces/PieceDragOffsetValues.h"
#include "_Game/GlobalSignals/GlobalSignals.h"
#include "_Game/HintGameplay/Tutorial/HintTutorial.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/Levels/RequestConstants.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"
#include "_Game/Utilities/MyLog.h"

namespace Kovrin::Quillon::Admin {

// Pairs each deck type's name with its number, because the numbers have gaps (1, 3, 4) and a
// position in the list would not give the value. DeckTypeName looks names up in the same table.
template <>
const AdminEnumInfo& AdminEnum<Lexaline::Common::DeckType>::Info() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const AdminEnumInfo info{"DeckType", {{"Full", 1}, {"Static", 3}, {"Scrollable", 4}}};
    return info;
}

// The same kind of table for view types; ViewTypeName reads it for the log line of
// SetViewTypeValue.
template <>
const AdminEnumInfo& AdminEnum<Lexaline::Art::ViewType>::Info() {
    static const AdminEnumInfo info{"ViewType", {{"Light", 0}, {"Warm", 1}}};
    return info;
}

}  // namespace Kovrin::Quillon::Admin

namespace Lexaline::Admin {

namespace {

using Kovrin::Quillon::ServiceLocator::ContextExtensions;
using Utilities::MyLog;
namespace Signals = GlobalSignals;

const Engine::TypeRegistrar<AdminUtility> adminUtilityType{"Lexaline.Admin.AdminUtility"};

// Opens the error lines of starting, fetching and applying a level set, so one search of the log
// finds them together.
constexpr const char* FetchErrorPrefix = "Error fetching level data: ";

// Spelled out because std::to_string on a bool would print 1 or 0.
std::string Bool(bool value) { return value ? "True" : "False"; }
// Takes 64 bits so that int amounts and container sizes cast to a signed type go through one
// helper without being cut.
std::string Int(std::int64_t value) { return std::to_string(value); }

// The round-trip form of a date: "yyyy-MM-ddTHH:mm:ss.fffffff", then "Z" for UTC or the UTC offset ("+03:00") of a
// local time.
std::string RoundTrip(const Engine::DateTime& value, Engine::TimeSpan utcOffset) {
    std::string text = value.ToIsoString();
    if (value.Kind() != Engine::DateTimeKind::Local) return text;
    // Whole minutes, cut towards zero. The sign is printed from this value and the digits from its
    // absolute size, since dividing the negative number directly would put a minus into the
    // minutes too: -210 becomes "-" with 210 / 60 = 3 and 210 % 60 = 30, so "-03:30".
    const std::int64_t minutes = utcOffset.Ticks() / Engine::TimeSpan::TicksPerMinute;
    const std::int64_t size = std::llabs(minutes);
    char offset[16];
    std::snprintf(offset, sizeof offset, "%c%02lld:%02lld", minutes < 0 ? '-' : '+', static_cast<long long>(size / 60),
                  static_cast<long long>(size % 60));
    return text + offset;
}

std::string DayName(Engine::DayOfWeek day) {
    static constexpr const char* Names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    // The names start at Sunday, so this relies on the enum counting Sunday as 0. The remainder
    // keeps values from 0 upwards inside the seven names.
    return Names[static_cast<int>(day) % 7];
}

std::string DeckTypeName(Common::DeckType type) {
    return Kovrin::Quillon::Admin::AdminEnum<Common::DeckType>::Info().NameOf(static_cast<std::int64_t>(type));
}

std::string ViewTypeName(Art::ViewType type) {
    return Kovrin::Quillon::Admin::AdminEnum<Art::ViewType>::Info().NameOf(static_cast<std::int64_t>(type));
}

// Counts one download for as long as it lives (a routine's locals die with it, also when its host stops it).
class DownloadCount {
public:
    // Takes over a count that StartLevelSetDownload has already raised; construction itself adds
    // nothing.
    explicit DownloadCount(std::weak_ptr<int> count) : _count(std::move(count)) {}
    ~DownloadCount() {
        // The pointer is weak, so a routine that outlives the shared count finds nothing to lower
        // and leaves the freed integer alone.
        if (auto count = _count.lock()) --*count;
    }
    // A copy would lower the count a second time for the same download.
    DownloadCount(const DownloadCount&) = delete;
    DownloadCount& operator=(const DownloadCount&) = delete;

private:
    std::weak_ptr<int> _count;
};

// One panel row for a timing value: its path, its member name and the enumerator that TimingValue
// and SetTimingValue switch on.
struct TimingRow {
    const char* path;
    const char* name;
    AdminUtility::Timing field;
};

// DeclareAdminMembers makes one property for each entry, in this order. An entry alone is not
// enough for a new timing: without a case in TimingValue it reads 0, and without one in
// SetTimingValue the edit is dropped.
constexpr TimingRow TimingRows[] = {
    {"Swipe/Snap Duration", "SnapDuration", AdminUtility::Timing::SnapDuration},
    {"Swipe/Auto Swipe Snap Duration", "AutoSwipeSnapDuration", AdminUtility::Timing::AutoSwipeSnapDuration},
    {"Swipe/Drag Threshold", "DragThreshold", AdminUtility::Timing::DragThreshold},
    {"Swipe/Snap Bias", "SnapBias", AdminUtility::Timing::SnapBias},
    {"Select Transition/Scale Duration", "SelectScaleDuration", AdminUtility::Timing::SelectScaleDuration},
    {"Select Transition/Fade Duration", "SelectFadeDuration", AdminUtility::Timing::SelectFadeDuration},
    {"Select Transition/Hold Duration", "SelectHoldDuration", AdminUtility::Timing::SelectHoldDuration},
    {"Parallax/Max Offset", "ParallaxMaxOffset", AdminUtility::Timing::ParallaxMaxOffset},
    {"Parallax/Smooth Speed", "ParallaxSmoothSpeed", AdminUtility::Timing::ParallaxSmoothSpeed},
    {"Parallax/Scale", "ParallaxScale", AdminUtility::Timing::ParallaxScale},
    {"Card Flip/Initial Delay", "UnlockInitialDelay", AdminUtility::Timing::UnlockInitialDelay},
    {"Card Flip/Scroll End Delay", "UnlockScrollEndDelay", AdminUtility::Timing::UnlockScrollEndDelay},
    {"Card Flip/Previous Cards Fade Duration", "UnlockPreviousCardsFadeDuration",
     AdminUtility::Timing::UnlockPreviousCardsFadeDuration},
    {"Card Flip/Pause Before Flip", "UnlockPauseBeforeFlip", AdminUtility::Timing::UnlockPauseBeforeFlip},
    {"Card Flip/Flip Half Duration", "UnlockFlipHalfDuration", AdminUtility::Timing::UnlockFlipHalfDuration},
    {"Card Flip/Pause After Flip", "UnlockPauseAfterFlip", AdminUtility::Timing::UnlockPauseAfterFlip},
    {"Main Menu Long Press/Hold Duration", "HoldDuration", AdminUtility::Timing::HoldDuration},
    {"Main Menu Long Press/Zoom Duration", "ReverseZoomDuration", AdminUtility::Timing::ReverseZoomDuration},
};

// Describes one drag value for both uses of the table: the label, name and field make the panel
// row, and live is where SetDragOffset writes the new number.
struct DragRow {
    const char* label;
    const char* name;
    AdminUtility::DragValue field;
    // Points at a static of PieceDragOffsetValues and owns nothing.
    float* live;
};

using Gameplay::PieceDragOffsetValues;
// The order here is the order of the rows in the panel. The JumpDecay entry also marks the place
// where the pixel threshold row is inserted, so removing it would take that row away as well.
const DragRow DragRows[] = {
    {"Y Offset Multiplier", "_yOffsetMultiplier", AdminUtility::DragValue::YOffset,
     &PieceDragOffsetValues::YOffsetMultiplier},
    {"X Offset Multiplier Left", "_xOffsetMultiplierLeft", AdminUtility::DragValue::XOffsetLeft,
     &PieceDragOffsetValues::XOffsetMultiplierLeft},
    {"X Offset Multiplier Right", "_xOffsetMultiplierRight", AdminUtility::DragValue::XOffsetRight,
     &PieceDragOffsetValues::XOffsetMultiplierRight},
    {"Direction Change Threshold", "_directionChangeThreshold", AdminUtility::DragValue::DirectionChange,
     &PieceDragOffsetValues::DirectionChangeThreshold},
    {"Deck Jump Amount", "_deckJumpAmount", AdminUtility::DragValue::DeckJump, &PieceDragOffsetValues::DeckJumpAmount},
    {"Board Jump Amount", "_boardJumpAmount", AdminUtility::DragValue::BoardJump,
     &PieceDragOffsetValues::BoardJumpAmount},
    {"Jump Duration", "_jumpDuration", AdminUtility::DragValue::JumpDuration, &PieceDragOffsetValues::JumpDuration},
    {"Jump Decay Distance", "_jumpDecayDistance", AdminUtility::DragValue::JumpDecay,
     &PieceDragOffsetValues::JumpDecayDistance},
    {"Press Scale Duration", "_pressScaleDuration", AdminUtility::DragValue::PressScale,
     &PieceDragOffsetValues::PressScaleDuration},
};

// Runs parallel to CommunicationIds: the label at an index belongs to the id at the same index.
const char* const CommunicationLabels[] = {
    "Level 2", "Continue From Level", "First 9x9 Enter", "First 9x9 Complete", "First 12x12 Enter",
    "First 12x12 Complete", "7 Days", "30 Days", "100 Days", "1 Year", "Sunday", "Morning", "Noon", "Evening", "Night"};
// Compares the number of labels with the count used to generate the rows. It cannot notice two
// labels in the wrong order, which would put a label on another message's button.
static_assert(std::size(CommunicationLabels) == AdminUtility::CommunicationCount);

}  // namespace

QUILLON_ADMIN_MEMBERS(AdminUtility);

// ---- the rows ----

void AdminUtility::DeclareAdminMembers(Kovrin::Quillon::Admin::AdminMembers<AdminUtility>& m) {
    using A = AdminUtility;
    using C = Clock;
    using U = TravelUnit;

    // Each row gives a path, its accessors or action, and a separate name. Setters may do far more
    // than store: editing the level set or language starts a download, and editing the current
    // level loads the gameplay scene.
    m.Property("Level/Level Set ID", &A::LevelSetId, &A::SetLevelSetId, "_levelSetId");
    m.Property("Level/Language Code", &A::LanguageCode, &A::SetLanguageCode, "_languageCode");
    m.Property("Level/Set Current Level", &A::TargetLevelIndex, &A::SetTargetLevelIndex, "_targetLevelIndex");
    m.Method("Level/Complete Current Level", &A::CompleteCurrentLevel, "CompleteCurrentLevel");
    m.Method("Level/Next Level", &A::NextLevel, "NextLevel");
    m.Method("Level/Previous Level", &A::PreviousLevel, "PreviousLevel");

    m.Property("Data/Player Name", &A::PlayerName, &A::SetPlayerName, "_playerName");
    m.Method("Data/Clear All Data", &A::ClearAllData, "ClearAllData");

    m.Property("Hint/Amount", &A::HintAmount, &A::SetHintAmount, "_hintAmount");
    m.Method("Hint/Trigger D6 Reward", &A::TriggerD6Reward, "TriggerD6Reward");
    m.Method("Hint/Reset Hint Tutorial", &A::ResetHintTutorial, "ResetHintTutorial");
    m.Method("Hint/Set As Legacy User", &A::SetAsLegacyUser, "SetAsLegacyUser");

    m.Property("Coin/Amount", &A::CoinAmount, &A::SetCoinAmount, "_coinAmount");
    m.Property("Coin/Add Amount", &A::AddCoinAmount, &A::SetAddCoinAmount, "_addCoinAmount");
    m.Method("Coin/Add Coins", &A::AddCoins, "AddCoins");
    m.Method("Coin/Reset Coins", &A::ResetCoins, "ResetCoins");
    m.Method("Coin/Show Status", &A::ShowCoinStatus, "ShowCoinStatus");

    m.Property("Deck View/Type", &A::DeckTypeValue, &A::SetDeckTypeValue, "_deckType");
    m.Property("Theme/View Type", &A::ViewTypeValue, &A::SetViewTypeValue, "_viewType");
    m.Method("Gameplay/Randomly Fill Board From Deck", &A::RandomlyFillBoardFromDeck, "RandomlyFillBoardFromDeck");
    m.Method("Animations/Replay Entry Animations", &A::ReplayEntryAnimations, "ReplayEntryAnimations");

    m.Property("Meta/Place ID", &A::MetaPlaceId, &A::SetMetaPlaceId, "_metaPlaceId");
    m.Method("Meta/Replay Unlock Sequence", &A::ReplayUnlockSequence, "ReplayUnlockSequence");

    m.Property("Language/Changing Language Code", &A::ChangingLanguageCode, &A::SetChangingLanguageCode,
               "_changingLanguageCode");
    m.Method("Language/Set Language", &A::SetLanguage, "SetLanguage");

    // The lambdas capture a copy of the enumerator and not the loop's row reference, so each
    // property keeps its own value after the loop has moved on.
    for (std::size_t i = 0; i < std::size(DragRows); ++i) {
        const DragRow& row = DragRows[i];
        m.Property(
            std::string("PieceDragOffset/") + row.label, [field = row.field](A* self) { return self->DragOffset(field); },
            [field = row.field](A* self, float value) { self->SetDragOffset(field, value); }, row.name);
        // The threshold row sits between the decay distance and the press scale duration.
        if (row.field == DragValue::JumpDecay) {
            // Declared apart from the table because its value is an int held by the event system,
            // while the table's rows are floats with a static behind them.
            m.Property("PieceDragOffset/Pixel Drag Threshold", &A::PixelDragThreshold, &A::SetPixelDragThreshold,
                       "PixelDragThreshold");
        }
    }

    // Communicate takes its index as a template argument, which a loop variable cannot supply. The
    // fold expands to one Method call for each index from 0 to CommunicationCount - 1, so index 0
    // joins the label "Level 2" with the first id.
    [&m]<std::size_t... I>(std::index_sequence<I...>) {
        (m.Method(std::string("Communication/") + CommunicationLabels[I], &A::Communicate<I>,
                  std::string("TestCommunication_") + CommunicationIds[I]),
         ...);
    }(std::make_index_sequence<CommunicationCount>{});

    m.Property("Progressive Event/Progress Amount", &A::ProgressiveEventProgressAmount,
               &A::SetProgressiveEventProgressAmount, "_progressiveEventProgressAmount");
    m.Property("Progressive Event/Mission Index", &A::ProgressiveEventMissionIndex,
               &A::SetProgressiveEventMissionIndex, "_progressiveEventMissionIndex");
    m.Method("Progressive Event/Show Status", &A::ShowProgressiveEventStatus, "ShowProgressiveEventStatus");
    m.Method("Progressive Event/Reset All Data", &A::ResetProgressiveEventData, "ResetProgressiveEventData");
    m.Method("Progressive Event/Reset Current Mission", &A::ResetProgressiveEventCurrentMission,
             "ResetProgressiveEventCurrentMission");
    m.Method("Progressive Event/Add Progress", &A::AddProgressiveEventProgress, "AddProgressiveEventProgress");
    m.Method("Progressive Event/Set Mission Index", &A::SetProgressiveEventMission, "SetProgressiveEventMission");
    m.Method("Progressive Event/Complete Current Mission", &A::CompleteProgressiveEventMission,
             "CompleteProgressiveEventMission");
    m.Method("Progressive Event/Complete All Missions", &A::CompleteAllProgressiveEventMissions,
             "CompleteAllProgressiveEventMissions");

    m.Property("Daily Quest/Progress Amount", &A::DailyQuestProgressAmount, &A::SetDailyQuestProgressAmount,
               "_dailyQuestProgressAmount");
    m.Property("Daily Quest/Mission Index", &A::DailyQuestMissionIndex, &A::SetDailyQuestMissionIndex,
               "_dailyQuestMissionIndex");
    m.Method("Daily Quest/Add Progress To Mission", &A::AddDailyQuestProgressToMission, "AddDailyQuestProgressToMission");
    m.Method("Daily Quest/Add Progress (All Missions)", &A::AddDailyQuestProgressToAll, "AddDailyQuestProgressToAll");
    m.Method("Daily Quest/Show Status", &A::ShowDailyQuestStatus, "ShowDailyQuestStatus");
    m.Method("Daily Quest/Reset Cycle", &A::ResetDailyQuestCycle, "ResetDailyQuestCycle");
    m.Method("Daily Quest/Force Missed Rewards", &A::ForceDailyQuestMissedRewards, "ForceDailyQuestMissedRewards");
    m.Method("Daily Quest/Claim All", &A::ClaimAllDailyQuests, "ClaimAllDailyQuests");

    m.Method("Daily Gift/Reset Claims", &A::ResetDailyGiftClaims, "ResetDailyGiftClaims");
    m.Method("Daily Gift/Open Popup", &A::OpenDailyGiftPopup, "OpenDailyGiftPopup");
    m.Method("Daily Gift/Reset & Open", &A::ResetAndOpenDailyGift, "ResetAndOpenDailyGift");
    m.Method("Daily Gift/Schedule Notif +5min", &A::ScheduleDailyGiftTestNotification,
             "ScheduleDailyGiftTestNotification");

    m.Method("Rate Us/Open Popup", &A::OpenRateUsPopup, "OpenRateUsPopup");
    m.Method("In Game Rewarded/Reset Popup Seen", &A::ResetInGameRewardedPopupSeen, "ResetInGameRewardedPopupSeen");

    // Builds an amount row for either clock. Clock and unit are captured by value because they are
    // parameters of this helper and are gone when it returns, while the accessors are called
    // later.
    auto amount = [&m](const std::string& path, Clock clock, TravelUnit unit, const char* name) {
        m.Property(
            path, [clock, unit](A* self) { return self->TravelAmount(clock, unit); },
            [clock, unit](A* self, int value) { self->SetTravelAmount(clock, unit, value); }, name);
    };
    const std::string server = "Server Date Utility/";
    // The server clock gets no minutes row. For that pair TravelAmount returns 0 and
    // SetTravelAmount stores nothing, so adding a row would also need a field and a case in both.
    amount(server + "Travel Hours", C::Server, U::Hours, "_serverDateTimeTravelHours");
    amount(server + "Travel Days", C::Server, U::Days, "_serverDateTimeTravelDays");
    amount(server + "Travel Seconds", C::Server, U::Seconds, "_serverDateTimeTravelSeconds");
    m.Method(server + "Show Status", &A::ShowServerDateStatus, "ShowServerDateStatus");
    // An action is a plain member function without arguments, so clock, unit and sign are fixed as
    // template arguments. The plus and minus rows use the same entered amount and differ in the
    // sign alone.
    m.Method(server + "Travel +Hours", &A::TravelRow<C::Server, U::Hours, 1>, "ServerTravelPlusHours");
    m.Method(server + "Travel -Hours", &A::TravelRow<C::Server, U::Hours, -1>, "ServerTravelMinusHours");
    m.Method(server + "Travel +Days", &A::TravelRow<C::Server, U::Days, 1>, "ServerTravelPlusDays");
    m.Method(server + "Travel -Days", &A::TravelRow<C::Server, U::Days, -1>, "ServerTravelMinusDays");
    m.Method(server + "Travel +Seconds", &A::TravelRow<C::Server, U::Seconds, 1>, "ServerTravelPlusSeconds");
    m.Method(server + "Travel -Seconds", &A::TravelRow<C::Server, U::Seconds, -1>, "ServerTravelMinusSeconds");
    m.Method(server + "Reset Time Travel", &A::ResetTimeTravelRow<C::Server>, "ServerResetTimeTravel");

    // As with the drag rows, the enumerator is copied into the accessors. The values are read
    // through to the animation assets and have no field of their own in this class.
    for (const TimingRow& row : TimingRows) {
        m.Property(
            row.path, [field = row.field](A* self) { return self->TimingValue(field); },
            [field = row.field](A* self, float value) { self->SetTimingValue(field, value); }, row.name);
    }

    const std::string local = "Local Date Utility/";
    amount(local + "Travel Hours", C::Local, U::Hours, "_localDateTimeTravelHours");
    amount(local + "Travel Minutes", C::Local, U::Minutes, "_localDateTimeTravelMinutes");
    amount(local + "Travel Days", C::Local, U::Days, "_localDateTimeTravelDays");
    amount(local + "Travel Seconds", C::Local, U::Seconds, "_localDateTimeTravelSeconds");
    m.Method(local + "Show Status", &A::ShowLocalDateStatus, "ShowLocalDateStatus");
    m.Method(local + "Travel +Hours", &A::TravelRow<C::Local, U::Hours, 1>, "LocalTravelPlusHours");
    m.Method(local + "Travel -Hours", &A::TravelRow<C::Local, U::Hours, -1>, "LocalTravelMinusHours");
    m.Method(local + "Travel +Minutes", &A::TravelRow<C::Local, U::Minutes, 1>, "LocalTravelPlusMinutes");
    m.Method(local + "Travel -Minutes", &A::TravelRow<C::Local, U::Minutes, -1>, "LocalTravelMinusMinutes");
    m.Method(local + "Travel +Days", &A::TravelRow<C::Local, U::Days, 1>, "LocalTravelPlusDays");
    m.Method(local + "Travel -Days", &A::TravelRow<C::Local, U::Days, -1>, "LocalTravelMinusDays");
    m.Method(local + "Travel +Seconds", &A::TravelRow<C::Local, U::Seconds, 1>, "LocalTravelPlusSeconds");
    m.Method(local + "Travel -Seconds", &A::TravelRow<C::Local, U::Seconds, -1>, "LocalTravelMinusSeconds");
    m.Method(local + "Reset Time Travel", &A::ResetTimeTravelRow<C::Local>, "LocalResetTimeTravel");
}

// ---- Level ----

// Stores a value of the download pair; false (nothing stored) for an empty or unchanged value. An empty value is
// refused before the comparison, since nothing stored reads as empty too.
bool AdminUtility::StoreDownloadValue(std::string& field, std::string value, const char* emptyError) {
    if (value.empty()) {
        MyLog::LogError(emptyError);
        return false;
    }
    // A value entered again returns false as well, which keeps the two setters from requesting the
    // same pair a second time.
    if (value == field) return false;
    field = std::move(value);
    return true;
}

// A download needs both halves of the pair, so a language not entered yet is replaced by "TR" for
// this request without being stored. Entering set "7" first requests TR and 7; entering language
// "EN" afterwards requests EN and 7.
void AdminUtility::SetLevelSetId(std::string value) {
    if (!StoreDownloadValue(_levelSetId, std::move(value), "Level Set ID cannot be empty.")) return;
    StartLevelSetDownload(_languageCode.empty() ? "TR" : _languageCode, _levelSetId);
}

// The mirror of SetLevelSetId: here the set falls back to "1" while none has been entered, again
// for the one request only.
void AdminUtility::SetLanguageCode(std::string value) {
    if (!StoreDownloadValue(_languageCode, std::move(value), "Language Code cannot be empty.")) return;
    StartLevelSetDownload(_languageCode, _levelSetId.empty() ? "1" : _levelSetId);
}

// The texts are taken by value and moved on into the routine. A coroutine copies its value
// parameters into its own frame, whereas references to the caller's strings could dangle after the
// first wait.
void AdminUtility::StartLevelSetDownload(std::string language, std::string setId) {
    Core::RoutineRunner* runner = Core::RoutineRunner::Instance();
    if (!runner) {
        // Returns before the count is raised, since no routine would exist to lower it again.
        MyLog::LogError(std::string(FetchErrorPrefix) + "no routine host to run the request on");
        return;
    }
    // Raised here and lowered by the DownloadCount inside the routine. The routine receives the
    // counter as a weak pointer, so it does not keep the counter alive by itself.
    ++*_downloads;
    runner->StartRoutine(DownloadLevelSet(this, _downloads, std::move(language), std::move(setId)));
}

// Works on a raw self pointer, with alive as the sign that the object still exists. The object can
// be destroyed while the request is running, so self is not used until alive has been checked
// after the wait.
Engine::Routine AdminUtility::DownloadLevelSet(AdminUtility* self, std::weak_ptr<int> alive, std::string language,
                                               std::string setId) {
    // It must be a named local: it then lives as long as the coroutine's frame, and each
    // co_return, as well as destruction of a waiting routine, lowers the count. An unnamed
    // temporary would lower it at once.
    const DownloadCount counted(alive);
    const std::string base = Levels::RequestConstants::LevelServerBaseAddress;
    // Decided before the request is created, so a refused address is never contacted.
    if (!Levels::RequestConstants::IsAllowedBaseAddress(base)) {
        MyLog::LogError(std::string(FetchErrorPrefix) + "the level server address " + base +
                        " is not HTTPS; the request was not made");
        co_return;
    }
    std::shared_ptr<Engine::HttpRequest> request = Engine::HttpRequest::Get(
        Levels::RequestConstants::GetLevelDataRequestUrl(language, setId), Levels::RequestConstants::LevelRequestTimeout);
    // The predicate holds its own share of the request, so the request stays alive for as long as
    // the wait keeps the predicate.
    auto finished = [request] { return request->IsDone(); };
    co_await Engine::WaitUntil(finished);
    // The check has to come after the wait and before self is used. If the object is gone the
    // answer is dropped without a log line, even when the request succeeded.
    if (alive.expired()) co_return;
    const Engine::HttpResult& result = request->Result();
    if (!result.Succeeded()) {
        MyLog::LogError(std::string(FetchErrorPrefix) + result.error);
        co_return;
    }
    self->ApplyDownloadedLevelSet(language, setId, result.body);
}

// Replaces the loaded set in a fixed order: check the body, install the collection, go back to
// level 1, load the menu. Each failure returns before the player's level is touched, so the index
// is not reset for a set that was refused.
void AdminUtility::ApplyDownloadedLevelSet(const std::string& language, const std::string& setId,
                                           const std::string& body) {
    // The body is read and checked before anything changes: a body that is not a level file, or whose indices do
    // not run 1, 2, 3, ..., leaves the loaded set and the player's level as they are.
    const LevelSetHealthReport report = LevelSetHealthChecker::Check(body);
    if (!report.Passed()) {
        MyLog::LogError(std::string(FetchErrorPrefix) + "the answer failed the level set health check: " +
                        report.Describe());
        return;
    }
    // Language "TR" and set "1" give "TR_LevelCollection_1", so sets of different languages or ids
    // get different names.
    const std::string collectionName = language + "_LevelCollection_" + setId;
    if (!ContextExtensions::Resolve<Levels::ILevelDataSetter>(this)->SetLevelCollection(collectionName, body)) {
        MyLog::LogError(std::string(FetchErrorPrefix) + "the answer holds no playable level");
        return;
    }
    // The old index belongs to the old set and may not exist in the new one. Level 1 does, as the
    // health check demands that numbering starts there.
    ContextExtensions::Resolve<Player::IPlayerLevelDataSetter>(this)->SetCurrentLevelIndex(1);
    MyLog::Log("Level set replaced successfully.");
    // Comes last so that the menu loads with the new set and the reset level in place.
    Core::SceneController::LoadMainMenu();
}

int AdminUtility::TargetLevelIndex() const {
    // The second argument false goes with a null check: here and in the other places that pass it,
    // a missing service is an expected case. Calls without it use the result directly. With no
    // service the last entered value is shown.
    const auto* levels = ContextExtensions::Resolve<Player::IPlayerLevelDataProvider>(this, false);
    return levels ? levels->CurrentLevelIndex() : _targetLevelIndex;
}

// Jumps to an entered level. Unlike LoadLevel, which steps by one, it also passes the level to the
// board size records, the hint tutorial data and UserData's progress, so these follow the jump.
void AdminUtility::SetTargetLevelIndex(int value) {
    _targetLevelIndex = value;
    auto* levels = ContextExtensions::Resolve<Player::IPlayerLevelDataSetter>(this);
    levels->SetCurrentLevelIndex(value);
    levels->MarkBoardSizesCompletedForLevel(value);
    Gameplay::HintTutorial::Data::MarkTutorialCompleteForAdminLevel(value);
    ContextExtensions::SendEvent<Signals::Level::ResetInLevelDataAdmin>(this, Signals::Level::ResetInLevelDataAdmin{});
    Kovrin::Tamber::Core::UserData::SetProgress(value);
    Core::SceneController::LoadGameplayScene();
    Core::PersistentDataService::DeleteDomainData(Core::PersistentDataService::InLevelDataDomain);
}

// Leaves the level index alone: it sends the LevelCompleted event, as its listeners are the ones
// to react, and then removes the saved in-level data.
void AdminUtility::CompleteCurrentLevel() {
    ContextExtensions::SendEvent<Signals::Level::LevelCompleted>(this, Signals::Level::LevelCompleted{});
    Core::PersistentDataService::DeleteDomainData(Core::PersistentDataService::InLevelDataDomain);
}

// The common path of NextLevel and PreviousLevel. The saved in-level data belongs to the level
// being left, so it is deleted before the gameplay scene loads; otherwise the new level could pick
// up the old state.
void AdminUtility::LoadLevel(int levelIndex) {
    ContextExtensions::Resolve<Player::IPlayerLevelDataSetter>(this)->SetCurrentLevelIndex(levelIndex);
    Core::PersistentDataService::DeleteDomainData(Core::PersistentDataService::InLevelDataDomain);
    ContextExtensions::SendEvent<Signals::Level::ResetInLevelDataAdmin>(this, Signals::Level::ResetInLevelDataAdmin{});
    Core::SceneController::LoadGameplayScene();
}

void AdminUtility::NextLevel() {
    LoadLevel(ContextExtensions::Resolve<Player::IPlayerLevelDataProvider>(this)->CurrentLevelIndex() + 1);
}

void AdminUtility::PreviousLevel() {
    const int current = ContextExtensions::Resolve<Player::IPlayerLevelDataProvider>(this)->CurrentLevelIndex();
    // Levels count from 1, so 2 is the lowest level with one before it: from 2 this loads 1, and
    // from 1 it logs a warning and stays.
    if (current < 2) {
        MyLog::LogWarning("Already at the first level. Cannot go to previous level.");
        return;
    }
    LoadLevel(current - 1);
}

// ---- Data, hints, coins ----

void AdminUtility::SetPlayerName(std::string value) {
    // Copied before the value is moved into the service. In the opposite order the field would be
    // given a moved-from string.
    _playerName = value;
    ContextExtensions::Resolve<Player::IPreferencesDataSetter>(this)->SetPlayerName(std::move(value));
}

// Deletes nothing itself; it hands the question and the action to the confirmation. The lambda
// captures nothing, so the action does not depend on this object still existing when the answer
// comes.
void AdminUtility::ClearAllData() {
    Kovrin::Quillon::Admin::AdminConfirmation::Ask(
        "Delete every saved entry of this install (progress, coins, settings, the SDK's records) and quit?",
        "Clear all data", [] { ClearAllDataNow(); });
}

void AdminUtility::ClearAllDataNow() {
    // The deletion is saved straight away, so the emptied preferences do not have to wait for the
    // quit to be written.
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::Save();
    Core::PersistentDataService::ClearAllData();
    // The quit sequence saves what the SDK keeps of the session (its classes, counters and timings): nothing of it
    // may reach the cleared folder.
    Engine::Application::CloseDataFolder();
    MyLog::Log("All data cleared; quitting.");
    Engine::Application::Quit();
}

// Shows the service's live amount where the service is available, and otherwise the number last
// entered in the panel.
int AdminUtility::HintAmount() const {
    const auto* hints = ContextExtensions::Resolve<GameplayContracts::Hint::IHintData>(this, false);
    return hints ? hints->HintAmount() : _hintAmount;
}

void AdminUtility::SetHintAmount(int value) {
    _hintAmount = value;
    ContextExtensions::Resolve<GameplayContracts::Hint::IHintData>(this)->SetHintAmount(value);
}

// The flag is set before the menu is loaded, so the freshly loaded menu can already find it.
void AdminUtility::TriggerD6Reward() {
    ContextExtensions::Resolve<GameplayContracts::Hint::IHintData>(this)->SetD6HintRewardFlag();
    MyLog::Log("D6 hint reward flag set. Reloading main menu...");
    Core::SceneController::LoadMainMenu();
}

// The tutorial leaves traces in two places, its own saved record and a reward flag in the hint
// service. Both are cleared, as clearing one would leave a half-reset state.
void AdminUtility::ResetHintTutorial() {
    Core::PersistentDataService::DeleteData(Gameplay::HintTutorial::Data::SAVE_KEY,
                                            Core::PersistentDataService::DefaultDomain);
    ContextExtensions::Resolve<GameplayContracts::Hint::IHintData>(this)->ClearHintTutorialRewardFlag();
    MyLog::Log("Hint Tutorial data reset. Restart level to test.");
}

void AdminUtility::SetAsLegacyUser() {
    ContextExtensions::SendEvent<Signals::Hint::SetLegacyUserOverride>(this, Signals::Hint::SetLegacyUserOverride(true));
    MyLog::Log("Now simulating as legacy user. Enter first 9x9 board to test.");
}

// Like HintAmount, this prefers the live balance and falls back to the entered number.
int AdminUtility::CoinAmount() const {
    const auto* coins = ContextExtensions::Resolve<GameplayContracts::Coin::ICoinData>(this, false);
    return coins ? coins->CoinAmount() : _coinAmount;
}

// The balance is changed by adding, so the wanted amount is turned into a difference: with a
// balance of 120 and an entry of 50, AddCoins receives -70.
void AdminUtility::SetCoinAmount(int value) {
    _coinAmount = value;
    auto* coins = ContextExtensions::Resolve<GameplayContracts::Coin::ICoinData>(this);
    // Computed in 64 bits because the difference of two ints may not fit an int: 2147483647 with a
    // balance of -1 gives 2147483648. Such an entry is refused before the cast, and the balance is
    // left as it was.
    const std::int64_t difference = std::int64_t{value} - coins->CoinAmount();
    if (difference < std::numeric_limits<int>::min() || difference > std::numeric_limits<int>::max()) {
        MyLog::LogError("Coin amount " + Int(value) + " is too far from the balance " + Int(coins->CoinAmount()) +
                        "; the balance stays.");
        return;
    }
    coins->AddCoins(static_cast<int>(difference));
    // Reads the balance back from the service, so the log shows what it really holds after the
    // addition and not what was asked for.
    MyLog::Log("Coin amount set to: " + Int(coins->CoinAmount()));
}

void AdminUtility::AddCoins() {
    auto* coins = ContextExtensions::Resolve<GameplayContracts::Coin::ICoinData>(this);
    coins->AddCoins(_addCoinAmount);
    // Taken from the service after the addition, so the amount shown follows the real balance and
    // not a sum computed here.
    _coinAmount = coins->CoinAmount();
    MyLog::Log("Added " + Int(_addCoinAmount) + " coins. New balance: " + Int(_coinAmount));
}

void AdminUtility::ResetCoins() {
    auto* coins = ContextExtensions::Resolve<GameplayContracts::Coin::ICoinData>(this);
    // Adds the negated balance, the same route as SetCoinAmount: 120 coins are cleared by adding
    // -120.
    coins->AddCoins(-coins->CoinAmount());
    _coinAmount = 0;
    MyLog::Log("Coins reset to 0.");
}

void AdminUtility::ShowCoinStatus() {
    MyLog::Log("[Coin Admin] Balance: " +
               Int(ContextExtensions::Resolve<GameplayContracts::Coin::ICoinData>(this)->CoinAmount()));
}

// ---- Deck, theme, gameplay, animations, meta, language ----

Common::DeckType AdminUtility::DeckTypeValue() const { return Common::DeckTypeController::GetDeckType(); }

void AdminUtility::SetDeckTypeValue(Common::DeckType value) {
    // Choosing the type already in use neither sets it again nor writes a log line.
    if (value == DeckTypeValue()) return;
    Common::DeckTypeController::SetDeckType(value);
    MyLog::Log("Deck type set to: " + DeckTypeName(value));
}

Art::ViewType AdminUtility::ViewTypeValue() const { return Art::ViewTypeData::GetViewType(); }

void AdminUtility::SetViewTypeValue(Art::ViewType value) {
    // The same early return as for the deck type, compared with the value held by ViewTypeData
    // because this class keeps none of its own.
    if (value == ViewTypeValue()) return;
    Art::ViewTypeData::SetViewType(value);
    MyLog::Log("View type set to: " + ViewTypeName(value));
}

// Asks by event, so this class needs no reference to the board or the deck.
void AdminUtility::RandomlyFillBoardFromDeck() {
    ContextExtensions::SendEvent<Signals::Level::RandomlyFillBoardFromDeckAdmin>(
        this, Signals::Level::RandomlyFillBoardFromDeckAdmin{});
}

void AdminUtility::ReplayEntryAnimations() {
    ContextExtensions::SendEvent<Signals::Animations::ReplayEntryAnimationsAdmin>(
        this, Signals::Animations::ReplayEntryAnimationsAdmin{});
    MyLog::Log("[Animations Admin] Entry animation replay requested.");
}

void AdminUtility::SetMetaPlaceId(int value) {
    _metaPlaceId = value;
    if (auto* provider = ContextExtensions::Resolve<MetaContracts::IMetaPlaceProvider>(this, false)) {
        provider->SetPlace(value);
    } else {
        MyLog::LogError("IMetaPlaceProvider not found.");
    }
    MyLog::Log("Meta place set to: " + Int(value));
}

// Marks the current place as pending unlock and reloads the menu, which leaves the place index
// itself unchanged. Without a provider it stops before the reload, as there would be nothing to
// replay.
void AdminUtility::ReplayUnlockSequence() {
    auto* provider = ContextExtensions::Resolve<MetaContracts::IMetaPlaceProvider>(this, false);
    if (!provider) {
        MyLog::LogError("IMetaPlaceProvider not found.");
        return;
    }
    const int place = provider->CurrentPlaceIndex();
    provider->AdminSetPendingUnlock(place);
    MyLog::Log("Pending unlock set to place " + Int(place) + ". Reloading...");
    Core::SceneController::LoadMainMenu();
}

// The controller is switched first and the event sent second, so a listener that asks the
// controller for the language gets the new one.
void AdminUtility::SetLanguage() {
    Core::LocalizationController::SetLanguage(Core::LocalizationExtensions::FromLanguageCode(_changingLanguageCode));
    ContextExtensions::SendEvent<Signals::Setting::LanguageChanged>(this, Signals::Setting::LanguageChanged{});
    // Asks the controller for the language now in use, so the log reports the outcome and not the
    // entered code. A language without a name leaves the end of the line blank.
    const auto name = Kovrin::Tamber::Tools::LanguageName(Core::LocalizationController::GetLanguage());
    MyLog::Log("Language set to: " + std::string(name.value_or("")));
}

// ---- Drag tuning ----

void AdminUtility::SetDragOffset(DragValue which, float value) {
    // The value is kept twice: here for this class, and in the static the table points at. The
    // enumerator is the array index, so the enumerators must stay within the array's size.
    _dragOffsets[static_cast<std::size_t>(which)] = value;
    // Finds the static through the table. A DragValue without a row would be stored above but
    // would never reach the gameplay value.
    for (const DragRow& row : DragRows) {
        if (row.field == which) *row.live = value;
    }
}

// The threshold lives in the current event system and has no copy here. Without an event system it
// reads 0.
int AdminUtility::PixelDragThreshold() const {
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    return events ? events->PixelDragThreshold() : 0;
}

// An edit made while no event system is current is dropped and not kept for later.
void AdminUtility::SetPixelDragThreshold(int value) {
    if (Engine::EventSystem* events = Engine::EventSystem::Current()) events->SetPixelDragThreshold(value);
}

// ---- Home messages ----

void AdminUtility::SendCommunicationText(std::size_t idIndex) {
    // The index must be below CommunicationCount. For an id "x" the event carries
    // "lexaline_comm_x_title" and "lexaline_comm_x_subtitle", so both names have to exist wherever
    // the listener looks them up.
    const std::string id = CommunicationIds[idIndex];
    ContextExtensions::SendEvent<Signals::Communication::TestCommunicationText>(
        this, Signals::Communication::TestCommunicationText("lexaline_comm_" + id + "_title",
                                                            "lexaline_comm_" + id + "_subtitle"));
}

// ---- Progressive event ----

void AdminUtility::ShowProgressiveEventStatus() {
    const auto* event = ContextExtensions::Resolve<ProgressiveEvent::IProgressiveEventData>(this);
    const auto& missions = event->Missions();
    const int index = event->CurrentMissionIndex();
    // Converted to int so that the comparisons with index are signed; against an unsigned size, an
    // index of -1 would turn into a huge number.
    const int count = static_cast<int>(missions.size());
    std::string text = "[ProgressiveEvent Admin] Status:\n";
    text += "  Enabled: " + Bool(event->IsEnabled()) + "\n";
    text += "  Unlocked: " + Bool(event->IsUnlocked()) + "\n";
    text += "  Active: " + Bool(event->IsActive()) + "\n";
    text += "  AllComplete: " + Bool(event->IsAllComplete()) + "\n";
    // The index counts from 0 and is shown from 1: index 2 of five missions reads "Mission 3/5".
    // An empty list gets its own text in place of "1/0".
    text += "  " + (count > 0 ? "Mission " + Int(index + 1) + "/" + Int(count) : std::string("No missions")) + "\n";
    // The index may lie outside the list and an entry may hold no mission. Both are tested before
    // the entry is read, and the target is then shown as "-". With progress 12 and target 40 the
    // line ends in 12/40.
    const bool inside = index >= 0 && index < count && missions[static_cast<std::size_t>(index)].has_value();
    text += "  Progress: " + Int(event->CurrentProgress()) + "/" +
            (inside ? Int(missions[static_cast<std::size_t>(index)]->target) : std::string("-"));
    MyLog::Log(text);
}

// Loads the menu after the reset so that it starts from the cleared data; the other progressive
// event actions do not reload.
void AdminUtility::ResetProgressiveEventData() {
    ContextExtensions::Resolve<ProgressiveEvent::IProgressiveEventData>(this)->AdminResetAll();
    Core::SceneController::LoadMainMenu();
}

// Sets the mission index to the value it already has. The reset relies on AdminSetMissionIndex
// starting the chosen mission over even when the index does not change.
void AdminUtility::ResetProgressiveEventCurrentMission() {
    auto* event = ContextExtensions::Resolve<ProgressiveEvent::IProgressiveEventData>(this);
    event->AdminSetMissionIndex(event->CurrentMissionIndex());
}

void AdminUtility::AddProgressiveEventProgress() {
    ContextExtensions::Resolve<ProgressiveEvent::IProgressiveEventData>(this)->AdminAddProgress(
        _progressiveEventProgressAmount);
}

// The index counts from 0, while ShowProgressiveEventStatus prints it plus one: entering 2 selects
// the mission shown there as 3.
void AdminUtility::SetProgressiveEventMission() {
    ContextExtensions::Resolve<ProgressiveEvent::IProgressiveEventData>(this)->AdminSetMissionIndex(
        _progressiveEventMissionIndex);
}

void AdminUtility::CompleteProgressiveEventMission() {
    ContextExtensions::Resolve<ProgressiveEvent::IProgressiveEventData>(this)->AdminCompleteCurrentMission();
}

void AdminUtility::CompleteAllProgressiveEventMissions() {
    ContextExtensions::Resolve<ProgressiveEvent::IProgressiveEventData>(this)->AdminCompleteAllMissions();
}

// ---- Daily quests ----

void AdminUtility::AddDailyQuestProgressToMission() {
    // The mission index goes first and the amount second. Both are plain numbers, so swapping them
    // would still compile and add progress to the wrong mission.
    ContextExtensions::Resolve<DailyQuest::IDailyQuestData>(this)->AdminAddProgressToQuest(_dailyQuestMissionIndex,
                                                                                          _dailyQuestProgressAmount);
    MyLog::Log("[Daily Quest Admin] Added " + Int(_dailyQuestProgressAmount) + " progress to mission #" +
               Int(_dailyQuestMissionIndex) + ". Reopen the popup to see the fill.");
}

void AdminUtility::AddDailyQuestProgressToAll() {
    // Takes no mission index: the service applies the amount across the quests, so the entered
    // index has no effect here.
    ContextExtensions::Resolve<DailyQuest::IDailyQuestData>(this)->AdminAddProgress(_dailyQuestProgressAmount);
    MyLog::Log("[Daily Quest Admin] Added " + Int(_dailyQuestProgressAmount) +
               " progress to every quest. Reopen the popup to see the fill.");
}

void AdminUtility::ShowDailyQuestStatus() {
    const auto quests = ContextExtensions::Resolve<DailyQuest::IDailyQuestData>(this)->Quests();
    std::string text = "[Daily Quest Admin] " + Int(static_cast<std::int64_t>(quests.size())) + " missions:";
    // Positions are printed from 0, unlike the progressive event status, which adds one. With no
    // quests the text ends after "0 missions:".
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const auto& quest = quests[i];
        text += "\n  #" + Int(static_cast<std::int64_t>(i)) + ": " + std::string(DailyQuest::Contracts::QuestTypeName(quest.Type)) +
                " | tier " + Int(quest.Level) + " | " + Int(quest.Current) + "/" + Int(quest.Target);
        text += " | claimable=" + Bool(quest.IsClaimable) + " | done=" + Bool(quest.IsAllDone);
    }
    MyLog::Log(text);
}

void AdminUtility::ResetDailyQuestCycle() {
    // As the messages of this group say, a popup already open does not follow the change and has
    // to be reopened.
    ContextExtensions::Resolve<DailyQuest::IDailyQuestData>(this)->AdminResetCycle();
    MyLog::Log("[Daily Quest Admin] Cycle re-rolled and timer reset. Reopen the popup.");
}

void AdminUtility::ForceDailyQuestMissedRewards() {
    ContextExtensions::Resolve<DailyQuest::IDailyQuestData>(this)->AdminForceMissedRewards();
    MyLog::Log("[Daily Quest Admin] Missed rewards queued. Reopen the popup to see the overlay.");
}

void AdminUtility::ClaimAllDailyQuests() {
    ContextExtensions::Resolve<DailyQuest::IDailyQuestData>(this)->AdminClaimAll();
    MyLog::Log("[Daily Quest Admin] Claimed every claimable quest tier.");
}

// ---- Daily gift, rate-us, rewarded coins ----

void AdminUtility::ResetDailyGiftClaims() {
    ContextExtensions::SendEvent<Signals::Economy::DailyGiftAdminReset>(this, Signals::Economy::DailyGiftAdminReset{});
    MyLog::Log("[Daily Gift Admin] Claim state reset. Every reward is claimable again.");
}

// The event is sent from whichever scene is current, but the popup opens on the main menu. The log
// line therefore confirms the request and not an open popup.
void AdminUtility::OpenDailyGiftPopup() {
    ContextExtensions::SendEvent<Signals::Economy::DailyGiftAdminForceOpen>(this,
                                                                           Signals::Economy::DailyGiftAdminForceOpen{});
    MyLog::Log("[Daily Gift Admin] Force-open requested (takes effect on the main menu).");
}

void AdminUtility::ResetAndOpenDailyGift() {
    // The reset goes out before the open request, so the popup is asked for with the claims
    // already cleared. In the opposite order it could open on the old claim state.
    ContextExtensions::SendEvent<Signals::Economy::DailyGiftAdminReset>(this, Signals::Economy::DailyGiftAdminReset{});
    ContextExtensions::SendEvent<Signals::Economy::DailyGiftAdminForceOpen>(this,
                                                                           Signals::Economy::DailyGiftAdminForceOpen{});
    MyLog::Log("[Daily Gift Admin] Reset + force-open requested (main menu only).");
}

// Only asks for the notification by event. The delay in the log text describes what the listener
// does, so the two have to be kept in agreement by hand.
void AdminUtility::ScheduleDailyGiftTestNotification() {
    ContextExtensions::SendEvent<Signals::Economy::DailyGiftAdminScheduleTestNotification>(
        this, Signals::Economy::DailyGiftAdminScheduleTestNotification{});
    MyLog::Log("[Daily Gift Admin] Test notification scheduled for +5 min (main menu only). Background the app to "
               "verify delivery.");
}

void AdminUtility::OpenRateUsPopup() {
    ContextExtensions::SendEvent<Signals::MainMenu::RateUsAdminForceOpen>(this, Signals::MainMenu::RateUsAdminForceOpen{});
    MyLog::Log("[RateUs Admin] Force-open requested (takes effect on the main menu).");
}

void AdminUtility::ResetInGameRewardedPopupSeen() {
    ContextExtensions::SendEvent<Signals::Economy::InGameRewardedAdminReset>(
        this, Signals::Economy::InGameRewardedAdminReset{});
    MyLog::Log("[InGameRewarded Admin] Popup seen state reset. The next button tap will show the intro popup again.");
}

// ---- Clocks ----

int AdminUtility::TravelAmount(Clock clock, TravelUnit unit) const {
    // Each clock has its own set of fields, so the same unit can hold 3 for the server and 10 for
    // the local clock.
    if (clock == Clock::Server) {
        switch (unit) {
            case TravelUnit::Hours: return _serverDateTimeTravelHours;
            case TravelUnit::Days: return _serverDateTimeTravelDays;
            case TravelUnit::Seconds: return _serverDateTimeTravelSeconds;
            case TravelUnit::Minutes: return 0;
        }
        return 0;
    }
    switch (unit) {
        case TravelUnit::Hours: return _localDateTimeTravelHours;
        case TravelUnit::Minutes: return _localDateTimeTravelMinutes;
        case TravelUnit::Days: return _localDateTimeTravelDays;
        case TravelUnit::Seconds: return _localDateTimeTravelSeconds;
    }
    // Reached only by a number that is no enumerator. As the switch has no default, a compiler
    // with switch warnings can point out a unit added later without a case.
    return 0;
}

void AdminUtility::SetTravelAmount(Clock clock, TravelUnit unit, int value) {
    // Stays null for a pair without a field, which is server minutes; the assignment at the end is
    // then skipped and the entry is ignored.
    int* field = nullptr;
    if (clock == Clock::Server) {
        if (unit == TravelUnit::Hours) field = &_serverDateTimeTravelHours;
        if (unit == TravelUnit::Days) field = &_serverDateTimeTravelDays;
        if (unit == TravelUnit::Seconds) field = &_serverDateTimeTravelSeconds;
    } else {
        if (unit == TravelUnit::Hours) field = &_localDateTimeTravelHours;
        if (unit == TravelUnit::Minutes) field = &_localDateTimeTravelMinutes;
        if (unit == TravelUnit::Days) field = &_localDateTimeTravelDays;
        if (unit == TravelUnit::Seconds) field = &_localDateTimeTravelSeconds;
    }
    if (field) *field = value;
}

void AdminUtility::Travel(Clock clock, TravelUnit unit, int sign) {
    // Sign is 1 or -1, and the amount may itself be negative, so the minus row with -5 hours
    // entered moves forward by 5. Widening to 64 bits first lets even the smallest int be negated
    // without overflow.
    const std::int64_t amount = std::int64_t{sign} * TravelAmount(clock, unit);
    Engine::TimeSpan span;
    switch (unit) {
        case TravelUnit::Hours: span = Engine::TimeSpan::FromHours(amount); break;
        case TravelUnit::Minutes: span = Engine::TimeSpan::FromMinutes(amount); break;
        case TravelUnit::Days: span = Engine::TimeSpan::FromDays(amount); break;
        // Seconds are built from ticks directly, so 90 becomes 90 * TicksPerSecond; the other
        // units use their own factory functions.
        case TravelUnit::Seconds: span = Engine::TimeSpan(amount * Engine::TimeSpan::TicksPerSecond); break;
    }
    if (clock == Clock::Server) {
        Core::ServerDateUtility::TimeTravel(span);
        // Logged after the jump, so the lines show the moved clock and the new total.
        ShowServerDateStatus();
    } else {
        Core::LocalDateUtility::TimeTravel(span);
        ShowLocalDateStatus();
    }
}

// Puts the chosen clock back and logs the result. The amounts entered in the rows are kept, so the
// same jump can be repeated.
void AdminUtility::ResetTimeTravel(Clock clock) {
    if (clock == Clock::Server) {
        Core::ServerDateUtility::ResetTimeTravel();
        ShowServerDateStatus();
    } else {
        Core::LocalDateUtility::ResetTimeTravel();
        ShowLocalDateStatus();
    }
}

void AdminUtility::ShowServerDateStatus() {
    using Core::ServerDateUtility;
    const Engine::DateTime utc = ServerDateUtility::UtcNow();
    const Engine::DateTime local = ServerDateUtility::LocalNow();
    // The UTC line passes an empty offset, which RoundTrip ignores for a time that is not local.
    // The local line gets the difference of the two times: 15:00 local and 12:00 UTC give
    // "+03:00".
    MyLog::Log("[ServerDateUtility Admin] UtcNow: " + RoundTrip(utc, {}) + "\n" +
               "[ServerDateUtility Admin] LocalNow: " + RoundTrip(local, local - utc) + "\n" +
               "[ServerDateUtility Admin] TimeTravelled: " +
               Kovrin::Tamber::Core::Internal::FormatTimeSpan(ServerDateUtility::TimeTravelled()) + "\n" +
               "[ServerDateUtility Admin] IsRequesting: " + Bool(ServerDateUtility::IsRequesting()));
}

void AdminUtility::ShowLocalDateStatus() {
    using Core::LocalDateUtility;
    const Engine::DateTime now = LocalDateUtility::Now();
    const Engine::DateTime utc = LocalDateUtility::UtcNow();
    // The day and the hour come from the same reading as the first line, so these three cannot
    // disagree when the log is written around midnight.
    MyLog::Log("[LocalDateUtility Admin] Now: " + RoundTrip(now, now - utc) + "\n" +
               "[LocalDateUtility Admin] DayOfWeek: " + DayName(now.DayOfWeekValue()) + "\n" +
               "[LocalDateUtility Admin] Hour: " + Int(now.Hour()) + "\n" +
               "[LocalDateUtility Admin] TimeTravelled: " +
               Kovrin::Tamber::Core::Internal::FormatTimeSpan(LocalDateUtility::TimeTravelled()));
}

// ---- Live tuning ----

AnimationConstants::MetaPopupAnimationConstants* AdminUtility::MetaPopupAnimation() {
    // Looks in three places: the pointer found earlier, the context, then the shipped assets. A
    // null result is not remembered as final, so the next call searches again. The pointer does
    // not own the asset.
    if (!_metaPopupAnim) {
        _metaPopupAnim = ContextExtensions::Resolve<AnimationConstants::MetaPopupAnimationConstants>(this, false);
    }
    if (!_metaPopupAnim) {
        // The home scene lists the asset; the service reaches the same shipped instance.
        try {
            // An exception here leaves the pointer null. TimingValue then reads 0 and
            // SetTimingValue does nothing, so the panel keeps working without the asset.
            _metaPopupAnim = AnimationConstants::ShippedAssets().MetaPopup.get();
        } catch (const std::exception&) {
        }
    }
    return _metaPopupAnim;
}

// The same lookup and the same null result as MetaPopupAnimation, for the asset that holds the two
// long-press durations.
AnimationConstants::MainMenuMetaTransitionAnimationConstants* AdminUtility::MainMenuMetaTransitionAnimation() {
    if (!_mainMenuMetaTransitionAnim) {
        _mainMenuMetaTransitionAnim =
            ContextExtensions::Resolve<AnimationConstants::MainMenuMetaTransitionAnimationConstants>(this, false);
    }
    if (!_mainMenuMetaTransitionAnim) {
        try {
            _mainMenuMetaTransitionAnim = AnimationConstants::ShippedAssets().MainMenuMetaTransition.get();
        } catch (const std::exception&) {
        }
    }
    return _mainMenuMetaTransitionAnim;
}

// Reads a timing from the asset that owns it. HoldDuration and ReverseZoomDuration belong to the
// transition asset and are answered first; the rest come from the popup asset. It is not const
// because the lookup may fill the cached pointer.
float AdminUtility::TimingValue(Timing which) {
    if (which == Timing::HoldDuration || which == Timing::ReverseZoomDuration) {
        const auto* asset = MainMenuMetaTransitionAnimation();
        if (!asset) return 0;
        return which == Timing::HoldDuration ? asset->HoldDuration() : asset->ReverseZoomDuration();
    }
    const auto* asset = MetaPopupAnimation();
    if (!asset) return 0;
    switch (which) {
        case Timing::SnapDuration: return asset->SnapDuration();
        case Timing::AutoSwipeSnapDuration: return asset->AutoSwipeSnapDuration();
        case Timing::DragThreshold: return asset->DragThreshold();
        case Timing::SnapBias: return asset->SnapBias();
        case Timing::SelectScaleDuration: return asset->SelectScaleDuration();
        case Timing::SelectFadeDuration: return asset->SelectFadeDuration();
        case Timing::SelectHoldDuration: return asset->SelectHoldDuration();
        case Timing::ParallaxMaxOffset: return asset->ParallaxMaxOffset();
        case Timing::ParallaxSmoothSpeed: return asset->ParallaxSmoothSpeed();
        case Timing::ParallaxScale: return asset->ParallaxScale();
        case Timing::UnlockInitialDelay: return asset->UnlockInitialDelay();
        case Timing::UnlockScrollEndDelay: return asset->UnlockScrollEndDelay();
        case Timing::UnlockPreviousCardsFadeDuration: return asset->UnlockPreviousCardsFadeDuration();
        case Timing::UnlockPauseBeforeFlip: return asset->UnlockPauseBeforeFlip();
        case Timing::UnlockFlipHalfDuration: return asset->UnlockFlipHalfDuration();
        case Timing::UnlockPauseAfterFlip: return asset->UnlockPauseAfterFlip();
        // Already answered at the top. They are named here so that the switch accounts for them
        // without a default, which would hide a forgotten enumerator.
        case Timing::HoldDuration:
        case Timing::ReverseZoomDuration: break;
    }
    return 0;
}

// Splits between the two assets just as TimingValue does, so a timing moved to the other asset has
// to be moved in both. The value goes into the shared asset itself, with no range check here, and
// other users of that instance read it from then on.
void AdminUtility::SetTimingValue(Timing which, float value) {
    if (which == Timing::HoldDuration || which == Timing::ReverseZoomDuration) {
        auto* asset = MainMenuMetaTransitionAnimation();
        if (!asset) return;
        if (which == Timing::HoldDuration) {
            asset->SetHoldDuration(value);
        } else {
            asset->SetReverseZoomDuration(value);
        }
        return;
    }
    auto* asset = MetaPopupAnimation();
    // With no asset found there is nowhere to keep the value, so the edit is lost and the row goes
    // on reading 0.
    if (!asset) return;
    switch (which) {
        case Timing::SnapDuration: asset->SetSnapDuration(value); break;
        case Timing::AutoSwipeSnapDuration: asset->SetAutoSwipeSnapDuration(value); break;
        case Timing::DragThreshold: asset->SetDragThreshold(value); break;
        case Timing::SnapBias: asset->SetSnapBias(value); break;
        case Timing::SelectScaleDuration: asset->SetSelectScaleDuration(value); break;
        case Timing::SelectFadeDuration: asset->SetSelectFadeDuration(value); break;
        case Timing::SelectHoldDuration: asset->SetSelectHoldDuration(value); break;
        case Timing::ParallaxMaxOffset: asset->SetParallaxMaxOffset(value); break;
        case Timing::ParallaxSmoothSpeed: asset->SetParallaxSmoothSpeed(value); break;
        case Timing::ParallaxScale: asset->SetParallaxScale(value); break;
        case Timing::UnlockInitialDelay: asset->SetUnlockInitialDelay(value); break;
        case Timing::UnlockScrollEndDelay: asset->SetUnlockScrollEndDelay(value); break;
        case Timing::UnlockPreviousCardsFadeDuration: asset->SetUnlockPreviousCardsFadeDuration(value); break;
        case Timing::UnlockPauseBeforeFlip: asset->SetUnlockPauseBeforeFlip(value); break;
        case Timing::UnlockFlipHalfDuration: asset->SetUnlockFlipHalfDuration(value); break;
        case Timing::UnlockPauseAfterFlip: asset->SetUnlockPauseAfterFlip(value); break;
        case Timing::HoldDuration:
        case Timing::ReverseZoomDuration: break;
    }
}

}  // namespace Lexaline::Admin
