#pragma once
// The text forms of dates and spans in the SDK's preference entries and log lines. Dates use the culture-independent
// general pattern "MM/dd/yyyy HH:mm:ss" (24-hour); spans the runtime's "[-][d.]hh:mm:ss[.fffffff]".

#include <string>
#include <string_view>

#include "Engine/Core/DateTime.h"

namespace Kovrin::Tamber::Core::Internal {

std::string FormatInvariantDate(const Engine::DateTime& date);
// Reads "M/d/yyyy", optionally followed by " H:mm" or " H:mm:ss" (one or two digits where the pattern allows),
// with surrounding spaces. False, and `date` untouched, for anything else or an impossible date.
bool TryParseInvariantDate(std::string_view text, Engine::DateTime& date);
std::string FormatTimeSpan(const Engine::TimeSpan& span);

}  // namespace Kovrin::Tamber::Core::Internal
