/*
 * Publishes each edit of the subscriber list as a fresh copy, retried until no other thread has
 * got in between. A failed exchange reloads `current`, so the next round copies the newer list and
 * loses no other edit.
 */
#include "framework/localization/LanguageChangedEvent.h"

#include <algorithm>

namespace MorvaneLocalize {

void LanguageChangedEvent::Add(Callback callback) {
    auto current = list_.load();
    for (;;) {
        auto next = std::make_shared<List>(current ? *current : List{});
        next->push_back(callback);
        if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

void LanguageChangedEvent::Remove(const Callback& callback) {
    auto current = list_.load();
    for (;;) {
        if (!current) return;
        auto found = std::find(current->rbegin(), current->rend(), callback);
        if (found == current->rend()) return;
        auto next = std::make_shared<List>(*current);
        // Turns the reverse match into a forward index: with [A, B, A] and A to remove, the
        // distance to rend is 3, so index 2 goes.
        next->erase(next->begin() + (std::distance(found, current->rend()) - 1));
        std::shared_ptr<const List> replacement;
        if (!next->empty()) replacement = std::move(next);
        if (list_.compare_exchange_weak(current, replacement)) return;
    }
}

bool LanguageChangedEvent::HasSubscribers() const {
    auto current = list_.load();
    return current && !current->empty();
}

void LanguageChangedEvent::Raise() const {
    auto snapshot = list_.load();
    if (!snapshot) return;
    for (const Callback& callback : *snapshot) callback();
}

void LanguageChangedEvent::Clear() { list_.store(nullptr); }

}  // namespace MorvaneLocalize
