// What the level shows around the running character: effects that lead it by its speed, and the
// starfield the flight enters.
#include <gtest/gtest.h>

#include "ServicesRig.h"
#include "app/root/MainBase.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "level/effects/EffectPlayer.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/SuperFlyer.h"
#include "runner/GeneralRunner.h"
#include "core/components/TransformLerp.h"

namespace servicestest {
namespace {

// Fixture for effects tied to the runner's speed. The runner is given only a pointer to these
// settings, so they live in the fixture, and a test can change the speed between frames through
// the same object.
class EffectFollow : public ServicesRig {
protected:
    Brivo::GeneralRunner::BaseMovementSettings settings;
};

TEST_F(EffectFollow, TheSpeedOffsetGrowsWithTheRunnersSpeed) {
    // This override is static. If it were set, the effect would take its speed from there and the
    // settings changed below would have no influence.
    ASSERT_FALSE(Brivo::EffectPlayer::PlayerMovementSpeed) << "the run reads the level's player, no override";
    runner->BaseSettings = &settings;
    engine::SceneObject* o = engine::SceneObject::Create("SpeedLines");
    auto* effect = o->AddComponent<Brivo::EffectPlayer>();
    effect->Indefinite = true;
    effect->PositionOffset = {0, 1, 2};
    effect->playerMoveSpeedOffset = {0, 0, 0.5f};
    effect->Play(player->transform(), nullptr, 0);
    // The player moves only after Play, so the effect has to follow it frame by frame; a position
    // taken once at the start would fail.
    player->transform()->setPosition({2.5f, 0, 40});

    for (const float speed : {10.0f, 20.0f}) {
        SCOPED_TRACE(speed);
        settings.MovementSpeed = speed;
        // At speed 0 the offset would vanish and the check below would pass without it.
        ASSERT_GT(player->GetMovementSpeed(), 0);
        Frame();
        // Player position, fixed offset and speed offset add up: z is 40 + 2 + 0.5 times the
        // speed, so a speed of 10 gives 47.
        EXPECT_EQ(o->transform()->position(), glm::vec3(2.5f, 1, 42 + 0.5f * player->GetMovementSpeed()));
    }
}

// The rig is enough here; the test builds the background, the sprite and the camera itself.
class SpaceBackground : public ServicesRig {};

TEST_F(SpaceBackground, TheStarfieldFillsTheViewTheGroundIsTheFlightsAndAPendingSpeedUpIsTaken) {
    engine::Screen::SetSize(1080, 1920, 0);
    engine::SceneObject* space = engine::SceneObject::Create("SpaceBackground");
    // A first child with neither sprite nor lerp, so the stars cannot be found simply by taking
    // the first child.
    engine::SceneObject::Create("Planet")->transform()->SetParent(space->transform(), false);
    engine::SceneObject* stars = engine::SceneObject::Create("Stars");
    stars->transform()->SetParent(space->transform(), false);
    // 200 x 100 pixels at 100 per unit: 2 x 1 units.
    auto* sprite = stars->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(200, 100));
    auto* lerp = stars->AddComponent<Brivo::TransformLerp>();
    // Switched off at first, so that the check for activeSelf shows the call turning it on.
    space->SetActive(false);
    level->Effects.spaceBackground = space;
    auto* camera = engine::SceneObject::Create("ViewCamera")->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    // The active camera is static and shared with other tests, so the old one is kept to be put
    // back at the end.
    const engine::Ref<engine::Camera> previous = Varnel::MainBase::ActiveCamera;
    Varnel::MainBase::ActiveCamera = camera;
    // One speed-up is pending and none is counted yet. The call has to use it up, taking this from
    // 1 to 0 and the statistic from 0 to 1.
    level->nextStartBlockIncreasesSpeedPlayer = 1;
    stats->SetValue(Brivo::Enums::RUNTIMESTAT::SpeedIncreaseCount, 0);
    tuning->SpeedIncreaseSteps = 5;

    level->ChangeToSpaceBackground();
    EXPECT_TRUE(space->activeSelf());
    // Orthographic size 5: 10 units high, 10 / 1920 x 1080 = 5.625 wide, aspect not kept.
    const glm::vec3 view(5.625f / 2.0f, 10.0f, 1.0f);
    // The scale is view size divided by sprite size on each axis: 5.625 / 2 = 2.8125 across and 10
    // / 1 = 10 up.
    EXPECT_NEAR(glm::distance(stars->transform()->localScale(), view), 0.0f, 1e-3f);
    // With start and end equal, the lerp gives the same size wherever it stands.
    EXPECT_EQ(lerp->StartScale, stars->transform()->localScale());
    EXPECT_EQ(lerp->EndScale, stars->transform()->localScale()) << "the lerp no longer shrinks it back";
    EXPECT_FLOAT_EQ(level->CurrentGroundY(), flyer->FlyStartPosition.y);
    EXPECT_EQ(level->nextStartBlockIncreasesSpeedPlayer, 0);
    EXPECT_EQ(stats->GetValue(Brivo::Enums::RUNTIMESTAT::SpeedIncreaseCount), 1);

    // The camera and the screen size are global and nothing else in this test puts them back. A
    // failed EXPECT still gets here, but an ASSERT added above would return early and leave both
    // changed for the tests that follow.
    Varnel::MainBase::ActiveCamera = previous;
    engine::Screen::ResetForTests();
}

}  // namespace
}  // namespace servicestest
