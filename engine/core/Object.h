#pragma once
// Base of everything the engine hands out by handle: scene objects, components, assets.
// Instance ids count up from 1 and are never reused. Objects are created and destroyed on the main
// thread; a Ref<T> (Ref.h) resolves to nothing once its object is gone.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using InstanceId = std::int32_t;

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    InstanceId GetInstanceID() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // The name written from its parts into the storage the name already has.
    void setNameParts(std::string_view a, std::string_view b, std::string_view c = {}) {
        name_.assign(a);
        name_.append(b);
        name_.append(c);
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
    std::string name_;
};

namespace detail {
// Answers the object in a slot if its generation still matches, else nullptr.
Object* ResolveHandle(std::uint32_t slot, std::uint32_t generation);
}  // namespace detail

}  // namespace engine
