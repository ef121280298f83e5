// libFuzzer entry for the saved main-unit revenue history. Properties: no text makes the reader fail; every entry
// read is a finite revenue of at least 0; the written text of what was read reads back as the same number of
// entries with the same values (to the writer's 15 significant digits); trimming keeps the newest entries, at least
// one of a non-empty history.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "Tamber/Core/Log.h"
#include "Tamber/Mediation/DmaxHistory.h"
#include "fuzz/FuzzEntry.h"

LEXALINE_FUZZ_ENTRY(text) {
    namespace Max = Kovrin::Tamber::Monetization::Internal::Max;
    static const bool quiet = [] {
        Kovrin::Tamber::Core::Log::SetLogRate(Kovrin::Tamber::Core::LogLevel::Suppress);
        return true;
    }();
    (void)quiet;
    const Max::RevenueHistory history = Max::ReadRevenueHistory(text);
    for (const double value : history) {
        if (!std::isfinite(value) || value < 0) Fail("an entry read is not a revenue");
    }
    const Max::RevenueHistory again = Max::ReadRevenueHistory(Max::WriteRevenueHistory(history));
    if (again.size() != history.size()) Fail("the written history reads back with another length");
    for (std::size_t i = 0; i < history.size(); ++i) {
        if (std::abs(again[i] - history[i]) > 1e-14 * std::abs(history[i])) Fail("an entry changed in writing");
    }
    const int window = size > 0 ? data[0] % 8 - 2 : 0;
    Max::RevenueHistory trimmed = history;
    Max::TrimRevenueHistory(trimmed, window);
    const std::size_t limit = static_cast<std::size_t>(window < 1 ? 1 : window);
    if (trimmed.size() != (history.size() < limit ? history.size() : limit)) Fail("trimming kept the wrong count");
    if (!trimmed.empty() && trimmed.back() != history.back()) Fail("trimming dropped the newest entry");
}
