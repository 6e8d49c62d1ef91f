/*
 * Passes the town's view changes on to the CameraController singleton, which is fetched anew in
 * each call and may be absent. The Show functions and AddOffset forward straight to the rig, while
 * SurfaceActive and BlendTime first turn a view into its menu camera through CameraOf. No state is
 * kept here.
 */
#include "scenes/town/MissionFixesCameras.h"

#include "engine/cameras/VirtualCamera.h"
#include "scenes/cameras/CameraController.h"
#include "scenes/cameras/MenuCameras.h"

namespace Brivo {

namespace {

// Null when the controller, its menu cameras or that view's own camera is missing.
engine::VirtualCamera* CameraOf(MissionFixesCameras::View view) {
    CameraController* cameras = CameraController::Instance();
    MenuCameras* menu = cameras ? cameras->menuCameras.Get() : nullptr;
    if (!menu) return nullptr;
    switch (view) {
        case MissionFixesCameras::View::Surface: return menu->MetaSurface.Get();
        case MissionFixesCameras::View::Basement: return menu->MetaBasement.Get();
        case MissionFixesCameras::View::Generator: return menu->MetaGenerator.Get();
    }
    return nullptr;
}

}  // namespace

void MissionFixesCameras::ShowSurface() {
    if (CameraController* cameras = CameraController::Instance()) cameras->ActivateMetaSurfaceCamera();
}

void MissionFixesCameras::ShowBasement() {
    if (CameraController* cameras = CameraController::Instance()) cameras->ActivateMetaBasementCamera();
}

void MissionFixesCameras::ShowGenerator() {
    if (CameraController* cameras = CameraController::Instance()) cameras->ActivateMetaGeneratorCamera();
}

bool MissionFixesCameras::SurfaceActive() {
    CameraController* cameras = CameraController::Instance();
    const engine::VirtualCamera* surface = CameraOf(View::Surface);
    // The surface camera is tested before the comparison, because an empty active camera would
    // otherwise equal a missing surface camera and count as active.
    return cameras && surface && cameras->ActiveCamera.Get() == surface;
}

float MissionFixesCameras::BlendTime(View from, View to) {
    CameraController* cameras = CameraController::Instance();
    return cameras ? cameras->GetBlendDuration(CameraOf(from), CameraOf(to)) : 0.0f;
}

void MissionFixesCameras::AddOffset(glm::vec3 offset, float duration) {
    if (CameraController* cameras = CameraController::Instance()) cameras->AddOffset(offset, duration);
}

}  // namespace Brivo
