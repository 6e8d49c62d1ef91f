// Impulse shake: the envelope over time, and impulses from sources heard by the brain's listener.
#include <cmath>
#include <memory>

#include "engine/cameras/ImpulseEnvelope.h"
#include "engine/cameras/ImpulseListener.h"
#include "engine/cameras/ImpulseManager.h"
#include "engine/cameras/ImpulseSignal.h"
#include "engine/cameras/ImpulseSource.h"
#include "tests/engine/cameras/CamerasTestSupport.h"

namespace {

using camtest::CamerasTest;
using engine::ImpulseEnvelope;
using engine::ImpulseSignal;

TEST(ImpulseEnvelopeTest, FullForTheSustainThenEasingOutOverTheDecay) {
    struct Case {
        ImpulseEnvelope envelope;
        float elapsed;
        float value;
    };
    const Case cases[] = {
        {{0.2f, 0.4f}, -0.1f, 0.0f},  // not started
        {{0.2f, 0.4f}, 0.0f, 1.0f},
        {{0.2f, 0.4f}, 0.19f, 1.0f},
        {{0.2f, 0.4f}, 0.2f, 1.0f},
        {{0.2f, 0.4f}, 0.3f, 0.853553f},
        {{0.2f, 0.4f}, 0.4f, 0.5f},
        {{0.2f, 0.4f}, 0.5f, 0.146447f},
        {{0.2f, 0.4f}, 0.6f, 0.0f},  // over
        {{0.2f, 0.4f}, 5.0f, 0.0f},
        {{0.3f, 0.0f}, 0.29f, 1.0f},  // no decay: ends at once
        {{0.3f, 0.0f}, 0.3f, 0.0f},
        {{0.0f, 0.5f}, 0.0f, 1.0f},  // no sustain: decays from the start
        {{0.0f, 0.5f}, 0.25f, 0.5f},
        {{-1.0f, -1.0f}, 0.0f, 0.0f},  // negative times count as 0
        {{0.2f, 0.4f}, NAN, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sustain " + std::to_string(c.envelope.sustainTime) + ", decay " +
                     std::to_string(c.envelope.decayTime) + ", at " + std::to_string(c.elapsed));
        EXPECT_NEAR(c.envelope.Value(c.elapsed), c.value, 1e-5f);
    }
    EXPECT_FLOAT_EQ((ImpulseEnvelope{0.2f, 0.4f}.duration()), 0.6f);
}

class ImpulseShakeTest : public CamerasTest {
protected:
    void SetUp() override {
        CamerasTest::SetUp();
        brain = MakeBrain({engine::CameraBlendStyle::Cut, 0.0f});
        listener = brain->gameObject()->AddComponent<engine::ImpulseListener>();
        MakeVirtualCamera("View", {0, 0, 0}, 10)->transform()->setEulerAngles({0, 90, 0});  // facing +x
        auto* player = engine::SceneObject::Create("Player");
        source = player->AddComponent<engine::ImpulseSource>();
        fire = player->AddComponent<camtest::OnUpdate>();
        steady = std::make_shared<ImpulseSignal>();
        steady->frequency = 0.0f;
        steady->phase = {0, 0, 0};
        steady->positionAmplitude = {0, 1, 0};
        Frames(1);
    }

    // Generates one impulse from inside the next frame's per-frame step, as the game does.
    void GenerateNextFrame() {
        fire->fn = [this] {
            source->GenerateImpulse();
            fire->fn = nullptr;
        };
    }

    glm::vec3 CameraPosition() const { return brain->outputCamera()->transform()->position(); }

    engine::CameraBrain* brain = nullptr;
    engine::ImpulseListener* listener = nullptr;
    engine::ImpulseSource* source = nullptr;
    camtest::OnUpdate* fire = nullptr;
    std::shared_ptr<ImpulseSignal> steady;
};

TEST_F(ImpulseShakeTest, TheListenerShowsTheSignalUnderTheEnvelopeTimesBothGains) {
    source->rawSignal = steady;
    source->envelope = {0.2f, 0.2f};
    source->amplitudeGain = 2.0f;
    listener->gain = 0.5f;
    GenerateNextFrame();
    // Frames at 0, 0.1, ... s of the impulse's life: sustain, then half a cosine down.
    const float expected[] = {1.0f, 1.0f, 1.0f, 0.5f, 0.0f, 0.0f};
    for (std::size_t f = 0; f < std::size(expected); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        Frames(1);
        EXPECT_NEAR(CameraPosition().y, expected[f], 1e-5f);
        EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-5f);
    }
    EXPECT_EQ(engine::ImpulseManager::activeCount(), 0) << "an impulse that ended is dropped";
}

TEST_F(ImpulseShakeTest, ShakesAreInTheCameraAxesAndKeepTheSignalTheyStartedWith) {
    auto sideways = std::make_shared<ImpulseSignal>(*steady);
    sideways->positionAmplitude = {1, 0, 0};  // the camera's right, which is world -z here
    source->rawSignal = sideways;
    source->envelope = {1.0f, 0.0f};
    GenerateNextFrame();
    Frames(1);
    EXPECT_NEAR(CameraPosition().z, -1.0f, 1e-5f);
    EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-5f);
    // The game puts the next shake's signal in the slot before firing: the running one keeps its own.
    source->rawSignal = steady;
    Frames(1);
    EXPECT_NEAR(CameraPosition().z, -1.0f, 1e-5f);
    EXPECT_NEAR(CameraPosition().y, 0.0f, 1e-5f);

    // Two at once add up.
    GenerateNextFrame();
    Frames(1);
    EXPECT_NEAR(CameraPosition().z, -1.0f, 1e-5f);
    EXPECT_NEAR(CameraPosition().y, 1.0f, 1e-5f);
    EXPECT_EQ(engine::ImpulseManager::activeCount(), 2);

    // Without a signal nothing starts; without a listener nothing shows.
    engine::cameras::ResetForTests();
    source->rawSignal = nullptr;
    GenerateNextFrame();
    Frames(1);
    EXPECT_EQ(engine::ImpulseManager::activeCount(), 0);
    source->rawSignal = steady;
    listener->setEnabled(false);
    GenerateNextFrame();
    Frames(1);
    EXPECT_EQ(engine::ImpulseManager::activeCount(), 1);
    EXPECT_NEAR(glm::length(CameraPosition()), 0.0f, 1e-6f);
}

TEST_F(ImpulseShakeTest, AnOscillatingSignalFollowsItsWaveAndTheTimeScale) {
    auto wave = std::make_shared<ImpulseSignal>();
    wave->frequency = 2.5f;  // a quarter turn per 0.1 s frame
    wave->phase = {0, 0, 0};
    wave->positionAmplitude = {0, 0.5f, 0};
    source->rawSignal = wave;
    source->envelope = {10.0f, 0.0f};
    GenerateNextFrame();
    const float expected[] = {0.5f, 0.0f, -0.5f, 0.0f, 0.5f};
    for (std::size_t f = 0; f < std::size(expected); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        Frames(1);
        EXPECT_NEAR(CameraPosition().y, expected[f], 1e-4f);
    }
    // Paused, a brain on scaled time holds the shake where it is; one ignoring the scale goes on.
    engine::Time::setTimeScale(0.0f);
    Frames(1);
    EXPECT_NEAR(CameraPosition().y, 0.5f, 1e-4f);
    brain->ignoreTimeScale = true;
    Frames(1);
    EXPECT_NEAR(CameraPosition().y, -0.5f, 1e-4f) << "0.6 s of real time since the impulse";
}

}  // namespace
