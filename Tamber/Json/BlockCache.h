#pragma once
// The memory of the JSON trees: the maps, their member lists and the arrays a parse makes by the thousand. Small
// blocks are cut in turn from chunks of ChunkSize bytes that the thread holds, so a tree lies in memory in the order
// it was read and taking a block costs a bump of a pointer, however large the tree grows. A chunk counts the blocks cut
// from it that are still in use; a block goes back by lowering its chunk's count (from any thread), and a chunk whose
// count reaches zero once its thread has moved on to another one is free again. A tree therefore frees its chunks as
// a whole when it ends, and a tree that is edited, shared or handed to another thread stays valid: a chunk lives as
// long as any block of it does (its other blocks are not reused meanwhile).
//
// Blocks of up to MaxCachedBlock bytes are rounded up to a multiple of 16 bytes; larger ones come from the general
// allocator. A thread keeps up to MaxCachedBytes of free chunks for its next trees; beyond that, and after the
// thread's end, free chunks go back to the general allocator. Under AddressSanitizer the parts of a chunk not handed
// out, and blocks given back, are marked unaddressable.
//
// BlockAllocator<T> is a stateless standard allocator over these chunks: every instance equals every other, so
// containers using it move and swap like those using std::allocator.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define LEXALINE_BLOCK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define LEXALINE_BLOCK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define LEXALINE_BLOCK_POISON(p, n) ((void)(p), (void)(n))
#define LEXALINE_BLOCK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Kovrin::Tamber::Tools {

namespace detail {

// The head of a chunk, in its first cache line; blocks follow it.
struct alignas(64) Chunk {
    // While the chunk is its thread's current one: Bias less the blocks given back. Once the thread has moved on, the
    // blocks still in use; whoever brings it to zero frees the chunk.
    std::atomic<std::int64_t> live;
    // The next free chunk in a thread's list of spare chunks.
    Chunk* next;
};

struct ChunkLists {
    static constexpr std::size_t ChunkSize = std::size_t{64} << 10;
    static constexpr std::int64_t Bias = std::int64_t{1} << 40;
    // Unarmed until the thread takes its first chunk; Gone once its end has given them back.
    enum class State : unsigned char { Unarmed, Armed, Gone };

    char* cursor = nullptr;
    char* end = nullptr;
    Chunk* current = nullptr;
    std::int64_t handed = 0;  // blocks cut from the current chunk
    Chunk* spare = nullptr;
    std::size_t spareBytes = 0;
    // Blocks given back on this thread whose chunk's count has not been lowered yet: a tree ends block after block
    // of one chunk, so the count is lowered once for the run. Lowered when a block of another chunk comes back, when
    // the thread takes a new chunk and at the thread's end; until then the chunk only stays a little longer.
    Chunk* releasing = nullptr;
    std::int64_t released = 0;
    State state = State::Unarmed;
};

// Trivially destructible, so every use reaches it directly; its end is left to ChunkListsEnd, which the thread's
// first chunk brings into being.
inline constinit thread_local ChunkLists chunkLists;

struct ChunkListsEnd {
    bool made = false;
    ~ChunkListsEnd();
};
inline thread_local ChunkListsEnd chunkListsEnd;

inline Chunk* ChunkOf(void* block) {
    return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(ChunkLists::ChunkSize - 1));
}

// Whether the thread may keep chunks and blocks to settle; its first call makes the thread's ChunkListsEnd, which
// gives them back at the thread's end.
inline bool ArmChunkLists(ChunkLists& lists) noexcept {
    if (lists.state == ChunkLists::State::Armed) return true;
    if (lists.state == ChunkLists::State::Gone) return false;
    chunkListsEnd.made = true;
    lists.state = ChunkLists::State::Armed;
    return true;
}

// A chunk whose blocks have all come back: kept for the thread's next trees while there is room, else freed.
inline void FreeChunk(Chunk* chunk) noexcept {
    ChunkLists& lists = chunkLists;
    LEXALINE_BLOCK_UNPOISON(chunk, ChunkLists::ChunkSize);
    if (lists.spareBytes + ChunkLists::ChunkSize <= (std::size_t{1} << 20) && ArmChunkLists(lists)) {
        chunk->next = lists.spare;
        lists.spare = chunk;
        lists.spareBytes += ChunkLists::ChunkSize;
        return;
    }
    std::free(chunk);
}

// Lowers the count of the chunk whose blocks came back last by their number.
inline void SettleReleases(ChunkLists& lists) noexcept {
    Chunk* chunk = lists.releasing;
    if (!chunk) return;
    const std::int64_t released = lists.released;
    lists.releasing = nullptr;
    lists.released = 0;
    if (chunk->live.fetch_sub(released, std::memory_order_acq_rel) == released) FreeChunk(chunk);
}

// The thread moves on from its current chunk: from now on its count is of the blocks still in use.
inline void RetireChunk(ChunkLists& lists) noexcept {
    Chunk* chunk = lists.current;
    if (!chunk) return;
    lists.current = nullptr;
    lists.cursor = lists.end = nullptr;
    const std::int64_t change = lists.handed - ChunkLists::Bias;
    if (chunk->live.fetch_add(change, std::memory_order_acq_rel) + change == 0) FreeChunk(chunk);
}

inline Chunk* NewChunk(ChunkLists& lists) {
    Chunk* chunk = lists.spare;
    if (chunk) {
        lists.spare = chunk->next;
        lists.spareBytes -= ChunkLists::ChunkSize;
    } else {
        void* memory = std::aligned_alloc(ChunkLists::ChunkSize, ChunkLists::ChunkSize);
        if (!memory) throw std::bad_alloc();
        chunk = static_cast<Chunk*>(memory);
    }
    ::new (static_cast<void*>(chunk)) Chunk{{ChunkLists::Bias}, nullptr};
    return chunk;
}

// A block when the current chunk has no room for it: the next chunk is taken. After the thread's end each block gets
// a chunk of its own, counted as given out at once, so nothing is left to a thread that no longer retires it.
[[gnu::noinline]] inline void* TakeFromNewChunk(std::size_t size) {
    ChunkLists& lists = chunkLists;
    if (lists.state == ChunkLists::State::Gone) {
        Chunk* chunk = NewChunk(lists);
        chunk->live.store(1, std::memory_order_relaxed);
        return reinterpret_cast<char*>(chunk) + sizeof(Chunk);
    }
    ArmChunkLists(lists);
    SettleReleases(lists);
    RetireChunk(lists);
    Chunk* chunk = NewChunk(lists);
    lists.current = chunk;
    lists.handed = 1;
    char* block = reinterpret_cast<char*>(chunk) + sizeof(Chunk);
    lists.cursor = block + size;
    lists.end = reinterpret_cast<char*>(chunk) + ChunkLists::ChunkSize;
    LEXALINE_BLOCK_POISON(lists.cursor, static_cast<std::size_t>(lists.end - lists.cursor));
    return block;
}

inline ChunkListsEnd::~ChunkListsEnd() {
    ChunkLists& lists = chunkLists;
    lists.state = ChunkLists::State::Gone;
    SettleReleases(lists);
    RetireChunk(lists);
    while (Chunk* chunk = lists.spare) {
        lists.spare = chunk->next;
        std::free(chunk);
    }
    lists.spareBytes = 0;
}

}  // namespace detail

class BlockCache {
public:
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t MaxCachedBlock = 1024;
    static constexpr std::size_t ChunkSize = detail::ChunkLists::ChunkSize;
    static constexpr std::size_t MaxCachedBytes = std::size_t{1} << 20;

    static void* Allocate(std::size_t bytes) {
        if (bytes == 0) bytes = 1;
        const std::size_t size = Rounded(bytes);
        if (size > MaxCachedBlock) return ::operator new(bytes);
        detail::ChunkLists& lists = detail::chunkLists;
        char* block = lists.cursor;
        if (static_cast<std::size_t>(lists.end - block) < size) [[unlikely]] {
            return detail::TakeFromNewChunk(size);
        }
        lists.cursor = block + size;
        ++lists.handed;
        LEXALINE_BLOCK_UNPOISON(block, size);
        return block;
    }

    static void Release(void* block, std::size_t bytes) noexcept {
        if (!block) return;
        if (bytes == 0) bytes = 1;
        const std::size_t size = Rounded(bytes);
        if (size > MaxCachedBlock) {
            ::operator delete(block);
            return;
        }
        LEXALINE_BLOCK_POISON(block, size);
        detail::Chunk* chunk = detail::ChunkOf(block);
        detail::ChunkLists& lists = detail::chunkLists;
        if (chunk == lists.releasing) [[likely]] {
            ++lists.released;
            return;
        }
        ReleaseInOtherChunk(lists, chunk);
    }

    // Lowers the counts of the blocks this thread gave back last (for tests; the thread's next new chunk and its end
    // do it too).
    static void SettleReleases() noexcept { detail::SettleReleases(detail::chunkLists); }
    // The bytes of free chunks this thread keeps (for tests).
    static std::size_t CachedBytes() { return detail::chunkLists.spareBytes; }
    // Whether the block lies in the chunk the thread is cutting blocks from now (for tests).
    static bool InCurrentChunk(const void* block) {
        const detail::Chunk* current = detail::chunkLists.current;
        return current && detail::ChunkOf(const_cast<void*>(block)) == current;
    }
    // The thread moves on to a new chunk at its next block (for tests).
    static void RetireCurrentChunk() { detail::RetireChunk(detail::chunkLists); }

private:
    [[gnu::noinline]] static void ReleaseInOtherChunk(detail::ChunkLists& lists, detail::Chunk* chunk) noexcept {
        detail::SettleReleases(lists);
        if (!detail::ArmChunkLists(lists)) {
            // Nothing settles after the thread's end.
            if (chunk->live.fetch_sub(1, std::memory_order_acq_rel) == 1) detail::FreeChunk(chunk);
            return;
        }
        lists.releasing = chunk;
        lists.released = 1;
    }
    static constexpr std::size_t Rounded(std::size_t bytes) { return (bytes + Granule - 1) / Granule * Granule; }
};

template <class T>
struct BlockAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the blocks have the default alignment");
    using value_type = T;

    BlockAllocator() noexcept = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(BlockCache::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { BlockCache::Release(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const BlockAllocator&, const BlockAllocator<U>&) noexcept {
        return true;
    }
};

}  // namespace Kovrin::Tamber::Tools
