/*
 * Checks the easing functions in three ways: exact end points for every curve, hand-worked values
 * in between, and the integer numbering that stored content relies on. The tests are independent
 * of each other and need no set-up, since easing is a pure function of curve and time.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// The ends are compared exactly because some usual formulas miss them: 2^(10(t - 1)) gives 2^-10,
// not 0, at t = 0. Inputs outside 0..1 must give the same end values. The dereference relies on
// each index below kEaseCount having a curve.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactlyAndClampsItsInput) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = *EaseFromIndex(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 2.0f), 1.0f);
    }
}

struct KnownValue {
    Ease ease;
    float t;
    float expected;
};

// Many rows can be checked against each other. Out mirrors In, so InBack at 0.5 gives 0.25 *
// (2.70158 * 0.5 - 1.70158) = -0.0876975 and OutBack gives 1 + 0.0876975. InOutCubic at 0.25 is
// half of InCubic at 0.5, 0.125 / 2 = 0.0625, but Back and Elastic do not follow that rule because
// their InOut forms use other constants.
TEST(EaseTest, CurvesMatchTheirKnownValues) {
    // Worked out by hand from the usual formulas (Back overshoot 1.70158, Elastic period 1/3 and
    // 0.45 for InOut, Bounce 7.5625 / 2.75).
    const KnownValue table[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InQuint, 0.5f, 0.03125f},    {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.75f, 0.984375f},
        {Ease::InCirc, 0.5f, 0.13397460f},  {Ease::OutCirc, 0.5f, 0.86602540f},  {Ease::InOutCirc, 0.25f, 0.06698730f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.25f, -0.09968184f},
        {Ease::InOutBack, 0.75f, 1.09968184f},
        {Ease::OutBounce, 0.2f, 0.3025f},   {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutElastic, 0.25f, 0.01196944f},
        {Ease::InOutElastic, 0.75f, 0.98803056f},
    };
    for (const KnownValue& row : table) {
        SCOPED_TRACE(std::string(EaseName(row.ease)) + " at " + std::to_string(row.t));
        EXPECT_NEAR(EaseValue(row.ease, row.t), row.expected, 1e-6f);
    }
}

// Indices are saved as plain numbers, so reordering the enum would silently change the easing of
// existing content. The pinned rows show the layout: In, Out and InOut curves start at 1, 11 and
// 21 in the same order, which puts Quad at 7, 17 and 27.
TEST(EaseTest, NumberingIsTheStoredOne) {
    const std::pair<int, const char*> pinned[] = {
        {0, "Linear"},     {1, "InBack"},     {2, "InBounce"},   {7, "InQuad"},     {10, "InSine"},
        {11, "OutBack"},   {12, "OutBounce"}, {14, "OutCubic"},  {17, "OutQuad"},   {20, "OutSine"},
        {21, "InOutBack"}, {24, "InOutCubic"}, {27, "InOutQuad"}, {30, "InOutSine"},
    };
    for (auto [index, name] : pinned) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(EaseFromIndex(index).has_value());
        EXPECT_EQ(EaseName(*EaseFromIndex(index)), name);
    }
    // -1 and 31 are the nearest indices on either side of the valid range 0..30.
    EXPECT_FALSE(EaseFromIndex(-1).has_value());
    EXPECT_FALSE(EaseFromIndex(31).has_value());
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
