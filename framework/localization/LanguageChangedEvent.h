#pragma once
// The language-changed notice: parameterless subscribers, raised in subscription order. Adding and
// removing replace the whole list by compare-and-exchange, so any thread may subscribe; a raise
// walks the list it started with, even when a subscriber removes itself.
#include <atomic>
#include <memory>
#include <vector>

#include "framework/timer/TimerCallback.h"

namespace MorvaneLocalize {

class LanguageChangedEvent {
public:
    using Callback = MorvaneUtils::TimerCallback;

    void Add(Callback callback);
    // Removes the last entry equal to `callback`; an absent one changes nothing.
    void Remove(const Callback& callback);
    bool HasSubscribers() const;
    void Raise() const;
    void Clear();

private:
    using List = std::vector<Callback>;
    std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace MorvaneLocalize
