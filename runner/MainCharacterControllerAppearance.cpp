// Dressing the character: its controller and body material, the antenna and head accessory, the
// material slots with their lighting, the worn accessory, the cape and pogostick item animators, the
// blob shadow, the scale and clip overrides.
#include <algorithm>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "core/resources/MaterialCopy.h"
#include "playerdata/host/PlayerDataHost.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "playerdata/tables/AccessoriesAsset.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimationClipOverrides.h"
#include "core/animation/AnimatorExtensions.h"
#include "level/context/RunCameras.h"

namespace Brivo {

namespace {

using Varnel::Log;
using Flags = Enums::AccessoryAppearanceFlags;

constexpr float kShadowMenuZ = -0.37f;

const AccessoriesAsset* Accessories() {
    return Varnel::PlayerDataHost::Get().Accessories();
}

// Without the accessories table every flag reads as unset: the antenna stays shown and the eye and
// eyelid bools are written as false.
bool HasFlag(AccessoryType type, Flags flag) {
    const AccessoriesAsset* accessories = Accessories();
    return accessories && accessories->HasAppearanceFlag(type, flag);
}

// Accepts null, so callers can pass the result of a Ref's Get() or of ChildOf directly. A skinned
// renderer wins over a plain mesh renderer when an object has both.
engine::Renderer* RendererOf(engine::Transform* tr) {
    if (!tr) return nullptr;
    engine::SceneObject* object = tr->gameObject();
    if (auto* skinned = object->GetComponent<engine::SkinnedMeshRenderer>()) return skinned;
    return object->GetComponent<engine::MeshRenderer>();
}

// Gives null for a null parent, a negative index or an index at or past the child count. With one
// child, index 0 gives that child and index 1 gives null.
engine::Transform* ChildOf(engine::Transform* tr, int index) {
    return tr && index >= 0 && tr->childCount() > static_cast<std::size_t>(index) ? tr->GetChild(index) : nullptr;
}

// The item's drawn part is expected as the second child of its animator's object. With fewer than
// two children this is null and the item's material slot stays empty.
engine::Transform* ItemRenderer(const engine::Ref<engine::Animator>& item) {
    return item ? ChildOf(item->transform(), 1) : nullptr;
}

void ResetLocal(engine::Transform* tr) {
    tr->setLocalPosition(glm::vec3(0.0f));
    tr->setLocalRotation(glm::quat(1, 0, 0, 0));
    tr->setLocalScale(glm::vec3(1.0f));
}

glm::quat QuarterTurnAboutZ() { return glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)); }

// The body keeps its material when the record names none to put there.
void PutFreshCopy(engine::Transform* tr, const std::shared_ptr<engine::Material>& material) {
    engine::Renderer* renderer = RendererOf(tr);
    if (renderer && material) renderer->setSharedMaterial(Varnel::InstantiateMaterial(material));
}

}  // namespace

// The result is a non-owning pointer, and it is null for Character::None or when the characters
// table is absent, so test it before use.
const CharacterModelAsset* MainCharacterController::ModelAssetOf(Enums::Character character) {
    if (!Varnel::PlayerDataHost::Get().Characters() || character == Enums::Character::None) return nullptr;
    return RunContext::Current().Resources().GetCharacterInfo(character).characterModelAsset.get();
}

// A failed load is logged here and returned as null. HandleCharacterAppearance then leaves the
// animator on the controller it already has.
std::shared_ptr<engine::RuntimeAnimatorController> MainCharacterController::LoadController(const std::string& key) {
    std::string error;
    auto controller = engine::AssetStore::Load<engine::RuntimeAnimatorController>(key, &error);
    if (!controller) Log::WriteError("Animator controller " + key + " did not load: " + error);
    return controller;
}

// --- dressing ---

void MainCharacterController::HandleCharacterAppearance(int, Enums::Character character, AccessoryType accessoryType,
                                                        bool checkMainModelMaterial) {
    // None stands for whichever character the player has selected, and for Yolvar while there is
    // no DataHandler to ask.
    if (character == Enums::Character::None) {
        DataHandler* data = DataHandler::instance.Get();
        character = data ? data->SelectedCharacter() : Enums::Character::Yolvar;
    }
    // The record is held by value until the method ends, because model below is a raw pointer
    // taken from it. Without the characters table a default record is used, so each later use of
    // model tests it first.
    const CharacterInfoAsset::CharacterInfo info = Varnel::PlayerDataHost::Get().Characters()
                                                       ? RunContext::Current().Resources().GetCharacterInfo(character)
                                                       : CharacterInfoAsset::CharacterInfo{};
    const CharacterModelAsset* model = info.characterModelAsset.get();
    // True for Yolvar and for characters that copy their values from him. These skip the antenna,
    // head accessory and default material steps and can only get the crown or cape body material.
    const bool onYolvarsModel = character == Enums::Character::Yolvar || info.CopyValuesFrom == Enums::Character::Yolvar;

    if (model && !model->runController.empty())
        if (engine::Animator* animator = MyAnimator.Get())
            if (auto controller = LoadController(model->runController)) animator->setRuntimeAnimatorController(controller);
    // After the controller: setting one puts its parameters back to their defaults.
    SetAnimatorStatesForAccessory(accessoryType);

    if (!onYolvarsModel) {
        if (engine::Transform* antenna = Antenna.Get()) {
            // None and COUNT name no worn accessory, so the antenna is shown without consulting
            // the flags. Otherwise it is hidden only if the accessory carries HideAntenna.
            const bool bare = accessoryType == AccessoryType::None || accessoryType == AccessoryType::COUNT;
            antenna->gameObject()->SetActive(bare || !HasFlag(accessoryType, Flags::HideAntenna));
        }
        if (engine::Transform* head = HeadAccessory.Get()) head->gameObject()->SetActive(false);
        engine::Renderer* body = RendererOf(MainModel.Get());
        // The comparison is with the record's own material, not with a copy. A body already
        // wearing a copy from an earlier dressing therefore differs and gets a fresh one. A body
        // still holding defaultMat itself skips this block, and InitMaterials makes its copy
        // instead.
        if (model && model->defaultMat && body && body->sharedMaterial() != model->defaultMat) {
            materials.clear();
            originalMaterials.clear();
            PutFreshCopy(MainModel.Get(), model->defaultMat);
            if (engine::Transform* antenna = Antenna.Get())
                if (auto* skinned = antenna->gameObject()->GetComponent<engine::SkinnedMeshRenderer>())
                    skinned->setSharedMaterial(Varnel::InstantiateMaterial(model->defaultMat));
        }
    } else if (checkMainModelMaterial) {
        materials.clear();
        originalMaterials.clear();
        // Only the crown and the cape change the body here. With another accessory, or when the
        // record has no such material, the body keeps what it wears.
        if (model && accessoryType == AccessoryType::Crown) PutFreshCopy(MainModel.Get(), model->goldenMat);
        if (model && accessoryType == AccessoryType::Cape) PutFreshCopy(MainModel.Get(), model->capeMat);
    }
    // Has to come last: it copies whatever materials the renderers hold at this moment, so a
    // material put on afterwards would be missing from the slots and would get no lighting.
    InitMaterials();
}

// The parameter ids belong to the active movement controller, so nothing is written until both it
// and the animator exist. All three bools are written on each call, so a flag the new accessory
// lacks is set to false and the previous accessory's effect ends.
void MainCharacterController::SetAnimatorStatesForAccessory(AccessoryType accessoryType) {
    engine::Animator* animator = MyAnimator.Get();
    const BaseMovementController* active = ActiveController.Get();
    if (!animator || !active) return;
    animator->SetBool(active->RemoveEyelidsID, HasFlag(accessoryType, Flags::RemoveEyelids));
    animator->SetBool(active->RemoveEyesID, HasFlag(accessoryType, Flags::RemoveEyes));
    animator->SetBool(active->FreezeEyelidMotionID, HasFlag(accessoryType, Flags::FreezeEyelidMotion));
}

// --- materials and lighting ---

void MainCharacterController::InitMaterials() {
    // Both lists are sized before any slot is filled, because GetMaterialFromTransform ignores an
    // index beyond their size. Starting from nulls also keeps copies of an earlier dressing out of
    // the reuse lookup. The slot numbers are fixed: AccessoryLoader later refills slot 6 on its
    // own, so the accessory must stay there.
    materials.assign(kMaterialSlots, nullptr);
    originalMaterials.assign(kMaterialSlots, nullptr);
    GetMaterialFromTransform(0, MainModel.Get());
    GetMaterialFromTransform(1, HeadAccessory.Get());
    GetMaterialFromTransform(2, Antenna.Get());
    GetMaterialFromTransform(3, ItemRenderer(ItemHighJumpLeft));
    GetMaterialFromTransform(4, ItemRenderer(ItemHighJumpRight));
    if (CharacterWeapon) GetMaterialFromTransform(5, CharacterWeapon.Get());
    if (CurrentAccessoryRenderer) GetMaterialFromTransform(6, CurrentAccessoryRenderer.Get());
    SetLightingValuesMenu();
}

// Gives the renderer a private copy of its material and records source and copy under the same
// index. Renderers that share a source share the copy: if slots 0 and 2 both start with material
// M, slot 0 creates copy C and slot 2 finds M in the originals and takes C too. Without a renderer
// the slot is left untouched.
void MainCharacterController::GetMaterialFromTransform(int index, engine::Transform* tr) {
    engine::Renderer* renderer = RendererOf(tr);
    if (!renderer || index < 0 || index >= static_cast<int>(materials.size())) return;
    const std::shared_ptr<engine::Material> source = renderer->sharedMaterial();
    const auto slot = static_cast<std::size_t>(index);
    originalMaterials[slot] = source;
    std::shared_ptr<engine::Material> copy = TryGetAlreadyInstantiatedMaterial(source);
    if (!copy && source) copy = Varnel::InstantiateMaterial(source);
    materials[slot] = copy;
    renderer->setSharedMaterial(copy);
    if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(renderer)) {
        // The renderer no longer refreshes its bounds while off screen, so it is given one fixed
        // box around its origin in place of bounds that follow the pose.
        skinned->updateWhenOffscreen = false;
        skinned->setLocalBounds(engine::Bounds(glm::vec3(0.0f), glm::vec3(4.0f)));
    }
}

std::shared_ptr<engine::Material> MainCharacterController::TryGetAlreadyInstantiatedMaterial(
    const std::shared_ptr<engine::Material>& originalMaterial) const {
    if (!originalMaterial) return nullptr;
    // A slot matches only if it already holds a copy. The slot being filled has its source
    // recorded before this search, so its copy must be null beforehand or it would match itself.
    for (std::size_t i = 0; i < originalMaterials.size() && i < materials.size(); ++i)
        if (originalMaterials[i] == originalMaterial && materials[i]) return materials[i];
    return nullptr;
}

// Writes to the copies in the slots, so the source materials keep their own values. The direction
// is negated on the way to the shader: (0, -1, 0, 0) arrives as (0, 1, 0, 0). Empty slots are
// skipped, and a copy shared by two slots simply receives the same values twice.
void MainCharacterController::SetLightingValues(glm::vec4 lightDir, glm::vec4 lightColor, glm::vec4 ambientColor) {
    for (const std::shared_ptr<engine::Material>& material : materials) {
        if (!material) continue;
        material->SetVector(ShaderId_LightDirection, -lightDir);
        material->SetColor(ShaderId_LightColor, lightColor);
        material->SetColor(ShaderId_LightAmbient, ambientColor);
    }
}

// InitMaterials and AccessoryLoader both finish their material work here. After either of them the
// character is lit as in the menu, with the shadow at its menu offset, until other lighting values
// are set.
void MainCharacterController::SetLightingValuesMenu() {
    const RunCameras::MenuLight menu = RunContext::Current().Cameras().MenuLighting();
    SetLightingValues(menu.direction, menu.color, menu.ambient);
    if (engine::Transform* visual = ChildOf(Shadow.Get(), 0)) visual->setLocalPosition({0, 0, kShadowMenuZ});
}

void MainCharacterController::SetLightingValuesLerpFromMenu(glm::vec4 lightDir, glm::vec4 lightColor, glm::vec4 ambientColor,
                                                            float elapsed) {
    // The caller's elapsed value is used directly as the blend fraction, so 0.25 is a quarter of
    // the way from menu to run light. At 1.2 the light stays at the run values while the shadow
    // child goes on to (1 - 1.2) * -0.37 = 0.074.
    const float t = std::clamp(elapsed, 0.0f, 1.0f);
    const RunCameras::MenuLight menu = RunContext::Current().Cameras().MenuLighting();
    glm::vec4 direction = glm::mix(menu.direction, lightDir, t);
    const float length = glm::length(direction);
    // Mixing two unit directions shortens the result, so it is scaled back to length one. Opposite
    // directions cancel out halfway: (0, 1, 0, 0) and (0, -1, 0, 0) at 0.5 give zero, and the
    // threshold then yields a zero vector instead of a division by zero.
    direction = length > 0.00001f ? direction / length : glm::vec4(0.0f);
    SetLightingValues(direction, glm::mix(menu.color, lightColor, t), glm::mix(menu.ambient, ambientColor, t));
    if (!Shadow) {
        Log::WriteError("Shadow MyTransform was null. Handled error.");
        return;
    }
    // The shadow slides by the unclamped progress, the light by the clamped one.
    if (engine::Transform* visual = ChildOf(Shadow.Get(), 0)) visual->setLocalPosition({0, 0, (1.0f - elapsed) * kShadowMenuZ});
}

// --- accessories ---

std::string MainCharacterController::AccessoryKey(AccessoryType type) { return "Accessories/" + Enums::ToString(type); }

void MainCharacterController::LoadAccessory(AccessoryType type) {
    if (type == AccessoryType::COUNT) {
        Log::WriteError("Tried to load AccessoryType.COUNT for " + Enums::ToString(currentCharacter));
        return;
    }
    // Asking again for the accessory already worn does nothing. The instance is tested as well as
    // the type, so the same type is loaded again if its object is gone.
    if (type != AccessoryType::None && type == currentAccessoryType && CurrentAccessory) return;
    // From here until the loader sets it again, InitMaterials skips slot 6. Taking an accessory
    // off needs no load and is finished within this call.
    CurrentAccessoryRenderer.Reset();
    if (type == AccessoryType::None) {
        if (engine::Transform* worn = CurrentAccessory.Get()) engine::SceneObject::DestroyImmediate(worn->gameObject());
        CurrentAccessory.Reset();
        currentAccessoryType = AccessoryType::None;
        return;
    }
    // One load runs at a time, and a request made meanwhile is logged and dropped, not queued.
    // CharacterAppearanceAboutToChange stops the running load and frees the handle, so call it
    // before asking for a different accessory.
    if (AccessoryLoaderHandle.IsValid()) {
        Log::WriteError("Could not start AccessoryLoader for " + Enums::ToString(currentCharacter));
        return;
    }
    AccessoryLoaderHandle = engine::StartRoutine(engine::Ref<engine::Component>(this), AccessoryLoader(type));
}

// Waits frame by frame for the load, then builds, attaches, lights and swaps the accessory without
// yielding again, so no frame shows a half-finished swap. Both ways out reset the handle, because
// LoadAccessory refuses new requests while it is valid.
engine::Routine MainCharacterController::AccessoryLoader(AccessoryType type) {
    auto load = RunContext::Current().Resources().LoadBundleAssetAsync<engine::TemplateAsset>(AccessoryKey(type), ".prefab", 0, 1, false);
    while (!load->isDone()) co_await nullptr;
    const auto asset = load->AssetAs<engine::TemplateAsset>();
    engine::SceneObject* made = asset ? asset->Instantiate() : nullptr;
    // On failure the previously worn object stays in place, since it is destroyed only once its
    // replacement is ready.
    if (!made) {
        Log::WriteError("Accessory not found: " + Enums::ToString(type));
        AccessoryLoaderHandle.Reset();
        co_return;
    }
    engine::Transform* instance = made->transform();
    CurrentAccessoryRenderer.Reset();
    switch (type) {
        case AccessoryType::Cape:
            // The animator must be stored before the trigger is set, because SetCapeTrigger works
            // through CapeAnimator. The cape is drawn by its second child, while other accessories
            // fall back to their root further down.
            CapeAnimator = made->GetComponent<engine::Animator>();
            SetCapeTrigger("Idle");
            CurrentAccessoryRenderer = ChildOf(instance, 1);
            break;
        case AccessoryType::Gas_Mask:
            if (engine::Transform* parent = GasMaskParent.Get()) instance->SetParent(parent, false);
            break;
        default:
            // The check relies on the enum's order: values from Cape to Zib_Bet_X pass silently. A
            // value outside that range is logged but still attached like the rest.
            if (type < AccessoryType::Cape || type > AccessoryType::Zib_Bet_X)
                Log::WriteError("Unhandled AccessoryType " + Enums::ToString(type));
            break;
    }
    // Accessories hang from CapeParent unless the switch has already placed them. A gas mask whose
    // own parent is absent ends up here as well.
    if (!instance->parent())
        if (engine::Transform* parent = CapeParent.Get()) instance->SetParent(parent, false);
    if (!CurrentAccessoryRenderer) CurrentAccessoryRenderer = instance;
    // Done after parenting, so the zero position and unit scale are relative to the new parent.
    // The rotation is then identity times the quarter turn, which leaves exactly 90 degrees about
    // z.
    ResetLocal(instance);
    instance->setLocalRotation(instance->localRotation() * QuarterTurnAboutZ());
    // An empty list means InitMaterials has not run yet, and it will fill slot 6 itself. Otherwise
    // the slot is emptied first: with the old copy still there, a new instance using the same
    // source material would match its own slot and take over the previous accessory's copy.
    if (!materials.empty()) {
        materials[6] = nullptr;
        originalMaterials[6] = nullptr;
        GetMaterialFromTransform(6, CurrentAccessoryRenderer.Get());
        SetLightingValuesMenu();
    }
    if (engine::Transform* worn = CurrentAccessory.Get()) engine::SceneObject::DestroyImmediate(worn->gameObject());
    CurrentAccessory = instance;
    currentAccessoryType = type;
    AccessoryLoaderHandle.Reset();
}

// A stopped loader never reaches its own reset, so the handle is cleared here. Otherwise
// LoadAccessory could go on treating the load as running.
void MainCharacterController::CharacterAppearanceAboutToChange() {
    if (AccessoryLoaderHandle.IsValid()) engine::StopRoutine(engine::Ref<engine::Component>(this), AccessoryLoaderHandle);
    AccessoryLoaderHandle.Reset();
}

// --- cape, pogostick items, shadow, scale ---

void MainCharacterController::SetCapeTrigger(std::int32_t triggerID) {
    // Clearing the other triggers first keeps one left pending by an earlier call from firing
    // after this one. Without a cape animator the call does nothing.
    engine::Animator* cape = CapeAnimator.Get();
    if (!cape) return;
    AnimatorExtensions::ResetAllTriggers(cape);
    cape->SetTrigger(triggerID);
}

void MainCharacterController::SetCapeTrigger(const std::string& triggerName) {
    SetCapeTrigger(engine::Animator::StringToHash(triggerName));
}

void MainCharacterController::SetCapeBool(std::int32_t boolID, bool boolValue) {
    if (engine::Animator* cape = CapeAnimator.Get()) cape->SetBool(boolID, boolValue);
}

void MainCharacterController::SetItemHighJumpAnimTrigger(std::int32_t triggerId) {
    // Left and right are handled separately, so an item that is missing on one side does not stop
    // the other from animating.
    for (engine::Animator* item : {ItemHighJumpLeft.Get(), ItemHighJumpRight.Get()}) {
        if (!item) continue;
        AnimatorExtensions::ResetAllTriggers(item);
        item->SetTrigger(triggerId);
    }
}

void MainCharacterController::SetItemHighJumpEnabled(bool enabled) {
    for (engine::Animator* item : {ItemHighJumpLeft.Get(), ItemHighJumpRight.Get()})
        if (item) item->gameObject()->SetActive(enabled);
    // The movement controller is told even if neither item object exists, so the high jump status
    // follows the argument and not the visuals.
    if (BaseMovementController* active = ActiveController.Get()) active->SetHighJumpStatus(enabled);
}

void MainCharacterController::SetScale(float scale) {
    if (engine::Transform* visuals = Visuals.Get()) visuals->setLocalScale(glm::vec3(scale));
}

void MainCharacterController::InitScale() {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    // Without configs the scale comes from the default value declared in GeneralConfigsAsset, so
    // the fallback is maintained in that one place.
    SetScale(configs ? configs->CharacterScale : GeneralConfigsAsset{}.CharacterScale);
}

void MainCharacterController::EnableShadow(glm::vec3 shadowPos) {
    engine::Transform* shadow = Shadow.Get();
    if (!shadow) return;
    shadow->gameObject()->SetActive(true);
    // Only x and z follow the caller; the height comes from the level's ground. A position of (2,
    // 5, 10) over ground at 0 puts the shadow at (2, 0, 10). Resetting the child then removes the
    // menu offset set by the lighting methods.
    shadow->setPosition({shadowPos.x, LevelManager::GetGroundYPos(), shadowPos.z});
    if (engine::Transform* visual = ChildOf(shadow, 0)) ResetLocal(visual);
}

void MainCharacterController::DisableShadow() {
    if (engine::Transform* shadow = Shadow.Get()) shadow->gameObject()->SetActive(false);
}

// --- clip overrides ---

void MainCharacterController::OverrideAnim(const std::string& clipToOverride, std::shared_ptr<engine::AnimationClip> newClip) {
    if (clipToOverride.empty() || !newClip) {
        Log::WriteError("Invalid clipToOverride or null animation clip");
        return;
    }
    engine::Animator* animator = MyAnimator.Get();
    if (!animator) return;
    const CharacterInfoAsset* infos = Varnel::PlayerDataHost::Get().Characters();
    // A missing table counts as Brennic. In that case overrides stays null and a new override
    // controller is built around the current one at each call. Other rigs reuse the override
    // controller already on the animator, such as the one OverrideAnimatorClips installs.
    const bool brennic = !infos || infos->GetCharacterRigType(currentCharacter) == Enums::CharacterRigType::Brennic;
    std::shared_ptr<engine::AnimatorOverrideController> overrides;
    if (!brennic)
        overrides = std::dynamic_pointer_cast<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
    // A plain controller on another rig is wrapped like Brennic's rather than left unchanged.
    if (!overrides) {
        overrides = std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
        animator->setRuntimeAnimatorController(overrides);
    }
    AnimationClipOverrides clips(overrides->overridesCount());
    // The current pairs are read first and applied back with one entry changed, so clips
    // overridden earlier keep their replacements.
    overrides->GetOverrides(clips);
    clips[clipToOverride] = std::move(newClip);
    overrides->ApplyOverrides(clips);
}

void MainCharacterController::OverrideAnimatorClips(Enums::Character character) {
    const CharacterInfoAsset* infos = Varnel::PlayerDataHost::Get().Characters();
    engine::Animator* animator = MyAnimator.Get();
    if (!infos || !animator) return;
    const Enums::CharacterRigType rig = infos->GetCharacterRigType(character);
    // The animator's clips are addressed by the Brennic rig's clip names, so that rig has nothing
    // to replace.
    if (rig == Enums::CharacterRigType::Brennic) return;
    const auto base = infos->GetAnimationClipInfos(Enums::CharacterRigType::Brennic).animClipInfos;
    const auto own = infos->GetAnimationClipInfos(rig).animClipInfos;
    // The two lists are paired by index, so unequal lengths would match the wrong clips. The check
    // comes before the override controller is created, which leaves the animator unchanged on a
    // mismatch.
    if (base.size() != own.size()) {
        Log::WriteError("Unable to override clips, array lengths do not match");
        return;
    }
    auto overrides = std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
    animator->setRuntimeAnimatorController(overrides);
    AnimationClipOverrides clips(overrides->overridesCount());
    overrides->GetOverrides(clips);
    const std::string folder = "Animation/" + Enums::ToString(rig) + "/Clips/";
    for (std::size_t i = 0; i < own.size(); ++i) {
        // An empty name means the rig has no clip of its own here. As with a type mismatch or a
        // failed load below, only this entry is skipped and the clip it would have replaced stays
        // in use.
        if (own[i].animationClip.empty()) continue;
        if (base[i].animationClipType != own[i].animationClipType) {
            Log::WriteError("Unable to override clip " + Enums::ToString(own[i].animationClipType) + ", types do not match");
            continue;
        }
        std::string error;
        auto clip = engine::AssetStore::Load<engine::AnimationClip>(folder + own[i].animationClip + ".anim", &error);
        if (!clip) {
            Log::WriteError("Unable to override clip " + own[i].animationClip + ": " + error);
            continue;
        }
        // The key is the Brennic clip's name and the value is this rig's clip at the same index.
        // Swapping the two would look for a name from the wrong rig.
        clips[base[i].animationClip] = std::move(clip);
    }
    overrides->ApplyOverrides(clips);
}

}  // namespace Brivo
