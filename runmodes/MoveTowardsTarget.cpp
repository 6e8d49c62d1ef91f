/*
 * Runs each flight as a coroutine on the shared scheduler, moving the object a little every frame
 * until it arrives, times out or disappears. A launch is refused while handle is valid; one that
 * goes ahead re-arms cleaned, notes goal and speed, and starts a routine holding a shared pointer
 * to its own mover. Endings meet in HandleDestroyComponent, mostly by way of Arrive. A routine
 * must reset handle before it gets there, since a valid handle is taken as a flight to kill. After
 * each wait the transform is fetched anew, because the object can vanish between frames.
 */
#include "runmodes/MoveTowardsTarget.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "core/enums/LaneObjectType.h"
#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/routines/RecycledBlocks.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "playerdata/data/DataHandler.h"
#include "runmodes/skills/MagnetSkill.h"
#include "runner/BaseMovementController.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"

namespace Brivo {

namespace {

// Falls back to built-in defaults when there are no configs, so callers get a reference either
// way. The two hop flights keep that reference across frames, so the configs object has to outlive
// a running flight.
const GeneralConfigsAsset& Tuning() {
    static const GeneralConfigsAsset kDefaults;
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? *configs : kDefaults;
}

MainCharacterController* Character() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->MainCharacterController.Get() : nullptr;
}

// A non-null result also means Character() is non-null. TryCollectingLaneObject and MagnetHandOver
// lean on that: they test the transform, then use the character without a test of its own.
engine::Transform* CharacterTransform() {
    MainCharacterController* character = Character();
    if (!character) return nullptr;
    if (engine::Transform* t = character->MyTransform.Get()) return t;
    return character->transform();
}

// Straight towards `to` by `maxDelta`, landing on it when it is closer; a negative step backs off.
glm::vec3 StepTowards(glm::vec3 from, glm::vec3 to, float maxDelta) {
    const glm::vec3 d = to - from;
    const float distance = glm::length(d);
    // The zero test matters when maxDelta is negative: 0 <= -1 fails, and the division below would
    // be by zero. From z 0 towards z 10, a maxDelta of 3 gives z 3 and one of -3 gives z -3.
    if (distance <= maxDelta || distance == 0.0f) return to;
    return from + d / distance * maxDelta;
}

bool Gone(const engine::Transform* t) { return !t || t->gameObject()->isDestroying(); }
// Expects a transform that has already passed Gone, as it is dereferenced without a test.
bool Inactive(const engine::Transform* t) { return !t->gameObject()->activeSelf() || !t->gameObject()->activeInHierarchy(); }

std::string Vec(glm::vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

// An infinite value is written as inf, which is how the times in ReportPullTimeout appear when
// there is no level.
std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

const char* StateName(MainCharacterController::CharacterState state) {
    switch (state) {
        case MainCharacterController::CharacterState::Alive: return "Alive";
        case MainCharacterController::CharacterState::Dead: return "Dead";
        case MainCharacterController::CharacterState::Paused: return "Paused";
    }
    return "?";
}

void LogDestroyed() { Varnel::Log::WriteError("Component transform has been destroyed"); }

// A pull that could not reach the player is expected right after the super-hero mode or a teleport,
// and after a fall into a hole; only other cases are worth a line.
void ReportPullTimeout(const engine::Transform* object, const engine::Transform* target, float progress, float speed) {
    const LevelManager* level = LevelManager::Instance();
    const MainCharacterController* character = Character();
    const float now = engine::Time::time();
    // Without a level both times count as infinite, so neither 10 second window below can silence
    // the report.
    const float sinceSuperHero = level ? now - level->timeLastInSuperHero : std::numeric_limits<float>::infinity();
    const float sinceTeleport = level ? now - level->timeLastTeleport : std::numeric_limits<float>::infinity();
    const auto state = character ? character->MyState : MainCharacterController::CharacterState::Alive;
    const std::string reason = level ? level->reasonOfDeath : std::string();
    const bool diedInHole = state == MainCharacterController::CharacterState::Dead && reason == "Hole";
    // A teleport 4 seconds ago keeps the line out; one 12 seconds ago lets it through if nothing
    // else applies. Death alone does not silence it, the reason must be exactly "Hole".
    if (sinceSuperHero < 10 || sinceTeleport < 10 || diedInHole) return;
    Varnel::Log::WriteError("MoveTowards did not reach end " + Varnel::Tools::getFullPath(object) + " target " +
                            Varnel::Tools::getFullPath(target) + " progress " + Num(progress) + " myPos " + Vec(object->position()) +
                            " targetPos " + Vec(target->position()) + " speed " + Num(speed) + " sinceSuperHero " + Num(sinceSuperHero) +
                            " sinceTeleport " + Num(sinceTeleport) + " charState " + StateName(state) + " reasonOfDeath " + reason);
}

}  // namespace

MoveTowardsTarget::MoveTowardsTarget(engine::Transform* transform) : myTransform(transform) {}

MoveTowardsTarget::~MoveTowardsTarget() {
    // A mover without a shared owner hands its routine an empty pointer, so this kill is what
    // keeps that routine from running on a destroyed mover.
    if (handle.IsValid()) engine::RoutineScheduler::Shared().Kill(handle);
}

bool MoveTowardsTarget::isMovingTowardsTarget() const { return handle.IsValid(); }

void MoveTowardsTarget::Start(engine::Routine routine) {
    // The old handle is overwritten without a look, so a caller must know that no flight is
    // running; otherwise the earlier routine could no longer be killed through this mover.
    handle = engine::RoutineScheduler::Shared().Start(std::move(routine));
}

void MoveTowardsTarget::PerformMoveTowardsTarget(engine::Transform* target, float speed, float) {
    if (isMovingTowardsTarget()) return;
    const engine::Transform* t = myTransform.Get();
    // An object at z 10 is not pulled to a target at z 12. When MagnetHandOver leads here, cleaned
    // is still 0 and MyLaneObject still set, so the clean-up turns the colliders back on and
    // unlinks the mover.
    if (!target || Gone(t) || target->position().z > t->position().z) {
        HandleDestroyComponent();
        return;
    }
    cleaned = 0;
    // Kept as a fallback goal for the case that the target disappears during the flight.
    targetPosition = target->position();
    movementSpeed = speed;
    // The shared pointer lives in the coroutine frame for as long as the routine does, even though
    // the routine never names it. That is what keeps the mover alive once its lane object drops
    // it.
    Start(MoveTowards(weak_from_this().lock(), engine::Ref<engine::Transform>(target), speed));
}

void MoveTowardsTarget::PerformMoveTowardsTarget(glm::vec3 targetPos, float speed, float jumpHeightModifier) {
    if (isMovingTowardsTarget()) return;
    cleaned = 0;
    targetPosition = targetPos;
    movementSpeed = speed;
    // The object itself is not checked here; TakeOff does that when the routine gets going.
    Start(MoveTowardsAccel(weak_from_this().lock(), targetPos, speed, jumpHeightModifier));
}

std::shared_ptr<MoveTowardsTarget> MoveTowardsTarget::Make(engine::Transform* transform) {
    // Shared ownership is needed for more than memory: without it weak_from_this yields nothing
    // and a routine could not keep its mover alive.
    return std::allocate_shared<MoveTowardsTarget>(engine::RecyclingAllocator<MoveTowardsTarget>{}, transform);
}

void MoveTowardsTarget::PerformMoveTowardsInParabola(glm::vec3 targetPos, float speed, float arcHeight, LaneObject* myLaneObject) {
    if (isMovingTowardsTarget()) return;
    cleaned = 0;
    targetPosition = targetPos;
    movementSpeed = speed;
    Start(ParabolaMovement(weak_from_this().lock(), targetPos, speed, arcHeight, engine::Ref<LaneObject>(myLaneObject)));
}

void MoveTowardsTarget::HandleDestroyComponent() {
    if (cleaned) return;
    // Set before any other work, so a call that comes back in during the clean-up returns at once.
    cleaned = 1;
    // Unlinking below may drop the last owner of this mover.
    const std::shared_ptr<MoveTowardsTarget> keep = weak_from_this().lock();
    // A parabola cut short can leave the object part-grown, so full size is restored here.
    if (engine::Transform* t = myTransform.Get(); !Gone(t)) t->setLocalScale(glm::vec3(1.0f));
    // A handle that is still valid means the call came from outside the routine, as routines reset
    // it first. A failed kill is expected during a menu load, which stops the scheduler's routines
    // itself.
    if (handle.IsValid()) {
        const bool killed = engine::RoutineScheduler::Shared().Kill(handle);
        if (!killed && !RunContext::Current().Host().MenuIsLoading()) Varnel::Log::WriteError("failed to kill coroutine");
    }
    handle.Reset();
    if (LaneObject* lane = MyLaneObject.Get()) {
        lane->EnableColliders(true);
        // The lane object may already hold a newer mover, and that one must not be dropped.
        if (lane->moveTowardsTarget.get() == this) lane->moveTowardsTarget.reset();
    }
    MyLaneObject.Reset();
}

void MoveTowardsTarget::TryCollectingLaneObject() {
    LaneObject* lane = MyLaneObject.Get();
    engine::Transform* t = myTransform.Get();
    if (!lane || !lane->enabled() || !lane->gameObject()->activeInHierarchy() || !lane->IsCollectable() || Gone(t)) return;
    MainCharacterController* character = Character();
    engine::Transform* player = CharacterTransform();
    if (!player) return;
    const glm::vec3 d = t->position() - player->position();
    // Compares squares to spare a root. An offset of (0.5, 0, 0.7) gives 0.74 and counts as near;
    // (0.6, 0, 0.7) gives 0.85 and does not.
    if (glm::dot(d, d) >= minDistSquared) return;
    if (BaseMovementController* active = character->ActiveController.Get())
        if (!active->enabled() || active->ControlState != BaseMovementObject::CONTROLSTATE::FullControl) active->setEnabled(true);
    // Moves the lane object's own transform and not myTransform, because a parabola takes its lane
    // object from the caller and the two need not be the same object.
    if (engine::Transform* laneTransform = lane->MyTransform.Get()) laneTransform->setPosition(player->position());
    else lane->transform()->setPosition(player->position());
}

std::string MoveTowardsTarget::ToString() const {
    const engine::Transform* t = myTransform.Get();
    // A flying object named Coin reads "Coin(moving True, cleaned 0)". The class name stands in
    // when the transform is gone.
    return (t ? t->gameObject()->name() : std::string("MoveTowardsTarget")) + "(moving " + (isMovingTowardsTarget() ? "True" : "False") +
           ", cleaned " + std::to_string(cleaned) + ")";
}

void MoveTowardsTarget::Arrive(glm::vec3 targetPos) {
    // The flight ends by itself: nothing is left to kill.
    handle.Reset();
    if (engine::Transform* t = myTransform.Get(); !Gone(t)) t->setPosition(targetPos);
    // Has to run before the clean-up, which forgets MyLaneObject, and after the move above, since
    // nearness is measured from the new position.
    TryCollectingLaneObject();
    HandleDestroyComponent();
}

bool MoveTowardsTarget::MagnetHandOver() {
    if (!Varnel::Skills::MagnetSkill::MagnetActive) return false;
    const LaneObject* lane = MyLaneObject.Get();
    if (!lane || lane->ObjectType != Enums::LaneObjectType::Collectable_Coin) return false;
    MainCharacterController* character = Character();
    engine::Transform* player = CharacterTransform();
    if (!player) return false;
    // Without this reset the launcher below would see a running flight and refuse. The calling
    // routine is not killed; it returns straight after the hand-over.
    handle.Reset();
    PerformMoveTowardsTarget(player, character->GetBaseMovementSpeed() + Tuning().MagnetPullSpeedMoreThanPlayerSpeed, 1);
    // Also true when the launcher found the player already past the coin and only cleaned up, so
    // the caller must not call Arrive after it.
    return true;
}

engine::Transform* MoveTowardsTarget::TakeOff(glm::vec3 fallback) {
    engine::Transform* t = myTransform.Get();
    if (Gone(t)) {
        LogDestroyed();
        // With the transform gone, Arrive neither moves nor collects anything; what remains is the
        // clean-up, so the caller only has to return.
        Arrive(fallback);
        return nullptr;
    }
    // An object without a LaneObject still flies, but then this step sets no MyLaneObject. In a
    // pull that follows a hand-over the colliders are already off and stay off.
    if (LaneObject* lane = t->gameObject()->GetComponent<LaneObject>()) {
        lane->EnableColliders(false);
        MyLaneObject = lane;
    }
    return t;
}

engine::Routine MoveTowardsTarget::MoveTowards(std::shared_ptr<MoveTowardsTarget>, engine::Ref<engine::Transform> targetRef,
                                               float speed) {
    co_await nullptr;
    engine::Transform* t = TakeOff(targetPosition);
    if (!t) co_return;
    const GeneralRunner::BasicRunnerSettings& runner = Tuning().BasicRunnerSettings;
    const float height = runner.JumpHeight * 1.5f;
    // A JumpDistance of 5 makes the hop last 0.5 seconds; at 0.02 seconds a frame, progress then
    // grows by 0.04 each time.
    const float hopDuration = runner.JumpDistance / 10.0f;
    float progress = 0;
    float elapsed = 0;
    float previousHeight = 0;
    for (;;) {
        const float dt = RunContext::Current().Host().DeltaTime();
        glm::vec3 p = t->position();
        if (progress < 1) {
            const float h = height * runner.JumpCurve.Evaluate(progress);
            // Only the change in hop height is added, so the hop rides on top of the pull. Heights
            // of 0.3 and then 0.5 lift the object by 0.2 in the second frame.
            p.y += h - previousHeight;
            previousHeight = h;
            progress += hopDuration > 0 ? dt / hopDuration : 1.0f;
        }
        elapsed += dt;
        const engine::Transform* target = targetRef.Get();
        // A target gone mid-flight leaves the object where it is, back on the track.
        if (Gone(target)) {
            t->setPosition(p);
            // This routine is the one the handle refers to, so it must be cleared or the clean-up
            // would try to kill its own caller.
            handle.Reset();
            HandleDestroyComponent();
            co_return;
        }
        // Keeps a pull that cannot catch its target from running forever. The object is still put
        // on the target after the report.
        if (elapsed >= MaxFlyDuration) {
            t->setPosition(p);
            ReportPullTimeout(t, target, progress, speed);
            Arrive(target->position());
            co_return;
        }
        // The target's position is read again every frame, which is what makes the pull follow a
        // moving player.
        p = StepTowards(p, target->position(), speed * dt);
        t->setPosition(p);
        const glm::vec3 d = target->position() - p;
        if (glm::dot(d, d) <= minDistSquared) {
            Arrive(target->position());
            co_return;
        }
        co_await nullptr;
        t = myTransform.Get();
        if (Gone(t)) {
            LogDestroyed();
            const engine::Transform* still = targetRef.Get();
            Arrive(Gone(still) ? targetPosition : still->position());
            co_return;
        }
        // An object switched off in mid-flight is cleaned up where it is and not put on the
        // target.
        if (Inactive(t)) {
            handle.Reset();
            HandleDestroyComponent();
            co_return;
        }
    }
}

engine::Routine MoveTowardsTarget::MoveTowardsAccel(std::shared_ptr<MoveTowardsTarget>, glm::vec3 targetPos, float speed,
                                                    float jumpHeightModifier) {
    co_await nullptr;
    engine::Transform* t = TakeOff(targetPos);
    if (!t) co_return;
    const GeneralRunner::BasicRunnerSettings& runner = Tuning().BasicRunnerSettings;
    const float height = runner.JumpHeight * 1.5f * jumpHeightModifier;
    // Uses the starting speed, so it sets the pace of the hop and not the real flight time: 20
    // units at speed 10 give a 2 second hop, while the growing speed brings the object in sooner.
    const float duration = glm::length(targetPos - t->position()) / speed;
    // A start at rest or backing off has no hop length to go by.
    float progress = duration > 0 && std::isfinite(duration) ? 0.0f : 1.0f;
    float elapsed = 0;
    float previousHeight = 0;
    for (;;) {
        const float dt = engine::Time::deltaTime();
        float offset = 0;
        if (progress < 1) {
            const float h = height * runner.JumpCurve.Evaluate(progress);
            // After the first quarter the hop counts only while the object is at or above the
            // goal's height, so the falling part of the curve cannot push it further below.
            // previousHeight moves on regardless, so skipped changes are not made up later.
            if (progress < 0.25f || t->position().y >= targetPos.y) offset = h - previousHeight;
            previousHeight = h;
            progress += dt / duration;
        }
        elapsed += dt;
        if (elapsed >= MaxFlyDuration) {
            Varnel::Log::WriteError("MoveTowardsAccel did not reach end " + Varnel::Tools::getFullPath(t) + " progress " + Num(progress) +
                                    " myPos " + Vec(t->position()) + " targetPos " + Vec(targetPos) + " speed " + Num(speed));
            Arrive(targetPos);
            co_return;
        }
        const glm::vec3 p = StepTowards(t->position(), targetPos, speed * dt) + glm::vec3(0, offset, 0);
        t->setPosition(p);
        // At 60 frames a second, speed 10 becomes (1 + 10) * 1.01 = 11.11. A small negative speed
        // climbs back towards zero, -5 becoming -4.04, so an object that backs off at first turns
        // round and comes in.
        speed = (dt * 60 + speed) * 1.01f;
        movementSpeed = speed;
        const glm::vec3 d = targetPos - p;
        if (glm::dot(d, d) <= minDistSquared) {
            // Only a real arrival is offered to the magnet; a timeout goes straight to Arrive.
            if (!MagnetHandOver()) Arrive(targetPos);
            co_return;
        }
        co_await nullptr;
        t = myTransform.Get();
        if (Gone(t)) {
            LogDestroyed();
            Arrive(targetPos);
            co_return;
        }
        if (Inactive(t)) {
            handle.Reset();
            HandleDestroyComponent();
            co_return;
        }
    }
}

engine::Routine MoveTowardsTarget::ParabolaMovement(std::shared_ptr<MoveTowardsTarget>, glm::vec3 targetPos, float speed, float arcHeight,
                                                    engine::Ref<LaneObject> myLaneObject) {
    MyLaneObject = myLaneObject;
    // Done before the first wait, unlike the hop flights, which switch colliders off in TakeOff
    // after it.
    if (LaneObject* lane = myLaneObject.Get()) lane->EnableColliders(false);
    co_await nullptr;
    engine::Transform* t = myTransform.Get();
    if (Gone(t)) {
        LogDestroyed();
        Arrive(targetPos);
        co_return;
    }
    // Later positions on the arc are computed from this fixed point, so frame steps do not add up
    // errors.
    const glm::vec3 start = t->position();
    // A throw at rest would hang in the air until the give-up: it lands at once instead.
    const float duration = speed > 0 ? glm::length(targetPos - start) / speed : 0.0f;
    float time = 0;
    for (;;) {
        const float dt = engine::Time::deltaTime();
        time += dt;
        const float u = duration > 0 ? time / duration : std::numeric_limits<float>::infinity();
        if (u <= 1) {
            glm::vec3 p = start + (targetPos - start) * glm::clamp(u, 0.0f, 1.0f);
            // The added height is zero at both ends and arcHeight in the middle: with arcHeight 2
            // it is 1.5 at u 0.25, 2 at 0.5 and 0 at 1.
            p.y += 4 * arcHeight * u - 4 * arcHeight * u * u;
            t->setPosition(p);
        } else {
            t->setPosition(StepTowards(t->position(), targetPos, speed * dt));
        }
        if (time >= MaxFlyDuration) {
            Varnel::Log::WriteError("ParabolaMovement did not reach end " + Varnel::Tools::getFullPath(t) + " progress " + Num(u) +
                                    " myPos " + Vec(t->position()) + " targetPos " + Vec(targetPos) + " speed " + Num(speed) +
                                    " arcHeight " + Num(arcHeight));
            Arrive(targetPos);
            co_return;
        }
        if (t->localScale().x < 1) {
            // An object thrown at reduced size grows with the flight: scale 0.5 at u 0.2, full
            // size from u 0.7. One that starts at full size is never shrunk, because of the test
            // above.
            const float s = u + 0.3f;
            t->setLocalScale(s > 1 ? glm::vec3(1.0f) : glm::vec3(s));
        }
        const glm::vec3 d = targetPos - t->position();
        // The time test ends the throw in the first frame at or past its duration, near or not.
        // With a duration of 0 that is the very first frame.
        if (glm::dot(d, d) <= minDistSquared || time >= duration) {
            if (!MagnetHandOver()) Arrive(targetPos);
            co_return;
        }
        co_await nullptr;
        t = myTransform.Get();
        if (Gone(t)) {
            LogDestroyed();
            Arrive(targetPos);
            co_return;
        }
    }
}

}  // namespace Brivo
