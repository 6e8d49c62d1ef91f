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

// What a publish calls for one proxy: `call(target, message)`, with `message` pointing at a value
// of the proxy's type.
struct HandlerEntry {
    void (*call)(void* target, const void* message);
    void* target;
};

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
        h.invoke_ = &CallableOf<T, std::decay_t<F>>::Invoke;
        h.callable_ = std::make_shared<CallableOf<T, std::decay_t<F>>>(std::forward<F>(handler));
        return h;
    }
    MessageTypeId MessageType() const { return type_; }
    explicit operator bool() const { return static_cast<bool>(callable_); }
    // Throws TypeMismatchError when the handler does not take messages of `type`.
    void Call(MessageTypeId type, const void* message) {
        if (type != type_) [[unlikely]]
            ThrowMismatch(type);
        invoke_(callable_.get(), message);
    }
    // The call without the type check, for callers that checked the type once; empty when released.
    HandlerEntry Entry() const { return {invoke_, callable_.get()}; }
    // Gives up the callable; what is returned owns it.
    std::shared_ptr<const void> Take() {
        type_ = nullptr;
        invoke_ = nullptr;
        return std::move(callable_);
    }

private:
    struct Callable {
        virtual ~Callable() = default;
    };
    template <class T, class F>
    struct CallableOf final : Callable {
        template <class G>
        explicit CallableOf(G&& g) : fn(std::forward<G>(g)) {}
        static void Invoke(void* self, const void* message) {
            static_cast<CallableOf*>(static_cast<Callable*>(self))->fn(*static_cast<const T*>(message));
        }
        F fn;
    };

    [[noreturn]] void ThrowMismatch(MessageTypeId type) const;

    MessageTypeId type_ = nullptr;
    void (*invoke_)(void* self, const void* message) = nullptr;
    std::shared_ptr<Callable> callable_;
};

template <class T = void>
class EventProxy;

template <>
class EventProxy<void> : public IEventProxy {
public:
    EventProxy() { Refresh(); }
    EventProxy(MorvaneEvent::MessageTypeId messageType, ProxyHandler handler)
        : messageType_(messageType), handler_(std::move(handler)) {
        Refresh();
    }

    MorvaneEvent::MessageTypeId MessageType() const override { return messageType_; }
    void Enable() override {
        isEnable_ = true;
        Refresh();
    }
    void Disable() override {
        isEnable_ = false;
        Refresh();
    }
    // Leaves the type's collection and drops the handler for good.
    void Release() override;
    virtual bool IsEnable() const { return isEnable_; }
    // Whether a handler is held; none after release.
    bool HasHandler() const { return static_cast<bool>(handler_); }

    // What a handler array keeps for this proxy: the handler's call, which stays the same for the
    // proxy's life, and the flag a publish reads before it: set while the proxy is enabled and holds
    // its handler. No flag when the handler takes another type than the proxy's: such a proxy is
    // reached through InvokeMessage, which reports the mismatch.
    HandlerEntry Entry() const { return handler_.Entry(); }
    const bool* LiveFlag() const {
        return !handler_ || handler_.MessageType() == messageType_ ? &live_ : nullptr;
    }

protected:
    void InvokeMessage(MorvaneEvent::MessageTypeId type, const void* message) final;

private:
    void Refresh() { live_ = isEnable_ && handler_; }

    MorvaneEvent::MessageTypeId messageType_ = nullptr;
    ProxyHandler handler_;
    bool isEnable_ = true;
    bool live_ = false;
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
