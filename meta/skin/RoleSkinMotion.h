#pragma once
// One posed role model of the role showcase, found by the role's animator name.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace Brivo {

class RoleSkinMotion : public engine::Component {
public:
    engine::Ref<engine::Animator> roleAnimator;
    std::string motionName;

    // Takes the first animator under the model, inactive objects included.
    void Initialize(const std::string& name);
    void Show();
    void Hide();
    void Dispose() {}
};

}  // namespace Brivo
