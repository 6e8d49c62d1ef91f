#pragma once
// Children in a grid of equal cells, filled from a start corner along a start axis; the number of
// columns or rows is fixed or follows from the group's size.
#include <glm/glm.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner corner);
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis axis);
    glm::vec2 cellSize() const { return cellSize_; }
    void setCellSize(glm::vec2 size);
    glm::vec2 spacing() const { return spacing_; }
    void setSpacing(glm::vec2 spacing);
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint constraint);
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    friend struct UITypes;
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    glm::vec2 cellSize_{100.0f, 100.0f};
    glm::vec2 spacing_{0.0f};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
