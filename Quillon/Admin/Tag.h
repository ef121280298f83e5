#pragma once
// The framework's log tags, as passed to the framework's log facade. Only CONTEXT is written today (the early
// project-context warning and the failures of guarded calls, which spell it out where they sit below this module).

namespace Kovrin::Quillon::Admin::Internal {

struct Tag {
    static constexpr const char* CONTEXT = "CTX";
    static constexpr const char* SERVICE_LOCATOR = "SVLOC";
    static constexpr const char* EVENT_BUS = "EBUS";
    static constexpr const char* STREAM_BUS = "SBUS";
    static constexpr const char* TIMER_BUS = "TBUS";
    static constexpr const char* INVENTORY = "INV";
};

}  // namespace Kovrin::Quillon::Admin::Internal
