#pragma once
// Weak handle to an engine Object: slot + generation. Reads as empty once the object is destroyed,
// so a static singleton slot holding a Ref reads "none" after its scene object went away.
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT(google-explicit-constructor): handles are made from pointers everywhere
        if (object) {
            const Object* o = object;
            slot_ = o->handleSlot();
            generation_ = o->handleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        // The slot holds exactly the object this handle was made from, so the cast is exact.
        return static_cast<T*>(static_cast<Object*>(detail::ResolveHandle(slot_, generation_)));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { slot_ = generation_ = 0; }

    // Two handles are equal when they were made from the same object (even once it is gone).
    bool operator==(const Ref& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }
    bool operator==(std::nullptr_t) const { return IsEmpty(); }

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Down-cast of a handle; empty when the object is gone or not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return (static_cast<std::size_t>(r.slot()) << 32) ^ r.generation();
    }
};
