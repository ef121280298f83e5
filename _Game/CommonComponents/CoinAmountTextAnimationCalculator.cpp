/*
 * Splits the growth of a coin amount into rounded steps, each computed from the start amount and
 * not from the step before, so rounding errors do not add up.
 */
#include "_Game/CommonComponents/CoinAmountTextAnimationCalculator.h"

#include <algorithm>
#include <cmath>

namespace Lexaline::CommonComponents {

int CoinAmountTextAnimationCalculator::RoundToIntHalfAway(float value) {
    return static_cast<int>(std::round(value));
}

std::vector<int> CoinAmountTextAnimationCalculator::BuildSequence(int currentAmount, int targetAmount, int stepCount,
                                                                  bool isFirstDisplay) {
    if (currentAmount >= targetAmount || isFirstDisplay) return {targetAmount};
    const int n = std::max(1, stepCount);
    const float difference = static_cast<float>(targetAmount - currentAmount);
    std::vector<int> sequence(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float part = difference * static_cast<float>(i + 1) / static_cast<float>(n);
        sequence[static_cast<std::size_t>(i)] = currentAmount + RoundToIntHalfAway(part);
    }
    // A float holds every integer only up to 16777216, so with a larger difference the computed
    // last step could miss the target.
    sequence.back() = targetAmount;
    return sequence;
}

}  // namespace Lexaline::CommonComponents
