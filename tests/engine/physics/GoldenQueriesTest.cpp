// The semantics the gameplay leans on, pinned case by case: distances to well under a millimetre
// (hits are sorted by distance x 1000), start-overlap reports, rays starting inside, normals against
// the sweep (also from behind) and full buffers, for ramps (boxes pitched about x) and junction turns
// (boxes yawed by 90 degrees) among others.
#include <cmath>
#include <string>

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::RaycastHit;

enum class Query { Ray, Sphere, Box, Capsule };

struct QuerySetup {
    Query kind = Query::Ray;
    glm::vec3 a{0.0f};            // ray origin, sphere / box centre, capsule point0
    glm::vec3 b{0.0f};            // capsule point1
    glm::vec3 halfExtents{0.0f};  // box
    glm::vec3 boxEuler{0.0f};     // box orientation, degrees
    float radius = 0.0f;
    glm::vec3 direction{0, 0, 1};
    float maxDistance = 100.0f;
    int buffer = 20;
};

struct ExpectedHit {
    float distance;
    glm::vec3 point;
    glm::vec3 normal;
    bool checkPoint = true;
};

struct GoldenCase {
    std::string name;
    std::vector<ColliderSetup> colliders;
    QuerySetup query;
    std::vector<ExpectedHit> hits;  // nearest first
};

constexpr float kDistanceTolerance = 1e-4f;
constexpr float kPointTolerance = 1e-3f;
constexpr float kNormalTolerance = 1e-3f;

// A ramp: 3 x 0.5 x 8, pitched 15 degrees so that it rises towards +z; its top face normal is
// (0, cos 15, -sin 15).
ColliderSetup Ramp() {
    ColliderSetup s;
    s.position = {0, 1, 10};
    s.euler = {-15, 0, 0};
    s.size = {3, 0.5f, 8};
    return s;
}
const glm::vec3 kRampUp{0, 0.9659258f, -0.2588190f};

// A junction piece turned by 90 degrees: 1 x 2 x 6 authored, so 6 wide along x and 1 deep along z
// once turned; its near face lies at z = 19.5.
ColliderSetup TurnedBlock() {
    ColliderSetup s;
    s.position = {0, 1, 20};
    s.euler = {0, 90, 0};
    s.size = {1, 2, 6};
    return s;
}

ColliderSetup SphereAt(glm::vec3 p, float r) {
    ColliderSetup s;
    s.shape = Shape::Sphere;
    s.position = p;
    s.radius = r;
    return s;
}

QuerySetup Ray(glm::vec3 origin, glm::vec3 dir = {0, 0, 1}) {
    QuerySetup q;
    q.a = origin;
    q.direction = dir;
    return q;
}
QuerySetup SphereCast(glm::vec3 c, float r, glm::vec3 dir = {0, 0, 1}) {
    QuerySetup q = Ray(c, dir);
    q.kind = Query::Sphere;
    q.radius = r;
    return q;
}
QuerySetup BoxCast(glm::vec3 c, glm::vec3 half, glm::vec3 dir = {0, 0, 1}) {
    QuerySetup q = Ray(c, dir);
    q.kind = Query::Box;
    q.halfExtents = half;
    return q;
}
QuerySetup CapsuleCast(glm::vec3 p0, glm::vec3 p1, float r, glm::vec3 dir = {0, 0, 1}) {
    QuerySetup q = Ray(p0, dir);
    q.kind = Query::Capsule;
    q.b = p1;
    q.radius = r;
    return q;
}

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

std::vector<GoldenCase> Cases() {
    const glm::vec3 zero(0.0f);
    const glm::vec3 back(0, 0, -1);
    std::vector<GoldenCase> cases;

    // Ramps.
    cases.push_back({"RayDownOntoRamp", {Ramp()}, Ray({0, 10, 10}, {0, -1, 0}),
                     {{8.741181f, {0, 1.258819f, 10}, kRampUp}}});
    cases.push_back({"RayAlongGroundMeetsRampTop", {Ramp()}, Ray({0, 0.9f, 0}),
                     {{8.660869f, {0, 0.9f, 8.660869f}, kRampUp}}});
    cases.push_back({"SphereCastOntoRampTop", {Ramp()}, SphereCast({0, 1.2f, 0}, 0.5f),
                     {{7.848633f, {0, 0.717037f, 7.978042f}, kRampUp}}});
    cases.push_back({"CapsuleCastFeetOntoRamp", {Ramp()}, CapsuleCast({0, 0.8f, 0}, {0, 1.6f, 0}, 0.4f),
                     {{6.742183f, {0, 0.413630f, 6.845710f}, kRampUp}}});
    cases.push_back({"BoxCastEdgeOntoRamp", {Ramp()}, BoxCast({0, 1.2f, 0}, {0.5f, 0.5f, 0.5f}),
                     {{7.414459f, {0, 0.7f, 7.914459f}, kRampUp}}});

    // Junction turns.
    cases.push_back({"RayMeetsTurnedBlock", {TurnedBlock()}, Ray({2, 1, 0}), {{19.5f, {2, 1, 19.5f}, back}}});
    cases.push_back({"SphereCastMeetsTurnedBlock", {TurnedBlock()}, SphereCast({-2.5f, 1, 0}, 0.5f),
                     {{19.0f, {-2.5f, 1, 19.5f}, back}}});
    cases.push_back({"CapsuleCastMeetsTurnedBlock", {TurnedBlock()}, CapsuleCast({1, 0.6f, 0}, {1, 1.4f, -0.5f}, 0.4f),
                     {{19.1f, {1, 0.6f, 19.5f}, back}}});
    cases.push_back({"BoxCastFaceOnTurnedBlock", {TurnedBlock()}, BoxCast({2.8f, 1, 0}, {0.5f, 0.5f, 0.5f}),
                     {{19.0f, {2.8f, 1, 19.5f}, back}}});
    {
        QuerySetup q = BoxCast({0, 1, 0}, {1, 0.1f, 0.1f});
        q.boxEuler = {0, 90, 0};  // the long side now points ahead
        cases.push_back({"TurnedBoxCastMeetsTurnedBlock", {TurnedBlock()}, q, {{18.5f, {0, 1, 19.5f}, back}}});
    }

    // Other shapes and transforms.
    {
        ColliderSetup capsule;
        capsule.shape = Shape::Capsule;
        capsule.position = {0, 1, 10};
        cases.push_back({"RayMeetsUprightCapsule", {capsule}, Ray({0, 1, 0}), {{9.5f, {0, 1, 9.5f}, back}}});
        // Axis z on an object yawed by 90 degrees: the segment runs along x from -1 to 1.
        capsule.direction = 2;
        capsule.height = 3;
        capsule.euler = {0, 90, 0};
        cases.push_back({"RayMeetsEndOfTurnedCapsule", {capsule}, Ray({1.2f, 1, 0}),
                         {{9.541742f, {1.2f, 1, 9.541742f}, {0.4f, 0, -0.916515f}}}});
    }
    {
        // Mirrored along x and stretched: the centre (1, 0, 0) lands at x = -2, the box spans -3..-1.
        ColliderSetup mirrored;
        mirrored.position = {0, 0, 10};
        mirrored.scale = {-2, 1, 1};
        mirrored.center = {1, 0, 0};
        cases.push_back({"RayMeetsMirroredBox", {mirrored}, Ray({-2, 0, 0}), {{9.5f, {-2, 0, 9.5f}, back}}});
        cases.push_back({"RayMissesWhereUnmirroredBoxWouldBe", {mirrored}, Ray({2, 0, 0}), {}});
        // A sphere takes the largest scale: radius 0.5 x 2.
        ColliderSetup sphere = SphereAt({0, 0, 10}, 0.5f);
        sphere.scale = {-1, 2, 1};
        sphere.center = {0, 0.5f, 0};
        cases.push_back({"RayMeetsScaledSphere", {sphere}, Ray({0, 1, 0}), {{9.0f, {0, 1, 9}, back}}});
    }
    cases.push_back({"CapsuleCastTopMeetsSphere", {SphereAt({0, 2.2f, 10}, 0.5f)},
                     CapsuleCast({0, 0.5f, 0}, {0, 1.5f, 0}, 0.4f),
                     {{9.434315f, {0, 1.811111f, 9.685730f}, {0, -0.777778f, -0.628539f}}}});
    cases.push_back({"BoxCastFaceMeetsSphere", {SphereAt({0.3f, 1.2f, 10}, 0.5f)}, BoxCast({0, 1, 0}, {0.5f, 0.5f, 0.5f}),
                     {{9.0f, {0.3f, 1.2f, 9.5f}, back}}});

    // Starting inside.
    cases.push_back({"CapsuleStartingInsideBlock", {TurnedBlock()},
                     CapsuleCast({0, 0.8f, 20}, {0, 1.2f, 20}, 0.3f), {{0, zero, back}}});
    cases.push_back({"SphereStartingInsideRampSideways", {Ramp()}, SphereCast({0, 1, 10}, 0.3f, {1, 0, 0}),
                     {{0, zero, {-1, 0, 0}}}});
    cases.push_back({"BoxStartingInsideSphere", {SphereAt({0, 1, 5}, 1)}, BoxCast({0, 1, 5.5f}, {0.2f, 0.2f, 0.2f}),
                     {{0, zero, back}}});
    cases.push_back({"BoxStartingInsideBox", {TurnedBlock()}, BoxCast({2.9f, 1, 19.6f}, {0.5f, 0.5f, 0.5f}),
                     {{0, zero, back}}});
    cases.push_back({"RayStartingInsideBoxMissesIt", {TurnedBlock()}, Ray({0, 1, 20}), {}});
    cases.push_back({"RayStartingInsideSphereMissesIt", {SphereAt({0, 0, 0}, 1)}, Ray({0, 0, 0.5f}), {}});
    {
        ColliderSetup capsule;
        capsule.shape = Shape::Capsule;
        cases.push_back({"RayStartingInsideCapsuleMissesIt", {capsule}, Ray({0, 0.9f, 0}), {}});
    }
    cases.push_back({"RayFromInsideRampSeesOnlyTheBlock", {TurnedBlock(), Ramp()}, Ray({0, 1.1f, 10}),
                     {{9.5f, {0, 1.1f, 19.5f}, back}}});

    // From behind: the touched face keeps its own normal, pointing along +z.
    cases.push_back({"SphereBackingIntoBlock", {TurnedBlock()}, SphereCast({0, 1, 25}, 0.5f, {0, 0, -1}),
                     {{4.0f, {0, 1, 20.5f}, {0, 0, 1}}}});
    {
        // Moving sideways, barely forwards, past the rear edge of a box beside the character.
        ColliderSetup box;
        box.position = {2, 0, -0.5f};
        box.size = {1, 2, 1};
        cases.push_back({"SphereClipsRearEdgeOfBox", {box}, SphereCast({0.8f, 0, 0.3f}, 0.5f, {1, 0, 0.01f}),
                         {{0.302300f, {1.5f, 0, 0}, {-0.795430f, 0, 0.606046f}}}});
    }

    // Full buffer: the count equals the room and the nearest hits are the ones kept.
    {
        QuerySetup q = Ray({0, 0, 0});
        q.buffer = 3;
        cases.push_back({"FullBufferKeepsNearest",
                         {SphereAt({0, 0, 25}, 0.5f), SphereAt({0, 0, 10}, 0.5f), SphereAt({0, 0, 20}, 0.5f),
                          SphereAt({0, 0, 5}, 0.5f), SphereAt({0, 0, 15}, 0.5f)},
                         q,
                         {{4.5f, {0, 0, 4.5f}, back}, {9.5f, {0, 0, 9.5f}, back}, {14.5f, {0, 0, 14.5f}, back}}});
        q.kind = Query::Capsule;
        q.a = {0, -0.2f, 0};
        q.b = {0, 0.2f, 0};
        q.radius = 0.3f;
        cases.push_back({"FullBufferKeepsNearestSweep",
                         {SphereAt({0, 0, 25}, 0.5f), SphereAt({0, 0, 10}, 0.5f), SphereAt({0, 0, 20}, 0.5f),
                          SphereAt({0, 0, 5}, 0.5f), SphereAt({0, 0, 15}, 0.5f)},
                         q,
                         {{4.2f, {0, 0, 4.5f}, back}, {9.2f, {0, 0, 9.5f}, back}, {14.2f, {0, 0, 14.5f}, back}}});
    }
    return cases;
}

int RunQuery(const QuerySetup& q, std::vector<RaycastHit>& hits) {
    hits.assign(static_cast<std::size_t>(q.buffer), RaycastHit{});
    switch (q.kind) {
        case Query::Ray: return Physics::RaycastAll(q.a, q.direction, hits, q.maxDistance);
        case Query::Sphere: return Physics::SphereCastAll(q.a, q.radius, q.direction, hits, q.maxDistance);
        case Query::Box:
            return Physics::BoxCastAll(q.a, q.halfExtents, q.direction, hits, engine::Transform::EulerToQuat(q.boxEuler),
                                       q.maxDistance);
        case Query::Capsule: return Physics::CapsuleCastAll(q.a, q.b, q.radius, q.direction, hits, q.maxDistance);
    }
    return 0;
}

class GoldenQueries : public PhysicsTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenQueries, Match) {
    const GoldenCase& c = GetParam();
    for (const ColliderSetup& s : c.colliders) MakeCollider(s);
    std::vector<RaycastHit> hits;
    const int count = RunQuery(c.query, hits);
    ASSERT_EQ(count, static_cast<int>(c.hits.size()));
    hits.resize(static_cast<std::size_t>(count));
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    const glm::vec3 dir = glm::normalize(c.query.direction);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE("hit " + std::to_string(i));
        const RaycastHit& h = hits[i];
        const ExpectedHit& e = c.hits[i];
        ASSERT_TRUE(h.collider);
        EXPECT_NEAR(h.distance, e.distance, kDistanceTolerance);
        // Millimetre keys as the mover builds them must agree.
        EXPECT_EQ(static_cast<int>(h.distance * 1000.0f + 0.5f), static_cast<int>(e.distance * 1000.0f + 0.5f));
        const glm::vec3 n = glm::normalize(e.normal);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(h.normal[k], n[k], kNormalTolerance) << "normal[" << k << "]";
            if (e.checkPoint) {
                EXPECT_NEAR(h.point[k], e.point[k], kPointTolerance) << "point[" << k << "]";
            }
        }
        EXPECT_LE(glm::dot(h.normal, dir), 1e-5f) << "normal must face against the sweep";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GoldenQueries, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& test) { return test.param.name; });

}  // namespace
}  // namespace physics_test
