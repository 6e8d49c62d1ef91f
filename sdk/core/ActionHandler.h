#pragma once
// One-shot callback holder through which an answer races its time-out: both paths call
// Invoke(..., true) on the same holder and only the first reaches the callback.
//   ActionHandler<> for a callback without argument, ActionHandler<std::string> for one text.
#include <functional>
#include <utility>

namespace Pellon {

template <class... T>
class ActionHandler {
public:
    using Callback = std::function<void(T...)>;

    ActionHandler() = default;
    explicit ActionHandler(Callback complete) : Complete(std::move(complete)) {}

    // With clear the callback is dropped before it runs, so a callback that re-enters the holder
    // (or a second path arriving from inside it) finds it empty.
    void Invoke(const T&... t, bool clear) {
        if (!Complete) return;
        if (clear) {
            Callback once = std::move(Complete);
            Complete = nullptr;
            once(t...);
        } else {
            Callback copy = Complete;
            copy(t...);
        }
    }
    void Clear() { Complete = nullptr; }
    bool HasComplete() const { return static_cast<bool>(Complete); }

    Callback Complete;
};

}  // namespace Pellon
