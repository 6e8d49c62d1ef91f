#pragma once
// Keyed storage whose iteration order is the order of its slots, the way the framework's sets and
// maps have always enumerated: a new key takes the most recently vacated slot, else the slot after
// the highest used; once the map is empty slot use starts again from the first slot. Without
// removals this is insertion order. Delivery order of messages and the first entity of a type
// depend on it, so it is kept exactly. The slots are the engine's slot map; the keys index them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/core/SlotMap.h"
#include "framework/common/Errors.h"

namespace MorvaneUtils {

template <class K, class V, class Hash = std::hash<K>>
class SlotMap {
public:
    struct Entry {
        K key;
        V value;
    };

    // Walks the occupied slots in ascending order. A change of the map while a walk is under way
    // is a caller error, reported on the next step instead of walking stale slots.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        Iterator() = default;
        reference operator*() const {
            Check();
            return *map_->slots_.AtSlot(index_);
        }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            Check();
            ++index_;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        friend class SlotMap;
        Iterator(const SlotMap* map, std::uint32_t index) : map_(map), index_(index), version_(map->version_) {
            Skip();
        }
        void Skip() {
            while (index_ < map_->slots_.SlotLimit() && !map_->slots_.AtSlot(index_)) ++index_;
        }
        void Check() const {
            if (map_->version_ != version_)
                throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
        }
        const SlotMap* map_ = nullptr;
        std::uint32_t index_ = 0;
        std::uint64_t version_ = 0;
    };

    Iterator begin() const { return Iterator(this, 1); }
    Iterator end() const {
        Iterator it;
        it.index_ = slots_.SlotLimit();
        return it;
    }

    std::size_t Count() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }
    bool Contains(const K& key) const { return index_.count(key) != 0; }

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_.Find(it->second)->value;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_.Find(it->second)->value;
    }

    // Adds the key when absent; answers whether it was added (an existing value is left alone).
    bool TryAdd(K key, V value) {
        if (index_.count(key)) return false;
        Place(std::move(key), std::move(value));
        return true;
    }

    // Stores the value, keeping the key's slot when it is already present.
    V& InsertOrAssign(K key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            ++version_;
            return *v;
        }
        return Place(std::move(key), std::move(value));
    }

    // The value under the key, created from `make()` in a new slot on first use.
    template <class Make>
    V& GetOrAdd(const K& key, Make&& make) {
        if (V* v = Find(key)) return *v;
        return Place(key, make());
    }

    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const engine::SlotHandle slot = it->second;
        index_.erase(it);
        slots_.Remove(slot);
        ++version_;
        if (index_.empty()) slots_.Reset();
        return true;
    }

    void Clear() {
        index_.clear();
        slots_.Reset();
        ++version_;
    }

    // The first occupied slot, or nullptr.
    const Entry* First() const {
        for (std::uint32_t i = 1; i < slots_.SlotLimit(); ++i)
            if (const Entry* e = slots_.AtSlot(i)) return e;
        return nullptr;
    }

private:
    V& Place(K key, V value) {
        const engine::SlotHandle slot = slots_.Insert(Entry{key, std::move(value)});
        index_.emplace(std::move(key), slot);
        ++version_;
        return slots_.Find(slot)->value;
    }

    engine::SlotMap<Entry> slots_;
    std::unordered_map<K, engine::SlotHandle, Hash> index_;
    std::uint64_t version_ = 0;
};

// A set with the same slot order.
template <class K, class Hash = std::hash<K>>
class SlotSet {
    struct Unit {};

public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = K;
        using difference_type = std::ptrdiff_t;
        using pointer = const K*;
        using reference = const K&;
        Iterator() = default;
        reference operator*() const { return it_->key; }
        pointer operator->() const { return &it_->key; }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++it_;
            return old;
        }
        bool operator==(const Iterator& other) const { return it_ == other.it_; }

    private:
        friend class SlotSet;
        explicit Iterator(typename SlotMap<K, Unit, Hash>::Iterator it) : it_(it) {}
        typename SlotMap<K, Unit, Hash>::Iterator it_;
    };

    Iterator begin() const { return Iterator(map_.begin()); }
    Iterator end() const { return Iterator(map_.end()); }
    std::size_t Count() const { return map_.Count(); }
    bool Empty() const { return map_.Empty(); }
    bool Contains(const K& key) const { return map_.Contains(key); }
    bool Add(K key) { return map_.TryAdd(std::move(key), Unit{}); }
    bool Remove(const K& key) { return map_.Remove(key); }
    void Clear() { map_.Clear(); }
    const K* First() const {
        const auto* e = map_.First();
        return e ? &e->key : nullptr;
    }

private:
    SlotMap<K, Unit, Hash> map_;
};

}  // namespace MorvaneUtils
