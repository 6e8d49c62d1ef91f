#pragma once
// Storage for walking a copy of a list that callbacks may change, reused from walk to walk, so a
// steady walk allocates nothing. Walks may nest (a callback walks the same list again): each level
// takes its own buffer. Main thread only, like the lists it copies.
#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

template <class T>
class SnapshotBuffers {
public:
    class Lease {
    public:
        explicit Lease(SnapshotBuffers& owner) : owner_(owner) {
            if (owner_.levels_.size() <= owner_.depth_) owner_.levels_.emplace_back();
            items_ = &owner_.levels_[owner_.depth_++];
            items_->clear();
        }
        ~Lease() {
            items_->clear();
            --owner_.depth_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& items() { return *items_; }
        auto begin() { return items_->begin(); }
        auto end() { return items_->end(); }

    private:
        SnapshotBuffers& owner_;
        std::vector<T>* items_;
    };

    Lease Take() { return Lease(*this); }

private:
    std::deque<std::vector<T>> levels_;  // a deque keeps the outer levels in place as it grows
    std::size_t depth_ = 0;
};

}  // namespace engine
