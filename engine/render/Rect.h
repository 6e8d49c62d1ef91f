#pragma once
// Screen rects have the origin at the bottom-left; GUI rects at the top-left with y down (see Gui.h).
#include "engine/core/Rect.h"
