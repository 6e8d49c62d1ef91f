#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;  // 0 is never valid, so a default Ref is empty
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays unused
    std::vector<std::uint32_t> freeSlots;
    InstanceId nextId = 1;
    std::size_t live = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : name_(std::move(name)) {
    HandleTable& t = Table();
    id_ = t.nextId++;
    if (!t.freeSlots.empty()) {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
    ++t.live;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& s = t.slots[slot_];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(slot_);
    --t.live;
}

std::size_t Object::LiveCount() { return Table().live; }

namespace detail {
Object* ResolveHandle(std::uint32_t slot, std::uint32_t generation) {
    HandleTable& t = Table();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
}  // namespace detail

}  // namespace engine
