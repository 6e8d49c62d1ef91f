/*
 * A concrete BasicCamera that sets CameraName as it is constructed; OnInitialized does nothing
 * here.
 */
#pragma once
#include "meta/camera/BasicCamera.h"

namespace Brivo {

class RoleSkinCamera : public BasicCamera {
public:
    RoleSkinCamera() { CameraName = Brivo::CameraName::RoleSkinCamera; }
    void OnInitialized() override {}
};

}  // namespace Brivo
