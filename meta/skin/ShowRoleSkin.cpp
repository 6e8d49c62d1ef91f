/*
 * Drives a stage of role models of which at most one is shown at a time. Initialize collects the
 * camera, the light and one motion per role row, and leaves the camera closed. A caller binds a
 * render texture as the camera's target, and Show then opens the camera and swaps the visible
 * model. Missing parts are tolerated: each use of the camera or a motion tests its reference
 * first.
 */
#include "meta/skin/ShowRoleSkin.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/tables/TableHelper.h"
#include "meta/camera/RoleSkinCamera.h"
#include "meta/skin/RoleSkinMotion.h"

namespace Brivo {

void ShowRoleSkin::Initialize() {
    RoleSkinCamera = gameObject()->GetComponentInChildren<Brivo::RoleSkinCamera>(true);
    if (Brivo::RoleSkinCamera* camera = RoleSkinCamera.Get()) {
        camera->LoadComponent();
        camera->Initialize();
    }
    spotLight = gameObject()->GetComponentInChildren<engine::Light>(true);
    Motions.clear();
    for (const auto& role : Morvane::Excel2Json::Export::TableHelper::AllTables().role.Data)
        Motions.emplace_back(BuildOpenBoxMotion(role.RoleAnimatorName));
    // Has to follow the camera lookup above, since it closes the renderer through that reference.
    HideRenderer();
}

// Looks at direct children only and needs an exact name match. Each successful call adds another
// motion component to the child.
RoleSkinMotion* ShowRoleSkin::BuildOpenBoxMotion(const std::string& roleName) {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() != roleName) continue;
        auto* motion = child->gameObject()->AddComponent<RoleSkinMotion>();
        motion->Initialize(roleName);
        return motion;
    }
    return nullptr;
}

void ShowRoleSkin::BindRenderTexture(const std::shared_ptr<engine::RenderTexture>& picture) {
    if (Brivo::RoleSkinCamera* camera = RoleSkinCamera.Get())
        if (engine::Camera* c = camera->Camera()) c->targetTexture = picture;
}

void ShowRoleSkin::HideRenderer() {
    if (Brivo::RoleSkinCamera* camera = RoleSkinCamera.Get()) camera->CloseRenderer();
}

void ShowRoleSkin::Show(const std::string& motionName, std::function<void()> /*onLanded*/) {
    if (Brivo::RoleSkinCamera* camera = RoleSkinCamera.Get()) camera->OpenRenderer();
    // Resetting first means an unknown name leaves no current motion and all models hidden.
    CurrentMotion.Reset();
    for (const engine::Ref<RoleSkinMotion>& motion : Motions)
        if (RoleSkinMotion* m = motion.Get()) m->Hide();
    for (const engine::Ref<RoleSkinMotion>& motion : Motions) {
        RoleSkinMotion* m = motion.Get();
        // Empty entries come from role rows without a matching child.
        if (!m || m->motionName != motionName) continue;
        m->Show();
        CurrentMotion = m;
        break;
    }
}

}  // namespace Brivo
