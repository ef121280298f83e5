#pragma once
// A per-thread cache of freed memory blocks for the JSON trees: the maps, their member lists and the arrays a parse
// makes by the thousand. A parse and the release of its tree allocate and free many blocks of a few sizes; the
// general allocator keeps only a handful of each size at hand and pays for sorting and merging the rest, while this
// cache hands a block of the same size class back at once.
//
// Blocks of up to MaxCachedBlock bytes are rounded up to a multiple of 16 bytes and taken from the general allocator
// in that rounded size, so any thread may take a block freed on another one. A thread keeps at most MaxCachedBytes of
// freed blocks; beyond that, and after the thread's cache has ended (at the thread's exit), blocks go straight back
// to the general allocator. Blocks waiting in the cache are marked unaddressable under AddressSanitizer, past the
// link that chains them.
//
// BlockAllocator<T> is a stateless standard allocator over the cache: every instance equals every other, so
// containers using it move and swap like those using std::allocator.

#include <cstddef>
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

// The freed blocks of one thread, one list per size class. The lists are trivially destructible, so every use reaches
// them directly; their release at the thread's exit is left to BlockListsEnd, which the thread's first kept block
// brings into being.
struct BlockLists {
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t MaxCachedBlock = 1024;
    static constexpr std::size_t Classes = MaxCachedBlock / Granule;
    struct Free {
        Free* next;
    };
    // Unarmed until the thread keeps its first block; Gone once its exit has returned them (later releases then
    // bypass the cache).
    enum class State : unsigned char { Unarmed, Armed, Gone };

    Free* heads[Classes] = {};
    std::size_t bytes = 0;
    State state = State::Unarmed;
};

inline constinit thread_local BlockLists blockLists;

// At the thread's exit every cached block goes back.
struct BlockListsEnd {
    bool made = false;
    ~BlockListsEnd();
};
inline thread_local BlockListsEnd blockListsEnd;

inline BlockListsEnd::~BlockListsEnd() {
    BlockLists& lists = blockLists;
    lists.state = BlockLists::State::Gone;
    for (std::size_t c = 0; c < BlockLists::Classes; ++c) {
        BlockLists::Free*& head = lists.heads[c];
        while (head) {
            LEXALINE_BLOCK_UNPOISON(head, (c + 1) * BlockLists::Granule);
            BlockLists::Free* next = head->next;
            ::operator delete(head);
            head = next;
        }
    }
    lists.bytes = 0;
}

// Whether the thread may keep blocks; its first call makes the thread's BlockListsEnd.
[[gnu::noinline]] inline bool ArmBlockLists() noexcept {
    BlockLists& lists = blockLists;
    if (lists.state == BlockLists::State::Gone) return false;
    blockListsEnd.made = true;
    lists.state = BlockLists::State::Armed;
    return true;
}

}  // namespace detail

class BlockCache {
public:
    static constexpr std::size_t Granule = detail::BlockLists::Granule;
    static constexpr std::size_t MaxCachedBlock = detail::BlockLists::MaxCachedBlock;
    static constexpr std::size_t MaxCachedBytes = std::size_t{1} << 20;

    static void* Allocate(std::size_t bytes) {
        if (bytes == 0) bytes = 1;
        const std::size_t size = Rounded(bytes);
        if (size > MaxCachedBlock) return ::operator new(bytes);
        // The lists hold blocks only while the thread keeps them.
        detail::BlockLists& lists = detail::blockLists;
        if (Free* block = lists.heads[ClassOf(size)]) {
            LEXALINE_BLOCK_UNPOISON(block, size);
            lists.heads[ClassOf(size)] = block->next;
            lists.bytes -= size;
            // A parse takes blocks of one class in runs, and the tree it replaced left them scattered: the next block
            // of this class is fetched now, while the caller fills this one.
            __builtin_prefetch(block->next, 1);
            return block;
        }
        return ::operator new(size);
    }

    static void Release(void* block, std::size_t bytes) noexcept {
        if (!block) return;
        if (bytes == 0) bytes = 1;
        const std::size_t size = Rounded(bytes);
        if (size <= MaxCachedBlock) {
            detail::BlockLists& lists = detail::blockLists;
            if (lists.bytes + size <= MaxCachedBytes &&
                (lists.state == detail::BlockLists::State::Armed || detail::ArmBlockLists())) {
                Free* freed = ::new (block) Free{lists.heads[ClassOf(size)]};
                lists.heads[ClassOf(size)] = freed;
                lists.bytes += size;
                LEXALINE_BLOCK_POISON(reinterpret_cast<char*>(block) + sizeof(Free), size - sizeof(Free));
                return;
            }
        }
        ::operator delete(block);
    }

    // The bytes this thread holds in freed blocks (for tests).
    static std::size_t CachedBytes() { return detail::blockLists.bytes; }

private:
    using Free = detail::BlockLists::Free;
    static constexpr std::size_t Rounded(std::size_t bytes) { return (bytes + Granule - 1) / Granule * Granule; }
    static constexpr std::size_t ClassOf(std::size_t size) { return size / Granule - 1; }
};

template <class T>
struct BlockAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the cache's blocks have the default alignment");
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
