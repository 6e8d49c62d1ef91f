// The brain on a fixed clock: which camera is live, how blends progress frame by frame, and where
// the real camera ends up.
#include <cmath>
#include <memory>

#include "engine/cameras/CameraBlendSettings.h"
#include "engine/cameras/CameraNoise.h"
#include "tests/engine/cameras/CamerasTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace {

using camtest::CamerasTest;
using engine::CameraBlendDefinition;
using engine::CameraBlendSettings;
using engine::CameraBlendStyle;
using engine::CameraBrain;
using engine::VirtualCamera;

// At the 0.1 s frame these tests run on, such a blend moves on by 0.2 a frame.
constexpr CameraBlendDefinition kLinearHalfSecond{CameraBlendStyle::Linear, 0.5f};

// Reads the real camera that the brain drives, not a virtual one, so this is the position after
// blending.
float CameraX(const CameraBrain& brain) { return brain.outputCamera()->transform()->position().x; }

TEST_F(CamerasTest, ARaisedCameraIsBlendedToFrameByFrame) {
    auto* brain = MakeBrain(kLinearHalfSecond);
    auto* a = MakeVirtualCamera("A", {0, 0, 0}, 10);
    auto* b = MakeVirtualCamera("B", {10, 0, 0}, 5);
    Frames(1);
    ASSERT_EQ(LiveName(*brain), "A");
    EXPECT_FALSE(brain->IsBlending()) << "the first camera is cut to";
    EXPECT_FALSE(b->isLive());

    // The raise takes effect when the brain next steps, which is why the first row below is still
    // at progress 0 although B is already the live camera.
    b->setPriority(20);
    struct Row {
        bool blending;
        float progress;
        float x;
        // Both cameras count as live while the blend runs; A drops out in the frame where progress
        // reaches 1.
        bool aLive;
    };
    const Row expected[] = {
        {true, 0.0f, 0.0f, true},  // noticed this frame: the blend starts from A's pose
        {true, 0.2f, 2.0f, true},   {true, 0.4f, 4.0f, true}, {true, 0.6f, 6.0f, true},
        {true, 0.8f, 8.0f, true},   {false, 1.0f, 10.0f, false}, {false, 1.0f, 10.0f, false},
    };
    for (std::size_t f = 0; f < std::size(expected); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1) + " after the raise");
        Frames(1);
        EXPECT_EQ(LiveName(*brain), "B");
        EXPECT_EQ(brain->IsBlending(), expected[f].blending);
        EXPECT_NEAR(brain->blendProgress(), expected[f].progress, 1e-5f);
        EXPECT_NEAR(CameraX(*brain), expected[f].x, 1e-4f);
        EXPECT_EQ(a->isLive(), expected[f].aLive);
        EXPECT_TRUE(b->isLive());
    }
}

TEST_F(CamerasTest, OnEqualPriorityTheCameraRaisedLastWins) {
    // With a cut, the frame after a change already shows the winner, so one frame per step is
    // enough.
    auto* brain = MakeBrain({CameraBlendStyle::Cut, 0.0f});
    auto* a = MakeVirtualCamera("A", {0, 0, 0}, 10);
    auto* b = MakeVirtualCamera("B", {1, 0, 0}, 10);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* live;
    };
    // The steps build on one another: each starts from the priorities and the order of changes
    // that the earlier ones left, so they cannot be reordered or run alone.
    const Step steps[] = {
        {"both at 10: B was enabled last", [] {}, "B"},
        {"A switched off and on again", [&] { a->gameObject()->SetActive(false); a->gameObject()->SetActive(true); }, "A"},
        {"B raised to 11", [&] { b->setPriority(11); }, "B"},
        {"B back to 10: still its change came last", [&] { b->setPriority(10); }, "B"},
        {"A set to the 10 it has: no change, no raise", [&] { a->setPriority(10); }, "B"},
        {"A's component disabled and enabled", [&] { a->setEnabled(false); a->setEnabled(true); }, "A"},
        {"A's object off: the other one", [&] { a->gameObject()->SetActive(false); }, "B"},
        {"a lower priority raised later stays behind", [&] { MakeVirtualCamera("C", {2, 0, 0}, 9); }, "B"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Frames(1);
        EXPECT_EQ(LiveName(*brain), s.live);
        EXPECT_FALSE(brain->IsBlending());
    }
}

TEST_F(CamerasTest, CustomBlendsArePickedByNameWithTheDefaultAsFallback) {
    auto* brain = MakeBrain({CameraBlendStyle::EaseInOut, 2.0f});
    auto usual = std::make_shared<CameraBlendSettings>();
    // The order of the rows must not decide: (Left, Right) stands after (*, Right), yet the exact
    // pair has to win.
    usual->customBlends = {
        {"Middle", "Left", {CameraBlendStyle::Cut, 0.0f}},
        {"Middle", "*", {CameraBlendStyle::Linear, 1.0f}},
        {"*", "Right", {CameraBlendStyle::EaseIn, 0.3f}},
        {"Left", "Right", {CameraBlendStyle::EaseOut, 0.7f}},
    };
    auto cutAll = std::make_shared<CameraBlendSettings>();
    // A single row of wildcards turns each switch into a cut, whatever the brain's default blend
    // is.
    cutAll->customBlends = {{"*", "*", {CameraBlendStyle::Cut, 0.0f}}};
    struct Case {
        std::shared_ptr<CameraBlendSettings> table;
        const char* from;
        const char* to;
        CameraBlendDefinition expected;
    };
    const Case cases[] = {
        {usual, "Middle", "Left", {CameraBlendStyle::Cut, 0.0f}},
        {usual, "Left", "Right", {CameraBlendStyle::EaseOut, 0.7f}},
        {usual, "Middle", "Right", {CameraBlendStyle::Linear, 1.0f}},  // (from, any) before (any, to)
        {usual, "LookUp", "Right", {CameraBlendStyle::EaseIn, 0.3f}},
        {usual, "Right", "Middle", {CameraBlendStyle::EaseInOut, 2.0f}},  // none: the default
        {usual, "left", "Right", {CameraBlendStyle::EaseIn, 0.3f}},        // names match exactly
        {cutAll, "Middle", "Left", {CameraBlendStyle::Cut, 0.0f}},
        {cutAll, "Anything", "Else", {CameraBlendStyle::Cut, 0.0f}},
        {nullptr, "Middle", "Left", {CameraBlendStyle::EaseInOut, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        brain->customBlends = c.table;
        // The exact pair is looked for first, then (from, *), then (*, to). With no matching row,
        // or no table at all, the default blend is the answer.
        EXPECT_EQ(brain->BlendFor(c.from, c.to), c.expected);
    }

    // The same rules in a running brain, with the table swapped between switches.
    brain->customBlends = usual;
    // The object names are what the running brain looks up in the table, so they have to match its
    // rows letter for letter.
    auto* middle = MakeVirtualCamera("Middle", {0, 0, 0}, 20);
    auto* left = MakeVirtualCamera("Left", {-3, 0, 0}, 0);
    auto* right = MakeVirtualCamera("Right", {3, 0, 0}, 0);
    Frames(1);
    // Both priorities change between two frames, so the brain sees one switch, from Middle to
    // Left, and picks the blend for that pair.
    middle->setPriority(0);
    left->setPriority(20);
    Frames(1);
    EXPECT_EQ(LiveName(*brain), "Left");
    EXPECT_FALSE(brain->IsBlending()) << "Middle -> Left cuts";
    EXPECT_FLOAT_EQ(CameraX(*brain), -3.0f);
    left->setPriority(0);
    right->setPriority(20);
    // The first of these frames starts the blend at 0 and the other six add 0.1 s each: 0.6 / 0.7
    // = 6/7. The 0.3 s blend of (*, Right) would be over by now, so this also shows that the exact
    // pair was chosen.
    Frames(7);
    EXPECT_TRUE(brain->IsBlending()) << "Left -> Right takes 0.7 s";
    EXPECT_NEAR(brain->blendProgress(), 6.0f / 7.0f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    // In the first table Right -> Middle has no row and would take the 2 s default, so the cut
    // seen below can only come from the new table.
    brain->customBlends = cutAll;
    right->setPriority(0);
    middle->setPriority(20);
    Frames(1);
    EXPECT_FALSE(brain->IsBlending()) << "the cut table, swapped in at run time, cuts at once";
    EXPECT_FLOAT_EQ(CameraX(*brain), 0.0f);
}

TEST_F(CamerasTest, BlendsRunOnScaledTimeUnlessTheBrainIgnoresTheTimeScale) {
    auto* scaled = MakeBrain(kLinearHalfSecond, "Scaled");
    // Both brains follow the same virtual cameras, but each keeps its own blend and moves its own
    // output camera, so they can be at different points of one switch.
    auto* unscaled = MakeBrain(kLinearHalfSecond, "Unscaled");
    unscaled->ignoreTimeScale = true;
    MakeVirtualCamera("A", {0, 0, 0}, 10);
    auto* b = MakeVirtualCamera("B", {10, 0, 0}, 5);
    // Run at normal speed, so that both brains have cut to A before time stops and the raise of B
    // starts a real blend.
    Frames(1);
    engine::Time::setTimeScale(0.0f);
    b->setPriority(20);
    const float expectedUnscaled[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (std::size_t f = 0; f < std::size(expectedUnscaled); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1) + " at time scale 0");
        Frames(1);
        EXPECT_NEAR(unscaled->blendProgress(), expectedUnscaled[f], 1e-5f);
        EXPECT_NEAR(CameraX(*unscaled), 10.0f * expectedUnscaled[f], 1e-4f);
        EXPECT_TRUE(scaled->IsBlending()) << "held at its start";
        EXPECT_NEAR(scaled->blendProgress(), 0.0f, 1e-6f);
        EXPECT_NEAR(CameraX(*scaled), 0.0f, 1e-6f);
    }
    EXPECT_FALSE(unscaled->IsBlending());
    engine::Time::setTimeScale(1.0f);
    // Five frames are enough here, not the six a fresh switch takes: the scaled brain started its
    // blend while time stood still, so the first of these frames already adds 0.2.
    Frames(5);
    EXPECT_FALSE(scaled->IsBlending());
    EXPECT_NEAR(CameraX(*scaled), 10.0f, 1e-4f);
}

TEST_F(CamerasTest, ACameraRaisedDuringABlendBlendsFromItWithoutAJump) {
    auto* brain = MakeBrain({CameraBlendStyle::Linear, 1.0f});
    auto* a = MakeVirtualCamera("A", {0, 0, 0}, 10);
    auto* b = MakeVirtualCamera("B", {10, 0, 0}, 0);
    auto* c = MakeVirtualCamera("C", {20, 0, 0}, 0);
    Frames(1);
    b->setPriority(20);
    // The first frame starts the blend at 0 and four more add 0.1 each.
    Frames(5);  // A -> B at 0.4
    ASSERT_NEAR(CameraX(*brain), 4.0f, 1e-4f);
    c->setPriority(30);
    float previous = CameraX(*brain);
    int aLiveFrames = 0, bLiveFrames = 0;
    // C's blend starts from the still running A -> B blend, not from a frozen pose. At frame 3 the
    // inner blend has reached x = 7 and the outer one 0.2, so the camera stands at 7 + 0.2 * (20 -
    // 7) = 9.6.
    for (int f = 1; f <= 12; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f) + " after raising C");
        Frames(1);
        const float x = CameraX(*brain);
        // The inner blend goes on at 1 m a frame; the outer one adds at most 2 m a frame.
        EXPECT_GE(x, previous);
        EXPECT_LE(x - previous, 3.0f);
        previous = x;
        EXPECT_EQ(LiveName(*brain), "C");
        EXPECT_TRUE(c->isLive());
        aLiveFrames += a->isLive();
        bLiveFrames += b->isLive();
    }
    EXPECT_NEAR(CameraX(*brain), 20.0f, 1e-4f);
    // The inner progress is 0.4 + 0.1 * f, which is complete at frame 6, so A counts in frames 1
    // to 5. C's own progress is 0.1 * (f - 1), complete at frame 11, so B counts in frames 1 to
    // 10.
    EXPECT_EQ(aLiveFrames, 5) << "A stays live until A -> B, still running inside, has finished";
    EXPECT_EQ(bLiveFrames, 10) << "B until C's own blend has";
    EXPECT_NEAR(previous, 20.0f, 1e-4f);
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CamerasTest, TheLateStepSeesWhatPerFrameHooksMovedThatFrame) {
    struct Case {
        CameraBrain::UpdateMethod method;
        float lag;  // metres behind the target after each frame
    };
    for (const Case& c : {Case{CameraBrain::UpdateMethod::LateUpdate, 0.0f}, Case{CameraBrain::UpdateMethod::Update, 1.0f}}) {
        SCOPED_TRACE(c.method == CameraBrain::UpdateMethod::LateUpdate ? "late step" : "per-frame step");
        // Clears the scene and then the objects waiting to be destroyed, so the second pass does
        // not meet the first one's brain, camera and runner.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        auto* brain = MakeBrain(kLinearHalfSecond);
        brain->updateMethod = c.method;
        auto* cam = MakeVirtualCamera("Chase", {0, 0, 0}, 10);
        auto* target = engine::SceneObject::Create("Runner");
        cam->follow = target->transform();
        cam->followOffset = {0, 2, -5};
        // Created after the brain, so its per-frame hook runs after the brain's.
        target->AddComponent<camtest::OnUpdate>()->fn = [t = target->transform()] {
            t->setPosition(t->position() + glm::vec3(1, 0, 0));
        };
        for (int f = 1; f <= 3; ++f) {
            Frames(1);
            const glm::vec3 p = brain->outputCamera()->transform()->position();
            // The runner moves 1 m a frame from x = 0. The late step sees this frame's move, so x
            // is f; the per-frame step runs ahead of the runner's hook and still sees f - 1.
            EXPECT_NEAR(p.x, static_cast<float>(f) - c.lag, 1e-5f) << "frame " << f;
            EXPECT_NEAR(p.y, 2.0f, 1e-5f);
            EXPECT_NEAR(p.z, -5.0f, 1e-5f);
        }
    }
}

TEST_F(CamerasTest, FramingPutsTheFollowTargetAtItsScreenHeightAndLookAtCentresIt) {
    auto* brain = MakeBrain({CameraBlendStyle::Cut, 0.0f});
    auto* target = engine::SceneObject::Create("Hero")->transform();
    target->setPosition({3, 1, 40});
    auto* framing = MakeVirtualCamera("CutsceneTwo", {0, 30, 0}, 10);
    // Framing works back from the picture: the rotation stays as set, and the position is chosen
    // so that the target lies 12 m deep and at the wanted height on screen. The camera's starting
    // point has no say in it.
    framing->body = VirtualCamera::Body::Framing;
    framing->follow = target;
    framing->cameraDistance = 12.0f;
    framing->lens.fieldOfView = 40.0f;
    framing->transform()->setEulerAngles({20, 0, 0});
    for (float screenY : {1.0f, 0.2f, 0.5f}) {
        SCOPED_TRACE("screen y " + std::to_string(screenY));
        framing->screenY = screenY;
        Frames(1);
        engine::Camera* camera = brain->outputCamera();
        EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f) << "the lens is the virtual camera's";
        const glm::vec3 v = camera->WorldToViewportPoint(target->position());
        EXPECT_NEAR(v.x, 0.5f, 1e-4f);
        // Projecting through the real camera tests pose and lens together: a position worked out
        // for another field of view would miss the height, except at 0.5, the centre.
        EXPECT_NEAR(v.y, screenY, 1e-4f);
        EXPECT_NEAR(v.z, 12.0f, 1e-3f);
        EXPECT_NEAR(framing->transform()->eulerAngles().x, 20.0f, 1e-3f) << "framing keeps the rotation";
        EXPECT_LT(glm::length(framing->transform()->position() - camera->transform()->position()), 1e-5f)
            << "the virtual camera's own transform holds the pose it shows";
    }

    // The higher priority and the cut put this camera on screen within a single frame.
    auto* aim = MakeVirtualCamera("Aim", {0, 0, 0}, 20);
    aim->follow = target;
    aim->followOffset = {0, 5, -10};
    aim->lookAt = target;
    Frames(1);
    const glm::vec3 v = brain->outputCamera()->WorldToViewportPoint(target->position());
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    // The offset (0, 5, -10) is sqrt(25 + 100), about 11.18 m, from the target, and with the
    // target in the centre of the view its depth is that whole distance.
    EXPECT_NEAR(v.z, std::sqrt(125.0f), 1e-3f);
}

TEST_F(CamerasTest, ADestroyedLiveCameraIsBlendedAwayFromItsLastPose) {
    auto* brain = MakeBrain(kLinearHalfSecond);
    auto* a = MakeVirtualCamera("A", {4, 0, 0}, 20);
    auto* b = MakeVirtualCamera("B", {0, 0, 0}, 10);
    Frames(1);
    // Marked now, gone at the end of the next frame; no longer shown from that frame on.
    engine::SceneObject::Destroy(a->gameObject());
    // Five steps of 0.8 m, after a first frame that holds A's last position. A's object is gone
    // once that frame has ended, so the blend must go on from a kept pose, and `a` must not be
    // used below.
    const float expected[] = {4.0f, 3.2f, 2.4f, 1.6f, 0.8f, 0.0f};
    for (std::size_t f = 0; f < std::size(expected); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1) + " from the destruction");
        Frames(1);
        EXPECT_EQ(LiveName(*brain), "B");
        EXPECT_NEAR(CameraX(*brain), expected[f], 1e-4f);
    }
    EXPECT_TRUE(b->isLive());
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CamerasTest, NoiseSwaysTheShownPoseByItsAmplitudeGainButNotTheTransform) {
    auto* brain = MakeBrain({CameraBlendStyle::Cut, 0.0f});
    auto* cam = MakeVirtualCamera("Flight", {0, 10, 0}, 10);
    auto* noise = cam->gameObject()->AddComponent<engine::CameraNoise>();
    noise->positionAmplitude = {0, 0.5f, 0};
    noise->frequency = 2.5f;  // a quarter turn per frame
    struct Case {
        float gain;
        float dy;  // at the frame's time, 0.1 s into the loop: sin(pi/2 + 2 pi / 3)
    };
    // The sine is that of 210 degrees, -0.5. Times the amplitude of 0.5 it gives -0.25 at gain 1
    // and -0.5 at gain 2.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f, -0.25f}, Case{2.0f, -0.5f}}) {
        SCOPED_TRACE("amplitude gain " + std::to_string(c.gain));
        // Starts the clock over, so each case samples the noise at the same 0.1 s; without it the
        // phase would differ from case to case. The fixed frame time is set again after the reset.
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.1);
        noise->amplitudeGain = c.gain;
        Frames(1);
        EXPECT_NEAR(brain->outputCamera()->transform()->position().y, 10.0f + c.dy, 1e-4f);
        // The virtual camera's own transform stays unswayed, so the noise is added to a steady
        // base and cannot pile up over the frames.
        EXPECT_NEAR(cam->transform()->position().y, 10.0f, 1e-6f);
    }
}

TEST_F(CamerasTest, BlendCurvesRunFromTheOldCameraToTheNew) {
    struct Case {
        CameraBlendStyle style;
        // The values fit t for Linear, 3t^2 - 2t^3 for EaseInOut, t^2 for EaseIn and 1 - (1 - t)^2
        // for EaseOut: at 0.25, EaseInOut gives 0.1875 - 0.03125 = 0.15625.
        float at25, at50, at75;
    };
    const Case cases[] = {
        {CameraBlendStyle::Linear, 0.25f, 0.5f, 0.75f},
        {CameraBlendStyle::EaseInOut, 0.15625f, 0.5f, 0.84375f},
        {CameraBlendStyle::EaseIn, 0.0625f, 0.25f, 0.5625f},
        {CameraBlendStyle::EaseOut, 0.4375f, 0.75f, 0.9375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        const CameraBlendDefinition blend{c.style, 1.0f};
        EXPECT_FLOAT_EQ(blend.Weight(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(blend.Weight(0.25f), c.at25);
        EXPECT_FLOAT_EQ(blend.Weight(0.5f), c.at50);
        EXPECT_FLOAT_EQ(blend.Weight(0.75f), c.at75);
        EXPECT_FLOAT_EQ(blend.Weight(1.0f), 1.0f);
        // Progress beyond the end is held at 1, so a frame that overshoots the blend does not
        // carry the camera past its goal.
        EXPECT_FLOAT_EQ(blend.Weight(1.5f), 1.0f);
    }
    // A cut lasts no time even when its time field says 3.
    EXPECT_EQ((CameraBlendDefinition{CameraBlendStyle::Cut, 3.0f}.duration()), 0.0f);
    EXPECT_EQ((CameraBlendDefinition{CameraBlendStyle::Linear, -1.0f}.duration()), 0.0f) << "a negative time cuts";

    // The lens blends with the pose: EaseInOut over 0.4 s, from 60 to 30 degrees.
    auto* brain = MakeBrain({CameraBlendStyle::EaseInOut, 0.4f});
    MakeVirtualCamera("Wide", {0, 0, 0}, 10);
    auto* narrow = MakeVirtualCamera("Narrow", {0, 0, 8}, 5);
    narrow->lens.fieldOfView = 30.0f;
    Frames(1);
    narrow->setPriority(20);
    // Three frames at 0.1 s are 0, 0.25 and 0.5 of the 0.4 s. EaseInOut is exactly half way there,
    // hence 45 degrees between 60 and 30, and z = 4 between 0 and 8.
    Frames(3);  // progress 0.5
    EXPECT_NEAR(brain->outputCamera()->fieldOfView, 45.0f, 1e-3f);
    EXPECT_NEAR(brain->outputCamera()->transform()->position().z, 4.0f, 1e-4f);
}

TEST_F(CamerasTest, SwitchingBackAndForthOnceWarmAllocatesNothingAndLandsOnTheLiveCamera) {
    auto* brain = MakeBrain({CameraBlendStyle::Linear, 0.3f});
    auto* a = MakeVirtualCamera("A", {0, 0, 0}, 10);
    auto* b = MakeVirtualCamera("B", {10, 0, 0}, 0);
    Frames(1);
    // Each round: a blend to B run out, a blend back to A cut into by B again, then a cut to A.
    const auto round = [&] {
        b->setPriority(20);
        // The 0.3 s blend passes 0, 1/3 and 2/3 and ends on the fourth frame, so five leave one to
        // spare for rounding.
        Frames(5);
        EXPECT_NEAR(CameraX(*brain), 10.0f, 1e-4f);
        a->setPriority(30);
        Frames(1);
        // Raised one frame after A, while the blend back to A has only just begun, so the brain
        // has to hold a blend inside a blend.
        b->setPriority(40);
        Frames(5);
        EXPECT_NEAR(CameraX(*brain), 10.0f, 1e-4f);
        // The blend is picked when the switch is noticed, so the default has to change before the
        // frame that cuts and go back only after it.
        brain->defaultBlend = {CameraBlendStyle::Cut, 0.0f};
        // Together with the next line this restores the priorities the round began with, so that
        // it can be run again from the same state.
        b->setPriority(0);
        a->setPriority(10);
        Frames(1);
        EXPECT_NEAR(CameraX(*brain), 0.0f, 1e-4f);
        EXPECT_FALSE(brain->IsBlending());
        brain->defaultBlend = {CameraBlendStyle::Linear, 0.3f};
    };
    // The first round is not counted: storage the brain needs for nested blends may be allocated
    // here and must then be reused.
    round();
    long allocations = 0;
    {
        // The expectations inside `round` run within the count too, so they must not allocate
        // while they pass.
        const allocation_counter::CountedAllocations counted;
        round();
        allocations = counted.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(LiveName(*brain), "A");
}

}  // namespace
