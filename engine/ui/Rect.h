#pragma once
// The rectangle of a rect transform's local space (x right, y up; engine/core/Rect.h), and the padding
// record layout groups use.
#include <glm/glm.hpp>

#include "engine/core/Rect.h"

namespace engine {

}  // namespace engine
