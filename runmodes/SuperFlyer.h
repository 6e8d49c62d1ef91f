#pragma once
// The super-hero flight mode. Entered through a game-mode trigger (the super-hero pick-up carries
// one), it plays one scripted flight as a routine: the approach to the pick-up and the launch, a
// flash into space while the level tears the track down, a straight flight over a trail of coins
// in the three lanes that the player swipes between, and a flash back down onto the start of the
// rebuilt track, where it hands back to the default runner. Obstacles do nothing and jumps,
// slides and holds are ignored for the whole mode. Main thread only.
//
// Every wait of the flight on something outside it (a load, the landing job, the rebuilt track) is
// bounded: when what it waits for failed or vanished, or after WaitLimit seconds of real time, it
// logs what it gave up on and the flight goes on without it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/enums/LoadingScreenReason.h"
#include "core/pool/ObjectPool.h"
#include "core/tuning/MovementSettings.h"
#include "core/utils/RangedInt.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/tween/AnimationCurve.h"
#include "runner/BaseMovementController.h"

namespace engine {
class SceneObject;
}

namespace Brivo {

class RoadBlock;

class SuperFlyer : public BaseMovementController {
public:
    using SuperHeroSettings = Brivo::SuperHeroSettings;

    // Metres the flight covers: from FlyStartPosition past the last coin to its end.
    static float FlyDistance(const SuperHeroSettings& settings) {
        return settings.CoinsDistanceFromStart + settings.CoinsGap * static_cast<float>(settings.NumberOfCoins) +
               settings.CoinsDistanceFromEnd;
    }

    // The trail's layout, without any coin objects: x of coin i in lanes of width laneWidth, from
    // draws in [min, max) given by `draw`. Pure, so the lane pattern can be checked for a seed.
    static std::vector<float> CoinTrailX(const SuperHeroSettings& settings, float laneWidth,
                                         const std::function<std::int32_t(std::int32_t, std::int32_t)>& draw);

    // Registers "SuperFlyer" and its authored fields for templates.
    static void Register();

    SuperHeroSettings* Settings = nullptr;
    // Where the flight begins in space; its height is the ground's while flying. Authored.
    glm::vec3 FlyStartPosition{0.0f, 1000.0f, 0.0f};
    // The trail coins of the current flight, by coin number.
    std::vector<Varnel::Base::ObjectPool::ItemReference> coins;
    // The temporary block owning the trail coins; none outside a flight.
    engine::Ref<RoadBlock> _coinHolderRoadBlock;
    bool LaneChangeInProgress = false;
    bool LaneChangeRequestPending = false;
    bool LaneChangeInterruptionPending = false;
    engine::RoutineHandle FlyHandle;
    engine::RoutineHandle LaneChangeHandle;
    std::int32_t LoadCannonId;
    std::uint8_t StartStatusCounter = 0;
    // Seconds of real time a flight waits on a load, the landing job or the rebuilt track before it
    // logs and goes on without.
    float WaitLimit = 30;
    // Seed of the coin trail's lane changes; 0 draws a new one from the clock for every flight.
    std::uint32_t CoinTrailSeed = 0;

    SuperFlyer();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void InitSettings(BaseMovementSettings& settings) override;
    void Init(float initDistance) override;
    void MoveRight(float swipeDistance) override;
    void MoveLeft(float swipeDistance) override;
    void Jump(float) override {}
    void Slide(float) override {}
    bool Hold() override { return true; }
    void Release() override {}
    void ForceStopAllMovement() override {}
    void InterruptAllMovement() override {}
    CurveController::CurveSettings GetCurveSettings() override;
    void HeadOnCollision(LaneObject*) override {}
    void SideCollision(LaneObject*) override {}
    void RunEnded() override;
    void ChangeMovementState(MOVEMENTSTATE nextState) override;
    UPDATE_STATUS CheckStartStatus() override;
    void Resume() override {}
    void Pause() override {}

    float GetFlashDurationHalf() const;

    // The coin trail (SuperFlyerCoins.cpp): laid once before the flight, given back at the landing.
    void CreateCoins();
    void ReturnCoins();

    // Puts a running run into the flight as the super-hero pick-up would: a game-mode trigger is
    // placed just ahead of the character and the level switches to the flight. False (logged) when
    // no run is handed over or the character has no flyer.
    static bool StartFlightInRun();

protected:
    void ReturnUncollectedCoinToPool(Varnel::Base::ObjectPool::ObjectPoolItem& coinItem, Varnel::Base::ObjectPool& coinPool);

private:
    void ChangeLane(::Enums::LANE requestedLane, bool warpAfterCollision);
    engine::Routine PerformLaneChange();
    engine::Routine PerformFly(float unusedDistance);
    // Waits frame by frame until ready() holds. gone() answering true (what it waits for failed or
    // vanished) or WaitLimit seconds of real time end it early with an error naming `what`;
    // *succeeded (when given) tells which.
    engine::Routine WaitFor(std::function<bool()> ready, std::function<bool()> gone, const char* what, bool* succeeded);
    // The rebuild the landing job would have queued, for when it or its result was lost.
    void QueueTrackRebuild();
    void SetOverlay(bool visible, Varnel::Base::LoadingScreenReason reason);
    // The character's animator parameter, mirrored on the cape.
    void SetBoolWithCape(std::int32_t id, bool value);
    void SetTriggerWithCape(std::int32_t id);
    void ShowChaseTarget(bool visible);
    // An effect template of the effects folder, loaded at once, as a child of the character.
    engine::SceneObject* MakeSpeedLines(const std::string& name);
};

}  // namespace Brivo
