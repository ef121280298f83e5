// libFuzzer entry for the reader of the progressive event's stored cycle end. Properties: the reader never throws; a
// readable text gives an instant whose written form reads back to the same instant, and a text already in the written
// form is written back unchanged; an unreadable text changes nothing and reads as the weekday cycle.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "_Game/ProgressiveEvent/CycleEndText.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Lexaline::ProgressiveEvent::CycleEndText;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::DateTime parsed(7);
    if (!CycleEndText::TryParse(text, parsed)) {
        if (parsed.Ticks() != 7) Fail("an unreadable text changed the result");
        if (CycleEndText::IsWeekendEnd(text)) Fail("an unreadable text read as the weekend cycle");
        return 0;
    }
    if (parsed.Kind() != Engine::DateTimeKind::Utc) Fail("a readable text gave an instant not marked UTC");
    const std::string written = CycleEndText::Format(parsed);
    Engine::DateTime again;
    if (!CycleEndText::TryParse(written, again) || again != parsed) Fail("the written form does not read back");
    if (CycleEndText::Format(again) != written) Fail("the written form is not stable");
    if (size == written.size() && text.back() == 'Z' && text != written) Fail("a written-form text was not kept");
    CycleEndText::IsWeekendEnd(text);
    return 0;
}
