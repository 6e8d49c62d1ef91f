/*
 * Registers each object in a shared slot table on construction and removes it on destruction, so a
 * handle resolves only while its object lives.
 */
#include "engine/core/Object.h"

#include "engine/core/SlotMap.h"

namespace engine {
namespace {

struct HandleTable {
    SlotMap<Object*> slots;
    InstanceId nextId = 1;
};

// Built during the first Object's constructor, so it outlives static objects, whose destructors
// still use it.
HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() : Object(std::string_view()) {}

Object::Object(std::string_view name) {
    HandleTable& t = Table();
    const SlotHandle h = t.slots.Insert(this);
    try {
        name_ = names::Hold(name);
    } catch (...) {
        // The destructor does not run when this constructor throws, so the slot is given back
        // here.
        t.slots.Remove(h);
        throw;
    }
    id_ = t.nextId++;
    slot_ = h.slot;
    generation_ = h.generation;
}

Object::~Object() {
    Table().slots.Remove({slot_, generation_});
    names::Release(name_);
}

std::size_t Object::LiveCount() { return Table().slots.Count(); }

namespace detail {
Object* ResolveHandle(std::uint32_t slot, std::uint32_t generation) {
    Object* const* o = Table().slots.Find({slot, generation});
    return o ? *o : nullptr;
}
}  // namespace detail

}  // namespace engine
