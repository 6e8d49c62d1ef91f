#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utils/LaneAsset.h"
#include "core/utils/RegisterRunnerFrameworkComponents.h"
#include "core/utils/ShaderValuesSetter.h"
#include "core/utils/TransformExtensions.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFormat.h"

namespace {

using engine::SceneObject;
using engine::Transform;

class RunnerSceneUtils : public ::testing::Test {
protected:
    void SetUp() override { engine::Loop::ResetForTests(); }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
    static SceneObject* Child(SceneObject* parent, const std::string& name) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        return o;
    }
};

TEST_F(RunnerSceneUtils, DeepSearchesGoLevelByLevel) {
    // The great-grandchild sits in the first branch, the grandchild in the second.
    SceneObject* root = SceneObject::Create("root");
    SceneObject* left = Child(root, "left");
    Child(Child(left, "mid"), "target");
    SceneObject* shallow = Child(Child(root, "right"), "target");
    EXPECT_EQ(TransformExtensions::FindDeep(*root->transform(), "target"), shallow->transform());
    EXPECT_EQ(TransformExtensions::FindDeep(*root->transform(), "root"), root->transform());
    EXPECT_EQ(TransformExtensions::FindDeep(*root->transform(), "Target"), nullptr);

    std::vector<std::string> order;
    TransformExtensions::ForEachTransform(*root->transform(), [&](Transform* t, std::int32_t index) {
        order.push_back(std::to_string(index) + t->gameObject()->name());
        return t->gameObject()->name() == "mid";
    });
    EXPECT_EQ(order, (std::vector<std::string>{"0root", "1left", "2right", "3mid"}));

    const std::vector<Transform*> children = TransformExtensions::GetAllChildren(*root->transform());
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], left->transform());
    TransformExtensions::DestroyAllChildren(*root->transform());
    EXPECT_EQ(root->transform()->childCount(), 0u);  // at once, not at the frame's end
}

TEST_F(RunnerSceneUtils, CoordinateShortcutsTouchOneAxis) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform()->setPosition({10, 0, 0});
    SceneObject* item = Child(parent, "item");
    item->transform()->setLocalPosition({1, 2, 3});
    TransformExtensions::SetX(*item->transform(), 0.0f);  // world x
    EXPECT_EQ(item->transform()->localPosition(), glm::vec3(-10, 2, 3));
    TransformExtensions::SetLocalY(*item->transform(), 7.0f);
    TransformExtensions::SetZ(*item->transform(), -1.0f);
    EXPECT_EQ(item->transform()->position(), glm::vec3(0, 7, -1));

    item->transform()->setLocalScale({2, 2, 2});
    item->transform()->setLocalEulerAngles({0, 90, 0});
    TransformExtensions::ResetTransform(*item->transform());
    EXPECT_EQ(item->transform()->localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(item->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(item->transform()->localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(TransformExtensions::HasComponent<LaneAsset>(*item->transform()));
}

TEST_F(RunnerSceneUtils, TrackDataComponentsLoadFromTemplates) {
    Varnel::RegisterRunnerFrameworkComponents();
    Varnel::RegisterRunnerFrameworkComponents();  // a second call changes nothing
    const nlohmann::json node = nlohmann::json::parse(R"({
        "name": "LanePart",
        "components": [
          {"type": "LaneAsset", "fields": {"LaneType": 8, "LaneDependent": true, "Lane": -1, "used": 2,
                                            "Shadow": "Shadow", "Renderers": ["Mesh", "Shadow"],
                                            "CannotOptimizeInstantiate": true}},
          {"type": "ShaderValuesSetter", "fields": {"ShakeStrength": [1, 2, 3, 4]}}],
        "children": [{"name": "Shadow"}, {"name": "Mesh"}]})");
    SceneObject* part = engine::TemplateFormat::Instantiate(node, "LanePart.prefab", nullptr, false);
    ASSERT_NE(part, nullptr);
    const auto* lane = part->GetComponent<LaneAsset>();
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(lane->LaneType, Enums::LaneType::Stunt);
    EXPECT_EQ(lane->Lane, Enums::LANE::Left);
    EXPECT_TRUE(lane->LaneDependent);
    EXPECT_EQ(lane->used, 2);
    EXPECT_TRUE(lane->CannotOptimizeInstantiate);
    EXPECT_FALSE(lane->FetchRenderers);
    EXPECT_EQ(lane->Shadow.Get(), part->transform()->Find("Shadow"));
    ASSERT_EQ(lane->Renderers.size(), 2u);
    EXPECT_EQ(lane->Renderers[0].Get(), part->transform()->Find("Mesh"));
    EXPECT_FALSE(lane->VisibilityBlocker);
    EXPECT_EQ(part->GetComponent<ShaderValuesSetter>()->ShakeStrength, glm::vec4(1, 2, 3, 4));
    EXPECT_TRUE(TransformExtensions::HasComponent<LaneAsset>(*part->transform()));
}

}  // namespace
