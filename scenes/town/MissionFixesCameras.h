#pragma once
// The town's three views (surface, basement, generator) as the camera rig's menu cameras give them:
// the town repair and its objects' animation events switch between them here. Without the rig (a
// scene run on its own) nothing switches and every blend takes no time.
#include <glm/vec3.hpp>

namespace Brivo {

struct MissionFixesCameras {
    enum class View { Surface, Basement, Generator };

    static void ShowSurface();
    static void ShowBasement();
    static void ShowGenerator();
    // Whether the surface camera is the rig's active camera.
    static bool SurfaceActive();
    // Seconds the rig's blends give from one view's camera to the other's.
    static float BlendTime(View from, View to);
    // Moves the active camera by `offset` for `duration` seconds.
    static void AddOffset(glm::vec3 offset, float duration);
};

}  // namespace Brivo
