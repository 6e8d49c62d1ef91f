#pragma once
// The last of every frame's late steps: the shaders' view matrix without the forward movement (the
// bend is measured along z from the camera's plane), the run backdrop follow, and the start of the
// asynchronous loads queued during the frame.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Brivo {

class LudraMatrixVSetter : public engine::Component {
public:
    static const int ShaderId_ViewMatrixNoTranslate;

    // Serialised: a disabled camera that only carries the matrix.
    engine::Ref<engine::Camera> DummyCamera;
    engine::Ref<engine::Transform> DummyCameraTransform;

    static void Register();

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Brivo
