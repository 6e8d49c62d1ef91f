/*
 * Builds collider scenes for the physics tests and clears them again around each test. A test
 * fills in a ColliderSetup, or calls a shorthand for boxes and spheres, and MakeCollider turns it
 * into a scene object with one collider. The fixture resets the scene state shared by all tests
 * before and after each one, so returned pointers are for use within a single test.
 */
#pragma once
// A fresh scene per test and compact ways to put colliders into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace physics_test {

enum class Shape { Box, Sphere, Capsule };

// MakeBox fills this by position up to size, so reordering the fields means changing it too.
// Fields that do not apply to the chosen shape are ignored.
struct ColliderSetup {
    Shape shape = Shape::Box;
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};  // degrees
    glm::vec3 scale{1.0f};
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // sphere, capsule
    // Full height including both round ends: 2 with radius 0.5 leaves a segment of length 1.
    float height = 2.0f;   // capsule
    // Local axis of the segment: 1 is y (upright), 2 is z.
    int direction = 1;     // capsule
};

inline engine::Collider* MakeCollider(const ColliderSetup& s, const char* name = "Collider") {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    engine::Transform* t = o->transform();
    t->setLocalPosition(s.position);
    t->setLocalEulerAngles(s.euler);
    t->setLocalScale(s.scale);
    switch (s.shape) {
        case Shape::Box: {
            auto* c = o->AddComponent<engine::BoxCollider>();
            c->setCenter(s.center);
            c->setSize(s.size);
            return c;
        }
        case Shape::Sphere: {
            auto* c = o->AddComponent<engine::SphereCollider>();
            c->setCenter(s.center);
            c->setRadius(s.radius);
            return c;
        }
        case Shape::Capsule: {
            auto* c = o->AddComponent<engine::CapsuleCollider>();
            c->setCenter(s.center);
            c->setRadius(s.radius);
            c->setHeight(s.height);
            c->setDirection(s.direction);
            return c;
        }
    }
    return nullptr;
}

inline engine::BoxCollider* MakeBox(glm::vec3 position, glm::vec3 size, const char* name = "Box") {
    // The scale is spelled out because empty braces would replace its default of 1 with zeros. The
    // cast holds because the Box branch creates a BoxCollider.
    return static_cast<engine::BoxCollider*>(MakeCollider({Shape::Box, position, {}, glm::vec3(1.0f), {}, size}, name));
}

inline engine::SphereCollider* MakeSphere(glm::vec3 position, float radius, const char* name = "Sphere") {
    ColliderSetup s;
    s.shape = Shape::Sphere;
    s.position = position;
    s.radius = radius;
    return static_cast<engine::SphereCollider*>(MakeCollider(s, name));
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::SceneManager::ResetAll(); }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        // This switch is global to the queries, so it is put back for the next test in case this
        // one turned it off.
        engine::Physics::setQueriesHitTriggers(true);
    }

    // Every hit of a ray straight ahead (+z) from `origin`, nearest first.
    static std::vector<engine::RaycastHit> RayAhead(glm::vec3 origin, float maxDistance = 100.0f,
                                                    engine::LayerMask mask = engine::kAllLayers,
                                                    engine::QueryTriggers triggers = engine::QueryTriggers::Default) {
        // At most 20 hits are returned; a scene with more along the ray needs a larger buffer.
        std::vector<engine::RaycastHit> hits(20);
        const int n = engine::Physics::RaycastAll(origin, {0, 0, 1}, hits, maxDistance, mask, triggers);
        hits.resize(static_cast<std::size_t>(n));
        std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
        return hits;
    }
};

}  // namespace physics_test
