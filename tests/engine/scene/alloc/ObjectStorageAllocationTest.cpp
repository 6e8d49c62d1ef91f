// Making scene objects once the program is warm takes no heap of their own: neither the lists of
// components and children nor names, whether a name is shared with the object copied or made
// fresh from a counter. The trees come out as made before: names, component and child order.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/AllocationCounterScope.h"

namespace {

using engine::SceneObject;
using engine::Transform;

class Body : public engine::Component {
public:
    int part = 0;
};
class Trim : public engine::Component {};
class Light : public engine::Component {
public:
    float power = 1.0f;
};

// The template: a root of three components with rows of children, each with components and
// children of their own, names over a short string's room.
SceneObject* Template() {
    SceneObject* root = SceneObject::Create("Block_Prop_Template_Billboard");
    root->AddComponent<Body>()->part = 1;
    root->AddComponent<Trim>();
    root->AddComponent<Light>();
    for (int i = 0; i < 6; ++i) {
        SceneObject* row = SceneObject::Create(i % 2 ? "Billboard_Row_Of_Lamps" : "Billboard_Row_Panels");
        row->transform()->SetParent(root->transform(), false);
        row->AddComponent<Body>()->part = 10 + i;
        for (int k = 0; k < 1 + i % 3; ++k) {
            SceneObject* lamp = SceneObject::Create("Billboard_Lamp_With_Glow");
            lamp->transform()->SetParent(row->transform(), false);
            lamp->AddComponent<Light>();
            lamp->AddComponent<Trim>();
        }
    }
    return root;
}

// A copy made as a template copy makes it: each object named after its original, room made
// for its components and children, the components added in order.
void CopyInto(const SceneObject& from, SceneObject* to) {
    to->ReserveComponents(from.components().size());
    to->transform()->ReserveChildren(from.transform()->childCount());
    for (std::size_t i = 1; i < from.components().size(); ++i) {
        const engine::Component* c = from.components()[i].get();
        if (const auto* b = dynamic_cast<const Body*>(c))
            to->AddComponent<Body>()->part = b->part;
        else if (dynamic_cast<const Trim*>(c))
            to->AddComponent<Trim>();
        else
            to->AddComponent<Light>();
    }
    for (const Transform* child : from.transform()->children()) {
        SceneObject* made = SceneObject::Create(child->gameObject()->name(), to->scene());
        made->transform()->SetParent(to->transform(), false);
        CopyInto(*child->gameObject(), made);
    }
}

SceneObject* Copy(const SceneObject& from) {
    SceneObject* root = SceneObject::Create(from.name());
    CopyInto(from, root);
    return root;
}

// The tree as text: names, component kinds in order and their values, children in order.
void Describe(const SceneObject& o, std::string& out) {
    out += o.name();
    out += '[';
    for (const auto& c : o.components()) {
        if (dynamic_cast<const Transform*>(c.get()))
            out += 'T';
        else if (const auto* b = dynamic_cast<const Body*>(c.get()))
            out += "B" + std::to_string(b->part);
        else if (dynamic_cast<const Trim*>(c.get()))
            out += 'R';
        else
            out += 'L';
    }
    out += "](";
    for (const Transform* child : o.transform()->children()) Describe(*child->gameObject(), out);
    out += ')';
}
std::string Describe(const SceneObject& o) {
    std::string out;
    Describe(o, out);
    return out;
}

class ObjectStorageAllocation : public ::testing::Test {
protected:
    void SetUp() override { engine::Loop::ResetForTests(); }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
};

TEST_F(ObjectStorageAllocation, CopyingAndDestroyingTreesTakesNoHeapOnceWarmAndCopiesAreAsTheTemplate) {
    SceneObject* original = Template();
    const std::string expected = Describe(*original);
    std::vector<engine::Ref<SceneObject>> copies;
    copies.reserve(8);
    // Counter-made names as the pools give them, different every cycle and as long as the warm ones.
    const auto cycle = [&](int n, long* allocations) {
        allocation_counter::CountedAllocations counted;
        for (int i = 0; i < 4; ++i) {
            SceneObject* copy = Copy(*original);
            char digits[16];
            const int len = std::snprintf(digits, sizeof digits, "%d", 10 + n * 4 + i);
            copy->setNameParts("Block_Prop_Template_Billboard_", std::string_view(digits, static_cast<std::size_t>(len)));
            copy->transform()->GetChild(0)->gameObject()->setName("Billboard_Row_Panels_Renamed_In_Copy");
            copies.emplace_back(copy);
        }
        for (const auto& c : copies) SceneObject::DestroyImmediate(c.Get());
        if (allocations) *allocations += counted.Count();
        copies.clear();
    };
    // A frame between cycles, as in the game, lets the frame's lists drop the destroyed components.
    for (int warm = 0; warm < 2; ++warm) {
        cycle(warm, nullptr);
        engine::Loop::RunFrame();
    }
    long allocations = 0;
    for (int n = 2; n < 6; ++n) {
        cycle(n, &allocations);
        engine::Loop::RunFrame();
    }
    EXPECT_EQ(allocations, 0) << "allocations making and destroying copies";

    // What the copies held: the template's tree, the root and one row renamed.
    SceneObject* copy = Copy(*original);
    copy->transform()->GetChild(0)->gameObject()->setName("Billboard_Row_Panels_Renamed_In_Copy");
    EXPECT_EQ(Describe(*original), expected) << "renaming a copy leaves the template alone";
    std::string renamed = expected;
    renamed.replace(renamed.find("Billboard_Row_Panels"), std::string("Billboard_Row_Panels").size(),
                    "Billboard_Row_Panels_Renamed_In_Copy");
    EXPECT_EQ(Describe(*copy), renamed);
    EXPECT_EQ(copy->transform()->GetChild(1)->gameObject()->name().data(),
              original->transform()->GetChild(1)->gameObject()->name().data())
        << "a copy's name shares its original's text";
}

}  // namespace
