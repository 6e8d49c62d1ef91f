/*
 * Runs a cut scene through operations registered by name, so the order of its steps is set by the
 * sequence that calls them. Awake registers the names and prepares the bindings and the effect
 * material; Start then hides the object until ActivateSuperHeroCutScene shows it. ChangeCamera
 * hands rendering to the cut scene's camera and schedules CameraTwoFollow, and
 * EndSuperHeroCutScene hides the object and camera two again. The player is looked up afresh at
 * each use, because the level or its character may not be there yet.
 */
#include "scenes/cameras/CutsceneCameraController.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "core/resources/MaterialCopy.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "level/LevelManager.h"
#include "runner/MainCharacterController.h"

namespace Brivo {
namespace {

engine::Transform* PlayerCharacter() {
    const LevelManager* level = LevelManager::Instance();
    const MainCharacterController* character = level ? level->MainCharacterController.Get() : nullptr;
    return character ? character->transform() : nullptr;
}

// The camera is looked for on the carrier's own object; without one the host's active camera stays
// as it was.
void MakeActiveCamera(const engine::Transform* carrier) {
    if (!carrier) return;
    if (engine::Camera* camera = carrier->gameObject()->GetComponent<engine::Camera>())
        RunContext::Current().Host().SetActiveCamera(camera);
}

}  // namespace

void CutsceneCameraController::Register() {
    engine::RegisterComponent<CutsceneCameraController>("CutsceneCameraController")
        .Field("CutsceneCamera", &CutsceneCameraController::CutsceneCamera)
        .Field("CutsceneVirtualCamOne", &CutsceneCameraController::CutsceneVirtualCamOne)
        .Field("CutsceneVirtualCamTwo", &CutsceneCameraController::CutsceneVirtualCamTwo)
        .Field("TimelineDirector", &CutsceneCameraController::TimelineDirector)
        .Field("BGEffectRenderer", &CutsceneCameraController::BGEffectRenderer)
        .Field("BGImages", &CutsceneCameraController::BGImages);
}

void CutsceneCameraController::Awake() {
    // The sequence's signal markers call these by name.
    RegisterMethod("SetBindings", [this] { SetBindings(); });
    RegisterMethod("ActivateSuperHeroCutScene", [this] { ActivateSuperHeroCutScene(); });
    RegisterMethod("ChangeBGImage", [this] { ChangeBGImage(); });
    RegisterMethod("ChangeCamera", [this] { ChangeCamera(); });
    RegisterMethod("CameraTwoFollow", [this] { CameraTwoFollow(); });
    RegisterMethod("FlipCamera", [this] { FlipCamera(); });
    RegisterMethod("EndSuperHeroCutScene", [this] { EndSuperHeroCutScene(); });
    // Every output but the animation stream is bound to this object here; the animation stream
    // needs the player and waits for SetBindings.
    if (engine::PlayableDirector* director = TimelineDirector.Get())
        for (const engine::PlayableBinding& output : director->outputs())
            if (output.streamName != kAnimationStream) director->SetGenericBinding(output, gameObject());
    engine::MeshRenderer* effect = BGEffectRenderer.Get();
    if (!effect) return;
    // ChangeBGImage writes into this material, so the renderer gets a copy and other users of the
    // shared one keep their picture.
    BGEffectMat = Varnel::InstantiateMaterial(effect->sharedMaterial());
    effect->setSharedMaterial(BGEffectMat);
}

// The scene starts hidden; its sequence shows it.
void CutsceneCameraController::Start() { gameObject()->SetActive(false); }

void CutsceneCameraController::SetBindings() {
    engine::PlayableDirector* director = TimelineDirector.Get();
    engine::Transform* player = PlayerCharacter();
    if (!director || !player) return;
    for (const engine::PlayableBinding& output : director->outputs())
        if (output.streamName == kAnimationStream) director->SetGenericBinding(output, player->gameObject());
}

void CutsceneCameraController::ActivateSuperHeroCutScene() {
    engine::VirtualCamera* two = CutsceneVirtualCamTwo.Get();
    // ChangeCamera switches camera two on, so from then until the end a repeated call can't move
    // it back to its starting place.
    if (two && two->gameObject()->activeInHierarchy()) return;
    engine::Transform* player = PlayerCharacter();
    if (engine::VirtualCamera* one = CutsceneVirtualCamOne.Get()) one->follow = player;
    if (two) {
        two->follow = player;
        // The offset is along the world axes: with the active camera at (0, 5, 100), camera two
        // starts at (0, 35, 95).
        if (const engine::Camera* active = RunContext::Current().Host().ActiveCamera())
            two->transform()->setPosition(active->transform()->position() + glm::vec3(0.0f, 30.0f, -5.0f));
    }
    gameObject()->SetActive(true);
}

void CutsceneCameraController::ChangeBGImage() {
    if (BGImages.empty()) return;
    // The index moves before it is used, so with three images the calls show 1, 2, 0, 1. A single
    // image wraps back to itself.
    CurrentBGImageIndex = CurrentBGImageIndex + 1;
    if (CurrentBGImageIndex >= static_cast<int>(BGImages.size())) CurrentBGImageIndex = 0;
    if (BGEffectMat) BGEffectMat->SetTexture("_MainTex", BGImages[static_cast<std::size_t>(CurrentBGImageIndex)]);
}

void CutsceneCameraController::ChangeCamera() {
    if (engine::VirtualCamera* two = CutsceneVirtualCamTwo.Get()) {
        two->screenY = kChangedScreenY;
        two->gameObject()->SetActive(true);
    }
    // The delayed call goes by the name registered in Awake, so both strings must stay the same.
    Invoke("CameraTwoFollow", kFollowDelay);
    MakeActiveCamera(CutsceneCamera.Get());
}

void CutsceneCameraController::CameraTwoFollow() {
    if (engine::VirtualCamera* two = CutsceneVirtualCamTwo.Get()) two->follow = PlayerCharacter();
    MakeActiveCamera(CutsceneCamera.Get());
}

void CutsceneCameraController::FlipCamera() {
    if (engine::VirtualCamera* two = CutsceneVirtualCamTwo.Get()) two->screenY = kFlippedScreenY;
}

void CutsceneCameraController::EndSuperHeroCutScene() {
    gameObject()->SetActive(false);
    // Switched off separately so that the check in ActivateSuperHeroCutScene lets the next cut
    // scene start.
    if (engine::VirtualCamera* two = CutsceneVirtualCamTwo.Get()) two->gameObject()->SetActive(false);
}

}  // namespace Brivo
