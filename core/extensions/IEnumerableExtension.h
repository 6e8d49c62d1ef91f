/*
 * Copies the elements of a range into a new standard container.
 */
#pragma once
#include <deque>
#include <queue>
#include <ranges>
#include <unordered_set>

namespace Brivo {

class IEnumerableExtension {
public:
    template <std::ranges::input_range R>
    static auto ToHashSet(const R& target) {
        // The iterator-pair constructor needs begin and end of one type. Duplicates collapse, and
        // the element type must be hashable and comparable.
        return std::unordered_set<std::ranges::range_value_t<R>>(std::ranges::begin(target), std::ranges::end(target));
    }
    // In enumeration order.
    template <std::ranges::input_range R>
    static auto ToQueue(const R& target) {
        using T = std::ranges::range_value_t<R>;
        return std::queue<T>(std::deque<T>(std::ranges::begin(target), std::ranges::end(target)));
    }
};

}  // namespace Brivo
