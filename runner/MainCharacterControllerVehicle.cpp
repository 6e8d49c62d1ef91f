// Vehicles: loading one by key (onto the character or placed on the track), mounting the character
// on it, dressing it, and taking it away again.
#include <algorithm>
#include <limits>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "core/resources/MaterialCopy.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/effects/EffectPlayer.h"
#include "level/effects/LevelEffects.h"
#include "playerdata/data/DataHandler.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimatorExtensions.h"
#include "level/context/RunCameras.h"

namespace Brivo {

namespace {

using Varnel::Log;

// A placed vehicle floats this far above the point it was put at.
constexpr float kPlacedVehicleLift = 0.8f;

// The defaults are static because a reference is returned, and it must outlive the call. The
// configs are looked up anew each time, so data that arrives later is picked up.
const GeneralConfigsAsset& Tuning() {
    static const GeneralConfigsAsset defaults;
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? *configs : defaults;
}

// The character's own stunt clips for a vehicle, by content key; a key that does not load is
// reported and its trick keeps the controller's clip.
std::vector<std::shared_ptr<engine::AnimationClip>> StuntClips(const std::vector<std::string>& keys) {
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
    clips.reserve(keys.size());
    for (const std::string& key : keys) {
        std::string error;
        std::shared_ptr<engine::AnimationClip> clip = engine::AssetStore::Load<engine::AnimationClip>(key, &error);
        if (!clip) Log::WriteError("Stunt clip " + key + " does not load: " + error);
        // A failed clip is stored as null rather than left out, so each clip keeps the position of
        // its key: if the second of three keys fails, the third clip is still at index 2.
        clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace

// The enum's text is part of the asset key, so a change to that text changes which bundle asset
// VehicleLoader asks for.
std::string MainCharacterController::VehicleKey(VehicleType type) { return "Vehicles/" + Enums::ToString(type); }

// None takes the vehicle away before the call returns. Any other type only starts a routine, so
// callers can't count on CurrentVehicle being the new vehicle right afterwards.
void MainCharacterController::LoadVehicle(VehicleType vehicleType, engine::Transform* parent, glm::vec3 position) {
    if (vehicleType == VehicleType::None) {
        DestroyVehicle();
        return;
    }
    // The routine lives on over several frames, so it gets the parent as a Ref that can be checked
    // again after the wait, not as a bare pointer.
    engine::StartRoutine(engine::Ref<engine::Component>(this),
                         VehicleLoader(vehicleType, engine::Ref<engine::Transform>(parent), position));
}

engine::Routine MainCharacterController::VehicleLoader(VehicleType vehicleType, engine::Ref<engine::Transform> parent,
                                                       glm::vec3 position) {
    // A placed vehicle whose holder went while loading must not end up on the character instead.
    const bool placed = static_cast<bool>(parent);
    auto load = RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>(VehicleKey(vehicleType), ".prefab", 0, 1, false);
    while (!load->isDone()) co_await nullptr;
    const auto asset = load->AssetAs<engine::TemplateAsset>();
    engine::SceneObject* made = asset ? asset->Instantiate() : nullptr;
    // Covers both a failed load and a failed instantiation. The vehicle worn so far is untouched,
    // because EquipVehicle has not run yet.
    if (!made) {
        Log::WriteError("Unable to load VehicleType " + Enums::ToString(vehicleType));
        co_return;
    }
    engine::Transform* instance = made->transform();
    // The material is set up on the whole instance first, so a vehicle already looks right when it
    // is mounted or placed.
    HandleVehicleAppearance(instance, vehicleType);
    if (!placed) {
        EquipVehicle(GetVehicleFromHolder(instance), vehicleType);
        co_return;
    }
    // The holder may have been destroyed during the load, so it is fetched anew. Without it the
    // fresh instance has no place and is removed.
    engine::Transform* holder = parent.Get();
    if (!holder) {
        engine::SceneObject::DestroyImmediate(made);
        co_return;
    }
    instance->SetParent(holder, false);
    // Position is set in world space and only after parenting. The other way round, SetParent with
    // false would keep the local values and shift the vehicle by the holder's transform.
    instance->setPosition(position + glm::vec3(0, kPlacedVehicleLift, 0));
    instance->setLocalRotation(glm::quat(1, 0, 0, 0));
    if (LevelManager* level = LevelManager::Instance()) {
        EffectPlayer* shine = level->PlayEffectUnpooled(EffectTemplates::Effect_PowerUp_LongDistance_Shine_Yellow,
                                                        instance->position(), nullptr, nullptr,
                                                        std::numeric_limits<float>::max());
        if (shine) {
            // The shine hangs on the instance and so moves along with it, centred by the zero
            // local position.
            shine->transform()->SetParent(instance, false);
            shine->transform()->setLocalPosition(glm::vec3(0.0f));
        }
    }
}

// The vehicle proper is the first child of the holder's first child. Null comes back if either
// level is missing, and EquipVehicle reports that.
engine::Transform* MainCharacterController::GetVehicleFromHolder(engine::Transform* holder) {
    engine::Transform* first = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
    return first && first->childCount() > 0 ? first->GetChild(0) : nullptr;
}

// Swaps the vehicle the character rides: the old one goes, the vehicle animator is found, the
// character's controller and pose are adapted, and the new one is hung under VehicleParent. A null
// vehicle is reported and leaves the present one in place.
void MainCharacterController::EquipVehicle(engine::Transform* vehicle, VehicleType vehicleType) {
    if (!vehicle) {
        Log::WriteError("EquipVehicle: no vehicle object for " + Enums::ToString(vehicleType));
        return;
    }
    // The check against the same object matters when the current vehicle is equipped again, since
    // it would otherwise be destroyed and then used.
    if (engine::Transform* old = CurrentVehicle.Get(); old && old != vehicle)
        engine::SceneObject::DestroyImmediate(old->gameObject());
    CurrentVehicle.Reset();
    // Removes an effect still hanging under the vehicle, such as the shine given to a placed one,
    // before it rides along with the character.
    if (EffectPlayer* shine = vehicle->gameObject()->GetComponentInChildren<EffectPlayer>(true))
        engine::SceneObject::DestroyImmediate(shine->gameObject());

    engine::SceneObject* shell = nullptr;
    VehicleAnimator = vehicle->gameObject()->GetComponent<engine::Animator>();
    if (!VehicleAnimator) {
        // If the animator sits on a child, that child becomes the vehicle and the outer object is
        // remembered as a shell. The transforms below then apply to the animated object.
        if (auto* inner = vehicle->gameObject()->GetComponentInChildren<engine::Animator>(true)) {
            VehicleAnimator = inner;
            shell = vehicle->gameObject();
            vehicle = inner->transform();
        }
    }

    const CharacterModelAsset* model = ModelAssetOf(currentCharacter);
    if (model && !model->vehicleController.empty()) {
        // Clips, state lists and accessory states are touched only once the new controller has
        // loaded. On failure the character keeps the controller it had.
        if (auto controller = LoadController(model->vehicleController)) {
            if (engine::Animator* animator = MyAnimator.Get()) animator->setRuntimeAnimatorController(controller);
            if (GeneralRunner* runner = generalRunner.Get())
                if (const auto* names = model->GetStuntClipOverrides(vehicleType))
                    runner->OverrideStuntClips(StuntClips(*names));
            // The accessory states are set again after the swap, because the animator now runs
            // another controller. DestroyVehicle repeats this pair when it goes back to the run
            // controller.
            AnimatorExtensions::ClearLists();
            SetAnimatorStatesForAccessory(currentAccessoryType);
        }
    }

    const GeneralConfigsAsset::VehicleInfo info = Tuning().stuntVehicleSettings.GetVehicleInfo(vehicleType);
    if (engine::Transform* visuals = Visuals.Get()) {
        visuals->setRotation(glm::angleAxis(glm::radians(info.characterRotationX), glm::vec3(1, 0, 0)));
        glm::vec3 local = visuals->localPosition();
        // Only the height changes, so an offset of the visuals in X or Z survives. DestroyVehicle
        // sets this height back to 0.
        local.y = info.vehicleHeightOffset;
        visuals->setLocalPosition(local);
    }

    if (engine::Transform* parent = VehicleParent.Get()) vehicle->SetParent(parent, false);
    // The local values are set after parenting, so they are relative to VehicleParent and
    // overwrite whatever the prefab had.
    vehicle->setLocalPosition(glm::vec3(0.0f));
    vehicle->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    vehicle->setLocalScale(glm::vec3(1.0f));
    CurrentVehicle = vehicle;
    currentVehicleType = vehicleType;
    // The animator's object has left the shell by now; the empty shell goes at the end of the frame.
    if (shell) engine::SceneObject::Destroy(shell);

    if (LevelManager* level = LevelManager::Instance())
        level->PlayEffect(EffectTemplates::Effect_Trick_Get_Vehicle, transform()->position(), transform(), nullptr, 0, false);
}

// Scooter is the one type handled. Any other is reported and keeps the materials of its prefab,
// but VehicleLoader still goes on to mount or place it.
void MainCharacterController::HandleVehicleAppearance(engine::Transform* vehicle, VehicleType vehicleType) {
    if (vehicleType != VehicleType::Scooter) {
        Log::WriteError("Unhandled VehicleType " + Enums::ToString(vehicleType));
        return;
    }
    auto* renderer = vehicle ? vehicle->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>(true) : nullptr;
    if (!renderer || !renderer->sharedMaterial()) return;
    // The texture and light values go to a copy, since writing to the shared material would change
    // every other object that uses it.
    std::shared_ptr<engine::Material> copy = Varnel::InstantiateMaterial(renderer->sharedMaterial());
    if (const CharacterModelAsset* model = ModelAssetOf(currentCharacter); model && model->scooterTexture)
        copy->setMainTexture(model->scooterTexture);
    // The renderer gets the copy before the light values are written. They still reach it, because
    // both refer to the same material object.
    renderer->setSharedMaterial(copy);

    const RunCameras::MenuLight menu = RunContext::Current().Cameras().MenuLighting();
    glm::vec4 direction = menu.direction;
    engine::Color color = menu.color;
    engine::Color ambient = menu.ambient;
    const engine::Light* sun = engine::RenderSettings::sun.Get();
    // The menu's light is the default. Inside a level with a sun, the values derived from that sun
    // replace all three.
    if (LevelManager::Instance() && sun) {
        const LevelEffects::CharacterLighting lit = LevelEffects::LightingFrom(*sun);
        direction = lit.direction;
        color = lit.color;
        ambient = lit.ambient;
    }
    // The shader gets the reversed direction with w at 0: a light pointing along (0, -1, 0) is
    // passed as (0, 1, 0, 0).
    copy->SetVector(ShaderId_LightDirection, glm::vec4(-glm::vec3(direction), 0.0f));
    copy->SetColor(ShaderId_LightColor, color);
    copy->SetColor(ShaderId_LightAmbient, ambient);
}

// Undoes EquipVehicle: back to the run controller, visuals to their normal height, then the object
// is destroyed. Without a current vehicle it returns at once, so it can be called repeatedly.
void MainCharacterController::DestroyVehicle() {
    engine::Transform* vehicle = CurrentVehicle.Get();
    if (!vehicle) return;
    const CharacterModelAsset* model = ModelAssetOf(currentCharacter);
    BaseMovementController* active = ActiveController.Get();
    if (model && !model->runController.empty()) {
        if (auto controller = LoadController(model->runController))
            if (engine::Animator* animator = MyAnimator.Get()) {
                animator->setRuntimeAnimatorController(controller);
                // A new controller starts in its default state, the menu's idle: the run goes on.
                if (active) animator->SetTrigger(active->RunId);
            }
        AnimatorExtensions::ClearLists();
        SetAnimatorStatesForAccessory(currentAccessoryType);
    }
    if (active) active->SetForwardRotation();
    if (engine::Transform* visuals = Visuals.Get()) {
        glm::vec3 local = visuals->localPosition();
        local.y = 0;
        visuals->setLocalPosition(local);
    }
    currentVehicleType = VehicleType::None;
    VehicleAnimator.Reset();
    // The type and the animator reference are cleared first, so nothing still names the vehicle as
    // current by the time its object is gone.
    engine::SceneObject::DestroyImmediate(vehicle->gameObject());
    CurrentVehicle.Reset();
}

}  // namespace Brivo
