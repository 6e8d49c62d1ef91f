// The camera rig as the start-up scene authors it, on a portrait screen: every camera the
// controller raises is wired, and from each lane camera a player sees the character and the three
// lanes ahead of it.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/cameras/CameraBlendSettings.h"
#include "scenes/cameras/CameraController.h"
#include "core/cameras/TargetFollower.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::CameraController;

// Loads the camera part of the real start-up scene and checks its wiring and its framing. Read
// fetches the content files as text, RigScene cuts the scene down to the camera objects, and the
// fixture hands both to a temporary content set from which the scene is loaded. The tests thus
// work on authored values, and a change to the scene or the blend tables can fail them without any
// change in code. One test inspects references, the other projects world points through the main
// camera.
std::string Read(const std::string& key) {
    std::ifstream in(std::filesystem::path(BRIVO_SOURCE_DIR) / "content" / key, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The camera objects of the start-up scene's root, without the services beside them.
std::string RigScene() {
    // A file that cannot be opened reads as an empty string, and parsing that throws, so a wrong
    // path stops the test here.
    const nlohmann::json init = nlohmann::json::parse(Read("Scenes/Init.scene"));
    // A copy, so the edits below leave the parsed scene as it was.
    nlohmann::json main = init["objects"][0];
    // Made an array explicitly: if no child matched, a default value would be written out as null
    // instead of an empty list.
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& child : main["children"])
        if (child["name"] == "TransitionCameraDolly" || child["name"] == "RunningCameraDolly" || child["name"] == "Cameras")
            kept.push_back(child);
    main["children"] = kept;
    // Removes only the root's own components; the kept children still have theirs.
    main.erase("components");
    // The inner braces wrap main in a one-element array, which restores the "objects" list shape
    // of the source scene.
    return nlohmann::json{{"objects", {main}}}.dump();
}

class AuthoredRig : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        // Set before loading so that the scene starts on this screen. The width-to-height ratio of
        // 0.5625 decides how much of the side lanes fits into the picture.
        engine::Screen::SetSize(720, 1280, 0);
        content_ = std::make_unique<rendertest::TempContent>(std::map<std::string, std::string>{
            {"Scenes/Rig.scene", RigScene()},
            {"ScriptObjectAssets/CameraBlends/CutAllBlends.asset", Read("ScriptObjectAssets/CameraBlends/CutAllBlends.asset")},
            {"ScriptObjectAssets/CameraBlends/DefaultCustomBlends.asset",
             Read("ScriptObjectAssets/CameraBlends/DefaultCustomBlends.asset")}});
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests may
        // use controller without checking it.
        ASSERT_TRUE(engine::SceneManager::LoadScene("Scenes/Rig.scene"));
        controller = CameraController::Instance();
        ASSERT_TRUE(controller);
    }

    // A member rather than a local, so the temporary files remain available while the test body
    // runs and through TearDown.
    std::unique_ptr<rendertest::TempContent> content_;
    CameraController* controller = nullptr;
};

TEST_F(AuthoredRig, EveryRunCameraAndTableIsWired) {
    EXPECT_TRUE(controller->cameraBrain.Get());
    EXPECT_TRUE(controller->mainCamera.Get());
    // Asserted rather than expected, because the next line dereferences it.
    ASSERT_TRUE(controller->runningCameraDolly.Get());
    EXPECT_EQ(controller->runningCameraDolly.Get()->Settings.Y.AxisInterval, Brivo::TargetFollower::Axis::UpdateInterval::Triggered);
    ASSERT_TRUE(controller->cutAllBlends && controller->defaultCustomBlends);
    EXPECT_EQ(controller->cutAllBlends->Find("Middle", "LookUp")->style, engine::CameraBlendStyle::Cut);
    using Slot = engine::Ref<engine::VirtualCamera> CameraController::*;
    for (Slot member : {&CameraController::Middle, &CameraController::Right, &CameraController::Left,
                         &CameraController::LookUp, &CameraController::LookDown, &CameraController::LookAtDistance,
                         &CameraController::WallRunMiddle, &CameraController::WallRunRight, &CameraController::WallRunLeft,
                         &CameraController::FirstPersonRunning, &CameraController::FirstPersonSliding,
                         &CameraController::SuperHeroLandingMiddle, &CameraController::SuperHeroLandingRight,
                         &CameraController::SuperHeroLandingLeft})
        EXPECT_TRUE((controller->*member).Get());
    // No camera has been raised yet, so these flags come from loading the scene alone.
    EXPECT_FALSE(controller->LookUp.Get()->gameObject()->activeSelf()) << "view cameras start switched off";
    EXPECT_TRUE(controller->Middle.Get()->gameObject()->activeSelf());
}

TEST_F(AuthoredRig, ALaneCameraShowsTheCharacterAndTheThreeLanesAhead) {
    constexpr float kLane = 2.5f;
    auto* character = engine::SceneObject::Create("Character")->transform();
    character->setPosition({0, 0, 40});
    controller->runningCameraDolly.Get()->SetTarget(character);
    // The dolly's Y axis updates on a trigger, as the wiring test checks, so setting the target is
    // followed by an explicit trigger.
    controller->runningCameraDolly.Get()->TriggerAll(true);
    struct Case {
        const char* what;
        engine::Ref<engine::VirtualCamera> CameraController::*camera;
        float laneX;
    };
    const Case cases[] = {{"middle", &CameraController::Middle, 0},
                          {"right", &CameraController::Right, kLane},
                          {"left", &CameraController::Left, -kLane}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The character also advances 5 m per case, to z = 45, 50 and 55, so the rig has to follow
        // along the track as well as across it.
        character->setPosition({c.laneX, 0, character->position().z + 5});
        controller->SetCameraActive((controller->*c.camera).Get());
        // Lets the dolly and the blend settle before anything is measured.
        Frames(10);
        const engine::Camera* camera = controller->mainCamera.Get();
        const glm::vec3 eye = camera->transform()->position();
        EXPECT_LT(eye.z, character->position().z - 3) << "behind";
        EXPECT_GT(eye.y, 2.0f) << "above";
        auto inView = [&](glm::vec3 p) {
            const glm::vec3 v = camera->WorldToViewportPoint(p);
            // Positive z keeps out points behind the camera, which can also project into the 0 to
            // 1 range. The margin of 0.02 is about 14 pixels of the 720 across and 26 of the 1280
            // down.
            return v.z > 0 && v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f;
        };
        EXPECT_TRUE(inView(character->position() + glm::vec3(0, 1, 0))) << "the character";
        // The lanes are fixed world positions, not offsets from the character: from the right lane
        // at 2.5, the left one is 5 m to the side. The near points, 8 m ahead, are the hardest to
        // fit.
        for (float lane : {-kLane, 0.0f, kLane})
            for (float ahead : {8.0f, 20.0f})
                EXPECT_TRUE(inView({lane, 0, character->position().z + ahead})) << "lane " << lane << " at " << ahead << " m";
        // Viewport y grows upwards, so a value below 0.5 is the lower half.
        const glm::vec3 onScreen = camera->WorldToViewportPoint(character->position());
        EXPECT_LT(onScreen.y, 0.5f) << "the character in the lower half, the track ahead above it";
    }
}

}  // namespace
