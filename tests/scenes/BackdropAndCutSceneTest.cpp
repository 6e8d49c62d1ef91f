// The run backdrop's set-up and sideways scroll against the bend, and the super-hero cut scene's
// cameras and background images as its sequence drives them.
#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConstant.h"
#include "app/root/MainBase.h"
#include "engine/assets/AssetStore.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "level/LevelManager.h"
#include "runner/MainCharacterController.h"
#include "level/effects/BackgroundHander.h"
#include "level/world/CurveController.h"
#include "scenes/cameras/CutsceneCameraController.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::BackgroundHander;
using Brivo::CurveController;
using Brivo::CutsceneCameraController;

// Makes an object drawable as a scaled box and returns its renderer. Each call creates a new
// material, so a test that changes or compares one renderer's material is not affected by
// another's.
engine::MeshRenderer* BoxRenderer(engine::SceneObject* o, glm::vec3 scale) {
    o->transform()->setLocalScale(scale);
    o->AddComponent<engine::MeshFilter>()->sharedMesh = engine::AssetStore::Load<engine::Mesh>("builtin:Mesh/Box");
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->setSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color")));
    return r;
}

// Places a player, one curve section from z = 100 to 200 and a backdrop with two city pieces and a
// cloud. Tests steer the bend only through the player's z, then call the backdrop's update methods
// by hand.
class Backdrop : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        // A fixed seed makes whatever is drawn from the engine's random numbers, such as a new
        // cloud height, repeat from run to run.
        engine::Random::InitState(7);
        player = engine::SceneObject::Create("Player")->transform();
        Brivo::GameConstant::PlayerTransform = player;
        curves = engine::SceneObject::Create("Curves")->AddComponent<CurveController>();
        CurveController::CurveSettings s;
        // Only the first curve has strength, so a bend seen by the backdrop comes from this one,
        // even though both ranges below cover the same stretch.
        s.HCurve1Strength = 0.5f;
        s.HCurve2Strength = 0.0f;
        curves->ChangeCurveSettings(s);
        curves->HCurve1Range = {100, 200};
        curves->HCurve2Range = {100, 200};

        auto* o = engine::SceneObject::Create("Backdrop");
        // The backdrop reads its mesh and sets its speeds when enabled, so it stays inactive until
        // the box, the extents and both lists are filled in. Activating it is therefore the last
        // step.
        o->SetActive(false);
        BoxRenderer(o, {80, 40, 1});  // half-width 40
        backdrop = o->AddComponent<BackgroundHander>();
        // The extents are the half-widths of the pieces. A piece wraps at screenWidth plus its
        // extent and returns at minus twice its extent: cities at 40 + 5 = 45 and back at -10,
        // clouds at 40 + 3 = 43 and back at -6.
        backdrop->cityExtentsX = 5;
        backdrop->cloudExtentsX = 3;
        for (const char* name : {"CityA", "CityB"}) {
            auto* piece = engine::SceneObject::Create(name)->transform();
            piece->SetParent(o->transform(), false);
            backdrop->cityBackgrounds.push_back(piece);
        }
        auto* cloud = engine::SceneObject::Create("Cloud")->transform();
        cloud->SetParent(o->transform(), false);
        backdrop->clouds.push_back(cloud);
        o->SetActive(true);
    }
    // The player transform and the curve instance are static, so they are cleared here before the
    // base fixture takes the scene down; otherwise the next test would start with this one's
    // objects.
    void TearDown() override {
        Brivo::GameConstant::PlayerTransform.Reset();
        CurveController::SetInstance(nullptr);
        ScenesTest::TearDown();
    }

    engine::Transform* player = nullptr;
    CurveController* curves = nullptr;
    BackgroundHander* backdrop = nullptr;
};

TEST_F(Backdrop, EnablingSetsItUpFromItsOwnMeshAndTheBaseSpeeds) {
    EXPECT_FLOAT_EQ(backdrop->screenWidth, 40.0f);
    EXPECT_EQ(backdrop->citySpeed, glm::vec3(0.1f, 0, 0));
    EXPECT_EQ(backdrop->cloudSpeed, glm::vec3(0.3f, 0, 0));
    EXPECT_EQ(backdrop->myTransform.Get(), backdrop->transform());
    EXPECT_EQ(backdrop->prevDeviationX, -1.0f);
    // A value that set-up would never produce, so finding 0.1 again after the off and on proves
    // that enabling wrote the speed anew.
    backdrop->citySpeed = {7, 0, 0};
    backdrop->gameObject()->SetActive(false);
    backdrop->gameObject()->SetActive(true);
    EXPECT_EQ(backdrop->citySpeed, glm::vec3(0.1f, 0, 0)) << "set up again on every enable";
}

// The section runs from 100 to 200 and its bend changes sign at the middle, 150, so z = 130 and
// 170 lie on opposite sides. The rows depend on each other: the second is an unchanged bend only
// because the first ran before it, so their order must stay.
TEST_F(Backdrop, TheScrollRunsAgainstTheBendAndAnUnchangedBendLeavesTheSpeeds) {
    struct Case {
        const char* what;
        float playerZ;
        float city, cloud;
    };
    const Case cases[] = {
        {"first half of a section: bend one way", 130, -1.0f, -3.0f},
        {"the same bend again: speeds as they are", 140, 99.0f, 99.0f},
        {"second half: the other way", 170, 1.0f, 3.0f},
        {"out of the section: base speeds", 250, 0.1f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->setPosition({0, 0, c.playerZ});
        // 99 is a marker, not a real speed. Writing it just before the update distinguishes speeds
        // that were left alone from speeds worked out again to the same -1 and -3.
        if (c.city == 99.0f) backdrop->citySpeed = backdrop->cloudSpeed = {99, 0, 0};
        backdrop->UpdateDeviation();
        EXPECT_FLOAT_EQ(backdrop->citySpeed.x, c.city);
        EXPECT_FLOAT_EQ(backdrop->cloudSpeed.x, c.cloud);
    }
}

// Covers one city piece and one cloud that cross the plus edge and one city piece that must not
// wrap, all in a single update.
TEST_F(Backdrop, PiecesLeavingOnThePlusSideComeBackOnTheMinusSide) {
    player->setPosition({0, 0, 250});  // no bend: base speeds
    engine::Transform* leaving = backdrop->cityBackgrounds[0].Get();
    engine::Transform* staying = backdrop->cityBackgrounds[1].Get();
    engine::Transform* cloud = backdrop->clouds[0].Get();
    leaving->setLocalPosition({45.0f - 0.01f, 3, 2});  // one step short of screenWidth + extent
    // -60 is beyond -45, the mirror image of the city edge, so this piece would jump if the minus
    // side were checked as well. It should only drift by 0.1 x 0.1 = 0.01, to -59.99.
    staying->setLocalPosition({-60, 1, 0});             // far out on the minus side: never wraps
    // The cloud moves 0.3 x 0.1 = 0.03 in the frame, from 43 to 43.03, and so passes its edge at
    // 43.
    cloud->setLocalPosition({43.0f, 5, 1});
    backdrop->UpdateBackground();  // 0.1 s frame: city +0.01, clouds +0.03
    EXPECT_FLOAT_EQ(leaving->localPosition().x, -10.0f) << "wrapped to -2 x its half-width";
    EXPECT_EQ(leaving->localPosition().y, 3.0f);
    EXPECT_EQ(leaving->localPosition().z, 2.0f);
    EXPECT_NEAR(staying->localPosition().x, -59.99f, 1e-4f);
    EXPECT_FLOAT_EQ(cloud->localPosition().x, -6.0f);
    // A wrapped cloud gets a height within the allowed band, whereas the wrapped city piece above
    // keeps its y. Depth is kept by both.
    EXPECT_GE(cloud->localPosition().y, backdrop->cloudsMinHeight);
    EXPECT_LE(cloud->localPosition().y, backdrop->cloudsMaxHeight);
    EXPECT_EQ(cloud->localPosition().z, 1.0f);
}

// Builds a level with a player, a main camera and a complete cut scene: its own camera, two
// virtual cameras, an effect quad and a sequence. The controller is added last, once everything it
// refers to exists, and the root is switched on after its fields are set.
class CutScene : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        auto* levelObject = engine::SceneObject::Create("Level");
        // The level object is never activated. It is made the current instance by hand and serves
        // only to lead the cut scene to the player's controller.
        levelObject->SetActive(false);
        auto* level = levelObject->AddComponent<Brivo::LevelManager>();
        Brivo::LevelManager::SetInstance(level);
        auto* playerObject = engine::SceneObject::Create("Player");
        playerObject->transform()->setPosition({0, 0, 300});
        level->MainCharacterController = playerObject->AddComponent<Brivo::MainCharacterController>();
        player = playerObject->transform();
        // This position matters: camera two is placed relative to the active camera, 30 up and 5
        // back, which makes (1, 4, 290) into the (1, 34, 285) the first test expects.
        auto* main = MakeCamera("Main Camera", {1, 4, 290});
        Varnel::MainBase::ActiveCamera = main;

        // Built inactive, as the scene holds it until its fields are in.
        root = engine::SceneObject::Create("CutScene");
        root->SetActive(false);
        cutCamera = MakeCamera("CutsceneCamera");
        cutCamera->transform()->SetParent(root->transform(), false);
        one = MakeVirtualCamera("CamOne", {0, 0, 0}, 0);
        two = MakeVirtualCamera("CamTwo", {0, 0, 0}, 0);
        one->transform()->SetParent(root->transform(), false);
        two->transform()->SetParent(root->transform(), false);
        // Camera two starts off because ChangeCamera is what turns it on, and the controller's
        // behaviour on a repeated activation depends on whether it is showing.
        two->gameObject()->SetActive(false);
        auto* effect = engine::SceneObject::Create("BGEffect");
        effect->transform()->SetParent(root->transform(), false);
        effectRenderer = BoxRenderer(effect, {1, 1, 1});
        // Taken before the controller is enabled, since enabling it replaces the renderer's
        // material with a copy.
        authored = effectRenderer->sharedMaterial();
        auto* sequenceObject = engine::SceneObject::Create("Sequence");
        sequenceObject->transform()->SetParent(root->transform(), false);
        director = sequenceObject->AddComponent<engine::PlayableDirector>();
        // The sequence must not run by itself, or its markers would move the image index while a
        // test counts the steps made by hand.
        director->playOnAwake = false;
        auto sequence = std::make_shared<engine::TimelineAsset>();
        sequence->duration = 6;
        // The order of the tracks is relied on: the binding test takes output 0 as the animation
        // track and output 1 as the signals. The markers stand at 1 s and 2 s, well inside the 6 s
        // duration.
        sequence->tracks = {{"Animation Track", engine::TimelineTrackType::Animation, {{0, "Jump"}}},
                            {"Signals", engine::TimelineTrackType::Signal, {{1, "ChangeBGImage"}, {2, "ChangeBGImage"}}}};
        director->playableAsset = sequence;
        controller = root->AddComponent<CutsceneCameraController>();
        controller->CutsceneCamera = cutCamera->transform();
        controller->CutsceneVirtualCamOne = one;
        controller->CutsceneVirtualCamTwo = two;
        controller->TimelineDirector = director;
        controller->BGEffectRenderer = effectRenderer;
        // The textures are alike in size and are told apart by identity, so a test compares
        // pointers rather than pixels.
        for (int i = 0; i < 3; ++i) controller->BGImages.push_back(std::make_shared<engine::Texture2D>(1, 1));
        root->SetActive(true);
    }
    void TearDown() override {
        Brivo::LevelManager::SetInstance(nullptr);
        Varnel::MainBase::ActiveCamera.Reset();
        ScenesTest::TearDown();
    }

    // Reads the image from the controller's own material copy, which the first test shows to be
    // the one the renderer uses.
    std::shared_ptr<engine::Texture> Shown() const { return controller->BGEffectMat->mainTexture(); }

    engine::Transform* player = nullptr;
    engine::SceneObject* root = nullptr;
    engine::Camera* cutCamera = nullptr;
    engine::VirtualCamera* one = nullptr;
    engine::VirtualCamera* two = nullptr;
    engine::MeshRenderer* effectRenderer = nullptr;
    // Shared ownership keeps the first material alive after the renderer lets go of it, so the
    // comparison with the copy cannot be confused by a reused address.
    std::shared_ptr<engine::Material> authored;
    engine::PlayableDirector* director = nullptr;
    CutsceneCameraController* controller = nullptr;
};

// Follows the scene through hiding, activation, a repeated activation and the end.
TEST_F(CutScene, ItStartsHiddenAndShowsOnceWithCameraTwoAboveAndBehindTheView) {
    ASSERT_TRUE(controller->BGEffectMat);
    EXPECT_NE(controller->BGEffectMat.get(), authored.get()) << "the effect draws its own copy";
    EXPECT_EQ(effectRenderer->sharedMaterial(), controller->BGEffectMat);
    // The controller hides its root in its first frame. Tests let that frame pass before
    // activating the cut scene, so that the hiding does not fall after the activation.
    Frames(1);
    EXPECT_FALSE(root->activeSelf()) << "hidden after its first frame";

    controller->ActivateSuperHeroCutScene();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(one->follow.Get(), player);
    EXPECT_EQ(two->follow.Get(), player);
    EXPECT_EQ(two->transform()->position(), glm::vec3(1, 34, 285));

    controller->ChangeCamera();
    // Moves the active camera and drops the follow target so that a repeat would leave traces:
    // with the same offset camera two would go to (0, 30, -5), and it would follow the player
    // again. Neither may happen while camera two is on.
    Varnel::MainBase::ActiveCamera.Get()->transform()->setPosition({0, 0, 0});
    two->follow.Reset();
    controller->ActivateSuperHeroCutScene();
    EXPECT_EQ(two->transform()->position(), glm::vec3(1, 34, 285)) << "a second call while camera two shows does nothing";
    EXPECT_FALSE(two->follow.Get());

    controller->EndSuperHeroCutScene();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(two->gameObject()->activeSelf());
}

TEST_F(CutScene, ChangingCameraFollowsThePlayerTwoSecondsLaterAndAFlipOnlyReframes) {
    Frames(1);
    controller->ActivateSuperHeroCutScene();
    // Activation has already set this target. Clearing it means that a target found later can only
    // come from the delayed step started by ChangeCamera.
    two->follow.Reset();
    controller->ChangeCamera();
    EXPECT_TRUE(two->gameObject()->activeSelf());
    EXPECT_EQ(two->screenY, CutsceneCameraController::kChangedScreenY);
    EXPECT_EQ(Varnel::MainBase::ActiveCamera.Get(), cutCamera);
    // A frame lasts 0.1 s, so these ten bring the clock to 1 s, half of the delay. The flip then
    // falls in the middle of the wait and must neither shorten nor cancel it.
    Frames(10);
    controller->FlipCamera();
    EXPECT_EQ(two->screenY, CutsceneCameraController::kFlippedScreenY);
    EXPECT_FALSE(two->follow.Get()) << "1 s in: not yet";
    // One frame more than the ten still needed: the total is 2.1 s, so small rounding in the
    // summed frame times cannot leave the 2 s wait unfinished.
    Frames(11);
    EXPECT_EQ(two->follow.Get(), player) << "2 s after the change";
    EXPECT_EQ(two->screenY, CutsceneCameraController::kFlippedScreenY) << "the follow keeps the framing";
}

// Checks the bindings first, then the image steps by direct calls, and last the same steps made by
// the markers. The index carries over from one part to the next.
TEST_F(CutScene, TheSequenceBindsThePlayerAndItsMarkersCycleTheImages) {
    Frames(1);
    controller->ActivateSuperHeroCutScene();
    controller->SetBindings();
    const auto outputs = director->outputs();
    EXPECT_EQ(director->GetGenericBinding(outputs[0]), player->gameObject()) << "the animation track plays on the player";
    EXPECT_EQ(director->GetGenericBinding(outputs[1]), root) << "the markers reach the controller";

    // By hand: three images show 1, 2, 0, 1.
    const std::vector<int> order = {1, 2, 0, 1};
    // The index starts at 0 and moves on before the image is shown, so image 0 comes up only after
    // the wrap from 2.
    for (int expected : order) {
        controller->ChangeBGImage();
        EXPECT_EQ(controller->CurrentBGImageIndex, expected);
        EXPECT_EQ(Shown(), controller->BGImages[static_cast<std::size_t>(expected)]);
    }
    // From the sequence: its two markers move it on twice.
    director->Play();
    // 25 frames are 2.5 s, enough to pass the markers at 1 s and 2 s. The calls by hand left the
    // index at 1, so two more steps give 2 and then 0.
    Frames(25);
    EXPECT_EQ(controller->CurrentBGImageIndex, 0);
}

}  // namespace
