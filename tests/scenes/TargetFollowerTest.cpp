// The running dolly per axis policy, on 0.1 s frames, and the simple follower.
#include <string>

#include "core/cameras/SimpleTargetFollower.h"
#include "core/cameras/TargetFollower.h"
#include "tests/scenes/ScenesTestSupport.h"

namespace {

using Brivo::TargetFollower;
using Axis = Brivo::TargetFollower::Axis;

// Starts with the target at the origin and the dolly at (0, 1, -2). The expected values below
// follow from this difference, so moving either start position changes them.
class Dolly : public scenestest::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        target = engine::SceneObject::Create("Character")->transform();
        auto* o = engine::SceneObject::Create("RunningCameraDolly");
        o->transform()->setPosition({0, 1, -2});
        dolly = o->AddComponent<TargetFollower>();
    }
    glm::vec3 At() const { return dolly->transform()->position(); }

    engine::Transform* target = nullptr;
    TargetFollower* dolly = nullptr;
};

// On x the step is 10 m/s * 0.1 s = 1 per frame: 1, 2, then 2.5, because the last step stops at
// the target. On z the dolly was 2 behind at attachment, so a target at 10 puts it at 10 - 2 = 8
// from the first frame. On y it keeps its own height of 1 although the target rises to 4.
TEST_F(Dolly, EachAxisFollowsByItsOwnPolicy) {
    // x: smooth at 10 m/s, no offset; y: off; z: instant, keeping the distance of the attachment.
    dolly->Settings.X = {Axis::UpdateStyle::Smooth, Axis::UpdateInterval::Automatic, Axis::OffsetType::NoOffset};
    dolly->Settings.X.Smoothening = 10.0f;
    dolly->Settings.Y.AxisStyle = Axis::UpdateStyle::Off;
    dolly->Settings.Z = {Axis::UpdateStyle::Instant, Axis::UpdateInterval::Automatic, Axis::OffsetType::Automatic};
    // The target is attached while it still stands at the origin, because the automatic offset is
    // taken from the distance at this moment. Attaching after the move to z 10 would give an
    // offset of -12 instead of -2.
    dolly->SetTarget(target);
    target->setPosition({2.5f, 4, 10});
    const float expectedX[] = {1, 2, 2.5f, 2.5f};
    for (std::size_t f = 0; f < std::size(expectedX); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        Frames(1);
        EXPECT_NEAR(At().x, expectedX[f], 1e-4f) << "constant speed, no overshoot";
        EXPECT_FLOAT_EQ(At().y, 1.0f);
        EXPECT_FLOAT_EQ(At().z, 8.0f);
    }
    // A move of 0.0005 is too small to be taken over, so the stored target value stays at exactly
    // 2.5.
    target->setPosition({2.5005f, 4, 10});
    Frames(1);
    EXPECT_FLOAT_EQ(dolly->Settings.X.targetValue, 2.5f) << "moves within the dead zone are ignored";
}

// Fixed adds the offset: -2 + 0.5 = -1.5. Centered ignores how far out the target is and uses just
// its side: -2 gives -0.5, 3 gives 0.5, and 0.0005 counts as the middle and gives 0. The center
// value follows the same pattern with 0.25.
TEST_F(Dolly, OffsetsShapeTheTargetAndTheLookDirection) {
    struct Case {
        Axis::OffsetType offset;
        float target;
        float value;
        float center;
    };
    const Case cases[] = {
        {Axis::OffsetType::NoOffset, -2, -2, 0},     {Axis::OffsetType::Fixed, -2, -1.5f, 0.25f},
        {Axis::OffsetType::Centered, -2, -0.5f, -0.25f}, {Axis::OffsetType::Centered, 0.0005f, 0, 0},
        {Axis::OffsetType::Centered, 3, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(static_cast<int>(c.offset)) + " at " + std::to_string(c.target));
        Axis a;
        a.Offset = c.offset;
        a.OffsetValue = 0.5f;
        a.CenterOffsetValue = 0.25f;
        a.targetValue = c.target;
        EXPECT_FLOAT_EQ(a.TargetValue(), c.value);
        EXPECT_FLOAT_EQ(a.CenterValue(), c.center);
    }
}

// Automatic and Manual axes ignore TriggerY even with the immediate flag: the target value stays
// at the 0 read from the target, and the current value stays at the dolly's own height of 1.
TEST_F(Dolly, TriggerYMovesOnlyATriggeredAxis) {
    for (Axis::UpdateInterval interval : {Axis::UpdateInterval::Automatic, Axis::UpdateInterval::Manual}) {
        SCOPED_TRACE("interval " + std::to_string(static_cast<int>(interval)));
        dolly->Settings.Y = {Axis::UpdateStyle::Instant, interval, Axis::OffsetType::NoOffset};
        dolly->SetTarget(target);
        dolly->TriggerY(5, true);
        EXPECT_FLOAT_EQ(dolly->Settings.Y.targetValue, 0.0f);
        EXPECT_FLOAT_EQ(dolly->Settings.Y.CurrentValue, 1.0f);
    }

    dolly->Settings.Y = {Axis::UpdateStyle::Smooth, Axis::UpdateInterval::Triggered, Axis::OffsetType::NoOffset};
    dolly->Settings.Y.Smoothening = 5.0f;
    // The target is at the dolly's height when attached, so any later movement on y must come from
    // a trigger and not from the attachment.
    target->setPosition({0, 1, 0});
    dolly->SetTarget(target);
    target->setPosition({0, 3, 0});
    Frames(2);
    EXPECT_FLOAT_EQ(At().y, 1.0f) << "a triggered axis waits to be told";
    // Smoothing at 5 m/s moves 0.5 per 0.1 s frame, so one frame after the trigger takes the
    // height from 1 to 1.5, on its way to 2.
    dolly->TriggerY(2, false);
    Frames(1);
    EXPECT_NEAR(At().y, 1.5f, 1e-5f) << "without immediate the style moves it";
    // With the immediate flag the value jumps at the call, with no frame in between and no
    // smoothing.
    dolly->TriggerY(-1, true);
    EXPECT_FLOAT_EQ(dolly->Settings.Y.CurrentValue, -1.0f);
    dolly->TriggerAll(true);
    EXPECT_FLOAT_EQ(dolly->Settings.Y.CurrentValue, 3.0f) << "the target's own height";
}

// TriggerAll before any SetTarget must not move the dolly or fail. The simple follower then shows
// the opposite case: with a target it copies x and z, and with FollowY off it keeps its own height
// of 0.01.
TEST_F(Dolly, WithoutATargetNothingMoves) {
    dolly->TriggerAll(true);
    target->setPosition({5, 5, 5});
    Frames(2);
    EXPECT_EQ(At(), glm::vec3(0, 1, -2));

    auto* follower = engine::SceneObject::Create("Shadow")->AddComponent<Brivo::SimpleTargetFollower>();
    follower->transform()->setPosition({0, 0.01f, 0});
    follower->FollowY = false;
    follower->Target = target;
    Frames(1);
    EXPECT_EQ(follower->transform()->position(), glm::vec3(5, 0.01f, 5));
}

}  // namespace
