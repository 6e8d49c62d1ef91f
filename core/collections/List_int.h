#pragma once
// Fixed-capacity integer lists held inline in a value (copied on assignment, never allocating).
// Misuse throws: a full list, a read or insert outside the list. A write outside the capacity only
// logs "Index oob " + index; a write between the count and the capacity stores without counting.
// Slots at or beyond the count are 0 after RemoveAt and Clear.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Varnel::Collections {

namespace detail {
void LogIndexOob(std::int32_t index);
}

template <std::size_t N>
struct List_int {
    static_assert(N > 0 && N < 256, "the count is a byte");
    static constexpr std::int32_t MaxCount = static_cast<std::int32_t>(N);

    std::uint8_t count = 0;
    std::array<std::int32_t, N> v{};  // slot i holds element i

    std::int32_t Count() const { return count; }

    std::int32_t operator[](std::int32_t index) const {
        if (index < 0 || index >= count) ThrowOutOfRange(index);
        return v[static_cast<std::size_t>(index)];
    }
    std::int32_t Get(std::int32_t index) const { return (*this)[index]; }
    void Set(std::int32_t index, std::int32_t value) {
        if (index < 0 || index >= MaxCount) {
            detail::LogIndexOob(index);
            return;
        }
        v[static_cast<std::size_t>(index)] = value;
    }

    void Add(std::int32_t value) {
        if (count >= MaxCount) ThrowFull();
        v[count++] = value;
    }
    // Index = Count appends.
    void Insert(std::int32_t index, std::int32_t value) {
        if (count >= MaxCount) ThrowFull();
        if (index < 0 || index >= MaxCount || index > count) ThrowOutOfRange(index);
        for (std::int32_t i = count; i > index; --i) v[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(i - 1)];
        v[static_cast<std::size_t>(index)] = value;
        ++count;
    }
    void RemoveAt(std::int32_t index) {
        if (index < 0 || index >= count) ThrowOutOfRange(index);
        for (std::int32_t i = index; i + 1 < count; ++i) v[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(i + 1)];
        v[--count] = 0;
    }
    void Clear() {
        for (std::int32_t i = 0; i < count; ++i) v[static_cast<std::size_t>(i)] = 0;
        count = 0;
    }

private:
    [[noreturn]] void ThrowOutOfRange(std::int32_t index) const {
        throw std::out_of_range("Index out of range " + std::to_string(index) + " max " + std::to_string(count - 1));
    }
    [[noreturn]] void ThrowFull() const { throw std::runtime_error("List full " + std::to_string(count)); }
};

using List_int_4 = List_int<4>;
using List_int_16 = List_int<16>;

}  // namespace Varnel::Collections
