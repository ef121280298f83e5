#pragma once
// The progress arithmetic of the meta progression over the places' required level counts, indexed by place index
// (position in the flat place list, 0 the placeholder). Plain functions, so the home bar's and the win popup's
// numbers can be checked without a service.

#include <vector>

namespace Lexaline::Meta {

struct MetaProgress {
    // The lowest place index from 1 upwards whose required count is above `completed`; -1 when there is none.
    static int FindFirstLockedPlaceIndexForCompletedLevels(const std::vector<int>& requiredLevelCounts, int completed);
    // 1 when every place is reached; else (completed - a) / (b - a) in single precision, clamped to 0..1, where a and b
    // are the required counts of the place before the first locked one and of that one; 0 when b - a is below 1.
    static float CalculateProgressForCompletedLevels(const std::vector<int>& requiredLevelCounts, int completed);
};

}  // namespace Lexaline::Meta
