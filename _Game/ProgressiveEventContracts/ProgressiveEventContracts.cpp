/*
 * Sums the coins of finished missions that are still waiting to be shown, and takes them off the
 * wallet balance for display.
 */
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"

#include <algorithm>

namespace Lexaline::ProgressiveEvent::Contracts {

int ProgressiveEventCoinDisplayCalculator::ClampMissionIndex(int value, int missionCount) {
    if (value < 0) return 0;
    if (value > missionCount) return missionCount;
    return value;
}

int ProgressiveEventCoinDisplayCalculator::CalculateUndisplayedCoinReward(const IProgressiveEventData* data) {
    if (!data) return 0;
    const MissionList& missions = data->Missions();
    if (missions.empty()) return 0;
    const int count = static_cast<int>(missions.size());
    const int end = data->IsAllComplete() ? count : ClampMissionIndex(data->CurrentMissionIndex(), count);
    // start is included and end is not, so the mission in progress adds nothing; with start at or
    // past end the sum stays 0.
    const int start = ClampMissionIndex(data->LastDisplayedMissionIndex(), count);
    long long sum = 0;
    for (int i = start; i < end; ++i) {
        const auto& mission = missions[static_cast<std::size_t>(i)];
        if (mission && mission->reward && mission->reward->RewardTypeEnum() == CollectibleType::Coin) {
            sum += mission->reward->amount;
        }
    }
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

int ProgressiveEventCoinDisplayCalculator::CalculateDisplayedCoinAmount(int rawCoinAmount,
                                                                        const IProgressiveEventData* data) {
    if (!data) return rawCoinAmount;
    // For rewards of 50 coins, a hint and 100 coins, last displayed 0 and current 2, 50 is held
    // back and a raw 120 shows as 70; once all are complete, 150 is held back and the clamp gives
    // 0.
    const long long shown = static_cast<long long>(rawCoinAmount) - CalculateUndisplayedCoinReward(data);
    return static_cast<int>(std::clamp<long long>(shown, 0, INT32_MAX));
}

}  // namespace Lexaline::ProgressiveEvent::Contracts
