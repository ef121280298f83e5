// libFuzzer entry for the progressive event's reading of a stored cycle end ("ce"), as the record holds it. The first
// 8 bytes are the current UTC instant's ticks (taken into the calendar's range), the rest the stored text.
// Properties: the read never throws; an empty text has no cycle and has expired; an unreadable one gives the minimum
// date-time, has expired, reads as the weekday cycle and logs exactly "[ProgressiveEvent] Invalid CycleEndDate: " +
// text + " - treating as expired"; a readable one logs nothing and has expired exactly when now is at or after it.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Debug.h"
#include "_Game/ProgressiveEvent/CycleEndText.h"
#include "fuzz/FuzzEntry.h"

namespace {

std::size_t Count(const Engine::LogCapture& log, const std::string& line) {
    std::size_t count = 0;
    for (const auto& text : log.AllTexts()) count += text == line ? 1 : 0;
    return count;
}

}  // namespace

LEXALINE_FUZZ_ENTRY(input) {
    using Lexaline::ProgressiveEvent::CycleEndText;
    if (size < 8) return;
    std::uint64_t raw = 0;
    for (std::size_t i = 0; i < 8; ++i) raw = (raw << 8) | data[i];
    const Engine::DateTime now(static_cast<std::int64_t>(raw % (Engine::DateTime::MaxTicks + 1)),
                               Engine::DateTimeKind::Utc);
    const std::string_view text = input.substr(8);

    Engine::LogCapture log;
    const Engine::DateTime end = CycleEndText::ReadStored(text);
    const bool expired = CycleEndText::IsExpired(text, now);
    Engine::DateTime parsed;
    const bool readable = !text.empty() && CycleEndText::TryParse(text, parsed);
    const std::string line = "[ProgressiveEvent] Invalid CycleEndDate: " + std::string(text) + " - treating as expired";
    if (text.empty() || !readable) {
        if (end != Engine::DateTime::MinValue()) Fail("a missing or unreadable end gave an instant");
        if (!expired) Fail("a missing or unreadable end has not expired");
        if (CycleEndText::IsWeekendEnd(text)) Fail("a missing or unreadable end read as the weekend cycle");
        const std::size_t expectedLines = text.empty() ? 0 : 2;  // one for the read, one for the expiry check
        if (Count(log, line) != expectedLines) Fail("the invalid-end line was not logged once per read");
        return;
    }
    if (end != parsed) Fail("the stored read differs from the reader");
    if (expired != (now >= parsed)) Fail("the expiry does not follow the instant");
    if (Count(log, line) != 0) Fail("a readable end was logged as invalid");
}
