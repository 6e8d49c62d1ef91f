#pragma once
// The event kit's one proxy implementation. EventProxy<> is the plain proxy (any message type, an
// erased handler); EventProxy<T> is what owners build: a proxy of T around a handler of T.
//
//   auto p = std::make_shared<MorvaneEvent::EventProxy<CoinValueChanged>>(
//       [this](CoinValueChanged m) { Refresh(m); });
#include <concepts>
#include <functional>
#include <utility>

#include "framework/event/IEventProxy.h"

namespace MorvaneEvent {

// A callable of one message type, stored without its type.
class ProxyHandler {
public:
    ProxyHandler() = default;
    template <class T, class F>
    static ProxyHandler Of(F&& handler) {
        ProxyHandler h;
        h.type_ = MessageTypeOf<T>();
        h.call_ = [fn = std::forward<F>(handler)](const void* message) mutable {
            fn(*static_cast<const T*>(message));
        };
        return h;
    }
    MessageTypeId MessageType() const { return type_; }
    explicit operator bool() const { return static_cast<bool>(call_); }
    // Throws TypeMismatchError when the handler does not take messages of `type`.
    void Call(MessageTypeId type, const void* message);

private:
    MessageTypeId type_ = nullptr;
    std::function<void(const void*)> call_;
};

template <class T = void>
class EventProxy;

template <>
class EventProxy<void> : public IEventProxy {
public:
    EventProxy() = default;
    EventProxy(MorvaneEvent::MessageTypeId messageType, ProxyHandler handler)
        : messageType_(messageType), handler_(std::move(handler)) {}

    MorvaneEvent::MessageTypeId MessageType() const override { return messageType_; }
    void Enable() override { isEnable_ = true; }
    void Disable() override { isEnable_ = false; }
    // Leaves the type's collection and drops the handler for good.
    void Release() override;
    virtual bool IsEnable() const { return isEnable_; }
    // Whether a handler is held; none after release.
    bool HasHandler() const { return !released_ && static_cast<bool>(handler_); }

protected:
    void InvokeMessage(MorvaneEvent::MessageTypeId type, const void* message) override;

private:
    MorvaneEvent::MessageTypeId messageType_ = nullptr;
    ProxyHandler handler_;
    bool isEnable_ = true;
    bool released_ = false;
    // A handler may release its own proxy; the callable must outlive its running call.
    int invoking_ = 0;
};

template <class T>
class EventProxy : public EventProxy<void> {
public:
    template <class F>
        requires std::invocable<F&, const T&>
    explicit EventProxy(F&& handler)
        : EventProxy<void>(MessageTypeOf<T>(), ProxyHandler::Of<T>(std::forward<F>(handler))) {}
};

// Builds a fresh, enabled proxy of T; owners make new ones for every registration.
template <class T, class F>
std::shared_ptr<IEventProxy> MakeProxy(F&& handler) {
    return std::make_shared<EventProxy<T>>(std::forward<F>(handler));
}

}  // namespace MorvaneEvent
