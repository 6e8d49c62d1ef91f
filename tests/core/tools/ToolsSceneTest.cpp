/*
 * Checks the tools that work on live scene objects: paths, destruction, searches through the
 * hierarchy, raycasts, badges, grids and random picks. The tests build small families of objects,
 * call one tool and look at what is left or found. Destroyed objects linger until the frame is
 * flushed, so several tests look both before and after the flush. The random tests seed their
 * generators first, which makes their counts repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/assets/AssetStore.h"
#include "engine/loop/Loop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/MT19937.h"
#include "engine/platform/Random.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUIComponents.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Varnel::Tools;
using engine::SceneObject;
using engine::Transform;

class ToolsScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        Varnel::Log::ExceptionsToLog.store(0);
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    static SceneObject* Child(SceneObject* parent, const std::string& name) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        return o;
    }
    // A parent with children c0 .. c(n-1).
    static SceneObject* Family(int n) {
        SceneObject* parent = SceneObject::Create("parent");
        for (int i = 0; i < n; ++i) {
            std::string name = "c";
            name += std::to_string(i);
            Child(parent, name);
        }
        return parent;
    }
    // Leaves out children already marked for destruction, so the survivors can be compared before
    // the frame is flushed.
    static std::vector<std::string> ChildNames(const SceneObject* parent) {
        std::vector<std::string> names;
        for (const Transform* t : parent->transform()->children())
            if (!t->gameObject()->isDestroying()) names.push_back(t->gameObject()->name());
        return names;
    }
    testing_support::LogCapture log;
};

TEST_F(ToolsScene, PathsNameEveryObjectFromTheRootDown) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* c = Child(Child(a, "B"), "C");
    EXPECT_EQ(Tools::getFullPath(c->transform()), "/A/B/C");
    EXPECT_EQ(Tools::getFullPath(a), "/A");
    // The casts choose between the transform and the object overload; a bare nullptr would be
    // ambiguous.
    EXPECT_EQ(Tools::getFullPath(static_cast<const Transform*>(nullptr)), "null");
    EXPECT_EQ(Tools::getFullPath(static_cast<const SceneObject*>(nullptr)), "null");
}

TEST_F(ToolsScene, DestroyingATransformTakesItsObjectAndOtherObjectsAreRefused) {
    SceneObject* b = Child(SceneObject::Create("A"), "B");
    engine::Ref<SceneObject> ref(b);
    // A transform cannot go without its object, so the whole object is destroyed, and the log
    // names it by its path.
    Tools::Destroy(b->transform());
    EXPECT_TRUE(log.Has("Trying to destroy transform /A/B"));
    engine::Frame::FlushDestroyed();
    EXPECT_FALSE(ref);

    // A plain engine object is its owner's to free.
    auto plain = std::make_unique<engine::Object>("asset");
    // The unique_ptr still owns this object; if Destroy freed it, the pointer would free it a
    // second time at the end of the test.
    Tools::Destroy(plain.get());
    engine::Frame::FlushDestroyed();
    EXPECT_TRUE(log.Has("Destroy called for asset, which is no scene object or component"));
    EXPECT_EQ(plain->name(), "asset");
    // Null is accepted and must not crash.
    Tools::Destroy(nullptr);
}

TEST_F(ToolsScene, ChildrenAreDestroyedFromTheLastToTheFirstKeepingTheAskedAmount) {
    // A plain function pointer is enough, since none of the lambdas below captures anything.
    struct Case {
        void (*destroy)(Transform*);
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {[](Transform* p) { Tools::destroyChildrenExceptAmountFromEnd(p, 2); }, {"c3", "c4"}},
        {[](Transform* p) { Tools::destroyChildrenExceptAmountFromStart(p, 2); }, {"c0", "c1"}},
        {[](Transform* p) { Tools::destroyChildrenExceptAmountFromStart(p, 9); }, {"c0", "c1", "c2", "c3", "c4"}},
        {[](Transform* p) { Tools::destroyChildren(p); }, {}},
        {[](Transform* p) { Tools::destroyChildrenImmediate(p); }, {}},
    };
    // Each case starts from a new family of five. Asking to keep 9 of 5 keeps them all and must
    // not count below zero.
    for (const Case& c : cases) {
        SceneObject* parent = Family(5);
        c.destroy(parent->transform());
        EXPECT_EQ(ChildNames(parent), c.kept);  // detached at once, destroyed at the frame's end
        engine::Frame::FlushDestroyed();
        // After the flush the real child count has to agree with the names seen before it.
        EXPECT_EQ(parent->transform()->childCount(), c.kept.size());
    }
    Tools::destroyChildren(nullptr);

    SceneObject* parent = Family(3);
    // Only the children are switched off; the parent keeps its own flag.
    Tools::deactivateChildren(parent);
    for (Transform* t : parent->transform()->children()) EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_TRUE(parent->activeSelf());
}

TEST_F(ToolsScene, TagSearchIsDepthFirstWithTheParentLast) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->setTag("Coin");
    SceneObject* first = Child(parent, "first");
    SceneObject* deep = Child(first, "deep");
    deep->setTag("Coin");
    Child(parent, "second")->setTag("Coin");
    // Deep wins although second is nearer to the parent, because the first branch is searched to
    // its end before the next one. The parent carries the tag too but is looked at last.
    EXPECT_EQ(Tools::findChildWithTag(parent->transform(), "Coin"), deep->transform());
    EXPECT_EQ(Tools::findChildWithTag(first->transform(), "coin"), nullptr);  // exact case
    deep->setTag("Untagged");
    // The search goes only downwards: the tags on the parent and on second do not count from here.
    EXPECT_EQ(Tools::findChildWithTag(first->transform(), "Coin"), nullptr);
    // With deep untagged, second is the next match and still comes before the parent itself.
    EXPECT_EQ(Tools::findChildWithTag(parent->transform(), "Coin")->gameObject()->name(), "second");
}

TEST_F(ToolsScene, ComponentsAreFoundUpTheHierarchyWithinTheDepth) {
    SceneObject* top = SceneObject::Create("top");
    auto* collider = top->AddComponent<engine::BoxCollider>();
    SceneObject* middle = Child(top, "middle");
    SceneObject* bottom = Child(middle, "bottom");
    // The depth counts steps up: middle is 1 above bottom and top is 2, so a depth of 1 stops just
    // short of the collider.
    EXPECT_EQ(Tools::FindComponentInParentHierarchy<engine::BoxCollider>(bottom->transform(), 1), nullptr);
    EXPECT_EQ(Tools::FindComponentInParentHierarchy<engine::BoxCollider>(bottom->transform(), 2), collider);
    // Depth 0 looks at the starting object alone.
    EXPECT_EQ(Tools::FindComponentInParentHierarchy<engine::BoxCollider>(top->transform(), 0), collider);
    EXPECT_EQ(Tools::FindComponentInParentHierarchy<engine::BoxCollider>(middle->transform(), 0), nullptr);
    // A negative depth looks at nothing, not even the starting object.
    EXPECT_EQ(Tools::FindComponentInParentHierarchy<engine::BoxCollider>(top->transform(), -1), nullptr);
    // A depth beyond the root is harmless; the climb ends where the parents end.
    EXPECT_EQ(Tools::FindComponentInParentHierarchy<engine::BoxCollider>(bottom->transform(), 50), collider);

    // Middle has no collider and the last entry is null; both are passed over, and the result
    // counts only colliders that were set.
    Transform* list[] = {top->transform(), middle->transform(), nullptr};
    EXPECT_EQ(Tools::setCollidersEnabled(list, false), 1);
    EXPECT_FALSE(collider->enabled());

    std::vector<engine::Ref<SceneObject>> refs = {top, middle};
    EXPECT_FALSE(Tools::allInstancesDestroyed<SceneObject>(refs));
    // Destroying top takes its child middle along, so both refs turn false.
    SceneObject::DestroyImmediate(top);
    EXPECT_TRUE(Tools::allInstancesDestroyed<SceneObject>(refs));
}

TEST_F(ToolsScene, RaysDownLandOnTheGround) {
    engine::SceneObject* ground = engine::SceneObject::Create("ground");
    // The box is 1 high and centred on the origin, so its top lies at 0.5, a drop of 4.5 from the
    // start at height 5.
    ground->AddComponent<engine::BoxCollider>()->setSize({10, 1, 10});
    glm::vec3 pos(1, 5, 1);
    EXPECT_TRUE(Tools::raycastDown(pos, 10.0f, engine::kAllLayers));
    EXPECT_NEAR(pos.y, 0.5f, 1e-4f);
    EXPECT_EQ(pos.x, 1.0f);

    glm::vec3 high(1, 5, 1);
    // A reach of 2 ends at height 3, above the ground; on a miss the point must stay as it was.
    EXPECT_FALSE(Tools::raycastDown(high, 2.0f, engine::kAllLayers));
    EXPECT_EQ(high, glm::vec3(1, 5, 1));
    EXPECT_FALSE(Tools::raycastDown(high, 10.0f, engine::LayerBit(3)));  // the ground is on layer 0
}

TEST_F(ToolsScene, ARaycastWithoutAnEventSystemLeavesTheResults) {
    // The result list is shared and static. One entry is put in to show that the call leaves it
    // alone, and the list is emptied afterwards for the tests that follow.
    Tools::GraphicsRaycast_list.assign(1, engine::RaycastResult{});
    Tools::GraphicsRaycast(nullptr, {10.0f, 10.0f});
    EXPECT_EQ(Tools::GraphicsRaycast_list.size(), 1u);
    Tools::GraphicsRaycast_list.clear();
}

// Adds a content folder on disk with one badge prefab, so that badges are loaded through the asset
// store as usual.
class NotificationBadges : public ToolsScene {
protected:
    void SetUp() override {
        ToolsScene::SetUp();
        // The prefab names its components by type, so these have to be registered before it is
        // loaded.
        engine::RegisterUIComponents();
        previousRoot_ = engine::AssetStore::contentRoot();
        // The process id keeps test runs that go on side by side out of each other's folder.
        root_ = std::filesystem::temp_directory_path() / ("brivo-badges-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "UI");
        // The stream is a temporary: it is closed at the end of this statement, so the file is
        // complete before anything loads it.
        std::ofstream(root_ / "UI" / "Badge.prefab")
            << R"({"name": "Badge", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [20, 20]}},
                                                   {"type": "Image"}]})";
        engine::AssetStore::SetContentRoot(root_.string());
        engine::AssetStore::RegisterBuiltin("Badges/Dot", "UI/Badge.prefab");
        holder = SceneObject::Create("holder");
        holderRect = engine::RectTransform::Of(holder);
        holderRect->setSizeDelta({200.0f, 100.0f});
    }
    void TearDown() override {
        // The scene goes first, then the old content root comes back, and only then is the folder
        // deleted that the store was pointing to.
        ToolsScene::TearDown();
        engine::AssetStore::SetContentRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }
    SceneObject* holder = nullptr;
    engine::RectTransform* holderRect = nullptr;

private:
    std::string previousRoot_;
    std::filesystem::path root_;
};

TEST_F(NotificationBadges, BadgesSitOnAThreeByThreeGridOfTheirParent) {
    struct Case {
        int anchor;
        glm::vec2 position;
    };
    // The holder is 200 by 100 and the badge 20 by 10, so a badge flush with an edge sits at 100 -
    // 10 = 90 or 50 - 5 = 45 from the centre.
    const glm::vec3 size(20.0f, 10.0f, 1.0f);
    // Anchors count row by row from the upper left: 0 is that corner, 4 the centre, 5 the middle
    // of the right edge and 8 the lower right.
    for (const Case c : {Case{4, {0.0f, 0.0f}}, Case{0, {-90.0f, 45.0f}}, Case{8, {90.0f, -45.0f}}, Case{5, {90.0f, 0.0f}}}) {
        SCOPED_TRACE(c.anchor);
        SceneObject* badge = Tools::addNotificationObject("Badges/Dot", holderRect, c.anchor, nullptr, size);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->transform()->parent(), holder->transform());
        EXPECT_EQ(engine::RectTransform::Of(badge)->anchoredPosition(), c.position);
    }
    const engine::SpriteInfo dot = engine::SpriteInfo::FromKey("UI/dot.png");
    // A sprite, when given, replaces the image's own. With the size left out the badge counts as 1
    // by 1, so it sits at 100 - 0.5 = 99.5 and -(50 - 0.5) = -49.5.
    SceneObject* withSprite = Tools::addNotificationObject("Badges/Dot", holderRect, 8, &dot);
    EXPECT_EQ(withSprite->GetComponent<engine::Image>()->sprite().key, "UI/dot.png");
    // The default anchor is the lower right, with a unit size.
    EXPECT_EQ(engine::RectTransform::Of(withSprite)->anchoredPosition(), glm::vec2(99.5f, -49.5f));

    // An unknown key gives null and a log entry, so callers have to check the result.
    EXPECT_EQ(Tools::addNotificationObject("Badges/Missing", holderRect), nullptr);
    EXPECT_TRUE(log.Has("Notification prefab load failed Badges/Missing"));
}

TEST_F(ToolsScene, ScrollGridsAreSizedToTheirItemsAndShuffledInPlace) {
    SceneObject* gridObject = SceneObject::Create("grid");
    engine::RectTransform* gridRect = engine::RectTransform::Of(gridObject);
    auto* grid = gridObject->AddComponent<engine::GridLayoutGroup>();
    grid->setCellSize({100.0f, 50.0f});
    grid->setSpacing({10.0f, 5.0f});
    engine::RectOffset padding;
    padding.left = 4;
    padding.right = 6;
    padding.top = 1;
    padding.bottom = 2;
    grid->setPadding(padding);

    Tools::setScrollRectSizeHorizontal(gridRect, nullptr, 3);
    // Three cells with spacing take 110 each, plus 4 + 6 padding, minus the one spacing that
    // follows no cell: 330.
    EXPECT_FLOAT_EQ(gridRect->rect().width, 110.0f * 3 + 10.0f - 10.0f);
    Tools::setScrollRectSizeVertical(gridRect, nullptr, 4);
    // Likewise 55 * 4 + 3 - 5 = 218 for four rows.
    EXPECT_FLOAT_EQ(gridRect->rect().height, 55.0f * 4 + 3.0f - 5.0f);

    SceneObject* layout = Family(6);
    engine::Random::InitState(7);
    Tools::RandomizeGridLayoutOrder(layout->transform());
    std::vector<std::string> names = ChildNames(layout);
    // The order after the shuffle is not checked; sorting the names shows that no child was lost
    // or doubled.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"c0", "c1", "c2", "c3", "c4", "c5"}));
}

TEST(ToolsRandom, WeightedPicksNeverChooseAZeroWeight) {
    engine::Random::InitState(12345);
    const float weights[] = {1.0f, 0.0f, 3.0f};
    int picks[3] = {0, 0, 0};
    // The weights add up to 4, so index 0 should get a quarter of the picks and index 2 three
    // quarters. With 20000 picks the spread is about 0.003, well inside the tolerance of 0.02.
    for (int i = 0; i < 20000; ++i) ++picks[Tools::doRandomSelect(weights)];
    EXPECT_EQ(picks[1], 0);
    EXPECT_NEAR(picks[0] / 20000.0, 0.25, 0.02);

    // The second overload draws from a stream the caller owns instead of the shared generator, and
    // must keep the same odds.
    engine::MT19937 stream(99);
    int streamPicks[3] = {0, 0, 0};
    for (int i = 0; i < 20000; ++i) ++streamPicks[Tools::doRandomSelect(weights, stream)];
    EXPECT_EQ(streamPicks[1], 0);
    EXPECT_NEAR(streamPicks[2] / 20000.0, 0.75, 0.02);

    // Nothing qualifies: the last index; no weights: -1.
    const float zeros[] = {0.0f, 0.0f};
    EXPECT_EQ(Tools::doRandomSelect(zeros), 1);
    EXPECT_EQ(Tools::doRandomSelect(zeros, stream), 1);
    EXPECT_EQ(Tools::doRandomSelect(std::span<const float>()), -1);
}

TEST(ToolsRandom, DirectionsAndCoinFlipsCoverTheirValues) {
    engine::Random::InitState(4);
    // Kept as vectors of floats because glm::vec3 has no ordering for a set.
    std::set<std::vector<float>> directions;
    std::set<bool> flips;
    // 600 draws are ample to meet all six directions and both sides of the coin.
    for (int i = 0; i < 600; ++i) {
        const glm::vec3 d = Tools::returnRandomDir();
        directions.insert({d.x, d.y, d.z});
        flips.insert(Tools::randBool());
        const glm::vec3 zx = Tools::returnRandomZXDir();
        EXPECT_EQ(zx.y, 0.0f);
        // The size of each component lies between 0.1 and 1; the small slack allows for float
        // rounding.
        EXPECT_GE(std::abs(zx.x), 0.1f - 1e-6f);
        EXPECT_LE(std::abs(zx.x), 1.0f + 1e-6f);
        EXPECT_EQ(zx.x > 0, zx.z > 0);  // one sign for the whole vector
        // Each axis of the argument is the limit for that axis, so a zero in y must stay zero.
        const glm::vec3 jitter = Tools::returnRandomFloatinPointBasedDirection({1.0f, 0.0f, 2.0f});
        EXPECT_LE(std::abs(jitter.x), 1.0f);
        EXPECT_EQ(jitter.y, 0.0f);
        EXPECT_LE(std::abs(jitter.z), 2.0f);
    }
    EXPECT_EQ(directions.size(), 6u);
    EXPECT_EQ(flips.size(), 2u);
    EXPECT_FALSE(Tools::GetRandomName().empty());
}

}  // namespace
