#pragma once
// The developer scene for looking at authored templates (track blocks, props, obstacles) outside a
// run: lays them out in a row, loads them a few at a time, bends the world with sliders and steps
// through the entries; simple performance tests place many copies of a test template. The game's
// own flow never loads it; builds that start with it do. Touch gestures reach Zoom and MoveCamera.
// The scene's dropdowns and input fields are read as their current value and text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class SceneObject;
class Slider;
class TemplateAsset;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace Varnel {
class AsyncABLoader;
}

namespace Brivo {

class ModelPreviewSceneController : public engine::Component {
public:
    enum class PerfTestPositionMode : std::uint8_t { LinearSpaced = 0, GroupedSameZPos = 1, COUNT = 2 };

    struct TemplateInfo {
        std::string Path;
        std::string Name;
        std::string ModifiedDate;
        std::string ExtraText;
        glm::vec3 Position{0.0f};
        float BoundsLeft = 0;
        float BoundsRight = 0;
        int CountTris = 0;
        int CountVerts = 0;
        std::shared_ptr<Varnel::AsyncABLoader> Load;
        engine::Ref<engine::SceneObject> Instance;
        glm::vec3 InstantiatePos{0.0f};
    };
    struct ListInfo {
        std::string Name;
        std::vector<TemplateInfo> ListTemplates;
    };

    static constexpr int kMaxLoading = 5;
    static constexpr int kMaxLoadSteps = 100;
    static constexpr double kLoadBudgetSeconds = 0.02;
    static constexpr float kCoinAnimationCycle = 1.075f;
    static constexpr float kEntrySpacing = 5.0f;

    // None outside the preview scene.
    static inline engine::Ref<ModelPreviewSceneController> Instance;

    // Serialised: the scene's references.
    engine::Ref<engine::Camera> previewCamera;
    engine::Ref<engine::Slider> EntrySlider;
    engine::Ref<engine::Text> InfoText;
    engine::Ref<engine::Text> DetailText;
    engine::Ref<engine::Transform> RotationSphere;
    engine::Ref<engine::SceneObject> OptionsPanel;
    engine::Ref<engine::Slider> CurvatureStrengthSlider;
    engine::Ref<engine::Slider> VerticalStrengthSlider;
    engine::Ref<engine::Slider> ViewPointSlider;
    engine::Ref<engine::Slider> SpeedSlider;
    engine::Ref<engine::Slider> LengthSlider;
    engine::Ref<engine::Slider> AutoRotationSpeedSlider;
    engine::Ref<engine::Toggle> TerrainToggle;
    engine::Ref<engine::Transform> Terrain;
    engine::Ref<engine::Transform> Terrain2;
    engine::Ref<engine::SceneObject> PerfTestPanel;
    engine::Ref<engine::Text> FpsLabel;
    std::vector<ListInfo> ListInfos;

    // Tuning.
    float ZoomSensitivity = 0.5f;
    float CurveStartMin = -15;
    float CurveStartMax = 5;
    float CurveStartSpeedH = 1;
    float CurveStartSpeedV = 1.75f;
    float CurveViewPoint = -15;
    float CurveHorizontalStrengthMult = 0.01f;
    float MaxHorizontalStrength = 0.015f;
    float VerticalStrength = 0.01f;
    float CurveLength = 40;
    float CurveStrength = 40;
    float CurvatureStrength = 1;
    float AutoRotationSpeed = 180;
    float CurvatureSpeed = 0.4f;

    // The dropdowns' and input fields' state.
    std::vector<std::string> ListDropdownOptions;
    int ListDropdownValue = 0;
    std::vector<std::string> PerfTestDropdownOptions;
    std::string PerfTestCountItemsText = "100";
    std::string PerfTestCountColumnsText = "4";
    std::string CpuPressureText = "0";
    std::string ShaderMaximumLodText = "600";

    // Working state.
    std::vector<TemplateInfo> ListNeedLoad;
    std::size_t NextToLoad = 0;
    std::vector<std::size_t> ListLoading;
    engine::Ref<engine::SceneObject> Holder;
    int ActiveTemplate = -1;
    std::shared_ptr<engine::Material> CoinMaterial;
    float CoinAnimationElapsed = 0;
    std::shared_ptr<engine::TemplateAsset> PerfTestTemplates;
    engine::Ref<engine::SceneObject> PerfTestObject;
    int PerfTestCountItems = 0;
    int PerfTestCountColumns = 4;
    PerfTestPositionMode PositionMode = PerfTestPositionMode::LinearSpaced;
    int cpuPressureMicros = 0;
    int FpsFrames = 0;
    float FpsSeconds = 0;

    static void Register();

    void Awake() override { Instance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SelectEverything();
    // -1: the list dropdown's choice.
    void SelectList(int index);
    void OptionsChanged();
    // The world-bending globals, swinging with the game time.
    void UpdateCurvature();
    // Entry i in view (camera and terrains move to it); out of range leaves everything.
    void ShowEntry(int index);
    void StepEntry(int delta);
    void ResetView();
    void ToggleOptions();

    // Along the camera's forward axis, only while z stays within -70..5.
    virtual void Zoom(float value);
    // By the negated world delta, x and z each at most 100 × frame time.
    virtual void MoveCamera(glm::vec3 movedWorld);

    // Dropdown value: 0 clears, n + 1 runs test n.
    void OnValueChanged_perfTestIndex(int dropdownValue);
    void TogglePerfTestPositionMode();
    void LayoutPerfTest();
    void ApplyShaderMaximumLod();

private:
    engine::Camera* PreviewCamera() const;
    void ClearHolder();
    void Lay(std::vector<TemplateInfo> entries, bool sorted);
    // One loading step: true when it did something.
    bool LoadStep();
    void Place(std::size_t index);
    void ClearPerfTest();
    bool RunPerfTest(int index);
    static bool ParseInt(const std::string& text, int* out);

    glm::vec3 terrain2Start_{0.0f};
};

}  // namespace Brivo
