/*
 * Fixed int32 values by which the concrete camera classes identify themselves.
 */
#pragma once
#include <cstdint>

namespace Brivo {

enum class CameraName : std::int32_t {
    RoleSkinCamera = 0,
    GameCamera = 1,
    HomeCamera = 2,
};

}  // namespace Brivo
