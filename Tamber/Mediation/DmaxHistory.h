#pragma once
// The Dxmax controllers' history of recent main-unit revenues, as saved in the preferences: the SDK's JSON text of
// an array of numbers, oldest first ("[]" for none). The saved text is outside input: anything that is not an array
// of finite numbers of at least 0 reads as an empty history, with a warning. Trimming drops the oldest entries until
// at most max(1, window) remain.

#include <deque>
#include <string>
#include <string_view>

namespace Kovrin::Tamber::Monetization::Internal::Max {

using RevenueHistory = std::deque<double>;

// The history of a saved text; empty (with a warning naming `key`) when the text is unreadable or absurd.
RevenueHistory ReadRevenueHistory(std::string_view text, std::string_view key = "revenue history");
std::string WriteRevenueHistory(const RevenueHistory& history);
void TrimRevenueHistory(RevenueHistory& history, int window);

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
