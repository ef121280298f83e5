#pragma once
// The culture-independent text forms of the user-fact services' preference entries, log lines and analytics values.
// Dates use the general pattern "MM/dd/yyyy HH:mm:ss" (24-hour); spans the runtime's "[-][d.]hh:mm:ss[.fffffff]".

#include <string>
#include <string_view>

#include "Engine/Core/DateTime.h"

namespace Kovrin::Tamber::Core::Internal {

std::string FormatInvariantDate(const Engine::DateTime& date);
// Reads "M/d/yyyy", optionally followed by " H:mm" or " H:mm:ss" (one or two digits where the pattern allows),
// with surrounding spaces. False, and `date` untouched, for anything else or an impossible date.
bool TryParseInvariantDate(std::string_view text, Engine::DateTime& date);
std::string FormatTimeSpan(const Engine::TimeSpan& span);
// The text with its ASCII letters in lower case.
std::string ToLowerInvariant(std::string text);

}  // namespace Kovrin::Tamber::Core::Internal
