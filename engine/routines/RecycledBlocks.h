#pragma once
// Memory kept for reuse by what routines make over and over: their frames and states, and the
// short-lived objects they drive (a coin's flight). A block that is given back goes to a list of
// its size (steps of 64 bytes, up to 4 KiB) and the next request of that size takes it, so a
// steady run of routines asks the heap for nothing once each size has been seen. Each thread keeps
// its own lists, at most kKeptPerSize blocks a size, and frees them when it ends; larger requests
// go to the heap. Under AddressSanitizer a kept block is poisoned, so a use after free is still
// caught.
#include <cstddef>
#include <new>

namespace engine {

class RecycledBlocks {
public:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kLargest = 4096;
    static constexpr std::size_t kKeptPerSize = 256;

    static void* Take(std::size_t size);
    // `size` is the size asked for when the block was taken.
    static void Give(void* block, std::size_t size) noexcept;
    // Blocks this thread keeps now, and their bytes.
    static std::size_t KeptBlocks();
    static std::size_t KeptBytes();
};

// An allocator over RecycledBlocks, for std::allocate_shared and the like.
template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(RecycledBlocks::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { RecycledBlocks::Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
