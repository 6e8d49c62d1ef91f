#pragma once
// The bent world and its fog: random curve sections ahead of the player, a bend that ramps in after
// each change of settings, fog blended from one site to the next, all written to the shader
// globals once per frame. The static Reset writes a flat world without fog for the menu.
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/components/ComponentSingletonEx.h"
#include "core/tuning/CurveSettings.h"
#include "core/utils/RangedFloat.h"
#include "core/utils/RangedInt.h"
#include "engine/render/Color.h"
#include "engine/tween/AnimationCurve.h"
#include "level/blocks/GroupCurve.h"

namespace Brivo {

class CurveController : public Varnel::ComponentSingletonEx<CurveController> {
public:
    static constexpr const char* kEditorEditModeKeyword = "EDITOR_EDIT_MODE";
    // The flat world: sections that start behind the camera and never end.
    static constexpr float kResetCurveStart = -5.0f;
    static constexpr float kResetCurveLength = 420000.0f;
    // Shaders divide by the density; never write 0.
    static constexpr float kMinFogDensity = 1e-11f;

    // A movement mode's bending, carried in its tuning record.
    using CurveSettings = Brivo::CurveSettings;

    // Property ids of the globals, looked up once.
    static const int ShaderId_ConstantHCurveStrength;
    static const int ShaderId_ConstantVCurveStrength;
    static const int ShaderId_Curve1Start;
    static const int ShaderId_Curve1Length;
    static const int ShaderId_Curve1Strength;
    static const int ShaderId_Curve2Start;
    static const int ShaderId_Curve2Length;
    static const int ShaderId_Curve2Strength;
    static const int ShaderId_VCurve1Start;
    static const int ShaderId_VCurve1Length;
    static const int ShaderId_VCurve1Strength;
    static const int ShaderId_VCurve2Start;
    static const int ShaderId_VCurve2Length;
    static const int ShaderId_VCurve2Strength;
    static const int ShaderId_FogOffset;
    static const int ShaderId_FogDensity;
    static const int ShaderId_FogColor;
    static const int ShaderId_ViewPoint;

    // Installed settings; nothing is bent or written without.
    std::optional<CurveSettings> Settings;
    // Sections as (start z, end z) in whole metres.
    RangedInt HCurve1Range;
    RangedInt HCurve2Range;
    RangedInt VCurve1Range;
    RangedInt VCurve2Range;
    float VCurve1Strength = 0.0f;
    float VCurve2Strength = 0.0f;
    // 0..1, scales every strength; ramps back to 1 after a change of settings.
    float CurveStrength = 0.0f;
    bool OverrideFogSettings = false;
    engine::Color OverrideFogColor{1, 1, 1, 1};
    float OverrideFogOffset = 0.0f;
    float OverrideFogDensity = 0.0f;
    // Serialised: Reset leaves the curve / the fog alone while this instance lives.
    bool KeepCurveOnPause = false;
    bool KeepFogOnPause = false;

    static void Register();

    // Flat world, no fog, editor keyword on; honours the living instance's keep flags.
    static void Reset();
    // Switches the global keyword only when the wanted state differs from the last one set.
    static void SetEditorEditModeKeyword(bool enabled);
    static bool EditorEditModeEnabled() { return editorEditModeEnabled_; }

    void Update() override;

    // New settings drop the bend to 0 so it ramps in again; the same settings change nothing.
    void ChangeCurveSettings(const CurveSettings& settings);
    void SetOverrideFogSettings(bool enable, engine::Color color, float offset, float density);
    // Replaces every section the player has passed.
    void CheckCurves();
    void UpdateGlobal();

    // The sideways / vertical bend direction at the player's z (0 without settings).
    float GetXDeviation() const;
    float GetYDeviation() const;
    // +strength in the first half of the section, -strength in the second, 0 at its middle and
    // outside.
    static float GetXDeviation(const RangedInt& curve, float curveStrength, float zPosition);
    static float GetYDeviation(const RangedInt& curve, float curveStrength, float zPosition);

    // --- group curves, read by the lane objects of curved groups ---
    struct GroupCurveSettings {
        Brivo::GroupCurve groupCurve = Brivo::GroupCurve::None;
        // Metres along z between children.
        float ChildSpacing = 0;
        // Lane widths or jump heights by child index.
        engine::AnimationCurve curve;
    };
    // Indexed by the group curve's value.
    std::vector<GroupCurveSettings> GroupCurves2;

private:
    float PlayerZ(bool* found) const;
    static inline bool editorEditModeEnabled_ = false;
};

}  // namespace Brivo
