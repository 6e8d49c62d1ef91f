// The mission-complete scene as authored: played at the player's spot on the ground, the player's
// model handed to the scene's stand-in for the celebration, and the scene's end events once the
// celebration clips are over; without a stand-in only the scene plays.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "core/config/GameConstant.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/timeline/PlayableDirector.h"
#include "level/LevelManager.h"
#include "runmodes/MissionObject.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimatorExtensions.h"
#include "runmodes/timeline/TimelineController.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::TimelineController;
using Brivo::TimelineType;

// Reads one file from the source tree's content folder, in binary so that no line ending is
// translated. A key that can't be opened gives an empty string and no error here, so a wrong path
// shows up only where the content is used.
std::string Read(const std::string& key) {
    std::ifstream in(std::filesystem::path(BRIVO_SOURCE_DIR) / "content" / key, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The player's controller as far as the celebration needs it: its two clips, as the game ships them.
const char* kController = R"({"parameters": [], "layers": [{"name": "Base Layer", "defaultState": "Run", "states": [
  {"name": "Run", "clip": "Animation/Brennic/Clips/Super_Zib_Complete_Mission_Phase_1_Airings.anim"},
  {"name": "Mission Complete Airings", "clip": "Animation/Brennic/Clips/Super_Zib_Complete_Mission_Phase_1_Airings.anim"},
  {"name": "Mission Complete Dance", "clip": "Animation/Brennic/Clips/Super_Zib_Complete_Mission_Phase_2_Dance_Loop.anim"}]}]})";

// Sets up what the scene start reads: a level with a ground height and a chased object, and a
// player whose Model child carries the animator and a Body. The tests follow Body to see whether
// the model was handed over.
class MissionCompleteScene : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        const std::string airings = "Animation/Brennic/Clips/Super_Zib_Complete_Mission_Phase_1_Airings.anim";
        const std::string dance = "Animation/Brennic/Clips/Super_Zib_Complete_Mission_Phase_2_Dance_Loop.anim";
        const std::string sequence = "Animation/Cutscenes/Mission_1_Saving_Vuzedav.playable";
        // The keys are the paths the code under test loads by. Both clips named in kController
        // have to be here as well, since its states refer to them by path.
        content_ = std::make_unique<rendertest::TempContent>(std::map<std::string, std::string>{
            {airings, Read(airings)},
            {dance, Read(dance)},
            {sequence, Read(sequence)},
            {"Player.controller", kController},
            {"Materials/Level/Letter.mat", Read("Materials/Level/Letter.mat")},
            {"Timeline/Mission_1_Saving_Vuzedav.prefab", Read("Timeline/Mission_1_Saving_Vuzedav.prefab")}});
        engine::AnimationModule::Install();
        // The lists are static and outlive a test, so they are emptied before and after each one.
        Brivo::AnimatorExtensions::ClearLists();

        auto* holder = engine::SceneObject::Create("Level");
        holder->SetActive(false);  // its run never starts; the scene reads its ground and chase object
        level = holder->AddComponent<Brivo::LevelManager>();
        Brivo::LevelManager::SetInstance(level);
        // Ground height 4 comes back as the y of the played scene, which the tests expect at (0,
        // 4, 812).
        level->SetGroundYPos(4.0f);
        chased = engine::SceneObject::Create("Chased")->AddComponent<Brivo::MissionObject>();
        level->missionObject = chased;

        auto* playerObject = engine::SceneObject::Create("Player");
        // The x of 2.5 differs from the scene's expected x of 0, which shows that only the
        // player's z of 812 is taken over and not the whole position.
        playerObject->transform()->setPosition({2.5f, 4.0f, 812.0f});
        character = playerObject->AddComponent<Brivo::MainCharacterController>();
        level->MainCharacterController = character;
        auto* model = engine::SceneObject::Create("Model");
        model->transform()->SetParent(playerObject->transform(), false);
        playerAnimator = model->AddComponent<engine::Animator>();
        std::string error;
        playerAnimator->setRuntimeAnimatorController(engine::AssetStore::Load<engine::RuntimeAnimatorController>("Player.controller", &error));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an
        // animator that has no controller.
        ASSERT_TRUE(playerAnimator->runtimeAnimatorController()) << error;
        playerAnimator->avatar = "Brennic";
        character->MyAnimator = playerAnimator;
        body = engine::SceneObject::Create("Body")->transform();
        body->SetParent(model->transform(), false);
        // Half a metre above the player's origin, in world space. The first test expects the same
        // point after Body has changed parent, so the hand-over has to keep the world position.
        body->setPosition({2.5f, 4.5f, 812.0f});
    }
    void TearDown() override {
        Brivo::LevelManager::SetInstance(nullptr);
        Brivo::AnimatorExtensions::ClearLists();
        ScenesTest::TearDown();
    }

    // Joins the logged errors and then the warnings, one to a line, as the failure text when no
    // director comes back.
    std::string Errors() const {
        std::string all;
        for (const std::string& e : Messages(engine::LogType::Error)) all += e + "\n";
        for (const std::string& e : Messages(engine::LogType::Warning)) all += e + "\n";
        return all;
    }

    // Uses EXPECT because the ASSERT macros need a function that returns void. A failed load is
    // recorded with the loader's message and null is returned.
    std::shared_ptr<engine::TemplateAsset> Template() {
        std::string error;
        auto asset = engine::AssetStore::Load<engine::TemplateAsset>("Timeline/Mission_1_Saving_Vuzedav.prefab", &error);
        EXPECT_TRUE(asset) << error;
        return asset;
    }

    // Owns the temporary content for the whole test. The raw pointers below refer to scene objects
    // and own nothing.
    std::unique_ptr<rendertest::TempContent> content_;
    Brivo::LevelManager* level = nullptr;
    Brivo::MissionObject* chased = nullptr;
    Brivo::MainCharacterController* character = nullptr;
    engine::Animator* playerAnimator = nullptr;
    engine::Transform* body = nullptr;
};

TEST_F(MissionCompleteScene, TheStandInTakesThePlayersModelAndTheEndEventsFollowTheCelebration) {
    engine::PlayableDirector* director = TimelineController::PlayTimeline(TimelineType::Mission_1_Saving_Vuzedav, Template());
    ASSERT_TRUE(director) << Errors();
    EXPECT_EQ(director->state(), engine::PlayState::Playing);
    // The length comes from the shipped sequence, so editing that file changes this number and the
    // frame counts below.
    EXPECT_FLOAT_EQ(director->duration(), 7.5f);
    EXPECT_EQ(director->transform()->position(), glm::vec3(0.0f, 4.0f, 812.0f)) << "on the ground at the player's z";
    EXPECT_FALSE(chased->gameObject()->activeSelf()) << "the chased object gives way to the scene";

    engine::Transform* standIn = director->transform()->Find("ZibStandIn");
    ASSERT_TRUE(standIn);
    EXPECT_EQ(body->parent(), standIn) << "the model hangs under the stand-in";
    EXPECT_EQ(body->position(), glm::vec3(2.5f, 4.5f, 812.0f)) << "where it stood";
    auto* standInAnimator = standIn->gameObject()->GetComponent<engine::Animator>();
    EXPECT_EQ(standInAnimator->runtimeAnimatorController(), playerAnimator->runtimeAnimatorController());
    EXPECT_EQ(standInAnimator->avatar, "Brennic");
    EXPECT_FALSE(playerAnimator->enabled());
    EXPECT_FALSE(playerAnimator->gameObject()->activeSelf());

    // 7.5 s of scene less 2.5 s + 2 s of celebration: the end events come 3 s in.
    engine::Transform* stage = director->transform()->GetChild(0);
    // Taken before the end events, so that the tilt can be measured against it.
    const glm::quat upright = director->transform()->rotation();
    // At 0.1 s a frame, 29 frames reach 2.9 s and two more reach 3.1 s. The checks stand on either
    // side of 3 s, where rounding in the summed frame times can't decide the result.
    Frames(29);
    EXPECT_TRUE(stage->gameObject()->activeSelf()) << "2.9 s in";
    Frames(2);
    EXPECT_FALSE(stage->gameObject()->activeSelf()) << "3.1 s in";
    const glm::quat tilted = director->transform()->rotation();
    // The inverse of the first rotation times the second is the turn in the director's own axes.
    // Its angle has to be 15 degrees, and the sign of the axis is left open by the abs.
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(upright) * tilted)), 15.0f, 0.01f);
    EXPECT_NEAR(std::abs(glm::axis(glm::inverse(upright) * tilted).x), 1.0f, 1e-4f) << "about its own x axis";
}

TEST_F(MissionCompleteScene, WithoutAStandInOrForOtherTypesOnlyTheSceneIsPlayed) {
    struct Case {
        const char* what;
        TimelineType type;
        bool dropMarker;
        bool chasedHidden;
        bool endEvents;
    };
    // The first row shows that without a type neither the chased object nor the stage is touched.
    // The second keeps the type but loses the marker, so hiding and end events still happen and
    // just the model hand-over drops out.
    const Case cases[] = {{"no type: instantiated, placed and played", TimelineType::None, false, false, false},
                          {"a scene without its stand-in marker", TimelineType::Mission_1_Saving_Vuzedav, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may have hidden the chased object, and the next one can tell whether the call
        // hides it only if it starts out active.
        chased->gameObject()->SetActive(true);
        // A copy of the template's JSON, so removing the marker leaves the loaded asset as it was.
        nlohmann::json node = Template()->node();
        // Addresses the marker by position, as the first component of the second child. Reordering
        // the prefab's children or components would remove something else.
        if (c.dropMarker) node["children"][1]["components"].erase(0);
        auto sequence = std::make_shared<engine::TemplateAsset>(node);
        engine::PlayableDirector* director = TimelineController::PlayTimeline(c.type, sequence);
        ASSERT_TRUE(director) << Errors();
        EXPECT_EQ(director->state(), engine::PlayState::Playing);
        EXPECT_EQ(director->transform()->position(), glm::vec3(0.0f, 4.0f, 812.0f));
        EXPECT_EQ(!chased->gameObject()->activeSelf(), c.chasedHidden);
        EXPECT_EQ(body->parent(), playerAnimator->transform()) << "the model stays with the player";
        EXPECT_TRUE(playerAnimator->enabled());
        // 3.1 s, just past the point where the end events are due.
        Frames(31);
        EXPECT_EQ(!director->transform()->GetChild(0)->gameObject()->activeSelf(), c.endEvents);
        // The frame after Destroy lets the removal take effect before the next case plays its own
        // scene.
        engine::SceneObject::Destroy(director->gameObject());
        Frames(1);
    }
}

}  // namespace
