// Counts every heap allocation of this program, to pin that destroying a tree of objects works
// through kept lists (no allocation once a tree as large was destroyed), also when a destroy hook
// destroys another tree while the first is being taken down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::SceneObject;

// Destroys its target, another tree, from its own destroy hook, and counts the hooks that ran.
class Chained : public engine::Component {
public:
    engine::Ref<SceneObject> target;
    int* hooks = nullptr;
    void OnDestroy() override {
        if (hooks) ++*hooks;
        if (SceneObject* t = target.Get()) SceneObject::DestroyImmediate(t);
    }
};

// A root with `width` children of two grandchildren each, every object with a hook.
SceneObject* Tree(int width, int* hooks) {
    SceneObject* root = SceneObject::Create("root");
    root->AddComponent<Chained>()->hooks = hooks;
    for (int i = 0; i < width; ++i) {
        SceneObject* child = SceneObject::Create("child");
        child->transform()->SetParent(root->transform(), false);
        child->AddComponent<Chained>()->hooks = hooks;
        for (int k = 0; k < 2; ++k) {
            SceneObject* leaf = SceneObject::Create("leaf");
            leaf->transform()->SetParent(child->transform(), false);
            leaf->AddComponent<Chained>()->hooks = hooks;
        }
    }
    return root;
}

class DestroyAllocation : public ::testing::Test {
protected:
    void SetUp() override { engine::Loop::ResetForTests(); }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
};

TEST_F(DestroyAllocation, DestroyingTreesTakesNoHeapOnceWarmAndTakesEveryObjectDown) {
    constexpr int kWidth = 40;
    constexpr int kPerTree = 1 + kWidth * 3;
    int hooks = 0;
    // Warm: one tree destroying another from its hook, as large as the measured ones.
    {
        SceneObject* first = Tree(kWidth, &hooks);
        SceneObject* second = Tree(kWidth, &hooks);
        first->GetComponent<Chained>()->target = second;
        SceneObject::DestroyImmediate(first);
    }
    ASSERT_EQ(hooks, 2 * kPerTree);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        hooks = 0;
        SceneObject* first = Tree(kWidth, &hooks);
        SceneObject* second = Tree(kWidth, &hooks);
        first->GetComponent<Chained>()->target = second;
        const engine::Ref<SceneObject> firstRef(first), secondRef(second);
        long allocations = 0;
        {
            allocation_counter::CountedAllocations counted;
            SceneObject::DestroyImmediate(first);
            allocations = counted.Count();
        }
        EXPECT_EQ(allocations, 0) << "allocations destroying two trees";
        EXPECT_EQ(hooks, 2 * kPerTree) << "every object's hook ran once";
        EXPECT_FALSE(firstRef.Get());
        EXPECT_FALSE(secondRef.Get()) << "the tree destroyed from a hook is gone too";
    }
}

TEST_F(DestroyAllocation, ObjectsDestroyedAtTheFrameEndFrameAfterFrameTakeNoHeapOnceWarm) {
    int hooks = 0;
    // Each frame destroys a few objects at its end, one of them destroying another from its hook.
    const auto frame = [&hooks](long* allocations) {
        std::vector<engine::Ref<SceneObject>> gone;
        for (int i = 0; i < 4; ++i) gone.emplace_back(Tree(2, &hooks));
        gone[0]->GetComponent<Chained>()->target = gone[1].Get();
        allocation_counter::CountedAllocations counted;
        for (int i = 0; i < 4; i += 2) SceneObject::Destroy(gone[static_cast<std::size_t>(i)].Get());
        SceneObject::Destroy(gone[3].Get());
        engine::Frame::FlushDestroyed();
        if (allocations) *allocations += counted.Count();
        for (const auto& ref : gone) EXPECT_FALSE(ref.Get()) << "an object outlived its frame";
    };
    for (int warm = 0; warm < 2; ++warm) frame(nullptr);
    long allocations = 0;
    for (int f = 0; f < 5; ++f) frame(&allocations);
    EXPECT_EQ(allocations, 0) << "allocations destroying at the frame end";
}

}  // namespace
