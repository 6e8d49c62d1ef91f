/*
 * Runs particle systems through the fixture's fixed 0.1 s frames and compares their play state,
 * clock and particle count with times worked out by hand. Most tests take a configured system from
 * MakeSystem, start it, step it with Frames and then read it back. Emitting, playing, paused and
 * stopped are checked apart, because a system that no longer emits still plays while its particles
 * live.
 */
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;
using rendertest::RenderTest;

// Made inactive, so playOnAwake does not start it before the test has set it up.
ParticleSystem* MakeSystem(float duration, bool loop, float lifetime, float rate) {
    auto* o = engine::SceneObject::Create("Sparks");
    o->SetActive(false);
    auto* p = o->AddComponent<ParticleSystem>();
    p->duration = duration;
    p->loop = loop;
    p->startLifetime = lifetime;
    p->emissionRate = rate;
    p->playOnAwake = false;
    o->SetActive(true);
    return p;
}

TEST_F(RenderTest, AOneShotSystemEmitsForItsDurationThenLivesOutItsParticles) {
    ParticleSystem* p = MakeSystem(1.0f, false, 0.45f, 10.0f);
    p->bursts = {{0.0f, 5}};
    p->Play();
    EXPECT_TRUE(p->isEmitting());
    // Frames of 0.1 s: the cycle ends in frame 10, the last particle dies 0.45 s later.
    struct Step {
        int frames;
        bool emitting, playing;
    };
    // The steps add up: after 9 frames (0.9 s) it still emits, frame 10 reaches the 1 s duration,
    // frame 14 (1.4 s) still has live particles, and by frame 15 (1.5 s) the last one is past 1.45
    // s.
    for (const Step s : {Step{9, true, true}, Step{1, false, true}, Step{4, false, true}, Step{1, false, false}}) {
        Frames(s.frames);
        SCOPED_TRACE("frame " + std::to_string(engine::Time::frameCount()));
        EXPECT_EQ(p->isEmitting(), s.emitting);
        EXPECT_EQ(p->isPlaying(), s.playing);
    }
    EXPECT_TRUE(p->isStopped());
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(RenderTest, ALoopingSystemStartsItsCycleAgain) {
    // A rate of 0 leaves the bursts as the sole source, so the count below is a multiple of 3.
    ParticleSystem* p = MakeSystem(0.5f, true, 1.0f, 0.0f);
    p->bursts = {{0.0f, 3}};
    p->Play();
    Frames(12);  // 1.2 s: bursts at 0, 0.5 and 1.0
    EXPECT_TRUE(p->isEmitting());
    // The clock is the position within the cycle, not the total: 1.2 s less two cycles of 0.5 s.
    EXPECT_NEAR(p->time(), 0.2f, 1e-4f);
    EXPECT_EQ(p->particleCount(), 6) << "the first burst has died after its 1 s";
}

TEST_F(RenderTest, StopLetsParticlesLiveOutUnlessAskedToClear) {
    ParticleSystem* p = MakeSystem(5.0f, true, 0.35f, 20.0f);
    p->Play();
    Frames(3);
    ASSERT_GT(p->particleCount(), 0);
    p->Stop();
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());
    const int left = p->particleCount();
    Frames(1);
    EXPECT_LE(p->particleCount(), left) << "no new particles after Stop";
    // With the frame above this makes 0.4 s since Stop, longer than the 0.35 s lifetime, so even
    // the newest particle is gone.
    Frames(3);
    EXPECT_TRUE(p->isStopped());

    p->Play();
    Frames(2);
    p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(p->isStopped());
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(RenderTest, SimulateFastForwardsAndPausesUntilPlay) {
    ParticleSystem* p = MakeSystem(2.0f, false, 10.0f, 10.0f);
    p->Clear();
    // Half a second at 10 particles a second gives the 5 counted below; none dies, as they live 10
    // s.
    p->Simulate(0.5f, false, false);
    EXPECT_TRUE(p->isPaused());
    EXPECT_NEAR(p->time(), 0.5f, 1e-5f);
    EXPECT_EQ(p->particleCount(), 5);
    Frames(2);
    EXPECT_EQ(p->particleCount(), 5) << "paused: frames do not advance it";
    p->Play();
    Frames(1);
    // Play resumes the paused clock at 0.5 s instead of starting the cycle over.
    EXPECT_NEAR(p->time(), 0.6f, 1e-5f);
}

TEST_F(RenderTest, ScaledSystemsStandStillAtTimeScaleZeroUnscaledOnesDoNot) {
    ParticleSystem* scaled = MakeSystem(1.0f, false, 5.0f, 10.0f);
    ParticleSystem* unscaled = MakeSystem(1.0f, false, 5.0f, 10.0f);
    unscaled->useUnscaledTime = true;
    scaled->Play();
    unscaled->Play();
    engine::Time::setTimeScale(0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(scaled->time(), 0.0f);
    EXPECT_NEAR(unscaled->time(), 0.3f, 1e-5f);
    // The scale is static state that outlives this test, so it is put back; a failed EXPECT above
    // does not return early.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(RenderTest, SwitchingTheObjectOffStopsAndClearsOnItPlaysOnAwake) {
    auto* o = engine::SceneObject::Create("Fx");
    auto* p = o->AddComponent<ParticleSystem>();
    EXPECT_TRUE(p->isPlaying()) << "playOnAwake";
    auto* child = engine::SceneObject::Create("Child");
    child->transform()->SetParent(o->transform());
    auto* inner = child->AddComponent<ParticleSystem>();
    p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(inner->isStopped()) << "with children";
    // Without children, so the inner system has to stay stopped while the outer one emits.
    p->Play(false);
    Frames(2);
    EXPECT_GT(p->particleCount(), 0);
    EXPECT_TRUE(inner->isStopped());
    o->SetActive(false);
    EXPECT_TRUE(p->isStopped());
    EXPECT_EQ(p->particleCount(), 0);
}

}  // namespace
