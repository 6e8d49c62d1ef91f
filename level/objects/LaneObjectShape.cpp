// Collider sizing from lanes and layers, ramp shortening for objects that run towards the player,
// the curve of a group's children, and the position queries of the hit handling.
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "core/config/GameConstant.h"
#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/tools/HelperUtilities.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "playerdata/data/DataHandler.h"
#include "runner/GeneralRunner.h"
#include "level/world/CurveController.h"

namespace Brivo {

namespace {

// Turns authored lane, layer and ramp values into collider boxes, and answers where an obstacle's
// edges are. Sizing goes from GetHeight through CalculateColliderSize to the box, while both ramp
// methods share ScaleRamp and differ in whether they write to the scene or to the caller's values.
// The position queries build on GetCenterPosition and the collider's bounds, and use the object's
// own position when there is no collider. EnableColliders is the switch that a fly-off uses at its
// start and end.
constexpr float kDegToRad = glm::pi<float>() / 180.0f;
constexpr float kRadToDeg = 180.0f / glm::pi<float>();

// Local x rotation in (-180, 180], so an authored tilt reads as authored whatever the Euler range.
float SignedAngle(float degrees) {
    // fmod keeps the sign of its input, so the result lies between -360 and 360 and one correction
    // is enough: 350 becomes -10, -190 becomes 170, and -180 becomes 180.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
}

// New local x rotation and box size.y of a ramp whose run is scaled by `scale` at constant height.
void ScaleRamp(float scale, float localXRotation, float length, float& newXRotation, float& newLength) {
    // The box's y axis runs along the slope, so an x rotation of 60 means a slope of 30 degrees.
    // With length 10 the height is 5 and the run 8.66; a scale of 0.5 cuts the run to 4.33, which
    // gives a slope of about 49.1 degrees, a new rotation of about 40.9 and a new length of about
    // 6.61. The tilt has to lie strictly between 0 and 90 and the scale above 0, as the run is a
    // divisor.
    const float theta = (90.0f - SignedAngle(localXRotation)) * kDegToRad;
    const float h = std::sin(theta) * length;
    const float r = std::cos(theta) * length * scale;
    const float phi = std::atan(h / r);
    newXRotation = 90.0f - phi * kRadToDeg;
    newLength = h / std::sin(phi);
}

}  // namespace

// Ignore gives 0, which leaves a collider without height when it is used for sizing.
float LaneObject::GetHeight(Brivo::LaneObjectHeight obstacleHeight) {
    switch (obstacleHeight) {
        case Brivo::LaneObjectHeight::OneLayer: return LevelManager::LayerHeight();
        case Brivo::LaneObjectHeight::TwoLayers: return 2.0f * LevelManager::LayerHeight();
        default: return 0.0f;
    }
}

// Names the layer just above the obstacle: an obstacle one layer high fills the bottom layer, so
// the answer is Middle.
LAYER LaneObject::GetTopLayer() const {
    switch (LaneObjectHeight) {
        case Brivo::LaneObjectHeight::OneLayer: return LAYER::Middle;
        case Brivo::LaneObjectHeight::TwoLayers: return LAYER::Top;
        default: return LAYER::Bottom;
    }
}

void LaneObject::CalculateColliderSize(glm::vec3 oldSize, glm::vec3 oldCenter, std::uint8_t obstacleWidth,
                                       Brivo::LaneObjectHeight obstacleHeight, HOLESIZE holeSize, glm::vec3& size, glm::vec3& center) {
    // With a layer height of 2, TwoLayers and a HalfLayer hole give h = 4 and hole = 1. The box is
    // then 3 high with its center at 2.5, so it spans 1 to 4 and leaves the lowest unit open to
    // pass under.
    const float h = GetHeight(obstacleHeight);
    const float layer = LevelManager::LayerHeight();
    const float hole = holeSize == HOLESIZE::HalfLayer ? 0.5f * layer : holeSize == HOLESIZE::OneLayer ? layer : 0.0f;
    // 90 % of the lanes covered, from the top of the hole to the obstacle's height.
    size = {LevelManager::LaneWidth() * static_cast<float>(obstacleWidth) * 0.9f, h - hole, oldSize.z};
    // Depth and its offset are kept from the old box, but x is reset to 0, so the box is centered
    // across the object.
    center = {0.0f, (h + hole) / 2.0f, oldCenter.z};
}

void LaneObject::CalculateColliderSize(const engine::BoxCollider& collider, std::uint8_t obstacleWidth,
                                       Brivo::LaneObjectHeight obstacleHeight, HOLESIZE holeSize, glm::vec3& size, glm::vec3& center) {
    CalculateColliderSize(collider.size(), collider.center(), obstacleWidth, obstacleHeight, holeSize, size, center);
}

void LaneObject::CalculateAndSetColliderSize(engine::Collider* collider, std::uint8_t obstacleWidth,
                                             Brivo::LaneObjectHeight obstacleHeight, HOLESIZE holeSize) {
    // The cast also yields null for a null collider, so a missing collider and another shape are
    // both skipped silently.
    auto* box = dynamic_cast<engine::BoxCollider*>(collider);
    if (!box) return;
    glm::vec3 size, center;
    CalculateColliderSize(*box, obstacleWidth, obstacleHeight, holeSize, size, center);
    // Reached when the hole is as high as the obstacle, e.g. OneLayer with a OneLayer hole, or
    // when the height is Ignore. The error is only a report: the size is still set below.
    if (size.y < 0.001f)
        Varnel::Log::WriteError(box, "Collider has no size. obstacleHeight " + Enums::ToString(obstacleHeight) + " holeSize " +
                                         Enums::ToString(holeSize) + " " + PathText());
    box->setSize(size);
    box->setCenter(center);
}

void LaneObject::RotateRampToScale(float scale) {
    engine::Transform* ramp = RampCollider.Get();
    if (!ramp) return;
    auto* box = ramp->gameObject()->GetComponent<engine::BoxCollider>();
    if (!Require(box != nullptr, Part::Ramp, "ramp scaling")) return;
    if (!Require(MyColliderHolder.Get() != nullptr, Part::ColliderHolder, "ramp scaling")) return;

    const glm::vec3 euler = ramp->localEulerAngles();
    const glm::vec3 size = box->size();
    float newX = 0, newLength = 0;
    ScaleRamp(scale, euler.x, size.y, newX, newLength);

    const float zh = MyColliderHolder.Get()->position().z;
    glm::vec3 p = ramp->position();
    p.z = zh + std::fabs(zh - p.z) * scale;
    ramp->setPosition(p);
    ramp->setLocalEulerAngles({newX, euler.y, euler.z});
    box->setSize({size.x, newLength, size.z});
}

// Does the same slope calculation as RotateRampToScale on the caller's values and touches no scene
// object. The last two arguments are both input and output, so they must hold the unscaled
// rotation and size on entry.
void LaneObject::GetScaledRampRotation(float scale, glm::vec3 /*rampPosition*/, glm::vec3 /*frontPosition*/,
                                       glm::vec3& rampLocalEulerAngles, glm::vec3& rampColliderSize) {
    float newX = 0, newLength = 0;
    ScaleRamp(scale, rampLocalEulerAngles.x, rampColliderSize.y, newX, newLength);
    rampLocalEulerAngles.x = newX;
    rampColliderSize.y = newLength;
}

// Offset of one child within its group. The result is zero without a group parent, a curve kind, a
// curve controller or a table entry for that kind, so such children get no shift.
glm::vec3 LaneObject::GetCurvedChildOffset(std::int32_t childIndex, float speed) const {
    const CurveController* curves = CurveController::Instance();
    if (!GroupParent || groupCurve == GroupCurve::None || !curves ||
        static_cast<std::size_t>(groupCurve) >= curves->GroupCurves2.size())
        return glm::vec3(0.0f);
    const auto& entry = curves->GroupCurves2[static_cast<std::size_t>(groupCurve)];
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    static const GeneralRunner::BasicRunnerSettings kRunnerDefaults;
    const GeneralRunner::BasicRunnerSettings& runner = configs ? configs->BasicRunnerSettings : kRunnerDefaults;

    glm::vec3 offset(0.0f);
    offset.z = static_cast<float>(childIndex) * entry.ChildSpacing;
    // The spacing grows linearly with `speed`, counted in speed increase steps. With a base speed
    // of 10, a maximum of 30 and 4 steps, speed 0 keeps the spacing, speed 2 doubles it and speed
    // 4 triples it, the ratio of maximum to base. The two zero checks protect the divisions.
    const auto flag = static_cast<std::int32_t>(BOOLEANFLAGS::CollectableCurvesScaleWithSpeed);
    if (configs && (configs->BooleanFlags & flag) == flag && runner.MovementSpeed != 0 && configs->SpeedIncreaseSteps != 0)
        offset.z *= ((runner.MaxMovementSpeed / runner.MovementSpeed) - 1.0f) / static_cast<float>(configs->SpeedIncreaseSteps) * speed + 1.0f;
    // The curve is read at the plain child index, not at the scaled z, so a stretched group keeps
    // the same sideways or upward value for each child.
    const float v = entry.curve.Evaluate(static_cast<float>(childIndex));
    switch (groupCurve) {
        case GroupCurve::LeftOneLane:
        case GroupCurve::LeftTwoLanes: offset.x = -v * LevelManager::LaneWidth(); break;
        case GroupCurve::RightOneLane:
        case GroupCurve::RightTwoLanes: offset.x = v * LevelManager::LaneWidth(); break;
        // The remaining curve kinds rise instead of shifting sideways, in units of the jump
        // height.
        default: offset.y = v * runner.JumpHeight; break;
    }
    return offset;
}

void LaneObject::EnableColliders(bool enable) {
    // A holder that is the object's own transform must be left alone. Deactivating it would switch
    // off the whole object, and a fly-off that has just started would see that and end at once.
    if (engine::Transform* holder = MyColliderHolder.Get(); holder && holder != transform()) holder->gameObject()->SetActive(enable);
    if (engine::Transform* ramp = RampCollider.Get()) ramp->gameObject()->SetActive(enable);
    if (engine::Collider* c = MyCollider.Get()) c->setEnabled(enable);
}

bool LaneObject::IsMovingObject() const {
    // An own direction counts only together with a speed, the same test that Update makes before
    // Move; for a parent, the direction alone is enough.
    if (MovementDirection != Brivo::MovementDirection::None && MovementSpeed >= 0.001f) return true;
    const LaneObject* parent = MyParentObject.Get();
    return parent && parent->MovementDirection != Brivo::MovementDirection::None;
}

bool LaneObject::IsCollectable() const {
    return gameObject()->layer() == GameConstant::layer_Collectable || HelperUtilities::IsCollectable(ObjectType);
}

// Box and sphere centers are local values, so they are mapped to the world through this object's
// transform. Other shapes use the collider transform's local position instead.
glm::vec3 LaneObject::GetCenterPosition() const {
    const engine::Collider* c = MyCollider.Get();
    const engine::Transform* own = transform();
    if (!c) return own->position();
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c)) return own->TransformPoint(box->center());
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(c)) return own->TransformPoint(sphere->center());
    return own->TransformPoint(c->transform()->localPosition());
}

// The front is the side with the smaller z, which the player reaches first. A ramp adds its full
// depth to half the collider's: center z 50, half depth 1 and a ramp 4 deep give 45.
glm::vec3 LaneObject::GetFrontPosition() const {
    const engine::Collider* c = MyCollider.Get();
    if (!c) return transform()->position();
    float e = c->bounds().extents.z;
    if (const engine::Transform* ramp = RampCollider.Get())
        if (const auto* box = ramp->gameObject()->GetComponent<engine::BoxCollider>()) e += box->bounds().size().z;
    return GetCenterPosition() - glm::vec3(0, 0, e);
}

glm::vec3 LaneObject::GetBackPosition() const {
    const engine::Collider* c = MyCollider.Get();
    if (!c) return transform()->position();
    float e = c->bounds().extents.z;
    if (const engine::Transform* ramp = RampCollider.Get())
        if (const auto* box = ramp->gameObject()->GetComponent<engine::BoxCollider>()) e += box->bounds().size().z;
    return GetCenterPosition() + glm::vec3(0, 0, e);
}

glm::vec3 LaneObject::GetTopPosition() const {
    const engine::Collider* c = MyCollider.Get();
    if (!c) return transform()->position();
    return GetCenterPosition() + glm::vec3(0, c->bounds().extents.y, 0);
}

glm::vec3 LaneObject::GetBottomPosition() const {
    const engine::Collider* c = MyCollider.Get();
    if (!c) return transform()->position();
    return GetCenterPosition() - glm::vec3(0, c->bounds().extents.y, 0);
}

// Adds the box's local center without rotation or scale, so it equals the world center only for a
// collider that has neither. Without a box it logs an error and returns zero, which a caller can't
// tell from a real position at the origin.
glm::vec3 LaneObject::ObstacleCenter() const {
    const auto* box = dynamic_cast<const engine::BoxCollider*>(MyCollider.Get());
    if (!box) {
        Varnel::Log::WriteError(this,
                                "Attempted to get obstacle center from a LaneObject which does not have a BoxCollider. Might not be a "
                                "mistake but this situation is not yet handled.");
        return glm::vec3(0.0f);
    }
    return box->transform()->position() + box->center();
}

// This is the box's local size, before any scale of its transform.
glm::vec3 LaneObject::ObstacleSize() const {
    const auto* box = dynamic_cast<const engine::BoxCollider*>(MyCollider.Get());
    if (!box) {
        Varnel::Log::WriteError(this,
                                "Attempted to get obstacle size from a LaneObject which does not have a BoxCollider. Might not be a "
                                "mistake but this situation is not yet handled.");
        return glm::vec3(0.0f);
    }
    return box->size();
}

}  // namespace Brivo
