#pragma once
// A position in the scene hierarchy: the sibling index of every object from the root down. Orders
// as the hierarchy is listed: element by element, a prefix (an ancestor) before what lies below it.
#include <compare>
#include <vector>

namespace MorvaneUI {

class HierarchyIndex {
public:
    HierarchyIndex() = default;
    explicit HierarchyIndex(std::vector<int> indices) : indices_(std::move(indices)) {}

    const std::vector<int>& Indices() const { return indices_; }
    // Negative, zero or positive as this one comes before, with or after `other`.
    int CompareTo(const HierarchyIndex& other) const;

    std::strong_ordering operator<=>(const HierarchyIndex& other) const { return CompareTo(other) <=> 0; }
    bool operator==(const HierarchyIndex& other) const { return indices_ == other.indices_; }

private:
    std::vector<int> indices_;
};

}  // namespace MorvaneUI
