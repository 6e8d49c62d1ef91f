// A copy of a live tree takes from the heap only what the copy itself holds: the same as building
// that tree by hand, object by object. Fields are copied straight across, never through their
// written form, and the copy keeps no lists of its own once one copy has been made.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <vector>
#include <string>

#include "engine/loop/Loop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/AllocationCounterScope.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::SceneObject;
using engine::SphereCollider;

// One object of the tree: its place and the component it carries, with every field off its default.
struct Part {
    const char* name;
    int parent;  // index of an earlier part, -1 for the root
    const char* component;
};
constexpr Part kParts[] = {
    {"Barrier", -1, "BoxCollider"},
    {"Pickup", 0, "SphereCollider"},
    {"Post", 0, "CapsuleCollider"},
    {"Cap", 2, "BoxCollider"},
    {"Sign", 0, "MeshRenderer"},
};
constexpr int kPartCount = static_cast<int>(std::size(kParts));

int ChildCount(int part) {
    int n = 0;
    for (const Part& p : kParts) n += p.parent == part;
    return n;
}

// `asCopied`: the values a copy ends up with, where they differ from the original's.
void Shape(engine::Component* c, int part, bool asCopied) {
    const float k = 0.1f * static_cast<float>(part + 1);
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        box->setCenter({k, -0.3f, 1e-7f});
        box->setSize({0.6f, 2.0f + k, 1.0f / 3.0f});
        box->setIsTrigger(part == 0);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
        sphere->setCenter({0.0f, 0.7f, -k});
        sphere->setRadius(0.45f);
        sphere->setIsTrigger(true);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
        capsule->setCenter({0.2f, k, -1.1f});
        capsule->setRadius(0.35f);
        capsule->setHeight(2.7f);
        capsule->setDirection(2);
        capsule->setEnabled(false);
    } else if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(c)) {
        // Two slots: a material made in code (no file to name) and an empty one, both empty in a copy.
        if (asCopied)
            renderer->sharedMaterials.resize(2);
        else
            renderer->sharedMaterials = {std::make_shared<engine::Material>(nullptr), nullptr};
        renderer->sortingOrder = 3;
    }
}

// The tree made by hand, switched off as a copy is until it is placed, with the lists sized as a
// copy sizes them.
SceneObject* BuildByHand(bool asCopied) {
    SceneObject* made[kPartCount] = {};
    for (int i = 0; i < kPartCount; ++i) {
        const Part& p = kParts[i];
        SceneObject* o = SceneObject::Create(p.name);
        if (p.parent < 0) {
            o->SetActive(false);
        } else {
            o->transform()->SetParent(made[p.parent]->transform(), false);
        }
        o->transform()->setLocalPosition({0.5f * static_cast<float>(i), 0.0f, 1.0f});
        o->ReserveComponents(2);
        o->transform()->ReserveChildren(static_cast<std::size_t>(ChildCount(i)));
        Shape(o->AddComponent(p.component), i, asCopied);
        made[i] = o;
    }
    return made[0];
}

class TemplateCopyAllocation : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::RenderModule::Install();
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }

    // Allocations of `make` the third time, the first two warming whatever is kept between calls.
    static long Warmed(const std::function<SceneObject*()>& make) {
        long allocations = 0;
        for (int round = 0; round < 3; ++round) {
            SceneObject* made = nullptr;
            {
                allocation_counter::CountedAllocations counted;
                made = make();
                allocations = counted.Count();
            }
            EXPECT_NE(made, nullptr);
            if (made) SceneObject::DestroyImmediate(made);
        }
        return allocations;
    }
};

TEST_F(TemplateCopyAllocation, ACopyOfCollidersAndRenderersTakesNoMoreThanTheTreeBuiltByHand) {
    const SceneObject* original = BuildByHand(false);
    const long byHand = Warmed([] { return BuildByHand(true); });
    const long copied = Warmed([original] { return SceneObject::Instantiate(*original); });
    EXPECT_EQ(copied, byHand) << "a copy allocates beyond the objects it holds";

    // And it is the same tree.
    SceneObject* copy = SceneObject::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    const SceneObject* post = copy->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(post->name(), "Post");
    const auto* capsule = post->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_EQ(capsule->height(), 2.7f);
    EXPECT_FALSE(capsule->enabled());
    const auto* cap = post->transform()->GetChild(0)->gameObject()->GetComponent<BoxCollider>();
    const auto* originalCap =
        original->transform()->GetChild(1)->GetChild(0)->gameObject()->GetComponent<BoxCollider>();
    ASSERT_TRUE(cap && originalCap);
    EXPECT_EQ(cap->size(), originalCap->size());
    EXPECT_EQ(cap->center(), originalCap->center());
    const auto* sign = copy->transform()->GetChild(2)->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->sharedMaterials, (std::vector<std::shared_ptr<engine::Material>>{nullptr, nullptr}));
    EXPECT_EQ(sign->sortingOrder, 3);
    EXPECT_FALSE(copy->activeSelf());
}

}  // namespace
