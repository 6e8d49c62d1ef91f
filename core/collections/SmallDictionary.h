#pragma once
// Small maps from 16-bit or 32-bit keys to references they do not own, in two parallel arrays
// scanned from slot 0 (the first match wins). Keys are not unique. A removed slot stays in place
// with an empty value and the caller's "no key"; AddOverride fills such slots again. Look-ups
// never allocate; the arrays double when full. A missing key reads as an empty value, false, 0 or
// -1, without a log.
// T is a handle type whose empty state tests false: a pointer, shared_ptr or engine::Ref (a Ref
// to a destroyed object counts as empty, as a destroyed engine object compares to none).
#include <cstdint>
#include <vector>

namespace Varnel::Collections {

template <class Key, class T>
class SmallDictionary {
public:
    explicit SmallDictionary(std::int32_t capacity)
        : StartCapacity(capacity), Keys(Size(capacity)), Values(Size(capacity)) {}

    // As made anew with `capacity` slots, in the storage the lists already have.
    void Reset(std::int32_t capacity) {
        StartCapacity = capacity;
        _Count = 0;
        Keys.assign(Size(capacity), Key{});
        Values.assign(Size(capacity), T{});
    }

    std::int32_t Count() const { return _Count; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(Keys.size()); }

    void Add(Key key, T value) {
        if (static_cast<std::size_t>(_Count) == Keys.size()) {
            // A dictionary made with no room gets one slot first.
            const std::size_t grown = Keys.empty() ? 1 : Keys.size() * 2;
            Keys.resize(grown);
            Values.resize(grown);
        }
        Keys[static_cast<std::size_t>(_Count)] = key;
        Values[static_cast<std::size_t>(_Count)] = std::move(value);
        ++_Count;
    }
    // Into the first slot with an empty value, else appended.
    void AddOverride(Key key, T value) {
        for (std::int32_t i = 0; i < _Count; ++i)
            if (!Values[static_cast<std::size_t>(i)]) {
                Keys[static_cast<std::size_t>(i)] = key;
                Values[static_cast<std::size_t>(i)] = std::move(value);
                return;
            }
        Add(key, std::move(value));
    }
    T Get(Key key) const {
        const std::int32_t i = Find(key);
        return i < 0 ? T{} : Values[static_cast<std::size_t>(i)];
    }
    bool Contains(Key key) const { return Find(key) >= 0; }
    T GetFromIndex(std::int32_t index) const {
        return index >= 0 && index < _Count ? Values[static_cast<std::size_t>(index)] : T{};
    }
    Key GetKeyFromIndex(std::int32_t index) const {
        return index >= 0 && index < _Count ? Keys[static_cast<std::size_t>(index)] : Key{0};
    }
    // The slot's index, or -1; nothing moves and the count stays.
    std::int32_t Remove(Key key, Key nullKey) {
        const std::int32_t i = Find(key);
        if (i < 0) return -1;
        Values[static_cast<std::size_t>(i)] = T{};
        Keys[static_cast<std::size_t>(i)] = nullKey;
        return i;
    }

    std::int32_t StartCapacity = 0;
    std::int32_t _Count = 0;
    std::vector<Key> Keys;
    std::vector<T> Values;

private:
    static std::size_t Size(std::int32_t capacity) { return capacity > 0 ? static_cast<std::size_t>(capacity) : 0; }
    std::int32_t Find(Key key) const {
        for (std::int32_t i = 0; i < _Count; ++i)
            if (Keys[static_cast<std::size_t>(i)] == key) return i;
        return -1;
    }
};

template <class T>
using Int16SmallDictionary = SmallDictionary<std::int16_t, T>;
template <class T>
using Int32SmallDictionary = SmallDictionary<std::int32_t, T>;

}  // namespace Varnel::Collections
