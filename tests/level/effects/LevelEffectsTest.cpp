/*
 * Exercises LevelEffects on a hand-built scene: the fog blend between sites, the choice of
 * background, character lighting, the coin animation and pooled effects. The base fixture wires
 * the scene objects into one LevelEffects and calls AwakeDelayed, after which tests change the
 * site or advance time and read the resulting fields, active flags and material values. A derived
 * fixture adds a pool with a single effect, which PlayEffect places, shifts by player mode and,
 * when the pool is empty, supplements from an overflow. The order of calls matters, because fog
 * state and pools carry over from step to step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/logging/Log.h"
#include "core/pool/ObjectPool.h"
#include "engine/loop/Loop.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "level/effects/EffectPlayer.h"
#include "level/effects/LevelEffects.h"
#include "level/effects/RegisterLevelEffectComponents.h"
#include "level/site/SiteTemplate.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Brivo::EffectPlayer;
using Brivo::LevelEffects;
using Brivo::SiteTemplate;

// Makes a site with just its fog colour and the flag that says whether that colour also serves as
// the sky. Everything else keeps its defaults.
std::shared_ptr<SiteTemplate> Site(glm::vec4 fog, bool fogIsBackground) {
    auto t = std::make_shared<SiteTemplate>();
    t->FogColor = fog;
    t->FogColorIsBackgroundColor = fogIsBackground;
    return t;
}

// Supplies three competing backgrounds: one for the site, one for the run and one for space. The
// tests tell from the active flags which of them LevelEffects has chosen.
class LevelEffectsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::RenderModule::Install();
        Brivo::RegisterLevelEffectComponents();
        // Render settings are global and the lighting test changes the ambient values, so they are
        // reset here and again in TearDown.
        engine::RenderSettings::Reset();
        Varnel::Log::ExceptionsToLog.store(0);
        level = engine::SceneObject::Create("Level");
        holder = engine::SceneObject::Create("SiteBackground");
        run = engine::SceneObject::Create("RunBackground");
        engine::SceneObject* quad = engine::SceneObject::Create("Quad");
        // The renderer sits on a child. LevelEffects receives only the parent object, so it has to
        // find the renderer below it.
        quad->transform()->SetParent(run->transform(), false);
        cameraMaterial = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Background"));
        // Remembered so that the tests can check that tinting keeps the texture.
        ownTexture = cameraMaterial->mainTexture();
        runRenderer = quad->AddComponent<engine::MeshRenderer>();
        runRenderer->setSharedMaterial(cameraMaterial);
        space = engine::SceneObject::Create("SpaceBackground");
        fx.siteBackground = holder->transform();
        fx.runBackground = run;
        fx.spaceBackground = space;
        // Called after the backgrounds are assigned. PlayEffectFixture takes goEffects from fx
        // afterwards, and nothing in the fixtures sets that field, so it depends on this call.
        fx.AwakeDelayed(level->transform());
    }
    void TearDown() override {
        // The fx member is destroyed only after TearDown, so its pools are emptied by hand here.
        // Otherwise they would outlive the scene objects they refer to.
        for (auto& pool : fx.EffectPools) pool.reset();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::RenderSettings::Reset();
    }
    // What the level manager's site change does.
    void ChangeSite(const std::shared_ptr<SiteTemplate>& t) {
        // The backgrounds are updated only when the fog code reports a change of site. The
        // template is dereferenced, so callers must not pass null.
        if (fx.ChangeFogSiteTemplate(t)) fx.CheckBackground(t->FogColorIsBackgroundColor, t->FogColor);
    }

    testing_support::LogCapture log;
    LevelEffects fx;
    engine::SceneObject* level = nullptr;
    engine::SceneObject* holder = nullptr;
    engine::SceneObject* run = nullptr;
    engine::SceneObject* space = nullptr;
    engine::MeshRenderer* runRenderer = nullptr;
    std::shared_ptr<engine::Material> cameraMaterial;
    std::shared_ptr<engine::Texture> ownTexture;
};

// A run's sites in order, each row one step: what the fog blend, the backgrounds and the run
// background's tint read afterwards.
TEST_F(LevelEffectsFixture, FogAndBackgroundsFollowTheSite) {
    const auto city = Site({0.2f, 0.3f, 0.4f, 1.0f}, false);
    const auto canyon = Site({0.9f, 0.5f, 0.1f, 1.0f}, true);  // its fog is its sky
    const auto moon = Site({0.0f, 0.0f, 0.1f, 1.0f}, false);
    struct Row {
        const char* step;
        std::shared_ptr<SiteTemplate> site;  // a site change, or none for a frame
        float frameTime;
        bool startUpEnds;  // start-up shows its first site without a fade
        std::shared_ptr<SiteTemplate> from, to;
        float blend;
        bool holderShown, runShown;
        glm::vec4 tint;
        float colorEffect;
    };
    const glm::vec4 white(1.0f);
    // The blend grows by 1 per second: 0.4 s gives 0.4, and another 0.6 s reaches 1, at which
    // point the old site is replaced by the new one. The last row advances 3 s and must still read
    // exactly 1, so the value is clamped. A site whose fog is its sky shows the run background
    // tinted in the fog colour with a colour effect of 1. The others show the site's own
    // background, with the tint back at white and the effect at 0.
    const Row rows[] = {
        {"first site", city, 0, false, city, city, 0.0f, true, false, white, 0.0f},
        {"start-up ends the fade", nullptr, 0, true, city, city, 1.0f, true, false, white, 0.0f},
        {"a site whose fog is its sky", canyon, 0, false, city, canyon, 0.0f, false, true, canyon->FogColor, 1.0f},
        {"0.4 s in", nullptr, 0.4f, false, city, canyon, 0.4f, false, true, canyon->FogColor, 1.0f},
        {"the same site again does not restart it", canyon, 0, false, city, canyon, 0.4f, false, true, canyon->FogColor, 1.0f},
        {"1 s in the fade ends", nullptr, 0.6f, false, canyon, canyon, 1.0f, false, true, canyon->FogColor, 1.0f},
        {"no site changes nothing", nullptr, 0, false, canyon, canyon, 1.0f, false, true, canyon->FogColor, 1.0f},
        {"back to a site with its own sky", moon, 0, false, canyon, moon, 0.0f, true, false, white, 0.0f},
        {"a long frame ends it at exactly 1", nullptr, 3.0f, false, moon, moon, 1.0f, true, false, white, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        // A row applies its site change first and its time afterwards. A frame time of 0 skips the
        // fog step entirely, which lets a row look at the state right after a change.
        if (r.site) ChangeSite(r.site);
        if (r.startUpEnds) fx.EndFogFade();
        if (r.frameTime > 0) fx.AdvanceFog(r.frameTime);
        // These compare pointers, so the very same template object is required and not just one
        // with equal colours.
        EXPECT_EQ(fx.SiteTemplateForFog, r.from);
        EXPECT_EQ(fx.NextSiteTemplateForFog, r.to);
        EXPECT_FLOAT_EQ(fx.SiteCustomColorEffect, r.blend);
        EXPECT_EQ(holder->activeSelf(), r.holderShown);
        EXPECT_EQ(run->activeSelf(), r.runShown);
        // This is the renderer's own material instance, where the tint is written. The shared one
        // set up in the fixture has to stay untouched.
        const auto material = runRenderer->material();
        EXPECT_EQ(material->GetColor("_Color"), r.tint);
        EXPECT_FLOAT_EQ(material->GetFloat("_ColorEffect"), r.colorEffect);
        EXPECT_EQ(material->GetTexture("_MainTex"), ownTexture);
        // The camera's material itself is never tinted.
        EXPECT_NE(runRenderer->material(), cameraMaterial);
    }

    // Space hides both other backgrounds, whichever was showing.
    fx.ChangeToSpaceBackground();
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FALSE(run->activeSelf());
    EXPECT_TRUE(space->activeSelf());
    fx.ChangeToRunBackground();
    // The last site was the moon, which has its own sky, so leaving space brings back the site
    // background here. The choice follows the current site and not the name of the call.
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_FALSE(space->activeSelf());
}

// Checks the three vectors handed to the character: the light's forward direction with w = 0, its
// colour times its intensity, and the ambient colour times the ambient intensity.
TEST_F(LevelEffectsFixture, TheCharacterIsLitFromTheSceneLight) {
    struct Case {
        const char* name;
        glm::vec3 euler;
        engine::Color color;
        float intensity;
        engine::Color ambient;
        float ambientIntensity;
        glm::vec4 direction;
        engine::Color lit, litAmbient;
    };
    // A yaw of 90 degrees turns forward from +z to +x, and a pitch of 90 degrees points it down to
    // -y. Intensity scales alpha as well: {1, 0.5, 0, 1} at 0.5 becomes {0.5, 0.25, 0, 0.5}. There
    // is no clamp at 1, so blue 1 at intensity 2 gives 2.
    const Case cases[] = {
        {"straight ahead", {0, 0, 0}, {1, 1, 1, 1}, 1.0f, {0.2f, 0.2f, 0.2f, 1}, 1.0f, {0, 0, 1, 0}, {1, 1, 1, 1}, {0.2f, 0.2f, 0.2f, 1}},
        {"from the right, dimmed", {0, 90, 0}, {1, 0.5f, 0, 1}, 0.5f, {0.4f, 0.2f, 0, 1}, 0.5f, {1, 0, 0, 0}, {0.5f, 0.25f, 0, 0.5f}, {0.2f, 0.1f, 0, 0.5f}},
        {"from above, bright", {90, 0, 0}, {0.5f, 0.5f, 1, 1}, 2.0f, {0, 0, 0, 1}, 1.0f, {0, -1, 0, 0}, {1, 1, 2, 2}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* sun = engine::SceneObject::Create("Directional Light");
        sun->transform()->setEulerAngles(c.euler);
        auto* light = sun->AddComponent<engine::Light>();
        light->color = c.color;
        light->intensity = c.intensity;
        // The ambient part comes from the global render settings, not from the light that is
        // passed in.
        engine::RenderSettings::ambientLight = c.ambient;
        engine::RenderSettings::ambientIntensity = c.ambientIntensity;
        const LevelEffects::CharacterLighting lit = LevelEffects::LightingFrom(*light);
        for (int k = 0; k < 4; ++k) {
            // The direction goes through a rotation, so components that should be 0 or 1 can be
            // off by rounding.
            EXPECT_NEAR(lit.direction[k], c.direction[k], 1e-5f);
            EXPECT_NEAR(lit.color[k], c.lit[k], 1e-5f);
            EXPECT_NEAR(lit.ambient[k], c.litAmbient[k], 1e-5f);
        }
    }
}

// The elapsed time wraps at 1.075 s and keeps the remainder: two steps reach 1.0, the third makes
// 1.5, and 1.5 - 1.075 = 0.425 is left. A reset to 0 would make the animation jump.
TEST_F(LevelEffectsFixture, CoinFlipBookWrapsEveryCycleOnBothMaterials) {
    fx.AdvanceCoinMaterials(0.5f, false);  // before start-up, without the materials: nothing
    EXPECT_FLOAT_EQ(fx.CoinMaterialAnimationElapsed, 0.0f);
    fx.CoinMaterial = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Coin"));
    // A copy, not a second pointer to the same material, so the checks below prove that the value
    // is written to both.
    fx.CoinMaterial10x = std::make_shared<engine::Material>(*fx.CoinMaterial);
    fx.AdvanceCoinMaterials(0.5f, false);
    fx.AdvanceCoinMaterials(0.5f, false);
    fx.AdvanceCoinMaterials(0.5f, true);
    EXPECT_NEAR(fx.CoinMaterialAnimationElapsed, 1.5f - 1.075f, 1e-5f);
    EXPECT_NEAR(fx.CoinMaterial->GetFloat("_AnimationElapsed"), 1.5f - 1.075f, 1e-5f);
    EXPECT_NEAR(fx.CoinMaterial10x->GetFloat("_AnimationElapsed"), 1.5f - 1.075f, 1e-5f);
}

// An effect template with an offset, pooled as the start-up pools it.
class PlayEffectFixture : public LevelEffectsFixture {
protected:
    // The base set-up has to run first, since the pool's parent comes from fx.goEffects.
    void SetUp() override {
        LevelEffectsFixture::SetUp();
        shine = engine::SceneObject::Create("Effect_Shine");
        auto* player = shine->AddComponent<EffectPlayer>();
        player->Duration = 1.0f;
        // The z offset of 2 is also the unit for the flying shift, which the mode test expects as
        // -3 * 2 = -6.
        player->PositionOffset = {0.0f, 0.5f, 2.0f};
        shine->SetActive(false);
        auto pool = std::make_unique<Varnel::Base::ObjectPool>(shine->transform(), "Shine", 2);
        pool->DefaultParent = fx.goEffects->transform();
        // A single item, so a second effect at the same time already needs the overflow.
        pool->AddItemToPool(true);
        fx.EffectPools[kType] = std::move(pool);
    }
    // Serves both as the slot in EffectPools and, cast to EffectTemplates, as the type passed to
    // PlayEffect. The two must match for the pool to be found.
    static constexpr int kType = 3;
    engine::SceneObject* shine = nullptr;
};

TEST_F(PlayEffectFixture, APooledEffectIsPlacedAtItsOffsetAndPlays) {
    LevelEffects::PlayContext ctx;
    ctx.startupFinished = true;
    EffectPlayer* e = fx.PlayEffect(static_cast<Brivo::EffectTemplates>(kType), {1, 0, 50}, nullptr, nullptr, 0.0f, false, ctx);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->gameObject()->activeSelf());
    // The requested point (1, 0, 50) plus the authored offset (0, 0.5, 2).
    EXPECT_EQ(e->transform()->position(), glm::vec3(1.0f, 0.5f, 52.0f));
    EXPECT_TRUE(e->MyPoolItem.IsAlive());
    EXPECT_EQ(fx.EffectPools[kType]->CountAvailable(), 0);
    // Stop returns the effect at once, and no frame has to run before the count is back at 1.
    e->Stop();
    EXPECT_EQ(fx.EffectPools[kType]->CountAvailable(), 1);
}

// Tells two gaps apart: slot 9 has no pool at all, and the slot after kType has a pool that was
// built without a template. PlayEffect gives null for both, and only the startupFinished flag
// decides whether an error is logged.
TEST_F(PlayEffectFixture, MissingPoolsAreSilentDuringStartUpAndReportedAfter) {
    fx.EffectPools[kType + 1] = std::make_unique<Varnel::Base::ObjectPool>("Empty", 1);
    struct Case {
        const char* name;
        int type;
        bool startupFinished;
        const char* error;  // none when silent
    };
    const Case cases[] = {
        {"no pool, starting up", 9, false, nullptr},
        {"no pool, running", 9, true, "No object pool for effect "},
        {"no template, starting up", kType + 1, false, nullptr},
        {"no template, running", kType + 1, true, "Effect pool template not set for effect "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture spans all cases, so each one is judged by the errors it adds.
        const int before = log.Errors();
        LevelEffects::PlayContext ctx;
        ctx.startupFinished = c.startupFinished;
        EXPECT_EQ(fx.PlayEffect(static_cast<Brivo::EffectTemplates>(c.type), {}, nullptr, nullptr, 0, false, ctx), nullptr);
        EXPECT_EQ(log.Errors() - before, c.error ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(log.Has(c.error));
        }
    }
}

// Looks at tempOffset, the shift for a single use, which is kept apart from the authored offset on
// the template.
TEST_F(PlayEffectFixture, TheModeShiftsEffectsBesideAWallRunnerAndBehindAFlyer) {
    struct Case {
        const char* name;
        LevelEffects::PlayerMode mode;
        float x;
        bool fixedPos;
        glm::vec3 offset;
    };
    // On a wall run the sideways shift is 1.05 and its sign depends on x: 0.8 gives +1.05 and -0.8
    // gives -1.05, but beyond the walls it flips, so 1.5 gives -1.05 and -1.5 gives +1.05. At 0.5
    // neither side applies and the offset stays zero. A fixed position switches the shift off even
    // where x alone would cause one.
    const Case cases[] = {
        {"wall run, right wall at 0.8", LevelEffects::PlayerMode::WallClimber, 0.8f, false, {1.05f, 0.5f, 0}},
        {"wall run, beyond the left", LevelEffects::PlayerMode::WallClimber, -1.5f, false, {1.05f, 0.5f, 0}},
        {"wall run, at -0.8", LevelEffects::PlayerMode::WallClimber, -0.8f, false, {-1.05f, 0.5f, 0}},
        {"wall run, beyond the right", LevelEffects::PlayerMode::WallClimber, 1.5f, false, {-1.05f, 0.5f, 0}},
        {"wall run, in between keeps none", LevelEffects::PlayerMode::WallClimber, 0.5f, false, {0, 0, 0}},
        {"flying: behind by three offsets", LevelEffects::PlayerMode::SuperFlyer, 0.0f, false, {0, 0, -6}},
        {"fixed: untouched", LevelEffects::PlayerMode::WallClimber, 0.8f, true, {0, 0, 0}},
        {"running: untouched", LevelEffects::PlayerMode::Other, 0.8f, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelEffects::PlayContext ctx{true, c.mode, c.x};
        EffectPlayer* e = fx.PlayEffect(static_cast<Brivo::EffectTemplates>(kType), {}, nullptr, nullptr, 0, c.fixedPos, ctx);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->tempOffset, c.offset);
        e->Stop();  // back to the pool with the offset cleared for the next row
        EXPECT_EQ(e->tempOffset, glm::vec3(0.0f));
    }
}

// Asks for three effects against a pool of one, twice. The first burst may create the two that are
// lacking, and the second must get by with what is already there.
TEST_F(PlayEffectFixture, MoreAtOnceThanThePoolHoldsComeFromAnOverflowThatKeepsThem) {
    LevelEffects::PlayContext ctx;
    ctx.startupFinished = true;
    const auto type = static_cast<Brivo::EffectTemplates>(kType);
    std::vector<EffectPlayer*> shown;
    // Three at once against the pool's one, twice over: the second time nothing is made.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first burst" : "second burst, warm");
        // Clearing keeps the vector's capacity, so the push_back calls in the second round don't
        // allocate and can't disturb the count.
        shown.clear();
        long allocations = 0;
        {
            // The inner scope limits counting to the three PlayEffect calls, leaving out the
            // checks that follow.
            const allocation_counter::CountedAllocations counted;
            for (int i = 0; i < 3; ++i)
                shown.push_back(fx.PlayEffect(type, {static_cast<float>(i), 0, 50}, nullptr, nullptr, 0.0f, false, ctx));
            allocations = counted.Count();
        }
        // Only the second round has to be free of allocations, as the first one still builds the
        // overflow effects.
        if (round == 1) {
            EXPECT_EQ(allocations, 0);
        }
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(shown[static_cast<std::size_t>(i)], nullptr);
            EffectPlayer& e = *shown[static_cast<std::size_t>(i)];
            EXPECT_TRUE(e.gameObject()->activeInHierarchy());
            EXPECT_EQ(e.transform()->position(), glm::vec3(static_cast<float>(i), 0.5f, 52.0f));
            EXPECT_TRUE(e.MyPoolItem.IsAlive());
        }
        // What the overflow made is no part of the pool: a clearing's burst asks the pool alone.
        EXPECT_EQ(fx.EffectPools[kType]->CountAvailable(), 0);
        // One effect came from the pool and two from the overflow. The number is still 2 after the
        // second round, which shows that those two were used again.
        EXPECT_EQ(fx.OverflowMade(type), 2);
        // They end; each goes back where it came from.
        for (EffectPlayer* e : shown) e->Stop();
        // Three effects stop but only one shows up in the pool, so the other two went back to the
        // overflow.
        EXPECT_EQ(fx.EffectPools[kType]->CountAvailable(), 1);
        for (EffectPlayer* e : shown) EXPECT_FALSE(e->gameObject()->activeSelf());
        // Runs any pending destruction before the effects are looked at again. Overflow effects
        // are switched off and kept, unlike an effect without a pool item, which Stop destroys.
        engine::Frame::FlushDestroyed();
        for (EffectPlayer* e : shown) EXPECT_FALSE(e->isDestroying()) << "an overflow effect was destroyed";
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

}  // namespace
