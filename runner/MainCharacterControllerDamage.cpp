// The facade's hits, life and death: damage from obstacles, the invulnerability timer, the death
// with its delayed revive offer or game over, the revive and the end of the run.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "level/context/RunContext.h"
#include "level/context/RunAudio.h"
#include "playerdata/host/PlayerDataHost.h"
#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "core/enums/EffectTemplates.h"
#include "engine/core/Log.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/tables/TableHelper.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "level/context/RunScreens.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "core/enums/AttributeType.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/UserData.h"
#include "runmodes/skills/SuperPowersSkill.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "level/tools/GameUtil.h"
#include "level/context/RunCameras.h"
#include "ui/UIManger.h"

namespace Brivo {

namespace {

using RUNTIMESTAT = Enums::RUNTIMESTAT;
using IntValues = Varnel::UserDataHandling::IntValues;

// Free runs offer the revive this many times; nothing in the run counts the uses yet.
constexpr std::int32_t kMaxKeepRunning = 5;

// Falls back to the defaults declared in GeneralConfigsAsset, so callers need no null check. The
// configs are looked up on each call, so tables that arrive later are picked up.
const GeneralConfigsAsset& Tuning() {
    static const GeneralConfigsAsset kDefaults;
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? *configs : kDefaults;
}

RuntimeStatisticsData* RunStats() { return RuntimeStatisticsData::ThisRun(); }

// Without run statistics the life reads as 0. TakeDamageFromCollision then skips the damage and
// goes straight to the controller's death check.
float Life() {
    const RuntimeStatisticsData* stats = RunStats();
    return stats ? stats->GetFloatValue(RUNTIMESTAT::CountLifeRemain) : 0.0f;
}

void SetLife(float life) {
    if (RuntimeStatisticsData* stats = RunStats()) stats->SetFloatValue(RUNTIMESTAT::CountLifeRemain, life);
}

void UpdateHudLife(float life) {
    // Life can change before any UI exists. The value is kept in the run statistics, so skipping
    // the display loses nothing.
    if (!MorvaneUI::UIManger::HasInstance()) return;
    RunContext::Current().Screens().ShowLife(life);
}

void PlaySound(AudioEffectClips clip, bool force) {
    RunContext::Current().Audio().playEffectClip(clip, force);
}

void Shake(CameraShakeType type) {
    RunContext::Current().Cameras().ShakeCamera(type, 1, 1);
}

// The attribute table's row for a level, as DataHandler::GetCharacterAttributes reads it: level n
// is row n - 1, and level 0 (a role without upgrades) is row 0.
std::int32_t AttributeRow(std::int32_t level) { return level > 0 ? level - 1 : 0; }

}  // namespace

// --- hits ---

void MainCharacterController::HeadOnCollision(LaneObject* obstacle) {
    BaseMovementController* active = ActiveController.Get();
    if (obstacle && active) {
        if (const engine::Transform* ramp = obstacle->RampCollider.Get()) {
            // Running onto the ramp, not into it.
            const ::Enums::LANE rampLane = LevelManager::GetClosestLane(ramp->position().x);
            // A ramp in the runner's own lane is no hit. The next check extends this to a lane
            // change under way: moving from one lane to another, a ramp in the requested lane is
            // ignored too. Both return before the hit is recorded, so there is no shake, damage or
            // effect.
            if (rampLane == active->CurrentLane) return;
            const GeneralRunner* runner = generalRunner.Get();
            if (runner && active == runner && runner->LaneChangeInProgress && rampLane == runner->RequestedLane) return;
        }
    }
    // The time, the flag and the shake apply even while invulnerable; only the damage below
    // depends on isInvulnerable.
    FullHitTime = engine::Time::time();
    FullHitOn = true;
    Shake(CameraShakeType::Full_Collision_Shake);
    if (!isInvulnerable) {
        const bool killed = TakeDamageFromCollision(obstacle, Tuning().headCollisonDamage, true);
        // Slow motion is reserved for a first collision that was survived with instant kill
        // switched off. The killed result is used for nothing else here.
        if (!killed && !Tuning().CheckFlag(BOOLEANFLAGS::EnableInstakill)) {
            DataHandler* data = DataHandler::instance.Get();
            if (data && data->CheckIfFirstCollision()) GameUtil::PlaySlowMotion(0.3f, 0.5f, 0.0f);
        }
    }
    // The punch is tried whether or not damage was taken. If it succeeds, its sound replaces the
    // hit effect.
    if (active && active->PerformPunch(obstacle)) {
        PlaySound(AudioEffectClips::ZhuangJi, false);
    } else if (LevelManager* level = LevelManager::Instance()) {
        level->PlayEffect(EffectTemplates::Character_Hit, transform()->position(), transform(), nullptr, 0, false);
    }
}

void MainCharacterController::SideCollision(LaneObject* obstacle) {
    PartialHitTime = engine::Time::time();
    PartialHitOn = true;
    // An obstacle that is null or already being destroyed, itself or its scene object, costs no
    // life, but the effect, sound and shake still play. HeadOnCollision differs in passing a null
    // obstacle on to the damage step.
    const bool exists = obstacle && !obstacle->isDestroying() && !obstacle->gameObject()->isDestroying();
    if (!isInvulnerable && exists) TakeDamageFromCollision(obstacle, Tuning().sideCollisonDamage, false);
    if (LevelManager* level = LevelManager::Instance())
        level->PlayEffect(EffectTemplates::Character_Hit, transform()->position(), transform(), nullptr, 0, false);
    PlaySound(AudioEffectClips::Minor, false);
    Shake(CameraShakeType::Side_Collision_Shake);
}

// Returns true only when the life is used up and the active controller also confirms the death.
// Active super powers end the call before any energy, sound or life is touched.
bool MainCharacterController::TakeDamageFromCollision(LaneObject* obstacle, int obstacleDamage, bool isNeedDestroyObstacle) {
    if (Varnel::Skills::SuperPowersSkill::SuperPowersActive) return false;
    LevelManager* level = LevelManager::Instance();
    if (EnergyController* energy = Energy())
        energy->ProcessHeadOnCollisionEnergyLoss(obstacle ? obstacle->ObjectType : Enums::LaneObjectType::None);
    float life = Life();
    PlaySound(AudioEffectClips::Brock, false);
    if (const CharacterInfoAsset* characters = Varnel::PlayerDataHost::Get().Characters()) {
        const AudioEffectClips fall = characters->GetCharacterInfo(currentCharacter).CharacterFallAudio;
        if (fall != AudioEffectClips::None) PlaySound(fall, true);
    }
    // With no life left there is nothing to subtract, so the call moves on to the death check.
    if (life > 0) {
        DataHandler* data = DataHandler::instance.Get();
        const float reduction = data ? data->GetCharacterAttributes(AttributeType::DamageReductionAttribute) : 0.0f;
        // The reduction is a fraction of the damage: 0.25 against an obstacle worth 40 takes 30,
        // so a life of 100 drops to 70. Without a DataHandler the full damage applies.
        const float damage = (1 - reduction) * static_cast<float>(obstacleDamage);
        life -= damage;
        SetLife(life);
        engine::Log::Info("varnel--------玩家生命值减少: " + std::to_string(damage));
        UpdateHudLife(life);
        // This runs before the survival check, so the objects ahead are cleared after a fatal hit
        // as well. The limit is the player's z plus the configured distance.
        if (isNeedDestroyObstacle && level && obstacle) {
            level->DisableSingleLaneObjectsInCurrentBlockAsync(obstacle, transform()->position().z + Tuning().ResumeRunCutOffDistance,
                                                               true, false, true);
        }
        // Life that lands exactly on 0 counts as used up and continues to the death check.
        if (life > 0) return false;
    }
    BaseMovementController* active = ActiveController.Get();
    // The movement controller has the last word: if it does not confirm, the hit is reported as
    // survived even with no life left.
    if (!active || !active->CheckCollisionEnergyDeath()) return false;
    if (level && obstacle) {
        level->reasonOfDeath = Enums::ToString(obstacle->ObjectType);
        const RoadBlock* block = obstacle->gameObject()->GetComponentInParent<RoadBlock>(true);
        // The offset is stored relative to the road block, so it does not depend on where the
        // block lies in the run. An obstacle at z 130 in a block at z 100 gives 30. Without a
        // block the origin is zero and the world position is stored.
        const glm::vec3 origin = block ? block->transform()->position() : glm::vec3(0.0f);
        level->reasonOfDeathOffset = obstacle->transform()->position() - origin;
    }
    return true;
}

// --- life ---

void MainCharacterController::InitCharacterLife() {
    const CharacterInfoAsset* characters = Varnel::PlayerDataHost::Get().Characters();
    const auto roleId = static_cast<std::int32_t>(characters ? characters->GetCharacterInfo(currentCharacter).characterID : 0);
    std::int32_t life = 0;
    // The archive and the tables throw when they are missing; the life then stays as it was.
    try {
        const std::int32_t level = Varnel::PlayerDataHost::Get().RoleAttributeLevel(AttributeType::HpAttribute, roleId);
        const auto& rows = Morvane::Excel2Json::Export::TableHelper::AllTables().attributes.Data;
        const std::int32_t row = AttributeRow(level);
        // With 10 rows, level 12 asks for row 11: that is logged and the last row, 9, is used. An
        // empty table is logged too, but then the method returns and the life keeps its value.
        if (rows.empty() || row >= static_cast<std::int32_t>(rows.size())) {
            Varnel::Log::WriteError(this, "InitCharacterLife: hit-point level " + std::to_string(level) +
                                              " has no row in the table attributes");
            if (rows.empty()) return;
        }
        // A level past the table's end keeps the top row rather than no life at all.
        life = rows[static_cast<std::size_t>(std::min<std::int32_t>(row, static_cast<std::int32_t>(rows.size()) - 1))].Hp;
    } catch (const std::exception& e) {
        Varnel::Log::WriteError(this, std::string("InitCharacterLife: ") + e.what());
        return;
    }
    SetLife(static_cast<float>(life));
    // The HUD may already be up (in the window it shows before the run's life is set): refresh its bar.
    UpdateHudLife(static_cast<float>(life));
    engine::Log::Info("varnel--------玩家生命值: " + std::to_string(life));
}

void MainCharacterController::ZeroEnergy(EndGameSituation situation) {
    // Only the first call of a death gets through, so the fail count, the leaderboard and the
    // delayed panel are handled once. ContinueRun sets the state back to Alive, which lets a later
    // death through again.
    if (MyState != CharacterState::Alive) return;
    BaseMovementController* active = ActiveController.Get();
    if (active) {
        if (situation == EndGameSituation::Drop) active->DropDownDeath();
        else if (situation == EndGameSituation::Collision) active->CollisionDeath();
    }
    SetState(CharacterState::Dead);
    DataHandler* data = DataHandler::instance.Get();
    UserData* save = data ? data->getUserData() : nullptr;
    const RuntimeStatisticsData* stats = RunStats();
    if (save) {
        save->modifyInt(IntValues::DailyFailCount, 1);
        const std::int32_t distance = stats ? stats->GetValue(RUNTIMESTAT::FreeRunDistanceRunned) : 0;
        // The stored score only ever rises here: with 500 saved, a run of 450 leaves it alone and
        // a run of 620 replaces it.
        if (distance > save->getInt(IntValues::FreeRunLeaderboardScore)) save->setInt(IntValues::FreeRunLeaderboardScore, distance);
    }
    const bool mission = stats && stats->PlayMode == PLAYMODE::mission;
    const std::int32_t keepRunningUsed = stats ? stats->GetValue(RUNTIMESTAT::KeepRunningUsed) : 0;
    // Missions offer the revive whatever the count says. In other modes a count of 4 still gets
    // the offer after one second, while 5 leads to the game over after three. The panels are
    // invoked by name, so these strings must follow any renaming of the methods.
    if (mission || keepRunningUsed < kMaxKeepRunning) {
        Invoke("ShowContinueRunPanel", 1.0f);
    } else {
        Invoke("ShowGameOverPanel", 3.0f);
    }
}

void MainCharacterController::ShowContinueRunPanel() {
    // Without a UI nobody could answer the offer: the run ends rather than staying dead for good.
    if (!MorvaneUI::UIManger::HasInstance()) {
        Varnel::Log::WriteError(this, "ShowContinueRunPanel: no UI to offer the revive, the run ends");
        EndRun();
        return;
    }
    try {
        RunContext::Current().Screens().OpenReviveOffer();
    } catch (const std::exception& e) {
        Varnel::Log::WriteError(this, std::string("ShowContinueRunPanel: ") + e.what() + ", the run ends");
        EndRun();
    }
}

void MainCharacterController::ShowGameOverPanel() {
    if (BaseMovementController* active = ActiveController.Get()) active->RunEnded();
}

void MainCharacterController::ContinueRun() {
    // State, power and life are all restored before the movement controller resumes, so
    // RunContinued finds the character alive with its new values.
    SetState(CharacterState::Alive);
    if (EnergyController* energy = Energy()) energy->SetEnergyValue(EnergyType::Power, Tuning().MaxPower);
    const auto life = static_cast<float>(Tuning().reviveLife);
    SetLife(life);
    UpdateHudLife(life);
    if (BaseMovementController* active = ActiveController.Get()) active->RunContinued();
}

void MainCharacterController::EndRun() {
    if (BaseMovementController* active = ActiveController.Get()) active->RunEnded();
}

// --- invulnerability ---

void MainCharacterController::SetInvulnerable(bool invulnerable, float duration) {
    // The old timer must be stopped first, or its end would clear the flag for the new one. If 2
    // seconds are running and 5 more are requested after 1, the flag would fall at 2 instead of 6.
    if (!InvulnerabilityHandle.IsEmpty()) {
        engine::StopRoutine(this, InvulnerabilityHandle);
        InvulnerabilityHandle.Reset();
    }
    if (invulnerable && duration > 0) {
        InvulnerabilityHandle = engine::StartRoutine(this, Invulnerability(duration));
    } else {
        // True with a duration of zero or less starts no timer, so the character stays
        // invulnerable until another call changes it.
        isInvulnerable = invulnerable;
    }
}

engine::Routine MainCharacterController::Invulnerability(float duration) {
    float elapsed = 0;
    while (true) {
        // The flag is set again on each pass, so it holds until the time is up even if other code
        // clears it. The first pass already counts a frame: with frames of 0.02 and a duration of
        // 0.05 the sums are 0.02, 0.04 and 0.06, and the third pass ends it.
        isInvulnerable = true;
        elapsed += engine::Time::deltaTime();
        if (elapsed >= duration) break;
        co_await nullptr;
    }
    isInvulnerable = false;
    // Emptying the handle tells SetInvulnerable that no timer is left to stop.
    InvulnerabilityHandle.Reset();
}

}  // namespace Brivo
