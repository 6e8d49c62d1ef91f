#pragma once
// Where components live: each size of component has slabs of its own, handed out slot after slot
// in the order components are made, so the components a frame walks lie side by side rather than
// between their objects and transforms. Scene objects take their slots here too (a block's objects
// are made and let go by the hundred), and the lists they keep (components, children) take theirs
// from slabs apart from those, so lists do not come between the components. A slot given back is
// the next one taken for that size; slabs stay with the program. Under AddressSanitizer a free
// slot is poisoned, so a pointer kept to a destroyed component or list is caught although its
// memory stays. Main thread only, as objects are.
#include <cstddef>

namespace engine {

class ComponentMemory {
public:
    // Larger or more strictly aligned components come from the heap.
    static constexpr std::size_t kLargest = 2048;
    static constexpr std::size_t kSlabAlignment = 64;

    static void* Take(std::size_t size, std::size_t alignment);
    // `size` and `alignment` as given to Take.
    static void Give(void* slot, std::size_t size, std::size_t alignment) noexcept;

    // The same for the storage of objects' lists.
    static void* TakeList(std::size_t size, std::size_t alignment);
    static void GiveList(void* slot, std::size_t size, std::size_t alignment) noexcept;

    // Slots handed out and not given back (components and objects; lists), and the bytes of all
    // slabs.
    static std::size_t SlotsInUse();
    static std::size_t ListSlotsInUse();
    static std::size_t SlabBytes();
};

// A list's storage from the list slabs; lists longer than a slot's largest size use the heap.
template <class T>
class ListAllocator {
public:
    using value_type = T;
    ListAllocator() noexcept = default;
    template <class U>
    ListAllocator(const ListAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(ComponentMemory::TakeList(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ComponentMemory::GiveList(p, n * sizeof(T), alignof(T)); }
    template <class U>
    friend bool operator==(const ListAllocator&, const ListAllocator<U>&) noexcept {
        return true;
    }
};

}  // namespace engine
