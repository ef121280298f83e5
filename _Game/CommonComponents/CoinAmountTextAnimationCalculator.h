#pragma once
// The numbers a coin counter shows on its way to a new amount. BuildSequence gives [target] when the counter shows
// the amount at once (first display, or no growth); otherwise max(1, stepCount) numbers, element i being
// current + round((target - current) * (i + 1) / n) in single precision with halves rounded away from zero, the last
// one exactly the target. 100 -> 160 in 12 steps: 105, 110, ..., 160; 0 -> 5 in 12 steps: 0 1 1 2 2 3 3 3 4 4 5 5.

#include <vector>

namespace Lexaline::CommonComponents {

class CoinAmountTextAnimationCalculator {
public:
    static std::vector<int> BuildSequence(int currentAmount, int targetAmount, int stepCount, bool isFirstDisplay);
    static int RoundToIntHalfAway(float value);
};

}  // namespace Lexaline::CommonComponents
