/*
 * Ties a role's name to the animator under its model and shows or hides the model by switching its
 * whole scene object.
 */
#include "meta/skin/RoleSkinMotion.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace Brivo {

void RoleSkinMotion::Initialize(const std::string& name) {
    motionName = name;
    roleAnimator = gameObject()->GetComponentInChildren<engine::Animator>(true);
}

void RoleSkinMotion::Show() { gameObject()->SetActive(true); }

void RoleSkinMotion::Hide() { gameObject()->SetActive(false); }

}  // namespace Brivo
