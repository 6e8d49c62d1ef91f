#pragma once
// Values kept in numbered slots, each named by a handle: slot + generation. A removed value's slot is
// reused, the most recently vacated first, under a new generation, so a handle to the old value
// resolves to nothing. Slot 0 is never used, so a handle of zeros is empty. Walks by slot go in slot
// order, which without removals is insertion order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

struct SlotHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool IsEmpty() const { return slot == 0; }
    bool operator==(const SlotHandle&) const = default;
};

template <class T>
class SlotMap {
public:
    SlotHandle Insert(T value) {
        std::uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[slot].value.emplace(std::move(value));
        ++count_;
        return {slot, slots_[slot].generation};
    }

    T* Find(SlotHandle h) {
        if (h.slot == 0 || h.slot >= slots_.size()) return nullptr;
        Slot& s = slots_[h.slot];
        return s.generation == h.generation && s.value ? &*s.value : nullptr;
    }
    const T* Find(SlotHandle h) const { return const_cast<SlotMap*>(this)->Find(h); }

    // False when the handle is stale or empty.
    bool Remove(SlotHandle h) {
        if (!Find(h)) return false;
        Slot& s = slots_[h.slot];
        s.value.reset();
        if (++s.generation == 0) s.generation = 1;  // 0 stays the empty handle's
        free_.push_back(h.slot);
        --count_;
        return true;
    }

    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

    // Walks by slot: slots below SlotLimit(), empty ones answering nullptr.
    std::uint32_t SlotLimit() const { return static_cast<std::uint32_t>(slots_.size()); }
    T* AtSlot(std::uint32_t slot) { return slot < slots_.size() && slots_[slot].value ? &*slots_[slot].value : nullptr; }
    const T* AtSlot(std::uint32_t slot) const { return const_cast<SlotMap*>(this)->AtSlot(slot); }

    // Forgets every value and every generation, so slot use starts again from the first slot. Old
    // handles may then name new values: only for owners whose handles never leave them.
    void Reset() {
        slots_.clear();
        slots_.emplace_back();
        free_.clear();
        count_ = 0;
    }

private:
    struct Slot {
        std::optional<T> value;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 unused
    std::vector<std::uint32_t> free_;                  // most recently vacated last
    std::size_t count_ = 0;
};

}  // namespace engine
