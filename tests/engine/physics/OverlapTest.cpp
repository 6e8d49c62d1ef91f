// Overlap tests against rotated boxes, spheres and turned capsules, a millimetre either side of
// touching; and the sweep's start-overlap report must agree with them.
#include <string>

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::Physics;
using engine::RaycastHit;
using engine::Ref;

// Selects which pair of queries a case runs: the overlap test for this shape and the sweep of the
// same shape.
enum class Probe { Sphere, Box, Capsule };

// One row of the table. The fields are filled by position, so their order is part of every row
// below. What b means depends on the probe, and a field the probe does not use is left empty or
// zero.
struct OverlapCase {
    const char* name;
    ColliderSetup target;
    Probe probe;
    glm::vec3 a;            // sphere / box centre, capsule point0
    glm::vec3 b;            // capsule point1, box half extents
    float radius;           // sphere and capsule
    float boxYaw;           // degrees
    bool overlaps;
};

// The uneven size makes a lost rotation show up. Unturned, the block would span x -0.5..0.5 and z
// 17..23, and the sphere at z = 19 with radius 0.499 would sit inside it instead of just short of
// its face.
ColliderSetup TurnedBlock() {  // spans x -3..3, y 0..2, z 19.5..20.5
    ColliderSetup s;
    s.position = {0, 1, 20};
    s.euler = {0, 90, 0};
    s.size = {1, 2, 6};
    return s;
}
ColliderSetup Ball() {
    ColliderSetup s;
    s.shape = Shape::Sphere;
    s.radius = 1;
    return s;
}
// The height counts both round ends, so half the segment is 3 / 2 - 0.5 = 1 and the ends reach x =
// -1.5 and 1.5. Direction 2 is the local z axis, which the yaw lays along x.
ColliderSetup TurnedCapsule() {  // segment from (-1, 1, 10) to (1, 1, 10), radius 0.5
    ColliderSetup s;
    s.shape = Shape::Capsule;
    s.position = {0, 1, 10};
    s.euler = {0, 90, 0};
    s.direction = 2;
    s.height = 3;
    return s;
}

// Rows come in pairs just short of and just past contact. The block corner (3, 2, 20.5) is 0.3 x
// sqrt(3) = 0.5196 from the sphere centre, hence radii 0.519 and 0.521. A unit box yawed by 45
// degrees reaches 0.7071 ahead, so centre z 18.791 ends at 19.4981 and 18.794 at 19.5011, either
// side of the face at 19.5.
const OverlapCase kCases[] = {
    {"SphereShortOfBlockFace", TurnedBlock(), Probe::Sphere, {0, 1, 19}, {}, 0.499f, 0, false},
    {"SphereIntoBlockFace", TurnedBlock(), Probe::Sphere, {0, 1, 19}, {}, 0.501f, 0, true},
    {"SphereShortOfBlockCorner", TurnedBlock(), Probe::Sphere, {3.3f, 2.3f, 20.8f}, {}, 0.519f, 0, false},
    {"SphereIntoBlockCorner", TurnedBlock(), Probe::Sphere, {3.3f, 2.3f, 20.8f}, {}, 0.521f, 0, true},
    {"BoxShortOfBlockFace", TurnedBlock(), Probe::Box, {0, 1, 18.999f}, {0.5f, 0.5f, 0.5f}, 0, 0, false},
    {"BoxIntoBlockFace", TurnedBlock(), Probe::Box, {0, 1, 19.001f}, {0.5f, 0.5f, 0.5f}, 0, 0, true},
    {"TurnedBoxCornerShortOfBlock", TurnedBlock(), Probe::Box, {0, 1, 18.791f}, {0.5f, 0.5f, 0.5f}, 0, 45, false},
    {"TurnedBoxCornerIntoBlock", TurnedBlock(), Probe::Box, {0, 1, 18.794f}, {0.5f, 0.5f, 0.5f}, 0, 45, true},
    {"CapsuleShortOfBlockSide", TurnedBlock(), Probe::Capsule, {3.2f, 1, 20}, {4, 1, 20}, 0.199f, 0, false},
    {"CapsuleIntoBlockSide", TurnedBlock(), Probe::Capsule, {3.2f, 1, 20}, {4, 1, 20}, 0.201f, 0, true},
    {"BoxAboveBall", Ball(), Probe::Box, {0, 1.501f, 0}, {0.5f, 0.5f, 0.5f}, 0, 0, false},
    {"BoxIntoBall", Ball(), Probe::Box, {0, 1.499f, 0}, {0.5f, 0.5f, 0.5f}, 0, 0, true},
    {"CapsuleBesideBall", Ball(), Probe::Capsule, {1.2f, 0, 0}, {2, 0, 0}, 0.199f, 0, false},
    {"CapsuleIntoBall", Ball(), Probe::Capsule, {1.2f, 0, 0}, {2, 0, 0}, 0.201f, 0, true},
    {"SphereBehindTurnedCapsule", TurnedCapsule(), Probe::Sphere, {0, 1, 11.001f}, {}, 0.5f, 0, false},
    {"SphereIntoTurnedCapsule", TurnedCapsule(), Probe::Sphere, {0, 1, 10.999f}, {}, 0.5f, 0, true},
    {"BoxPastTurnedCapsuleEnd", TurnedCapsule(), Probe::Box, {1.751f, 1, 10}, {0.25f, 0.25f, 0.25f}, 0, 0, false},
    {"BoxIntoTurnedCapsuleEnd", TurnedCapsule(), Probe::Box, {1.749f, 1, 10}, {0.25f, 0.25f, 0.25f}, 0, 0, true},
};

class Overlaps : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OverlapCase; a failure then prints the case name.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

TEST_P(Overlaps, AgreeWithSweepStartReports) {
    const OverlapCase& c = GetParam();
    Collider* target = MakeCollider(c.target);
    const glm::quat yaw = engine::Transform::EulerToQuat({0, c.boxYaw, 0});
    // There is only one target, but room for four results, so a collider reported twice would show
    // up as a count of 2.
    std::vector<Ref<Collider>> found(4);
    std::vector<RaycastHit> hits(4);
    const glm::vec3 dir(1, 0, 0);
    int overlapCount = 0, sweepCount = 0;
    switch (c.probe) {
        case Probe::Sphere:
            overlapCount = Physics::OverlapSphere(c.a, c.radius, found);
            sweepCount = Physics::SphereCastAll(c.a, c.radius, dir, hits, 0.0f);
            break;
        case Probe::Box:
            overlapCount = Physics::OverlapBox(c.a, c.b, found, yaw);
            sweepCount = Physics::BoxCastAll(c.a, c.b, dir, hits, yaw, 0.0f);
            break;
        case Probe::Capsule:
            overlapCount = Physics::OverlapCapsule(c.a, c.b, c.radius, found);
            sweepCount = Physics::CapsuleCastAll(c.a, c.b, c.radius, dir, hits, 0.0f);
            break;
    }
    ASSERT_EQ(overlapCount, c.overlaps ? 1 : 0);
    if (c.overlaps) {
        EXPECT_EQ(found[0].Get(), target);
    }
    // A sweep of no length can only report what it starts inside.
    ASSERT_EQ(sweepCount, c.overlaps ? 1 : 0);
    if (c.overlaps) {
        EXPECT_EQ(hits[0].collider.Get(), target);
        EXPECT_EQ(hits[0].distance, 0.0f);
        EXPECT_EQ(hits[0].point, glm::vec3(0.0f));
        // A start overlap carries no contact geometry: distance and point are zero and the normal
        // is simply the reversed sweep direction, here (-1, 0, 0), whichever side the target is
        // on.
        EXPECT_EQ(hits[0].normal, -dir);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Overlaps, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OverlapCase>& test) { return std::string(test.param.name); });

using OverlapBuffer = PhysicsTest;

// The box spans x -2.5..7.5 and so covers all six spheres at x = 0..5. With four slots the
// returned count stops at 4 and each slot is filled; which four are kept is not checked.
TEST_F(OverlapBuffer, HoldsWhatFitsAndSaysSo) {
    for (int i = 0; i < 6; ++i) MakeSphere({float(i), 0, 0}, 0.4f);
    std::vector<Ref<Collider>> found(4);
    EXPECT_EQ(Physics::OverlapBox({2.5f, 0, 0}, {5, 1, 1}, found), 4);
    for (const auto& r : found) EXPECT_TRUE(r);
    std::vector<Ref<Collider>> roomy(8);
    EXPECT_EQ(Physics::OverlapBox({2.5f, 0, 0}, {5, 1, 1}, roomy), 6);
}

}  // namespace
}  // namespace physics_test
