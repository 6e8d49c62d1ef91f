/*
 * Casts rays along the road ahead and turns the hits into free (Good) and blocked (Bad) slices for
 * each cell of a row and column grid. Advance spreads the work over time: each tick lets TryStep
 * cast at most one ray for the cell under the cursor. SortRaycastHits turns the hits into entry
 * and exit positions in ListEntryExit, and ClassifyEntries cuts slices from that list and empties
 * it. The hit buffer and the list are shared by the cells, so one step must finish before the next
 * begins. A reset only marks the cells; each is rebuilt on its next TryStep.
 */
#include "runmodes/PathSliceBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/config/GameConstant.h"
#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/building/LevelTrigger.h"
#include "runner/BaseMovementController.h"
#include "runner/MainCharacterController.h"

namespace Brivo {

namespace {

// One cell is tried per tick, so this allows at most 30 tries a second at normal speed.
constexpr float kBaseTick = 1.0f / 30.0f;
// A cell is not cast with less road than this before its limit.
constexpr float kMinRay = 10.0f;
// The far limit trails the end of the activated track by this much.
constexpr float kFarLimitBehindActivated = 40.0f;
// Positions here are sums of floats, so ends that should meet may differ slightly; without this
// slack, hair-thin slices would appear between them.
constexpr float kEpsilonZ = 0.01f;
// A collider reaching this close to the ray's end is taken to reach past it.
constexpr float kReachesRayEnd = 0.25f;
constexpr float kRampLengthPerSize = 2.0f * 1.41f;

std::string Vec(glm::vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

// The collider's extent in world metres; a non-box collider by its bounds.
glm::vec3 WorldSize(const engine::Collider& collider) {
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        const engine::Transform* t = collider.transform();
        // The absolute value keeps a mirrored object from getting a negative size: size (1, 2, 3)
        // at scale (-2, 1, 1) gives (2, 2, 3).
        return box->size() * (t ? glm::abs(t->lossyScale()) : glm::vec3(1.0f));
    }
    const auto bounds = collider.bounds();
    return bounds.size();
}

}  // namespace

void to_json(nlohmann::json& j, const PathSliceBuilder::LaneInfo& info) {
    j = nlohmann::json{{"Offset", {info.Offset.x, info.Offset.y}},
                       {"Row", info.Row},
                       {"Col", info.Col},
                       {"DefaultFieldType", static_cast<int>(info.DefaultFieldType)},
                       {"DefaultGroundType", static_cast<int>(info.DefaultGroundType)}};
}

// Each key is optional, and a missing one leaves the value already in info. An Offset that is
// present must hold two numbers, as at() throws on a shorter array.
void from_json(const nlohmann::json& j, PathSliceBuilder::LaneInfo& info) {
    if (const auto it = j.find("Offset"); it != j.end()) info.Offset = glm::vec2(it->at(0).get<float>(), it->at(1).get<float>());
    info.Row = j.value("Row", info.Row);
    info.Col = j.value("Col", info.Col);
    info.DefaultFieldType = static_cast<PathSliceFieldType>(j.value("DefaultFieldType", static_cast<int>(info.DefaultFieldType)));
    info.DefaultGroundType = static_cast<PathSliceGroundType>(j.value("DefaultGroundType", static_cast<int>(info.DefaultGroundType)));
}

// A hit adds at most one entry and the list is emptied after use, so it need not grow while the
// game runs.
PathSliceBuilder::PathSliceBuilder() { ListEntryExit.reserve(RaycastBufferSize); }

void PathSliceBuilder::Register() {
    using B = PathSliceBuilder;
    engine::RegisterComponent<PathSliceBuilder>("PathSliceBuilder")
        .Field("MaxDistanceAfterTarget", &B::MaxDistanceAfterTarget)
        .Field("RayDistance", &B::RayDistance)
        .Field("MinSpaceForGoodSlice", &B::MinSpaceForGoodSlice)
        .Field("UseOnlyRow", &B::UseOnlyRow)
        .Field("UseOnlyCol", &B::UseOnlyCol)
        .Field("LaneInfos", &B::LaneInfos);
}

void PathSliceBuilder::Awake() {
    Instance = this;
    // The cell of a height is the first row above it, so the rows must be authored bottom up.
    for (std::int32_t r = 1; r < CountRows; ++r) {
        // Only column 0 is compared, the same column GetRowColFromWorldPos searches. Equal heights
        // count as an error too: 0.5, 1.5, 1.5 is reported at row 2.
        if (LaneInfos[static_cast<std::size_t>(r * CountCols)].Offset.y > LaneInfos[static_cast<std::size_t>((r - 1) * CountCols)].Offset.y)
            continue;
        Varnel::Log::WriteError("PathSliceBuilder - row heights of column 0 do not ascend at row " + std::to_string(r));
        break;
    }
}

void PathSliceBuilder::Start() {
    if (const engine::Camera* camera = engine::Camera::main()) FollowTargetZ = camera->transform();
    // Must be set before the reset below, which copies LimitNearZ into each cell as its starting
    // point.
    if (const engine::Transform* target = FollowTargetZ.Get()) LimitNearZ = target->position().z;
    const LevelManager* level = LevelManager::Instance();
    ResetToNewYHeight(level ? level->CurrentGroundY() : 0.0f);
}

void PathSliceBuilder::OnDestroy() {
    // A builder that woke up later has taken over Instance, and destroying the older one must not
    // clear it.
    if (Instance.Get() == this) Instance = nullptr;
}

void PathSliceBuilder::Update() {
    // Stays at normal speed if the level, the character or its active controller is not there.
    float speedMultiplier = 1.0f;
    if (const LevelManager* level = LevelManager::Instance())
        if (const MainCharacterController* player = level->MainCharacterController.Get())
            if (const BaseMovementController* active = player->ActiveController.Get()) speedMultiplier = active->SpeedModifiedMult();
    Advance(engine::Time::deltaTime(), speedMultiplier);
}

void PathSliceBuilder::Advance(float deltaTime, float speedMultiplier) {
    // The frame that uses up the delay is still skipped whole, and time spent waiting is not added
    // to the accumulator.
    if (DelaySeconds > 0) {
        DelaySeconds -= deltaTime;
        return;
    }
    DeltaTimeAccumulated += deltaTime;
    // A multiplier that is not positive would make the tick endless or negative.
    const float tick = speedMultiplier > 0 ? std::min(kBaseTick / speedMultiplier, kBaseTick) : kBaseTick;
    // Time left over carries into the next frame: 0.08 seconds at normal speed make two ticks and
    // leave about 0.013. A multiplier of 2 halves the tick to 1/60, while one of 0.5 keeps it at
    // 1/30, so a slow runner does not slow the building.
    while (DeltaTimeAccumulated >= tick) {
        DeltaTimeAccumulated -= tick;
        // Once set, the flag stays set until the next reset, so after the first ray the cursor
        // moves on even from a cell that could not be cast.
        somethingDone |= TryStep(CurrentRow, CurrentCol);
        // Until the first ray after a reset the cursor waits on its cell.
        CurrentRow += somethingDone;
        // The cursor climbs through the rows of one column before it goes to the next, so a row is
        // tried after the one beneath it, which it depends on.
        if (CurrentRow < CountRows) continue;
        CurrentRow = 0;
        if (++CurrentCol < CountCols) continue;
        CurrentCol = 0;
        // Reached only after a full sweep of the grid, so LimitNearZ does not change partway
        // through one. NaN means that no override is set.
        if (!std::isnan(FollowTargetZOverride)) {
            LimitNearZ = FollowTargetZOverride;
            continue;
        }
        // The running camera may come up after the level scene.
        if (!FollowTargetZ)
            if (const engine::Camera* camera = engine::Camera::main()) FollowTargetZ = camera->transform();
        if (const engine::Transform* target = FollowTargetZ.Get()) LimitNearZ = target->position().z;
    }
}

float PathSliceBuilder::LimitFarZ() const {
    const LevelManager* level = LevelManager::Instance();
    // Minus infinity without a level leaves no road available, so TryStep casts nothing. With
    // track activated up to z 200 the limit is 160.
    return level ? level->zPosFarActivated - kFarLimitBehindActivated : -std::numeric_limits<float>::infinity();
}

void PathSliceBuilder::ResetToNewYHeight(float posY) {
    YOffset = posY;
    CurrentRow = 0;
    CurrentCol = 0;
    // Holds the cursor on the first cell until a ray has been cast there again.
    somethingDone = 0;
    noSliceBelowErrorPrinted = 0;
    for (auto& row : MyLaneSlices)
        for (LaneSlices& cell : row) {
            // With all rows at the same z, a row above the lowest has no road available until the
            // row beneath it has moved ahead.
            cell.CurrentPos.z = LimitNearZ;
            cell.NearZ = LimitNearZ;
            cell.NeedReset = 1;
        }
}

void PathSliceBuilder::ResetToNewYHeightAndZPos(float posY, float posZ) {
    // Comes first because the reset reads LimitNearZ for its starting positions.
    LimitNearZ = posZ;
    ResetToNewYHeight(posY);
}

void PathSliceBuilder::GetRowColFromWorldPos(float x, float y, float, std::int32_t& row, std::int32_t& col) const {
    const float laneWidth = LevelManager::LaneWidth();
    // With a lane width of 2, x from -1 to 1 is the middle column, both borders included; -1.5
    // gives column 0 and 1.2 gives column 2.
    col = x < -laneWidth / 2 ? 0 : (x > laneWidth / 2 ? 2 : 1);
    const LevelManager* level = LevelManager::Instance();
    const float ground = level ? level->CurrentGroundY() : 0.0f;
    // The answer when no row lies above y.
    row = 1;
    for (std::int32_t r = 0; r < CountRows; ++r) {
        // Takes the lowest row whose height is above y. With ground at 0 and row heights 1, 3 and
        // 5, a y of 4 gives row 2 and a y of exactly 3 does too.
        if (ground + LaneInfos[static_cast<std::size_t>(r * CountCols)].Offset.y > y) {
            row = r;
            return;
        }
    }
}

glm::vec3 PathSliceBuilder::WorldPositionFromRowCol(std::int32_t row, std::int32_t col, float z) {
    const LevelManager* level = LevelManager::Instance();
    const float ground = level ? level->CurrentGroundY() : 0.0f;
    // Rows 0 to 2 all come out one layer above the ground, row 3 two layers, and so on upwards.
    const float layers = row < 2 ? 1.0f : static_cast<float>(row - 1);
    return {static_cast<float>(col - 1) * LevelManager::LaneWidth(), ground + layers * LevelManager::LayerHeight(), z};
}

void PathSliceBuilder::InitSlices(std::int32_t row, std::int32_t col) {
    const LaneInfo& info = LaneInfos[static_cast<std::size_t>(Array2dTo1d(row, col, CountCols))];
    Cell(row, col).Init(row, col, info.DefaultFieldType, info.DefaultGroundType);
}

// Returns 1 when a ray was cast and 0 when the cell has to wait, which Advance uses to hold or
// move its cursor.
std::int32_t PathSliceBuilder::TryStep(std::int32_t row, std::int32_t col) {
    LaneSlices& cell = Cell(row, col);
    const float startZ = cell.CurrentPos.z;
    // Happens even if no ray follows, so a cell's old slices are gone after its first try, not
    // after its first cast.
    if (cell.NeedReset == 1) {
        cell.NeedReset = 0;
        InitSlices(row, col);
    }
    float available = LimitFarZ() - startZ;
    // No row runs ahead of the row beneath it: its rays are measured against that row's slices.
    if (row > 0) available = std::min(available, Cell(row - 1, col).CurrentPos.z - startZ);
    // Written as a negation so that a NaN is turned away as well. A cell at z 155 with its limit
    // at 160 has only 5 of the required 10 and waits.
    if (!(available >= kMinRay)) return 0;
    if (row > 0 && Cell(row - 1, col).FindSlice(startZ) < 0) {
        // Lets two messages through after each reset, since a waiting cell would otherwise repeat
        // the error on every try.
        if (noSliceBelowErrorPrinted <= 1) {
            ++noSliceBelowErrorPrinted;
            Varnel::Log::WriteError(fmt::format("PathSliceBuilder - No slice below. posZ {} posY {:.1f} row {} col {}", startZ, YOffset, row, col));
        }
        return 0;
    }

    // With a RayDistance of 50 and 30 available, the ray is 30 long and never passes the limit or
    // the row beneath.
    const float distance = std::min(RayDistance, available);
    const FieldType openType = cell.Open().MyFieldType;
    const LaneInfo& info = LaneInfos[static_cast<std::size_t>(Array2dTo1d(row, col, CountCols))];
    const glm::vec3 origin(info.Offset.x + cell.CurrentPos.x, info.Offset.y + YOffset + cell.CurrentPos.y, startZ);
    const auto mask = static_cast<engine::LayerMask>(GameConstant::LayerMask_Ground | GameConstant::LayerMask_Trigger);
    const int count = engine::Physics::RaycastAll(origin, glm::vec3(0, 0, 1), RaycastResults, distance, mask, engine::QueryTriggers::Collide);
    if (count >= static_cast<int>(RaycastBufferSize))
        Varnel::Log::WriteError("PathSliceBuilder - RaycastResults array not big enough. Start pos " + Vec(origin));

    if (count > 0) SortRaycastHits(count, ListEntryExit, row, col, startZ, distance);
    // Tests the list and not the count, because hits on ignored triggers or on lost colliders
    // leave no entry.
    if (!ListEntryExit.empty()) {
        ClassifyEntries(cell, row, col, startZ, distance);
    } else {
        const float rayEnd = startZ + distance;
        if (openType != FieldType::Good) {
            // A ray that starts inside a long obstacle does not see it: the blocked slice already
            // reaches its exit, and only road beyond that is free.
            if (cell.FarZ < rayEnd - kEpsilonZ) {
                // The type passed to EndSlice is that of the slice that opens next. With the
                // blocked slice reaching 130 and a ray from 100 to 150, the road is free from 130
                // on; if it reaches 160, nothing changes.
                cell.EndSlice(FieldType::Good, cell.FarZ, ForceChange::None, *this);
                cell.GrowCurrentSlice(rayEnd);
            }
        } else {
            cell.GrowCurrentSlice(rayEnd);
        }
    }
    // Moves by exactly the length cast, so the next ray starts where this one ended and leaves no
    // gap.
    cell.CurrentPos.z += distance;
    return 1;
}

void PathSliceBuilder::SortRaycastHits(std::int32_t countHit, std::vector<RaycastHitEntryExit>& outList, std::int32_t row,
                                       std::int32_t col, float startZ, float distanceAvailable) {
    LaneSlices& cell = Cell(row, col);
    for (std::int32_t i = 0; i < countHit; ++i) {
        const engine::RaycastHit& hit = RaycastResults[static_cast<std::size_t>(i)];
        const engine::Collider* collider = hit.collider.Get();
        if (!collider) continue;
        const engine::SceneObject* object = collider->gameObject();
        const int layer = object->layer();
        const float entry = hit.point.z;
        // This exit, one unit past the entry, stands for a hit on an unknown layer, which is
        // logged below but still blocks the road.
        RaycastHitEntryExit e{entry, entry + 1.0f, ForceChange::None};
        if (layer == GameConstant::layer_Ramp) {
            const glm::vec3 size = WorldSize(*collider);
            // The thinnest side decides the length: a ramp collider of size (3, 2, 6) counts as 2
            // * 2.82 = 5.64 long.
            e.ExitZ = entry + kRampLengthPerSize * std::min({size.x, size.y, size.z});
            e.ForceChange = ForceChange::Up;
        } else if (layer == GameConstant::layer_Obstacle || layer == GameConstant::layer_Trigger) {
            if (layer == GameConstant::layer_Trigger) {
                const LevelTrigger* trigger = object->GetComponent<LevelTrigger>();
                // A trigger without a LevelTrigger component is not skipped and counts as an
                // obstacle.
                if (trigger && trigger->sliceBuilderIgnore) continue;
                e.ForceChange = ForceChange::Trigger;
            }
            e.ExitZ = entry + WorldSize(*collider).z;
        } else {
            Varnel::Log::WriteError("PathSliceBuilder - Unhandled layer " + std::to_string(layer) + " path " +
                                    Varnel::Tools::getFullPath(object) + " pos " + Vec(object->transform()->position()));
        }
        // On a ray of 50 from z 100, an obstacle ending at 149.8 is 49.8 along, past the mark of
        // 49.75, and widens the window. The window stays with the cell, so ClassifyEntries can
        // recognise the same collider on later rays.
        if (e.ExitZ - startZ >= distanceAvailable - kReachesRayEnd) {
            cell.InsideColliderUntilZ = std::max(cell.InsideColliderUntilZ, e.ExitZ);
            cell.InsideColliderAfterZ = std::max(cell.InsideColliderAfterZ, e.EntryZ);
        }
        outList.push_back(e);
    }
    // Hits are not relied on to arrive in order, while ClassifyEntries walks them from near to far
    // and reads the front and back of the list.
    std::sort(outList.begin(), outList.end(), [](const RaycastHitEntryExit& a, const RaycastHitEntryExit& b) { return a.EntryZ < b.EntryZ; });
}

// Needs a sorted list with at least one entry. Throughout, end is how far the blocked stretch seen
// so far reaches.
void PathSliceBuilder::ClassifyEntries(LaneSlices& cell, std::int32_t row, std::int32_t col, float startZ, float distance) {
    FieldType type = cell.Open().MyFieldType;
    const float rayEnd = startZ + distance;
    float end = ListEntryExit.front().ExitZ;
    bool windowHandled = false;

    const auto general = [&](const RaycastHitEntryExit& e) {
        const bool insideWindow = e.ExitZ <= cell.InsideColliderUntilZ + kEpsilonZ && e.EntryZ >= cell.InsideColliderAfterZ - kEpsilonZ;
        if (insideWindow) {
            if (type == FieldType::Bad) {
                // Open road between the last obstacle and the window gets its own free slice
                // before the blocked one starts.
                if (end < cell.InsideColliderAfterZ - kEpsilonZ) {
                    cell.EndSlice(FieldType::Good, end, ForceChange::None, *this);
                    cell.EndSlice(FieldType::Bad, e.EntryZ, e.ForceChange, *this);
                }
                cell.GrowCurrentSlice(cell.InsideColliderUntilZ);
                end = cell.InsideColliderUntilZ;
            } else {
                Varnel::Log::WriteError(fmt::format("PathSliceBuilder - Should not be handling FieldType.Good. Row {} col {} entryZ {} exitZ {}", row,
                                                    col, e.EntryZ, e.ExitZ));
            }
            windowHandled = true;
            return;
        }
        // Closes the blocked slice at its end and opens a free one up to the next obstacle. With
        // end at 110 and an obstacle from 120 to 125, 110 to 120 is free, 120 to 125 is blocked,
        // and end becomes 125.
        cell.EndSlice(FieldType::Good, end, e.ForceChange, *this);
        cell.EndSlice(FieldType::Bad, e.EntryZ, e.ForceChange, *this);
        // Grown at once, so a blocked slice that is left open at the ray's end already covers
        // its obstacle.
        cell.GrowCurrentSlice(e.ExitZ);
        end = e.ExitZ;
    };

    const RaycastHitEntryExit& first = ListEntryExit.front();
    if (type == FieldType::Good) {
        cell.EndSlice(FieldType::Bad, first.EntryZ, first.ForceChange, *this);
        cell.GrowCurrentSlice(first.ExitZ);
        type = FieldType::Bad;
    } else if (first.EntryZ > cell.FarZ + kEpsilonZ) {
        // The blocked slice from an earlier ray stopped short of this hit. If it reached 105 and
        // the hit spans 112 to 115, the road from 105 to 112 becomes free.
        cell.EndSlice(FieldType::Good, cell.FarZ, ForceChange::None, *this);
        cell.EndSlice(FieldType::Bad, first.EntryZ, first.ForceChange, *this);
        cell.GrowCurrentSlice(first.ExitZ);
        type = FieldType::Bad;
    } else if (first.ExitZ <= cell.InsideColliderUntilZ + kEpsilonZ && first.EntryZ >= cell.InsideColliderAfterZ - kEpsilonZ) {
        general(first);
    } else {
        // The blocked stretch runs on into this ray: it grows to the hit's exit, so the starts in
        // the ring keep ascending.
        cell.GrowCurrentSlice(std::max(cell.FarZ, first.ExitZ));
        end = cell.FarZ;
    }

    for (std::size_t k = 1; k < ListEntryExit.size(); ++k) {
        const RaycastHitEntryExit& e = ListEntryExit[k];
        // An obstacle that lies wholly within the stretch already blocked adds nothing.
        if (end >= e.ExitZ) continue;
        // A gap too short to use is swallowed: with a minimum of 3, an end at 110 and an obstacle
        // from 112 to 116, the block simply grows to 116. Overlapping obstacles give a negative
        // gap and merge the same way.
        if (e.EntryZ - end <= MinSpaceForGoodSlice) {
            cell.GrowCurrentSlice(e.ExitZ);
            end = e.ExitZ;
            continue;
        }
        general(e);
    }

    // Read before the list is cleared. The clearing itself matters to TryStep, which takes a list
    // with entries as hits of its own ray.
    const ForceChange lastKind = ListEntryExit.back().ForceChange;
    ListEntryExit.clear();
    if (end < rayEnd - kEpsilonZ) {
        // Road left after the last obstacle becomes a free slice up to the ray's end. Once a
        // window was handled no new slice is opened, and the open one is stretched to the ray's
        // end instead.
        if (type == FieldType::Bad && !windowHandled) cell.EndSlice(FieldType::Good, end, lastKind, *this);
        cell.GrowCurrentSlice(rayEnd);
    }
}

// Gives each chosen cell one try at once, without the tick, the delay or the cursor. Lower rows go
// first, so the road they gain is available to the rows above in the same call; -1 in a filter
// means no restriction.
void PathSliceBuilder::DoStep() {
    for (std::int32_t row = 0; row < CountRows; ++row) {
        if (UseOnlyRow != -1 && UseOnlyRow != row) continue;
        for (std::int32_t col = 0; col < CountCols; ++col) {
            if (UseOnlyCol != -1 && UseOnlyCol != col) continue;
            TryStep(row, col);
        }
    }
}

}  // namespace Brivo
