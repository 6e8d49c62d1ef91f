#pragma once
// Handle of a started routine: slot id + generation. Valid while the routine runs; once it ends or
// is killed the handle reads as invalid for good, even when the slot is reused. Id 0 is the empty handle.
#include <cstdint>

namespace engine {

class RoutineHandle {
public:
    RoutineHandle() = default;

    std::uint32_t id() const { return id_; }
    std::uint32_t generation() const { return generation_; }
    bool IsEmpty() const { return id_ == 0; }
    // True from the start of the routine until it ends or is killed.
    bool IsValid() const;
    bool IsPaused() const;
    void Reset() { id_ = generation_ = 0; }

    bool operator==(const RoutineHandle&) const = default;

private:
    friend struct RoutineHandleAccess;
    RoutineHandle(std::uint32_t id, std::uint32_t generation) : id_(id), generation_(generation) {}
    std::uint32_t id_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
