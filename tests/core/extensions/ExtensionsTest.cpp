/*
 * Checks small helpers of several kinds: text for durations and amounts, strict number parsing,
 * list and JSON helpers, canvas group animations, transform resets and the look-up of entity
 * references. The first groups work on plain values, while the tests that need the engine share
 * the Scenes fixture under several alias names. That fixture fixes the frame time at 0.1 s, so a
 * tween moves by a known step each time a test runs a frame. Failure differs by helper, and the
 * tests pin it: parsing throws, for instance, while broken JSON is logged and gives no value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/extensions/CanvasGroupExtension.h"
#include "core/extensions/FloatExtension.h"
#include "core/extensions/IEnumerableExtension.h"
#include "core/extensions/IntExtension.h"
#include "core/extensions/ListExtension.h"
#include "core/extensions/ObjectExtension.h"
#include "core/extensions/RuntimeKit.h"
#include "core/extensions/StringExtension.h"
#include "core/extensions/TransformExtension.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/entity/ESContext.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using namespace Brivo;

TEST(DurationText, ShowsEachComponentOfTheRoundedDuration) {
    struct Case {
        float seconds;
        const char* m;
        const char* hm;
        const char* hms;
    };
    // Each text shows its own parts and drops the larger ones: 3725 s is 1 h 2 min 5 s, so the
    // first column reads 02:05 without the hour, and 25 hours read as 01:00 without the day.
    // Seconds are cut, not rounded, so 59.9 shows 59; only a value as close as 59.9996 is first
    // rounded up to 60.
    for (const Case& c : {Case{59.9f, "00:59", "00:00", "00:00:59"}, Case{3600, "00:00", "01:00", "01:00:00"},
                          Case{3725, "02:05", "01:02", "01:02:05"}, Case{25 * 3600, "00:00", "01:00", "01:00:00"},
                          Case{59.9996f, "01:00", "00:01", "00:01:00"}, Case{0, "00:00", "00:00", "00:00:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FloatExtension::SecToTimeMString(c.seconds), c.m);
        EXPECT_EQ(FloatExtension::SecToTimeHMString(c.seconds), c.hm);
        EXPECT_EQ(FloatExtension::SecToTimeHmsString(c.seconds), c.hms);
    }
    // Not a number gives the zero text.
    EXPECT_EQ(FloatExtension::SecToTimeMString(std::nanf("")), "00:00");
}

TEST(DurationText, ChestTimerRoundsMinutesUp) {
    // Below 60 s the text is always "< 1m", even at 59.99. From there a started minute counts in
    // full: 61 / 60 is just over 1 and shows 2 m, and hours are not split off.
    for (auto [seconds, text] : {std::pair{59.99f, "< 1m"}, {0.0f, "< 1m"}, {60.0f, "1 m"}, {61.0f, "2 m"},
                                 {3600.0f, "60 m"}}) {
        EXPECT_EQ(FloatExtension::SecToHomeChestTimeString(seconds), text) << seconds;
    }
}

TEST(CurrencyText, GroupsOfThreeDigits) {
    // The sign takes no part in the grouping, so -1234 gives "-1,234". The lowest integer is
    // included because its positive counterpart does not fit in an int; it is written as a
    // subtraction for the same reason.
    for (auto [amount, text] : {std::pair{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234, "1,234"},
                                {1000000, "1,000,000"}, {1002003, "1,002,003"}, {-5, "-5"}, {-1234, "-1,234"},
                                {2147483647, "2,147,483,647"}, {-2147483647 - 1, "-2,147,483,648"}}) {
        EXPECT_EQ(IntExtension::ToCurrencyString(amount), text) << amount;
    }
}

TEST(TextParsing, InvariantNumbersOrAClearFailure) {
    EXPECT_EQ(StringExtension::ParseToIntValue(" 42 "), 42);
    EXPECT_EQ(StringExtension::ParseToIntValue("-7"), -7);
    EXPECT_FLOAT_EQ(StringExtension::ParseToFloatValue("2.5"), 2.5f);
    // The whole text must be a number: trailing letters, a decimal comma and a value too large for
    // an int are all refused, although blanks around the number are accepted.
    for (const char* bad : {"", "abc", "4x", "2,5", "99999999999"})
        EXPECT_THROW(StringExtension::ParseToIntValue(bad), std::invalid_argument) << bad;
    // Text that a C parser would read as nan or infinity is refused too, and so is 1e99, which is
    // beyond the range of a float.
    for (const char* bad : {"", "2,5", "nan", "inf", "1e99"})
        EXPECT_THROW(StringExtension::ParseToFloatValue(bad), std::invalid_argument) << bad;
    EXPECT_TRUE(StringExtension::ParseToBoolValue("1"));
    // Unlike the number parsers this one does not throw: text other than exactly "1" simply counts
    // as false here.
    EXPECT_FALSE(StringExtension::ParseToBoolValue("true"));
    EXPECT_FALSE(StringExtension::ParseToBoolValue("01"));
}

TEST(Collections, SplitsInOrderAndPicksOnlyFromWhatIsThere) {
    const std::vector<int> items{1, 2, 3, 4, 5};
    // The last group takes what is left, here a single 5. A group size of 0 gives no groups at
    // all.
    EXPECT_EQ(ListExtension::SplitToGroup(items, 2), (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
    EXPECT_TRUE(ListExtension::SplitToGroup(items, 0).empty());
    const std::vector<int> empty;
    // RandomOne needs at least one item and throws otherwise; RandomOneOrDefault takes a pointer
    // and answers an empty or null list with no value.
    EXPECT_THROW(ListExtension::RandomOne(empty), std::out_of_range);
    EXPECT_FALSE(ListExtension::RandomOneOrDefault(&empty).has_value());
    EXPECT_FALSE(ListExtension::RandomOneOrDefault<int>(nullptr).has_value());
    // The pick is random, so only its range can be checked, over several draws.
    for (int i = 0; i < 20; ++i) {
        const int picked = ListExtension::RandomOne(items);
        EXPECT_GE(picked, 1);
        EXPECT_LE(picked, 5);
    }
    auto queue = IEnumerableExtension::ToQueue(items);
    EXPECT_EQ(queue.front(), 1);
    EXPECT_EQ(IEnumerableExtension::ToHashSet(std::vector<int>{3, 3, 4}).size(), 2u);
}

// The macro writes the JSON conversions from the field names, so renaming a field changes its key
// in the text.
struct Reward {
    int amount = 0;
    std::string name;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Reward, amount, name)
};

TEST(Json, RoundTripsAndRejectsBrokenTextWithoutThrowing) {
    testing_support::LogCapture log;
    const std::string text = ObjectExtension::ToJSON(Reward{5, "coins"});
    auto back = ObjectExtension::FromJSON<Reward>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->amount, 5);
    EXPECT_EQ(back->name, "coins");
    // Empty text counts as having no data: the result is empty, but no error is logged.
    EXPECT_FALSE(ObjectExtension::FromJSON<Reward>("").has_value());
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_FALSE(ObjectExtension::FromJSON<Reward>("{\"amount\": ").has_value());
    EXPECT_FALSE(ObjectExtension::FromJSON<Reward>("{\"amount\": \"five\"}").has_value());
    // One error each for the cut-off text and for the string where a number belongs.
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_TRUE(log.Has("FromJSON failed")) << log.All();
}

// Clears scenes and pending destructions after each test. The fixed frame time is shared by the
// whole process, so TearDown has to set it back to 0 for the tests that follow.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(0.1);
    }
    void TearDown() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::Loop::SetFixedFrameTime(0);
    }
};

using PopUp = Scenes;

TEST_F(PopUp, ScaleOvershootsThenSettlesWhileTheGroupFadesIn) {
    auto* group = engine::SceneObject::Create("panel")->AddComponent<engine::CanvasGroup>();
    // Rays are switched off first, so the check after the loop shows that no step before the end
    // switches them on, even though alpha is full from 0.4.
    CanvasGroupExtension::SetValid(group, false);
    struct Case {
        float v, scale, alpha;
    };
    // Alpha rises evenly and is full at 0.4 of the animation: 0.25 / 0.4 = 0.625 and 0.325 / 0.4 =
    // 0.8125.
    for (const Case& c : {Case{0, 0.8f, 0}, Case{0.2499f, 1.1f, 0.6248f}, Case{0.25f, 1.0f, 0.625f},
                          Case{0.325f, 1.05f, 0.8125f}, Case{0.4f, 1.0f, 1.0f}, Case{0.7f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.v);
        CanvasGroupExtension::ApplyPopUp(group, c.v);
        EXPECT_NEAR(group->transform()->localScale().x, c.scale, 1e-3);
        EXPECT_NEAR(group->alpha(), c.alpha, 1e-3);
    }
    // Rays stay let through until the end of the animation.
    EXPECT_FALSE(group->blocksRaycasts());
    CanvasGroupExtension::ApplyPopUp(group, 1);
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_EQ(group->alpha(), 1);
}

TEST_F(PopUp, TheTweenHidesFirstEndsValidAndSurvivesItsGroupsDestruction) {
    engine::SceneObject* object = engine::SceneObject::Create("panel");
    auto* group = object->AddComponent<engine::CanvasGroup>();
    // The starting state is set by the call itself, before a frame has run, so the panel cannot
    // flash up at full size.
    CanvasGroupExtension::TweenScalePopUpAppear(group, 0.5f);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_EQ(group->transform()->localScale().x, 0.8f);
    // Six frames of 0.1 s make 0.6 s, enough to pass the end of the 0.5 s tween.
    for (int i = 0; i < 6; ++i) engine::Loop::RunFrame();
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_EQ(group->transform()->localScale().x, 1.0f);

    CanvasGroupExtension::TweenBigToSmallAppear(group, 1.5f, 0.5f);
    EXPECT_EQ(group->transform()->localScale().x, 1.5f);
    engine::Loop::RunFrame();
    const float scale = group->transform()->localScale().x;
    EXPECT_LT(scale, 1.5f);
    EXPECT_GT(scale, 1.0f);
    // Alpha follows the share of the shrinking already done, from 1.5 down to 1: a scale of 1.4
    // would give 0.1 / 0.5 = 0.2. Working from the measured scale keeps the check free of the
    // easing curve.
    EXPECT_NEAR(group->alpha(), (1.5f - scale) / 0.5f, 1e-4);
    engine::SceneObject::Destroy(object);
    for (int i = 0; i < 6; ++i) engine::Loop::RunFrame();  // steps of a gone group touch nothing
}

using Transforms = Scenes;

TEST_F(Transforms, ResetAndParking) {
    engine::Transform* t = engine::SceneObject::Create("thing")->transform();
    t->setLocalPosition({1, 2, 3});
    t->setLocalScale({2, 2, 2});
    // A quarter turn makes w about 0.707, so the check for 1 below fails if the rotation is not
    // reset.
    t->setLocalEulerAngles({0, 90, 0});
    TransformExtension::ResetParams(t);
    EXPECT_EQ(t->localPosition(), glm::vec3(0));
    EXPECT_EQ(t->localScale(), glm::vec3(1));
    EXPECT_NEAR(t->localRotation().w, 1, 1e-6);
    // Parks the object at 10000 on each axis, in world space.
    TransformExtension::MoveFaraway(t);
    EXPECT_EQ(t->position(), glm::vec3(10000));
}

// A minimal entity that keeps the operation handle it is given, so the test can release its
// registration later.
class Blackboard : public MorvaneEntitySystem::IEntity {
public:
    void SetEntityOperation(MorvaneEntitySystem::EntityOperationHandle operation) override { handle = operation; }
    MorvaneEntitySystem::EntityOperationHandle handle;
};

using EntityRef = Scenes;

TEST_F(EntityRef, SearchesTheRegistryOnlyWhileTheReferenceIsEmpty) {
    Blackboard registered;
    MorvaneEntitySystem::ESContext::GenerateEntity(&registered);
    Blackboard* ref = nullptr;
    // An empty reference is filled by a search of the registry for an entity of its type.
    EXPECT_EQ(RuntimeKit::GetEntityRef(ref), &registered);
    Blackboard mine;
    Blackboard* filled = &mine;
    // This entity was never registered, so getting it back shows that a filled reference is
    // returned without a search.
    EXPECT_EQ(RuntimeKit::GetEntityRef(filled), &mine);
    // The registry was given the address of a local object, so the entry must be released before
    // that object goes out of scope.
    registered.handle.Release();
}

}  // namespace
