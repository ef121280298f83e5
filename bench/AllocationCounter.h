#pragma once
// Counts every call of the global operator new in a benchmark program, so a benchmark can report how many heap
// allocations its timed loop made. It replaces the global operator new and delete: include it in exactly one source
// file of a program.
//
//   const long before = BenchSupport::Allocations();  ...  state.counters["allocs"] = BenchSupport::Allocations() - before;

#include <atomic>
#include <cstdlib>
#include <new>

namespace BenchSupport {
inline std::atomic<long> allocationCount{0};
inline long Allocations() { return allocationCount.load(std::memory_order_relaxed); }
}  // namespace BenchSupport

// The replacements pair malloc with free themselves, which the compiler cannot see through once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    BenchSupport::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
