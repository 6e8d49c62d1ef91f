/*
 * Compares two positions at their first differing index and falls back on length only without one:
 * {0, 2, 9} precedes {0, 3}, and {0, 2} precedes {0, 2, 9}.
 */
#include "ui/HierarchyIndex.h"

#include <algorithm>

namespace MorvaneUI {

int HierarchyIndex::CompareTo(const HierarchyIndex& other) const {
    const std::size_t n = std::min(indices_.size(), other.indices_.size());
    for (std::size_t i = 0; i < n; ++i)
        if (indices_[i] != other.indices_[i]) return indices_[i] < other.indices_[i] ? -1 : 1;
    if (indices_.size() == other.indices_.size()) return 0;
    return indices_.size() < other.indices_.size() ? -1 : 1;
}

}  // namespace MorvaneUI
