#pragma once
// The handle an owner keeps for its operation: just the id. Validity is always looked up in the
// kit, so every copy of a handle turns invalid together when the group is released.
#include <cstdint>

#include "framework/event/MessageType.h"

namespace MorvaneEvent {

class IEventOperation;

class EventOperation {
public:
    EventOperation() = default;
    explicit EventOperation(std::uint32_t operationId) : operationId_(operationId) {}

    std::uint32_t OperationID() const { return operationId_; }
    bool IsValid() const;

    // (Re)registers the owner's proxies as a new group: releases the group this handle names,
    // keeps the owner's own valid group, and creates none for an empty proxy array.
    void Register(IEventOperation& owner) const;
    // Neither releasing nor the enabling calls create a kit or fail on an invalid handle.
    void Release() const;
    void EnableAll() const { SetEnabled(nullptr, true); }
    void DisableAll() const { SetEnabled(nullptr, false); }
    template <class T>
    void Enable() const {
        SetEnabled(MessageTypeOf<T>(), true);
    }
    template <class T>
    void Disable() const {
        SetEnabled(MessageTypeOf<T>(), false);
    }

    bool operator==(const EventOperation&) const = default;

private:
    void SetEnabled(MessageTypeId type, bool enabled) const;

    std::uint32_t operationId_ = 0;
};

}  // namespace MorvaneEvent
