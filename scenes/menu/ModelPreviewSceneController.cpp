/*
 * Shows a row of model templates to browse through and runs load tests beside it. Selecting a list
 * clears the old holder and lays the entries out in ListNeedLoad; Update then loads them step by
 * step, instantiates them under Holder and, through ShowEntry, brings the camera to the first.
 * NextToLoad, ListLoading and ActiveTemplate are indexes into that one vector, so they are reset
 * together with it. Update also turns the shown model, drives the curve shaders through global
 * values and measures the frame rate. The performance test has an object of its own and takes its
 * settings as text.
 */
#include "scenes/menu/ModelPreviewSceneController.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "core/logging/Log.h"
#include "core/resources/AsyncABLoader.h"
#include "core/config/GameConstant.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "core/resources/MaterialCopy.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "level/context/RunResources.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "level/building/LevelTrigger.h"
#include "level/collectables/Collectable.h"
#include "level/objects/LaneObject.h"
#include "level/world/CurveController.h"

namespace Brivo {
namespace {

constexpr const char* kPerfTestKey = "Prefabs/PerfTest.prefab";
constexpr const char* kTemplateExtension = ".prefab";

// Triangle wave with period 2 between -1 and 1 for x >= 0: x = 0 gives 1, 0.5 gives 0, 1 gives -1
// and 2 is back at 1.
float Tri(float x) { return std::abs(1.0f - std::fmod(x, 2.0f)) * 2.0f - 1.0f; }

void Debug(const std::string& line) { engine::Log::Info(line); }

}  // namespace

void ModelPreviewSceneController::Register() {
    engine::RegisterComponent<ModelPreviewSceneController>("ModelPreviewSceneController")
        .Field("previewCamera", &ModelPreviewSceneController::previewCamera)
        .Field("EntrySlider", &ModelPreviewSceneController::EntrySlider)
        .Field("InfoText", &ModelPreviewSceneController::InfoText)
        .Field("DetailText", &ModelPreviewSceneController::DetailText)
        .Field("RotationSphere", &ModelPreviewSceneController::RotationSphere)
        .Field("OptionsPanel", &ModelPreviewSceneController::OptionsPanel)
        .Field("CurvatureStrengthSlider", &ModelPreviewSceneController::CurvatureStrengthSlider)
        .Field("VerticalStrengthSlider", &ModelPreviewSceneController::VerticalStrengthSlider)
        .Field("ViewPointSlider", &ModelPreviewSceneController::ViewPointSlider)
        .Field("SpeedSlider", &ModelPreviewSceneController::SpeedSlider)
        .Field("LengthSlider", &ModelPreviewSceneController::LengthSlider)
        .Field("AutoRotationSpeedSlider", &ModelPreviewSceneController::AutoRotationSpeedSlider)
        .Field("TerrainToggle", &ModelPreviewSceneController::TerrainToggle)
        .Field("Terrain", &ModelPreviewSceneController::Terrain)
        .Field("Terrain2", &ModelPreviewSceneController::Terrain2)
        .Field("PerfTestPanel", &ModelPreviewSceneController::PerfTestPanel)
        .Field("FpsLabel", &ModelPreviewSceneController::FpsLabel);
}

// The assigned camera wins; otherwise it is the one on this object, which may be missing, so
// callers check for null.
engine::Camera* ModelPreviewSceneController::PreviewCamera() const {
    if (engine::Camera* c = previewCamera.Get()) return c;
    return gameObject()->GetComponent<engine::Camera>();
}

// The order matters: Terrain2's position is saved before OptionsChanged overwrites its z, and
// SelectEverything comes before OptionsChanged because it creates the holder that the latter
// moves.
void ModelPreviewSceneController::Start() {
    if (const engine::Transform* t = Terrain2.Get()) terrain2Start_ = t->position();
    if (engine::Camera* camera = PreviewCamera()) RunContext::Current().Host().SetActiveCamera(camera);
    // Option 0 is the extra entry, so list i stands at option i + 1; SelectList takes the 1 off
    // again.
    ListDropdownOptions = {"Everything"};
    for (const ListInfo& list : ListInfos) ListDropdownOptions.push_back(list.Name);
    if (engine::Transform* player = GameConstant::PlayerTransform.Get()) player->setPosition(player->position() + glm::vec3(-5, 0, 0));
    SelectEverything();
    OptionsChanged();
    // The test template is optional: without it there is nothing to choose from and RunPerfTest
    // returns false.
    if (engine::AssetStore::Exists(kPerfTestKey)) {
        std::string error;
        PerfTestTemplates = engine::AssetStore::Load<engine::TemplateAsset>(kPerfTestKey, &error);
        if (PerfTestTemplates && PerfTestTemplates->root()) {
            // The blank first option stands for no test, which is why the names are numbered from
            // 1 and OnValueChanged_perfTestIndex subtracts 1.
            PerfTestDropdownOptions = {""};
            engine::Transform* root = PerfTestTemplates->root();
            for (std::size_t i = 0; i < root->childCount(); ++i)
                PerfTestDropdownOptions.push_back(std::to_string(i + 1) + " " + root->GetChild(i)->gameObject()->name());
        }
    }
    // Every frame burns 3 ms until a test is chosen or cleared.
    cpuPressureMicros = 3000;
}

// Cleared just when it still points here, so that another controller that has taken over keeps its
// place.
void ModelPreviewSceneController::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

// Destroying the holder takes the placed copies with it, as they are its children. An index left
// in ListLoading would point into the next list, so the bookkeeping goes at the same time.
// ActiveTemplate at -1 makes the next placed entry trigger ShowEntry(0).
void ModelPreviewSceneController::ClearHolder() {
    if (engine::SceneObject* holder = Holder.Get()) engine::SceneObject::Destroy(holder);
    Holder.Reset();
    ListNeedLoad.clear();
    ListLoading.clear();
    NextToLoad = 0;
    ActiveTemplate = -1;
    if (engine::Text* t = InfoText.Get()) t->setText("");
    if (engine::Text* t = DetailText.Get()) t->setText("");
}

// Takes the entries by value, so writing positions and loaders into them leaves ListInfos
// untouched. ClearHolder has to run first: this replaces Holder without destroying the old object.
void ModelPreviewSceneController::Lay(std::vector<TemplateInfo> entries, bool sorted) {
    if (sorted) {
        // Newest first; the dates sort as text.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const TemplateInfo& a, const TemplateInfo& b) { return a.ModifiedDate > b.ModifiedDate; });
        // Spaces the entries by their bounds. If the first has BoundsRight 2 and the second
        // BoundsLeft -1, the second origin lies at 2 + kEntrySpacing + 1, which leaves exactly
        // kEntrySpacing between their edges. The first entry stays at x 0, whatever its
        // BoundsLeft.
        float x = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i > 0) x -= entries[i].BoundsLeft;
            entries[i].InstantiatePos = {x, 0, 0};
            x += entries[i].BoundsRight + kEntrySpacing;
        }
    } else {
        // An unsorted list keeps the positions stored with its entries.
        for (TemplateInfo& e : entries) e.InstantiatePos = e.Position;
    }
    ListNeedLoad = std::move(entries);
    Holder = engine::SceneObject::Create("holder", gameObject()->scene());
    if (engine::Slider* slider = EntrySlider.Get()) {
        slider->setMaxValue(static_cast<float>(ListNeedLoad.size()));
        // Set without notification, so that no change handler reacts while nothing is placed yet.
        slider->SetValueWithoutNotify(0);
    }
}

// Joins the entries of the lists into one row; an entry found in two lists appears twice.
void ModelPreviewSceneController::SelectEverything() {
    Debug("SelectEverything");
    ClearHolder();
    std::vector<TemplateInfo> all;
    for (const ListInfo& list : ListInfos) all.insert(all.end(), list.ListTemplates.begin(), list.ListTemplates.end());
    Lay(std::move(all), true);
}

// An index of -1 asks for whatever the dropdown holds: value 0 selects everything and value 3
// calls SelectList(2). As v - 1 is at least 0 there, the recursion goes one level deep. Any other
// index out of range leaves the view cleared.
void ModelPreviewSceneController::SelectList(int index) {
    Debug("SelectList " + std::to_string(index));
    if (index == -1) {
        const int v = ListDropdownValue;
        if (v == 0) {
            SelectEverything();
        } else if (v > 0) {
            SelectList(v - 1);
        } else {
            Debug("ignore " + std::to_string(v));
        }
        return;
    }
    ClearHolder();
    if (index < 0 || index >= static_cast<int>(ListInfos.size())) return;
    Lay(ListInfos[static_cast<std::size_t>(index)].ListTemplates, false);
}

// Starts at most one load and places at most one finished entry. Placement follows the list order:
// the front of ListLoading is the one looked at, so a finished later entry waits for a slower
// earlier one. The result tells Update whether anything moved.
bool ModelPreviewSceneController::LoadStep() {
    bool did = false;
    if (ListLoading.size() < static_cast<std::size_t>(kMaxLoading) && NextToLoad < ListNeedLoad.size()) {
        TemplateInfo& e = ListNeedLoad[NextToLoad];
        e.Load = RunContext::Current().Resources().LoadBundleAssetAsync(e.Path, kTemplateExtension, 0, 1, false);
        ListLoading.push_back(NextToLoad++);
        did = true;
    }
    if (!ListLoading.empty() && ListNeedLoad[ListLoading.front()].Load->isDone()) {
        const std::size_t index = ListLoading.front();
        ListLoading.erase(ListLoading.begin());
        Place(index);
        did = true;
    }
    return did;
}

// Turns a finished load into a copy under Holder. A failure is logged and the entry stays in the
// list without an Instance, so the indexes and positions of the others hold.
void ModelPreviewSceneController::Place(std::size_t index) {
    TemplateInfo& e = ListNeedLoad[index];
    const auto asset = e.Load ? e.Load->AssetAs<engine::TemplateAsset>() : nullptr;
    e.Load.reset();
    engine::SceneObject* copy = asset ? asset->Instantiate(e.InstantiatePos, glm::quat(1, 0, 0, 0), Holder.Get() ? Holder.Get()->transform() : nullptr) : nullptr;
    if (!copy) {
        Varnel::Log::WriteError(this, "ModelPreview: failed loading " + e.Path);
        return;
    }
    e.Instance = copy;
    // A preview never plays: nothing in it collects, collides or triggers.
    for (LaneObject* lo : copy->GetComponentsInChildren<LaneObject>(true)) lo->setEnabled(false);
    for (LevelTrigger* t : copy->GetComponentsInChildren<LevelTrigger>(true)) t->setEnabled(false);
    for (Collectable* c : copy->GetComponentsInChildren<Collectable>(true)) {
        c->setEnabled(false);
        if (c->CollectableType != Enums::LaneObjectType::Collectable_Coin) continue;
        engine::MeshRenderer* r = c->meshRenderer.Get();
        if (!r) continue;
        // One copy of the first coin's material serves the coins placed here, so Update animates
        // them with a single SetFloat and the material of the loaded asset is not altered.
        if (!CoinMaterial) CoinMaterial = Varnel::InstantiateMaterial(r->sharedMaterial());
        r->setSharedMaterial(CoinMaterial);
    }
    // Happens once per selection, as ShowEntry sets ActiveTemplate. Should entry 0 have failed to
    // load, the camera still goes to its place when the next one arrives.
    if (ActiveTemplate < 0) ShowEntry(0);
}

void ModelPreviewSceneController::Update() {
    if (NextToLoad < ListNeedLoad.size() || !ListLoading.empty()) {
        // Spends a limited time per frame on loading. The clock is checked after a step, so at
        // least one step runs, even if a single placement takes longer than the budget.
        const double start = engine::Time::realtimeSinceStartupAsDouble();
        for (int step = 0; step < kMaxLoadSteps; ++step) {
            const bool did = LoadStep();
            if (engine::Time::realtimeSinceStartupAsDouble() - start > kLoadBudgetSeconds) break;
            const bool pending = !ListLoading.empty() || NextToLoad < ListNeedLoad.size();
            if (!did && !pending) break;
            // Nothing was ready but loads are pending: a short sleep gives them time instead of
            // racing through the step limit.
            if (!did) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    engine::Camera* camera = RunContext::Current().Host().ActiveCamera();
    // The sphere holds the rotation and the shown model copies it, so turning the sphere by other
    // means turns the model too. Its place is worked out anew each frame, which keeps it at the
    // same spot of the picture while the camera moves.
    if (engine::Transform* sphere = RotationSphere.Get(); sphere && camera) {
        sphere->setPosition(camera->ViewportToWorldPoint({0.8f, 0.1f, 2.0f}));
        if (ActiveTemplate >= 0 && static_cast<std::size_t>(ActiveTemplate) < ListNeedLoad.size())
            if (engine::SceneObject* copy = ListNeedLoad[static_cast<std::size_t>(ActiveTemplate)].Instance.Get()) {
                sphere->Rotate({0, AutoRotationSpeed * engine::Time::deltaTime(), 0}, false);
                copy->transform()->setRotation(sphere->rotation());
            }
    }
    UpdateCurvature();
    if (CoinMaterial) {
        // Wrapping keeps the value below one cycle; a float that kept growing would lose precision
        // and make the animation jerk.
        CoinAnimationElapsed = std::fmod(CoinAnimationElapsed + engine::Time::deltaTime(), kCoinAnimationCycle);
        CoinMaterial->SetFloat("_AnimationElapsed", CoinAnimationElapsed);
    }
    ++FpsFrames;
    FpsSeconds += engine::Time::unscaledDeltaTime();
    // Averages over at least one second of unscaled time: 61 frames in 1.02 s give "FPS 59.8".
    if (FpsSeconds >= 1.0f) {
        char line[32];
        std::snprintf(line, sizeof line, "FPS %.1f", static_cast<double>(static_cast<float>(FpsFrames) / FpsSeconds));
        if (engine::Text* label = FpsLabel.Get()) label->setText(line);
        FpsFrames = 0;
        FpsSeconds = 0;
    }
    // Uses up the given time by spinning, not sleeping, so that the processor is really busy; 3000
    // adds 3 ms to the frame. Zero or less adds nothing.
    if (cpuPressureMicros >= 1) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(cpuPressureMicros);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
}

// Feeds the curve shaders from two triangle waves. Global values reach every material that reads
// them, not just the previews. The waves come from the absolute time multiplied by the speed, so
// changing the speed makes the phase jump, and speed 0 holds both at Tri(0) = 1, a bend that
// stands still.
void ModelPreviewSceneController::UpdateCurvature() {
    const float t = engine::Time::time();
    const float h = Tri(t * CurveStartSpeedH * CurvatureSpeed);
    const float v = Tri(t * CurveStartSpeedV * CurvatureSpeed);
    const float s = CurvatureStrength * CurveStrength;
    glm::vec3 at{0.0f};
    if (engine::Camera* camera = PreviewCamera()) at = camera->transform()->position();
    using C = CurveController;
    // x and y follow the camera while z is fixed, so zooming leaves this point at the same depth.
    engine::Shader::SetGlobalVector(C::ShaderId_ViewPoint, {at.x, at.y, -15.0f, 1.0f});
    // h carries the sign, so the bend swings to both sides and is cut off at MaxHorizontalStrength
    // either way.
    engine::Shader::SetGlobalFloat(C::ShaderId_ConstantHCurveStrength,
                                   std::clamp(s * h * CurveHorizontalStrengthMult, -MaxHorizontalStrength, MaxHorizontalStrength));
    engine::Shader::SetGlobalFloat(C::ShaderId_ConstantVCurveStrength, -VerticalStrength);
    const float hStart = CurveStartMin + (CurveStartMax - CurveStartMin) * h;
    const float vStart = CurveStartMin + (CurveStartMax - CurveStartMin) * v;
    engine::Shader::SetGlobalFloat(C::ShaderId_Curve1Start, hStart);
    engine::Shader::SetGlobalFloat(C::ShaderId_Curve2Start, hStart);
    engine::Shader::SetGlobalFloat(C::ShaderId_VCurve1Start, vStart);
    engine::Shader::SetGlobalFloat(C::ShaderId_VCurve2Start, vStart);
    for (int id : {C::ShaderId_Curve1Length, C::ShaderId_Curve2Length, C::ShaderId_VCurve1Length, C::ShaderId_VCurve2Length})
        engine::Shader::SetGlobalFloat(id, CurveLength);
    engine::Shader::SetGlobalFloat(C::ShaderId_VCurve1Strength, s);
    // Of the four curves VCurve1 alone gets a strength. The others are set to zero explicitly,
    // because a global keeps the last value it was given.
    for (int id : {C::ShaderId_Curve1Strength, C::ShaderId_Curve2Strength, C::ShaderId_VCurve2Strength})
        engine::Shader::SetGlobalFloat(id, 0.0f);
}

// Reads the option controls afresh, whichever of them changed. A slider that is not assigned
// leaves its value as it was, and a missing terrain toggle counts as on.
void ModelPreviewSceneController::OptionsChanged() {
    auto read = [](const engine::Ref<engine::Slider>& slider, float& value) {
        if (const engine::Slider* s = slider.Get()) value = s->value();
    };
    read(CurvatureStrengthSlider, CurvatureStrength);
    read(ViewPointSlider, CurveViewPoint);
    read(VerticalStrengthSlider, VerticalStrength);
    read(SpeedSlider, CurvatureSpeed);
    read(LengthSlider, CurveLength);
    read(AutoRotationSpeedSlider, AutoRotationSpeed);
    if (engine::SceneObject* holder = Holder.Get()) {
        glm::vec3 p = holder->transform()->localPosition();
        p.z = CurveViewPoint;
        holder->transform()->setLocalPosition(p);
    }
    const bool terrain = !TerrainToggle.Get() || TerrainToggle.Get()->isOn();
    if (engine::Transform* t = Terrain.Get()) {
        t->gameObject()->SetActive(terrain);
        glm::vec3 p = t->position();
        p.z = CurveViewPoint;
        t->setPosition(p);
    }
    if (engine::Transform* t = Terrain2.Get()) {
        t->gameObject()->SetActive(terrain);
        glm::vec3 p = t->position();
        // Terrain2 keeps its authored distance: with a start z of 100 and CurveViewPoint at 20 it
        // goes to 120. Adding to the current z instead would make it creep with each call.
        p.z = CurveViewPoint + terrain2Start_.z;
        t->setPosition(p);
    }
}

// Moves the camera and both terrains to the entry's x and leaves y and z, so the zoom is kept. An
// entry that has not loaded yet can be shown too: its text appears at once, and the model takes
// the sphere's rotation after it is placed.
void ModelPreviewSceneController::ShowEntry(int index) {
    if (index < 0 || index >= static_cast<int>(ListNeedLoad.size())) return;
    const TemplateInfo& e = ListNeedLoad[static_cast<std::size_t>(index)];
    const float x = e.InstantiatePos.x;
    if (engine::Camera* camera = PreviewCamera()) {
        glm::vec3 p = camera->transform()->position();
        p.x = x;
        camera->transform()->setPosition(p);
    }
    for (engine::Transform* t : {Terrain.Get(), Terrain2.Get()})
        if (t) t->setPosition({x, t->position().y, t->position().z});
    ActiveTemplate = index;
    // Seeds the sphere from the model. Update copies the rotation the other way, and without this
    // the model would snap to the rotation of the one shown before.
    if (engine::Transform* sphere = RotationSphere.Get())
        if (const engine::SceneObject* copy = e.Instance.Get()) sphere->setRotation(copy->transform()->rotation());
    if (engine::Text* t = InfoText.Get()) t->setText(e.Name + "\n" + (e.ExtraText.empty() ? "" : e.ExtraText + "\n"));
    if (engine::Text* t = DetailText.Get())
        t->setText("Modified: " + e.ModifiedDate + "\nTris: " + std::to_string(e.CountTris) + "\nVerts: " + std::to_string(e.CountVerts) + "\n");
}

// Steps from the slider's position, or from the shown entry when there is no slider, and stops at
// the ends: with 10 entries, +1 from index 9 stays at 9.
void ModelPreviewSceneController::StepEntry(int delta) {
    engine::Slider* slider = EntrySlider.Get();
    const int count = static_cast<int>(ListNeedLoad.size());
    if (count == 0) return;
    const int current = slider ? static_cast<int>(slider->value()) : std::max(ActiveTemplate, 0);
    const int next = std::clamp(current + delta, 0, count - 1);
    // Set without notification because ShowEntry is called right below; a handler on the slider
    // could show the entry a second time.
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(next));
    ShowEntry(next);
}

// The shown model follows the sphere in the next Update. The camera gets a fixed distance back but
// keeps its x, and with it the entry it looks at.
void ModelPreviewSceneController::ResetView() {
    if (engine::Transform* sphere = RotationSphere.Get()) sphere->setRotation(glm::quat(1, 0, 0, 0));
    if (engine::Camera* camera = PreviewCamera()) {
        glm::vec3 p = camera->transform()->position();
        p.z = -10;
        camera->transform()->setPosition(p);
    }
}

void ModelPreviewSceneController::ToggleOptions() {
    if (engine::SceneObject* panel = OptionsPanel.Get()) panel->SetActive(!panel->activeSelf());
}

// A move that would leave the z range of -70 to 5 is dropped whole rather than cut short: from z
// 4, a move of 2 towards positive z leaves the camera at 4.
void ModelPreviewSceneController::Zoom(float value) {
    engine::Camera* camera = PreviewCamera();
    if (!camera) return;
    engine::Transform* t = camera->transform();
    const glm::vec3 moved = t->position() + t->forward() * (ZoomSensitivity * value);
    if (moved.z >= -70 && moved.z <= 5) t->setPosition(moved);
}

// The camera goes against the given offset, so the scene seems to move along with it. Each axis is
// limited to 100 units per second, which is 2 units in a frame of 0.02 s, so one large offset
// cannot throw the camera far away.
void ModelPreviewSceneController::MoveCamera(glm::vec3 movedWorld) {
    engine::Camera* camera = PreviewCamera();
    if (!camera) return;
    const float limit = 100 * engine::Time::deltaTime();
    engine::Transform* t = camera->transform();
    glm::vec3 p = t->position();
    p.x -= std::clamp(movedWorld.x, -limit, limit);
    p.z -= std::clamp(movedWorld.z, -limit, limit);
    p.z = std::clamp(p.z, -100.0f, 10.0f);
    // Keeps the camera at the row: it may go one kEntrySpacing beyond the outer edges of the first
    // and the last entry, taken in list order.
    if (!ListNeedLoad.empty()) {
        const TemplateInfo& first = ListNeedLoad.front();
        const TemplateInfo& last = ListNeedLoad.back();
        p.x = std::clamp(p.x, first.InstantiatePos.x - (std::abs(first.BoundsLeft) + kEntrySpacing),
                         last.InstantiatePos.x + std::abs(last.BoundsRight) + kEntrySpacing);
    }
    t->setPosition(p);
}

// Accepts the text when the whole of it is one number: "12a", " 12" and "+5" fail, "-5" passes. A
// value too large for an int fails and leaves *out alone, whereas "12a" has already written 12, so
// *out must not be used after false.
bool ModelPreviewSceneController::ParseInt(const std::string& text, int* out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Also ends the busy wait, including the one that Start sets up.
void ModelPreviewSceneController::ClearPerfTest() {
    if (engine::SceneObject* o = PerfTestObject.Get()) engine::SceneObject::Destroy(o);
    PerfTestObject.Reset();
    cpuPressureMicros = 0;
    PerfTestCountColumns = 4;
    PerfTestCountItems = 0;
}

// The old test goes before the new one is checked, so bad input leaves no test running.
void ModelPreviewSceneController::OnValueChanged_perfTestIndex(int dropdownValue) {
    const int index = dropdownValue - 1;
    ClearPerfTest();
    Debug("OnValueChanged_perfTestIndex " + std::to_string(index));
    if (index >= 0 && !RunPerfTest(index)) ClearPerfTest();
}

// Checks the input before it creates anything, so a false return leaves the scene unchanged. A
// negative index turns into a huge std::size_t and fails the range check too.
bool ModelPreviewSceneController::RunPerfTest(int index) {
    engine::Transform* root = PerfTestTemplates ? PerfTestTemplates->root() : nullptr;
    if (!root || static_cast<std::size_t>(index) >= root->childCount()) return false;
    engine::SceneObject* source = root->GetChild(index)->gameObject();
    Debug("perf test " + source->name());
    auto number = [](const std::string& text, int* out) {
        if (ParseInt(text, out)) return true;
        Debug("int parse failed '" + text + "'");
        return false;
    };
    int items = 0, pressure = 0, columns = 0;
    // Stops at the first text that does not parse, so one message is logged at a time.
    if (!number(PerfTestCountItemsText, &items) || !number(CpuPressureText, &pressure) || !number(PerfTestCountColumnsText, &columns))
        return false;
    if (items < 1 || items > 100000) {
        Debug("bad perfTestCountItems value " + std::to_string(items));
        return false;
    }
    // Caps the busy wait at 100 ms per frame. A lower limit is not needed, as Update ignores
    // values below 1.
    if (pressure > 100000) {
        Debug("bad cpuPressureMicros value " + std::to_string(pressure));
        return false;
    }
    if (columns < 1 || columns > 100) {
        Debug("bad perfTestCountColumns value " + std::to_string(columns));
        return false;
    }
    PerfTestObject = engine::SceneObject::Create("perf test", gameObject()->scene());
    PerfTestCountItems = items;
    PerfTestCountColumns = columns;
    cpuPressureMicros = pressure;
    for (int i = 0; i < items; ++i) {
        engine::SceneObject* copy = engine::SceneObject::Instantiate(*source, PerfTestObject.Get()->transform());
        // A template child that is stored inactive would otherwise give hidden copies.
        if (copy) copy->SetActive(true);
    }
    LayoutPerfTest();
    return true;
}

// Ten items in 4 columns make (10 + 3) / 4 = 3 rows, 3.33 apart in x and 70 in z. In the linear
// mode item 9 gets column 1 and row 2 and lands at x -1.67, z 140, the far end of the field.
void ModelPreviewSceneController::LayoutPerfTest() {
    engine::SceneObject* test = PerfTestObject.Get();
    if (!test || PerfTestCountColumns < 1) return;
    const int columns = PerfTestCountColumns;
    const int rows = (PerfTestCountItems + columns - 1) / columns;
    // A single column or row would divide by zero, so it gets spacing 0; a lone column is centred
    // at x 0.
    const float columnSpacing = columns > 1 ? 10.0f / static_cast<float>(columns - 1) : 0.0f;
    const float rowSpacing = rows > 1 ? 140.0f / static_cast<float>(rows - 1) : 0.0f;
    const float x0 = columns > 1 ? -5.0f : 0.0f;
    engine::Transform* t = test->transform();
    for (std::size_t c = 0; c < t->childCount(); ++c) {
        const int i = static_cast<int>(c);
        const int column = i % columns;
        const int row = i / columns;
        // The grouped mode puts ten rows at nearly the same depth, 0.01 apart. With 29 rows the
        // spacing is 5, so row 23 lands at 5 * 20 + 0.23 = 100.23, where the linear mode gives
        // 115.
        const float z = PositionMode == PerfTestPositionMode::LinearSpaced
                            ? rowSpacing * static_cast<float>(row)
                            : rowSpacing * static_cast<float>(row / 10 * 10) + static_cast<float>(row) / 100.0f;
        t->GetChild(c)->setLocalPosition({x0 + columnSpacing * static_cast<float>(column), 0.0f, z});
    }
}

// Rearranges the existing copies in place; with no test running, just the mode changes and the
// next test uses it.
void ModelPreviewSceneController::TogglePerfTestPositionMode() {
    PositionMode = PositionMode == PerfTestPositionMode::LinearSpaced ? PerfTestPositionMode::GroupedSameZPos
                                                                      : PerfTestPositionMode::LinearSpaced;
    LayoutPerfTest();
}

// Text that does not parse leaves the current limit in force.
void ModelPreviewSceneController::ApplyShaderMaximumLod() {
    int lod = 0;
    if (ParseInt(ShaderMaximumLodText, &lod))
        engine::Shader::setGlobalMaximumLOD(lod);
    else
        Debug("int parse failed " + ShaderMaximumLodText);
}

}  // namespace Brivo
