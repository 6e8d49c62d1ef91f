/*
 * Bends the world and colours its fog through shader globals. Update first raises the blend
 * factor, then CheckCurves moves sections the player has passed to a new place ahead, and
 * UpdateGlobal writes the result, so the globals carry the state of the same frame. Each axis has
 * two sections that leapfrog: a passed one is laid out beyond the end of the other. Until
 * ChangeCurveSettings has installed settings, both steps return early. The deviation getters read
 * the same sections, so their answer follows what is drawn.
 */
#include "level/world/CurveController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/config/GameConstant.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/site/SiteTemplate.h"
#include "core/cameras/ViewPoint.h"

namespace Brivo {

// These lookups run during static initialisation, normally before main, so PropertyToID must not
// depend on an engine that has already started. The names have to match the shaders' own spelling.
const int CurveController::ShaderId_ConstantHCurveStrength = engine::Shader::PropertyToID("_ConstantHCurveStrength");
const int CurveController::ShaderId_ConstantVCurveStrength = engine::Shader::PropertyToID("_ConstantVCurveStrength");
const int CurveController::ShaderId_Curve1Start = engine::Shader::PropertyToID("_Curve1Start");
const int CurveController::ShaderId_Curve1Length = engine::Shader::PropertyToID("_Curve1Length");
const int CurveController::ShaderId_Curve1Strength = engine::Shader::PropertyToID("_Curve1Strength");
const int CurveController::ShaderId_Curve2Start = engine::Shader::PropertyToID("_Curve2Start");
const int CurveController::ShaderId_Curve2Length = engine::Shader::PropertyToID("_Curve2Length");
const int CurveController::ShaderId_Curve2Strength = engine::Shader::PropertyToID("_Curve2Strength");
const int CurveController::ShaderId_VCurve1Start = engine::Shader::PropertyToID("_VCurve1Start");
const int CurveController::ShaderId_VCurve1Length = engine::Shader::PropertyToID("_VCurve1Length");
const int CurveController::ShaderId_VCurve1Strength = engine::Shader::PropertyToID("_VCurve1Strength");
const int CurveController::ShaderId_VCurve2Start = engine::Shader::PropertyToID("_VCurve2Start");
const int CurveController::ShaderId_VCurve2Length = engine::Shader::PropertyToID("_VCurve2Length");
const int CurveController::ShaderId_VCurve2Strength = engine::Shader::PropertyToID("_VCurve2Strength");
const int CurveController::ShaderId_FogOffset = engine::Shader::PropertyToID("_FogOffset");
const int CurveController::ShaderId_FogDensity = engine::Shader::PropertyToID("_FogDensity");
const int CurveController::ShaderId_FogColor = engine::Shader::PropertyToID("_FogColor");
const int CurveController::ShaderId_ViewPoint = engine::Shader::PropertyToID("_ViewPoint");

namespace {

void WriteSection(int startId, int lengthId, int strengthId, float start, float length, float strength) {
    engine::Shader::SetGlobalFloat(startId, start);
    engine::Shader::SetGlobalFloat(lengthId, length);
    engine::Shader::SetGlobalFloat(strengthId, strength);
}

// A range holds start and end while the globals take start and length: (230, 290) is written as
// 230 and 60.
void WriteSection(int startId, int lengthId, int strengthId, const RangedInt& range, float strength) {
    WriteSection(startId, lengthId, strengthId, static_cast<float>(range.MinValue), static_cast<float>(range.Range()), strength);
}

// A fresh section after the later of `after` and the player, `gap` metres on, `length` long.
RangedInt NextSection(std::int32_t after, std::int32_t playerZ, const RangedInt& gap, const RangedInt& length) {
    // Taking the later of the two keeps the section ahead even when the other one is already
    // behind. With the other ending at 200, the player at 130, a gap of 30 and a length of 60 the
    // result is (230, 290); with the player at 250 it is (280, 340).
    const std::int32_t start = std::max(after, playerZ) + gap.GetRandomValue();
    return {start, start + length.GetRandomValue()};
}

}  // namespace

void CurveController::Register() {
    // The strings are the keys under which the two flags are serialised, so renaming one detaches
    // existing scene data from its member.
    engine::RegisterComponent<CurveController>("CurveController")
        .Field("KeepCurveOnPause", &CurveController::KeepCurveOnPause)
        .Field("KeepFogOnPause", &CurveController::KeepFogOnPause);
}

void CurveController::SetEditorEditModeKeyword(bool enabled) {
    // The flag starts false, so a first call with false never reaches the engine. It knows only of
    // switches made through this method.
    if (editorEditModeEnabled_ == enabled) return;
    editorEditModeEnabled_ = enabled;
    if (enabled)
        engine::Shader::EnableKeyword(kEditorEditModeKeyword);
    else
        engine::Shader::DisableKeyword(kEditorEditModeKeyword);
}

void CurveController::Reset() {
    const CurveController* living = Instance();
    // Without a living instance there are no keep flags to honour, and both blocks run. The two
    // flags are independent: fog can be cleared while the curve stays.
    if (!living || !living->KeepCurveOnPause) {
        engine::Shader::SetGlobalFloat(ShaderId_ConstantVCurveStrength, 0.0f);
        WriteSection(ShaderId_Curve1Start, ShaderId_Curve1Length, ShaderId_Curve1Strength, kResetCurveStart, kResetCurveLength, 0.0f);
        WriteSection(ShaderId_Curve2Start, ShaderId_Curve2Length, ShaderId_Curve2Strength, kResetCurveStart, kResetCurveLength, 0.0f);
        WriteSection(ShaderId_VCurve1Start, ShaderId_VCurve1Length, ShaderId_VCurve1Strength, kResetCurveStart, kResetCurveLength, 0.0f);
        WriteSection(ShaderId_VCurve2Start, ShaderId_VCurve2Length, ShaderId_VCurve2Strength, kResetCurveStart, kResetCurveLength, 0.0f);
        engine::Shader::SetGlobalVector(ShaderId_ViewPoint, {0.0f, 0.0f, 0.0f, 1.0f});
    }
    if (!living || !living->KeepFogOnPause) {
        engine::Shader::SetGlobalFloat(ShaderId_FogOffset, 0.0f);
        engine::Shader::SetGlobalFloat(ShaderId_FogDensity, kMinFogDensity);
    }
    // Happens whatever the keep flags say. Nothing in this class switches the keyword off again;
    // that is up to a caller of SetEditorEditModeKeyword.
    SetEditorEditModeKeyword(true);
}

// The factor gains 2 per second, so a full ramp takes half a second, and min stops a long frame
// from overshooting 1.
void CurveController::Update() {
    // Real time, so the bend also comes back in slow motion and pause.
    if (CurveStrength < 1.0f) CurveStrength = std::min(1.0f, CurveStrength + 2.0f * engine::Time::unscaledDeltaTime());
    CheckCurves();
    UpdateGlobal();
}

void CurveController::ChangeCurveSettings(const CurveSettings& settings) {
    // Without this check, a caller passing the same settings every frame would hold the factor
    // near 0 and the bend would never build up.
    if (Settings && *Settings == settings) return;
    Settings = settings;
    CurveStrength = 0.0f;
}

// Only stores the values; the next UpdateGlobal applies them, and only while a LevelManager
// exists. With enable false the other three are kept but not read.
void CurveController::SetOverrideFogSettings(bool enable, engine::Color color, float offset, float density) {
    OverrideFogSettings = enable;
    OverrideFogColor = color;
    OverrideFogOffset = offset;
    OverrideFogDensity = density;
}

// The flag tells a player standing at z 0 from no player at all, as both return 0.
float CurveController::PlayerZ(bool* found) const {
    const engine::Transform* player = GameConstant::PlayerTransform.Get();
    *found = player != nullptr;
    return player ? player->position().z : 0.0f;
}

void CurveController::CheckCurves() {
    if (!Settings) return;
    bool found = false;
    const float z = PlayerZ(&found);
    if (!found) return;
    // Truncated for laying out whole-metre sections; the comparisons below use the exact z, so a
    // section ending at 120 counts as passed at 120.4.
    const auto zi = static_cast<std::int32_t>(z);
    const CurveSettings& s = *Settings;
    if (s.RandomizeVerticalCurve) {
        auto drawVertical = [&](RangedInt& range, float& strength, const RangedInt& other) {
            range = NextSection(other.MaxValue, zi, s.VerticalCurveGap, s.VerticalCurveLength);
            const float magnitude = s.VerticalCurveStrengthRange.GetRandomValue();
            // Maps a draw of 0 to -1 and a draw of 1 to +1, so the section bends either way with
            // the same magnitude.
            const float sign = static_cast<float>(2 * RangedInt(0, 2).GetRandomValue() - 1);
            strength = magnitude * sign;
        };
        // The order matters when both sections are behind: the first moves ahead of the player,
        // then the second reads that new end and lands beyond it.
        if (z > static_cast<float>(VCurve1Range.MaxValue)) drawVertical(VCurve1Range, VCurve1Strength, VCurve2Range);
        if (z > static_cast<float>(VCurve2Range.MaxValue)) drawVertical(VCurve2Range, VCurve2Strength, VCurve1Range);
    }
    // Same leapfrog as the vertical pair, but only positions are drawn; horizontal strengths come
    // straight from the settings in UpdateGlobal.
    if (z > static_cast<float>(HCurve1Range.MaxValue)) HCurve1Range = NextSection(HCurve2Range.MaxValue, zi, s.CurveGap, s.CurveLength);
    if (z > static_cast<float>(HCurve2Range.MaxValue)) HCurve2Range = NextSection(HCurve1Range.MaxValue, zi, s.CurveGap, s.CurveLength);
}

void CurveController::UpdateGlobal() {
    if (!Settings) return;
    const CurveSettings& s = *Settings;
    // The stored strengths stay unscaled and the ramp is applied only on writing, so it never
    // accumulates from frame to frame.
    engine::Shader::SetGlobalFloat(ShaderId_ConstantHCurveStrength, s.ConstantHCurveStrength * CurveStrength);
    engine::Shader::SetGlobalFloat(ShaderId_ConstantVCurveStrength, s.ConstantVCurveStrength * CurveStrength);
    WriteSection(ShaderId_Curve1Start, ShaderId_Curve1Length, ShaderId_Curve1Strength, HCurve1Range, s.HCurve1Strength * CurveStrength);
    WriteSection(ShaderId_Curve2Start, ShaderId_Curve2Length, ShaderId_Curve2Strength, HCurve2Range, s.HCurve2Strength * CurveStrength);
    WriteSection(ShaderId_VCurve1Start, ShaderId_VCurve1Length, ShaderId_VCurve1Strength, VCurve1Range, VCurve1Strength * CurveStrength);
    WriteSection(ShaderId_VCurve2Start, ShaderId_VCurve2Length, ShaderId_VCurve2Strength, VCurve2Range, VCurve2Strength * CurveStrength);

    engine::Color color{1, 1, 1, 1};
    float offset = 0.0f;
    float density = 0.0f;
    const LevelManager* level = LevelManager::Instance();
    // The override wins over the site blend, and without a level or without both sites the white,
    // zero-offset defaults above stand. The ambient light is touched only by the blend, so in the
    // other cases it keeps its last value.
    if (level && OverrideFogSettings) {
        color = OverrideFogColor;
        offset = OverrideFogOffset;
        density = OverrideFogDensity;
    } else if (level && level->Effects.SiteTemplateForFog && level->Effects.NextSiteTemplateForFog) {
        const SiteTemplate& current = *level->Effects.SiteTemplateForFog;
        const SiteTemplate& next = *level->Effects.NextSiteTemplateForFog;
        // Weight of the next site: at 0.25, fog distances of 40 and 80 give 40 * 0.75 + 80 * 0.25
        // = 50.
        const float t = level->Effects.SiteCustomColorEffect;
        color = engine::Color(current.FogColor * (1.0f - t) + next.FogColor * t);
        offset = current.FogDistance * (1.0f - t) + next.FogDistance * t;
        density = current.FogDensity * (1.0f - t) + next.FogDensity * t;
        // The light in the shade is the site's too, and fades across with its fog.
        engine::RenderSettings::ambientLight = engine::Color(current.BottomLightColor * (1.0f - t) + next.BottomLightColor * t);
    }
    engine::Shader::SetGlobalFloat(ShaderId_FogOffset, offset);
    engine::Shader::SetGlobalFloat(ShaderId_FogDensity, std::max(density, kMinFogDensity));
    engine::Shader::SetGlobalColor(ShaderId_FogColor, color);
}

// Adds both sections, of which at most one normally contains the player. The strengths are not
// scaled by CurveStrength, so the result does not follow the ramp.
float CurveController::GetXDeviation() const {
    if (!Settings) return 0.0f;
    bool found = false;
    const float z = PlayerZ(&found);
    return GetXDeviation(HCurve1Range, Settings->HCurve1Strength, z) + GetXDeviation(HCurve2Range, Settings->HCurve2Strength, z);
}

// Needs no settings, because the vertical strengths are members that stay 0 until a section is
// drawn.
float CurveController::GetYDeviation() const {
    bool found = false;
    const float z = PlayerZ(&found);
    return GetYDeviation(VCurve1Range, VCurve1Strength, z) + GetYDeviation(VCurve2Range, VCurve2Strength, z);
}

float CurveController::GetXDeviation(const RangedInt& curve, float curveStrength, float zPosition) {
    // Both bounds are exclusive, so an empty section with equal ends always returns here and the
    // division below never sees a zero length.
    if (!(zPosition > static_cast<float>(curve.MinValue) && zPosition < static_cast<float>(curve.MaxValue))) return 0.0f;
    // Share of the section already covered. In (100, 200) with strength 2, z 130 gives 0.3 and
    // returns 2, while z 170 gives 0.7 and returns -2.
    const float f = (zPosition - static_cast<float>(curve.MinValue)) / static_cast<float>(curve.Range());
    if (f < 0.5f) return curveStrength;
    if (f > 0.5f) return -curveStrength;
    return 0.0f;
}

float CurveController::GetYDeviation(const RangedInt& curve, float curveStrength, float zPosition) {
    return GetXDeviation(curve, curveStrength, zPosition);
}

}  // namespace Brivo
