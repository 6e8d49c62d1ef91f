#pragma once
namespace MorvaneUI {

// How a grid cuts its cells into rows (vertical) or columns (horizontal): as many as fit across the
// viewport, or a fixed number.
enum class GridViewConstraintMode : int { Flexible = 0, Fixed = 1 };

}  // namespace MorvaneUI
