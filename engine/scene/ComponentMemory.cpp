#include "engine/scene/ComponentMemory.h"

#include <array>
#include <new>

#include "engine/core/AsanPoison.h"

namespace engine {
namespace {

// Sizes of C++ objects are multiples of their alignment, and slots lie at multiples of their size
// from a slab's first slot, which is aligned to kSlabAlignment: every slot is aligned as its type
// needs, whatever other types of its size share the slab.
constexpr std::size_t kGrain = alignof(void*);  // components hold a vtable pointer
constexpr std::size_t kClasses = ComponentMemory::kLargest / kGrain + 1;
constexpr std::size_t kSlabTarget = 16 * 1024;
constexpr std::size_t kFewestSlots = 16;

struct FreeSlot {
    FreeSlot* next;
};

// The first kSlabAlignment bytes of a slab link it to the one made before.
struct SlabHeader {
    SlabHeader* previous;
};
static_assert(sizeof(SlabHeader) <= ComponentMemory::kSlabAlignment);

struct SizeClass {
    FreeSlot* free = nullptr;
    unsigned char* next = nullptr;  // the newest slab's slots not yet handed out
    unsigned char* end = nullptr;
};

// Plain data only, so nothing of it is torn down at exit while components are still let go.
struct Slabs {
    std::array<SizeClass, kClasses> sizes{};
    SlabHeader* newest = nullptr;
    std::size_t inUse = 0;
    std::size_t bytes = 0;
};
constinit Slabs componentSlabs;
constinit Slabs listSlabs;

bool InSlabs(std::size_t size, std::size_t alignment) {
    return size != 0 && size <= ComponentMemory::kLargest && size % kGrain == 0 &&
           alignment <= ComponentMemory::kSlabAlignment;
}

void NewSlab(Slabs& slabs, SizeClass& sc, std::size_t size) {
    std::size_t count = (kSlabTarget - ComponentMemory::kSlabAlignment) / size;
    if (count < kFewestSlots) count = kFewestSlots;
    const std::size_t bytes = ComponentMemory::kSlabAlignment + count * size;
    auto* raw = static_cast<unsigned char*>(::operator new(bytes, std::align_val_t(ComponentMemory::kSlabAlignment)));
    slabs.newest = ::new (raw) SlabHeader{slabs.newest};
    slabs.bytes += bytes;
    sc.next = raw + ComponentMemory::kSlabAlignment;
    sc.end = raw + bytes;
    BRIVO_POISON(sc.next, count * size);
}

void* TakeFrom(Slabs& slabs, std::size_t size, std::size_t alignment) {
    if (!InSlabs(size, alignment)) return ::operator new(size, std::align_val_t(alignment));
    SizeClass& sc = slabs.sizes[size / kGrain];
    void* slot;
    if (FreeSlot* f = sc.free) {
        BRIVO_UNPOISON(f, size);
        sc.free = f->next;
        slot = f;
    } else {
        if (sc.next == sc.end) NewSlab(slabs, sc, size);
        slot = sc.next;
        sc.next += size;
        BRIVO_UNPOISON(slot, size);
    }
    ++slabs.inUse;
    return slot;
}

void GiveTo(Slabs& slabs, void* slot, std::size_t size, std::size_t alignment) noexcept {
    if (!slot) return;
    if (!InSlabs(size, alignment)) {
        ::operator delete(slot, size, std::align_val_t(alignment));
        return;
    }
    SizeClass& sc = slabs.sizes[size / kGrain];
    sc.free = ::new (slot) FreeSlot{sc.free};
    --slabs.inUse;
    BRIVO_POISON(slot, size);
}

}  // namespace

void* ComponentMemory::Take(std::size_t size, std::size_t alignment) { return TakeFrom(componentSlabs, size, alignment); }
void ComponentMemory::Give(void* slot, std::size_t size, std::size_t alignment) noexcept {
    GiveTo(componentSlabs, slot, size, alignment);
}
void* ComponentMemory::TakeList(std::size_t size, std::size_t alignment) { return TakeFrom(listSlabs, size, alignment); }
void ComponentMemory::GiveList(void* slot, std::size_t size, std::size_t alignment) noexcept {
    GiveTo(listSlabs, slot, size, alignment);
}

std::size_t ComponentMemory::SlotsInUse() { return componentSlabs.inUse; }
std::size_t ComponentMemory::ListSlotsInUse() { return listSlabs.inUse; }
std::size_t ComponentMemory::SlabBytes() { return componentSlabs.bytes + listSlabs.bytes; }

}  // namespace engine
