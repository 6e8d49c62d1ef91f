// The super-hero flight in the real game, started in this process as `brivo --headless --start-run`
// starts it (fixed 1/60 s frames): a handed-over run is put into the flight and recorded frame by
// frame through take-off, space, the coin trail and the landing, then the default runner runs on
// over the rebuilt track. Further flights lose what they wait for (the level's queue is replaced
// under them) and must still land. The flight is shortened through the tuning (30 coins, the first
// 40 m out), which the timings are read from; its trail is laid from a fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "core/jobs/JobQueue.h"
#include "app/resources/ResLoad.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/GameHost.h"
#include "level/LevelManager.h"
#include "level/collectables/Collectable.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/road/RoadBlock.h"
#include "level/streaming/RestartLevelGeneration.h"
#include "runmodes/SuperFlyer.h"
#include "runner/GeneralRunner.h"
#include "runner/MainCharacterController.h"
#include "core/animation/AnimatorExtensions.h"

namespace {

using Brivo::LevelManager;
using Brivo::MainCharacterController;
using Brivo::SuperFlyer;
using CS = Brivo::BaseMovementObject::CONTROLSTATE;
using Pool = Varnel::Base::ObjectPool;

constexpr std::int64_t kStartLimit = 5000;
constexpr int kTrailCoins = 30;
// Such a flight lasts about 15 s from the trigger; far more than that is a stuck flight.
constexpr int kFlightFrameLimit = 60 * 90;
constexpr float kFrame = 1.0f / 60.0f;

const char* const kFlightStates[] = {"Super Hero Fly Phase 1", "Super Hero Fly Phase 2", "Super Hero Fly", "Super Hero Fly Left",
                                     "Super Hero Fly Right",   "Super Hero Land Phase 1", "Super Hero Land Phase 2"};

struct FrameRecord {
    float time = 0;
    CS control = CS::NoControl;
    Brivo::Enums::GameMode mode = Brivo::Enums::GameMode::Default;
    glm::vec3 position{0.0f};
    std::string state;  // one of kFlightStates, else empty
    bool superHero = false;
    bool onGround = false;
    bool trailLaid = false;
};

struct TrailCoin {
    glm::vec3 position{0.0f};
    bool tenCoin = false;
    Pool::ItemReference reference;
};

MainCharacterController* Player() {
    const LevelManager* level = LevelManager::Instance();
    return level ? level->MainCharacterController.Get() : nullptr;
}
SuperFlyer* Flyer() {
    MainCharacterController* p = Player();
    return p ? p->SuperHeroRunner.Get() : nullptr;
}

class FlightRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dataDir_ = std::filesystem::temp_directory_path() / ("test_runmodes_superflyer_run." + std::to_string(getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
        Brivo::CommandLine options;
        options.headless = true;
        options.startRun = true;
        options.dataDir = dataDir_.string();
        options.contentDir = BRIVO_SOURCE_DIR "/content";
        host_ = new Brivo::GameHost(options);
        if (host_->Start() != 0) return;
        for (std::int64_t f = 0; !Handed() && f < kStartLimit && !engine::Loop::isQuitting(); ++f) engine::Loop::RunFrame();
        if (!Handed()) return;
        // Obstacles of the track before and after the flight must not end the run.
        Player()->SetInvulnerable(true, 0);
        SuperFlyer::SuperHeroSettings& tuning = Varnel::ResLoadBase::_instance.Get()->GeneralConfigs->SuperHeroSettings;
        tuning.NumberOfCoins = kTrailCoins;
        tuning.CoinsDistanceFromStart = 40;
        Flyer()->CoinTrailSeed = 27;
        for (int i = 0; i < 120; ++i) engine::Loop::RunFrame();
        started_ = true;
    }
    static void TearDownTestSuite() {
        if (host_) host_->Finish();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    void SetUp() override {
        if (!started_) GTEST_SKIP() << "the game did not hand a run over (see brivo.log in " << dataDir_.string() << ")";
    }

    static bool Handed() {
        const LevelManager* level = LevelManager::Instance();
        return level && level->InitializeDone() && level->MainCharacterController.Get();
    }

    static const SuperFlyer::SuperHeroSettings& Tuning() { return Varnel::ResLoadBase::_instance.Get()->GeneralConfigs->SuperHeroSettings; }

    static float ClipLength(Brivo::Enums::AnimationClipType type) {
        const Brivo::ResLoad* res = Brivo::ResLoad::instance.Get();
        return Brivo::AnimatorExtensions::GetAnimationClipLength(Player()->MyAnimator.Get(),
                                                                  res->characterInfoAsset->GetAnimationClip(Player()->currentCharacter, type));
    }

    // One flight from the trigger to the hand-back; `onFrame` runs before each frame.
    static std::vector<FrameRecord> Fly(const std::function<void(int, const std::vector<FrameRecord>&)>& onFrame) {
        std::vector<FrameRecord> frames;
        if (!SuperFlyer::StartFlightInRun()) return frames;
        bool wasFlying = false;
        for (int f = 0; f < kFlightFrameLimit; ++f) {
            if (onFrame) onFrame(f, frames);
            engine::Loop::RunFrame();
            frames.push_back(Record());
            const bool flying = LevelManager::Instance()->CurrentGameMode == Brivo::Enums::GameMode::SuperHero;
            if (wasFlying && !flying) break;
            wasFlying = flying;
        }
        return frames;
    }

    static FrameRecord Record() {
        FrameRecord r;
        SuperFlyer* flyer = Flyer();
        r.time = engine::Time::time();
        r.control = flyer->ControlState;
        r.mode = LevelManager::Instance()->CurrentGameMode;
        r.position = Player()->transform()->position();
        const engine::Animator* animator = Player()->MyAnimator.Get();
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        for (const char* name : kFlightStates)
            if (info.IsName(name)) r.state = name;
        r.superHero = animator->GetBool(flyer->SuperHeroID);
        r.onGround = animator->GetBool(flyer->OnGroundId);
        r.trailLaid = flyer->_coinHolderRoadBlock.Get() != nullptr;
        return r;
    }

    static inline std::filesystem::path dataDir_;
    static inline Brivo::GameHost* host_ = nullptr;
    static inline bool started_ = false;
};

// Index of the first frame at or after `from` for which pred holds; -1 when none.
template <class Pred>
int FirstFrame(const std::vector<FrameRecord>& frames, int from, Pred pred) {
    for (int i = std::max(from, 0); i < static_cast<int>(frames.size()); ++i)
        if (pred(frames[static_cast<std::size_t>(i)])) return i;
    return -1;
}

TEST_F(FlightRun, TakeOffTrailAndLandingFollowTheTuning) {
    const SuperFlyer::SuperHeroSettings& tuning = Tuning();
    const float laneWidth = LevelManager::LaneWidth();
    const float flashHalf = tuning.FlashDuration * 0.5f;
    const float dropLength = ClipLength(Brivo::Enums::AnimationClipType::SHL_Part_2_Phase_2_Drop_to_World_Pivot) / (tuning.CannonShootSpeed * 2);
    const float land1 = ClipLength(Brivo::Enums::AnimationClipType::SHL_Part_3_Phase_1_Landing);
    const float land2 = ClipLength(Brivo::Enums::AnimationClipType::SHL_Part_3_Phase_2_Landing);
    ASSERT_GT(land1, flashHalf) << "the content's landing clips";
    const glm::vec3 flyStart = Flyer()->FlyStartPosition;
    const float groundBefore = LevelManager::Instance()->CurrentGroundY();

    std::vector<TrailCoin> trail;
    int swipeRightFrame = -1;
    int swipeLeftFrame = -1;
    std::vector<bool> aliveAtFlightEnd;
    bool seenFlight = false;
    std::vector<bool> pooledAtLanding;
    const std::vector<FrameRecord> frames = Fly([&](int, const std::vector<FrameRecord>& so) {
        SuperFlyer* flyer = Flyer();
        if (!so.empty() && so.back().control == CS::FullControl) seenFlight = true;
        if (aliveAtFlightEnd.empty() && seenFlight && so.back().control == CS::AnimationControl)
            for (const TrailCoin& c : trail) aliveAtFlightEnd.push_back(c.reference.IsAlive());
        if (pooledAtLanding.empty() && !trail.empty() && !so.back().trailLaid)
            for (const TrailCoin& c : trail) pooledAtLanding.push_back(c.reference.MyItem->IsPooled());
        if (trail.empty() && flyer->_coinHolderRoadBlock.Get()) {
            for (const Pool::ItemReference& ref : flyer->coins) {
                TrailCoin c;
                c.reference = ref;
                engine::Transform* t = ref.MyItem->GetTransform();
                c.position = t->position();
                const auto* renderer = t->gameObject()->GetComponentInChildren<engine::Renderer>();
                c.tenCoin = renderer && renderer->sharedMaterial() == LevelManager::Instance()->Effects.CoinMaterial10x;
                trail.push_back(c);
            }
        }
        // In the flight proper: one lane to the right a second in, back to the middle two seconds later.
        if (!so.empty() && so.back().control == CS::FullControl && so.back().mode == Brivo::Enums::GameMode::SuperHero) {
            const int now = static_cast<int>(so.size());
            if (swipeRightFrame < 0) swipeRightFrame = now + 60;
            if (now == swipeRightFrame) Player()->ActiveController->MoveRight(100);
            if (now == swipeRightFrame + 120) {
                Player()->ActiveController->MoveLeft(100);
                swipeLeftFrame = now;
            }
        }
    });
    ASSERT_FALSE(frames.empty());
    ASSERT_EQ(frames.back().mode, Brivo::Enums::GameMode::Default) << "the flight handed back within " << kFlightFrameLimit << " frames";

    // Take-off: the character is held by the routine, then reappears at the start point in space.
    EXPECT_EQ(frames.front().control, CS::AnimationControl);
    EXPECT_TRUE(frames.front().superHero);
    const int inSpace = FirstFrame(frames, 0, [&](const FrameRecord& r) { return r.position.y == flyStart.y; });
    ASSERT_GE(inSpace, 0);
    const int trailLaid = FirstFrame(frames, inSpace, [](const FrameRecord& r) { return r.trailLaid; });
    const int flightStart = FirstFrame(frames, inSpace, [](const FrameRecord& r) { return r.control == CS::FullControl; });
    const int flightEnd = FirstFrame(frames, flightStart, [](const FrameRecord& r) { return r.control != CS::FullControl; });
    const int landed = FirstFrame(frames, flightEnd, [&](const FrameRecord& r) { return r.position.y < flyStart.y - 1; });
    ASSERT_GE(trailLaid, 0);
    ASSERT_GE(flightStart, 0);
    ASSERT_GE(flightEnd, 0);
    ASSERT_GE(landed, 0);
    auto at = [&](int i) { return frames[static_cast<std::size_t>(i)]; };
    // Phases by the tuning and the clips: half a flash into space, the camera drop, the flight, half a
    // flash back, the touch-down's half flash, then the two landing clips (less half a flash).
    const float frameSlack = 3 * kFrame;
    EXPECT_NEAR(at(trailLaid).time - at(inSpace).time, flashHalf, frameSlack);
    EXPECT_NEAR(at(flightStart).time - at(trailLaid).time, dropLength, frameSlack);
    EXPECT_NEAR(frames.back().time - at(landed).time, land1 + land2, 4 * kFrame);
    EXPECT_EQ(at(flightStart).state, "Super Hero Fly Phase 2") << "the drop to the world pivot plays before the loop";
    EXPECT_EQ(FirstFrame(frames, flightStart, [](const FrameRecord& r) { return r.state == "Super Hero Fly"; }) >= 0, true);
    EXPECT_EQ(FirstFrame(frames, landed, [](const FrameRecord& r) { return r.state == "Super Hero Land Phase 1"; }) >= 0, true);
    EXPECT_EQ(FirstFrame(frames, landed, [](const FrameRecord& r) { return r.state == "Super Hero Land Phase 2"; }) >= 0, true);
    for (int i = flightStart; i < flightEnd; ++i) ASSERT_EQ(at(i).position.y, flyStart.y) << "frame " << i;

    // Flight: distance and speed as the tuning gives them.
    const float flown = at(flightEnd).position.z - at(flightStart).position.z;
    EXPECT_NEAR(flown, SuperFlyer::FlyDistance(tuning), 1.0f);
    const float seconds = at(flightEnd).time - at(flightStart).time;
    // z = v t + a t^2 / 2 from the flight's start.
    const float expectedSeconds = (-tuning.MovementSpeed + std::sqrt(tuning.MovementSpeed * tuning.MovementSpeed +
                                                                        2 * tuning.Acceleration * SuperFlyer::FlyDistance(tuning))) /
                                  tuning.Acceleration;
    EXPECT_NEAR(seconds, expectedSeconds, 3 * kFrame);

    // The trail: its count, height and spacing, the lane pattern and the ten-coins.
    ASSERT_EQ(trail.size(), static_cast<std::size_t>(kTrailCoins));
    for (std::size_t i = 0; i < trail.size(); ++i) {
        SCOPED_TRACE("coin " + std::to_string(i));
        EXPECT_FLOAT_EQ(trail[i].position.y, flyStart.y);
        EXPECT_NEAR(trail[i].position.z, flyStart.z + tuning.CoinsDistanceFromStart + tuning.CoinsGap * static_cast<float>(i), 1e-3);
        EXPECT_EQ(trail[i].tenCoin, i % static_cast<std::size_t>(tuning.x10CoinInterval) == 0);
        EXPECT_LE(std::abs(trail[i].position.x), laneWidth + 1e-4f);
    }
    EXPECT_FLOAT_EQ(trail.front().position.x, 0.0f) << "the trail starts in the middle lane";

    // Coins collected along the way: those the character flew through went, those a lane away stayed
    // until the landing; the landing gave every other coin back.
    ASSERT_EQ(aliveAtFlightEnd.size(), trail.size());
    ASSERT_EQ(pooledAtLanding.size(), trail.size());
    int collected = 0;
    int missed = 0;
    for (std::size_t i = 0; i < trail.size(); ++i) {
        SCOPED_TRACE("coin " + std::to_string(i));
        const TrailCoin& coin = trail[i];
        const int passed = FirstFrame(frames, flightStart, [&](const FrameRecord& r) { return r.position.z >= coin.position.z; });
        ASSERT_GE(passed, 0);
        const float dx = std::abs(at(passed).position.x - coin.position.x);
        if (dx < 0.05f) {
            EXPECT_FALSE(aliveAtFlightEnd[i]) << "flown through, so collected";
            ++collected;
        } else if (dx > laneWidth - 0.05f) {
            EXPECT_TRUE(aliveAtFlightEnd[i]) << "a lane away, so left on the trail";
            ++missed;
        }
        EXPECT_TRUE(pooledAtLanding[i]) << "back in the pool at the landing";
        EXPECT_FALSE(coin.reference.IsAlive());
    }
    EXPECT_GT(missed, 0) << "some coins lay in another lane than the character";
    EXPECT_GT(collected, 0) << "the character flew through some coins";
    EXPECT_EQ(Flyer()->_coinHolderRoadBlock.Get(), nullptr) << "the holder block is gone";

    // The swipes moved it a lane over and back, each in the tuning's lane-change time.
    ASSERT_GE(swipeLeftFrame, 0);
    const int arrivedRight = FirstFrame(frames, swipeRightFrame, [&](const FrameRecord& r) { return r.position.x >= laneWidth - 1e-3f; });
    ASSERT_GE(arrivedRight, 0);
    EXPECT_NEAR(at(arrivedRight).time - at(swipeRightFrame).time, tuning.LaneChangeDuration, frameSlack);
    const int backMiddle = FirstFrame(frames, swipeLeftFrame, [&](const FrameRecord& r) { return std::abs(r.position.x) < 1e-3f; });
    ASSERT_GE(backMiddle, 0);
    EXPECT_NEAR(at(backMiddle).time - at(swipeLeftFrame).time, tuning.LaneChangeDuration, frameSlack);

    // Touch-down at the start of the rebuilt track, in the middle lane, on the ground it left.
    EXPECT_FLOAT_EQ(at(landed).position.x, 0.0f);
    EXPECT_FLOAT_EQ(at(landed).position.y, groundBefore);
    EXPECT_FLOAT_EQ(at(landed).position.z, 0.0f);
    EXPECT_FALSE(frames.back().superHero);
    EXPECT_TRUE(frames.back().onGround);
    EXPECT_FALSE(Brivo::JobQueueJobs::RestartLevelGeneration::PausedState1);

    // The default runner takes over in the middle lane and the streamed track goes on ahead.
    MainCharacterController* player = Player();
    ASSERT_EQ(player->ActiveController.Get(), player->generalRunner.Get());
    EXPECT_EQ(player->ActiveController->CurrentLane, ::Enums::LANE::Middle);
    const float z0 = player->transform()->position().z;
    for (int i = 0; i < 300; ++i) engine::Loop::RunFrame();
    const float z1 = player->transform()->position().z;
    EXPECT_GT(z1 - z0, 50.0f) << "five seconds of running after the landing";
    EXPECT_EQ(player->State(), MainCharacterController::CharacterState::Alive);
    EXPECT_GE(LevelManager::Instance()->LastActiveBlockPosZ() - z1, 100.0f) << "track streamed ahead of the runner";
}

// The level's queue is thrown away for a new one at a given moment of the flight: what the flight
// waits on then never comes. The wait ends with an error naming it, the flight rebuilds the track
// itself and lands on it.
TEST_F(FlightRun, AWaitWhoseJobIsLostEndsAndTheFlightStillLands) {
    struct Case {
        const char* name;
        // True on the frame (given the frames so far) at which the queue goes.
        std::function<bool(const std::vector<FrameRecord>&)> when;
        const char* named;  // in the error
    };
    const float flyStartY = Flyer()->FlyStartPosition.y;
    const float half = 0.5f * SuperFlyer::FlyDistance(Tuning());
    const Case cases[] = {
        {"landing job lost at the flash into space",
         [flyStartY](const std::vector<FrameRecord>& so) { return !so.empty() && so.back().position.y == flyStartY; },
         "the landing job"},
        {"rebuild lost when released half way",
         [half](const std::vector<FrameRecord>& so) {
             return !so.empty() && so.back().control == CS::FullControl && so.back().position.z >= half;
         },
         "the rebuilt track"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        const auto listener = engine::Log::AddCallback([&errors](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(text);
        });
        bool replaced = false;
        const std::vector<FrameRecord> frames = Fly([&](int, const std::vector<FrameRecord>& so) {
            if (!replaced && c.when(so)) {
                LevelManager::Instance()->MyJobQueue = std::make_shared<Varnel::JobQueue>();
                replaced = true;
            }
        });
        engine::Log::RemoveCallback(listener);
        ASSERT_TRUE(replaced);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.back().mode, Brivo::Enums::GameMode::Default) << "the flight handed back";
        bool named = false;
        for (const std::string& e : errors) named = named || (e.find("SuperFlyer") != std::string::npos && e.find(c.named) != std::string::npos);
        EXPECT_TRUE(named) << "a clear line names what the flight stopped waiting for";
        for (const std::string& e : errors) EXPECT_EQ(e.find("gave up waiting"), std::string::npos) << "ended by the loss, not the time limit: " << e;
        const int landed = FirstFrame(frames, 0, [](const FrameRecord& r) { return r.control == CS::AnimationControl && r.position.z == 0.0f; });
        ASSERT_GE(landed, 0);
        MainCharacterController* player = Player();
        const float z0 = player->transform()->position().z;
        for (int i = 0; i < 300; ++i) engine::Loop::RunFrame();
        EXPECT_GT(player->transform()->position().z - z0, 50.0f);
        EXPECT_EQ(player->State(), MainCharacterController::CharacterState::Alive);
        EXPECT_GE(LevelManager::Instance()->LastActiveBlockPosZ() - player->transform()->position().z, 100.0f)
            << "the flight's own rebuild laid a track";
    }
}

// A job ahead of the landing job that will not finish: the flight gives up on it after its real-time
// limit with a line naming it, and lands once the queue moves again. The character flew in the
// right lane; it lands at x 0 and the default runner takes over in the middle lane, so a swipe right
// afterwards moves it one lane to the right.
class StallJob : public Varnel::JobQueue::JobBase {
public:
    bool release = false;
    UPDATE_STATUS Update(Varnel::JobQueue&) override { return release ? UPDATE_STATUS::Done : UPDATE_STATUS::YieldFrame; }
    std::string ToString() const override { return "Test.StallJob"; }
};

TEST_F(FlightRun, AStalledLandingJobIsGivenUpAfterTheWaitLimitAndTheRunnerTakesOverInTheMiddle) {
    SuperFlyer* flyer = Flyer();
    ASSERT_FLOAT_EQ(flyer->WaitLimit, 30) << "the flight's own limit";
    std::vector<std::string> errors;
    const auto listener = engine::Log::AddCallback([&errors](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(text);
    });
    auto stall = std::make_shared<StallJob>();
    bool stalled = false;
    bool swiped = false;
    int gaveUpFrame = -1, fullControlFrame = -1;
    const std::vector<FrameRecord> frames = Fly([&](int f, const std::vector<FrameRecord>& so) {
        if (so.empty()) return;
        // Before the flash into space queues the landing job, the queue is blocked.
        if (!stalled) {
            LevelManager::Instance()->MyJobQueue->AddToQueue(stall, true);
            stalled = true;
        }
        const FrameRecord& last = so.back();
        if (last.control == CS::FullControl && fullControlFrame < 0) fullControlFrame = f;
        if (!swiped && last.control == CS::FullControl && last.mode == Brivo::Enums::GameMode::SuperHero) {
            Player()->ActiveController->MoveRight(100);
            swiped = true;
        }
        if (gaveUpFrame < 0)
            for (const std::string& e : errors)
                if (e.find("gave up waiting for the landing job") != std::string::npos) {
                    gaveUpFrame = f;
                    stall->release = true;
                }
    });
    engine::Log::RemoveCallback(listener);
    ASSERT_TRUE(swiped);
    ASSERT_GE(gaveUpFrame, 0) << "the wait ends with a line naming the landing job";
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().mode, Brivo::Enums::GameMode::Default) << "the flight handed back";
    // Half the flight (at 20 m/s and more) comes well within 30 s; the rest of the wait is the limit.
    const float half = 0.5f * SuperFlyer::FlyDistance(Tuning());
    const int halfWay = FirstFrame(frames, fullControlFrame, [half](const FrameRecord& r) { return r.position.z >= half; });
    ASSERT_GE(halfWay, 0);
    EXPECT_NEAR((gaveUpFrame - halfWay) * kFrame, 30.0f, 0.2f);

    MainCharacterController* player = Player();
    ASSERT_EQ(player->ActiveController.Get(), player->generalRunner.Get());
    EXPECT_FLOAT_EQ(player->transform()->position().x, 0.0f) << "landed at x 0 after flying in the right lane";
    EXPECT_EQ(player->ActiveController->CurrentLane, ::Enums::LANE::Middle) << "the runner's lane is where it stands";
    player->ActiveController->MoveRight(100);
    for (int i = 0; i < 60; ++i) engine::Loop::RunFrame();
    EXPECT_NEAR(player->transform()->position().x, LevelManager::LaneWidth(), 1e-3f) << "one lane to the right of the middle";
}

}  // namespace
