/*
 * Looks the camera up in LoadComponent and keeps the reference; GameCamera() only reads it,
 * without searching again.
 */
#include "meta/camera/LevelCore.h"

#include "engine/scene/SceneObject.h"
#include "meta/camera/GameCamera.h"

namespace Brivo {

void LevelCore::LoadComponent() { gameCamera_ = gameObject()->GetComponentInChildren<Brivo::GameCamera>(true); }

Brivo::GameCamera* LevelCore::GameCamera() const { return gameCamera_.Get(); }

}  // namespace Brivo
