#pragma once
// What the coin power-ups read of the run every frame: the tuning, the character and how much the
// active controller has sped the run up (their ranges grow with it).
#include <algorithm>

#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"

namespace Varnel::Skills::CoinSkillRun {

// The loaded tuning, or the built-in defaults when none is loaded.
inline const Brivo::GeneralConfigsAsset& Tuning() {
    static const Brivo::GeneralConfigsAsset kDefaults;
    const Brivo::GeneralConfigsAsset* configs = Brivo::DataHandler::Configs();
    return configs ? *configs : kDefaults;
}

inline Brivo::MainCharacterController* Character() {
    Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    return level ? level->MainCharacterController.Get() : nullptr;
}

inline engine::Transform* CharacterTransform() {
    Brivo::MainCharacterController* character = Character();
    if (!character) return nullptr;
    if (engine::Transform* t = character->MyTransform.Get()) return t;
    return character->transform();
}

// At least 1: a run slowed down keeps the authored range.
inline float SpeedUp() {
    const Brivo::MainCharacterController* character = Character();
    const Brivo::BaseMovementController* active = character ? character->ActiveController.Get() : nullptr;
    return active ? std::max(1.0f, active->SpeedUpModifier) : 1.0f;
}

}  // namespace Varnel::Skills::CoinSkillRun
