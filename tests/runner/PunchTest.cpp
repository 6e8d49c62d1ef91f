// The punch through a head-on obstacle and its shockwave: which obstacles are punched, the weapon
// shown for the hit, and which obstacles the wave clears as it travels down the lane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/platform/Seeding.h"
#include "level/EnergyController.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "level/effects/EffectPlayer.h"
#include "level/effects/RegisterLevelEffectComponents.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/UserData.h"
#include "runmodes/MoveTowardsTarget.h"
#include "runmodes/skills/SuperPowersSkill.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/runner/MoverRig.h"

namespace movertest {
namespace {

using Brivo::GameConstant;
using Brivo::LaneObject;
using Brivo::LaneObjectDestroyType;
using Brivo::Enums::Character;
using Brivo::Enums::LaneObjectType;
using MOVEMENTSTATE = Brivo::BaseMovementController::MOVEMENTSTATE;

constexpr float kRange = 10;
// The slot of the shockwave effect. The characters' model assets and the level's pool must use the
// same one, or a wave would find no effect to play.
constexpr auto kWave = static_cast<Brivo::EffectTemplates>(5);
// Coins from a destroyed obstacle land this far beyond it, so one at z 6 gives a first landing at
// z 26.
constexpr float kSpawnDistance = 20;

// Adds to the mover scene what a punch reads: power, the chosen character with its model asset, a
// destruction range and one pooled wave effect. The tests then call the movement mode directly.
class Punch : public MoverRig {
protected:
    void SetUp() override {
        MoverRig::SetUp();
        // Real frames: the fly-off's first step moves the obstacle by one frame's flight.
        engine::Loop::SetFixedFrameTime(1.0 / 60.0);
        // Fixed seeds make random choices come out the same in each run. TearDown lifts them
        // again, so other tests are not affected.
        engine::SeedAllGenerators(9);
        // A static flag that outlives the scene, so it is reset on both sides of each test.
        Varnel::Skills::SuperPowersSkill::SuperPowersActive = false;
        mode->ControlState = CONTROLSTATE::NoControl;

        auto& tuning = *registry->GeneralConfigs;
        // Assigns the whole field, so the destruction range is the only flag switched on.
        tuning.BooleanFlags = static_cast<std::int32_t>(Brivo::BOOLEANFLAGS::EnableDestructionRange);
        // RudiVe is left out on purpose and serves as the character without a range. Yolvar must
        // stay first, because a later test changes his range through index 0.
        tuning.destructionRange.destructionRanges = {{Character::Yolvar, kRange}, {Character::Roduredo, kRange}};
        tuning.destructionCoinSettings.CoinSpawnDistance = kSpawnDistance;

        energy = level->gameObject()->AddComponent<Brivo::EnergyController>();
        level->energyController = energy;
        energy->InitMission(Brivo::Enums::MissionType::None);
        energy->paused = false;
        energy->SetEnergyValue(Brivo::EnergyType::Power, 3);

        data = engine::SceneObject::Create("Data")->AddComponent<Brivo::DataHandler>();
        data->userData = std::make_shared<Brivo::UserData>();
        data->userDataBase = data->userData;
        data->SelectedCharacter(Character::Yolvar);

        registry->characterInfoAsset = std::make_shared<Brivo::CharacterInfoAsset>();
        // Each character gets an asset object of its own, so a test can take the effect from entry
        // 0, Yolvar's, without changing the others.
        for (int i = 0; i < 5; ++i) {
            Brivo::CharacterInfoAsset::CharacterInfo info;
            info.characterModelAsset = std::make_shared<Brivo::CharacterModelAsset>();
            info.characterModelAsset->shockwaveEffect = kWave;
            registry->characterInfoAsset->Characters.push_back(info);
        }
        player->currentCharacter = Character::Yolvar;

        Brivo::RegisterLevelEffectComponents();
        engine::SceneObject* wave = engine::SceneObject::Create("Wave");
        // The template is switched off before it gets its player, so it does not show up as a wave
        // itself and serves only as the pool's pattern.
        wave->SetActive(false);
        wave->AddComponent<Brivo::EffectPlayer>();
        auto pool = std::make_unique<Varnel::Base::ObjectPool>(wave->transform(), "Wave", 2);
        // One ready item is all the pool starts with. The test of a dying character counts on this
        // when it checks that the effect came back.
        pool->AddItemToPool(true);
        level->Effects.EffectPools[static_cast<std::size_t>(kWave)] = std::move(pool);
    }
    // The static flag and the seeds are undone before the base tears the scene down.
    void TearDown() override {
        Varnel::Skills::SuperPowersSkill::SuperPowersActive = false;
        engine::UnseedGenerators();
        MoverRig::TearDown();
    }

    // A 2 m high obstacle at lane x with its centre at z.
    LaneObject* Obstacle(const std::string& name, float x, float z, LaneObjectDestroyType type = LaneObjectDestroyType::Default) {
        // The object sits at y 0 and its box is raised by 1, so it covers y 0 to 2. Two metres
        // wide in lanes of 2.5, it reaches 1 m to each side and stays clear of the neighbouring
        // lane.
        engine::BoxCollider* box = Box(name, GameConstant::layer_Obstacle, {x, 0, z}, {2, 2, 1});
        box->setCenter({0, 1, 0});
        auto* lo = box->gameObject()->GetComponent<LaneObject>();
        lo->destroyType = type;
        lo->ObjectType = LaneObjectType::Obstacle_H1;
        lo->MyTransform = lo->transform();
        return lo;
    }
    // A sphere of radius 0.3 on the collectable layer, with the object's position as its centre.
    // The y given is therefore the coin's middle, not its lowest point.
    LaneObject* Coin(const std::string& name, glm::vec3 position) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->setLayer(GameConstant::layer_Collectable);
        o->transform()->setPosition(position);
        o->AddComponent<engine::SphereCollider>()->setRadius(0.3f);
        auto* lo = o->AddComponent<LaneObject>();
        lo->ObjectType = LaneObjectType::Collectable_Coin;
        lo->MyTransform = o->transform();
        lo->MySiblingIndex = 0;
        return lo;
    }
    // Cleared means the flight has begun. The object still exists and may still be close to where
    // it stood.
    bool Cleared(const LaneObject* lo) const { return lo->IsFlyingOff(); }

    Brivo::EnergyController* energy = nullptr;
    Brivo::DataHandler* data = nullptr;
};

// The wall is handed straight to PerformPunch, so its distance of 30 m plays no part, and the
// result depends on its type, a ramp, the power and the super powers.
TEST_F(Punch, OnlyADestructibleObstacleIsPunchedAndOnlyWithPowerOrSuperPowers) {
    struct Case {
        const char* name;
        LaneObjectDestroyType type;
        LaneObjectType objectType;
        bool ramp;
        int power;
        bool superPowers;
        bool punched;
    };
    // The limit for power lies between 0 and -1: at 0 the punch that used up the last of it still
    // counts, at -1 only super powers let it through.
    const Case cases[] = {
        {"Default", LaneObjectDestroyType::Default, LaneObjectType::Obstacle_H1, false, 1, false, true},
        {"FlyOff", LaneObjectDestroyType::FlyOff, LaneObjectType::Obstacle_H1, false, 1, false, true},
        {"power just used up", LaneObjectDestroyType::Default, LaneObjectType::Obstacle_H1, false, 0, false, true},
        {"Disappear", LaneObjectDestroyType::Disappear, LaneObjectType::Obstacle_H1, false, 1, false, false},
        {"Indestructible", LaneObjectDestroyType::Indestructible, LaneObjectType::Obstacle_H1, false, 1, false, false},
        {"Fall", LaneObjectDestroyType::Fall, LaneObjectType::Obstacle_H1, false, 1, false, false},
        {"with a ramp", LaneObjectDestroyType::Default, LaneObjectType::Obstacle_H1, true, 1, false, false},
        {"trigger volume", LaneObjectDestroyType::Default, LaneObjectType::Obstacle_Trigger, false, 1, false, false},
        {"no power left", LaneObjectDestroyType::Default, LaneObjectType::Obstacle_H1, false, -1, false, false},
        {"no power left but super powers", LaneObjectDestroyType::Default, LaneObjectType::Obstacle_H1, false, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        energy->SetEnergyValue(Brivo::EnergyType::Power, c.power);
        Varnel::Skills::SuperPowersSkill::SuperPowersActive = c.superPowers;
        LaneObject* wall = Obstacle("Wall", 0, 30, c.type);
        wall->ObjectType = c.objectType;
        // Having a ramp collider at all is what rules the punch out, so the wall's own transform
        // will do.
        if (c.ramp) wall->RampCollider = wall->transform();
        EXPECT_EQ(mode->PerformPunch(wall), c.punched);
        // Removed at once and not at the end of the frame, so the next case meets only its own
        // wall.
        engine::SceneObject::DestroyImmediate(wall->gameObject());
    }
}

TEST_F(Punch, TheWeaponIsShownForTheHitAndPutAwayAfterwardsExceptByRudiVe) {
    engine::SceneObject* weapon = engine::SceneObject::Create("Weapon");
    weapon->SetActive(false);
    player->CharacterWeapon = weapon->transform();
    // No flags, so no shockwave. RudiVe has no range, and this test is about the weapon alone.
    registry->GeneralConfigs->BooleanFlags = 0;
    struct Case {
        Character character;
        bool keepsIt;
    };
    for (const Case c : {Case{Character::Yolvar, false}, Case{Character::RudiVe, true}}) {
        SCOPED_TRACE(Brivo::Enums::ToString(c.character));
        player->currentCharacter = c.character;
        // Hidden again for each case, so that the check after the punch proves the punch brought
        // it out.
        weapon->SetActive(false);
        LaneObject* wall = Obstacle("Wall", 0, 30);
        ASSERT_TRUE(mode->PerformPunch(wall));
        EXPECT_TRUE(weapon->activeSelf());
        // Without a hit clip the weapon stays out 0.2 s.
        for (int i = 0; i < 10; ++i) engine::Loop::RunFrame();
        EXPECT_TRUE(weapon->activeSelf());
        // 0.2 s are 12 frames at 60 a second. The weapon is still out after 10 frames and put away
        // after 14, except for RudiVe, who keeps it.
        for (int i = 0; i < 4; ++i) engine::Loop::RunFrame();
        EXPECT_EQ(weapon->activeSelf(), c.keepsIt);
        engine::SceneObject::DestroyImmediate(wall->gameObject());
    }
}

// In each case the punch on the near obstacle succeeds. What varies is whether a wave follows, and
// whether its absence is silent, as with a tiny range or the flag off, or logged as missing
// configuration.
TEST_F(Punch, TheShockwaveNeedsARangeTheFlagAndAnEffect) {
    struct Case {
        const char* name;
        float range;
        bool flag;
        bool effect;
        Character character;
        const char* error;  // none when silent
        bool wave;
    };
    const Case cases[] = {
        {"range and flag", kRange, true, true, Character::Yolvar, nullptr, true},
        {"range of 0.1", 0.1f, true, true, Character::Yolvar, nullptr, false},
        {"flag off", kRange, false, true, Character::Yolvar, nullptr, false},
        {"no range for the character", kRange, true, true, Character::RudiVe, "DestructionRange not set in GeneralConfigs for RudiVe", false},
        {"no character", kRange, true, true, Character::None, "DestructionRange not set in GeneralConfigs for None", false},
        {"no effect", kRange, true, false, Character::Yolvar, "Shockwave effect not set for Yolvar", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so an error from an earlier one can't be counted again.
        testing_support::LogCapture capture;
        auto& tuning = *registry->GeneralConfigs;
        // Entry 0 is Yolvar's. For RudiVe and None this changes nothing, as neither has an entry
        // in the list.
        tuning.destructionRange.destructionRanges[0].range = c.range;
        tuning.BooleanFlags = c.flag ? static_cast<std::int32_t>(Brivo::BOOLEANFLAGS::EnableDestructionRange) : 0;
        registry->characterInfoAsset->Characters[0].characterModelAsset->shockwaveEffect =
            c.effect ? kWave : Brivo::EffectTemplates::None;
        player->currentCharacter = c.character;
        LaneObject* hit = Obstacle("Hit", 0, 1.5f);
        // At z 4 the obstacle lies within the 5 m that a wave clears as it starts, so the result
        // can be read straight after the punch, before any frame.
        LaneObject* ahead = Obstacle("Ahead", 0, 4);

        EXPECT_TRUE(mode->PerformPunch(hit)) << "the punch itself succeeds";
        EXPECT_EQ(Cleared(ahead), c.wave);
        // Checks both directions: an expected error must appear, and a silent case must log
        // neither of the two messages.
        EXPECT_EQ(capture.Has("DestructionRange not set") || capture.Has("Shockwave effect not set"), c.error != nullptr)
            << capture.All();
        if (c.error) {
            EXPECT_TRUE(capture.Has(c.error)) << capture.All();
        }
        EXPECT_TRUE(ahead->MyCollider->enabled() || Cleared(ahead)) << "nothing is left without colliders";
        // About 2.2 s, which gives a wave time to travel before the obstacles are destroyed and
        // the next case starts.
        for (int i = 0; i < 130; ++i) engine::Loop::RunFrame();
        engine::SceneObject::DestroyImmediate(hit->gameObject());
        engine::SceneObject::DestroyImmediate(ahead->gameObject());
    }
}

// One obstacle for each reason to be spared: another lane, an indestructible type, a ramp and a
// trigger volume. Three of them stand in the wave's own lane, so position alone would not save
// them.
TEST_F(Punch, TheWaveClearsOnlyDestructibleObstaclesInTheLaneNearNowAndFartherAsItArrives) {
    LaneObject* near = Obstacle("Near", 0, 3);
    LaneObject* far = Obstacle("Far", 0, 12);
    LaneObject* otherLane = Obstacle("OtherLane", -kLaneWidth, 6);
    LaneObject* indestructible = Obstacle("Indestructible", 0, 14, LaneObjectDestroyType::Indestructible);
    LaneObject* ramp = Obstacle("Ramp", 0, 8);
    ramp->RampCollider = ramp->transform();
    LaneObject* trigger = Obstacle("Trigger", 0, 9);
    trigger->ObjectType = LaneObjectType::Obstacle_Trigger;

    ASSERT_TRUE(mode->PerformPunch(near));
    EXPECT_TRUE(Cleared(near)) << "within 5 m: at once";
    EXPECT_FALSE(Cleared(far));
    EXPECT_FALSE(far->MyCollider->enabled()) << "listed: the character cannot hit it meanwhile";

    int frames = 0;
    // Waits up to 300 frames, or 5 s, for the wave to come near. More than one frame must pass,
    // which shows that the far obstacle waits for the wave instead of going with the punch.
    while (!Cleared(far) && frames < 300) {
        engine::Loop::RunFrame();
        ++frames;
    }
    EXPECT_TRUE(Cleared(far)) << "once the wave comes within 5 m";
    EXPECT_GT(frames, 1);
    for (LaneObject* kept : {otherLane, indestructible, ramp, trigger}) {
        SCOPED_TRACE(kept->gameObject()->name());
        EXPECT_FALSE(Cleared(kept));
        // Colliders are switched off only for obstacles the wave has listed, so one still enabled
        // shows that this obstacle was never a target.
        EXPECT_TRUE(kept->MyCollider->enabled());
    }
}

// Obstacles on the wave's list have their colliders off while they wait. If the wave ends early,
// those it has not reached must get them back, or the character could run through them.
TEST_F(Punch, AWaveOfACharacterThatDiesFadesOutAndGivesTheRestTheirCollidersBack) {
    LaneObject* hit = Obstacle("Hit", 0, 1.5f);
    LaneObject* far = Obstacle("Far", 0, 14);
    ASSERT_TRUE(mode->PerformPunch(hit));
    EXPECT_FALSE(far->MyCollider->enabled());
    // The death comes after the list was made and before the wave reaches z 14, so the far
    // obstacle is caught waiting.
    mode->MovementState = MOVEMENTSTATE::Dead;
    for (int i = 0; i < 300; ++i) engine::Loop::RunFrame();
    EXPECT_FALSE(Cleared(far));
    EXPECT_TRUE(far->MyCollider->enabled());
    const auto& pool = level->Effects.EffectPools[static_cast<std::size_t>(kWave)];
    // The pool was given a single item, so 1 means it was returned and 0 would mean it is still
    // lent out.
    EXPECT_EQ(pool->CountAvailable(), 1) << "the effect went back";
}

TEST_F(Punch, CoinsLyingOnADestroyedObstacleAreThrownDownAheadInHitOrder) {
    LaneObject* wall = Obstacle("Wall", 0, 6);
    // The wall's top is at y 2. With a radius of 0.3 the coins reach down to 2.1 and 2.9, so both
    // hang above it, one over the other.
    LaneObject* coins[] = {Coin("Low", {0, 2.4f, 6}), Coin("High", {0, 3.2f, 6})};
    LaneObject* bare = Obstacle("Bare", kLaneWidth, 6);
    // Its centre lies below the ground inside the second obstacle, which makes it the coin that
    // must not be thrown.
    LaneObject* sunk = Coin("Sunk", {kLaneWidth, -0.2f, 6});
    engine::Loop::RunFrame();  // the coins settle as placed coins do: their own step off

    engine::RaycastHit hits[10];
    // The hit buffer belongs to the caller and is used again by each call, so nothing in it may be
    // relied on after the next one.
    Brivo::BaseMovementController::DestroyObjectAndSpawnCoins(wall, hits);
    Brivo::BaseMovementController::DestroyObjectAndSpawnCoins(bare, hits);
    EXPECT_TRUE(Cleared(wall));
    for (int i = 0; i < 200; ++i) engine::Loop::RunFrame();

    // Hit order is the cast's: the two coins take the first two slots, 3 m apart.
    std::vector<float> zs;
    for (const LaneObject* coin : coins) {
        const glm::vec3 landed = coin->transform()->position();
        EXPECT_NEAR(landed.y, 0, 1e-3f) << "down on the ground";
        const float lane = landed.x / kLaneWidth;
        // Which lane a coin lands in is left open. Only a whole multiple of the lane width is
        // required: x -2.5 gives -1, while x 1.25 would give 0.5 and fail.
        EXPECT_NEAR(lane, std::round(lane), 1e-4f);
        zs.push_back(landed.z);
    }
    // Sorted because either coin may take the first slot. The slots themselves are fixed at 6 + 20
    // = 26 and 3 m further at 29.
    std::sort(zs.begin(), zs.end());
    EXPECT_NEAR(zs[0], 6 + kSpawnDistance, 1e-3f);
    EXPECT_NEAR(zs[1], 6 + kSpawnDistance + 3, 1e-3f);
    EXPECT_EQ(sunk->transform()->position(), glm::vec3(kLaneWidth, -0.2f, 6)) << "not above the ground: left alone";

    // An obstacle already flying is not destroyed twice.
    testing_support::LogCapture capture;
    LaneObject* again = Obstacle("Again", 0, 30);
    Brivo::BaseMovementController::DestroyObjectAndSpawnCoins(again, hits);
    // Starting a flight moves the obstacle by one frame's step at once, so a second start would
    // show as a changed position even though no frame runs between the two calls.
    const glm::vec3 flying = again->transform()->position();
    Brivo::BaseMovementController::DestroyObjectAndSpawnCoins(again, hits);
    EXPECT_EQ(again->transform()->position(), flying) << "no second start of the flight";
    // The second call has to notice the flight beforehand and leave quietly, without even
    // attempting a start that would log a complaint.
    EXPECT_FALSE(capture.Has("already flying off"));
}

}  // namespace
}  // namespace movertest
