/*
 * Checks the game's layer constants against the engine's layer names, then the small helpers for
 * flags, site restrictions, shared waits, renumbered lane objects and canvas scaling. Several
 * tests run a table in a loop and name the row with SCOPED_TRACE, so that a failure tells which
 * one broke. Where a helper reports bad input through the log, the capture is cleared for each row
 * and what it holds belongs to that row alone. The canvas test makes scene objects and sets the
 * global screen size, so it has a fixture that undoes both.
 */
#include <gtest/gtest.h>

#include "core/config/GameConstant.h"
#include "level/tools/HelperUtilities.h"
#include "engine/input/Screen.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Brivo::GameConstant;
using Brivo::HelperUtilities;
using namespace Brivo::Enums;

TEST(GameConstantTest, LayersResolveByNameAndMasksFollowTheirIndices) {
    const std::pair<std::int32_t, const char*> layers[] = {
        {GameConstant::layer_Default, "Default"},       {GameConstant::layer_Object, "Object"},
        {GameConstant::layer_Enemy, "Enemy"},           {GameConstant::layer_Enemy_ignore_raycast, "Enemy_ignore_raycast"},
        {GameConstant::layer_Terrain, "Terrain"},       {GameConstant::layer_MainCharacter, "MainCharacter"},
        {GameConstant::layer_Projectile, "Projectile"}, {GameConstant::layer_InputLayer, "InputLayer"},
        {GameConstant::layer_UI, "UI"},                 {GameConstant::layer_Trigger, "Trigger"},
        {GameConstant::layer_Obstacle, "Obstacle"},     {GameConstant::layer_Ramp, "Ramp"},
        {GameConstant::layer_Collectable, "Collectable"}, {GameConstant::layer_AITrigger, "AITrigger"},
        {GameConstant::layer_StuntTrigger, "StuntTrigger"},
    };
    std::int32_t seen = 0;
    for (auto [index, name] : layers) {
        SCOPED_TRACE(name);
        // A name the engine does not know resolves to -1, and Bit would still turn that into a
        // mask. Stopping here keeps such an index out of the checks below.
        ASSERT_GE(index, 0);
        EXPECT_EQ(engine::Layers::LayerToName(index), name);
        EXPECT_EQ(seen & GameConstant::Bit(index), 0) << "two names share a layer";
        seen |= GameConstant::Bit(index);
    }
    // Ground means obstacles and ramps only; the Terrain layer is not part of this mask.
    EXPECT_EQ(GameConstant::LayerMask_Ground, GameConstant::Bit(GameConstant::layer_Obstacle) | GameConstant::Bit(GameConstant::layer_Ramp));
    EXPECT_EQ(GameConstant::LayerMask_TriggerStunt,
              GameConstant::Bit(GameConstant::layer_Trigger) | GameConstant::Bit(GameConstant::layer_StuntTrigger));
    EXPECT_EQ(GameConstant::LayerMask_Default, 1);
    // The engine's shift rule: the index is taken modulo 32, so a missing layer (-1) is bit 31.
    EXPECT_EQ(GameConstant::Bit(33), 2);
    // Bit 31 is the sign bit, so this mask is negative: compare masks with != 0, not with > 0.
    EXPECT_EQ(GameConstant::Bit(-1), static_cast<std::int32_t>(0x80000000u));
    EXPECT_EQ(GameConstant::ResolveLayer("NoSuchLayer"), -1);
}

TEST(HelperUtilitiesTest, FlagTests) {
    struct Case {
        std::int32_t val, flag;
        bool check, contains;
    };
    // The check wants every bit of the flag, contains is content with one. So 2 against 6 fails
    // the first and passes the second, and a flag of 0 does the reverse: no bit is missing, but
    // none is shared either.
    for (const Case& c : {Case{6, 2, true, true}, Case{2, 6, false, true}, Case{4, 2, false, false},
                          Case{-1, 0x40000000, true, true}, Case{0, 0, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.val << " " << c.flag);
        EXPECT_EQ(HelperUtilities::flagCheck(c.val, c.flag), c.check);
        EXPECT_EQ(HelperUtilities::flagContains(c.val, c.flag), c.contains);
    }
    // These two return the new value: 8 with 6 set is 14, and clearing 8 leaves 6. The global
    // versions below change their first argument in place.
    EXPECT_EQ(HelperUtilities::flagClear(HelperUtilities::flagSet(8, 6), 8), 6);
    EXPECT_TRUE(HelperUtilities::globalFlagCheck(static_cast<GLOBALTYPE_FLAG>(2 | 64), GLOBALTYPE_FLAG::Obstacle));
    EXPECT_FALSE(HelperUtilities::globalFlagCheck(GLOBALTYPE_FLAG::Skill, static_cast<GLOBALTYPE_FLAG>(2 | 64)));
    GLOBALTYPE_FLAG flags = GLOBALTYPE_FLAG::Nothing;
    HelperUtilities::globalFlagSet(flags, GLOBALTYPE_FLAG::Water);
    HelperUtilities::globalFlagSet(flags, GLOBALTYPE_FLAG::Enemy);
    HelperUtilities::globalFlagClear(flags, GLOBALTYPE_FLAG::Water);
    EXPECT_EQ(flags, GLOBALTYPE_FLAG::Enemy);

    // The wanted mechanics must all be among the accessory's.
    EXPECT_TRUE(HelperUtilities::accessoryMechanicCheck(AccessoryMechanicFlags::Glide, static_cast<AccessoryMechanicFlags>(6)));
    // The wanted mechanics come first, the other way round from flagCheck, and swapping the two
    // changes the answer.
    EXPECT_FALSE(HelperUtilities::accessoryMechanicCheck(static_cast<AccessoryMechanicFlags>(6), AccessoryMechanicFlags::Glide));
}

TEST(HelperUtilitiesTest, SiteRestrictions) {
    // No flags means no restriction, not that the site is shut out everywhere.
    EXPECT_TRUE(HelperUtilities::isSiteAvailable(Site::MiniScene_SweetTown, SiteFlags::None));
    EXPECT_FALSE(HelperUtilities::isSiteAvailable(Site::MiniScene_SweetTown, SiteFlags::MiniTown));
    EXPECT_TRUE(HelperUtilities::isSiteAvailable(Site::MiniScene_SweetTown, static_cast<SiteFlags>(2 | 4)));
    // Running up to COUNT takes in sites added later, so one that Any does not cover fails here.
    for (int s = 0; s < static_cast<int>(Site::COUNT); ++s)
        EXPECT_TRUE(HelperUtilities::isSiteAvailable(static_cast<Site>(s), SiteFlags::Any)) << s;
}

TEST(HelperUtilitiesTest, RealTimeWaitsAreSharedPerExactDuration) {
    // The wait comes back by reference and is kept under the exact float, without rounding: 1.0001
    // gets an entry of its own. Durations worked out at run time can therefore add many entries.
    const auto& one = HelperUtilities::WaitForSecondsRealTime(1.0f);
    EXPECT_EQ(&HelperUtilities::WaitForSecondsRealTime(1.0f), &one);
    const auto& other = HelperUtilities::WaitForSecondsRealTime(1.0001f);
    EXPECT_NE(&other, &one);
    EXPECT_FLOAT_EQ(other.seconds, 1.0001f);
}

TEST(HelperUtilitiesTest, EarlierLaneObjectNumbersAreReadByName) {
    testing_support::LogCapture log;
    struct Case {
        int before, after;
        bool error;
    };
    // The new numbers follow no fixed offset: 515 becomes 37 while 517 becomes 36. Current numbers
    // such as 35 and 300 pass through silently; unknown ones such as 9 also stay as they are, but
    // log one error each.
    for (const Case& c : {Case{35, 35, false}, Case{515, 37, false}, Case{517, 36, false}, Case{43, 39, false},
                          Case{300, 300, false}, Case{9, 9, true}, Case{501, 501, true}, Case{50, 50, true}}) {
        SCOPED_TRACE(c.before);
        log.Clear();
        auto value = static_cast<LaneObjectType>(c.before);
        HelperUtilities::EnumTypeOldToNew(value);
        EXPECT_EQ(static_cast<int>(value), c.after);
        EXPECT_EQ(log.Errors(), c.error ? 1 : 0) << log.All();
    }
}

class Adaptation : public ::testing::Test {
protected:
    // This runs even when an assertion ends the test early, so neither the screen size nor the
    // objects reach the next test.
    void TearDown() override {
        engine::Screen::ResetForTests();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
};

TEST_F(Adaptation, TabletShapesMatchHeightPhonesWidthOthersStay) {
    testing_support::LogCapture log;
    struct Case {
        int width, height;
        float match;
        bool unknown;
    };
    // The shape alone does not decide: 750 x 1334 and 1080 x 1920 differ by less than 0.001 in
    // their ratio, yet the first counts as a phone and the second as unknown.
    for (const Case& c : {Case{2048, 1536, 1, false}, Case{1668, 2388, 1, false}, Case{1170, 2532, 0, false},
                          Case{750, 1334, 0, false}, Case{1080, 1920, 0.5f, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        log.Clear();
        engine::Screen::SetSize(c.width, c.height, 0);
        auto* scaler = engine::SceneObject::Create("canvas")->AddComponent<engine::CanvasScaler>();
        // 0.5 is neither of the values the helper sets, so an unknown device shows as a scaler
        // left untouched.
        scaler->setMatchWidthOrHeight(0.5f);
        HelperUtilities::ScreenAdaptation(scaler);
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match);
        EXPECT_EQ(log.Has("This is an unknown device."), c.unknown);
    }
    EXPECT_TRUE(HelperUtilities::IsIPad(1620, 2160));
    // The same 3:4 shape as the size above, but not matched here; the wider IsBelongIpad takes it.
    EXPECT_FALSE(HelperUtilities::IsIPad(1536, 2048));
    EXPECT_TRUE(HelperUtilities::IsBelongIpad(1536, 2048));
    // Width comes first, and a phone size lying on its side is not matched.
    EXPECT_FALSE(HelperUtilities::IsIPhone(2532, 1170));
}

}  // namespace
