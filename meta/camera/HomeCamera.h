/*
 * A concrete BasicCamera that only sets CameraName; OnInitialized does nothing here.
 */
#pragma once
#include "meta/camera/BasicCamera.h"

namespace Brivo {

class HomeCamera : public BasicCamera {
public:
    HomeCamera() { CameraName = Brivo::CameraName::HomeCamera; }
    void OnInitialized() override {}
};

}  // namespace Brivo
