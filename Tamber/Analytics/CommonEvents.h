/*
 * Turns game happenings into named analytics records. Constructors convert enums, dates and screen
 * tags to plain text or numbers at once, so a record holds no reference to its arguments and can
 * be sent later. A sender builds a record, reads eventName, passes a CommonEventFields collector
 * to Fields and takes the result from Map. Fields streams the stored members into the collector,
 * whose overloads pick the JSON kind from each member's C++ type. The key strings and event names
 * are what receivers see, so changing one changes the data sent, while renaming a member does not.
 */
#pragma once
// The standard game-event records: each names its event and lists its fields in declaration order under their JSON
// keys; Analytics::LogCommonEvent turns them into the event's parameters in that order, the caller's extras after.
// Fields marked optional start at the sentinel INT32_MIN and are left out unless a constructor sets them. Enum fields
// are written as their member names; dates as day/month/year (month/year for months) without leading zeros.

#include <chrono>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "Tamber/Json/JsonObject.h"

namespace Kovrin::Tamber::GameData {

// Collects a record's fields, in order, as JSON values.
class CommonEventFields {
public:
    // INT32_MIN itself cannot be reported through Optional, but zero and other negative numbers
    // can: Optional("count", 0) writes 0, while Optional("count", INT32_MIN) writes no key.
    static constexpr std::int32_t SENTINEL = INT32_MIN;
    // The overload is chosen by the argument's static type. A 64-bit integer or a double converts
    // equally well to several of these types, so such a call is ambiguous and does not compile;
    // narrow the value first.
    void operator()(const char* key, std::int32_t value);
    // Left out at the sentinel.
    void Optional(const char* key, std::int32_t value) {
        // Skipping the call leaves the key out of the map altogether, rather than storing a null
        // or a zero under it.
        if (value != SENTINEL) (*this)(key, value);
    }
    void operator()(const char* key, float value);
    // A bare char pointer would land here, since pointer to bool is a standard conversion and
    // beats the conversion to std::string. The records hold their text as std::string, which
    // selects the text overload.
    void operator()(const char* key, bool value);
    void operator()(const char* key, const std::string& value);
    void operator()(const char* key, const std::vector<std::int32_t>& values);
    // The reference points into this collector, so copy the map if it has to outlive the
    // collector.
    const Tools::JsonMap& Map() const { return _map; }

private:
    // One out-of-line insertion for every kind of field.
    void Put(const char* key, Tools::JsonObject value);

    Tools::JsonMap _map;
};

// Base of the records, letting a sender handle any of them through one reference. Fields is const
// and adds to whatever the collector already holds, so use a fresh collector for each record.
class CommonEventBase {
public:
    virtual ~CommonEventBase() = default;
    virtual const char* eventName() const = 0;
    virtual void Fields(CommonEventFields& fields) const = 0;
};

// Records store the text that ToString gives for these enums, not the underlying number, so the
// position of a member does not reach the sent data.
enum class LevelMode { Normal, DailyMeta, Tournament, Tutorial, Special, Bonus };
// Covers currencies and boosters alike: the same type names the currency in game_currency_change,
// the booster in booster_used and the prize of a wheel spin.
enum class GameCurrencyType { MainCurrency, SecondaryCurrency, Hint, Hammer, Rocket, MoveBack, TripleWildCard, Pinwheel, CandyCard };
enum class CurrencyChangeReason {
    Booster, ProfileAvatar, MainCurrency, SecondaryCurrency, Redeem, ExtraWord, ExtraWordReward, LevelComplete, Hidden,
    InGameRewarded, MenuRewarded, Tutorial, ProPopup, CoinRefill, BonusWord, TournamentReward, FreeWheelSpin,
    SpecialWheel, DailyGift, WeeklyGift, WelcomeGift, CatchableGift, MonthlyOffer, ShopPurchase, ShopDailyFree,
    ShopDailyRewarded, DailyQuest, DailyMetaGift, WeeklyQuestGift
};
enum class CatchableStatus { Appeared, Catched, Missed };
enum class CatchableClaimStatus { Claimed, Expired, Purchased };
enum class PopupType { ProPopup, TrialProPopup, RemoveAdsPopup, TrialRemoveAdsPopup };
enum class PopupState { Shown, Opened, Clicked, Closed };
enum class GameSetting { Haptic, Music, Sound, Mail };
enum class ProfileField { Username, Avatar };
enum class UserCoinSegment { Poor, Normal, Rich };
// Wheel prizes that are passed without an amount. Their text goes under the same rewardId key as a
// GameCurrencyType prize.
enum class WheelSpecificReward { None, Lightning, SpecialWheel };
// None is fixed at -1 and Header at 0; the rest count up from there, so Offers is 1 and Extras is
// 7.
enum class ShopSection { None = -1, Header = 0, Offers, Bundles, BuyMorePayLess, DailyAvatar, Credits, Gems, Extras };

// One overload per enum. Scoped enums do not convert implicitly, so a record using a new enum
// fails to compile until an overload for it is declared here.
std::string ToString(LevelMode v);
std::string ToString(GameCurrencyType v);
std::string ToString(CurrencyChangeReason v);
std::string ToString(CatchableStatus v);
std::string ToString(CatchableClaimStatus v);
std::string ToString(PopupType v);
std::string ToString(PopupState v);
std::string ToString(GameSetting v);
std::string ToString(ProfileField v);
std::string ToString(UserCoinSegment v);
std::string ToString(WheelSpecificReward v);
std::string ToString(ShopSection v);

// A screen tag passed with ad requests and attempts; its text form is its name.
class ScreenInternal {
public:
    // Explicit, so a plain string is not taken silently where a screen tag is expected. In the
    // initializer the inner name is the parameter, which is moved into the member.
    explicit ScreenInternal(std::string name) : name(std::move(name)) {}
    std::string name;
    const std::string& ToString() const { return name; }
};

// Adds ready-made tags to the base. Events take a const ScreenInternal&, so they accept these
// constants as well as a tag built from a custom name.
class ScreenName : public ScreenInternal {
public:
    using ScreenInternal::ScreenInternal;
    // These are declarations, with the definitions held in one source file. Do not read them while
    // another file's static objects are being built, because the order between files is not fixed
    // and the text may not exist yet.
    static const ScreenName Menu, Game, GameOver, QuitGame, SelectableGift, LevelSuccess, FortuneWheel, ExtraWord,
        Pause, Settings, Shop, Profile, Leaderboard, Achievements, DailyChallenge, Tournament, Tutorial, Background;
};

using Date = std::chrono::year_month_day;

// Writes the eventName override and the head of Fields. The braces that follow each use become the
// body of Fields, where the collector is called w. The macro is undefined at the end of the
// header, so it does not leak into including files.
#define TAMBER_COMMON_EVENT(Type, name)                              \
    const char* eventName() const override { return name; }         \
    void Fields(CommonEventFields& w) const override

struct LevelAdvancedEvent : CommonEventBase {
    // Within the initializers a bare name means the parameter, so mode(ToString(mode)) converts
    // the enum and stores its text. Success becomes a number, 1 for true and -1 for false, so a
    // lost level with id 12 sends id 12 and success -1.
    LevelAdvancedEvent(LevelMode mode, std::int32_t id, float duration, bool success)
        : mode(ToString(mode)), id(id), dur(duration), success(success ? 1 : -1) {}
    std::string mode;
    std::int32_t id;
    float dur;
    std::int32_t success;
    TAMBER_COMMON_EVENT(LevelAdvancedEvent, "level_advanced") { w("mode", mode); w("id", id); w("dur", dur); w("success", success); }
};
// Uses the same mode and id keys as level_advanced, so the start and the result of a level can be
// matched on that pair.
struct LevelStartEvent : CommonEventBase {
    LevelStartEvent(LevelMode mode, std::int32_t id) : mode(ToString(mode)), id(id) {}
    std::string mode;
    std::int32_t id;
    TAMBER_COMMON_EVENT(LevelStartEvent, "level_start") { w("mode", mode); w("id", id); }
};
struct LastLevelPlayedEvent : CommonEventBase {
    // The event has no fields of its own. The cast to void keeps the unused collector parameter
    // from raising a compiler warning.
    TAMBER_COMMON_EVENT(LastLevelPlayedEvent, "last_level_played") { (void)w; }
};
struct GameCurrencyChangeEvent : CommonEventBase {
    // The amount after the change is passed in, not worked out from value, so the caller must
    // supply a matching pair. The screen's text is copied, and the tag may be destroyed
    // afterwards.
    GameCurrencyChangeEvent(GameCurrencyType currency, std::int32_t value, std::int32_t final_,
                            CurrencyChangeReason reason, std::string reasonId, const ScreenInternal& screen)
        : cur(ToString(currency)), value(value), final_(final_), reason(ToString(reason)),
          reasonId(std::move(reasonId)), screen(screen.name) {}
    std::string cur;
    std::int32_t value, final_;
    std::string reason, reasonId, screen;
    TAMBER_COMMON_EVENT(GameCurrencyChangeEvent, "game_currency_change") {
        // The member final_ is sent under the key "final", without the underscore.
        w("cur", cur); w("value", value); w("final", final_); w("reason", reason); w("reasonId", reasonId); w("screen", screen);
    }
};
struct CatchableInteractionEvent : CommonEventBase {
    // The type number is passed through unchanged and unchecked; just the status is turned into
    // text.
    CatchableInteractionEvent(std::int32_t type, CatchableStatus status) : type(type), status(ToString(status)) {}
    std::int32_t type;
    std::string status;
    TAMBER_COMMON_EVENT(CatchableInteractionEvent, "catchable_interaction") { w("type", type); w("status", status); }
};
struct CatchableGiftEvent : CommonEventBase {
    CatchableGiftEvent(std::int32_t type, CatchableClaimStatus status, std::int32_t time, std::string giftID)
        : type(type), status(ToString(status)), time(time), giftID(std::move(giftID)) {}
    std::int32_t type;
    std::string status;
    std::int32_t time;
    std::string giftID;
    TAMBER_COMMON_EVENT(CatchableGiftEvent, "catchable_gift") { w("type", type); w("status", status); w("time", time); w("giftID", giftID); }
};
struct BoosterUsedEvent : CommonEventBase {
    // Any GameCurrencyType is accepted, including plain currencies such as MainCurrency, so it is
    // up to the caller to pass a booster.
    BoosterUsedEvent(GameCurrencyType booster, LevelMode mode, std::int32_t levelId)
        : boosterId(ToString(booster)), levelMode(ToString(mode)), levelId(levelId) {}
    std::string boosterId, levelMode;
    std::int32_t levelId;
    TAMBER_COMMON_EVENT(BoosterUsedEvent, "booster_used") { w("boosterId", boosterId); w("levelMode", levelMode); w("levelId", levelId); }
};
// Inherits the constructor and Fields of BoosterUsedEvent, so a field added there appears in both
// events. The name is overridden by hand because the macro would also demand a second Fields body.
struct BoosterFirstPaidEvent : BoosterUsedEvent {
    using BoosterUsedEvent::BoosterUsedEvent;
    const char* eventName() const override { return "booster_first_paid"; }
};
struct PopupInteractionEvent : CommonEventBase {
    // The popup type is sent under the key "id", not "type".
    PopupInteractionEvent(PopupType type, PopupState state) : id(ToString(type)), state(ToString(state)) {}
    std::string id, state;
    TAMBER_COMMON_EVENT(PopupInteractionEvent, "popup_interaction") { w("id", id); w("state", state); }
};
struct GameSettingChangedEvent : CommonEventBase {
    // The switch position is sent as 1 for on and -1 for off, the same coding as success in
    // level_advanced.
    GameSettingChangedEvent(GameSetting setting, bool status) : setting(ToString(setting)), status(status ? 1 : -1) {}
    std::string setting;
    std::int32_t status;
    TAMBER_COMMON_EVENT(GameSettingChangedEvent, "game_setting_changed") { w("setting", setting); w("status", status); }
};
struct ProfileInfoChangeEvent : CommonEventBase {
    // The new value is free text for both kinds of field, sent just as the caller gives it.
    ProfileInfoChangeEvent(ProfileField field, std::string newValue) : field(ToString(field)), newValue(std::move(newValue)) {}
    std::string field, newValue;
    TAMBER_COMMON_EVENT(ProfileInfoChangeEvent, "profile_info_change") { w("field", field); w("newValue", newValue); }
};
struct UserCoinSegmentationEvent : CommonEventBase {
    explicit UserCoinSegmentationEvent(UserCoinSegment segment) : segment(ToString(segment)) {}
    std::string segment;
    TAMBER_COMMON_EVENT(UserCoinSegmentationEvent, "user_coin_segmentation") { w("segment", segment); }
};
struct NicknameChangedEvent : CommonEventBase {
    // Both names are std::string, so the compiler cannot catch a swap: the new nickname comes
    // first, the old one second.
    NicknameChangedEvent(std::string newNickname, std::string oldNickname, bool isFirstTime)
        : newNickname(std::move(newNickname)), oldNickname(std::move(oldNickname)), isFirstTime(isFirstTime) {}
    std::string newNickname, oldNickname;
    bool isFirstTime;
    // Here isFirstTime stays a bool and goes out as JSON true or false, unlike the 1 and -1 used
    // for status in game_setting_changed.
    TAMBER_COMMON_EVENT(NicknameChangedEvent, "nickname_changed") { w("newNickname", newNickname); w("oldNickname", oldNickname); w("isFirstTime", isFirstTime); }
};
struct ProfileAvatarChangedEvent : CommonEventBase {
    // Takes the new avatar before the old one, the same order as the nickname event.
    ProfileAvatarChangedEvent(std::string newAvatar, std::string oldAvatar, bool isFirstTime)
        : newAvatar(std::move(newAvatar)), oldAvatar(std::move(oldAvatar)), isFirstTime(isFirstTime) {}
    std::string newAvatar, oldAvatar;
    bool isFirstTime;
    TAMBER_COMMON_EVENT(ProfileAvatarChangedEvent, "profile_avatar_changed") { w("newAvatar", newAvatar); w("oldAvatar", oldAvatar); w("isFirstTime", isFirstTime); }
};
struct WeeklyQuestClaimedEvent : CommonEventBase {
    WeeklyQuestClaimedEvent(std::string eventID, std::string giftID, std::int32_t giftCount)
        : eventID(std::move(eventID)), giftID(std::move(giftID)), giftCount(giftCount) {}
    std::string eventID, giftID;
    std::int32_t giftCount;
    TAMBER_COMMON_EVENT(WeeklyQuestClaimedEvent, "weekly_quest_claimed") { w("eventID", eventID); w("giftID", giftID); w("giftCount", giftCount); }
};

std::string DayText(const Date& day);    // day/month/year
std::string MonthText(const Date& day);  // month/year
std::string WeekdayName(const Date& day);

struct DailyMetaStartedEvent : CommonEventBase {
    // Without a count the default is the sentinel, so the event carries the id alone. A count of 0
    // is still sent.
    explicit DailyMetaStartedEvent(const Date& day, std::int32_t count = CommonEventFields::SENTINEL) : id(DayText(day)), count(count) {}
    std::string id;
    std::int32_t count;
    TAMBER_COMMON_EVENT(DailyMetaStartedEvent, "daily_meta_started") { w("id", id); w.Optional("count", count); }
};
struct DailyMetaCompletedEvent : CommonEventBase {
    // The two constructors differ in the number of integers, and the longer one puts count first.
    // (day, 50, 3) means score 50 and finishedCount 3 with no count sent; (day, 7, 50, 3) adds
    // count 7 ahead of them.
    DailyMetaCompletedEvent(const Date& day, std::int32_t score, std::int32_t finishedCount)
        : id(DayText(day)), score(score), finishedCount(finishedCount) {}
    DailyMetaCompletedEvent(const Date& day, std::int32_t count, std::int32_t score, std::int32_t finishedCount)
        : id(DayText(day)), count(count), score(score), finishedCount(finishedCount) {}
    std::string id;
    // The initializer belongs to count alone. Score and finishedCount have no default, so a new
    // constructor must set both or they are read uninitialized.
    std::int32_t count = CommonEventFields::SENTINEL, score, finishedCount;
    TAMBER_COMMON_EVENT(DailyMetaCompletedEvent, "daily_meta_completed") { w("id", id); w.Optional("count", count); w("score", score); w("finishedCount", finishedCount); }
};
struct DailyMetaRewardEvent : CommonEventBase {
    // Just the month and year of the date are kept, so any day of the same month gives the same
    // id.
    DailyMetaRewardEvent(const Date& month, std::int32_t count, std::string giftID)
        : id(MonthText(month)), count(count), giftID(std::move(giftID)) {}
    std::string id;
    std::int32_t count;
    std::string giftID;
    TAMBER_COMMON_EVENT(DailyMetaRewardEvent, "daily_meta_reward") { w("id", id); w("count", count); w("giftID", giftID); }
};
struct DailyQuestCompletedEvent : CommonEventBase {
    // The id is the name of the weekday, so quests completed exactly a week apart carry the same
    // id, and the calendar date is not part of the record.
    DailyQuestCompletedEvent(const Date& day, std::int32_t count, std::string giftID)
        : id(WeekdayName(day)), count(count), giftID(std::move(giftID)) {}
    std::string id;
    std::int32_t count;
    std::string giftID;
    TAMBER_COMMON_EVENT(DailyQuestCompletedEvent, "daily_quest_completed") { w("id", id); w("count", count); w("giftID", giftID); }
};
struct TournamentStartedEvent : CommonEventBase {
    explicit TournamentStartedEvent(std::int32_t id) : id(id) {}
    std::int32_t id;
    TAMBER_COMMON_EVENT(TournamentStartedEvent, "tournament_started") { w("id", id); }
};
struct TournamentFinishedEvent : CommonEventBase {
    // Five of the arguments are 32-bit integers and four of those stand side by side, so check
    // their order at the call: rank, score, leaderboardOpenCount, hardPlayerCount. The score list
    // is taken by value and moved, so a caller can hand over its vector without a copy.
    TournamentFinishedEvent(std::int32_t id, float duration, std::int32_t rank, std::int32_t score,
                            std::int32_t leaderboardOpenCount, std::int32_t hardPlayerCount,
                            std::vector<std::int32_t> bestScores, std::string variant)
        : id(id), duration(duration), rank(rank), score(score), leaderboardOpenCount(leaderboardOpenCount),
          hardPlayerCount(hardPlayerCount), bestScores(std::move(bestScores)), variant(std::move(variant)) {}
    std::int32_t id;
    float duration;
    std::int32_t rank, score, leaderboardOpenCount, hardPlayerCount;
    std::vector<std::int32_t> bestScores;
    std::string variant;
    TAMBER_COMMON_EVENT(TournamentFinishedEvent, "tournament_finished") {
        w("id", id); w("duration", duration); w("rank", rank); w("score", score);
        w("leaderboardOpenCount", leaderboardOpenCount); w("hardPlayerCount", hardPlayerCount);
        // The whole score list goes under one key, through the vector overload.
        w("bestScores", bestScores); w("variant", variant);
    }
};
struct TournamentClaimEvent : CommonEventBase {
    TournamentClaimEvent(std::int32_t userRank, std::string prizeId) : userRank(userRank), prizeId(std::move(prizeId)) {}
    std::int32_t userRank;
    std::string prizeId;
    TAMBER_COMMON_EVENT(TournamentClaimEvent, "tournament_claim") { w("userRank", userRank); w("prizeId", prizeId); }
};
struct ExperienceGainedEvent : CommonEventBase {
    // Leave final_ out when the total is not known: the key "final" is then missing instead of
    // holding a misleading number.
    ExperienceGainedEvent(std::int32_t amount, LevelMode mode, std::int32_t levelId,
                          std::int32_t final_ = CommonEventFields::SENTINEL)
        : amount(amount), levelMode(ToString(mode)), levelId(levelId), final_(final_) {}
    std::int32_t amount;
    std::string levelMode;
    std::int32_t levelId, final_;
    TAMBER_COMMON_EVENT(ExperienceGainedEvent, "experience_gained") { w("amount", amount); w("levelMode", levelMode); w("levelId", levelId); w.Optional("final", final_); }
};
struct WheelSpinnedEvent : CommonEventBase {
    // For a currency prize, which has an amount. The first argument's enum type selects between
    // the two constructors.
    WheelSpinnedEvent(GameCurrencyType currency, std::int32_t rewardAmount, std::int32_t spinCount)
        : rewardId(ToString(currency)), rewardAmount(rewardAmount), spinCount(spinCount) {}
    // For a prize without an amount: rewardAmount keeps its sentinel, so a fourth spin sends
    // rewardId and spinCount 4 with no rewardAmount key.
    WheelSpinnedEvent(WheelSpecificReward reward, std::int32_t spinCount) : rewardId(ToString(reward)), spinCount(spinCount) {}
    std::string rewardId;
    std::int32_t rewardAmount = CommonEventFields::SENTINEL, spinCount;
    TAMBER_COMMON_EVENT(WheelSpinnedEvent, "wheel_spinned") { w("rewardId", rewardId); w.Optional("rewardAmount", rewardAmount); w("spinCount", spinCount); }
};
struct SpecialWheelSpinnedEvent : CommonEventBase {
    SpecialWheelSpinnedEvent(std::string wheelId, GameCurrencyType currency, std::int32_t rewardAmount)
        : wheelId(std::move(wheelId)), rewardId(ToString(currency)), rewardAmount(rewardAmount) {}
    // Unlike wheel_spinned, a prize without an amount is sent here with rewardAmount 0, so the key
    // is present in both cases.
    SpecialWheelSpinnedEvent(std::string wheelId, WheelSpecificReward reward)
        : wheelId(std::move(wheelId)), rewardId(ToString(reward)), rewardAmount(0) {}
    std::string wheelId, rewardId;
    std::int32_t rewardAmount;
    TAMBER_COMMON_EVENT(SpecialWheelSpinnedEvent, "special_wheel_spinned") { w("wheelId", wheelId); w("rewardId", rewardId); w("rewardAmount", rewardAmount); }
};
struct SpecialWheelMissedEvent : CommonEventBase {
    explicit SpecialWheelMissedEvent(std::string id) : id(std::move(id)) {}
    std::string id;
    TAMBER_COMMON_EVENT(SpecialWheelMissedEvent, "special_wheel_missed") { w("id", id); }
};
struct ShopOpenedEvent : CommonEventBase {
    // Screen is the text of a tag, while from is free text chosen by the caller.
    ShopOpenedEvent(const ScreenInternal& screen, std::string from) : screen(screen.name), from(std::move(from)) {}
    std::string screen, from;
    TAMBER_COMMON_EVENT(ShopOpenedEvent, "shop_opened") { w("screen", screen); w("from", from); }
};
struct ShopOpenSectionEvent : CommonEventBase {
    // ShopSection::None is turned into text and sent like any other section; it does not suppress
    // the event.
    explicit ShopOpenSectionEvent(ShopSection section) : section(ToString(section)) {}
    std::string section;
    TAMBER_COMMON_EVENT(ShopOpenSectionEvent, "shop_open_section") { w("section", section); }
};
struct ShopPurchaseEvent : CommonEventBase {
    explicit ShopPurchaseEvent(std::string itemId) : itemId(std::move(itemId)) {}
    std::string itemId;
    TAMBER_COMMON_EVENT(ShopPurchaseEvent, "shop_purchase") { w("itemId", itemId); }
};
struct ContinuousQuestCompletedEvent : CommonEventBase {
    // The name sent is the shortened "cont_quest_completed", not the one the struct name suggests.
    ContinuousQuestCompletedEvent(std::string id, std::int32_t count) : id(std::move(id)), count(count) {}
    std::string id;
    std::int32_t count;
    TAMBER_COMMON_EVENT(ContinuousQuestCompletedEvent, "cont_quest_completed") { w("id", id); w("count", count); }
};
struct ContinuousQuestFirstCompletionEvent : CommonEventBase {
    // The levelId is text here, whereas booster_used and experience_gained send theirs as a
    // number.
    ContinuousQuestFirstCompletionEvent(std::string id, LevelMode levelMode, std::string levelId)
        : id(std::move(id)), levelMode(ToString(levelMode)), levelId(std::move(levelId)) {}
    std::string id, levelMode, levelId;
    TAMBER_COMMON_EVENT(ContinuousQuestFirstCompletionEvent, "cont_quest_first") { w("id", id); w("levelMode", levelMode); w("levelId", levelId); }
};

#undef TAMBER_COMMON_EVENT

}  // namespace Kovrin::Tamber::GameData
