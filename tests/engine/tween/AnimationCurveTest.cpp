/*
 * Checks how animation curves are evaluated, edited, written to JSON and read back, first on
 * curves built in place and then on curves held as fields of a data asset. Keys are written as
 * time, value, in tangent, out tangent, and tangents left out count as flat. The last test goes
 * through content files and the AssetStore, whose state is shared by the whole process, so it
 * resets the store before and after use.
 */
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/tween/AnimationCurve.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace engine {
namespace {

// A segment uses the out tangent of its left key and the in tangent of its right key, which is why
// the middle key carries two different slopes. The keys' unequal spacing, 2 and then 1, makes a
// missing factor d show up in the results.
TEST(AnimationCurveTest, SegmentsAreCubicHermiteOverTheirKeysTangents) {
    // Keys (0, 0, out 2), (2, 1, in -1, out 0.5), (3, 3, in 4). With s the share of the segment and
    // d its length: v = h00 p0 + h10 d m0 + h01 p1 + h11 d m1.
    const AnimationCurve curve({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 1.0f, -1.0f, 0.5f}, {3.0f, 3.0f, 4.0f, 0.0f}});
    const std::pair<float, float> table[] = {
        // t = 0.5: s 0.25, h00 0.84375, h10 0.140625, h01 0.15625, h11 -0.046875
        //   0.140625 * 2 * 2 + 0.15625 * 1 + -0.046875 * 2 * -1 = 0.8125
        {0.5f, 0.8125f},
        // t = 1: s 0.5, h10 0.125, h01 0.5, h11 -0.125: 0.125 * 4 + 0.5 + 0.125 * 2 = 1.25
        {1.0f, 1.25f},
        // t = 2.5: s 0.5, d 1: 0.5 * 1 + 0.125 * 0.5 + 0.5 * 3 + -0.125 * 4 = 1.5625
        {2.5f, 1.5625f},
        {0.0f, 0.0f}, {2.0f, 1.0f}, {3.0f, 3.0f},  // keys hit exactly
        {-5.0f, 0.0f}, {10.0f, 3.0f},              // held outside
    };
    for (auto [t, expected] : table) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(curve.Evaluate(t), expected, 1e-6f);
    }
}

// The linear curve starts at time 1 and value 10 with slope (20 - 10) / (3 - 1) = 5, so 1.5 gives
// 10 + 0.5 * 5 = 12.5 and 2.6 gives 10 + 1.6 * 5 = 18. The offset start catches code that forgets
// to subtract the first key's time.
TEST(AnimationCurveTest, EaseInOutIsASmoothStepAndLinearIsStraight) {
    const AnimationCurve easeInOut = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(easeInOut.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3
    EXPECT_NEAR(easeInOut.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(easeInOut.Evaluate(0.75f), 0.84375f, 1e-6f);
    const AnimationCurve linear = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 12.5f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(2.6f), 18.0f, 1e-5f);
}

// A curve with no keys evaluates to 0, and a curve with one key gives that key's value at other
// times too.
TEST(AnimationCurveTest, DegenerateCurvesAndSteps) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(AnimationCurve({{1.0f, 4.0f}}).Evaluate(-3.0f), 4.0f);
    const float inf = std::numeric_limits<float>::infinity();
    // Infinite tangents mark a step: the left value holds until the right key's time is reached.
    // This needs its own branch in evaluation, since putting an infinity into the Hermite formula
    // would not give a finite value.
    const AnimationCurve stepped({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 2.0f, inf, 0.0f}});
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 2.0f);

    AnimationCurve curve;
    // AddKey returns the index at which the key landed. The key at time 0 goes in front of the one
    // at time 1, so it too gets index 0.
    EXPECT_EQ(curve.AddKey({1.0f, 1.0f}), 0);
    EXPECT_EQ(curve.AddKey({0.0f, 0.0f}), 0);
    EXPECT_EQ(curve.AddKey({1.0f, 5.0f}), -1);  // the time is taken
    EXPECT_EQ(curve.keys().size(), 2u);
    // The refused key must leave the existing one alone: the value at 1 is still 1, not 5.
    EXPECT_EQ(curve.Evaluate(1.0f), 1.0f);
}

// The keys are listed out of order and the second has no tangents. Getting 0.15625 at a quarter of
// the way proves both that the keys were sorted and that the missing out tangent was read as 0.
TEST(AnimationCurveTest, ReadsItsContentFormAndSortsKeys) {
    const auto json = nlohmann::json::parse(R"({"keys": [
        {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0},
        {"time": 0, "value": 0}
    ]})");
    std::string error;
    const auto curve = AnimationCurve::FromJson(json, &error);
    // An assertion rather than an expectation, because the lines below dereference the optional.
    ASSERT_TRUE(curve.has_value()) << error;
    ASSERT_EQ(curve->keys().size(), 2u);
    EXPECT_EQ(curve->keys().front().time, 0.0f);
    EXPECT_NEAR(curve->Evaluate(0.25f), 0.15625f, 1e-6f);
    const auto again = AnimationCurve::FromJson(curve->ToJson());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->Evaluate(0.3f), curve->Evaluate(0.3f));
}

// Each row pairs a malformed text with a fragment its error message must contain, including the
// index of the key at fault where there is one. The text "Infinity" is refused as a time although
// tangents accept it, and 1e39 is a valid JSON number but too large for a float.
TEST(AnimationCurveTest, MalformedContentIsRefusedWithAReason) {
    const std::pair<const char*, const char*> table[] = {
        {R"([1, 2])", "expected an object"},
        {R"({"key": []})", "\"keys\" is missing"},
        {R"({"keys": {}})", "not an array"},
        {R"({"keys": [5]})", "key 0 is not an object"},
        {R"({"keys": [{"time": 0, "value": 0}, {"value": 1}]})", "key 1 has no \"time\""},
        {R"({"keys": [{"time": 0}]})", "key 0 has no \"value\""},
        {R"({"keys": [{"time": "0", "value": 0}]})", "\"time\" is not a number"},
        {R"({"keys": [{"time": 0, "value": 0, "outTangent": null}]})", "\"outTangent\" is not a number"},
        {R"({"keys": [{"time": 0, "value": 1e39}]})", "\"value\" is out of range"},
        {R"({"keys": [{"time": 0, "value": 0, "inTangent": "Up"}]})", "\"inTangent\" is not a number"},
        {R"({"keys": [{"time": "Infinity", "value": 0}]})", "\"time\" is not a number"},
    };
    for (auto [text, reason] : table) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text), &error).has_value());
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

// JSON has no number for infinity, so step tangents are written as the texts "Infinity" and
// "-Infinity".
TEST(AnimationCurveTest, StepTangentsRoundTripAsText) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve stepped({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 2.0f, -inf, 0.0f}});
    const nlohmann::json json = stepped.ToJson();
    EXPECT_EQ(json["keys"][0]["outTangent"], "Infinity");
    EXPECT_EQ(json["keys"][1]["inTangent"], "-Infinity");
    // Dumping to text and parsing again makes the trip a real file would, which handing over the
    // json object directly would not test.
    const auto again = AnimationCurve::FromJson(nlohmann::json::parse(json.dump()));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->keys()[0].outTangent, inf);
    EXPECT_EQ(again->Evaluate(0.9f), 1.0f) << "still a step";
}

// Holds one curve and one list of curves, so that both kinds of field go through the asset reader.
class CurveHolder : public DataAsset {
public:
    AnimationCurve jump;
    std::vector<AnimationCurve> lanes;
};

// Values are compared with EXPECT_EQ because the point is that no precision is lost on the way.
// 1.0000001 reads as the very next float above 1, so a single lost bit would turn it into plain 1.
TEST(AnimationCurveTest, CurveFieldsOfContentReadExactlyAsAuthored) {
    Log::SetEchoToStderr(false);
    assettest::TempContent content({
        {"Tuning.asset", R"({"$type": "CurveHolder", "jump": {"keys": [
            {"time": 0, "value": 0, "outTangent": 4.1234567}, {"time": 0.5, "value": 1.0000001},
            {"time": 1, "value": 0, "inTangent": -4.1234567}]},
            "lanes": [{"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1, "inTangent": 2}]}]})"},
        {"Broken.asset", R"({"$type": "CurveHolder", "jump": {"keys": [{"time": 0}]}})"}});
    AssetStore::Reset();
    AssetStore::SetContentRoot(content.root());
    // The type and its fields have to be registered before Load, which finds them by the names in
    // the file.
    RegisterDataAsset<CurveHolder>("CurveHolder").Field("jump", &CurveHolder::jump).Field("lanes", &CurveHolder::lanes);

    std::string error;
    auto tuning = AssetStore::Load<CurveHolder>("Tuning.asset", &error);
    ASSERT_TRUE(tuning) << error;
    ASSERT_EQ(tuning->jump.keys().size(), 3u);
    EXPECT_EQ(tuning->jump.keys()[0].outTangent, 4.1234567f);
    EXPECT_EQ(tuning->jump.keys()[1].value, 1.0000001f);
    EXPECT_EQ(tuning->jump.keys()[2].inTangent, -4.1234567f);
    ASSERT_EQ(tuning->lanes.size(), 1u);
    EXPECT_EQ(tuning->lanes[0].keys()[1].inTangent, 2.0f);

    // A fault inside a nested curve fails the whole load, and the message has to name both the
    // file and the key so that the content can be found and corrected.
    EXPECT_EQ(AssetStore::Load<CurveHolder>("Broken.asset", &error), nullptr);
    EXPECT_NE(error.find("Broken.asset"), std::string::npos) << error;
    EXPECT_NE(error.find("key 0 has no \"value\""), std::string::npos) << error;
    AssetStore::Reset();
}

}  // namespace
}  // namespace engine
