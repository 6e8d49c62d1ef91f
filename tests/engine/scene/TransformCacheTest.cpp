// World poses are cached and marked dirty down the subtree on every change: reads after any mix of
// writes, reparenting and nested changes must answer what a fresh walk up the parents answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"

namespace {

using engine::SceneObject;
using engine::Transform;

// The loop, the scene manager and the frame are reached through static calls, so state would carry
// from one test to the next. Each test therefore starts on a reset loop and leaves no scene
// objects behind.
class TransformCache : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.1);
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        // Comes after the scene reset, so that objects the reset leaves queued for destruction are
        // gone before the next test begins.
        engine::Frame::FlushDestroyed();
    }
};

// The world matrix from the local values alone, walking the parents every time.
glm::mat4 Walked(const Transform* t) {
    // Translation times rotation times scale: a point is scaled first, then turned, then moved.
    // Another order would give a different matrix as soon as a turn meets an uneven scale.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation());
    local = glm::scale(local, t->localScale());
    return t->parent() ? Walked(t->parent()) * local : local;
}

// Composed from the local quaternions and not read out of the walked matrix: a turn below an
// unevenly scaled parent shears the matrix, and its columns then no longer form a pure rotation.
glm::quat WalkedRotation(const Transform* t) {
    return t->parent() ? WalkedRotation(t->parent()) * t->localRotation() : t->localRotation();
}

void ExpectMatches(const Transform* t, const std::string& name) {
    SCOPED_TRACE(name);
    const glm::mat4 want = Walked(t);
    const glm::mat4& got = t->localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(glm::all(glm::epsilonEqual(got[c], want[c], 1e-4f))) << "column " << c;
    // glm matrices are column-major, so column 3 holds the world translation.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(t->position(), glm::vec3(want[3]), 1e-4f)));
    const glm::quat r = WalkedRotation(t);
    // A quaternion and its negative stand for the same turn, so a dot product of -1 is as good a
    // match as 1.
    EXPECT_NEAR(std::abs(glm::dot(t->rotation(), r)), 1.0f, 1e-4f);
    // The inverse is checked by its effect: times the walked matrix it must give the identity. The
    // tolerance is ten times wider because the product multiplies rounding errors by offsets as
    // large as 100.
    const glm::mat4 inverse = t->worldToLocalMatrix() * want;
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(glm::all(glm::epsilonEqual(inverse[c], glm::mat4(1.0f)[c], 1e-3f))) << "inverse column " << c;
}

TEST_F(TransformCache, EveryReadAfterAnyChangeMatchesAFreshWalk) {
    // root > mid > leaf, root > other; and a separate tree to move things into.
    SceneObject* root = SceneObject::Create("root");
    SceneObject* mid = SceneObject::Create("mid");
    SceneObject* leaf = SceneObject::Create("leaf");
    SceneObject* other = SceneObject::Create("other");
    SceneObject* away = SceneObject::Create("away");
    mid->transform()->SetParent(root->transform(), false);
    leaf->transform()->SetParent(mid->transform(), false);
    other->transform()->SetParent(root->transform(), false);
    const std::vector<std::pair<std::string, SceneObject*>> all = {
        {"root", root}, {"mid", mid}, {"leaf", leaf}, {"other", other}, {"away", away}};

    struct Step {
        std::string what;
        std::function<void()> change;
    };
    Transform* r = root->transform();
    Transform* m = mid->transform();
    Transform* l = leaf->transform();
    Transform* a = away->transform();
    // The steps build on each other, each starting from the pose the last one left. The uneven
    // scale and the turns come early, so the later world-space writes and reparenting have to work
    // through a sheared chain.
    const std::vector<Step> steps = {
        {"leaf moves locally", [&] { l->setLocalPosition({0, 1, 2}); }},
        {"root moves", [&] { r->setLocalPosition({10, 0, 0}); }},
        {"root turns", [&] { r->setLocalEulerAngles({0, 90, 0}); }},
        {"mid scales unevenly", [&] { m->setLocalScale({2, 1, 3}); }},
        {"mid turns about x", [&] { m->setLocalRotation(Transform::EulerToQuat({30, 0, 0})); }},
        {"leaf placed in the world", [&] { l->setPosition({1, 2, 3}); }},
        {"leaf turned in the world", [&] { l->setRotation(Transform::EulerToQuat({0, 45, 10})); }},
        {"root and leaf change in one go", [&] {
             // Nothing is read between these two writes, so the second reaches a leaf whose world
             // pose is already out of date through root.
             r->setLocalPosition({-5, 2, 0});
             l->setLocalScale({0.5f, 0.5f, 0.5f});
         }},
        {"away moves", [&] { a->setLocalPosition({0, 0, 100}); }},
        {"mid moves under away keeping its pose", [&] { m->SetParent(a, true); }},
        {"away turns with mid below", [&] { a->Rotate({0, 0, 30}); }},
        {"mid moves back keeping its local values", [&] { m->SetParent(r, false); }},
        {"root translates in its own axes", [&] { r->Translate({0, 0, 1}); }},
        {"mid to the top", [&] { m->SetParent(nullptr, true); }},
        {"leaf looks at the root", [&] { l->LookAt(r->position()); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Read deepest first, then in tree order, so a parent's fill does not mask a stale child.
        ExpectMatches(l, "leaf");
        // Objects the step did not touch are checked as well, and leaf is read a second time, now
        // from a pose that was just filled.
        for (const auto& [name, o] : all) ExpectMatches(o->transform(), name);
    }
}

TEST_F(TransformCache, AChangeMovesTheWorldVersionOfItsSubtreeOnly) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = SceneObject::Create("a");
    SceneObject* a1 = SceneObject::Create("a1");
    SceneObject* b = SceneObject::Create("b");
    a->transform()->SetParent(root->transform());
    a1->transform()->SetParent(a->transform());
    b->transform()->SetParent(root->transform());
    // The order is root, a, a1, b, and the indices 0 to 3 below rely on it.
    const auto versions = [&] {
        return std::vector<std::uint64_t>{root->transform()->worldVersion(), a->transform()->worldVersion(),
                                          a1->transform()->worldVersion(), b->transform()->worldVersion()};
    };
    const std::vector<std::uint64_t> start = versions();
    EXPECT_EQ(versions(), start) << "reading changes nothing";

    a->transform()->setLocalPosition({1, 0, 0});
    std::vector<std::uint64_t> now = versions();
    EXPECT_EQ(now[0], start[0]) << "the parent did not move";
    EXPECT_GT(now[1], start[1]);
    EXPECT_GT(now[2], start[2]) << "the child of the moved one moved with it";
    EXPECT_EQ(now[3], start[3]) << "the sibling did not move";

    const std::vector<std::uint64_t> before = now;
    root->transform()->setLocalScale({2, 2, 2});
    now = versions();
    // Compared with the versions just before this write, not with the first ones: a and a1 had
    // already moved past those and would pass without a new change.
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_GT(now[i], before[i]) << i;
    // a sits at local x = 1 under a root scaled by 2, and a1 adds no offset of its own, so its
    // world x is 1 * 2 = 2.
    EXPECT_FLOAT_EQ(a1->transform()->position().x, 2.0f);
}

}  // namespace
