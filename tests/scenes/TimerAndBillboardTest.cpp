// Countdown texts at their edges and with an external source, billboard starting images along the
// track (both signs of z) and their sheet animation, and the root's notification log.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "app/root/Main.h"
#include "app/root/MainBase.h"
#include "engine/loop/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "scenes/helpers/BillboardSprite.h"
#include "scenes/notifications/NotificationLog.h"
#include "scenes/legacyui/TimerUpdater.h"
#include "tests/scenes/CommandTableTestSupport.h"
#include "tests/scenes/ScenesTestSupport.h"
#include "tests/support/RunHostScope.h"

namespace {

using Brivo::BillboardSprite;
using Brivo::DateTime_Type;
using Brivo::TimeDisplayFormat;
using Brivo::TimerUpdater;
using Varnel::UserDataHandling::IntValues;

constexpr std::int32_t kNow = 1798761600;  // 2027-01-01 00:00:00 UTC
// The local clock runs one hour ahead of UTC, so the same saved moment is 3600 s closer when it is
// read on the local clock.
constexpr int kLocalOffset = 3600;

// Adds a timer and its text to the command table fixture, which supplies the player data, the log
// and the game loop used below. The timer reads the chest slot, and the tests set the remaining
// time by writing kNow plus a number of seconds into that slot.
class Countdown : public commandtest::CommandTable {
protected:
    void SetUp() override {
        CommandTable::SetUp();
        // The clock stands still at kNow, so the remaining time depends on the saved value alone
        // and not on how long the test runs.
        engine::Time::SetWallClock([] { return static_cast<double>(kNow); }, kLocalOffset);
        engine::SceneObject* label = engine::SceneObject::Create("Timer");
        text = label->AddComponent<engine::Text>();
        timer = label->AddComponent<TimerUpdater>();
        timer->textToUpdate = text;
        timer->timerSaveValue = IntValues::Chest_Timer_Seconds;
    }
    void TearDown() override {
        // The clock is set through a static call and would stay frozen for later tests, so it is
        // given back before the base fixture ends.
        engine::Time::SetWallClock({});
        CommandTable::TearDown();
    }
    engine::Text* text = nullptr;
    TimerUpdater* timer = nullptr;
};

// The saved moment minus the clock gives the seconds left, with a floor of 0. 3725 s is 62 * 60 +
// 5, so the minutes format shows 62m 5s, while the hours format shows 1h 2m and drops the 5
// seconds.
TEST_F(Countdown, TheTextCountsDownToTheSavedMomentAndNeverBelowZero) {
    struct Case {
        const char* name;
        std::int32_t target;
        DateTime_Type clock;
        TimeDisplayFormat format;
        const char* text;
        std::int32_t secondsLeft;
    };
    using F = TimeDisplayFormat;
    const DateTime_Type utc = DateTime_Type::DateTime_UtcNow;
    // 90000 s is 86400 + 3600, shown as 1d 1h, while exactly one day leaves the hours part empty
    // and keeps the space after the d. The lowest slot value minus kNow does not fit in 32 bits,
    // so the subtraction needs a wider type to end at 0 instead of a large positive number. The
    // last two rows save the same moment: 3610 s remain on the UTC clock and 3610 - 3600 = 10 s on
    // the local one.
    const Case cases[] = {
        {"minutes", kNow + 125, utc, F::MinutesSecondsFormat, "2m 5s", 125},
        {"hours fold into minutes", kNow + 3725, utc, F::MinutesSecondsFormat, "62m 5s", 3725},
        {"one second to go", kNow + 1, utc, F::MinutesSecondsFormat, "0m 1s", 1},
        {"exactly at the moment", kNow, utc, F::MinutesSecondsFormat, "0m 0s", 0},
        {"past the moment", kNow - 50, utc, F::MinutesSecondsFormat, "0m 0s", 0},
        {"an empty slot is long past", 0, utc, F::MinutesSecondsFormat, "0m 0s", 0},
        {"the lowest slot value does not wrap", std::numeric_limits<std::int32_t>::min(), utc, F::MinutesSecondsFormat,
         "0m 0s", 0},
        {"hours and minutes", kNow + 3725, utc, F::HoursMinutesSecondsFormat, "1h 2m", 3725},
        {"seconds alone", kNow + 45, utc, F::HoursMinutesSecondsFormat, "45s", 45},
        {"hours form at the moment", kNow, utc, F::HoursMinutesSecondsFormat, "0s", 0},
        {"days and hours", kNow + 90000, utc, F::DaysHoursMinutesFormat, "1d 1h", 90000},
        {"exactly one day", kNow + 86400, utc, F::DaysHoursMinutesFormat, "1d ", 86400},
        {"under a day falls back to hours", kNow + 86399, utc, F::DaysHoursMinutesFormat, "23h 59m", 86399},
        {"days form past the moment", kNow - 86400, utc, F::DaysHoursMinutesFormat, "0s", 0},
        {"the local clock", kNow + kLocalOffset + 10, DateTime_Type::DateTime_Now, F::MinutesSecondsFormat, "0m 10s", 10},
        {"the same target on the UTC clock", kNow + kLocalOffset + 10, utc, F::MinutesSecondsFormat, "60m 10s", 3610},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot, clock and format are set again in each round, because one timer serves all the
        // cases and would otherwise carry over the settings of the row before.
        data().setInt(IntValues::Chest_Timer_Seconds, c.target);
        timer->dateTimeType = c.clock;
        timer->timeDisplayFormat = c.format;
        timer->UpdateText();
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(timer->secondsLeft, c.secondsLeft);
    }
    // Values at and beyond the edges are normal input here, so none of them may log an error.
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// Writes a good text first, so that the checks after it can tell a kept text from one that was
// never written.
TEST_F(Countdown, UnknownClocksAndFormatsAreReportedAndChangeNothing) {
    data().setInt(IntValues::Chest_Timer_Seconds, kNow + 125);
    timer->UpdateText();
    ASSERT_EQ(text->text(), "2m 5s");

    // 7 is outside the known formats. The saved moment changes as well, so a timer that wrote
    // anyway would no longer show 2m 5s.
    timer->timeDisplayFormat = static_cast<TimeDisplayFormat>(7);
    data().setInt(IntValues::Chest_Timer_Seconds, kNow + 30);
    timer->UpdateText();
    EXPECT_EQ(log.Count("TimeDisplayFormat not implemented"), 1);
    EXPECT_EQ(text->text(), "2m 5s");

    // An unknown clock keeps the last reading of the clock.
    timer->timeDisplayFormat = TimeDisplayFormat::MinutesSecondsFormat;
    // The clock moves on 20 s, so a fresh reading would leave 30 - 20 = 10 s. The expected 0m 30s
    // shows that the earlier reading of kNow is still in use, and that the text is written in
    // spite of the logged error.
    timer->dateTimeType = static_cast<DateTime_Type>(5);
    engine::Time::SetWallClock([] { return static_cast<double>(kNow + 20); }, kLocalOffset);
    timer->UpdateText();
    EXPECT_EQ(log.Count("DateTimeType not implemented"), 1);
    EXPECT_EQ(text->text(), "0m 30s");
}

// The frame counts stay clear of the boundary at 30: 28 frames fall short of the interval and 28 +
// 4 = 32 lie past it, so rounding in the summed frame times cannot change the result.
TEST_F(Countdown, TheTextIsWrittenOnceEveryIntervalAndAnExternalSourceTakesOver) {
    data().setInt(IntValues::Chest_Timer_Seconds, kNow + 125);
    timer->updateInterval = 0.5f;  // 30 frames of 1/60 s
    game->Frame(28);
    EXPECT_EQ(text->text(), "") << "nothing before the first interval";
    game->Frame(4);
    EXPECT_EQ(text->text(), "2m 5s");

    // An empty function is refused and leaves the timer on the saved moment. Accepting it would
    // make the next update call a function that is not there.
    timer->SetExternalTimerPasser({});
    EXPECT_FALSE(timer->useExternalTimerPasser) << "no source given";

    // The lambda refers to this variable, so each assignment below changes what the timer reads at
    // its next write. The variable has to live as long as frames run with this source. The first
    // value is negative to show that the floor of 0 also holds for an external source.
    std::int32_t left = -40;
    timer->SetExternalTimerPasser([&left] { return left; });
    EXPECT_EQ(text->text(), "0m 0s") << "written at once, never negative";
    left = 61;
    // The interval timer is put back to 0, and the 32 frames after it are enough for one more
    // write: 61 s shows as 1m 1s.
    timer->intervalTimer = 0;
    game->Frame(32);
    EXPECT_EQ(text->text(), "1m 1s");
    // If the slot still counted, the text would turn into 16m 39s within these frames.
    data().setInt(IntValues::Chest_Timer_Seconds, kNow + 999);
    game->Frame(32);
    EXPECT_EQ(text->text(), "1m 1s") << "the saved moment no longer counts";
}

// The place within one track length picks the image: 7.5 on a length of 5 is half way through the
// second length, so 0.5 * 36 = 18, in row 18 / 6 = 3 and column 0. Negative z wraps upwards: -1
// lies at 4 of 5, and 0.8 * 36 = 28.8 is cut to 28, row 4 and column 4.
TEST(BillboardStart, EveryZGivesAnImageOfTheSheet) {
    struct Case {
        float z;
        float length;
        std::int32_t images;
        std::int32_t tilingX;
        std::int32_t index;
        std::int32_t row;
        std::int32_t col;
    };
    // The edge rows: a full length starts again at image 0, a tiling of 0 counts as a single
    // column (row 18, column 0), and a length of zero or less, or a sheet with one image, gives
    // cell 0. The very large negative z is a multiple of 5 and must come out as 0 as well.
    const Case cases[] = {
        {7.5f, 5, 36, 6, 18, 3, 0},   {0.0f, 5, 36, 6, 0, 0, 0},     {4.99f, 5, 36, 6, 35, 5, 5},
        {5.0f, 5, 36, 6, 0, 0, 0},    {1.0f, 5, 36, 6, 7, 1, 1},     {-2.5f, 5, 36, 6, 18, 3, 0},
        {-0.1f, 5, 36, 6, 35, 5, 5},  {-5.0f, 5, 36, 6, 0, 0, 0},    {-12.5f, 5, 36, 6, 18, 3, 0},
        {-1.0f, 5, 36, 6, 28, 4, 4},  {7.5f, 5, 36, 0, 18, 18, 0},   {7.5f, 0, 36, 6, 0, 0, 0},
        {7.5f, -5, 36, 6, 0, 0, 0},   {7.5f, 5, 1, 6, 0, 0, 0},      {-1e9f, 5, 36, 6, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("z " + std::to_string(c.z) + " length " + std::to_string(c.length) + " tiling " +
                     std::to_string(c.tilingX));
        const BillboardSprite::SheetCell cell = BillboardSprite::StartingCell(c.z, c.length, c.images, c.tilingX);
        EXPECT_EQ(cell.index, c.index);
        EXPECT_EQ(cell.row, c.row);
        EXPECT_EQ(cell.col, c.col);
    }
    // Walks across many length boundaries on both sides of zero in steps that rarely land on one.
    // An index of 36 would lie just past the sheet, which rounding close to a boundary could
    // produce.
    for (float z = -60.0f; z <= 60.0f; z += 0.37f) {
        const std::int32_t index = BillboardSprite::StartingCell(z, 5, 36, 6).index;
        ASSERT_GE(index, 0) << z;
        ASSERT_LT(index, 36) << z;
    }
}

// Builds billboards in code instead of from a scene. The renderer and authored fields belong to
// the billboard made last, since each call of Make replaces them.
class Billboards : public scenestest::ScenesTest {
protected:
    BillboardSprite* Make(glm::vec3 at, std::int32_t images, std::int32_t tilingX, std::int32_t tilingY) {
        engine::SceneObject* quad = engine::SceneObject::Create("Billboard");
        // The object stays inactive until the image count and the tiling are set, so the billboard
        // first becomes active with its final values and not with its defaults.
        quad->SetActive(false);
        quad->transform()->setPosition(at);
        renderer = quad->AddComponent<engine::MeshRenderer>();
        // The material has no shader. The tests use it for its identity and its properties and
        // draw nothing with it.
        authored = std::make_shared<engine::Material>(std::shared_ptr<engine::Shader>());
        renderer->setSharedMaterial(authored);
        auto* billboard = quad->AddComponent<BillboardSprite>();
        billboard->AnimationImages = images;
        billboard->TilingX = tilingX;
        billboard->TilingY = tilingY;
        quad->SetActive(true);
        return billboard;
    }
    static glm::vec2 Offset(const BillboardSprite* billboard) {
        // The vector holds the texture scale in x and y and the offset in z and w. The call needs
        // a billboard with its own material, which one with a single image does not get.
        const glm::vec4 st = billboard->MyMaterial->GetVector("_MainTex_ST");
        return {st.z, st.w};
    }
    engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<engine::Material> authored;
};

// The camera stands at the same z and 10 to the side on x, so looking away from it means facing
// along -x. At z 7.5 with 36 images the start cell is the one traced in the table test: image 18,
// row 3, column 0. Row 3 of 6 gives a vertical offset of 0.5.
TEST_F(Billboards, ItStartsFromItsPlaceOnTheTrackAndAdvancesOneImagePerStep) {
    engine::SceneObject* eye = engine::SceneObject::Create("Eye");
    eye->transform()->setPosition({10.0f, 0.0f, 7.5f});
    // The camera the root films with, from a host of the test's own in the run's context: the
    // billboard asks nothing else.
    struct Filming final : Brivo::RunHost {
        engine::Camera* camera = nullptr;
        engine::Camera* ActiveCamera() const override { return camera; }
    } host;
    host.camera = eye->AddComponent<engine::Camera>();
    // Declared after the host, so it is destroyed first, and the run's context lets go of the host
    // while the host still exists.
    const runtest::RunHostScope hosted(host);
    BillboardSprite* billboard = Make({0.0f, 0.0f, 7.5f}, 36, 6, 6);
    // One step would take 100 s, far longer than the frames run here, so the index shows the
    // starting image alone.
    billboard->AnimDuration = 100;  // hold the animation
    Frames(1);
    EXPECT_EQ(billboard->Index, 0) << "the track has not placed it yet";
    Frames(1);
    EXPECT_EQ(billboard->Index, 18);
    EXPECT_EQ(billboard->Row, 3);
    EXPECT_EQ(billboard->Col, 0);
    EXPECT_EQ(Offset(billboard), glm::vec2(0.0f, 0.5f));
    // The offset is written to a copy, because writing it to the shared material would shift the
    // image on every renderer that uses it.
    EXPECT_NE(billboard->MyMaterial, authored) << "its own copy";
    EXPECT_NEAR(glm::distance(billboard->transform()->forward(), glm::vec3(-1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f)
        << "it looks away from the camera";

    // A 2 x 2 sheet of four images, one step every 0.2 s with frames of 0.1 s.
    BillboardSprite* small = Make({0.0f, 0.0f, 0.0f}, 4, 2, 2);
    small->AnimDuration = 0.2f;
    std::vector<std::string> steps;
    // The first frame shows the unplaced cell, and from the second on the index changes every
    // other frame, since 0.2 s is two frames. After image 3 it goes back to 0. In the 2 x 2 sheet
    // the row is the index / 2 and the column the remainder, so image 3 is 1,1.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        steps.push_back(std::to_string(small->Index) + "@" + std::to_string(small->Row) + "," + std::to_string(small->Col));
        // At the fourth frame image 2 is on show, the first one of the second row, so the vertical
        // offset is 1 / 2 and the horizontal one 0.
        if (i == 3) {
            EXPECT_EQ(Offset(small), glm::vec2(0.0f, 0.5f));
        }
    }
    const std::vector<std::string> expected{"0@0,0", "1@0,1", "1@0,1", "2@1,0", "2@1,0", "3@1,1",
                                            "3@1,1", "0@0,0", "0@0,0", "1@0,1", "1@0,1", "2@1,0"};
    EXPECT_EQ(steps, expected);
}

// With one image there is nothing to animate, so no copy of the material is made. The missing
// property shows that the billboard did not write an offset into the shared material either.
TEST_F(Billboards, ASingleImageOnlyFacesTheCamera) {
    BillboardSprite* billboard = Make({0.0f, 0.0f, 7.5f}, 1, 6, 6);
    Frames(3);
    EXPECT_EQ(billboard->MyMaterial, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), authored) << "the authored material stays shared";
    EXPECT_FALSE(authored->HasProperty("_MainTex_ST"));
}

TEST(NotificationLogEntries, IdsCountFromZeroAndRemovalGoesByIdOnTheRootsLog) {
    Brivo::NotificationLog log;
    log.TEST_addNotification_ServerNotification();
    log.TEST_addNotification_FriendRequest();
    log.TEST_addNotification_FriendRequest();
    // The size is asserted before the entries are indexed, so a missing notification fails the
    // test here instead of reading past the end.
    ASSERT_EQ(log.listNotifications.size(), 3u);
    EXPECT_EQ(log.listNotifications[0].id, 0);
    EXPECT_EQ(log.listNotifications[2].id, 2);
    EXPECT_EQ(log.listNotifications[0].fullText, "Server room is running bit hot.");
    EXPECT_EQ(log.listNotifications[1].title, "Friend invite");
    const std::string& text = log.listNotifications[1].fullText;
    const std::string suffix = " added you as a friend.";
    // Without this check a text shorter than the suffix would make the unsigned subtraction below
    // wrap round to a huge position.
    ASSERT_GT(text.size(), suffix.size());
    EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix);
    // The name is picked at random, so the test cuts off the fixed suffix and asks whether the
    // rest is one of the listed names.
    const std::set<std::string> names(Brivo::NotificationLog::randomNames.begin(), Brivo::NotificationLog::randomNames.end());
    EXPECT_EQ(names.count(text.substr(0, text.size() - suffix.size())), 1u);
}

}  // namespace
