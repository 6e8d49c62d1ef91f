// The bent world's shader globals: the eighteen values per site and through a site change fade,
// the ramp after a change of settings, the sections leapfrogging ahead of the player, the bend
// direction the backdrop reads, and the flat, fog-free reset of the menu.
#include <array>
#include <memory>
#include <string>

#include "core/config/GameConstant.h"
#include "engine/platform/Random.h"
#include "engine/render/Shader.h"
#include "level/LevelManager.h"
#include "level/site/SiteTemplate.h"
#include "level/world/CurveController.h"
#include "core/cameras/ViewPoint.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::CurveController;
using engine::Shader;

// The eighteen globals as the shaders see them.
struct Globals {
    float constantH, constantV;
    std::array<float, 12> sections;  // start, length, strength of H1, H2, V1, V2
    float fogOffset, fogDensity;
    glm::vec4 fogColor, viewPoint;

    static Globals Read() {
        Globals g{};
        g.constantH = Shader::GetGlobalFloat(CurveController::ShaderId_ConstantHCurveStrength);
        g.constantV = Shader::GetGlobalFloat(CurveController::ShaderId_ConstantVCurveStrength);
        const int ids[12] = {CurveController::ShaderId_Curve1Start,   CurveController::ShaderId_Curve1Length,
                             CurveController::ShaderId_Curve1Strength, CurveController::ShaderId_Curve2Start,
                             CurveController::ShaderId_Curve2Length,  CurveController::ShaderId_Curve2Strength,
                             CurveController::ShaderId_VCurve1Start,  CurveController::ShaderId_VCurve1Length,
                             CurveController::ShaderId_VCurve1Strength, CurveController::ShaderId_VCurve2Start,
                             CurveController::ShaderId_VCurve2Length, CurveController::ShaderId_VCurve2Strength};
        for (std::size_t i = 0; i < 12; ++i) g.sections[i] = Shader::GetGlobalFloat(ids[i]);
        g.fogOffset = Shader::GetGlobalFloat(CurveController::ShaderId_FogOffset);
        g.fogDensity = Shader::GetGlobalFloat(CurveController::ShaderId_FogDensity);
        g.fogColor = Shader::GetGlobalColor(CurveController::ShaderId_FogColor);
        g.viewPoint = Shader::GetGlobalVector(CurveController::ShaderId_ViewPoint);
        return g;
    }
};

void ExpectVec(glm::vec4 actual, glm::vec4 expected, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << "[" << i << "]";
}

std::shared_ptr<Brivo::SiteTemplate> Site(glm::vec4 color, float distance, float density) {
    auto site = std::make_shared<Brivo::SiteTemplate>();
    site->FogColor = color;
    site->FogDistance = distance;
    site->FogDensity = density;
    return site;
}

class WorldBend : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        Shader::ResetGlobals();
        engine::Random::InitState(29);
        player = engine::SceneObject::Create("Player")->transform();
        Brivo::GameConstant::PlayerTransform = player;
        curves = engine::SceneObject::Create("Curves")->AddComponent<CurveController>();
    }
    void TearDown() override {
        Brivo::GameConstant::PlayerTransform.Reset();
        CurveController::SetInstance(nullptr);
        Brivo::LevelManager::SetInstance(nullptr);
        ScenesTest::TearDown();
    }

    // A level manager that never starts its run: only its fog templates are read.
    Brivo::LevelManager* Level() {
        auto* holder = engine::SceneObject::Create("Level");
        holder->SetActive(false);
        auto* level = holder->AddComponent<Brivo::LevelManager>();
        Brivo::LevelManager::SetInstance(level);
        return level;
    }

    static CurveController::CurveSettings Fixed() {
        CurveController::CurveSettings s;
        s.CurveGap = {3, 4};
        s.CurveLength = {100, 101};
        s.VerticalCurveGap = {5, 6};
        s.VerticalCurveLength = {40, 41};
        s.VerticalCurveStrengthRange = {12.0f, 12.0f};
        return s;
    }

    engine::Transform* player = nullptr;
    CurveController* curves = nullptr;
};

TEST_F(WorldBend, TheEighteenGlobalsPerSiteAndThroughASiteChangeFade) {
    CurveController::CurveSettings s;
    s.ConstantHCurveStrength = 0.002f;
    s.ConstantVCurveStrength = -0.001f;
    s.HCurve1Strength = 0.003f;
    s.HCurve2Strength = 0.004f;
    curves->ChangeCurveSettings(s);
    curves->CurveStrength = 1.0f;
    curves->HCurve1Range = {100, 600};
    curves->HCurve2Range = {650, 1400};
    curves->VCurve1Range = {120, 260};
    curves->VCurve2Range = {300, 420};
    curves->VCurve1Strength = 14.0f;
    curves->VCurve2Strength = -11.0f;
    // Behind every section's end: the sections stay as set.
    player->setPosition({1.5f, 2.0f, 50.0f});
    player->gameObject()->AddComponent<Brivo::ViewPoint>();

    Brivo::LevelManager* level = Level();
    const auto beach = Site({0.9f, 0.8f, 0.6f, 1.0f}, 70.0f, 0.05f);
    const auto city = Site({0.2f, 0.4f, 0.8f, 0.5f}, 30.0f, 0.09f);
    const auto clear = Site({1.0f, 1.0f, 1.0f, 1.0f}, 10.0f, 0.0f);

    struct Case {
        const char* what;
        std::shared_ptr<Brivo::SiteTemplate> from, to;
        float t;
        glm::vec4 color;
        float offset, density;
    };
    const Case cases[] = {
        {"beach alone", beach, beach, 1.0f, {0.9f, 0.8f, 0.6f, 1.0f}, 70.0f, 0.05f},
        {"fade to the city starts", beach, city, 0.0f, {0.9f, 0.8f, 0.6f, 1.0f}, 70.0f, 0.05f},
        {"a quarter into the fade", beach, city, 0.25f, {0.725f, 0.7f, 0.65f, 0.875f}, 60.0f, 0.06f},
        {"half way", beach, city, 0.5f, {0.55f, 0.6f, 0.7f, 0.75f}, 50.0f, 0.07f},
        {"the city alone", city, city, 1.0f, {0.2f, 0.4f, 0.8f, 0.5f}, 30.0f, 0.09f},
        {"a fog-free site", clear, clear, 1.0f, {1, 1, 1, 1}, 10.0f, CurveController::kMinFogDensity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level->Effects.SiteTemplateForFog = c.from;
        level->Effects.NextSiteTemplateForFog = c.to;
        level->Effects.SiteCustomColorEffect = c.t;
        Frames(1);
        const Globals g = Globals::Read();
        EXPECT_FLOAT_EQ(g.constantH, 0.002f);
        EXPECT_FLOAT_EQ(g.constantV, -0.001f);
        const std::array<float, 12> sections = {100, 500, 0.003f, 650, 750, 0.004f, 120, 140, 14, 300, 120, -11};
        for (std::size_t i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(g.sections[i], sections[i]) << "section value " << i;
        EXPECT_NEAR(g.fogOffset, c.offset, 1e-4f);
        EXPECT_NEAR(g.fogDensity, c.density, 1e-7f);
        ExpectVec(g.fogColor, c.color, "fog colour");
        ExpectVec(g.viewPoint, {1.5f, 2.0f, 50.01f, 0.0f}, "view point");
    }

    // The flight's own fog wins while it is on, and only while a level exists.
    curves->SetOverrideFogSettings(true, {1, 1, 1, 1}, 100.0f, 0.06f);
    Frames(1);
    EXPECT_FLOAT_EQ(Globals::Read().fogOffset, 100.0f);
    EXPECT_FLOAT_EQ(Globals::Read().fogDensity, 0.06f);
    Brivo::LevelManager::SetInstance(nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(Globals::Read().fogOffset, 0.0f);
    EXPECT_FLOAT_EQ(Globals::Read().fogDensity, CurveController::kMinFogDensity);
    ExpectVec(Globals::Read().fogColor, {1, 1, 1, 1}, "no level: white");
}

TEST_F(WorldBend, NewSettingsRampTheBendInOverHalfASecondOfRealTimeAndTheSameSettingsDoNot) {
    CurveController::CurveSettings s = Fixed();
    s.HCurve1Strength = 0.01f;
    player->setPosition({0, 0, -1});
    engine::Time::setTimeScale(0.0f);  // paused: the ramp runs on real time
    curves->ChangeCurveSettings(s);
    curves->HCurve1Range = {10, 110};
    const float expected[] = {0.002f, 0.004f, 0.006f, 0.008f, 0.01f, 0.01f};
    for (float strength : expected) {
        Frames(1);
        EXPECT_NEAR(Shader::GetGlobalFloat(CurveController::ShaderId_Curve1Strength), strength, 1e-6f);
    }
    curves->ChangeCurveSettings(s);
    EXPECT_FLOAT_EQ(curves->CurveStrength, 1.0f) << "the same settings keep the bend";
    s.HCurve2Strength = 0.02f;
    curves->ChangeCurveSettings(s);
    EXPECT_FLOAT_EQ(curves->CurveStrength, 0.0f) << "other settings start the ramp again";
}

TEST_F(WorldBend, SectionsLeapfrogAheadOfThePlayerWithoutOverlapping) {
    curves->ChangeCurveSettings(Fixed());
    player->setPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(curves->HCurve1Range.MaxValue, 0) << "nothing chosen before the player passes z 0";

    player->setPosition({0, 0, 10.7f});
    Frames(1);
    EXPECT_EQ(curves->HCurve1Range.MinValue, 13) << "whole metres of the player plus the gap";
    EXPECT_EQ(curves->HCurve1Range.MaxValue, 113);
    EXPECT_EQ(curves->HCurve2Range.MinValue, 116) << "after section 1's end";
    EXPECT_EQ(curves->HCurve2Range.MaxValue, 216);

    player->setPosition({0, 0, 113.5f});
    Frames(1);
    EXPECT_EQ(curves->HCurve1Range.MinValue, 219) << "past section 1: it starts after section 2";
    EXPECT_EQ(curves->HCurve2Range.MinValue, 116) << "section 2 is still ahead";

    const float v[] = {Shader::GetGlobalFloat(CurveController::ShaderId_VCurve1Start),
                       Shader::GetGlobalFloat(CurveController::ShaderId_VCurve1Length),
                       Shader::GetGlobalFloat(CurveController::ShaderId_VCurve1Strength)};
    for (float value : v) EXPECT_EQ(value, 0.0f) << "vertical randomisation is off";

    CurveController::CurveSettings vertical = Fixed();
    vertical.RandomizeVerticalCurve = true;
    curves->ChangeCurveSettings(vertical);
    Frames(1);
    EXPECT_EQ(curves->VCurve1Range.MinValue, 118);
    EXPECT_EQ(curves->VCurve1Range.MaxValue, 158);
    EXPECT_EQ(curves->VCurve2Range.MinValue, 163);
    EXPECT_EQ(std::abs(curves->VCurve1Strength), 12.0f);
    EXPECT_EQ(std::abs(curves->VCurve2Strength), 12.0f);
}

TEST_F(WorldBend, TheBendDirectionIsPositiveInASectionsFirstHalfAndNegativeInItsSecond) {
    const RangedInt section{100, 200};
    struct Case {
        float z, expected;
    };
    const Case cases[] = {{140, 0.5f}, {160, -0.5f}, {150, 0.0f}, {100, 0.0f}, {200, 0.0f}, {250, 0.0f}, {20, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("z " + std::to_string(c.z));
        EXPECT_FLOAT_EQ(CurveController::GetXDeviation(section, 0.5f, c.z), c.expected);
        EXPECT_FLOAT_EQ(CurveController::GetYDeviation(section, 0.5f, c.z), c.expected);
    }

    EXPECT_FLOAT_EQ(curves->GetXDeviation(), 0.0f) << "no settings, no bend";
    CurveController::CurveSettings s = Fixed();
    s.HCurve1Strength = 0.25f;
    s.HCurve2Strength = 0.5f;
    curves->ChangeCurveSettings(s);
    curves->HCurve1Range = {0, 100};
    curves->HCurve2Range = {20, 60};
    player->setPosition({0, 0, 30});
    EXPECT_FLOAT_EQ(curves->GetXDeviation(), 0.75f) << "both sections in their first half";
    player->setPosition({0, 0, 45});
    EXPECT_FLOAT_EQ(curves->GetXDeviation(), -0.25f);
}

TEST_F(WorldBend, TheResetFlattensTheWorldClearsTheFogAndHonoursTheKeepFlags) {
    struct Case {
        const char* what;
        bool instance, keepCurve, keepFog;
    };
    const Case cases[] = {{"menu: no controller", false, false, false},
                          {"controller without keep flags", true, false, false},
                          {"keeps the fog", true, false, true},
                          {"keeps the curve", true, true, false},
                          {"keeps both", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A bent, fogged world left behind by a run.
        for (int id : {CurveController::ShaderId_ConstantHCurveStrength, CurveController::ShaderId_ConstantVCurveStrength,
                       CurveController::ShaderId_Curve1Strength, CurveController::ShaderId_VCurve2Start,
                       CurveController::ShaderId_FogOffset, CurveController::ShaderId_FogDensity})
            Shader::SetGlobalFloat(id, 7.0f);
        Shader::SetGlobalVector(CurveController::ShaderId_ViewPoint, {1, 2, 3, 0});
        CurveController::SetInstance(c.instance ? curves : nullptr);
        curves->KeepCurveOnPause = c.keepCurve;
        curves->KeepFogOnPause = c.keepFog;
        CurveController::SetEditorEditModeKeyword(false);

        CurveController::Reset();
        const Globals g = Globals::Read();
        EXPECT_EQ(g.constantH, 7.0f) << "the reset leaves the constant sideways bend alone";
        if (c.keepCurve) {
            EXPECT_EQ(g.constantV, 7.0f);
            EXPECT_EQ(g.sections[2], 7.0f);
        } else {
            EXPECT_EQ(g.constantV, 0.0f);
            for (std::size_t i = 0; i < 12; i += 3) {
                EXPECT_EQ(g.sections[i], CurveController::kResetCurveStart);
                EXPECT_EQ(g.sections[i + 1], CurveController::kResetCurveLength);
                EXPECT_EQ(g.sections[i + 2], 0.0f);
            }
            ExpectVec(g.viewPoint, {0, 0, 0, 1}, "view point");
        }
        EXPECT_EQ(g.fogOffset, c.keepFog ? 7.0f : 0.0f);
        EXPECT_EQ(g.fogDensity, c.keepFog ? 7.0f : CurveController::kMinFogDensity);
        EXPECT_TRUE(Shader::IsKeywordEnabled(CurveController::kEditorEditModeKeyword));
        EXPECT_TRUE(CurveController::EditorEditModeEnabled());
    }
}

}  // namespace
