// A destroyed obstacle tumbles off the track instead of being destroyed: for 2 s it flies in an arc
// out of its block with its colliders off, then parks behind the player and rejoins its block, which
// pools it with its other objects.
#include <algorithm>

#include "core/logging/Log.h"
#include "playerdata/host/PlayerDataHost.h"
#include "engine/platform/Random.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "playerdata/data/DataHandler.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

constexpr float kFlyOffDuration = 2.0f;
// Where an ended fly-off parks the object: behind the player, out of sight.
constexpr float kParkBehindPlayer = 100.0f;

float ForwardStep() {
    LevelManager* level = LevelManager::Instance();
    const MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr;
    const BaseMovementController* active = player ? player->ActiveController.Get() : nullptr;
    return active ? active->Movement.z : 0.0f;
}

// How far the selected character's hits throw forward.
float HitZModifier() {
    const CharacterInfoAsset* infos = Varnel::PlayerDataHost::Get().Characters();
    DataHandler* data = DataHandler::instance.Get();
    if (!infos || !data || !data->getUserData()) return 1.0f;
    const auto& characters = infos->Characters;
    const auto index = static_cast<std::size_t>(data->SelectedCharacter()) - 1;
    if (index >= characters.size() || !characters[index].characterModelAsset) return 1.0f;
    return characters[index].characterModelAsset->hitZModifier;
}

bool Gone(const LaneObject* lo) {
    return !lo || lo->isDestroying() || lo->gameObject()->isDestroying() || !lo->gameObject()->activeInHierarchy() ||
           !lo->MyTransform;
}

// Not owned by the object: its deactivation must still reach FlyOffEnd, which an owned routine
// would skip by ending without a step.
engine::Routine FlyOffRoutine(engine::Ref<LaneObject> self) {
    float duration = kFlyOffDuration;
    const float m = engine::Time::maximumDeltaTime() + 20 + 10 * ForwardStep();
    const float k = HitZModifier();
    // The draws' order is fixed, so that a seeded run repeats.
    glm::vec3 velocity;
    velocity.x = engine::Random::Range(-m / 2, m / 2);
    velocity.y = engine::Random::Range(1.5f * m, 2 * m);
    velocity.z = k * engine::Random::Range(0.75f * m, m);
    glm::vec3 spin;
    spin.x = engine::Random::Range(-m, m);
    spin.y = engine::Random::Range(-m, m);
    spin.z = engine::Random::Range(-m, m);
    const float f = engine::Random::Range(2.0f, 10.0f);
    const glm::vec3 angularVelocity(spin.x * 0.5f * f, spin.y * f, spin.z * f);

    if (LaneObject* lo = self.Get()) {
        lo->originalRoadBlock = lo->myRoadBlock;
        lo->myRoadBlock = {};
        lo->EnableColliders(false);
        if (LevelManager* level = LevelManager::Instance()) {
            auto& flying = level->laneObjectsFlyingOff;
            if (std::find(flying.begin(), flying.end(), self) == flying.end()) flying.push_back(self);
        }
    }
    while (true) {
        LaneObject* lo = self.Get();
        if (duration <= 0 || Gone(lo)) {
            if (lo) lo->FlyOffEnd();
            co_return;
        }
        const float dt = engine::Time::deltaTime();
        engine::Transform* t = lo->MyTransform.Get();
        t->Rotate(angularVelocity * dt);
        t->setPosition(t->position() + velocity * dt);
        duration -= dt;
        co_await nullptr;
    }
}

}  // namespace

void LaneObject::FlyOff(bool playDestroyEffect, bool warnIfDouble) {
    if (IsFlyingOff()) {
        if (!warnIfDouble) Varnel::Log::WriteError("already flying off " + PathText());
        return;
    }
    if (!MyTransform) MyTransform = transform();
    if (playDestroyEffect) {
        if (LevelManager* level = LevelManager::Instance())
            level->PlayEffect(EffectTemplates::Effect_Character_Power_Boom, GetFrontPosition(), nullptr, nullptr, 0, false);
    }
    DisableShadow();
    const engine::RoutineHandle handle = engine::ComponentRoutineScheduler().Start(FlyOffRoutine(engine::Ref<LaneObject>(this)));
    // A first step that already ended it (an inactive object) leaves nothing to hold.
    if (handle.IsValid()) flyOffRoutineHandle = handle;
}

void LaneObject::FlyOffEnd() {
    if (!flyOffRoutineHandle.IsEmpty()) {
        engine::ComponentRoutineScheduler().Kill(flyOffRoutineHandle);
        flyOffRoutineHandle.Reset();
    }
    LevelManager* level = LevelManager::Instance();
    if (engine::Transform* t = MyTransform.Get()) {
        const MainCharacterController* player = level ? level->MainCharacterController.Get() : nullptr;
        if (player) {
            glm::vec3 position = t->position();
            position.z = player->transform()->position().z - kParkBehindPlayer;
            t->setPosition(position);
        }
    }
    EnableColliders(true);
    if (level) {
        auto& flying = level->laneObjectsFlyingOff;
        flying.erase(std::remove(flying.begin(), flying.end(), engine::Ref<LaneObject>(this)), flying.end());
    }
    if (originalRoadBlock) {
        myRoadBlock = originalRoadBlock;
        originalRoadBlock = {};
    }
}

}  // namespace Brivo
