#include "engine/routines/RecycledBlocks.h"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/AsanPoison.h"

namespace engine {
namespace {

constexpr std::size_t kSizes = RecycledBlocks::kLargest / RecycledBlocks::kStep;

struct FreeBlock {
    FreeBlock* next;
};

// Blocks given back after the thread's lists are gone (a routine destroyed by a static's
// destructor) go to the heap.
thread_local bool listsGone = false;

constexpr std::size_t BytesOf(std::size_t sizeClass) { return (sizeClass + 1) * RecycledBlocks::kStep; }

// A kept block is poisoned under AddressSanitizer: a frame used after its routine ended is caught
// although its memory stays with the program.
FreeBlock* Pop(FreeBlock*& head, std::size_t sizeClass) {
    FreeBlock* b = head;
    BRIVO_UNPOISON(b, BytesOf(sizeClass));
    head = b->next;
    return b;
}

struct Lists {
    std::array<FreeBlock*, kSizes> head{};
    std::array<std::uint32_t, kSizes> count{};
    ~Lists() {
        listsGone = true;
        for (std::size_t c = 0; c < kSizes; ++c)
            while (head[c]) ::operator delete(Pop(head[c], c));
    }
};

thread_local Lists lists;

// The list of a size; kSizes when it has none.
std::size_t SizeClass(std::size_t size) {
    const std::size_t c = (size + RecycledBlocks::kStep - 1) / RecycledBlocks::kStep;
    return c == 0 ? 0 : c > kSizes ? kSizes : c - 1;
}

}  // namespace

void* RecycledBlocks::Take(std::size_t size) {
    const std::size_t c = SizeClass(size);
    if (c == kSizes || listsGone) return ::operator new(size);
    Lists& l = lists;
    if (l.head[c]) {
        --l.count[c];
        return Pop(l.head[c], c);
    }
    return ::operator new(BytesOf(c));
}

void RecycledBlocks::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = SizeClass(size);
    if (c == kSizes || listsGone || lists.count[c] >= kKeptPerSize) {
        ::operator delete(block);
        return;
    }
    Lists& l = lists;
    l.head[c] = ::new (block) FreeBlock{l.head[c]};
    ++l.count[c];
    BRIVO_POISON(block, BytesOf(c));
}

std::size_t RecycledBlocks::KeptBlocks() {
    if (listsGone) return 0;
    std::size_t n = 0;
    for (std::uint32_t k : lists.count) n += k;
    return n;
}

std::size_t RecycledBlocks::KeptBytes() {
    if (listsGone) return 0;
    std::size_t bytes = 0;
    for (std::size_t c = 0; c < kSizes; ++c) bytes += lists.count[c] * BytesOf(c);
    return bytes;
}

}  // namespace engine
