/*
 * Supplies the JSON text buffer with memory, either by moving its text into a larger block or by
 * lending it the block the thread keeps between writes, where a busy flag makes a nested write on
 * the same thread start with its own.
 */
#include "Tamber/Json/JsonTextBuffer.h"

#include <algorithm>
#include <utility>

namespace Kovrin::Tamber::Tools {

namespace {
// The storage a thread keeps between writes, and whether a write holds it now.
struct KeptStorage {
    std::unique_ptr<char[]> storage;
    std::size_t capacity = 0;
    bool busy = false;
};
thread_local KeptStorage t_kept;
}  // namespace

void JsonTextBuffer::Grow(std::size_t n) {
    const std::size_t size = static_cast<std::size_t>(_end - _begin);
    // With 250 bytes in a block of 256, a request for 300 gives max(512, 550, 256) = 550, so one
    // call is enough even where doubling is not.
    const std::size_t capacity = std::max({Capacity() * 2, size + n, kFirstRoom});
    auto storage = std::make_unique_for_overwrite<char[]>(capacity);
    if (size != 0) std::memcpy(storage.get(), _begin, size);
    // This frees the old block, so the text must have been copied out before it.
    _storage = std::move(storage);
    _begin = _storage.get();
    _end = _begin + size;
    _limit = _begin + capacity;
}

JsonTextBuffer::Lease::Lease(JsonTextBuffer& buffer) : _buffer(buffer), _held(!t_kept.busy) {
    if (!_held) return;
    t_kept.busy = true;
    _buffer._storage = std::move(t_kept.storage);
    _buffer._begin = _buffer._storage.get();
    _buffer._end = _buffer._begin;
    _buffer._limit = _buffer._begin + t_kept.capacity;
    // Zero matches the pointer just moved out, and it stays right when the destructor keeps back a
    // block that grew too large.
    t_kept.capacity = 0;
}

JsonTextBuffer::Lease::~Lease() {
    if (!_held) return;
    if (_buffer.Capacity() <= kKeptBytes) {
        t_kept.capacity = _buffer.Capacity();
        t_kept.storage = std::move(_buffer._storage);
        _buffer._begin = _buffer._end = _buffer._limit = nullptr;
    }
    t_kept.busy = false;
}

}  // namespace Kovrin::Tamber::Tools
