// Which colliders a query sees, and in what state: enabled flags, active objects, destruction,
// transform and size changes made earlier in the frame, layers and triggers.
#include <functional>
#include <string>

#include "PhysicsTestScene.h"
#include "engine/core/Log.h"
#include "engine/scene/Frame.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::LayerBit;
using engine::Physics;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::Ref;
using engine::SceneObject;

using ColliderWorld = PhysicsTest;

// Each way is tried on a fresh scene with one box, first seen by a ray, then missed by both a ray
// and an overlap query, so the two kinds of query must agree.
TEST_F(ColliderWorld, CollidersTakenOutOfPlayAreNeverHit) {
    struct Way {
        const char* name;
        // Gets the collider and the parent object, so that a way can act on the component, its own
        // object or the object above it.
        std::function<void(Collider&, SceneObject& parent)> takeOut;
        std::function<void(Collider&, SceneObject& parent)> bringBack;  // empty: gone for good
    };
    // SceneObject::Destroy only marks, and the removal comes with Frame::FlushDestroyed, so
    // queries have to skip a marked collider that is still there. DestroyImmediate does not wait,
    // which leaves the collider reference dangling after takeOut.
    const std::vector<Way> ways = {
        {"component disabled", [](Collider& c, SceneObject&) { c.setEnabled(false); },
         [](Collider& c, SceneObject&) { c.setEnabled(true); }},
        {"object inactive", [](Collider& c, SceneObject&) { c.gameObject()->SetActive(false); },
         [](Collider& c, SceneObject&) { c.gameObject()->SetActive(true); }},
        {"parent inactive", [](Collider&, SceneObject& p) { p.SetActive(false); },
         [](Collider&, SceneObject& p) { p.SetActive(true); }},
        {"object marked for destruction", [](Collider& c, SceneObject&) { SceneObject::Destroy(c.gameObject()); }, {}},
        {"component marked for destruction", [](Collider& c, SceneObject&) { SceneObject::Destroy(&c); }, {}},
        {"object destroyed", [](Collider& c, SceneObject&) { SceneObject::DestroyImmediate(c.gameObject()); }, {}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        engine::SceneManager::ResetAll();
        SceneObject* parent = SceneObject::Create("Parent");
        Collider* c = MakeBox({0, 0, 10}, glm::vec3(1.0f));
        c->transform()->SetParent(parent->transform());
        ASSERT_EQ(RayAhead({0, 0, 0}).size(), 1u);

        way.takeOut(*c, *parent);
        EXPECT_TRUE(RayAhead({0, 0, 0}).empty());
        // Four slots for one possible collider, so a count of zero cannot come from a lack of
        // room.
        std::vector<Ref<Collider>> overlaps(4);
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 10}, 1.0f, overlaps), 0);

        // An empty std::function tests as false. Only ways that leave the collider alive have a
        // bringBack, so c is not touched again after a destruction.
        if (way.bringBack) {
            way.bringBack(*c, *parent);
            EXPECT_EQ(RayAhead({0, 0, 0}).size(), 1u);
        } else {
            // Carries out the pending destruction; the query after it must cope with the collider
            // really being gone.
            engine::Frame::FlushDestroyed();
            EXPECT_TRUE(RayAhead({0, 0, 0}).empty());
        }
    }
}

// Each move changes a transform between two queries with no frame step in between, so the second
// query has to pick the change up by itself.
TEST_F(ColliderWorld, QueriesSeeTransformChangesMadeEarlierInTheFrame) {
    struct Move {
        const char* name;
        std::function<void(engine::Transform& own, engine::Transform& parent)> apply;
        float distance;  // of a ray along +z from the origin; < 0: no hit
    };
    // A 1 x 1 x 4 box at the origin of a parent at z = 10: a ray from the origin meets it at 8. Its
    // long side shows whether a turn was applied.
    const std::vector<Move> moves = {
        {"own position", [](auto& own, auto&) { own.setLocalPosition({0, 0, 5}); }, 13.0f},
        {"parent position", [](auto&, auto& parent) { parent.setPosition({0, 0, 3}); }, 1.0f},
        {"parent yaw", [](auto&, auto& parent) { parent.setLocalEulerAngles({0, 90, 0}); }, 9.5f},
        {"own yaw", [](auto& own, auto&) { own.setLocalEulerAngles({0, 90, 0}); }, 9.5f},
        {"own pitch", [](auto& own, auto&) { own.setLocalEulerAngles({90, 0, 0}); }, 9.5f},
        {"own rotation by quaternion", [](auto& own, auto&) { own.setRotation(glm::angleAxis(1.5707963f, glm::vec3(1, 0, 0))); }, 9.5f},
        {"parent scale", [](auto&, auto& parent) { parent.setLocalScale({1, 1, 3}); }, 4.0f},
        {"moved sideways", [](auto& own, auto&) { own.Translate({5, 0, 0}); }, -1.0f},
        // Back at the world origin, around the ray's start.
        {"reparented keeping local values", [](auto& own, auto&) { own.SetParent(nullptr, false); }, -1.0f},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        engine::SceneManager::ResetAll();
        SceneObject* parent = SceneObject::Create("Parent");
        parent->transform()->setPosition({0, 0, 10});
        Collider* c = MakeBox({0, 0, 0}, {1, 1, 4});
        // Passing false keeps the local values, so the box jumps from the world origin to the
        // parent's z = 10. Otherwise it would stay around the ray's start.
        c->transform()->SetParent(parent->transform(), false);
        // This query matters beyond its own check: a pose kept from it would show up as a stale
        // distance after the move.
        auto hits = RayAhead({0, 0, 0});
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_NEAR(hits[0].distance, 8.0f, 1e-4f);
        m.apply(*c->transform(), *parent->transform());
        hits = RayAhead({0, 0, 0});
        if (m.distance < 0.0f) {
            EXPECT_TRUE(hits.empty());
        } else {
            ASSERT_EQ(hits.size(), 1u);
            // The near face lies at the centre's z less half the depth. Moving the box by 5 gives
            // 15 - 2 = 13, a quarter turn brings the short side forward for 10 - 0.5 = 9.5, and a
            // parent scale of 3 along z gives 10 - 6 = 4.
            EXPECT_NEAR(hits[0].distance, m.distance, 1e-4f);
        }
    }
}

TEST_F(ColliderWorld, ResizingAtRunTimeShowsInTheNextQuery) {
    // The three shapes stand 3 apart in x, so each ray meets only its own shape, even when the
    // sphere grows to a radius of 2.
    engine::BoxCollider* box = MakeBox({-3, 0, 10}, glm::vec3(1.0f));
    engine::SphereCollider* sphere = MakeSphere({0, 0, 10}, 0.5f);
    ColliderSetup capsuleSetup;
    capsuleSetup.shape = Shape::Capsule;
    capsuleSetup.position = {3, 0, 10};
    capsuleSetup.direction = 2;  // along z: its near end is at 10 - height / 2
    auto* capsule = static_cast<engine::CapsuleCollider*>(MakeCollider(capsuleSetup));
    // A miss becomes -1, which fails the distance checks below instead of reading from an empty
    // result.
    const auto distanceFrom = [](float x) {
        auto hits = RayAhead({x, 0, 0});
        return hits.empty() ? -1.0f : hits[0].distance;
    };
    EXPECT_NEAR(distanceFrom(-3), 9.5f, 1e-4f);
    EXPECT_NEAR(distanceFrom(0), 9.5f, 1e-4f);
    // The setup leaves the height alone, so 9 also pins the default height of 2: 10 - 2 / 2.
    EXPECT_NEAR(distanceFrom(3), 9.0f, 1e-4f);

    box->setSize({1, 1, 3});
    sphere->setRadius(2);
    capsule->setHeight(6);
    // Half the new depth, the new radius and half the new height come off 10: 10 - 1.5, 10 - 2 and
    // 10 - 3.
    EXPECT_NEAR(distanceFrom(-3), 8.5f, 1e-4f);
    EXPECT_NEAR(distanceFrom(0), 8.0f, 1e-4f);
    EXPECT_NEAR(distanceFrom(3), 7.0f, 1e-4f);

    // The second round builds on the sizes of the first. The box's front is at 12 - 1.5 = 10.5 and
    // the sphere's at 9 - 2 = 7. The capsule now stands upright, so its radius decides and not its
    // height: 10 - 1 = 9.
    box->setCenter({0, 0, 2});
    sphere->setCenter({0, 0, -1});
    capsule->setDirection(1);
    capsule->setRadius(1);
    EXPECT_NEAR(distanceFrom(-3), 10.5f, 1e-4f);
    EXPECT_NEAR(distanceFrom(0), 7.0f, 1e-4f);
    EXPECT_NEAR(distanceFrom(3), 9.0f, 1e-4f);
}

TEST_F(ColliderWorld, LayerMasksSelectByTheObjectsCurrentLayer) {
    Collider* c = MakeBox({0, 0, 10}, glm::vec3(1.0f));
    c->gameObject()->setLayer(8);
    EXPECT_EQ(RayAhead({0, 0, 0}, 100, LayerBit(8)).size(), 1u);
    EXPECT_TRUE(RayAhead({0, 0, 0}, 100, LayerBit(9)).empty());
    // Every layer but the object's own, so a mask with many bits set must still leave it out.
    EXPECT_TRUE(RayAhead({0, 0, 0}, 100, engine::kAllLayers & ~LayerBit(8)).empty());
    // The queries above have already seen the collider on layer 8, so a layer remembered from them
    // would fail both checks that follow.
    c->gameObject()->setLayer(9);
    EXPECT_EQ(RayAhead({0, 0, 0}, 100, LayerBit(9)).size(), 1u);
    EXPECT_TRUE(RayAhead({0, 0, 0}, 100, LayerBit(8)).empty());
    // Bit 31 is the sign bit of a 32-bit int, the one that signed arithmetic on masks would upset.
    c->gameObject()->setLayer(31);
    EXPECT_EQ(RayAhead({0, 0, 0}, 100, LayerBit(31)).size(), 1u);
}

TEST_F(ColliderWorld, TriggersAreHitUnlessLeftOut) {
    Collider* trigger = MakeBox({0, 0, 10}, glm::vec3(1.0f));
    trigger->setIsTrigger(true);
    struct Row {
        bool defaultHits;
        QueryTriggers triggers;
        bool hit;
    };
    // Default follows the global setting, while Ignore and Collide override it either way.
    const Row rows[] = {
        {true, QueryTriggers::Default, true},  {true, QueryTriggers::Ignore, false},
        {true, QueryTriggers::Collide, true},  {false, QueryTriggers::Default, false},
        {false, QueryTriggers::Ignore, false}, {false, QueryTriggers::Collide, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.defaultHits) + " " + std::to_string(int(r.triggers)));
        // The setting belongs to Physics and not to a query, so each row sets it before its three
        // queries.
        Physics::setQueriesHitTriggers(r.defaultHits);
        EXPECT_EQ(RayAhead({0, 0, 0}, 100, engine::kAllLayers, r.triggers).size(), r.hit ? 1u : 0u);
        std::vector<RaycastHit> hits(4);
        EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.3f, {0, 0, 1}, hits, 100, engine::kAllLayers, r.triggers),
                  r.hit ? 1 : 0);
        std::vector<Ref<Collider>> overlaps(4);
        // glm::quat takes w first, so (1, 0, 0, 0) is no rotation. The small query box lies well
        // inside the collider.
        EXPECT_EQ(Physics::OverlapBox({0, 0, 10}, glm::vec3(0.2f), overlaps, glm::quat(1, 0, 0, 0), engine::kAllLayers,
                                      r.triggers),
                  r.hit ? 1 : 0);
    }
    // A solid collider is not affected by any of it.
    trigger->setIsTrigger(false);
    // The strictest pair of settings, under which a trigger was left out above.
    Physics::setQueriesHitTriggers(false);
    EXPECT_EQ(RayAhead({0, 0, 0}, 100, engine::kAllLayers, QueryTriggers::Ignore).size(), 1u);
}

TEST_F(ColliderWorld, NearestHitAndLinecast) {
    // Created out of order, so that neither the first nor the last box made is the nearest.
    MakeBox({0, 0, 20}, glm::vec3(1.0f), "Far");
    MakeBox({0, 0, 10}, glm::vec3(1.0f), "Near");
    MakeBox({0, 0, 15}, glm::vec3(1.0f), "Middle");
    RaycastHit hit;
    // The direction has length 2 but the distance is still 9.5, so distances are in world units.
    // Counted in direction lengths it would be 4.75.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Near");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_EQ(hit.transform(), hit.collider->transform());

    // Starts behind Near, whose back face is at 10.5, and meets Middle's front face at 14.5: 14.5
    // - 12 = 2.5.
    ASSERT_TRUE(Physics::Linecast({0, 0, 12}, {0, 0, 30}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Middle");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    // The segment ends 0.1 short of Middle's front face, so the end point must limit the cast. The
    // two rays below bracket Near's face at 9.5 in the same way.
    EXPECT_FALSE(Physics::Linecast({0, 0, 11}, {0, 0, 14.4f}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 9.4f));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 9.6f));
    // Linecast downwards onto a ramp-like slab, the way ground checks use it.
    MakeBox({5, 0, 0}, {2, 0.2f, 2});
    ASSERT_TRUE(Physics::Linecast({5, 3, 0}, {5, -3, 0}, hit));
    // The slab is 0.2 thick and centred on y = 0, so its top is at 0.1.
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

TEST_F(ColliderWorld, RayAgainstOneColliderIgnoresTheRest) {
    MakeBox({0, 0, 5}, glm::vec3(1.0f), "InFront");
    engine::BoxCollider* target = MakeBox({0, 0, 10}, glm::vec3(1.0f), "Target");
    // Neither the layer nor the trigger flag filters a ray cast against the collider itself; the
    // box in front does not block it either.
    target->gameObject()->setLayer(12);
    target->setIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(target->Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.collider.Get(), target);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    // The front face is at 9.5, beyond this range.
    EXPECT_FALSE(target->Raycast({0, 0, 0}, {0, 0, 1}, hit, 9.0f));
    EXPECT_FALSE(target->Raycast({0, 0, 10}, {0, 0, 1}, hit, 20)) << "starts inside";
    // Straight down onto a turned ramp from 10 m above, as the ramp step check does.
    target->transform()->setLocalEulerAngles({-15, 0, 0});
    ASSERT_TRUE(target->Raycast({0, 10, 10}, {0, -1, 0}, hit, 20));
    // Straight above the centre of a tilted box the top face is half the thickness divided by the
    // cosine of the tilt: 0.5 / cos 15, about 0.518.
    EXPECT_NEAR(hit.point.y, 0.5f / 0.9659258f, 1e-4f);
    // Being disabled does count, even when the collider is asked directly.
    target->setEnabled(false);
    EXPECT_FALSE(target->Raycast({0, 10, 10}, {0, -1, 0}, hit, 20));
}

TEST_F(ColliderWorld, BoundsFollowTheWorldShape) {
    engine::BoxCollider* box = MakeBox({0, 1, 10}, {3, 0.5f, 8});
    box->transform()->setLocalEulerAngles({-15, 0, 0});
    const engine::Bounds b = box->bounds();
    // Half extents of a box pitched by 15 degrees: y = 0.25 cos + 4 sin, z = 0.25 sin + 4 cos.
    EXPECT_NEAR(b.center.y, 1.0f, 1e-5f);
    // The pitch turns the box about x, so this extent stays half the width of 3.
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-5f);
    // About 1 + 0.241 + 1.035 = 2.277: the long side tilted upwards adds far more than the
    // thickness does.
    EXPECT_NEAR(b.max().y, 1.0f + 0.25f * 0.9659258f + 4.0f * 0.2588190f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 0.25f * 0.2588190f + 4.0f * 0.9659258f, 1e-5f);

    ColliderSetup capsule;
    capsule.shape = Shape::Capsule;
    capsule.position = {2, 0, 0};
    capsule.euler = {0, 0, 90};  // upright capsule laid along x
    capsule.scale = {1, 2, 1};   // height doubles along its axis
    const engine::Bounds c = MakeCollider(capsule)->bounds();
    // The default height of 2 is doubled by the scale along the capsule's own axis, which the roll
    // lays along x: 4 / 2 = 2. The radius follows the other two axes, whose scale is 1, and stays
    // 0.5.
    EXPECT_NEAR(c.extents.x, 2.0f, 1e-5f);
    EXPECT_NEAR(c.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(c.extents.z, 0.5f, 1e-5f);
}

TEST_F(ColliderWorld, TouchingAtTheStartIsAContactNotAnOverlap) {
    // A capsule resting against a box face, as after the push-back from an obstacle.
    MakeBox({0, 1, 10}, glm::vec3(1.0f));
    // p0 and p1 are the centres of the end spheres. The box's front face is at 10 - 0.5 = 9.5, so
    // the capsule touches it without any depth.
    const glm::vec3 p0(0, 0.7f, 9.1f), p1(0, 1.3f, 9.1f);  // radius 0.4: front at z = 9.5
    std::vector<RaycastHit> hits(4);
    ASSERT_EQ(Physics::CapsuleCastAll(p0, p1, 0.4f, {0, 0, 1}, hits, 1), 1);
    EXPECT_NEAR(hits[0].distance, 0.0f, 1e-4f);
    // An overlap at the start is reported with a zero point, as the sweep without motion shows; a
    // contact has to keep its true place.
    EXPECT_NEAR(hits[0].point.z, 9.5f, 1e-4f) << "a real contact point, not the overlap marker";
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(Physics::CapsuleCastAll(p0, p1, 0.4f, {0, 0, -1}, hits, 1), 0) << "moving away";
    EXPECT_EQ(Physics::CapsuleCastAll(p0, p1, 0.4f, {1, 0, 0}, hits, 1), 0) << "sliding along";
    std::vector<Ref<Collider>> overlaps(4);
    EXPECT_EQ(Physics::OverlapCapsule(p0, p1, 0.4f, overlaps), 0);
    // Moving 0.01 into the box is enough to count, so the tolerance for touching must stay below
    // that.
    EXPECT_EQ(Physics::OverlapCapsule(p0 + glm::vec3(0, 0, 0.01f), p1 + glm::vec3(0, 0, 0.01f), 0.4f, overlaps), 1);
}

TEST_F(ColliderWorld, SweepWithoutMotionReportsOnlyWhatItOverlaps) {
    MakeBox({0, 0, 0}, glm::vec3(1.0f), "Under");
    MakeBox({0, 0, 3}, glm::vec3(1.0f), "Ahead");
    std::vector<RaycastHit> hits(4);
    // The sphere spans z from -0.1 to 0.9 and so cuts into Under, which ends at 0.5. Ahead begins
    // at 2.5, within the range of 10, and would be hit if a zero direction were replaced by some
    // default one along z.
    ASSERT_EQ(Physics::SphereCastAll({0, 0, 0.4f}, 0.5f, glm::vec3(0.0f), hits, 10), 1);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "Under");
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, glm::vec3(0.0f));
    // A ray has no volume to overlap with, so without a direction it finds nothing.
    EXPECT_EQ(Physics::RaycastAll({0, 0, -5}, glm::vec3(0.0f), hits, 10), 0);
}

TEST_F(ColliderWorld, BadQueryInputIsReportedAndHitsNothing) {
    MakeBox({0, 0, 10}, glm::vec3(1.0f));
    std::vector<std::string> errors;
    // The callback holds a reference to errors, so it must be removed before the test ends. The
    // checks up to that point are EXPECT and not ASSERT, so a failure cannot skip the removal.
    const auto id = engine::Log::AddCallback([&](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) errors.push_back(text);
    });
    // Keeps the errors expected here out of the test output; the callback still receives them.
    engine::Log::SetEchoToStderr(false);
    const float nan = std::nanf("");
    std::vector<RaycastHit> hits(4);
    std::vector<Ref<Collider>> overlaps(4);
    // Each of the five calls has one bad argument: a NaN origin, a negative radius, a negative
    // extent, a NaN range and a NaN radius. The box ahead would be in reach of several of them.
    EXPECT_EQ(Physics::RaycastAll({0, nan, 0}, {0, 0, 1}, hits), 0);
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, -1.0f, {0, 0, 1}, hits), 0);
    EXPECT_EQ(Physics::BoxCastAll({0, 0, 0}, {1, -1, 1}, {0, 0, 1}, hits), 0);
    EXPECT_EQ(Physics::CapsuleCastAll({0, 0, 0}, {0, 1, 0}, 0.5f, {0, 0, 1}, hits, nan), 0);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 10}, nan, overlaps), 0);
    engine::Log::SetEchoToStderr(true);
    engine::Log::RemoveCallback(id);
    // Exactly one error for each bad call, neither silent nor repeated.
    EXPECT_EQ(errors.size(), 5u);
    // An empty buffer is not an error; it just holds nothing.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, std::span<RaycastHit>()), 0);
}

TEST_F(ColliderWorld, ColliderWithBrokenTransformSitsOutUntilFixed) {
    MakeBox({0, 0, 20}, glm::vec3(1.0f), "Far");
    engine::BoxCollider* near = MakeBox({0, 0, 10}, glm::vec3(1.0f), "Near");
    ASSERT_EQ(RayAhead({0, 0, 0}).size(), 2u);
    int errors = 0;
    const auto id = engine::Log::AddCallback([&](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) ++errors;
    });
    engine::Log::SetEchoToStderr(false);
    // Each fault is undone through the setter that caused it, so setting a good value must be
    // enough to bring the collider back.
    const struct {
        const char* name;
        std::function<void()> breakIt, fixIt;
    } faults[] = {
        {"position", [&] { near->transform()->setPosition({std::nanf(""), 0, 10}); },
         [&] { near->transform()->setPosition({0, 0, 10}); }},
        {"scale", [&] { near->transform()->setLocalScale({1, INFINITY, 1}); },
         [&] { near->transform()->setLocalScale({1, 1, 1}); }},
        {"size", [&] { near->setSize({1, std::nanf(""), 1}); }, [&] { near->setSize({1, 1, 1}); }},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        // Counts afresh, so each fault has to be reported again even though the same collider was
        // reported before.
        errors = 0;
        f.breakIt();
        auto hits = RayAhead({0, 0, 0});
        ASSERT_EQ(hits.size(), 1u);
        // The broken collider drops out alone, and the query still finds the sound one behind it.
        EXPECT_EQ(hits[0].collider->gameObject()->name(), "Far");
        // Something else moves, so the next query walks the colliders again.
        MakeSphere({0, 5, 0}, 0.1f, "Elsewhere")->transform()->setPosition({0, 6, 0});
        RayAhead({0, 0, 0});
        EXPECT_EQ(errors, 1) << "reported once, not on every query";
        f.fixIt();
        // The spheres added along the way stay at y = 6, clear of the ray, so the count is Near
        // and Far again.
        EXPECT_EQ(RayAhead({0, 0, 0}).size(), 2u);
    }
    engine::Log::SetEchoToStderr(true);
    engine::Log::RemoveCallback(id);
}

}  // namespace
}  // namespace physics_test
