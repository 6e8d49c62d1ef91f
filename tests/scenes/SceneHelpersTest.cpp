// The one-purpose scene helpers on 0.1 s frames: the blob shadow's fade with height, the two-pose
// lerp, pointing at a target, the audio listener's follow offset, track decorations that go once
// the player has passed, and finding the lane object that owns a collider.
#include <map>
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "level/LevelManager.h"
#include "level/objects/LaneObject.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "scenes/helpers/FlurryHandler.h"
#include "scenes/legacyui/PopupAddon.h"
#include "scenes/helpers/ScreenCapture.h"
#include "scenes/legacyui/UIBackground.h"
#include "core/components/AudioHandler.h"
#include "scenes/cameras/CenterOnTarget.h"
#include "level/tools/GameUtil.h"
#include "runner/presentation/ShadowController.h"
#include "level/objects/TempObject.h"
#include "core/components/TransformLerp.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using SceneHelpers = scenestest::ScenesTest;

// The fade factor is 1 - |height| / 20, held at 0. At 5 m it is 0.75, so the scale (2, 1, 2)
// becomes (1.5, 0.75, 1.5) and the alpha 0.8 becomes 0.6. At 25 m the formula would give -0.25,
// and the shadow stays at zero size.
TEST_F(SceneHelpers, TheShadowShrinksAndFadesWithHeight) {
    // The shadow, its graphics two levels down with the material.
    engine::SceneObject* shadow = engine::SceneObject::Create("Shadow");
    // Inactive while it is put together, so the controller starts with its target, its authored
    // scale and the material below it in place.
    shadow->SetActive(false);
    shadow->transform()->setLocalScale({2, 1, 2});
    engine::SceneObject* holder = engine::SceneObject::Create("Holder");
    holder->transform()->SetParent(shadow->transform(), false);
    engine::SceneObject* blob = engine::SceneObject::Create("Blob");
    blob->transform()->SetParent(holder->transform(), false);
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"));
    material->SetColor("_Color", engine::Color{0.2f, 0.2f, 0.2f, 0.8f});
    blob->AddComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    auto* controller = shadow->AddComponent<Brivo::ShadowController>();
    engine::Transform* character = engine::SceneObject::Create("Character")->transform();
    controller->Target = character;
    shadow->SetActive(true);
    // Its own copy: other shadows keep the authored colour.
    ASSERT_TRUE(controller->ShadowMaterial);
    // From here on the test watches the controller's copy, as the authored material no longer
    // changes with height.
    material = controller->ShadowMaterial;

    struct Case {
        const char* name;
        float height;
        // Zero means that no scale was given and the computed one applies. Any other value in the
        // table replaces the scale but leaves the fade of the alpha alone, as the last row shows.
        glm::vec3 custom;
        float k;
        glm::vec3 scale;
    };
    const Case cases[] = {
        {"on the ground", 0, glm::vec3(0), 1, {2, 1, 2}},
        {"5 m up", 5, glm::vec3(0), 0.75f, {1.5f, 0.75f, 1.5f}},
        {"5 m down", -5, glm::vec3(0), 0.75f, {1.5f, 0.75f, 1.5f}},
        {"20 m up", 20, glm::vec3(0), 0, {0, 0, 0}},
        {"25 m up", 25, glm::vec3(0), 0, {0, 0, 0}},
        {"scale given, still fading", 5, {3, 3, 3}, 0.75f, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->customScale = c.custom;
        // The shadow stays at height 0, so the character's y is the height difference. The sign
        // doesn't matter: -5 fades like 5.
        character->setPosition({0, c.height, 0});
        Frames(1);
        // The distance between the two vectors checks the three axes in one comparison with a
        // tolerance.
        EXPECT_NEAR(glm::distance(shadow->transform()->localScale(), c.scale), 0.0f, 1e-5f);
        const glm::vec4 color = material->GetColor("_Color");
        EXPECT_NEAR(color.w, c.k * 0.8f, 1e-5f);
        // Only the alpha fades, so the red channel keeps its authored 0.2.
        EXPECT_FLOAT_EQ(color.x, 0.2f);
    }
}

TEST_F(SceneHelpers, TheLerpStaysBetweenItsPoses) {
    auto* lerp = engine::SceneObject::Create("SpaceBackdrop")->AddComponent<Brivo::TransformLerp>();
    lerp->StartPosition = {0, 0, 0};
    lerp->EndPosition = {0, 10, 20};
    lerp->StartScale = glm::vec3(1);
    lerp->EndScale = glm::vec3(3);
    // The position curve overshoots both ways; the scale curve is linear.
    lerp->PositionCurve = engine::AnimationCurve({{0, -0.5f, 0, 0}, {0.5f, 0.5f, 0, 0}, {1, 1.5f, 0, 0}});
    lerp->ScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    struct Case {
        float progress;
        glm::vec3 position;
        glm::vec3 scale;
    };
    // At progress 0.5 both curves give 0.5: the position is halfway at (0, 5, 10) and the scale is
    // 1 + 0.5 * 2 = 2. Progress 2 and -1 end in the same poses as 1 and 0.
    const Case cases[] = {
        {0, {0, 0, 0}, glm::vec3(1)},
        {0.5f, {0, 5, 10}, glm::vec3(2)},
        {1, {0, 10, 20}, glm::vec3(3)},
        {2, {0, 10, 20}, glm::vec3(3)},
        {-1, {0, 0, 0}, glm::vec3(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // Applied at once by the call, so no frame is needed before the pose is read.
        lerp->DoProgress(c.progress);
        EXPECT_NEAR(glm::distance(lerp->transform()->localPosition(), c.position), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(lerp->transform()->localScale(), c.scale), 0.0f, 1e-4f);
    }
}

TEST_F(SceneHelpers, FollowersPointAndKeepTheirOffset) {
    engine::Transform* character = engine::SceneObject::Create("Character")->transform();
    character->setPosition({3, 0, 4});

    auto* pointer = engine::SceneObject::Create("Pointer")->AddComponent<Brivo::CenterOnTarget>();
    pointer->SetTarget(character);
    Frames(1);
    // Turning the +z axis by the rotation gives the direction the pointer faces. It stands at the
    // origin and the target is 5 m away at (3, 0, 4), so the unit direction is (0.6, 0, 0.8).
    const glm::vec3 forward = pointer->transform()->rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(forward, glm::vec3(0.6f, 0, 0.8f)), 0.0f, 1e-4f);

    auto* listener = engine::SceneObject::Create("AudioHandler")->AddComponent<Brivo::AudioHandler>();
    listener->FollowOffset = {0, 2, -3};
    listener->FollowTarget = character;
    Frames(1);
    // The target's position plus the offset: 3 + 0, 0 + 2 and 4 - 3.
    EXPECT_EQ(listener->transform()->position(), glm::vec3(3, 2, 1));
}

TEST_F(SceneHelpers, DecorationsGoOnceThePlayerHasPassed) {
    // The level's character, with its default runner as the active controller; nothing of them runs.
    engine::SceneObject* levelObject = engine::SceneObject::Create("Level");
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<Brivo::LevelManager>();
    Brivo::LevelManager::SetInstance(level);
    engine::SceneObject* player = engine::SceneObject::Create("Player");
    player->SetActive(false);
    auto* character = player->AddComponent<Brivo::MainCharacterController>();
    auto* runner = player->AddComponent<Brivo::GeneralRunner>();
    // The decorations reach the player through the level instance, its character and the active
    // controller, so each link of that chain has to be set even though none of these objects runs.
    character->ActiveController = runner;
    level->MainCharacterController = character;
    player->transform()->setPosition({0, 0, 10});

    struct Case {
        const char* name;
        float z;
        bool destroyAfterPlayerPasses;
        bool gone;
    };
    // The player is at z 10. A decoration goes only when its z is smaller, so one exactly level
    // with the player is kept, and the flag keeps even one that has been passed.
    const Case cases[] = {
        {"behind the player", 9, true, true},
        {"beside the player", 10, true, false},
        {"ahead of the player", 11, true, false},
        {"kept for good", 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* decoration = engine::SceneObject::Create("Decoration");
        decoration->transform()->setPosition({0, 0, c.z});
        decoration->AddComponent<Brivo::TempObject>()->destroyAfterPlayerPasses = c.destroyAfterPlayerPasses;
        // The reference reads as null once its object is destroyed, so the result can be checked
        // without touching a pointer to something that is gone.
        const engine::Ref<engine::SceneObject> ref = decoration;
        // Leaves a frame for the component's check and another for the removal to take effect.
        Frames(2);
        EXPECT_EQ(ref.Get() == nullptr, c.gone);
        // Decorations that were kept are removed here, so they don't pile up from case to case.
        if (ref.Get()) engine::SceneObject::DestroyImmediate(ref.Get());
    }
    // This suite uses the shared fixture directly and has no teardown of its own for the level, so
    // the instance is cleared here. The checks above are all EXPECT, so a failed one doesn't skip
    // this line.
    Brivo::LevelManager::SetInstance(nullptr);
}

TEST_F(SceneHelpers, TheLaneObjectOfAColliderIsTheNearestActiveOneUp) {
    struct Case {
        const char* name;
        // Tells which of the three nested objects get a LaneObject. Where several have one, the
        // search has to stop at the first active one on the way up from the collider.
        bool onHit, onParent, onRoot;
        bool colliderActive;
        const char* found;
    };
    const Case cases[] = {
        {"on the hit object", true, true, true, true, "Hit"},
        {"on its parent", false, true, true, true, "Parent"},
        {"on the root only", false, false, true, true, "Root"},
        {"none", false, false, false, true, nullptr},
        {"an inactive object's own is skipped", true, true, true, false, "Parent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* root = engine::SceneObject::Create("Root");
        engine::SceneObject* parent = engine::SceneObject::Create("Parent");
        parent->transform()->SetParent(root->transform(), false);
        engine::SceneObject* hit = engine::SceneObject::Create("Hit");
        hit->transform()->SetParent(parent->transform(), false);
        auto* box = hit->AddComponent<engine::BoxCollider>();
        if (c.onHit) hit->AddComponent<Brivo::LaneObject>();
        if (c.onParent) parent->AddComponent<Brivo::LaneObject>();
        if (c.onRoot) root->AddComponent<Brivo::LaneObject>();
        // Switches off just the hit object. Its parents stay active, so in the last case the
        // search passes over Hit and finds Parent.
        hit->SetActive(c.colliderActive);
        Brivo::LaneObject* found = Brivo::GameUtil::GetLaneObjectFromCollider(box);
        // Null is turned into the word none on both sides, so the comparison is between texts and
        // a failure prints the names.
        EXPECT_EQ(found ? found->gameObject()->name() : std::string("none"), c.found ? c.found : "none");
        // Removes the whole chain at once, collider included, before the next case builds one with
        // the same names.
        engine::SceneObject::DestroyImmediate(root);
    }
    // A null collider is accepted and has no lane object.
    EXPECT_EQ(Brivo::GameUtil::GetLaneObjectFromCollider(nullptr), nullptr);
}

// Loads the helpers by type name from a scene and reads their fields back. A type or field name
// that no longer matches the content shows up here even if the tests that add the components in
// code still pass.
TEST_F(SceneHelpers, ContentBuildsEveryHelperWithItsFields) {
    // The listener registers with the application root's components.
    if (!engine::ComponentRegistry::Find("AudioHandler")) Brivo::AudioHandler::Register();
    // The content object lives until the end of the test. In the scene, references are written as
    // object names or paths: Backdrop for the pointer's target and Background/Camera for a child.
    const rendertest::TempContent content(std::map<std::string, std::string>{{"Scenes/Helpers.scene", R"({"objects": [
      {"name": "Backdrop", "components": [{"type": "TransformLerp", "fields": {
        "EndPosition": [0, 4, 0], "PositionCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}}]},
      {"name": "Pointer", "components": [{"type": "CenterOnTarget", "fields": {"Target": "Backdrop"}}]},
      {"name": "Sign", "components": [{"type": "TempObject", "fields": {"destroyAfterPlayerPasses": false}}]},
      {"name": "Listener", "components": [{"type": "AudioHandler", "fields": {"FollowOffset": [0, 1, -2]}}]},
      {"name": "Popup", "components": [{"type": "PopupAddon", "fields": {"RewardCoin": 50, "DisablePopupDarken": true}}]},
      {"name": "Background", "components": [{"type": "UIBackground", "fields": {"PanelCamera": "Background/Camera"}}],
       "children": [{"name": "Camera"}]},
      {"name": "Tools", "components": [{"type": "ScreenCapture"}, {"type": "FlurryHandler"}]}
    ]})"}});
    // Nothing below works without the scene, so a failed load ends the test and prints the logged
    // errors.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Scenes/Helpers.scene")) << ::testing::PrintToString(Messages(engine::LogType::Error));
    auto* lerp = engine::SceneObject::Find("Backdrop")->GetComponent<Brivo::TransformLerp>();
    ASSERT_TRUE(lerp);
    // Half progress on the curve from 0 to 1 gives 0.5, so the y is half of the authored 4.
    lerp->DoProgress(0.5f);
    EXPECT_NEAR(lerp->transform()->localPosition().y, 2.0f, 1e-4f) << "the authored linear curve";
    // The name given in the content has to resolve to the transform of that very object, the one
    // the lerp sits on.
    EXPECT_EQ(engine::SceneObject::Find("Pointer")->GetComponent<Brivo::CenterOnTarget>()->Target.Get(), lerp->transform());
    EXPECT_FALSE(engine::SceneObject::Find("Sign")->GetComponent<Brivo::TempObject>()->destroyAfterPlayerPasses);
    EXPECT_EQ(engine::SceneObject::Find("Listener")->GetComponent<Brivo::AudioHandler>()->FollowOffset, glm::vec3(0, 1, -2));
    auto* popup = engine::SceneObject::Find("Popup")->GetComponent<Brivo::PopupAddon>();
    EXPECT_EQ(popup->RewardCoin, 50);
    EXPECT_TRUE(popup->DisablePopupDarken);
    // The method has to be known by its name at run time, which a direct call in C++ wouldn't
    // show.
    EXPECT_TRUE(popup->HasMethod("DoubleCoin"));
    // Checks that the path resolved to something. An unresolved path would leave the reference
    // empty.
    EXPECT_TRUE(engine::SceneObject::Find("Background")->GetComponent<Brivo::UIBackground>()->PanelCamera.Get());
    EXPECT_TRUE(engine::SceneObject::Find("Tools")->GetComponent<Brivo::ScreenCapture>());
    EXPECT_TRUE(engine::SceneObject::Find("Tools")->GetComponent<Brivo::FlurryHandler>());
}

}  // namespace
