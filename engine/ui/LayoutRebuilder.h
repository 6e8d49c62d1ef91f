#pragma once
// Layout rebuilds. Marking a rect finds its layout root (the topmost rect up a chain of parents with
// layout groups) and queues it; the queue is rebuilt once a frame before drawing (Canvas), parents
// before children. ForceRebuildLayoutImmediate lays one subtree out at once, for code that reads sizes
// right after changing content. Marks made while a rebuild runs are dropped: the rebuild is what
// caused them.
#include <cstddef>
#include <cstdint>

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void RebuildMarked();
    static bool isRebuilding();
    static std::size_t pendingCount();
    // Layout roots rebuilt so far: a frame in which no layout input changed adds none (tests).
    static std::uint64_t rebuildCount();
};

}  // namespace engine
