/*
 * Hands out and takes back one spare string per thread; being thread-local, the slot needs no
 * lock.
 */
#include "Tamber/DevelopmentMonitoring/StringBuilderCache.h"

#include <optional>
#include <utility>

namespace Kovrin::Tamber::Admin {

namespace {
thread_local std::optional<std::string> cachedInstance;

void Release(std::string& builder) {
    // A buffer above 1024 stays with the caller, text intact, and the slot keeps what it had; a
    // smaller one replaces it.
    if (builder.capacity() <= StringBuilderCache::MaxCachedCapacity) {
        builder.clear();
        cachedInstance = std::move(builder);
    }
}
}  // namespace

std::string StringBuilderCache::Acquire(std::size_t capacity) {
    if (cachedInstance && cachedInstance->capacity() >= capacity) {
        std::string builder = std::move(*cachedInstance);
        // Resetting the slot makes a second Acquire before any release build a fresh buffer.
        cachedInstance.reset();
        builder.clear();
        return builder;
    }
    std::string builder;
    builder.reserve(capacity);
    return builder;
}

std::string StringBuilderCache::GetStringAndRelease(std::string& builder) {
    std::string text = builder;
    Release(builder);
    return text;
}

void StringBuilderCache::CopyAndRelease(std::string& builder, std::string& target) {
    target.assign(builder);
    Release(builder);
}

}  // namespace Kovrin::Tamber::Admin
