#pragma once
// The event kit's one proxy implementation. EventProxy<> is the plain proxy (any message type, an
// erased handler); EventProxy<T> is what owners build: a proxy of T around a handler of T.
//
//   auto p = std::make_shared<MorvaneEvent::EventProxy<CoinValueChanged>>(
//       [this](CoinValueChanged m) { Refresh(m); });
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/event/IEventProxy.h"

namespace MorvaneEvent {

// A callable of one message type, stored without its type. The callable lives on the heap, so a
// proxy released while its handler runs can hand it to the running delivery instead of destroying it.
class ProxyHandler {
public:
    ProxyHandler() = default;
    // Moved, not copied: a copy would share one callable and its state.
    ProxyHandler(ProxyHandler&&) noexcept = default;
    ProxyHandler& operator=(ProxyHandler&&) noexcept = default;
    template <class T, class F>
    static ProxyHandler Of(F&& handler) {
        ProxyHandler h;
        h.type_ = MessageTypeOf<T>();
        h.callable_ = std::make_shared<CallableOf<T, std::decay_t<F>>>(std::forward<F>(handler));
        return h;
    }
    MessageTypeId MessageType() const { return type_; }
    explicit operator bool() const { return static_cast<bool>(callable_); }
    // Throws TypeMismatchError when the handler does not take messages of `type`.
    void Call(MessageTypeId type, const void* message) {
        if (type != type_) [[unlikely]]
            ThrowMismatch(type);
        callable_->call(*callable_, message);
    }
    // Gives up the callable; what is returned owns it.
    std::shared_ptr<const void> Take() {
        type_ = nullptr;
        return std::move(callable_);
    }

private:
    // A function pointer rather than a virtual call: one load less on every delivery.
    struct Callable {
        explicit Callable(void (*c)(Callable&, const void*)) : call(c) {}
        virtual ~Callable() = default;
        void (*const call)(Callable& self, const void* message);
    };
    template <class T, class F>
    struct CallableOf final : Callable {
        template <class G>
        explicit CallableOf(G&& g) : Callable(&Invoke), fn(std::forward<G>(g)) {}
        static void Invoke(Callable& self, const void* message) {
            static_cast<CallableOf&>(self).fn(*static_cast<const T*>(message));
        }
        F fn;
    };

    [[noreturn]] void ThrowMismatch(MessageTypeId type) const;

    MessageTypeId type_ = nullptr;
    std::shared_ptr<Callable> callable_;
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
    bool HasHandler() const { return static_cast<bool>(handler_); }

    // What Invoke<T> does, without the virtual call and without its delivery scope: the kit's
    // delivery loop, which holds one scope for all its proxies, comes here directly.
    void Deliver(MorvaneEvent::MessageTypeId type, const void* message) {
        if (!isEnable_ || !handler_) return;
        handler_.Call(type, message);
    }

protected:
    void InvokeMessage(MorvaneEvent::MessageTypeId type, const void* message) final;

private:
    MorvaneEvent::MessageTypeId messageType_ = nullptr;
    ProxyHandler handler_;
    bool isEnable_ = true;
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
