// The lane queries on the look-ahead grid and the warp to a safe lane when the character is stuck
// before an obstacle it cannot pass.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "core/config/GameConstant.h"
#include "core/logging/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "level/objects/LaneObject.h"
#include "runmodes/PathSliceBuilder.h"
#include "runner/BaseMovementController.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "level/tools/GameUtil.h"

namespace Brivo {

namespace {

// Measures the free road ahead in cells of the PathSliceBuilder grid, and uses it to warp a stuck
// character or to advise on a lane. The grid queries turn a row, a column and a Z into a length,
// with a negative result where a cell offers nothing. MoveToSafeLane compares such lengths around
// the character and hands the chosen cell to WarpToPos. GetSafestLane combines them with physics
// casts, while GetSafeLaneBoxCast and GetCollectablesInFront work from casts alone. They share the
// grid singleton, the active controller and the runner's standing capsule, whose offset and radius
// count as zero when it is missing.
constexpr float kInf = std::numeric_limits<float>::infinity();
// Free road that makes a cell safe at once.
constexpr float kSafeDistance = 20.0f;
// The grid cell of the character is taken this far above its feet.
constexpr float kCellLift = 0.66f;
// The probe lies this far ahead of the standing capsule's front.
constexpr float kProbeAhead = 0.4f;
// Added to the target height for the current cell and for cells in higher rows. Sidesteps within
// the same row keep the height the grid gives them.
constexpr float kWarpLift = 1.0f;
// MoveToSafeContinueSpot passes on its own counter lowered by one, whereas a warp from
// MoveToSafeLane starts with this full value.
constexpr int kWarpSafetyCounter = 100;
// The search goes back one unit per step and begins at step 0, so the furthest Z it tries is 19
// behind the character.
constexpr int kBackSearchSteps = 20;
// A lane counts as free for the autopilot beyond this.
constexpr float kFreeForAdvice = 2.0f;
// Big enough to lift even a blocked lane over the threshold: -1 + 100 gives 99, which beats a lane
// with 60 free.
constexpr float kRampBonus = 100.0f;
// Room for the obstacle and trigger sweeps. Objects beyond the second hit have no influence on the
// advice.
constexpr std::size_t kSweepHits = 2;
// Counts collider hits before duplicates are dropped, so an object with several colliders can use
// up several places.
constexpr std::size_t kCollectableHits = 30;

using FieldType = PathSliceFieldType;
using ForceChange = PathSliceForceChange;

// Remaining length of the slice at posZ when it is good ground there, else -1.
float UsableLength(const LaneSlices& cell, std::int32_t index, float posZ, float minDistanceOnTrigger) {
    // The index must have been checked before: a negative one would turn into a huge unsigned
    // value here.
    const PathSlice& s = cell.Slices[static_cast<std::size_t>(index)];
    // Both ends belong to the slice. At exactly EndZ the result is 0, which callers can tell from
    // the -1 of unusable ground.
    if (s.MyStartPosZ > posZ || s.EndZ() < posZ || s.MyFieldType != FieldType::Good) return -1;
    float left = s.EndZ() - posZ;
    // This only ever raises the length: with a minimum of 1, a trigger slice with 0.3 left counts
    // as 1. A minimum of 0 changes nothing, because left is not negative at this point.
    if (s.ForceChange == ForceChange::Trigger) left = std::max(left, minDistanceOnTrigger);
    return left;
}

std::string Vec(glm::vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

// A candidate cell of a warp: what it measured, where it is and whether it is lifted.
struct Candidate {
    // Starts below every real length, so the first positive value offered to challenge wins.
    float value = -kInf;
    std::int32_t row = 0;
    std::int32_t col = 0;
    bool lift = false;
};

}  // namespace

// --- the grid's distance queries ---

float MainCharacterController::LaneSafeDistanceLeft(int row, int col, float posZ, bool allowSearchBelow, float minDistanceOnTrigger) {
    // The answer is the length of usable road from posZ to the end of its slice, or -1 when there
    // is no grid, no such cell, no slice or no good ground. Callers may therefore ask for
    // neighbours such as col - 1 without checking the borders themselves.
    const PathSliceBuilder* builder = PathSliceBuilder::Instance.Get();
    if (!builder || !PathSliceBuilder::InGrid(row, col)) return -1;
    const LaneSlices& cell = builder->Cell(row, col);
    const std::int32_t i = cell.FindSlice(posZ);
    if (i < 0) return -1;
    const float here = UsableLength(cell, i, posZ, minDistanceOnTrigger);
    // Infinity means that the ground sets no limit. It stays so when the search below is off, when
    // the row is neither 1 nor 2, or when row 0 has no slice at posZ.
    float below = kInf;
    if ((row == 1 || row == 2) && allowSearchBelow) {
        const LaneSlices& ground = builder->Cell(0, col);
        const std::int32_t j = ground.FindSlice(posZ);
        // Blocked ground counts as 0 here, not as -1. A free cell above it then yields 0, while -1
        // remains the sign that the cell itself is unusable.
        if (j >= 0) below = std::max(0.0f, UsableLength(ground, j, posZ, minDistanceOnTrigger));
    }
    // The shorter of the two decides: 30 free in the cell over ground with 12 left gives 12.
    return std::min(here, below);
}

float MainCharacterController::GetSliceDistanceLeft(int row, int col, float posZ, PathSliceFieldType& fieldType,
                                                    PathSliceForceChange& forceChange) const {
    // The outputs are set before the first return, so a caller never reads stale values after a
    // failed query.
    fieldType = FieldType::Bad;
    forceChange = ForceChange::None;
    const PathSliceBuilder* builder = PathSliceBuilder::Instance.Get();
    if (!builder || !PathSliceBuilder::InGrid(row, col)) return -kInf;
    const LaneSlices& cell = builder->Cell(row, col);
    const std::int32_t i = cell.FindSlice(posZ);
    if (i < 0) return -kInf;
    const PathSlice& s = cell.Slices[static_cast<std::size_t>(i)];
    // Unlike LaneSafeDistanceLeft, this reports bad slices too, with their length.
    // MoveToSafeContinueSpot needs that to find out how long an obstacle is that the character
    // could stand on.
    fieldType = s.MyFieldType;
    forceChange = s.ForceChange;
    // Minus infinity stands for "no slice covers posZ", which keeps it apart from a slice that
    // ends exactly here and gives 0.
    return s.MyStartPosZ <= posZ && posZ <= s.EndZ() ? s.EndZ() - posZ : -kInf;
}

int MainCharacterController::GetBestIndex(std::span<const float> arr, float& bestValue) {
    // On a tie the lowest index wins, since a later value must be strictly greater: {5, 9, 9}
    // gives 1. An empty span gives -1, which must not be used as a column.
    bestValue = -kInf;
    if (arr.empty()) return -1;
    int best = 0;
    bestValue = arr[0];
    for (std::size_t i = 1; i < arr.size(); ++i)
        if (arr[i] > bestValue) {
            bestValue = arr[i];
            best = static_cast<int>(i);
        }
    return best;
}

// --- the warp to a safe lane ---

void MainCharacterController::MoveToSafeLane(bool allowMoveForward, bool allowDoubleLaneChange) {
    const LevelManager* level = LevelManager::Instance();
    const PathSliceBuilder* builder = PathSliceBuilder::Instance.Get();
    // Without the grid there is nothing to measure the road by.
    if (!level || !builder) return;
    // The two wall-run modes are left alone, and so is a running lane or height change, which a
    // warp would cut across.
    if (level->CurrentGameMode == Enums::GameMode::WallRun || level->CurrentGameMode == Enums::GameMode::WallRunMidWall) return;
    if (IsLaneHeightChangeOngoing()) return;

    const glm::vec3 p = transform()->position();
    const GeneralRunner* runner = generalRunner.Get();
    const engine::CapsuleCollider* stand = runner ? runner->StandCollider.Get() : nullptr;
    // Roads are measured from just ahead of the capsule's front, not from the feet, so that the
    // obstacle the character is pressed against counts.
    const float probeZ = p.z + (stand ? stand->center().z + stand->radius() : 0.0f) + kProbeAhead;
    std::int32_t row = 1;
    std::int32_t col = 1;
    builder->GetRowColFromWorldPos(p.x, p.y + kCellLift, p.z, row, col);

    const auto measure = [&](std::int32_t r, std::int32_t c, bool below, float onTrigger) {
        return LaneSafeDistanceLeft(r, c, probeZ, below, onTrigger);
    };
    // The side lanes ask for at least 1 on a trigger slice, while up and current take the bare
    // remainder. Near the end of a trigger slice a side lane can so outrank the present cell.
    const float left = measure(row, col - 1, true, 1);
    const float right = measure(row, col + 1, true, 1);
    const float up = measure(row + 1, col, true, 0);
    const float current = measure(row, col, true, 0);

    const auto warpTo = [&](const Candidate& c) {
        // The target uses the character's own Z, although the length was measured from probeZ. The
        // warp changes lane or height but does not advance along the track.
        glm::vec3 target = PathSliceBuilder::WorldPositionFromRowCol(c.row, c.col, p.z);
        if (c.lift) target.y += kWarpLift;
        WarpToPos(target, c.row, c.col, kWarpSafetyCounter);
    };

    // A cell with the whole safe distance free is taken at once.
    if (current >= kSafeDistance) return warpTo({current, row, col, true});
    // When both sides qualify, the longer one wins and a tie goes right.
    if (left >= kSafeDistance && right >= kSafeDistance)
        return left > right ? warpTo({left, row, col - 1, false}) : warpTo({right, row, col + 1, false});
    if (left >= kSafeDistance) return warpTo({left, row, col - 1, false});
    if (right >= kSafeDistance) return warpTo({right, row, col + 1, false});
    if (up >= kSafeDistance) return warpTo({up, row + 1, col, true});

    // No cell has the full distance, so from here on the longest positive one is wanted.
    Candidate best;
    bool found = false;
    const auto challenge = [&](float value, std::int32_t r, std::int32_t c, bool lift) {
        // A challenger must be strictly longer, so the order of the calls settles ties: with left
        // 8, right 8 and up 8, left stays. Values of 0 and -1 never count as found.
        if (value > best.value && value > 0) {
            best = {value, r, c, lift};
            found = true;
        }
    };
    challenge(left, row, col - 1, false);
    challenge(right, row, col + 1, false);
    // Lanes two columns away enter this comparison only. They get no early warp of their own, even
    // with the whole safe distance free.
    if (allowDoubleLaneChange) {
        challenge(measure(row, col - 2, true, 0), row, col - 2, false);
        challenge(measure(row, col + 2, true, 0), row, col + 2, false);
    }
    challenge(up, row + 1, col, true);
    challenge(current, row, col, true);
    // With allowMoveForward set, a partial result is not accepted yet. It stays in best and has to
    // hold its own against the higher cells measured next.
    if (found && !allowMoveForward) return warpTo(best);

    // These cells are measured without the ground row, so a blocked row 0 does not shorten the
    // road above it.
    const float upLeft = measure(row + 1, col - 1, false, 0);
    const float upRight = measure(row + 1, col + 1, false, 0);
    const float upUp = measure(row + 2, col, false, 0);
    const float upUpUp = measure(row + 3, col, false, 0);
    if (upLeft >= kSafeDistance && upRight >= kSafeDistance)
        return upLeft > upRight ? warpTo({upLeft, row + 1, col - 1, true}) : warpTo({upRight, row + 1, col + 1, true});
    if (upLeft >= kSafeDistance) return warpTo({upLeft, row + 1, col - 1, true});
    if (upRight >= kSafeDistance) return warpTo({upRight, row + 1, col + 1, true});
    if (upUp >= kSafeDistance) return warpTo({upUp, row + 2, col, true});
    if (upUpUp >= kSafeDistance) return warpTo({upUpUp, row + 3, col, true});
    // best still holds the earlier partial result, if there was one. A higher cell replaces it
    // only by being longer: 9 found before stays ahead of 7 here.
    challenge(upLeft, row + 1, col - 1, true);
    challenge(upRight, row + 1, col + 1, true);
    challenge(upUp, row + 2, col, true);
    challenge(upUpUp, row + 3, col, true);
    if (found) return warpTo(best);

    // Nothing ahead: a free side lane a little behind the character.
    float leftOk = -1;
    float rightOk = -1;
    float z = p.z;
    for (int step = 0; step < kBackSearchSteps; ++step) {
        // Step 0 tests the character's own Z rather than the probe ahead of it. The first step
        // with any free lane ends the search, which keeps the way back short.
        z = p.z - static_cast<float>(step);
        leftOk = LaneSafeDistanceLeft(1, col - 1, z, true, 1);
        const float leftLeft = LaneSafeDistanceLeft(1, col - 2, z, true, 1);
        rightOk = LaneSafeDistanceLeft(1, col + 1, z, true, 1);
        const float rightRight = LaneSafeDistanceLeft(1, col + 2, z, true, 1);
        challenge(leftOk, row, col - 1, false);
        challenge(leftLeft, row, col - 2, false);
        challenge(rightOk, row, col + 1, false);
        challenge(rightRight, row, col + 2, false);
        if (found) {
            // Unlike warpTo, this uses the Z of the current step, so the character really is set
            // back along the track.
            WarpToPos(PathSliceBuilder::WorldPositionFromRowCol(row, best.col, z), row, best.col, kWarpSafetyCounter);
            return;
        }
    }
    // Nothing was usable and the character stays where it is. leftOk, rightOk and the Z in the
    // position come from the last backward step, while the other lengths belong to the probe
    // ahead.
    Varnel::Log::WriteError(fmt::format("No safe lane found from rowOrig {} colOrig {} row {} col {} leftOk {} rightOk {} upOk {} upLeftOk {} "
                                        "upRightOk {} upUpOk {} upUpUpOk {} pos {}",
                                        row, col, row, col, leftOk, rightOk, up, upLeft, upRight, upUp, upUpUp, Vec({p.x, p.y, z})));
}

// --- lane advice ---

engine::RaycastHit MainCharacterController::RaycastObjectInLane(::Enums::LANE lane, glm::vec3 pos, float distance) const {
    const GeneralRunner* runner = generalRunner.Get();
    const engine::CapsuleCollider* stand = runner ? runner->StandCollider.Get() : nullptr;
    const glm::vec3 centre = stand ? stand->center() : glm::vec3(0.0f);
    const float radius = stand ? stand->radius() : 0.0f;
    // X comes from the lane and not from pos, so a caller can look along a lane the character is
    // not in.
    const glm::vec3 start(LevelManager::GetLaneXPos(lane, 1), pos.y + radius + centre.y, pos.z + centre.z);
    engine::RaycastHit hit;
    // A miss gives an empty hit, and the callers recognise it by its missing transform.
    if (!engine::Physics::Linecast(start, start + glm::vec3(0, 0, distance), hit, static_cast<engine::LayerMask>(GameConstant::LayerMask_Ground)))
        return {};
    return hit;
}

MainCharacterController::SafeLane MainCharacterController::GetSafestLane(engine::Transform* transformObj, ::Enums::LANE currentLane,
                                                                         float minDistance) {
    // This is also the answer when the transform, the grid or the controller is missing: stay in
    // the lane and do nothing.
    SafeLane answer(currentLane, false, false, false);
    const PathSliceBuilder* builder = PathSliceBuilder::Instance.Get();
    const BaseMovementController* active = ActiveController.Get();
    if (!transformObj || !builder || !active) return answer;
    const glm::vec3 p = transformObj->position();
    const GeneralRunner* runner = generalRunner.Get();
    const engine::CapsuleCollider* stand = runner ? runner->StandCollider.Get() : nullptr;
    const glm::vec3 centre = stand ? stand->center() : glm::vec3(0.0f);
    const float radius = stand ? stand->radius() : 0.0f;
    const float probeZ = p.z + centre.z + radius + kProbeAhead;
    std::int32_t row = 1;
    std::int32_t col = 1;
    builder->GetRowColFromWorldPos(p.x, p.y + kCellLift, p.z, row, col);
    float left = LaneSafeDistanceLeft(row, col - 1, probeZ, true, 0);
    float right = LaneSafeDistanceLeft(row, col + 1, probeZ, true, 0);
    float cur = LaneSafeDistanceLeft(row, col, probeZ, true, 0);
    const float up = LaneSafeDistanceLeft(row + 1, col, probeZ, true, 0);

    // What the next frame's movement would run into beside the character.
    const float laneWidth = LevelManager::LaneWidth();
    const glm::vec3 movement = active->Movement;
    const float length = glm::length(movement);
    // A character at rest gets a zero direction, since dividing by a length near zero would yield
    // useless numbers.
    const glm::vec3 direction = length > 1e-5f ? movement / length : glm::vec3(0.0f);
    std::array<engine::RaycastHit, kSweepHits> hits;
    const auto sweepMask = static_cast<engine::LayerMask>(GameConstant::LayerMask_Obstacle | GameConstant::LayerMask_Trigger);
    const int count = engine::Physics::BoxCastAll(p + centre, glm::vec3(2 * radius + laneWidth, 4 * radius, 2 * radius), direction, hits,
                                                  glm::quat(1, 0, 0, 0), length, sweepMask, engine::QueryTriggers::Collide);
    if (count > 0) {
        if (currentLane != ::Enums::LANE::Middle) {
            cur = -1;
        } else {
            // From the middle lane each hit closes the side it lies on. One at exactly the
            // character's X counts as right.
            for (int i = 0; i < count; ++i) {
                const engine::Transform* t = hits[static_cast<std::size_t>(i)].transform();
                if (!t) continue;
                (t->position().x < p.x ? left : right) = -1;
            }
        }
    }

    // Returns a reference, so that the ramp bonus below changes left, right or cur itself.
    const auto valueOf = [&](::Enums::LANE lane) -> float& {
        return lane == ::Enums::LANE::Left ? left : (lane == ::Enums::LANE::Right ? right : cur);
    };
    const auto isRamp = [](const engine::RaycastHit& hit) {
        const engine::Transform* t = hit.transform();
        return t && t->gameObject()->layer() == GameConstant::layer_Ramp;
    };
    const LaneObject* obstacle = nullptr;
    // The look ahead covers twice minDistance. If it hits nothing, no lane is given a ramp bonus
    // and no obstacle is considered.
    const engine::RaycastHit ahead = RaycastObjectInLane(currentLane, p, 2 * minDistance);
    if (const engine::Transform* t = ahead.transform()) {
        obstacle = t->gameObject()->GetComponentInParent<LaneObject>(true);
        // A ramp ahead is a way on, not an obstacle.
        if (isRamp(ahead)) {
            valueOf(currentLane) += kRampBonus;
        } else {
            for (const ::Enums::LANE lane : {::Enums::LANE::Left, ::Enums::LANE::Right, ::Enums::LANE::Middle})
                if (isRamp(RaycastObjectInLane(lane, p, 2 * minDistance))) valueOf(lane) += kRampBonus;
        }
    }
    // This has to follow the ramp bonus: a right lane raised from 15 to 115 is still closed for a
    // character on the left.
    if (currentLane == ::Enums::LANE::Left) right = -1;
    if (currentLane == ::Enums::LANE::Right) left = -1;

    // A lane needs more than kFreeForAdvice and must beat both others strictly. If none does,
    // answer.lane keeps the current lane and an action is chosen instead, with a hole in the
    // obstacle checked before its type.
    if (left > kFreeForAdvice && left > cur && left > right) answer.lane = ::Enums::LANE::Left;
    else if (right > kFreeForAdvice && right > cur && right > left) answer.lane = ::Enums::LANE::Right;
    // The own lane is the one the character is in; naming the middle here would send it inwards
    // from an outer lane.
    else if (cur > kFreeForAdvice && cur > right && cur > left) answer.lane = currentLane;
    else if (obstacle && obstacle->HoleSize != HOLESIZE::NoHole) answer.needToSlide = true;
    else if (obstacle && obstacle->ObjectType == Enums::LaneObjectType::Obstacle_H1) answer.needToJump = true;
    else if (up <= kFreeForAdvice) answer.needToJump = true;
    else answer.needToSlide = true;
    return answer;
}

MainCharacterController::SafeLane MainCharacterController::GetSafeLaneBoxCast(float checkDistance) {
    SafeLane answers[3] = {SafeLane(::Enums::LANE::Left, false, false, false), SafeLane(::Enums::LANE::Middle, false, false, false),
                           SafeLane(::Enums::LANE::Right, false, false, false)};
    const BaseMovementController* active = ActiveController.Get();
    if (!active) return answers[1];
    const glm::vec3 p = transform()->position();
    const GeneralRunner* runner = generalRunner.Get();
    const engine::CapsuleCollider* stand = runner ? runner->StandCollider.Get() : nullptr;
    const glm::vec3 centre = stand ? stand->center() : glm::vec3(0.0f);
    const float radius = stand ? stand->radius() : 0.0f;
    const float probeZ = p.z + centre.z + radius + kProbeAhead;
    const float length = glm::length(active->Movement);
    // A resting character is swept straight ahead. The sweep runs over checkDistance here, not
    // over the length of one movement as in GetSafestLane.
    const glm::vec3 direction = length > 1e-5f ? active->Movement / length : glm::vec3(0, 0, 1);
    std::array<engine::RaycastHit, kSweepHits> hits;
    const auto mask = static_cast<engine::LayerMask>(GameConstant::LayerMask_Obstacle | GameConstant::LayerMask_Trigger);
    const int count = engine::Physics::BoxCastAll(glm::vec3(p.x + centre.x, p.y + centre.y, probeZ),
                                                  glm::vec3(2 * radius + LevelManager::LaneWidth(), 4 * radius, 2 * radius), direction, hits,
                                                  glm::quat(1, 0, 0, 0), checkDistance, mask, engine::QueryTriggers::Collide);
    for (int i = 0; i < count; ++i) {
        const engine::Collider* collider = hits[static_cast<std::size_t>(i)].collider.Get();
        const LaneObject* object = GameUtil::GetLaneObjectFromCollider(collider);
        if (!object) continue;
        const glm::vec3 at = object->transform()->position();
        // The lane follows from the sign of the object's world X, so only an object at exactly 0
        // counts as middle. Several hits in one lane add up in the same answer.
        SafeLane& side = answers[at.x < 0 ? 0 : (at.x > 0 ? 2 : 1)];
        const bool ramp = collider->gameObject()->layer() == GameConstant::layer_Ramp;
        if (object->ObjectType == Enums::LaneObjectType::Obstacle_H1) {
            side.needToJump = true;
        } else if (object->HoleSize != HOLESIZE::NoHole || ramp) {
            const float heightDifference = std::abs(at.y - p.y);
            if (heightDifference < 0.1f) side.needToJump = true;
            else if (heightDifference > 0.1f) side.needToSlide = true;
        } else {
            side.isBad = true;
        }
    }
    // The order of preference is middle, right, left. A lane that needs a jump or a slide is still
    // not bad, and left is returned even when all three are, so the caller has to look at isBad.
    if (!answers[1].isBad) return answers[1];
    if (!answers[2].isBad) return answers[2];
    return answers[0];
}

std::vector<LaneObject*> MainCharacterController::GetCollectablesInFront(float range) {
    std::vector<LaneObject*> found;
    const BaseMovementController* active = ActiveController.Get();
    if (!active) return found;
    const glm::vec3 centre = active->GetCenterInWorld();
    const float laneWidth = LevelManager::LaneWidth();
    std::array<engine::RaycastHit, kCollectableHits> hits;
    const int count = engine::Physics::BoxCastAll(glm::vec3(LevelManager::GetLaneXPos(::Enums::LANE::Middle, 1), centre.y, centre.z + range / 2),
                                                  glm::vec3(4 * laneWidth, 8 * laneWidth, range), glm::vec3(0, 0, 1), hits, glm::quat(1, 0, 0, 0),
                                                  range, static_cast<engine::LayerMask>(GameConstant::LayerMask_Collectable),
                                                  engine::QueryTriggers::Collide);
    found.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const engine::Transform* t = hits[static_cast<std::size_t>(i)].transform();
        LaneObject* object = t ? t->gameObject()->GetComponentInParent<LaneObject>(true) : nullptr;
        // Hits without a LaneObject are skipped, as are objects switched off themselves or through
        // a parent.
        if (!object || !object->gameObject()->activeSelf() || !object->gameObject()->activeInHierarchy()) continue;
        // One object can be hit through several colliders but is listed once. The list holds plain
        // pointers to scene objects, which the caller does not own.
        if (std::find(found.begin(), found.end(), object) == found.end()) found.push_back(object);
    }
    return found;
}

}  // namespace Brivo
