/*
 * The camera calls have no effect here: views and offsets change nothing, the surface counts as
 * inactive and blends take no time.
 */
#include "scenes/MissionFixesCameras.h"

#include "scenes/CameraController.h"

namespace Brivo {

void MissionFixesCameras::ShowSurface() {}
void MissionFixesCameras::ShowBasement() {}
void MissionFixesCameras::ShowGenerator() {}
bool MissionFixesCameras::SurfaceActive() { return false; }
float MissionFixesCameras::BlendTime(View, View) { return 0.0f; }
void MissionFixesCameras::AddOffset(glm::vec3, float) {}

}  // namespace Brivo
