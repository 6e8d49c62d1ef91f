#pragma once
// A growable array of references it does not own. Every index inside the storage is valid and
// reads outside it give an empty value; a write beyond it doubles the storage (as often as needed)
// first. Negative indexes never throw: a write logs "Negative index used in Array " + index.
#include <cstdint>
#include <vector>

namespace Varnel::Collections {

namespace detail {
void LogNegativeArrayIndex(std::int32_t index);
}

template <class T>
class Array {
public:
    explicit Array(std::int32_t capacity)
        : StartCapacity(capacity), Values(capacity > 0 ? static_cast<std::size_t>(capacity) : 0) {}

    T Get(std::int32_t index) const {
        return index >= 0 && static_cast<std::size_t>(index) < Values.size() ? Values[static_cast<std::size_t>(index)] : T{};
    }
    T operator[](std::int32_t index) const { return Get(index); }
    void Set(std::int32_t index, T value) {
        if (index < 0) {
            detail::LogNegativeArrayIndex(index);
            return;
        }
        const auto at = static_cast<std::size_t>(index);
        if (at >= Values.size()) {
            // A storage of no length starts from one slot.
            std::size_t length = Values.empty() ? 1 : Values.size();
            do length *= 2;
            while (length <= at);
            Values.resize(length);
        }
        Values[at] = std::move(value);
    }
    std::int32_t Length() const { return static_cast<std::int32_t>(Values.size()); }

    std::int32_t StartCapacity = 0;
    std::vector<T> Values;
};

}  // namespace Varnel::Collections
