#pragma once
// The grouping and cell geometry both grid views share: cells cut into groups (rows of a vertical
// grid, columns of a horizontal one) that follow each other along the main axis, the cells of a
// group side by side along the cross axis.
#include <vector>

#include <glm/glm.hpp>

#include "ui/scroll/GridViewConstraintMode.h"
#include "ui/scroll/ScrollCellGroup.h"
#include "ui/scroll/ScrollCellInfo.h"
#include "ui/scroll/ScrollCellPositionInfo.h"

namespace MorvaneUI {

struct GridLayout {
    struct Settings {
        bool horizontal = false;
        GridViewConstraintMode constraint = GridViewConstraintMode::Flexible;
        int fixedCount = 3;        // at least 1
        glm::vec2 spacing{0.0f};   // x between cells left to right, y between cells top to bottom
        float mainStart = 0.0f;    // where the first group starts
        float crossStart = 0.0f;   // where the first cell of every group starts
        float available = 0.0f;    // cross length a flexible group may fill
    };

    std::vector<ScrollCellGroup> groups;
    std::vector<ScrollCellPositionInfo> cells;

    // Throws "未处理的类型：<value>" for a constraint other than Flexible and Fixed.
    static GridLayout Build(const std::vector<ScrollCellInfo>& infos, const Settings& settings);

    static float MainSpacing(const Settings& s) { return s.horizontal ? s.spacing.x : s.spacing.y; }
    static float CrossSpacing(const Settings& s) { return s.horizontal ? s.spacing.y : s.spacing.x; }
};

}  // namespace MorvaneUI
