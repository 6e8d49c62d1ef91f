/*
 * Turns a list of cell sizes into groups and cell positions in two passes. The first pass cuts the
 * indexes into consecutive runs and closes each through CloseGroup, which places it after the last
 * group in the layout; groups must therefore be closed in index order. The second pass reads the
 * finished groups and sets their cells side by side.
 */
#include "ui/scroll/GridLayout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ui/scroll/ScrollAxes.h"

namespace MorvaneUI {

namespace {

// Both begin and end are inclusive. A group is as long as its longest cell: with mainStart 10,
// spacing 5 and cells of 20 and 30, the first group spans 10 to 40 and the next starts at 45.
void CloseGroup(GridLayout& layout, const std::vector<ScrollCellInfo>& infos, const GridLayout::Settings& s, int begin, int end) {
    const float start = layout.groups.empty() ? s.mainStart : layout.groups.back().ContentPositionRange.y + GridLayout::MainSpacing(s);
    float length = 0.0f;
    for (int i = begin; i <= end; ++i)
        length = std::max(length, ScrollAxes::MainSize(infos[static_cast<std::size_t>(i)].CellSize, s.horizontal));
    layout.groups.push_back({static_cast<int>(layout.groups.size()), begin, end, {start, start + length}});
}

}  // namespace

GridLayout GridLayout::Build(const std::vector<ScrollCellInfo>& infos, const Settings& s) {
    GridLayout layout;
    const int count = static_cast<int>(infos.size());
    if (count == 0) return layout;
    if (s.constraint == GridViewConstraintMode::Fixed) {
        // A step of 0 would never end the loop. Seven cells by 3 give the groups 0..2, 3..5 and
        // 6..6.
        const int per = std::max(1, s.fixedCount);
        for (int begin = 0; begin < count; begin += per) CloseGroup(layout, infos, s, begin, std::min(count, begin + per) - 1);
    } else if (s.constraint == GridViewConstraintMode::Flexible) {
        const float crossSpacing = CrossSpacing(s);
        int begin = 0;
        float running = 0.0f;
        for (int i = 0; i < count; ++i) {
            const float cross = ScrollAxes::CrossSize(infos[static_cast<std::size_t>(i)].CellSize, s.horizontal);
            // Spacing counts only between cells. With 100 available, spacing 10 and cells of 40,
            // the sum runs 40, 90, 140, so the third cell opens a new group with a sum of 40.
            running += i == begin ? cross : crossSpacing + cross;
            if (running <= s.available) continue;
            if (i == begin) {
                // Too wide to share a group: it stands alone, the next group starts empty.
                CloseGroup(layout, infos, s, i, i);
                begin = i + 1;
                running = 0.0f;
            } else {
                CloseGroup(layout, infos, s, begin, i - 1);
                begin = i;
                running = cross;
            }
        }
        // Closes the last, partly filled group. When the final cell stood alone, begin already
        // equals count and nothing is left.
        if (begin < count) CloseGroup(layout, infos, s, begin, count - 1);
    } else {
        throw std::invalid_argument("未处理的类型：" + std::to_string(static_cast<int>(s.constraint)));
    }

    const glm::vec3 main = ScrollAxes::Main(s.horizontal), crossAxis = ScrollAxes::Cross(s.horizontal);
    layout.cells.resize(infos.size());
    for (const ScrollCellGroup& group : layout.groups) {
        float c = s.crossStart;
        for (int i = group.BeginDataIndex; i <= group.EndDataIndex; ++i) {
            const glm::vec2 size = infos[static_cast<std::size_t>(i)].CellSize;
            const float start = group.ContentPositionRange.x;
            // Cells align to the start of their group, so a shorter one leaves its gap at the far
            // end. In a vertical grid, start 45 and c 50 give the position (50, -45).
            layout.cells[static_cast<std::size_t>(i)] = {{start, start + ScrollAxes::MainSize(size, s.horizontal)},
                                                         main * start + crossAxis * c};
            c += ScrollAxes::CrossSize(size, s.horizontal) + CrossSpacing(s);
        }
    }
    return layout;
}

}  // namespace MorvaneUI
