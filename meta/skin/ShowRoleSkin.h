#pragma once
// The role showcase: a loaded scene object with one posed model per role (children named after the
// roles' animator names) and a camera of its own, which shows one model at a time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Light;
class RenderTexture;
}  // namespace engine

namespace Brivo {

class RoleSkinCamera;
class RoleSkinMotion;

class ShowRoleSkin : public engine::Component {
public:
    // One per role-table row, in table order; empty where the row's animator name names no child.
    std::vector<engine::Ref<RoleSkinMotion>> Motions;
    engine::Ref<RoleSkinMotion> CurrentMotion;
    engine::Ref<Brivo::RoleSkinCamera> RoleSkinCamera;
    engine::Ref<engine::Light> spotLight;

    // Finds and registers the camera, finds the light, builds the motions and switches the camera off.
    void Initialize();
    void BindRenderTexture(const std::shared_ptr<engine::RenderTexture>& picture);
    void HideRenderer();
    // Switches the camera on and shows only the first motion of that name. onLanded is not called.
    void Show(const std::string& motionName, std::function<void()> onLanded = {});
    // The motion of the child named roleName, or none.
    RoleSkinMotion* BuildOpenBoxMotion(const std::string& roleName);
};

}  // namespace Brivo
