#pragma once
// A subscription to one message type. Invoke<T> is the typed entry of a delivery; the erased form
// behind it is what an implementation provides.
#include <memory>
#include <vector>

#include "framework/event/MessageType.h"

namespace MorvaneEvent {

class IEventProxy {
public:
    virtual ~IEventProxy() = default;
    virtual MessageTypeId MessageType() const = 0;
    template <class T>
    void Invoke(const T& message) {
        InvokeMessage(MessageTypeOf<T>(), &message);
    }
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void Release() = 0;

protected:
    // The kit's handler arrays reach other implementations through the erased form.
    friend class ProxyCollection;
    // `message` points at a value of `type`.
    virtual void InvokeMessage(MessageTypeId type, const void* message) = 0;
};

using ProxyArray = std::vector<std::shared_ptr<IEventProxy>>;

}  // namespace MorvaneEvent
