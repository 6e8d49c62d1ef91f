// Set-up from block records: collider sizing by lanes, layers and holes, custom shapes, groups,
// the layout captured and restored across initialisations (mirrored blocks included), ramps that
// shorten for objects running at the player, and the curves of group children.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "engine/tween/AnimationCurve.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "level/world/CurveController.h"
#include "tests/level/objects/LaneObjectRig.h"

namespace lanetest {
namespace {

using Brivo::HOLESIZE;
using Height = Brivo::LaneObjectHeight;

// One row holds the record fields that decide the box and the box expected from them. With lanes
// 2.5 wide and layers 2 high, sizeX is 0.9 * 2.5 * width, sizeY is the layers' height less the
// hole, and centerY is the hole plus half of sizeY.
struct SizeCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold no spaces or punctuation.
    const char* name;
    std::uint8_t width;
    Height height;
    HOLESIZE hole;
    float sizeX, sizeY, centerY;
    // True means the "no size" error must be in the log, as in the two rows whose sizeY comes out
    // as 0.
    bool noSizeError;
};

class ColliderSizing : public LaneObjectRig, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ColliderSizing, SpansNinetyPercentOfItsLanesFromTheHoleToItsHeight) {
    const SizeCase& c = GetParam();
    LaneObject* lo = MakeObject("Wall", 30);
    lo->LaneObjectWidth = c.width;
    lo->LaneObjectHeight = c.height;
    lo->HoleSize = c.hole;
    auto* box = static_cast<engine::BoxCollider*>(lo->MyCollider.Get());
    // Deliberately off-centre: x and y must be overwritten by the sizing, while z 0.3 must come
    // through untouched.
    box->setCenter({0.4f, 9.0f, 0.3f});
    Place(lo, 0, {});
    Frames(1);

    EXPECT_NEAR(box->size().x, c.sizeX, 1e-5f);
    EXPECT_NEAR(box->size().y, c.sizeY, 1e-5f);
    EXPECT_FLOAT_EQ(box->size().z, 2.0f) << "the depth is authored";
    EXPECT_FLOAT_EQ(box->center().x, 0.0f);
    EXPECT_NEAR(box->center().y, c.centerY, 1e-5f);
    EXPECT_FLOAT_EQ(box->center().z, 0.3f);
    EXPECT_EQ(log.Has("Collider has no size. obstacleHeight"), c.noSizeError);
}

// Worked rows: three lanes give 0.9 * 7.5 = 6.75. A one-layer hole under two layers leaves 4 - 2 =
// 2, centred at 2 + 1 = 3. A hole as high as the object leaves height 0 but still lifts the centre
// to 2, whereas no height at all leaves both at 0.
INSTANTIATE_TEST_SUITE_P(
    Records, ColliderSizing,
    ::testing::Values(SizeCase{"OneLaneOneLayer", 1, Height::OneLayer, HOLESIZE::NoHole, 2.25f, 2.0f, 1.0f, false},
                      SizeCase{"ThreeLanesTwoLayers", 3, Height::TwoLayers, HOLESIZE::NoHole, 6.75f, 4.0f, 2.0f, false},
                      // The character slides under: 2 layers less half a layer, centred at 1.25 layers.
                      SizeCase{"TwoLayersHalfHole", 1, Height::TwoLayers, HOLESIZE::HalfLayer, 2.25f, 3.0f, 2.5f, false},
                      SizeCase{"TwoLanesTwoLayersLayerHole", 2, Height::TwoLayers, HOLESIZE::OneLayer, 4.5f, 2.0f, 3.0f, false},
                      SizeCase{"HoleAsHighAsTheObject", 1, Height::OneLayer, HOLESIZE::OneLayer, 2.25f, 0.0f, 2.0f, true},
                      SizeCase{"NoHeight", 1, Height::Ignore, HOLESIZE::NoHole, 2.25f, 0.0f, 0.0f, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Both objects ask for two layers, which would make a resized box 4 high, so the unchanged values
// show that the height was ignored. No error may be logged either: leaving a collider alone is a
// normal outcome here.
TEST_F(LaneObjectRig, CustomShapeKeepsTheAuthoredColliderAndASphereIsNeverResized) {
    LaneObject* custom = MakeObject("Arch", 30);
    custom->CustomShape = true;
    custom->LaneObjectHeight = Height::TwoLayers;
    Place(custom, 0, {});
    // Built without the rig's box, so that the sphere is the one collider assigned to this object.
    LaneObject* ball = MakeObject("Ball", 40, Parts{.collider = false});
    auto* sphere = ball->MyColliderHolder.Get()->gameObject()->AddComponent<engine::SphereCollider>();
    sphere->setRadius(0.7f);
    ball->MyCollider = sphere;
    ball->LaneObjectHeight = Height::TwoLayers;
    Place(ball, 1, {});
    Frames(1);

    const auto* box = static_cast<engine::BoxCollider*>(custom->MyCollider.Get());
    EXPECT_EQ(box->size(), glm::vec3(1.0f, 1.0f, 2.0f));
    EXPECT_EQ(box->center(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(sphere->radius(), 0.7f);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// Each value differs from the others, so a field copied to the wrong place shows up. The checks
// follow Place directly, with no frame run in between: the record must have taken effect by then.
TEST_F(LaneObjectRig, RecordConfiguresMovementReactionCollisionAndShadow) {
    Brivo::BlockGroupSO::LaneObject record = Moving(MovementDirection::Left, 7.5f, 1.5f);
    record.ReactToPlayedDist = 33;
    record.GroupCurve = Brivo::GroupCurve::RightTwoLanes;
    record.CannotCollide = true;
    record.DisableShadow = true;
    LaneObject* lo = MakeObject("Car", 30);
    Place(lo, 2, record);

    EXPECT_EQ(lo->MovementDirection, MovementDirection::Left);
    EXPECT_FLOAT_EQ(lo->MovementSpeed, 7.5f);
    EXPECT_FLOAT_EQ(lo->StoppingDistance, 1.5f);
    EXPECT_FLOAT_EQ(lo->ReactToPlayerDist, 33.0f);
    EXPECT_EQ(lo->groupCurve, Brivo::GroupCurve::RightTwoLanes);
    // The collision is switched off through the holder's scene object, not by removing the
    // collider.
    EXPECT_FALSE(lo->MyColliderHolder.Get()->gameObject()->activeSelf()) << "cannot collide";
    EXPECT_FALSE(lo->Shadow.Get()->gameObject()->activeSelf());
    EXPECT_EQ(lo->MySiblingIndex, 2);
    EXPECT_EQ(lo->myRoadBlock.Get(), block);
    EXPECT_TRUE(lo->IsMovingObject());
}

TEST_F(LaneObjectRig, OnlyAGroupParentHoldsChildrenAndPassesOnItsHiddenShadow) {
    Brivo::BlockGroupSO::LaneObject groupRecord;
    groupRecord.GroupType = Brivo::LaneObjectGroupType::GroupWithParent;
    groupRecord.ChildObjectCount = 3;
    groupRecord.DisableShadow = true;
    LaneObject* parent = MakeObject("Parent", 30);
    parent->gameObject()->SetActive(true);
    // Called directly instead of through Place, because Place sets an object up as a child, and a
    // child gets no slots of its own.
    parent->Setup(block, 0, groupRecord, false, nullptr);
    ASSERT_TRUE(parent->GroupParent);
    // Setup makes one slot for each of the record's 3 children up front; SetChild then fills them
    // by index. ASSERT is needed because slot 1 is read below.
    ASSERT_EQ(parent->MyChildObjects.size(), 3u);

    LaneObject* child = MakeObject("Coin", 32);
    child->gameObject()->SetActive(true);
    // The child's own record is empty and does not ask for a hidden shadow, so the hiding checked
    // below can come only from the parent.
    child->Setup(block, 1, {}, true, parent);
    parent->SetChild(1, child);
    EXPECT_EQ(parent->GetChildren()[1].Get(), child);
    EXPECT_FALSE(child->Shadow.Get()->gameObject()->activeSelf()) << "the parent's record hid the shadows";

    // A single object is set up as a child without parent: it heads nothing.
    LaneObject* single = MakeObject("Single", 40);
    Place(single, 2, {});
    // The call is refused with a log entry, and the list stays empty instead of growing to fit
    // index 0.
    single->SetChild(0, child);
    EXPECT_TRUE(log.Has("Tried to set child, even when object was marked as child."));
    EXPECT_TRUE(single->GetChildren().empty());
}

TEST_F(LaneObjectRig, InitKeepsTheLayoutOfMirroredBlocksAndRestoresItOnEveryLaterInit) {
    block->LaneObjectPosMult = -1;
    LaneObject* lo = MakeObject("Barrier", 0);
    // ModifyLaneobjectPosition has already turned x 2.5 into -2.5 here. Init must keep that value
    // as it stands; mirroring it a second time would bring back +2.5.
    lo->transform()->setLocalPosition(block->ModifyLaneobjectPosition({2.5f, 0, 30}));
    Place(lo, 0, {});
    lo->Init(true);
    EXPECT_EQ(lo->InitialLocalPosition, glm::vec3(-2.5f, 0, 30));
    EXPECT_EQ(lo->TargetWorldPosition, glm::vec3(-2.5f, 0, 30));

    // Stands for an object that has moved since the capture. Init(false) must neither move it nor
    // take (9, 9, 9) as the new layout, or the Init(true) that follows could not return it to
    // (-2.5, 0, 30).
    lo->transform()->setLocalPosition({9, 9, 9});
    lo->Init(false);
    EXPECT_EQ(lo->transform()->localPosition(), glm::vec3(9, 9, 9)) << "an alternative route's object is not moved back";
    lo->Init(true);
    EXPECT_EQ(lo->transform()->localPosition(), glm::vec3(-2.5f, 0, 30));
}

// The factor is 20 / (20 + 20) = 0.5. The height must not change, since the ramp has to reach the
// same top, so a shorter run makes it steeper and changes both its length and its tilt.
TEST_F(LaneObjectRig, RampOfAnObjectRunningAtThePlayerKeepsItsHeightAndHalvesItsRun) {
    // Player 20 m/s, object 20 m/s towards it: both close the gap equally, so the run halves.
    LaneObject* lo = MakeObject("Truck", 30, Parts{.ramp = true});
    Place(lo, 0, Moving(MovementDirection::Towards, 20, -1));
    engine::Transform* ramp = lo->RampCollider.Get();
    const auto* box = ramp->gameObject()->GetComponent<engine::BoxCollider>();
    // The box's y size is the length along the slope, and the tilt is measured from upright.
    // Length 8 at 60 degrees therefore gives height 8 * cos 60 = 4 and run 8 * sin 60, about 6.93.
    const auto heightAndRun = [&] {
        const float tilt = glm::radians(ramp->localEulerAngles().x);
        return glm::vec2(box->size().y * std::cos(tilt), box->size().y * std::sin(tilt));
    };
    const glm::vec2 before = heightAndRun();
    lo->Init(true);
    const glm::vec2 after = heightAndRun();

    EXPECT_NEAR(after.x, before.x, 1e-4f) << "height";
    EXPECT_NEAR(after.y, before.y * 0.5f, 1e-4f) << "run";
    EXPECT_NEAR(ramp->localPosition().z, 4.0f * 0.5f, 1e-4f) << "the ramp's foot moves in with the run";
    EXPECT_NEAR(lo->MyColliderHolder.Get()->localScale().z, 0.5f, 1e-6f);

    // The static helper rewrites euler and size in place and must agree with what Init did to the
    // ramp. From 60 degrees and 8, halving the run to about 3.46 over height 4 gives a length of
    // about 5.29 and a tilt of about 40.9 degrees.
    glm::vec3 euler{60, 0, 0}, size{2, 8, 0.2f};
    LaneObject::GetScaledRampRotation(0.5f, {}, {}, euler, size);
    EXPECT_NEAR(euler.x, ramp->localEulerAngles().x, 1e-3f);
    EXPECT_NEAR(size.y, box->size().y, 1e-4f);
}

// The child index counts from 0, and offset is where that child stands relative to its parent.
struct CurveCase {
    const char* name;
    Brivo::GroupCurve curve;
    std::int32_t child;
    bool scaleWithSpeed;
    glm::vec3 offset;
};

class GroupCurves : public LaneObjectRig, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(GroupCurves, ChildOffsetFollowsTheCurveOfItsGroup) {
    const CurveCase& c = GetParam();
    auto* curves = engine::SceneObject::Create("Curves")->AddComponent<Brivo::CurveController>();
    Brivo::CurveController::SetInstance(curves);
    // Only entries 1, 4 and 5 are filled in. Each holds its curve's identifier, the spacing
    // between children and the curve. Five children have indices 0 to 4, matching the curves' keys
    // 0 to 4, so child 2 reads the middle.
    curves->GroupCurves2.resize(6);
    curves->GroupCurves2[1] = {Brivo::GroupCurve::LeftOneLane, 2.0f, engine::AnimationCurve::Linear(0, 0, 4, 1)};
    curves->GroupCurves2[4] = {Brivo::GroupCurve::RightTwoLanes, 3.0f, engine::AnimationCurve::Linear(0, 0, 4, 2)};
    curves->GroupCurves2[5] = {Brivo::GroupCurve::FullJump, 1.5f,
                               engine::AnimationCurve({{0, 0, 0, 0}, {2, 1, 0, 0}, {4, 0, 0, 0}})};
    if (c.scaleWithSpeed)
        registry->GeneralConfigs->BooleanFlags |= static_cast<std::int32_t>(Brivo::BOOLEANFLAGS::CollectableCurvesScaleWithSpeed);

    Brivo::BlockGroupSO::LaneObject record;
    record.GroupCurve = c.curve;
    record.ChildObjectCount = 5;
    LaneObject* parent = MakeObject("Row", 30);
    parent->gameObject()->SetActive(true);
    parent->Setup(block, 0, record, false, nullptr);

    // Speed step 4 of 5 with the default 20..40 m/s: the spacing stretches by (2 - 1) / 5 * 4 + 1.
    const glm::vec3 got = parent->GetCurvedChildOffset(c.child, 4.0f);
    EXPECT_NEAR(got.x, c.offset.x, 1e-5f);
    EXPECT_NEAR(got.y, c.offset.y, 1e-5f);
    EXPECT_NEAR(got.z, c.offset.z, 1e-5f);
    // The controller is a shared instance, so it is cleared to keep this table out of later tests.
    // The checks above are EXPECTs, which do not return early, so this line is reached even when
    // one fails.
    Brivo::CurveController::SetInstance(nullptr);
}

// For LeftOneLane, child 2 reads 0.5 on the curve, hence half a lane to the left, and 2 * 2.0 = 4
// along z. Scaling with speed stretches z alone, to 7.2. Without a curve, or with one the table
// does not hold, the offset is zero on all axes, spacing included.
INSTANTIATE_TEST_SUITE_P(
    Records, GroupCurves,
    ::testing::Values(CurveCase{"LeftOneLane", Brivo::GroupCurve::LeftOneLane, 2, false, {-0.5f * kLaneWidth, 0, 4}},
                      CurveCase{"RightTwoLanes", Brivo::GroupCurve::RightTwoLanes, 4, false, {2 * kLaneWidth, 0, 12}},
                      CurveCase{"FullJumpTop", Brivo::GroupCurve::FullJump, 2, false, {0, 1.5f, 3}},
                      CurveCase{"FirstChildOnTheParent", Brivo::GroupCurve::FullJump, 0, false, {0, 0, 0}},
                      CurveCase{"SpacingScalesWithSpeed", Brivo::GroupCurve::LeftOneLane, 2, true, {-0.5f * kLaneWidth, 0, 4 * 1.8f}},
                      CurveCase{"StraightRow", Brivo::GroupCurve::None, 3, false, {0, 0, 0}},
                      CurveCase{"CurveBeyondTheTable", Brivo::GroupCurve::JumpDownFromH2, 3, false, {0, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lanetest
