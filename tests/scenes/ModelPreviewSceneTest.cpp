// The developer preview scene: entries laid out newest first, loaded a few at a time and placed
// inert, the swinging world bend its sliders shape, camera limits, and the performance test's
// checks and layouts.
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "app/resources/AsyncLoadQueue.h"
#include "app/resources/ResLoadBase.h"
#include "app/root/MainBase.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentRegistry.h"
#include "level/objects/LaneObject.h"
#include "level/world/CurveController.h"
#include "scenes/menu/ModelPreviewSceneController.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::CurveController;
using Brivo::ModelPreviewSceneController;
using Info = ModelPreviewSceneController::TemplateInfo;

// Drives the resource registry the way a running application would: FirstUpdate in the update step
// and LastLateUpdate in the late one. The fixture calls neither itself, so queued loads depend on
// this component. An empty reference is skipped.
class RegistrySteps : public engine::Component {
public:
    engine::Ref<Varnel::ResLoadBase> registry;
    void Update() override {
        if (auto* r = registry.Get()) r->FirstUpdate();
    }
    void LateUpdate() override {
        if (auto* r = registry.Get()) r->LastLateUpdate();
    }
};

// Builds a list entry whose name equals its path. Dates are written year first, so their text
// order is also their order in time. The bounds are x distances from the entry's origin, so left
// is negative for an entry that reaches to both sides.
Info Entry(const std::string& path, const std::string& date, float left, float right) {
    Info i;
    i.Path = path;
    i.Name = path;
    i.ModifiedDate = date;
    i.BoundsLeft = left;
    i.BoundsRight = right;
    return i;
}

class ModelPreview : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        // Shader globals are shared by the whole process. They are reset before and after a test
        // so that the bend test reads values from its own call.
        engine::Shader::ResetGlobals();
        // The level's lane objects, as a preview entry may carry them.
        if (!engine::ComponentRegistry::Find("LaneObject")) engine::RegisterComponent<Brivo::LaneObject>("LaneObject");
        // Blocks/Missing is listed below but has no file here, which gives the tests one load that
        // fails. The order of the children in PerfTest decides the numbers in its dropdown: 1
        // Crate, 2 Lamp.
        content_ = std::make_unique<rendertest::TempContent>(std::map<std::string, std::string>{
            {"Blocks/A.prefab", R"({"name": "A", "components": [{"type": "LaneObject"}]})"},
            {"Blocks/B.prefab", R"({"name": "B"})"},
            {"Blocks/C.prefab", R"({"name": "C"})"},
            {"Prefabs/PerfTest.prefab", R"({"name": "PerfTest", "children": [{"name": "Crate"}, {"name": "Lamp"}]})"}});
        engine::AssetStore::SetDeterministicFrames(2);
        // The thread running the test plays the main thread, and is named as such before the load
        // queues are created.
        Varnel::MainBase::ludraMainThread = std::this_thread::get_id();
        Varnel::ResLoadBase::CreateAsyncLoadQueues();
        auto* services = engine::SceneObject::Create("Services");
        // The right side of an assignment is evaluated first since C++17, so ResLoadBase is added
        // to the object before the component that steps it.
        services->AddComponent<RegistrySteps>()->registry = services->AddComponent<Varnel::ResLoadBase>();

        auto* cameraObject = engine::SceneObject::Create("PreviewCamera");
        // Kept inactive until its lists are filled, because the controller lays out its entries
        // when it starts. Activating it earlier would start it with empty lists.
        cameraObject->SetActive(false);
        cameraObject->transform()->setPosition({0, 3, -10});
        cameraObject->AddComponent<engine::Camera>();
        preview = cameraObject->AddComponent<ModelPreviewSceneController>();
        Brivo::ModelPreviewSceneController::ListInfo blocks{"Blocks", {Entry("Blocks/A", "2024-03-01", -2, 3),
                                                                       Entry("Blocks/B", "2025-01-09", -4, 1)}};
        Brivo::ModelPreviewSceneController::ListInfo props{"Props", {Entry("Blocks/C", "2024-11-20", -1, 6),
                                                                     Entry("Blocks/Missing", "2023-01-01", -1, 1)}};
        // C's authored place, used when Props is chosen alone. In the combined layout C also lands
        // at x 7, so it is the z of 2 that tells the two apart.
        props.ListTemplates[0].Position = {7, 0, 2};
        preview->ListInfos = {blocks, props};
        preview->cpuPressureMicros = 0;
        cameraObject->SetActive(true);
        Frames(1);
        preview->cpuPressureMicros = 0;  // the scene's start burns 3 ms a frame: not in tests
    }
    void TearDown() override {
        // These statics would otherwise carry this test's camera and load queue into the next one.
        Varnel::MainBase::ActiveCamera.Reset();
        Varnel::ResLoadBase::asyncLoadQueue.reset();
        engine::Shader::ResetGlobals();
        ScenesTest::TearDown();
    }

    std::unique_ptr<rendertest::TempContent> content_;
    ModelPreviewSceneController* preview = nullptr;
};

TEST_F(ModelPreview, EverythingIsLaidOutNewestFirstAndLoadedInertUnderItsHolder) {
    EXPECT_EQ(preview->ListDropdownOptions, (std::vector<std::string>{"Everything", "Blocks", "Props"}));
    EXPECT_EQ(preview->PerfTestDropdownOptions, (std::vector<std::string>{"", "1 Crate", "2 Lamp"}));
    ASSERT_EQ(preview->ListNeedLoad.size(), 4u);
    // Each x is the previous entry's x plus its right bound, a gap of 5 and the entry's own reach
    // to the left. C gets 0 + 1 + 5 + 1 = 7, for example. The bounds are thus 5 m apart whatever
    // the entries' widths.
    struct Laid {
        const char* path;
        float x;
    };
    // B at 0 (right 1); C at 0 + 1 + 5 + 1; A at 7 + 6 + 5 + 2; Missing at 20 + 3 + 5 + 1.
    const Laid laid[] = {{"Blocks/B", 0}, {"Blocks/C", 7}, {"Blocks/A", 20}, {"Blocks/Missing", 29}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(laid[i].path);
        EXPECT_EQ(preview->ListNeedLoad[i].Path, laid[i].path);
        EXPECT_EQ(preview->ListNeedLoad[i].InstantiatePos, glm::vec3(laid[i].x, 0, 0));
    }
    // Loading is spread over frames, so the copies are looked for only after 20 of them.
    for (int frame = 0; frame < 20; ++frame) Frames(1);
    // The fourth entry is Blocks/Missing, last because it is the oldest, and it never gets a copy.
    for (std::size_t i = 0; i < 3; ++i) {
        engine::SceneObject* copy = preview->ListNeedLoad[i].Instance.Get();
        // The streamed lambda runs only when the assertion fails, and then lists the logged errors
        // that may explain the absent copy.
        ASSERT_TRUE(copy) << laid[i].path << "\n" << [&] {
            std::string all;
            for (const std::string& e : Messages(engine::LogType::Error)) all += e + "\n";
            return all;
        }();
        EXPECT_EQ(copy->transform()->parent(), preview->Holder.Get()->transform());
        EXPECT_EQ(copy->transform()->position(), glm::vec3(laid[i].x, 0, 0));
    }
    // Index 2 is Blocks/A, whose prefab carries a LaneObject. The component has to be there but
    // disabled, so that a previewed piece doesn't behave as it would in a level.
    EXPECT_FALSE(preview->ListNeedLoad[2].Instance.Get()->GetComponent<Brivo::LaneObject>()->enabled()) << "placed inert";
    EXPECT_TRUE(Logged(engine::LogType::Error, "Blocks/Missing")) << "a failed load names its entry";
    EXPECT_EQ(preview->ActiveTemplate, 0) << "the first placed entry comes into view";

    // Option 2 is Props, after Everything and Blocks. The choice is taken from this value, as the
    // -1 passed to SelectList names no list.
    preview->ListDropdownValue = 2;
    preview->SelectList(-1);
    ASSERT_EQ(preview->ListNeedLoad.size(), 2u);
    EXPECT_EQ(preview->ListNeedLoad[0].InstantiatePos, glm::vec3(7, 0, 2)) << "a list keeps its authored places";
}

TEST_F(ModelPreview, StepsAndCameraMovesStayWithinTheEntries) {
    engine::Transform* camera = preview->gameObject()->transform();
    preview->StepEntry(+1);
    EXPECT_EQ(preview->ActiveTemplate, 1);
    // Entry 1 is Blocks/C, laid out at x 7, and stepping to it brings the camera to the same x.
    EXPECT_EQ(camera->position().x, 7.0f);
    // 1 + 10 is held at 3, the last of four entries, and 3 - 10 below is held at 0. Steps don't
    // wrap around.
    preview->StepEntry(+10);
    EXPECT_EQ(preview->ActiveTemplate, 3) << "held at the last entry";
    preview->StepEntry(-10);
    EXPECT_EQ(preview->ActiveTemplate, 0);

    struct Move {
        const char* what;
        // The camera moves against the drag, so to is from minus delta once the limits are
        // applied. A drag of -50 asks for +50 and gets +10, and from x -8 a drag of 5 asks for -13
        // and stops at -9, which is 5 m beyond B's left bound.
        glm::vec3 from, delta, to;
    };
    // 0.1 s frames: a step of at most 10 m per axis; x within -(4 + 5) .. 29 + 1 + 5.
    const Move moves[] = {{"a small drag", {0, 3, -10}, {2, 0, -1}, {-2, 3, -9}},
                          {"a long drag is limited per frame", {0, 3, -10}, {-50, 0, 0}, {10, 3, -10}},
                          {"not past the first entry", {-8, 3, -10}, {5, 0, 0}, {-9, 3, -10}},
                          {"not past the last entry", {34, 3, -10}, {-5, 0, 0}, {35, 3, -10}},
                          {"not too close", {0, 3, 8}, {0, 0, -5}, {0, 3, 10}}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        camera->setPosition(m.from);
        preview->MoveCamera(m.delta);
        EXPECT_EQ(camera->position(), m.to);
    }
    // Zoom moves half a metre per unit. From z 4 a zoom of 4 would end at 6, and the whole step is
    // dropped instead of being shortened to 5. A zoom of -4 goes back to 2.
    camera->setPosition({0, 3, 4});
    preview->Zoom(4);  // 2 m forward would pass z 5: refused
    EXPECT_EQ(camera->position().z, 4.0f);
    preview->Zoom(-4);
    EXPECT_EQ(camera->position().z, 2.0f);
}

TEST_F(ModelPreview, TheBendSwingsWithTheGameTimeWithinItsLimits) {
    preview->CurvatureStrength = 1;
    preview->CurveStrength = 40;
    engine::Transform* camera = preview->gameObject()->transform();
    camera->setPosition({3, 2, -10});
    preview->UpdateCurvature();
    // Read right after UpdateCurvature with no frame in between, so both work with the same game
    // time.
    const float t = engine::Time::time();
    // A triangle wave with period 2 that stays within -1 and 1: it gives 1 at 0, 0 at 0.5, -1 at 1
    // and 1 again at 2.
    auto tri = [](float x) { return std::abs(1.0f - std::fmod(x, 2.0f)) * 2.0f - 1.0f; };
    // The horizontal swing repeats every 5 s (2 / 0.4). The vertical one runs 1.75 times as fast,
    // so the two don't keep step.
    const float h = tri(t * 1.0f * 0.4f);
    const float v = tri(t * 1.75f * 0.4f);
    using C = CurveController;
    // The camera's x and y are passed on, while its z of -10 becomes -15, a point 5 m behind it.
    EXPECT_EQ(engine::Shader::GetGlobalVector(C::ShaderId_ViewPoint), glm::vec4(3, 2, -15, 1));
    // 40 * h * 0.01 is 0.4 h, so the limit of 0.015 already applies once h is beyond 0.0375 either
    // way.
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(C::ShaderId_ConstantHCurveStrength), std::clamp(40 * h * 0.01f, -0.015f, 0.015f));
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(C::ShaderId_ConstantVCurveStrength), -0.01f);
    // Swings 20 m to either side of -15, from -35 to 5. The vertical start below does the same
    // with v.
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(C::ShaderId_Curve2Start), -15 + 20 * h);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(C::ShaderId_VCurve1Start), -15 + 20 * v);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(C::ShaderId_VCurve2Length), 40);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(C::ShaderId_VCurve1Strength), 40);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(C::ShaderId_Curve1Strength), 0);
}

TEST_F(ModelPreview, APerfTestChecksItsFieldsAndLaysOutItsCopies) {
    struct Bad {
        const char* items;
        const char* pressure;
        const char* columns;
        const char* logged;
    };
    // One field is wrong in each row and the others are acceptable, so the logged line can come
    // only from the check on that field. The texts differ, so a line left by an earlier row can't
    // pass for a later one.
    const Bad bad[] = {{"abc", "0", "4", "int parse failed 'abc'"},
                       {"0", "0", "4", "bad perfTestCountItems value 0"},
                       {"10", "200000", "4", "bad cpuPressureMicros value 200000"},
                       {"10", "0", "101", "bad perfTestCountColumns value 101"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.logged);
        preview->PerfTestCountItemsText = b.items;
        preview->CpuPressureText = b.pressure;
        preview->PerfTestCountColumnsText = b.columns;
        // Index 1 is a valid choice, Crate, which leaves the text fields as the reason for the
        // failure.
        preview->OnValueChanged_perfTestIndex(1);
        EXPECT_TRUE(Logged(engine::LogType::Log, b.logged));
        EXPECT_FALSE(preview->PerfTestObject.Get()) << "a failed test is cleared";
    }

    preview->PerfTestCountItemsText = "25";
    preview->CpuPressureText = "0";
    preview->PerfTestCountColumnsText = "3";
    preview->OnValueChanged_perfTestIndex(2);
    ASSERT_TRUE(preview->PerfTestObject.Get());
    engine::Transform* test = preview->PerfTestObject.Get()->transform();
    ASSERT_EQ(test->childCount(), 25u);
    EXPECT_EQ(test->GetChild(0)->gameObject()->name(), "Lamp");
    // 9 rows of 3: columns 5 m apart from -5, rows 17.5 m apart.
    struct Spot {
        std::size_t item;
        glm::vec3 linear, grouped;
    };
    const Spot spots[] = {{0, {-5, 0, 0}, {-5, 0, 0}},
                          {4, {0, 0, 17.5f}, {0, 0, 0.01f}},
                          {24, {-5, 0, 140}, {-5, 0, 0.08f}}};
    for (const Spot& s : spots) EXPECT_EQ(test->GetChild(s.item)->localPosition(), s.linear) << "item " << s.item;
    // Moves the copies that are already there. The loop below goes on using the same parent and
    // children.
    preview->TogglePerfTestPositionMode();
    for (const Spot& s : spots) {
        const glm::vec3 p = test->GetChild(s.item)->localPosition();
        EXPECT_NEAR(p.z, s.grouped.z, 1e-5f) << "grouped, item " << s.item;
        EXPECT_EQ(p.x, s.grouped.x);
    }
    preview->OnValueChanged_perfTestIndex(0);
    EXPECT_FALSE(preview->PerfTestObject.Get()) << "the empty choice clears the test";
}

}  // namespace
