#pragma once
// The listener list of a control's event (a button's click, a slider's change).
// Listeners are removed by the id AddListener returned. Invoke walks a copy of the list: a listener
// that adds or removes listeners changes the next Invoke, not the running one. A throw from a listener
// reaches the caller of Invoke.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using ListenerId = std::uint64_t;
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener fn) {
        const ListenerId id = ++lastId_;
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }
    bool RemoveListener(ListenerId id) {
        return std::erase_if(listeners_, [id](const auto& l) { return l.first == id; }) > 0;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& [id, fn] : snapshot)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
