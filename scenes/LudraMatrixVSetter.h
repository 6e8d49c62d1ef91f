#pragma once
// The view-matrix setter, as far as loading needs it: the last thing of every frame's late steps,
// it lets the resource registry start the asynchronous loads queued during the frame.
#include "engine/scene/Component.h"

namespace Brivo {

class LudraMatrixVSetter : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace Brivo
