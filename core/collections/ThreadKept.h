#pragma once
// Things a thread is done with, kept with their storage for its next use of one: at most `Most`
// of them. Each thread keeps its own; one given back after its thread's list is gone (while the
// thread ends) is let go as if never kept.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace Varnel::Collections {

template <class T, std::size_t Most>
class ThreadKept {
public:
    // The one kept last, moved out; none when none is kept.
    static std::optional<T> Take() {
        if (gone || list.items.empty()) return std::nullopt;
        std::optional<T> out(std::move(list.items.back()));
        list.items.pop_back();
        return out;
    }
    // Keeps `item` when there is room.
    static void Give(T&& item) {
        if (gone || list.items.size() >= Most) return;
        if (list.items.capacity() == 0) list.items.reserve(Most);
        list.items.push_back(std::move(item));
    }

private:
    struct List {
        std::vector<T> items;
        ~List() { gone = true; }
    };
    static inline thread_local bool gone = false;
    static inline thread_local List list;
};

}  // namespace Varnel::Collections
