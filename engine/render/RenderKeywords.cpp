/*
 * Stores a keyword list as pointers into one process-wide, mutex-guarded set of strings. push_back
 * interns the text and fills the inline slots, then moves the whole list to the vector; comparison
 * and printing go through the iterators and operator[], so they work the same for both storages.
 */
#include "engine/render/RenderKeywords.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>

namespace engine {

namespace {

// Node-based, so an interned name never moves; keywords are few and live as long as the process.
const std::string* Intern(const std::string& keyword) {
    static std::mutex lock;
    static std::set<std::string, std::less<>> names;
    std::lock_guard<std::mutex> guard(lock);
    auto it = names.find(keyword);
    if (it == names.end()) it = names.insert(keyword).first;
    return &*it;
}

}  // namespace

void RenderKeywords::clear() {
    size_ = 0;
    spilled_.clear();
}

void RenderKeywords::push_back(const std::string& keyword) {
    const std::string* name = Intern(keyword);
    if (size_ < kInline) {
        inline_[size_++] = name;
        return;
    }
    // The ninth keyword first copies the eight inline pointers, because data() reads spilled_
    // alone once size_ exceeds kInline.
    if (size_ == kInline) spilled_.assign(inline_.begin(), inline_.end());
    spilled_.push_back(name);
    ++size_;
}

bool operator==(const RenderKeywords& a, const RenderKeywords& b) {
    // The four-iterator form also compares lengths, so a list never equals its own prefix.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const RenderKeywords& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

std::ostream& operator<<(std::ostream& out, const RenderKeywords& k) {
    out << '{';
    for (std::size_t i = 0; i < k.size(); ++i) out << (i ? ", " : "") << '"' << k[i] << '"';
    return out << '}';
}

}  // namespace engine
