#pragma once
// Base of everything the engine hands out by handle: scene objects, components, assets.
// Instance ids count up from 1 and are never reused. Objects are created and destroyed on the main
// thread; a Ref<T> (Ref.h) resolves to nothing once its object is gone.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Names.h"

namespace engine {

using InstanceId = std::int32_t;

class Object {
public:
    Object();
    explicit Object(std::string_view name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    InstanceId GetInstanceID() const { return id_; }
    // Objects of one name share its text (Names.h): a renamed object leaves the others as they were.
    const std::string& name() const { return names::Text(name_); }
    void setName(std::string_view name) { setNameParts(name, {}); }
    // The name made of its parts one after another, without building it first.
    void setNameParts(std::string_view a, std::string_view b, std::string_view c = {}) {
        name_ = names::Rename(name_, a, b, c);
    }

    // Slot and generation of this object in the handle table (used by Ref).
    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }

    // Number of live objects; tests use it to see that nothing leaks.
    static std::size_t LiveCount();

private:
    InstanceId id_;
    std::uint32_t slot_;
    std::uint32_t generation_;
    names::Entry* name_ = nullptr;
};

namespace detail {
// Answers the object in a slot if its generation still matches, else nullptr.
Object* ResolveHandle(std::uint32_t slot, std::uint32_t generation);
}  // namespace detail

}  // namespace engine
