// The soft restart: one step per frame, the network step's ping wait and its time-out, the shut
// down of the root, the first scene loaded again, and the refusal of a second restart.
#include <gtest/gtest.h>

#include <memory>

#include "app/root/ApplicationReload.h"
#include "core/loc/Loc.h"
#include "app/root/Main.h"
#include "engine/assets/AssetStore.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

using Varnel::ApplicationReload;
using Varnel::MainBase;

// Drives the soft restart frame by frame and reads its progress from listMethods, the steps still
// to be done. doApplicationReload creates one ApplicationReload, reachable through its static
// instance; the frames then take it through the network step with its ping, the shut down of the
// root and the load of the first scene, after which it removes itself. FramesUntilStepsLeft
// measures how long each part takes. The instance and the main base's values are static, so both
// are reset around the tests.
class Reload : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        engine::Time::ResetForTests();
        MainBase::ResetStaticsForTests();
        // The only scene in the content; its one object has a name that nothing else uses, so
        // finding it later proves that the scene was loaded from here.
        content_ = std::make_unique<apptest::TempContent>(std::map<std::string, std::string>{
            {"Scenes/Boot.scene", R"({"objects": [{"name": "BootAgain"}]})"}});
        engine::AssetStore::SetContentRoot(content_->root());
        root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
        Frames(1);
    }
    void TearDown() override {
        AssetTest::TearDown();
        // Some tests end in the middle of a restart, and the static instance would otherwise carry
        // over into the next one.
        ApplicationReload::instance.Reset();
        MainBase::ResetStaticsForTests();
        engine::Time::ResetForTests();
    }
    // Frames until the running restart has `steps` steps left; how many it took.
    int FramesUntilStepsLeft(std::size_t steps, int maxFrames = 1000) {
        // The condition is tested before each frame, so the result is the number of frames run: 0
        // if the point is already reached, -1 if maxFrames did not suffice.
        for (int i = 0; i < maxFrames; ++i) {
            ApplicationReload* reload = ApplicationReload::instance.Get();
            // An empty list is not taken as "few steps left", since it is also empty before the
            // steps are set up. For that reason `steps` must be at least 1; 0 could never be met.
            if (reload && !reload->listMethods.empty() && reload->listMethods.size() <= steps) return i;
            Frames(1);
        }
        return -1;
    }

    Brivo::Main* root = nullptr;
    std::unique_ptr<apptest::TempContent> content_;
};

TEST_F(Reload, WithoutAPingAnswerTheNetworkStepTakesItsTimeOutAndTwoFrames) {
    root->doApplicationReload();
    ASSERT_EQ(FramesUntilStepsLeft(6), 1) << "first frame: the steps are set up and the first one finishes";
    const int waited = FramesUntilStepsLeft(5);
    // 5 s at 60 frames per second, the frame that starts the wait and the two after the time-out.
    EXPECT_GE(waited, 302);
    // The count is 300 + 1 + 2 = 303, and one frame either way is allowed.
    EXPECT_LE(waited, 304);
    EXPECT_EQ(log.Count("application reload. Timeout while waiting for ping "), 1);
}

TEST_F(Reload, APingAnswerEndsTheWaitTwoFramesLaterAWrongOneDoesNot) {
    root->doApplicationReload();
    FramesUntilStepsLeft(6);
    Frames(1);  // the ping is sent
    ApplicationReload* reload = ApplicationReload::instance.Get();
    const std::int64_t ticks = reload->ticksWaitPing;
    // Makes sure that the ping is really out; the value read here is the one that an answer has to
    // repeat.
    ASSERT_NE(ticks, 0);
    // Any other value is logged and otherwise ignored, so the wait goes on and the six steps
    // remain.
    reload->pingFinished(ticks + 1);
    EXPECT_EQ(log.Count("wrong ping ticks received " + std::to_string(ticks + 1) + " wanted " + std::to_string(ticks)), 1);
    Frames(10);
    EXPECT_EQ(reload->listMethods.size(), 6u) << "still waiting";
    reload->pingFinished(ticks);
    // The same two frames that follow a time-out; only the 5 s are saved.
    EXPECT_EQ(FramesUntilStepsLeft(5), 2);
    EXPECT_EQ(log.Count("Timeout while waiting for ping"), 0);
}

TEST_F(Reload, ShutsTheRootDownAndLoadsTheFirstSceneAgain) {
    engine::Ref<engine::SceneObject> rootObject = root->gameObject();
    // Creates an instance, so that finding it gone later says something; without it that check
    // would hold from the start.
    Varnel::Loc::instance = Varnel::Loc::instantiate("");
    root->doApplicationReload();
    engine::Ref<ApplicationReload> reload = ApplicationReload::instance;
    ASSERT_TRUE(reload);
    // No ping is answered here, so about 303 of the 400 frames go to the network step and the rest
    // are left for the steps after it.
    ASSERT_GE(FramesUntilStepsLeft(2, 400), 0);
    EXPECT_FALSE(rootObject) << "the root is destroyed";
    EXPECT_FALSE(Varnel::Loc::instance);
    ASSERT_GE(FramesUntilStepsLeft(1), 0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Boot");
    ASSERT_TRUE(engine::SceneObject::Find("BootAgain"));
    EXPECT_TRUE(reload) << "the restart survives the scene load";
    Frames(6);
    EXPECT_FALSE(reload) << "and removes itself after its last step";
    EXPECT_FALSE(ApplicationReload::instance);
}

TEST_F(Reload, ASecondRestartIsRefusedAndTheFirstGoesOn) {
    root->doApplicationReload();
    engine::Ref<ApplicationReload> first = ApplicationReload::instance;
    root->doApplicationReload();
    EXPECT_EQ(log.Count("multiple instances of ApplicationReload"), 1);
    Frames(2);
    EXPECT_EQ(ApplicationReload::instance.Get(), first.Get());
    // Counts the objects by name, because a second restart object left in the scene would not show
    // in the static instance.
    std::size_t reloads = 0;
    for (engine::SceneObject* o : engine::SceneObject::AllObjects())
        if (o->name() == "Application reload") ++reloads;
    EXPECT_EQ(reloads, 1u);
    // The count a single restart has while it waits for its ping, so the refused call neither
    // added steps nor began them anew.
    EXPECT_EQ(first->listMethods.size(), 6u);
}

}  // namespace
