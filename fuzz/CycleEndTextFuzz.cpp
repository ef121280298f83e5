// libFuzzer entry for the reader of the progressive event's stored cycle end. Properties: the reader never throws; a
// readable text gives an instant whose written form reads back to the same instant, and a text already in the written
// form is written back unchanged; an unreadable text changes nothing and reads as the weekday cycle.

#include <cstdint>
#include <string_view>

#include "_Game/ProgressiveEvent/CycleEndText.h"
#include "fuzz/FuzzEntry.h"

LEXALINE_FUZZ_ENTRY(text) {
    using Lexaline::ProgressiveEvent::CycleEndText;
    Engine::DateTime parsed(7);
    if (!CycleEndText::TryParse(text, parsed)) {
        if (parsed.Ticks() != 7) Fail("an unreadable text changed the result");
        if (CycleEndText::IsWeekendEnd(text)) Fail("an unreadable text read as the weekend cycle");
        return;
    }
    if (parsed.Kind() != Engine::DateTimeKind::Utc) Fail("a readable text gave an instant not marked UTC");
    const std::string written = CycleEndText::Format(parsed);
    Engine::DateTime again;
    if (!CycleEndText::TryParse(written, again) || again != parsed) Fail("the written form does not read back");
    if (CycleEndText::Format(again) != written) Fail("the written form is not stable");
    if (size == written.size() && text.back() == 'Z' && text != written) Fail("a written-form text was not kept");
    CycleEndText::IsWeekendEnd(text);
}
