#pragma once
// One-shot callback holders: with AutoRelease the first Invoke drops the callback, so a second
// delivery (an answer racing its time-out) does nothing. ActionHandler<> holds a callback without
// argument, ActionHandler<T> one with an argument of type T.
#include <functional>
#include <utility>

namespace MorvaneUI {

template <class T = void>
class ActionHandler {
public:
    ActionHandler() = default;
    ActionHandler(std::function<void(T)> handler, bool autoRelease)
        : Handler(std::move(handler)), AutoRelease(autoRelease) {}

    void Invoke(T t) {
        if (!Handler) return;
        // Dropped before the call, so a handler that delivers again cannot run twice.
        std::function<void(T)> handler = AutoRelease ? std::exchange(Handler, nullptr) : Handler;
        handler(std::move(t));
    }
    void Clear() { Handler = nullptr; }

    std::function<void(T)> Handler;
    bool AutoRelease = false;
};

template <>
class ActionHandler<void> {
public:
    ActionHandler() = default;
    ActionHandler(std::function<void()> handler, bool autoRelease)
        : Handler(std::move(handler)), AutoRelease(autoRelease) {}

    void Invoke() {
        if (!Handler) return;
        std::function<void()> handler = AutoRelease ? std::exchange(Handler, nullptr) : Handler;
        handler();
    }
    void Clear() { Handler = nullptr; }

    std::function<void()> Handler;
    bool AutoRelease = false;
};

}  // namespace MorvaneUI
