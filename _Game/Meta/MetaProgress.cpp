/*
 * Finds the first place that a number of completed levels doesn't yet reach, and how far the
 * player is on the way to it. The fill starts from that search, so both answers name the same next
 * place.
 */
#include "_Game/Meta/MetaProgress.h"

#include <algorithm>

namespace Lexaline::Meta {

int MetaProgress::FindFirstLockedPlaceIndexForCompletedLevels(const std::vector<int>& requiredLevelCounts,
                                                              int completed) {
    for (std::size_t i = 1; i < requiredLevelCounts.size(); ++i) {
        if (requiredLevelCounts[i] > completed) return static_cast<int>(i);
    }
    return -1;
}

float MetaProgress::CalculateProgressForCompletedLevels(const std::vector<int>& requiredLevelCounts, int completed) {
    // With requirements 0, 5 and 12 and 8 levels completed, locked is 2 and the fill (8 - 5) / (12
    // - 5), about 0.43.
    const int locked = FindFirstLockedPlaceIndexForCompletedLevels(requiredLevelCounts, completed);
    if (locked == -1) return 1;
    // In 64 bits: requirements and counts far apart (a configuration's extremes) would overflow an int.
    const long long from = requiredLevelCounts[static_cast<std::size_t>(locked - 1)];
    const long long span = requiredLevelCounts[static_cast<std::size_t>(locked)] - from;
    if (span < 1) return 0;
    return std::clamp(static_cast<float>(completed - from) / static_cast<float>(span), 0.0f, 1.0f);
}

}  // namespace Lexaline::Meta
