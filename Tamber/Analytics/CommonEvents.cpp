/*
 * Turns typed event records into the parameter lists that LogEvent takes, and supplies the texts
 * for enum values, screens and dates. A record writes its fields through CommonEventFields into
 * one map; LogCommonEvent sends that map through JSON text and back, picks a parameter type from
 * each value's JSON kind, adds the caller's extras and logs the result under the record's event
 * name.
 */
#include "Tamber/Analytics/CommonEvents.h"

#include <array>

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Json/TamberJson.h"

namespace Kovrin::Tamber::GameData {

namespace {

// Shifts the value by the enum's first number to get a table index; a value outside the table
// comes back as its number in digits. ShopSection starts at -1, so -1 gives index 0, "None", and 7
// gives index 8, "Extras", while 8 falls outside and gives "8".
template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, int value, int first = 0) {
    const int index = value - first;
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)] : std::to_string(value);
}

}  // namespace

// Names are matched by position alone, and nothing checks them against the enum. An enumerator
// inserted in the middle needs its name at the same place, or the later values take their
// neighbour's name.
#define TAMBER_ENUM_NAMES(Enum, first, ...)                                                   \
    std::string ToString(Enum v) {                                                            \
        static constexpr std::array names{__VA_ARGS__};                                       \
        return NameOf(names, static_cast<int>(v), first);                                     \
    }
TAMBER_ENUM_NAMES(LevelMode, 0, "Normal", "DailyMeta", "Tournament", "Tutorial", "Special", "Bonus")
TAMBER_ENUM_NAMES(GameCurrencyType, 0, "MainCurrency", "SecondaryCurrency", "Hint", "Hammer", "Rocket", "MoveBack",
                  "TripleWildCard", "Pinwheel", "CandyCard")
TAMBER_ENUM_NAMES(CurrencyChangeReason, 0, "Booster", "ProfileAvatar", "MainCurrency", "SecondaryCurrency", "Redeem",
                  "ExtraWord", "ExtraWordReward", "LevelComplete", "Hidden", "InGameRewarded", "MenuRewarded",
                  "Tutorial", "ProPopup", "CoinRefill", "BonusWord", "TournamentReward", "FreeWheelSpin",
                  "SpecialWheel", "DailyGift", "WeeklyGift", "WelcomeGift", "CatchableGift", "MonthlyOffer",
                  "ShopPurchase", "ShopDailyFree", "ShopDailyRewarded", "DailyQuest", "DailyMetaGift",
                  "WeeklyQuestGift")
TAMBER_ENUM_NAMES(CatchableStatus, 0, "Appeared", "Catched", "Missed")
TAMBER_ENUM_NAMES(CatchableClaimStatus, 0, "Claimed", "Expired", "Purchased")
TAMBER_ENUM_NAMES(PopupType, 0, "ProPopup", "TrialProPopup", "RemoveAdsPopup", "TrialRemoveAdsPopup")
TAMBER_ENUM_NAMES(PopupState, 0, "Shown", "Opened", "Clicked", "Closed")
TAMBER_ENUM_NAMES(GameSetting, 0, "Haptic", "Music", "Sound", "Mail")
TAMBER_ENUM_NAMES(ProfileField, 0, "Username", "Avatar")
TAMBER_ENUM_NAMES(UserCoinSegment, 0, "Poor", "Normal", "Rich")
TAMBER_ENUM_NAMES(WheelSpecificReward, 0, "None", "Lightning", "SpecialWheel")
TAMBER_ENUM_NAMES(ShopSection, -1, "None", "Header", "Offers", "Bundles", "BuyMorePayLess", "DailyAvatar", "Credits",
                  "Gems", "Extras")
#undef TAMBER_ENUM_NAMES

const ScreenName ScreenName::Menu{"Menu"}, ScreenName::Game{"Game"}, ScreenName::GameOver{"GameOver"},
    ScreenName::QuitGame{"QuitGame"}, ScreenName::SelectableGift{"SelectableGift"},
    ScreenName::LevelSuccess{"LevelSuccess"}, ScreenName::FortuneWheel{"FortuneWheel"},
    ScreenName::ExtraWord{"ExtraWord"}, ScreenName::Pause{"Pause"}, ScreenName::Settings{"Settings"},
    ScreenName::Shop{"Shop"}, ScreenName::Profile{"Profile"}, ScreenName::Leaderboard{"Leaderboard"},
    ScreenName::Achievements{"Achievements"}, ScreenName::DailyChallenge{"DailyMeta"},
    ScreenName::Tournament{"Tournament"}, ScreenName::Tutorial{"Tutorial"}, ScreenName::Background{"Background"};

void CommonEventFields::operator()(const char* key, std::int32_t value) { Put(key, Tools::JsonObject(value)); }
void CommonEventFields::operator()(const char* key, float value) { Put(key, Tools::JsonObject(value)); }
// Pass text as std::string: among these four overloads a bare string literal would pick this one,
// because pointer to bool is a standard conversion and ranks above building a string.
void CommonEventFields::operator()(const char* key, bool value) { Put(key, Tools::JsonObject(value)); }
void CommonEventFields::operator()(const char* key, const std::string& value) { Put(key, Tools::JsonObject(value)); }

// A key written twice keeps one entry, with the later value.
void CommonEventFields::Put(const char* key, Tools::JsonObject value) {
    _map.InsertOrAssign(std::string(key), std::move(value));
}

// The list becomes a single JSON array under one key; an empty vector still writes the key, with
// an empty array.
void CommonEventFields::operator()(const char* key, const std::vector<std::int32_t>& values) {
    Put(key, Tools::JsonObject(Tools::JsonArray(values.begin(), values.end())));
}

// Day first and without zero padding: 5 March 2024 gives "5/3/2024", and MonthText alone gives
// "3/2024".
std::string DayText(const Date& day) {
    return std::to_string(static_cast<unsigned>(day.day())) + "/" + MonthText(day);
}

std::string MonthText(const Date& day) {
    return std::to_string(static_cast<unsigned>(day.month())) + "/" + std::to_string(static_cast<int>(day.year()));
}

std::string WeekdayName(const Date& day) {
    static constexpr std::array names{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // c_encoding counts from Sunday as 0 to Saturday as 6, so the table has to begin with Sunday.
    // 5 March 2024 encodes as 2, "Tuesday".
    return names[std::chrono::weekday(std::chrono::sys_days(day)).c_encoding()];
}

void Analytics::LogCommonEvent(const CommonEventBase& record, const Parameters& extraParameters) {
    CommonEventFields fields;
    record.Fields(fields);
    // Through the JSON text and back, so numbers take the kinds a reader gives them.
    const std::string text = Tools::TamberJson::Serialize(Tools::JsonObject(Tools::JsonMap(fields.Map())));
    // Held in a local because the loop below walks a map that belongs to it.
    const Tools::JsonObject read = Tools::TamberJson::Deserialize(text);
    Parameters parameters;
    for (const auto& [key, value] : read.DictValue()) {
        // Integers leave as 64-bit style LongValue and floats as DoubleValue, whatever width the
        // record used: an int32 field of 7 is passed on through LongValue.
        if (value.IsInteger()) {
            parameters.emplace_back(key, value.LongValue());
        } else if (value.IsFloat()) {
            parameters.emplace_back(key, value.DoubleValue());
        } else if (value.IsString()) {
            parameters.emplace_back(key, value.ToString());
        } else if (value.IsBool()) {
            parameters.emplace_back(key, value.BoolValue());
        } else {
            // Other kinds, such as the arrays written from integer vectors, are handed on whole as
            // JSON values.
            parameters.emplace_back(key, value);
        }
    }
    // Extras follow the record's fields and are not checked against them, so an extra with a key
    // the record already uses makes a second entry.
    parameters.insert(parameters.end(), extraParameters.begin(), extraParameters.end());
    LogEvent(record.eventName(), parameters);
}

}  // namespace Kovrin::Tamber::GameData
