// The player object: the persistent character the menu shows and the level takes over, and the
// preview copies the menus show.
#include <string>

#include "core/config/GameConstant.h"
#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "core/objects/ObjectGlobalInfoBase.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/animation/Animator.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/UserData.h"
#include "core/components/AudioHandler.h"
#include "level/tools/GameUtil.h"
#include "runner/presentation/ShadowController.h"
#include "core/cameras/SimpleTargetFollower.h"
#include "core/cameras/TargetFollower.h"
#include "level/context/RunCameras.h"

namespace Brivo {

namespace {

using Varnel::Log;
using Enums::GLOBALTYPE;

constexpr const char* kPlayerTemplate = "Prefabs/MainCharacter";
constexpr const char* kShadowTemplate = "Prefabs/MainCharacterShadow";
constexpr const char* kHighJumpLeftTemplate = "Prefabs/Characters/Item_High_Jump_Left";
constexpr const char* kHighJumpRightTemplate = "Prefabs/Characters/Item_High_Jump_Right";

engine::SceneObject* InstantiateTemplate(const char* key) {
    const auto asset = RunContext::Current().Resources().LoadBundleAsset<engine::TemplateAsset>(key, ".prefab");
    engine::SceneObject* made = asset ? asset->Instantiate() : nullptr;
    if (!made) Log::WriteError(std::string("InstantiatePlayer: the template ") + key + " did not load");
    return made;
}

// The selected character as saved, read without writing a default into the save.
Enums::Character SavedSelection(const DataHandler* data) {
    const UserData* user = data ? data->getUserData() : nullptr;
    const std::int32_t stored = user ? user->getInt(Varnel::UserDataHandling::IntValues::CurrentCharacter) : 0;
    if (stored >= static_cast<int>(Enums::Character::Yolvar) && stored <= static_cast<int>(Enums::Character::RudiVe))
        return static_cast<Enums::Character>(stored);
    return Enums::Character::Yolvar;
}

// The high-jump item's animator: the point's first child, or a new item under the point.
engine::Ref<engine::Animator> HighJumpItem(engine::Transform* point, const char* itemTemplate) {
    engine::Transform* item = point->childCount() > 0 ? point->GetChild(0) : nullptr;
    if (!item) {
        if (engine::SceneObject* made = InstantiateTemplate(itemTemplate)) {
            item = made->transform();
            item->SetParent(point, false);
            item->setLocalPosition({0, 0, 0});
            item->setLocalRotation(glm::quat(1, 0, 0, 0));
            item->setLocalScale({1, 1, 1});
        }
    }
    if (!item) return {};
    item->gameObject()->SetActive(false);
    return engine::Ref<engine::Animator>(item->gameObject()->GetComponent<engine::Animator>());
}

engine::Transform* InstantiateWeapon(const CharacterModelAsset* model, engine::Transform* parent) {
    if (!model || !model->hitWeapon) return nullptr;
    engine::SceneObject* weapon = model->hitWeapon->Instantiate(parent);
    return weapon ? weapon->transform() : nullptr;
}

// Each marker of the model names an attachment point; the point is stored and the marker goes.
// A sword or gun point holds the weapon wherever it comes among the markers; the right hand keeps
// one only when the model has neither.
void BindAttachmentPoints(MainCharacterController& c, Enums::Character character, const CharacterModelAsset* model,
                          engine::SceneObject& visuals) {
    bool heldByPoint = false;
    for (Varnel::ObjectGlobalInfoBase* marker : visuals.GetComponentsInChildren<Varnel::ObjectGlobalInfoBase>(true)) {
        engine::Transform* point = marker->transform();
        switch (marker->globalType) {
            case GLOBALTYPE::CharacterObject_Antenna:
            case GLOBALTYPE::CharacterObject_HeadAccessory:
                break;
            case GLOBALTYPE::CharacterObject_ItemHighJumpLeft:
                c.ItemHighJumpLeft = HighJumpItem(point, kHighJumpLeftTemplate);
                break;
            case GLOBALTYPE::CharacterObject_ItemHighJumpRight:
                c.ItemHighJumpRight = HighJumpItem(point, kHighJumpRightTemplate);
                break;
            case GLOBALTYPE::CharacterObject_BackpackBone:
                c.BackpackBone = point;
                break;
            case GLOBALTYPE::CharacterObject_RightHand:
                // RudiVe fights without a weapon in the hand.
                if (character != Enums::Character::RudiVe && !heldByPoint)
                    if (engine::Transform* weapon = InstantiateWeapon(model, point)) {
                        weapon->gameObject()->SetActive(false);
                        c.CharacterWeapon = weapon;
                    }
                c.RightHand = point;
                break;
            case GLOBALTYPE::CharacterObject_LeftHand:
                c.LeftHand = point;
                break;
            case GLOBALTYPE::CharacterObject_GasMaskParent:
                c.GasMaskParent = point;
                break;
            case GLOBALTYPE::CharacterObject_CapeParent:
                c.CapeParent = point;
                break;
            case GLOBALTYPE::CharacterObject_VehicleParent:
                c.VehicleParent = point;
                break;
            case GLOBALTYPE::CharacterObject_SwordParent:
            case GLOBALTYPE::CharacterObject_GunParent:
                (marker->globalType == GLOBALTYPE::CharacterObject_SwordParent ? c.SwordParent : c.GunParent) = point;
                if (engine::Transform* weapon = InstantiateWeapon(model, point)) {
                    if (engine::Transform* inHand = c.CharacterWeapon.Get(); inHand && !heldByPoint)
                        engine::SceneObject::DestroyImmediate(inHand->gameObject());
                    heldByPoint = true;
                    weapon->setLocalPosition({0, 0, 0});
                    weapon->setLocalScale({1, 1, 1});
                    weapon->setLocalRotation(glm::quat(glm::radians(glm::vec3(0, 90, 90))));
                    weapon->gameObject()->SetActive(true);
                    c.CharacterWeapon = weapon;
                }
                break;
            default:
                Log::WriteError("Unhandled character object identifier " + Enums::ToString(marker->globalType));
                break;
        }
        engine::SceneObject::DestroyImmediate(marker);
    }
}

void DressCharacter(MainCharacterController& c, Enums::Character character, const CharacterInfoAsset::CharacterInfo& info) {
    if (character == c.currentCharacter && c.Visuals) return;
    if (engine::Transform* old = c.Visuals.Get()) engine::SceneObject::DestroyImmediate(old->gameObject());
    c.Visuals.Reset();
    c.MainModel.Reset();
    c.MyAnimator.Reset();
    c.CharacterWeapon.Reset();
    c.currentCharacter = character;
    const CharacterModelAsset* model = info.characterModelAsset.get();
    engine::SceneObject* visuals = model && model->model ? model->model->Instantiate(c.transform()) : nullptr;
    if (!visuals) {
        Log::WriteError("InstantiatePlayer: no model for character " + Enums::ToString(character));
        return;
    }
    c.Visuals = visuals->transform();
    if (visuals->transform()->childCount() > 0) c.MainModel = visuals->transform()->GetChild(0);
    c.MyAnimator = visuals->GetComponentInChildren<engine::Animator>(true);
    BindAttachmentPoints(c, character, model, *visuals);
}

void GiveShadow(MainCharacterController& c) {
    if (c.Shadow) return;
    engine::SceneObject* shadow = InstantiateTemplate(kShadowTemplate);
    if (!shadow) return;
    if (auto* follower = shadow->GetComponent<SimpleTargetFollower>()) follower->Target = c.transform();
    if (auto* controller = shadow->GetComponent<ShadowController>()) controller->Target = c.transform();
    shadow->SetActive(false);
    c.Shadow = shadow->transform();
}

}  // namespace

void LevelManager::InitPlayerInstance() {
    engine::Transform* player = GameConstant::PlayerTransform.Get();
    if (!player) player = InstantiatePlayer(Enums::Character::None, AccessoryType::COUNT, true);
    InitializeState = 21;
    if (!MainCharacterController && player) MainCharacterController = player->gameObject()->GetComponent<Brivo::MainCharacterController>();
    if (AudioHandler* audio = AudioHandler::Instance.Get()) audio->FollowTarget = player;
    InitializeState = 22;
    const RunCameras& cameras = RunContext::Current().Cameras();
    TargetFollower* runningDolly = cameras.RunningDolly();
    if (runningDolly) runningDolly->SetTarget(player);
    InitializeState = 23;
    // The transition dolly is the running dolly's sibling follower in the camera rig.
    SimpleTargetFollower* transitionDolly = cameras.TransitionDolly();
    if (transitionDolly) transitionDolly->Target = player;
    InitializeState = 24;
    const RuntimeStatisticsData* stats = RuntimeStatisticsData::ThisRun();
    if (player && stats && stats->levelStartType == LevelStartType::TeleportToTargetSite) {
        if (runningDolly) runningDolly->transform()->setPosition(player->position());
        InitializeState = 25;
        if (transitionDolly) transitionDolly->transform()->setPosition(player->position());
    }
    Brivo::MainCharacterController* character = MainCharacterController.Get();
    if (character && character->Shadow) {
        InitializeState = 26;
        engine::SceneObject* shadow = character->Shadow->gameObject();
        if (auto* follower = shadow->GetComponent<SimpleTargetFollower>()) follower->Target = character->transform();
        InitializeState = 27;
        if (auto* controller = shadow->GetComponent<ShadowController>()) controller->Target = character->transform();
    }
    InitializeState = 28;
    const Mission* mission = GameUtil::GetCurrentMission();
    const int missionGoal = mission ? static_cast<int>(mission->MissionGoal) : 0;
    InitializeState = 29;
    if (!character) return;
    const DataHandler* data = DataHandler::instance.Get();
    const AccessoryType accessory = data ? data->GetCharactersEquippedAccessory(character->currentCharacter) : AccessoryType::None;
    character->HandleCharacterAppearance(missionGoal, character->currentCharacter, accessory, false);
    character->InitCharacterLife();
    character->InitScale();
}

engine::Transform* LevelManager::InstantiatePlayer(Enums::Character character, AccessoryType accessoryOverride, bool isSelected) {
    DataHandler* data = DataHandler::instance.Get();
    engine::Transform* player = nullptr;
    if (isSelected) {
        if (!GameConstant::PlayerTransform) {
            engine::SceneObject* made = InstantiateTemplate(kPlayerTemplate);
            if (!made) return nullptr;
            engine::SceneObject::DontDestroyOnLoad(made);
            GameConstant::PlayerTransform = made->transform();
        }
        player = GameConstant::PlayerTransform.Get();
        if (character == Enums::Character::None) character = data ? data->SelectedCharacter() : Enums::Character::Yolvar;
    } else {
        engine::SceneObject* made = InstantiateTemplate(kPlayerTemplate);
        if (!made) return nullptr;
        player = made->transform();
        if (character == Enums::Character::None) character = SavedSelection(data);
    }
    Brivo::MainCharacterController* controller = player->gameObject()->GetComponent<Brivo::MainCharacterController>();
    if (!controller) {
        Log::WriteError("InstantiatePlayer: the player template has no MainCharacterController");
        return player;
    }
    if (isSelected) {
        if (LevelManager* level = Instance(); level && !level->MainCharacterController) level->MainCharacterController = controller;
    } else {
        controller->setEnabled(false);
    }

    const CharacterInfoAsset::CharacterInfo info = RunContext::Current().Resources().GetCharacterInfo(character);
    DressCharacter(*controller, character, info);
    GiveShadow(*controller);

    AccessoryType accessory = accessoryOverride;
    if (info.defaultAccessory != AccessoryType::None && info.defaultAccessory != AccessoryType::COUNT) accessory = info.defaultAccessory;
    if (accessory == AccessoryType::COUNT) accessory = data ? data->GetCharactersEquippedAccessory(character) : AccessoryType::None;
    controller->LoadAccessory(accessory);
    controller->HandleCharacterAppearance(0, character, accessory, true);

    if (RunContext::Current().Cameras().MenuShown()) {
        if (engine::Animator* animator = controller->MyAnimator.Get()) animator->SetTrigger("Idle");
        controller->SetCapeTrigger("Idle");
        controller->DisableCharacter();
    }
    return player;
}

}  // namespace Brivo
