#pragma once
// Where a scroll view wants a released list to settle: the scroll position, the cell's index among
// the view's cells (a render index for the endless views) and the data index it shows.
namespace MorvaneUI {

struct SnapResult {
    float SnapPos = 0.0f;
    int SnapIndex = -1;
    int DataIndex = -1;
};

}  // namespace MorvaneUI
