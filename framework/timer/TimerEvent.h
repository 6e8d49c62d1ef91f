#pragma once
// An ordered list of callbacks raised by the timer service. Adding and removing replace the whole
// list by compare-and-exchange, so they are safe from any thread, and a raise walks the list it
// started with even when a callback removes itself.
#include <atomic>
#include <memory>
#include <vector>

#include "framework/timer/TimerCallback.h"

namespace MorvaneUtils {

class TimerEvent {
public:
    void Add(TimerCallback callback);
    // Removes the last entry equal to `callback`; an absent callback changes nothing.
    void Remove(const TimerCallback& callback);
    bool HasCallbacks() const;

private:
    friend class TimerManager;
    using List = std::vector<TimerCallback>;
    void Raise() const;

    std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace MorvaneUtils
