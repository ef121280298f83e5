#pragma once
// Sorts players early in their life into value classes and reports them as the analytics user properties
// "e_class" and "ecpm_class" (the class number in decimal):
// - the early class: Normal, Potential (a promising first rewarded fill, or an attribution campaign whose name
//   contains "purchase", case-sensitive), Buyer or Subscriber (a purchase); 20 or more sessions at start, or more
//   than 20 at a session start, make it Normal;
// - the eCPM class: the revenue of the first rewarded ad that loads, graded against the thresholds of the player's
//   country in the "TamberData" settings record (0.072 without thresholds).
// It also keeps the ad revenue per active day over the last nine days since the first open ("DUZ.UserClass.Days"
// and "DUZ.UserClass.Revenue", written at every pause).
//
// Every change of the early class through SetEarlyClass is stored ("DUZ.UserClass.EarlyClass"); the class set at
// start for a player with purchases is not. The first-fill evaluations run once per install. Static, main thread
// only.

#include <string>
#include <string_view>
#include <vector>

namespace Kovrin::Tamber::GameData {

enum class EarlyUserClass : int { None = 0, Normal = 1, Potential = 2, Buyer = 3, Subscriber = 4 };
enum class UserEcpmClass : int { Low = 0, Mid = 1, High = 2 };

const char* ToString(EarlyUserClass value);

enum class RevenueType : int;
struct ConversionData;

class UserClassification {
public:
    UserClassification() = delete;

    static constexpr const char* EARLY_CLASS_KEY = "DUZ.UserClass.EarlyClass";
    static constexpr const char* DAYS_KEY = "DUZ.UserClass.Days";
    static constexpr const char* REVENUE_KEY = "DUZ.UserClass.Revenue";
    static constexpr const char* FIRST_REWARDED_REVENUE_KEY = "DUZ.UserClass.FirstRwdRevenue";
    static constexpr const char* FIRST_INTERSTITIAL_REVENUE_KEY = "DUZ.UserClass.FirstIntRevenue";
    static constexpr int SESSION_LIMIT = 20;
    static constexpr float DEFAULT_THRESHOLD = 0.072f;
    // Days kept besides today: the lists cover today and the eight days before it.
    static constexpr int DAY_WINDOW = 8;

    // Late start-up step.
    static void Init();

    static EarlyUserClass EarlyClass();
    static UserEcpmClass EcpmClass();
    // The active days and their ad revenue, in step, oldest first.
    static const std::vector<int>& Days();
    static const std::vector<float>& Revenues();

    // The threshold the revenue is judged against, grading the eCPM class when two or more thresholds are given.
    static float GetThreshold(float revenue, const std::vector<float>* thresholds);
    // The attribution campaign's name: one containing "purchase" makes the player Potential.
    static void CheckCampaign(std::string_view campaignName);

    static std::string GetServiceLog();

    // Classes back to None and Low, lists empty, listeners removed. For tests (the stored entries stay).
    static void ResetForTesting();

    // Whether the player holds a subscription: the purchaser facade's answer, set by the purchasing module, which
    // builds on this one; unset (purchases not linked), none is held.
    static inline bool (*SubscriptionCheck)() = nullptr;

private:
    static void SetEarlyClass(EarlyUserClass value);
    static void SetEcpmClass(UserEcpmClass value);
    static void SetPurchaserClass();
    static void EvaluateFirstRewardedFill(float revenue);
    static void EvaluateFirstInterFill(float revenue);
    static void AddRevenue(RevenueType type, float amount);
    static void SaveDataOrEvaluateNewDay(bool paused);
    static void EvaluateNewDay();
    static void CheckSessionLimit();
    static void OnConversionData(const ConversionData& data);
};

}  // namespace Kovrin::Tamber::GameData
