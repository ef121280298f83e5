#pragma once
// A one-slot, per-thread cache of a text buffer, so texts built now and then (the monitoring panel's lines, a
// recording's summary) reuse one buffer instead of growing a new one each time. Acquire hands out the cached buffer
// when it is large enough (emptied), else a new one of the asked capacity; GetStringAndRelease copies the text out
// and keeps the buffer for the next Acquire when it holds at most MaxCachedCapacity characters.

#include <cstddef>
#include <string>

namespace Kovrin::Tamber::Admin {

class StringBuilderCache {
public:
    static constexpr std::size_t MaxCachedCapacity = 1024;

    static std::string Acquire(std::size_t capacity);
    static std::string GetStringAndRelease(std::string& builder);
    // Moves the text into `target` (reusing its storage) and keeps the buffer; no allocation when `target` is large
    // enough.
    static void CopyAndRelease(std::string& builder, std::string& target);
};

}  // namespace Kovrin::Tamber::Admin
