/*
 * Keeps the callback list immutable once published: Add and Remove build a changed copy and swap
 * it in, and Raise walks whichever list it loaded.
 */
#include "framework/timer/TimerEvent.h"

namespace MorvaneUtils {

void TimerEvent::Add(TimerCallback callback) {
    std::shared_ptr<const List> old = list_.load();
    for (;;) {
        auto next = std::make_shared<List>(old ? *old : List{});
        next->push_back(callback);
        // On failure old receives the current list and the copy is rebuilt from it, so another
        // thread's change is kept. That is why callback is copied, not moved.
        if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

void TimerEvent::Remove(const TimerCallback& callback) {
    std::shared_ptr<const List> old = list_.load();
    for (;;) {
        if (!old) return;
        // index is one past the match, and 0 means none. Removing A from [A, B, A] stops at 3 and
        // leaves [A, B].
        std::size_t index = old->size();
        while (index > 0 && !((*old)[index - 1] == callback)) --index;
        if (index == 0) return;
        std::shared_ptr<const List> next;
        if (old->size() > 1) {
            auto copy = std::make_shared<List>(*old);
            copy->erase(copy->begin() + static_cast<std::ptrdiff_t>(index - 1));
            next = std::move(copy);
        }
        if (list_.compare_exchange_weak(old, next)) return;
    }
}

bool TimerEvent::HasCallbacks() const {
    auto list = list_.load();
    return list && !list->empty();
}

void TimerEvent::Raise() const {
    const std::shared_ptr<const List> list = list_.load();
    if (!list) return;
    for (const TimerCallback& callback : *list) callback();
}

}  // namespace MorvaneUtils
