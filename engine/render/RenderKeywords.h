#pragma once
// The shader keywords of one recorded render command. Names are interned once per process, so a
// command holds pointers: recording a draw, or copying a command, allocates nothing for the few
// keywords a draw carries, however many command slots have never been used yet.
#include <array>
#include <cstddef>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

class RenderKeywords {
public:
    // Beyond this many keywords a command spills into a heap list.
    static constexpr std::size_t kInline = 8;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;
        Iterator() = default;
        explicit Iterator(const std::string* const* at) : at_(at) {}
        reference operator*() const { return **at_; }
        pointer operator->() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++at_;
            return old;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        const std::string* const* at_ = nullptr;
    };
    using iterator = Iterator;
    using const_iterator = Iterator;
    using value_type = std::string;

    void clear();
    void push_back(const std::string& keyword);
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::string& operator[](std::size_t i) const { return *data()[i]; }
    Iterator begin() const { return Iterator(data()); }
    Iterator end() const { return Iterator(data() + size_); }

    friend bool operator==(const RenderKeywords& a, const RenderKeywords& b);
    friend bool operator==(const RenderKeywords& a, const std::vector<std::string>& b);
    friend std::ostream& operator<<(std::ostream& out, const RenderKeywords& k);

private:
    const std::string* const* data() const { return size_ <= kInline ? inline_.data() : spilled_.data(); }

    std::array<const std::string*, kInline> inline_{};
    std::vector<const std::string*> spilled_;  // all of them, once there are more than kInline
    std::size_t size_ = 0;
};

}  // namespace engine
