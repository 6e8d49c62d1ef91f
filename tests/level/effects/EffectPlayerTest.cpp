/*
 * Drives pooled effects frame by frame and checks when they end, where they move and how they
 * return. Take draws an effect from the pool and activates it, Play sets its target and end time,
 * and each Loop::RunFrame moves it on until it is switched off and handed back. The pool holds a
 * single instance, so a later Take receives the object that an earlier use has returned, which
 * exposes state left over from that use. Movement speed reaches the effects through a static
 * callback that reads the fixture's speed field.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/logging/Log.h"
#include "core/pool/ObjectPool.h"
#include "engine/loop/Loop.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "level/effects/EffectPlayer.h"
#include "level/effects/RegisterLevelEffectComponents.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Brivo::EffectPlayer;
using Varnel::Base::ObjectPool;

// Frames of 0.1 s; an effect template "Sparks" with one particle system of 0.5 s, authored
// duration 0.3 and an offset; one pool of it.
class EffectPlayerFixture : public ::testing::Test {
protected:
    // Builds the template first and the pool from it afterwards. Loop, log settings and the speed
    // callback are global, so they are set again for each test.
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::RenderModule::Install();
        Brivo::RegisterLevelEffectComponents();
        // A fixed step makes lifetimes countable in frames, independent of the real clock.
        engine::Loop::SetFixedFrameTime(0.1);
        Varnel::Log::ExceptionsToLog.store(0);
        // The callback captures the fixture, so it must be cleared in TearDown before the fixture
        // is gone.
        EffectPlayer::PlayerMovementSpeed = [this] { return speed; };

        sparks = engine::SceneObject::Create("Sparks");
        engine::SceneObject* burst = engine::SceneObject::Create("Burst");
        burst->transform()->SetParent(sparks->transform(), false);
        auto* ps = burst->AddComponent<engine::ParticleSystem>();
        ps->duration = 0.5f;
        ps->loop = false;
        // Off, so that particles found playing later were started by Play and not by activation.
        ps->playOnAwake = false;
        auto* player = sparks->AddComponent<EffectPlayer>();
        player->ParticleSystems = {ps};
        // Shorter than the 0.5 s of the particles on purpose: the tests expect the pooled copies
        // to have it raised to 0.5.
        player->Duration = 0.3f;
        player->PositionOffset = {0.0f, 1.0f, 0.0f};
        player->playerMoveSpeedOffset = {0.0f, 0.0f, 0.5f};
        // The template stays inactive and copies made from it start inactive too, which is why
        // Take and the unpooled test activate them by hand.
        sparks->SetActive(false);
        parked = engine::SceneObject::Create("effects");
        pool = std::make_unique<ObjectPool>(sparks->transform(), "Sparks", 2);
        pool->DefaultParent = parked->transform();
        // One item only: CountAvailable reads 0 while an effect is in use and 1 once it is back.
        pool->AddItemToPool(true);
        target = engine::SceneObject::Create("Runner");
        target->transform()->setPosition({1.0f, 0.0f, 10.0f});
    }
    // Drops the pool before the scene objects it refers to are reset, then flushes the pending
    // destructions so that nothing carries over into the next test.
    void TearDown() override {
        EffectPlayer::PlayerMovementSpeed = nullptr;
        pool.reset();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::Loop::SetFixedFrameTime(0.0);
    }

    // What the level does when it plays a pooled effect.
    EffectPlayer* Take() {
        const ObjectPool::ItemReference ref = pool->TakeItemReference(false);
        auto* player = ref.MyItem->GetTransform()->gameObject()->GetComponent<EffectPlayer>();
        // The reference tells the effect which pool item it occupies. An effect without one is
        // destroyed when it stops, so it is set before the effect is activated.
        player->MyPoolItem = ref;
        player->gameObject()->SetActive(true);
        return player;
    }
    static engine::ParticleSystem* Particles(EffectPlayer* p) { return p->ParticleSystems.at(0).Get(); }
    // Frames until the effect went back to its pool (or was destroyed); -1 when it never did.
    int FramesUntilEnded(EffectPlayer* p, int maxFrames = 100) {
        // A raw pointer cannot tell that its object was destroyed, whereas the Ref turns false. It
        // is tested first in the loop, before the object's active flag is read.
        engine::Ref<EffectPlayer> ref(p);
        for (int f = 1; f <= maxFrames; ++f) {
            engine::Loop::RunFrame();
            if (!ref || !ref->gameObject()->activeSelf()) return f;
        }
        return -1;
    }

    testing_support::LogCapture log;
    float speed = 0.0f;
    engine::SceneObject* sparks = nullptr;
    engine::SceneObject* parked = nullptr;
    engine::SceneObject* target = nullptr;
    std::unique_ptr<ObjectPool> pool;
};

// The longer time wins: a request of 0.1 s still lives 0.5 s, and a request of 0.75 s is honoured
// in full.
TEST_F(EffectPlayerFixture, PlayingRunsTheParticlesAndEndsAfterTheLongerOfTheDurations) {
    struct Case {
        const char* name;
        float requested;
        float lives;  // the template's 0.5 s (raised to its particles) unless more is asked for
    };
    const Case cases[] = {{"shorter than the template", 0.1f, 0.5f}, {"longer", 0.75f, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectPlayer* p = Take();
        EXPECT_FLOAT_EQ(p->Duration, 0.5f);
        const float start = engine::Time::time();
        p->Play(nullptr, nullptr, c.requested);
        EXPECT_TRUE(Particles(p)->isPlaying());
        EXPECT_FLOAT_EQ(p->TimeEnd, start + c.lives);
        const int frames = FramesUntilEnded(p);
        // Ends in the first frame whose time is past the end.
        EXPECT_NEAR(static_cast<float>(frames) * 0.1f, c.lives, 0.1001f);
        EXPECT_GT(engine::Time::time(), p->TimeEnd);
        EXPECT_EQ(pool->CountAvailable(), 1);
    }
}

TEST_F(EffectPlayerFixture, AFollowingEffectTracksItsTargetWithTheSpeedOffset) {
    EffectPlayer* p = Take();
    target->transform()->setLocalScale({2.0f, 2.0f, 2.0f});
    p->Play(target->transform(), nullptr, 10.0f);
    // The target's scale is taken over by Play itself, before any frame has run.
    EXPECT_EQ(p->transform()->localScale(), glm::vec3(2.0f));
    speed = 4.0f;
    p->tempOffset = {0.5f, 0.0f, 0.0f};
    engine::Loop::RunFrame();
    // Sum of the target (1, 0, 10), the authored offset (0, 1, 0), the temporary offset (0.5, 0,
    // 0) and speed 4 times (0, 0, 0.5), which adds 2 to z.
    EXPECT_EQ(p->transform()->position(), glm::vec3(1.5f, 1.0f, 12.0f));

    p->followOnlyZ = true;
    p->transform()->setPosition({-3.0f, 7.0f, 0.0f});
    target->transform()->setPosition({1.0f, 0.0f, 20.0f});
    engine::Loop::RunFrame();
    // With followOnlyZ the effect's own x and y survive, and z becomes 20 + 4 * 0.5 = 22.
    EXPECT_EQ(p->transform()->position(), glm::vec3(-3.0f, 7.0f, 22.0f));

    // The target destroyed while playing: back to the pool on the next frame, offset cleared.
    engine::SceneObject::DestroyImmediate(target);
    // The requested 10 s are far from over, so the end comes from the lost target alone.
    EXPECT_EQ(FramesUntilEnded(p), 1);
    EXPECT_EQ(p->tempOffset, glm::vec3(0.0f));
    EXPECT_FALSE(p->FollowTargetAssigned);
}

TEST_F(EffectPlayerFixture, AnIndefiniteEffectLivesWhileItsTargetIsActive) {
    EffectPlayer* p = Take();
    p->Indefinite = true;
    p->Play(target->transform(), nullptr, 0.0f);
    // Twenty frames are 2 s, well past the 0.5 s after which a timed effect would have ended.
    for (int f = 0; f < 20; ++f) engine::Loop::RunFrame();
    EXPECT_TRUE(p->gameObject()->activeSelf());
    target->SetActive(false);
    EXPECT_EQ(FramesUntilEnded(p), 1);

    // Without a target it ends at its first step.
    EffectPlayer* q = Take();
    // Set again because returning to the pool clears the flag, and this is the same single
    // instance.
    q->Indefinite = true;
    q->Play(nullptr, nullptr, 0.0f);
    EXPECT_EQ(FramesUntilEnded(q), 1);
}

TEST_F(EffectPlayerFixture, AReturnedEffectGetsItsAuthoredDurationAndIndefiniteFlagBack) {
    EffectPlayer* p = Take();
    p->Indefinite = true;  // a caller keeps this use alive with its target
    p->Play(target->transform(), nullptr, 1000.0f);
    // A longer request overwrites the Duration field itself, which is why it has to be restored on
    // return.
    EXPECT_FLOAT_EQ(p->Duration, 1000.0f);
    target->SetActive(false);
    ASSERT_EQ(FramesUntilEnded(p), 1);
    // Restored to the raised 0.5, not to the 0.3 written on the template.
    EXPECT_FLOAT_EQ(p->Duration, 0.5f);
    EXPECT_FALSE(p->Indefinite);

    // The next user of the same instance gets the template's life, not the stretched one.
    EffectPlayer* again = Take();
    ASSERT_EQ(again, p);
    again->Play(nullptr, nullptr, 0.0f);
    // The sixth frame is the first whose time lies past 0.5 s.
    EXPECT_EQ(FramesUntilEnded(again), 6);
}

TEST_F(EffectPlayerFixture, StopDestroysAnUnpooledEffectAndLeavesAReusedOneAlone) {
    // Copied directly from the template and never given a pool item, so Stop has no pool to return
    // it to.
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*sparks);
    copy->SetActive(true);
    auto* unpooled = copy->GetComponent<EffectPlayer>();
    ASSERT_NE(unpooled, nullptr);
    // The copy must refer to its own child's particle system. A reference still pointing at the
    // template would play the wrong particles.
    EXPECT_EQ(unpooled->ParticleSystems.at(0).Get()->gameObject()->transform()->parent(), copy->transform());
    unpooled->Play(nullptr, nullptr, 0.0f);
    engine::Ref<engine::SceneObject> gone(copy);
    unpooled->Stop();
    // Destruction is deferred, so the Ref is checked only after the flush.
    engine::Frame::FlushDestroyed();
    EXPECT_FALSE(gone);

    // A stale reference: the item was returned and taken again by another user.
    EffectPlayer* p = Take();
    const ObjectPool::ItemReference stale = p->MyPoolItem;
    p->MyPoolItem.MyItem->ReturnToPool(true);
    EffectPlayer* other = Take();
    ASSERT_EQ(other, p);
    other->Play(nullptr, nullptr, 0.0f);
    // Puts the outdated reference back. Stop has to notice that the item now belongs to a newer
    // use and leave it alone: the effect stays active and the pool stays empty.
    other->MyPoolItem = stale;
    other->Stop();
    EXPECT_TRUE(other->gameObject()->activeSelf());
    EXPECT_EQ(pool->CountAvailable(), 0);
}

}  // namespace
