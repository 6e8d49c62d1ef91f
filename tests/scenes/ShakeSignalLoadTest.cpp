// Loading the shake signals through the registry's load queue, one routine step per frame.
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "app/resources/AsyncLoadQueue.h"
#include "app/resources/ResLoadBase.h"
#include "app/root/MainBase.h"
#include "engine/cameras/ImpulseSignal.h"
#include "engine/routines/RoutineScheduler.h"
#include "scenes/cameras/CameraController.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::CameraController;
using Brivo::CameraShakeType;

// Drives the registry's frame steps, as the start-up scene's services do in the game.
class RegistrySteps : public engine::Component {
public:
    // Assigned by the fixture once the component exists. The null checks below let a frame pass
    // quietly while no registry is set.
    engine::Ref<Varnel::ResLoadBase> registry;
    void Update() override {
        if (auto* r = registry.Get()) r->FirstUpdate();
    }
    // The late step is forwarded separately, so the registry gets both of its calls in a frame,
    // with the early one in Update.
    void LateUpdate() override {
        if (auto* r = registry.Get()) r->LastLateUpdate();
    }
};

// Writes one signal file per shake type and leaves one type out, so the same routine run meets a
// successful load and a failed one.
class ShakeSignals : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        std::map<std::string, std::string> files;
        for (int i = 0; i < CameraController::kSignalCount; ++i) {
            const std::string name = Brivo::CameraShakeTypeName(static_cast<CameraShakeType>(i));
            // No file is written for this type. Its load has to fail, which the test sees as an
            // empty entry and a logged error.
            if (name == "Weak_Looping_Shake") continue;
            files["ScriptObjectAssets/CameraSignals/" + name + ".asset"] =
                R"({"$type": "ImpulseSignal", "duration": 0.25})";
        }
        content_ = std::make_unique<rendertest::TempContent>(files);
        engine::AssetStore::SetDeterministicFrames(2);
        // The thread running the test is recorded as the main thread before the queues are created
        // and the registry component is added.
        Varnel::MainBase::ludraMainThread = std::this_thread::get_id();
        Varnel::ResLoadBase::CreateAsyncLoadQueues();
        auto* services = engine::SceneObject::Create("Services");
        auto* registry = services->AddComponent<Varnel::ResLoadBase>();
        services->AddComponent<RegistrySteps>()->registry = registry;
        controller = engine::SceneObject::Create("Cameras")->AddComponent<CameraController>();
    }
    void TearDown() override {
        // The queue is a static member and would outlive this test, so it is dropped before the
        // base fixture tears down the rest.
        Varnel::ResLoadBase::asyncLoadQueue.reset();
        ScenesTest::TearDown();
    }

    std::unique_ptr<rendertest::TempContent> content_;
    CameraController* controller = nullptr;
};

TEST_F(ShakeSignals, EachTypeGetsItsSignalAndAMissingOneStaysSilent) {
    auto authored = std::make_shared<engine::ImpulseSignal>();
    const auto boom = static_cast<std::size_t>(CameraShakeType::Character_Power_Boom_Shake);
    // The entry is filled before the routine starts. Comparing pointers afterwards shows whether
    // the routine kept this object or replaced it with the one from the file, which exists for
    // this type too.
    controller->signalSources[boom] = authored;

    const engine::RoutineHandle loading = engine::RoutineScheduler::Shared().Start(controller->LoadSignalSources(), controller);
    int frames = 0;
    // The limit of 100 frames turns a load that never finishes into a failed assertion instead of
    // a hanging test.
    while (loading.IsValid() && frames < 100) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(loading.IsValid()) << "the routine ends once every load is done";
    EXPECT_GT(frames, 1) << "the loads take frames of their own";
    for (int i = 0; i < CameraController::kSignalCount; ++i) {
        const auto type = static_cast<CameraShakeType>(i);
        SCOPED_TRACE(Brivo::CameraShakeTypeName(type));
        const auto& signal = controller->signalSources[static_cast<std::size_t>(i)];
        if (type == CameraShakeType::Weak_Looping_Shake) {
            EXPECT_FALSE(signal);
        } else if (type == CameraShakeType::Character_Power_Boom_Shake) {
            EXPECT_EQ(signal, authored) << "a filled entry is not loaded again";
        } else {
            // The assertion stops the test before a null signal is read. 0.25 is the duration
            // written in the files, so it shows that the content was parsed and not just that an
            // object was made.
            ASSERT_TRUE(signal);
            EXPECT_FLOAT_EQ(signal->duration, 0.25f);
        }
    }
    // The message names the failed type, so a missing asset can be traced from the log while the
    // other entries load normally.
    EXPECT_TRUE(Logged(engine::LogType::Error, "LoadSignalSources failed Weak_Looping_Shake"));
}

}  // namespace
