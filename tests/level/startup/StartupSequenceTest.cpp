// The level's start-up on a level of plain blocks: one step per frame through its progress
// milestones, the first track's fill, the camera wait's give-up, the menu animations and the
// guards that keep a start from waiting for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/config/GameConstant.h"
#include "engine/animation/Animator.h"
#include "engine/loop/Loop.h"
#include "engine/scene/SceneObject.h"
#include "framework/event/EventKit.h"
#include "framework/event/EventProxy.h"
#include "level/streaming/MethodCall.h"
#include "core/messages/StandAloneMessages.h"
#include "scenes/cameras/CameraController.h"
#include "tests/level/streaming/StreamRig.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using leveltest::StreamRig;
using Brivo::BlockGroupSO;
using Brivo::Enums::BlockType;

constexpr float kSpeed = 30.0f;
constexpr int kFrameLimit = 3000;

// A site whose starting block and forward blocks have the given lengths in pieces (6 m each).
std::shared_ptr<Brivo::SiteTemplate> SiteOf(std::int32_t startingPieces, std::int32_t blockPieces) {
    auto site = std::make_shared<Brivo::SiteTemplate>();
    site->site = Brivo::Enums::Site::MiniScene_MiniTown;
    site->levelBlockGroupSo = std::make_shared<BlockGroupSO>();
    site->TransitionBlocks = std::make_shared<BlockGroupSO>();
    auto add = [&](std::int32_t id, BlockType type, std::int32_t length) {
        BlockGroupSO::BlockTemplate t(site->site, static_cast<Brivo::BlockIdentifier>(id), type, Brivo::Enums::Site::None,
                                      Brivo::Enums::Site::None, Brivo::Enums::BlockDifficulty::VeryEasy, 0, 0, false,
                                      Brivo::BlockFlags::None, length, {}, {}, {}, {}, {});
        t.UsedInGame = true;
        site->levelBlockGroupSo->Blocks.push_back(std::move(t));
    };
    add(1001, BlockType::StartingBlock, startingPieces);
    add(1002, BlockType::Default, blockPieces);
    add(1003, BlockType::Default, blockPieces);
    site->CategorizeBlocks();
    site->ResetRunValues();
    return site;
}

// One start-up, frame by frame: the progress marker at the end of every frame, the blocks queued
// when the first track was laid, and the frame of the hand-over.
struct StartRecord {
    std::vector<std::int32_t> states;
    std::size_t firstFill = 0;
    int effectsFrame = -1;  // the effect pools are made just before the intro
    int handOverFrame = -1;
};

class Startup : public ::testing::Test {
protected:
    void TearDown() override {
        rig.reset();
        Brivo::GameConstant::PlayerTransform.Reset();
    }

    void MakeRig(std::shared_ptr<Brivo::SiteTemplate> site) {
        rig = std::make_unique<StreamRig>(4242, std::move(site), kSpeed);
        Brivo::GameConstant::PlayerTransform = rig->level().MainCharacterController->transform();
    }

    // Frames until the start-up ends (10020), moving the character once the run is handed over.
    StartRecord Run() {
        StartRecord r;
        r.states.push_back(rig->level().InitializeState);
        for (int frame = 1; frame < kFrameLimit && rig->level().InitializeState < 10020; ++frame) {
            rig->Frame(rig->level().InitializeDone());
            const std::int32_t state = rig->level().InitializeState;
            r.states.push_back(state);
            if (r.firstFill == 0) r.firstFill = rig->level().ActiveBlocks.size();
            if (r.effectsFrame < 0 && rig->level().Effects.EffectPools[static_cast<std::size_t>(Brivo::EffectTemplates::Collect_Coin)])
                r.effectsFrame = frame;
            if (r.handOverFrame < 0 && state >= 10000) r.handOverFrame = frame;
        }
        return r;
    }

    testing_support::LogCapture log;
    std::unique_ptr<StreamRig> rig;
};

TEST_F(Startup, ReachesItsMilestonesInOrderOneStepPerFrame) {
    MakeRig(SiteOf(5, 4));
    std::vector<Brivo::LevelLoadingProcess> progress;
    auto proxy = MorvaneEvent::MakeProxy<Brivo::LevelLoadingProcess>([&](const Brivo::LevelLoadingProcess& p) { progress.push_back(p); });
    MorvaneEvent::EventKit::Register({proxy});

    const StartRecord r = Run();
    MorvaneEvent::EventKit::Unregister(*std::static_pointer_cast<MorvaneEvent::EventProxy<>>(proxy));

    ASSERT_EQ(r.states.back(), 10020) << log.All().substr(0, 3000);
    // The first frames each end one step further: creation, the character, containers, queue and
    // site, spawn limits, game state, then the loads.
    const std::vector<std::int32_t> firstFrames{1, 200, 200, 500, 700, 700, 1000};
    ASSERT_GE(r.states.size(), firstFrames.size());
    EXPECT_EQ(std::vector<std::int32_t>(r.states.begin(), r.states.begin() + 7), firstFrames);
    EXPECT_TRUE(std::is_sorted(r.states.begin(), r.states.end())) << "the marker never goes back";
    std::vector<std::int32_t> milestones = r.states;
    milestones.erase(std::unique(milestones.begin(), milestones.end()), milestones.end());
    // Without loading-screen objects the clean-up starts and ends in one frame.
    EXPECT_EQ(milestones, (std::vector<std::int32_t>{1, 200, 500, 700, 1000, 10000, 10020}));
    EXPECT_TRUE(rig->level().InitializeRoutine.IsEmpty());

    ASSERT_EQ(progress.size(), 3u);
    const float expected[][2] = {{0.4f, 0.2f}, {0.6f, 0.2f}, {0.8f, 1.0f}};
    for (std::size_t i = 0; i < progress.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(progress[i].targetProcess, expected[i][0]);
        EXPECT_FLOAT_EQ(progress[i].duration, expected[i][1]);
    }
}

TEST_F(Startup, TheFirstTrackReachesTheLookAheadOrStopsAfterTwentyTwoBlocks) {
    struct Case {
        const char* what;
        std::int32_t startingPieces, blockPieces;
        std::size_t queued;
        bool tooMany;
    };
    for (const Case& c : {Case{"a starting block of 180 m needs nothing more", 30, 4, 1, false},
                          Case{"a starting block of 174 m takes one more", 29, 4, 2, false},
                          Case{"23 blocks of 6 m stay short of 180 m", 1, 1, 23, true}}) {
        SCOPED_TRACE(c.what);
        log.Clear();
        MakeRig(SiteOf(c.startingPieces, c.blockPieces));
        const StartRecord r = Run();
        EXPECT_EQ(r.firstFill, c.queued);
        EXPECT_EQ(log.Count("activating too many blocks"), c.tooMany ? 1 : 0);
        EXPECT_EQ(r.states.back(), 10020) << "the run starts either way";
        rig.reset();
    }
}

TEST_F(Startup, ANormalStartWhoseCameraNeverArrivesGoesOnAfterBothBudgets) {
    struct Case {
        double frameTime;
        int waitedFrames;  // the later of 5 s (a frame counting at most 0.33 s) and 150 frames
    };
    for (const Case& c : {Case{0.1, 150}, Case{0.03, 166}, Case{0.5, 150}}) {
        SCOPED_TRACE(testing::Message() << "frame time " << c.frameTime);
        log.Clear();
        MakeRig(SiteOf(5, 4));
        engine::Loop::SetFixedFrameTime(c.frameTime);
        // A camera rig whose centre camera is never shown.
        engine::SceneObject* cameras = engine::SceneObject::Create("Cameras");
        cameras->AddComponent<Brivo::CameraController>();
        const StartRecord r = Run();
        EXPECT_EQ(log.Count("Stuck in start"), 1);
        EXPECT_EQ(r.handOverFrame - r.effectsFrame, c.waitedFrames);
        rig.reset();
    }
}

TEST_F(Startup, WithoutLoadingScreenObjectsTheCameraWaitGoesStraightToTheHandOver) {
    MakeRig(SiteOf(5, 4));
    const StartRecord bare = Run();
    EXPECT_EQ(bare.handOverFrame, bare.effectsFrame) << "no camera rig and nothing from the menu: no wait at all";
    rig.reset();

    // The menu base carried into the level: its animator never ends here, so the menu
    // animations hold the hand-over until their frame limit.
    MakeRig(SiteOf(5, 4));
    rig->level().StartupLoadFrameLimit = 40;
    engine::SceneObject* base = engine::SceneObject::Create("ZibBase");
    base->AddComponent<engine::Animator>()->setEnabled(false);
    Brivo::Main::instance->LoadingScreenObjects.emplace_back(base->transform());
    engine::Ref<engine::SceneObject> carried = base;
    const StartRecord r = Run();
    EXPECT_TRUE(log.Has("the menu animations did not end after 40 frames"));
    EXPECT_EQ(r.handOverFrame - r.effectsFrame, 40);
    EXPECT_TRUE(Brivo::Main::instance->LoadingScreenObjects.empty());
    EXPECT_FALSE(carried) << "the clean-up destroys what the menu carried over";
}

TEST_F(Startup, AQueueThatNeverEmptiesHoldsTheStartOnlyUntilTheFrameLimit) {
    MakeRig(SiteOf(5, 4));
    rig->level().StartupLoadFrameLimit = 60;
    for (int i = 0; i < 10 && !rig->level().MyJobQueue; ++i) rig->Frame(false);
    ASSERT_TRUE(rig->level().MyJobQueue);
    rig->level().MyJobQueue->AddToQueue(std::make_shared<Brivo::JobQueueJobs::MethodCall>(
                                            [](Varnel::JobQueue&) { return Varnel::JobQueue::UPDATE_STATUS::CallAgain; }),
                                        false);
    const StartRecord r = Run();
    EXPECT_TRUE(log.Has("gave up waiting for the level queue after 60 frames")) << log.All().substr(0, 2000);
    EXPECT_GE(r.states.back(), 10000) << "the run is still handed over";
}

}  // namespace
