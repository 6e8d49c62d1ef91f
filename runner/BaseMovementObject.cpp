/*
 * Moves a runner one step a frame and turns what its collider meets into enter, stay and exit
 * calls. Update sets the wanted displacement in Movement; LateUpdate sweeps the collider along it,
 * passes the sorted hits to handlers that may still change Movement, then moves the transform and
 * counts distance and time. Contacts are kept in two lists, Current for this frame and Previous
 * for the last, so CheckHits, CheckExit and CleanUp must run in that order. Without InitSettings
 * the speed is 0, and without an active collider nothing is swept.
 */
#include "runner/BaseMovementObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/config/GameConstant.h"
#include "level/context/RunContext.h"
#include "level/context/RunLoadingScreen.h"
#include "core/logging/Log.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runner/MovementLevelQueries.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Brivo {

namespace {

using RUNTIMESTAT = Enums::RUNTIMESTAT;

// The run statistics of the app root; none before the root exists (tools, tests).
Varnel::RuntimeStatisticsBase* RunStatistics() { return Varnel::PlayerDataHost::Get().RunStatistics(); }

int SpeedStep() {
    const Varnel::RuntimeStatisticsBase* stats = RunStatistics();
    return stats ? stats->GetValue(RUNTIMESTAT::SpeedIncreaseCount) : 0;
}

int SpeedIncreaseSteps() {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? configs->SpeedIncreaseSteps : GeneralConfigsAsset::kDefaultSpeedIncreaseSteps;
}

// Vectors too short to have a usable direction give zero instead of a division by almost nothing.
glm::vec3 NormalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length <= 1e-5f ? glm::vec3(0.0f) : v / length;
}

std::string VectorText(glm::vec3 v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buffer;
}

bool OnTriggerLayer(const engine::RaycastHit& hit) {
    const engine::Collider* collider = hit.collider.Get();
    return collider && collider->gameObject()->layer() == GameConstant::layer_Trigger;
}

// Compares addresses, so an emptied entry matches only a null argument; callers test their
// collider for null first.
template <std::size_t N>
bool Contains(const std::array<engine::Ref<engine::Collider>, N>& list, int count, const engine::Collider* collider) {
    for (int i = 0; i < count; ++i)
        if (list[static_cast<std::size_t>(i)].Get() == collider) return true;
    return false;
}

// Packed keys: upper 24 bits the millimetre distance (signed), low byte the hit index.
constexpr std::int32_t kKeyDistanceMax = 8388607;
// In units this spans about -8388 to 8388. Distances outside are held at the ends, since a larger
// number would not fit in the key's 24 bits.
constexpr std::int32_t kKeyDistanceMin = -8388608;

// The unsigned cast makes the low byte come out right for negative keys as well, which the trigger
// hits have.
int KeyIndex(std::int32_t key) { return static_cast<int>(static_cast<std::uint32_t>(key) & 0xFFu); }

}  // namespace

// CheckHits clears and refills this list with at most MaxRaycastHits keys, so reserving once
// avoids allocations during the run.
BaseMovementObject::BaseMovementObject() { HitsSortHelper.reserve(MaxRaycastHits); }

// --- engine steps ---

void BaseMovementObject::Awake() { MyTransform = transform(); }

void BaseMovementObject::Start() {}

// Movement is rebuilt from zero each frame, so sideways and vertical motion has to be added after
// this call and before DoMovement.
void BaseMovementObject::Update() {
    if (engine::Transform* t = MyTransform.Get()) StartPosition = t->position();
    // Movement still holds the last frame's step here; the distance of 0 keeps it out of the
    // result.
    StartCenterPosition = GetCenterInWorld(0.0f);
    Movement.x = 0;
    Movement.y = 0;
    // The cap guards against long frames: at speed 20, a stall of half a second would otherwise
    // ask for a step of 10 units in one go.
    Movement.z = HasControl(ControlState, CONTROLSTATE::MovementControl)
                     ? std::min(engine::Time::deltaTime() * CurrentMovementSpeed(), kMaxForwardStep)
                     : 0.0f;
}

// The order matters. Hits are handled before the move so that handlers can change it, and the
// overlaps CheckHits consults are those of the previous test, because CheckSurrounding runs after
// it. CleanUp comes after CheckExit, which needs both contact lists.
void BaseMovementObject::LateUpdate() {
    // A handler that sets this to 1 blocks the remaining solid hits of its frame; the countdown
    // brings it back to 0 on the next one.
    CollidedOnThisFrame -= 1;
    CheckMovement();
    CheckHits();
    CheckExit();
    CheckSurrounding();
    if (OverlapCount > 0) Movement.y = 0;
    CheckHighGround();
    DoMovement();
    CleanUp();
    if (engine::Transform* t = MyTransform.Get()) EndPosition = t->position();
    EndCenterPosition = GetCenterInWorld(0.0f);
}

// Only the address is kept, so the settings must outlive this object, and later changes to them
// take effect at once.
void BaseMovementObject::InitSettings(BaseMovementSettings& settings) { BaseSettings = &settings; }

// --- speed model ---

// The tuning refuses fewer than 2 steps, so the division is safe.
float BaseMovementObject::SpeedIncreasePerStep() const {
    if (!BaseSettings) return 0;
    // From 10 to 20 in 6 steps makes 2 per step: the first step is the starting speed itself,
    // which leaves five increases.
    return (BaseSettings->MaxMovementSpeed - BaseSettings->MovementSpeed) / static_cast<float>(SpeedIncreaseSteps() - 1);
}

float BaseMovementObject::SpeedIncreased() const { return SpeedIncreasePerStep() * static_cast<float>(SpeedStep()); }

float BaseMovementObject::BaseMovementSpeed() const {
    if (!BaseSettings) return 0;
    // With those numbers step 0 runs at 10, step 3 at 16 and step 5 at the full 20.
    return BaseSettings->MovementSpeed + SpeedIncreasePerStep() * static_cast<float>(SpeedStep());
}

float BaseMovementObject::TargetMovementSpeed() const { return BaseMovementSpeed() * SpeedUpModifier; }

// Differs from the target speed only by GeneralSpeedModifier, so a slowdown applied there leaves
// the target as it was.
float BaseMovementObject::CurrentMovementSpeed() const {
    return BaseMovementSpeed() * SpeedUpModifier * GeneralSpeedModifier;
}

float BaseMovementObject::SpeedModifiedMult() const {
    // How many times the starting speed has grown: 16 against 10 gives 1.6. The modifiers play no
    // part.
    return BaseSettings ? BaseMovementSpeed() / BaseSettings->MovementSpeed : 1.0f;
}

// --- collider geometry ---

// The capsule getters are not the setters' reverse: width reads the height and height the radius.
// The obstacle-hit classification divides by exactly these values.
float BaseMovementObject::CharacterWidth() const {
    const engine::Collider* c = ActiveCollider.Get();
    // Without a collider the width is 0, so a caller that divides by it needs an active collider.
    if (!c) return 0;
    switch (c->colliderType()) {
        case engine::ColliderType::Sphere: return static_cast<const engine::SphereCollider*>(c)->radius();
        case engine::ColliderType::Capsule: return static_cast<const engine::CapsuleCollider*>(c)->height();
        case engine::ColliderType::Box: return static_cast<const engine::BoxCollider*>(c)->size().x / 2;
    }
    return 0;
}

float BaseMovementObject::CharacterHeight() const {
    const engine::Collider* c = ActiveCollider.Get();
    if (!c) return 0;
    switch (c->colliderType()) {
        case engine::ColliderType::Sphere: return static_cast<const engine::SphereCollider*>(c)->radius();
        case engine::ColliderType::Capsule: return static_cast<const engine::CapsuleCollider*>(c)->radius();
        case engine::ColliderType::Box: return static_cast<const engine::BoxCollider*>(c)->size().y;
    }
    return 0;
}

void BaseMovementObject::SetCharacterWidth(float width) {
    engine::Collider* c = ActiveCollider.Get();
    if (!c) return;
    switch (c->colliderType()) {
        case engine::ColliderType::Sphere: static_cast<engine::SphereCollider*>(c)->setRadius(width); break;
        case engine::ColliderType::Capsule: static_cast<engine::CapsuleCollider*>(c)->setRadius(width); break;
        case engine::ColliderType::Box: {
            auto* box = static_cast<engine::BoxCollider*>(c);
            glm::vec3 size = box->size();
            size.x = width / 2;
            box->setSize(size);
            break;
        }
    }
}

// A sphere has only its radius for both measures, so whichever of the two setters runs last
// decides its size.
void BaseMovementObject::SetCharacterHeight(float height) {
    engine::Collider* c = ActiveCollider.Get();
    if (!c) return;
    switch (c->colliderType()) {
        case engine::ColliderType::Sphere: static_cast<engine::SphereCollider*>(c)->setRadius(height); break;
        case engine::ColliderType::Capsule: static_cast<engine::CapsuleCollider*>(c)->setHeight(height); break;
        case engine::ColliderType::Box: {
            auto* box = static_cast<engine::BoxCollider*>(c);
            // The size is set as a whole, so the other two sides are read first and written back
            // unchanged.
            glm::vec3 size = box->size();
            size.y = height;
            box->setSize(size);
            break;
        }
    }
}

void BaseMovementObject::SetActiveCollider(engine::Collider* collider) {
    // Stored before the type test, so null clears the collider. For other shapes CapsuleDirection
    // keeps its old value, which is read only when a capsule is active.
    ActiveCollider = collider;
    if (!collider || collider->colliderType() != engine::ColliderType::Capsule) return;
    const int direction = static_cast<const engine::CapsuleCollider*>(collider)->direction();
    switch (direction) {
        case 0: CapsuleDirection = {1, 0, 0}; break;
        case 1: CapsuleDirection = {0, 1, 0}; break;
        case 2: CapsuleDirection = {0, 0, 1}; break;
        default:
            // The collider stays active and the direction set earlier remains in use.
            Varnel::Log::WriteError(this, "Capsule collider had a direction outside of range [0:2] -> " +
                                              std::to_string(direction));
    }
}

// Gives the collider's centre, moved by the given distance along Movement; 0 gives the plain
// centre. Without a collider the object's own origin takes its place.
glm::vec3 BaseMovementObject::GetCenterInWorld(float distance) const {
    glm::vec3 center(0.0f);
    if (const engine::Collider* c = ActiveCollider.Get()) {
        switch (c->colliderType()) {
            case engine::ColliderType::Sphere: center = static_cast<const engine::SphereCollider*>(c)->center(); break;
            case engine::ColliderType::Capsule: center = static_cast<const engine::CapsuleCollider*>(c)->center(); break;
            case engine::ColliderType::Box: center = static_cast<const engine::BoxCollider*>(c)->center(); break;
        }
    }
    // The offset is added before the transform is applied, so the object's rotation and scale act
    // on it too.
    const glm::vec3 local = center + NormalizedOrZero(Movement) * distance;
    const engine::Transform* t = MyTransform.Get();
    return t ? t->TransformPoint(local) : local;
}

// Forgets the contacts without calling OnExit, so a collider that is still touched counts as newly
// entered on the next sweep. Zero counts are enough, because entries beyond them are not read.
void BaseMovementObject::ResetState() {
    StartCenterPosition = GetCenterInWorld(0.0f);
    if (const engine::Transform* t = MyTransform.Get()) EndPosition = t->position();
    EndCenterPosition = StartCenterPosition;
    PreviousCount = 0;
    CurrentCount = 0;
    OverlapCount = 0;
    HitCount = 0;
}

// Applies the overlap rule of the late step on its own: while anything surrounds the character,
// vertical motion is dropped.
void BaseMovementObject::FixMovement() {
    CheckSurrounding();
    if (OverlapCount > 0) Movement.y = 0;
}

// The collider is cast without a test, so this may be called only while a capsule is active. It
// returns the centres of the two end spheres: height 2 and radius 0.5 put them 0.5 to either side
// of the capsule's centre.
void BaseMovementObject::CapsulePoints(glm::vec3& p0, glm::vec3& p1, float& radius) const {
    const auto* capsule = static_cast<const engine::CapsuleCollider*>(ActiveCollider.Get());
    const glm::vec3 half = CapsuleDirection * ((capsule->height() - 2 * capsule->radius()) / 2);
    const engine::Transform* t = MyTransform.Get();
    p0 = t ? t->TransformPoint(capsule->center() + half) : capsule->center() + half;
    p1 = t ? t->TransformPoint(capsule->center() - half) : capsule->center() - half;
    radius = capsule->radius();
}

// --- the late step ---

void BaseMovementObject::CheckMovement() {
    // The forward part has a minimum so that a standing character still has a direction to sweep
    // in. Hits beyond the real Movement are dropped later, in CheckHit.
    RaycastMovement = {Movement.x, Movement.y, std::max(Movement.z, raycastMinDist)};
    HitCount = 0;
    const float length = glm::length(RaycastMovement) + raycastExtraDistance;
    const glm::vec3 direction = NormalizedOrZero(RaycastMovement);
    const std::span<engine::RaycastHit> hits(HitsUnsorted);
    const engine::Collider* c = ActiveCollider.Get();
    if (!c) {
        Varnel::Log::WriteError(this, "Unhandled collider type");
        return;
    }
    switch (c->colliderType()) {
        case engine::ColliderType::Sphere:
            HitCount = engine::Physics::SphereCastAll(StartCenterPosition, static_cast<const engine::SphereCollider*>(c)->radius(),
                                                      direction, hits, length, CollisionMask);
            break;
        case engine::ColliderType::Box:
            HitCount = engine::Physics::BoxCastAll(StartCenterPosition, static_cast<const engine::BoxCollider*>(c)->size() / 2.0f,
                                                   direction, hits, glm::quat(1, 0, 0, 0), length, CollisionMask);
            break;
        case engine::ColliderType::Capsule: {
            glm::vec3 p0, p1;
            float radius = 0;
            // The ends come from the transform as it is now, whereas the sphere and box sweeps
            // start from the centre stored in Update.
            CapsulePoints(p0, p1, radius);
            HitCount = engine::Physics::CapsuleCastAll(p0, p1, radius, direction, hits, length, CollisionMask);
            break;
        }
    }
    // A full buffer is reported as well, since further hits may have been left out.
    if (HitCount >= MaxRaycastHits)
        Varnel::Log::WriteError("Too many raycast hits " + std::to_string(HitCount) + " from " + VectorText(StartCenterPosition) +
                                " dir " + VectorText(RaycastMovement));
}

// Builds one integer that sorts by distance, then by hit index. A solid hit at 1.25 with index 1
// gives 1250 * 256 + 1 = 320001. A trigger at 2.5 with index 3 is first moved 1000 units forward,
// to -997.5, and gives -255359997, so triggers come before solid hits.
std::int32_t BaseMovementObject::HitSortKey(float distance, bool onTriggerLayer, int index) {
    const float d = onTriggerLayer ? distance - 1000.0f : distance;
    const float scaled = d * 1000.0f;
    std::int32_t k;
    if (!(scaled < static_cast<float>(kKeyDistanceMax)))  // NaN lands here too
        k = kKeyDistanceMax;
    else if (scaled < static_cast<float>(kKeyDistanceMin))
        k = kKeyDistanceMin;
    else
        k = static_cast<std::int32_t>(scaled);
    // k * 256 + index is (k << 8) | index without shifting a negative number.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(k) * 256 + (index & 0xFF));
}

void BaseMovementObject::CheckHits() {
    if (HitCount <= 0) return;
    // HitCount itself is left as the sweep set it; only the entries that exist in the buffer are
    // read.
    const int count = std::min(HitCount, MaxRaycastHits);
    HitsSortHelper.clear();
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = HitsUnsorted[static_cast<std::size_t>(i)];
        HitsSortHelper.push_back(HitSortKey(hit.distance, OnTriggerLayer(hit), i));
    }
    std::sort(HitsSortHelper.begin(), HitsSortHelper.end());
    // Handlers may read HitsSortHelper during this loop, as the ramp code does, but must not
    // change it.
    for (const std::int32_t key : HitsSortHelper) {
        const engine::RaycastHit& hit = HitsUnsorted[static_cast<std::size_t>(KeyIndex(key))];
        // Read again for each hit, so a handler that reports a collision stops the farther solid
        // hits of the same frame. Triggers still get through.
        if (!OnTriggerLayer(hit) && CollidedOnThisFrame > 0) continue;
        CheckHit(hit);
    }
}

void BaseMovementObject::CheckHit(const engine::RaycastHit& sweepHit) {
    // Works on a copy because the extra sweep length is taken off the distance, while the stored
    // hit stays as the sweep reported it.
    engine::RaycastHit hit = sweepHit;
    hit.distance -= raycastExtraDistance;
    if (hit.distance < 0) {
        Varnel::Log::WriteError(
            this, "Hit something behind the character. Have to reconsider if extra raycast distance can be given behind.");
        return;
    }
    engine::Collider* collider = hit.collider.Get();
    if (!collider) return;
    // The sweep reaches further than the step does; what this step will not touch is left for a
    // later frame.
    if (hit.distance > glm::length(Movement)) return;
    // A collider the character is already inside gives neither enter nor stay. As it is not added
    // to Current either, CheckExit reports an exit if it was touched in the last frame.
    if (Contains(Overlaps, OverlapCount, collider)) return;
    if (Contains(Previous, PreviousCount, collider)) {
        // Listed before the handler runs, so that CheckExit does not take a lasting contact for
        // one that ended.
        if (CurrentCount < MaxRaycastHits) Current[static_cast<std::size_t>(CurrentCount++)] = collider;
        OnStay(hit);
        return;
    }
    if (Contains(Current, CurrentCount, collider)) return;
    if (CurrentCount < MaxRaycastHits) Current[static_cast<std::size_t>(CurrentCount++)] = collider;
    OnEnter(hit);
}

// Works from the lists alone, so contacts also end in a frame whose sweep hit nothing.
void BaseMovementObject::CheckExit() {
    for (int i = 0; i < PreviousCount; ++i) {
        engine::Collider* collider = Previous[static_cast<std::size_t>(i)].Get();
        // A collider destroyed since has nothing left to exit.
        if (!collider || Contains(Current, CurrentCount, collider)) continue;
        OnExit(collider);
    }
}

void BaseMovementObject::CheckSurrounding() {
    // Cleared before the early return, so a missing collider or transform cannot leave old
    // overlaps blocking vertical motion.
    OverlapCount = 0;
    const engine::Collider* c = ActiveCollider.Get();
    const engine::Transform* t = MyTransform.Get();
    if (!c || !t) return;
    const std::span<engine::Ref<engine::Collider>> results(Overlaps);
    switch (c->colliderType()) {
        case engine::ColliderType::Sphere: {
            const auto* sphere = static_cast<const engine::SphereCollider*>(c);
            OverlapCount = engine::Physics::OverlapSphere(t->TransformPoint(sphere->center()), sphere->radius(), results, SurroundMask);
            break;
        }
        case engine::ColliderType::Box: {
            const auto* box = static_cast<const engine::BoxCollider*>(c);
            OverlapCount = engine::Physics::OverlapBox(t->TransformPoint(box->center()), box->size() / 2.0f, results,
                                                       glm::quat(1, 0, 0, 0), SurroundMask);
            break;
        }
        case engine::ColliderType::Capsule: {
            glm::vec3 p0, p1;
            float radius = 0;
            CapsulePoints(p0, p1, radius);
            OverlapCount = engine::Physics::OverlapCapsule(p0, p1, radius, results, SurroundMask);
            break;
        }
    }
}

void BaseMovementObject::DoMovement() {
    // Without movement control nothing is moved and neither distance nor running time is counted.
    if (!HasControl(ControlState, CONTROLSTATE::MovementControl)) return;
    engine::Transform* t = MyTransform.Get();
    if (!t) return;
    LevelManager* level = LevelManager::Instance();
    glm::vec3 position = t->position();

    // Multiplies both counters: 1 while the run counts, 0 while it is held up.
    float f = 1;
    if (level) {
        const float roadAhead = MovementLevelQueries::RoadAhead(*level, position.z);
        RunLoadingScreen& loading = RunContext::Current().LoadingScreen();
        if (!level->RunEnding && MovementLevelQueries::EnergyPaused(*level)) {
            // An energy pause stops the counters only; Movement is still applied below.
            f = 0;
        } else if (roadAhead < level->MinimumDistanceAvailable) {
            // The first frame with too little road raises the screen. Later frames, with the
            // screen already up, take the other branch and ask for more road.
            if (loading.HasLoadingScreen() && !loading.TransparentLoadingScreenVisible()) {
                loading.SetTransparentLoadingScreenVisible(true, Varnel::Base::LoadingScreenReason::NotEnoughDistanceAvailable);
            } else if (loading.HasLoadingScreen() && !level->RunEnding && level->LastBlockPosZ() - position.z < level->MinimumDistanceAvailable &&
                       !level->WaitingToEnterJunctionNoActiveCheck()) {
                // Nothing is queued far enough: push the generation on while the character waits.
                level->PlayerMovedForward(20);
            }
            Movement.z = 0;
            // A stunt in progress keeps its vertical motion, so the character is not frozen in
            // mid-air during the wait.
            if (!MovementLevelQueries::DefaultRunnerStuntInProgress(*level)) Movement.y = 0;
            f = 0;
        } else if (loading.TransparentLoadingScreenVisible()) {
            loading.SetTransparentLoadingScreenVisible(false, Varnel::Base::LoadingScreenReason::NotEnoughDistanceAvailable);
        }
    }

    // Applied before the step is counted, so the distance includes the multiplier.
    Movement *= MovementMultiplier;
    // Keeps a fall from going on without end: with the ground at 0, y stops at -20. Without a
    // level the limit is minus infinity and changes nothing.
    const float floorY = level ? level->CurrentGroundY() - 20.0f : -std::numeric_limits<float>::infinity();
    t->setPosition({position.x + Movement.x, std::max(position.y + Movement.y, floorY), position.z + Movement.z});

    DistanceTravelledCounter += f * Movement.z;
    RunDurationCounter += f * engine::Time::deltaTime();
    if (DistanceTravelledCounter >= 1) {
        // Only whole units are passed on and the rest is carried over: 0.7 plus a step of 0.6
        // makes 1.3, so 1 is counted and 0.3 stays.
        const float whole = std::floor(DistanceTravelledCounter);
        // Must come before CountDistance, which adds the remainder to the stored total and would
        // otherwise count the whole part twice.
        DistanceTravelledCounter -= whole;
        CountDistance(whole);
        if (level) level->PlayerMovedForward(static_cast<std::int32_t>(whole));
    }
    if (RunDurationCounter >= 1) {
        const float whole = std::floor(RunDurationCounter);
        RunDurationCounter -= whole;
        if (Varnel::RuntimeStatisticsBase* stats = RunStatistics())
            stats->AddValue(RUNTIMESTAT::SecondsRunned, static_cast<std::int32_t>(whole));
    }
}

void BaseMovementObject::CountDistance(float whole) {
    Varnel::RuntimeStatisticsBase* stats = RunStatistics();
    const RuntimeStatisticsData* run = RuntimeStatisticsData::ThisRun();
    // Without a run the mode is None and ends in the error branch, so the mission branch can use
    // run without another test.
    const PLAYMODE mode = run ? run->PlayMode : PLAYMODE::None;
    const auto metres = static_cast<std::int32_t>(whole);
    switch (mode) {
        case PLAYMODE::mission:
            if (stats) stats->AddValue(RUNTIMESTAT::MissionDistanceRan, metres);
            if (run->MissionType == Enums::MissionType::Run && stats) {
                // The statistic already includes the metres just added; the carried remainder
                // makes it exact, for example 120 + 0.3.
                const float ran = static_cast<float>(stats->GetValue(RUNTIMESTAT::MissionDistanceRan)) + DistanceTravelledCounter;
                MovementLevelQueries::MissionDistanceRan(ran, run->CurrentMissionIndex);
            }
            break;
        case PLAYMODE::free_run:
            if (stats) stats->AddValue(RUNTIMESTAT::FreeRunDistanceRunned, metres);
            break;
        default: Varnel::Log::WriteError("Unknow PlayMode. Distance not added."); break;
    }
}

// Turns this frame's contacts into the last frame's. It runs even when DoMovement returned early,
// so contacts stay up to date while the character is held. Old entries of Previous beyond the new
// count remain but are not read.
void BaseMovementObject::CleanUp() {
    for (int i = 0; i < CurrentCount; ++i) {
        Previous[static_cast<std::size_t>(i)] = Current[static_cast<std::size_t>(i)];
        Current[static_cast<std::size_t>(i)] = engine::Ref<engine::Collider>();
    }
    PreviousCount = CurrentCount;
    CurrentCount = 0;
}

}  // namespace Brivo
