#pragma once
// The stored form of the progressive event's cycle end: round-trip date-time text of a UTC instant with seven
// fraction digits and a "Z" ("2024-03-08T10:00:00.0000000Z"), and its reader. The reader takes
// "yyyy-MM-ddTHH:mm:ss", an optional fraction of one to seven digits and an optional "Z" or "+HH:mm"/"-HH:mm" offset
// (a text without a suffix is taken as UTC); anything else, an impossible date or an instant outside the calendar's
// range is unreadable. Stateless; any thread.

#include <string>
#include <string_view>

#include "Engine/Core/DateTime.h"

namespace Lexaline::ProgressiveEvent {

class CycleEndText {
public:
    static std::string Format(const Engine::DateTime& utc);
    // True and the instant (marked UTC) when the text is readable; `utc` is left alone otherwise.
    static bool TryParse(std::string_view text, Engine::DateTime& utc);
    // The weekly cycle a stored end belongs to: a local end on a Monday (under the device zone's offset at that
    // instant) closes the weekend cycle; an empty or unreadable text reads as the weekday cycle.
    static bool IsWeekendEnd(std::string_view text);
    // The stored end as the event reads it: the minimum date-time for an empty text, and for an unreadable one after
    // logging "[ProgressiveEvent] Invalid CycleEndDate: <text> - treating as expired".
    static Engine::DateTime ReadStored(std::string_view text);
    // No stored end, or `utcNow` at or after the stored one (an unreadable end has expired).
    static bool IsExpired(std::string_view text, const Engine::DateTime& utcNow);
};

}  // namespace Lexaline::ProgressiveEvent
