/*
 * A concrete BasicCamera that sets CameraName in its constructor; its own hooks do nothing.
 */
#pragma once
#include "meta/camera/BasicCamera.h"

namespace Brivo {

class GameCamera : public BasicCamera {
public:
    GameCamera() { CameraName = Brivo::CameraName::GameCamera; }
    void OnInitialized() override {}
    void Bind() {}
};

}  // namespace Brivo
