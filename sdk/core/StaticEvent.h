#pragma once
// A static event whose subscribers may be added and removed from any thread. The handler list is
// immutable; add and remove publish a new list with an atomic compare-and-exchange, retrying when
// another thread changed it in between. Raising reads the current list once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Pellon {

template <class... Args>
class StaticEvent {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    HandlerId Add(Handler handler) {
        const HandlerId id = nextId_.fetch_add(1) + 1;
        Update([&](List& list) { list.emplace_back(id, handler); });
        return id;
    }
    void Remove(HandlerId id) {
        Update([&](List& list) { std::erase_if(list, [id](const auto& e) { return e.first == id; }); });
    }
    bool HasSubscribers() const {
        auto list = list_.load();
        return list && !list->empty();
    }
    void Raise(Args... args) const {
        auto list = list_.load();
        if (!list) return;
        for (const auto& [id, handler] : *list) handler(args...);
    }
    void ClearForTests() { list_.store(nullptr); }

private:
    using List = std::vector<std::pair<HandlerId, Handler>>;

    template <class F>
    void Update(F change) {
        auto current = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            change(*next);
            std::shared_ptr<const List> published = std::move(next);
            if (list_.compare_exchange_weak(current, published)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<HandlerId> nextId_{0};
};

}  // namespace Pellon
