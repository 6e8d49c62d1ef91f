#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/loop/Loop.h"
#include "engine/time/Time.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Varnel::Tools;

constexpr double kNewYear2027 = 1798761600.0;  // 2027-01-01 00:00:00 UTC

class ToolsClock : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::ResetForTests();
        Varnel::Log::ExceptionsToLog.store(0);
    }
    void TearDown() override { engine::Time::SetWallClock({}); }
    void SetClock(double utc, int localOffset) {
        engine::Time::SetWallClock([utc] { return utc; }, localOffset);
    }
    testing_support::LogCapture log;
};

TEST_F(ToolsClock, WallClockReadingsInSecondsTicksAndText) {
    // 13:04:05.625 UTC, an hour east of UTC.
    SetClock(kNewYear2027 + 13 * 3600 + 4 * 60 + 5.625, 3600);
    EXPECT_EQ(Tools::timeString(), "14:04:05.625");
    EXPECT_EQ(Tools::getSecondsSinceEpoch(), 1798808645);
    EXPECT_EQ(Tools::getSecondsSinceEpochNow(), 1798808645 + 3600);
    EXPECT_EQ(Tools::getSecondsSinceEpochFromOnlyFullDays(), 1798761600);
    EXPECT_EQ(Tools::getTicks(), 17988086456250000LL + Tools::TicksEpoch);
    EXPECT_EQ(Tools::SecondsSinceEpochToDateTime(1798761600).time_since_epoch().count(), 1798761600);

    // West of UTC the local date can still be the day before.
    SetClock(kNewYear2027 + 3 * 3600, -5 * 3600);
    EXPECT_EQ(Tools::timeString(), "22:00:00.000");
    EXPECT_EQ(Tools::getSecondsSinceEpochFromOnlyFullDays(), 1798761600 - 86400);
}

TEST_F(ToolsClock, TimeSinceSaturatesAndTimersSeeTheClockGoBack) {
    SetClock(kNewYear2027, 0);
    const std::int64_t now = Tools::getTicks();
    EXPECT_EQ(Tools::timeSince(now - 15'000'000), 1500);
    EXPECT_EQ(Tools::timeSince(now + 20'000'000), -2000);
    EXPECT_EQ(Tools::timeSince(now - 300LL * 86400 * 10'000'000), INT_MAX);
    EXPECT_EQ(Tools::timeSince(now - 21474836480000LL), INT_MAX);
    EXPECT_EQ(Tools::timeSince(now - 21474836469999LL), 2147483646);

    EXPECT_TRUE(Tools::TimerPassed(10.0f, 15.0f, 5.0f));
    EXPECT_FALSE(Tools::TimerPassed(10.0f, 14.9f, 5.0f));
    EXPECT_FALSE(Tools::TimerPassed(10.0f, 9.9995f, 5.0f));
    EXPECT_TRUE(Tools::TimerPassed(10.0f, 9.9f, 5.0f));
}

TEST(ToolsDurations, EveryFormatOverItsEdges) {
    struct Case {
        std::string (*format)(std::int32_t);
        std::int32_t seconds;
        const char* text;
    };
    auto hms = [](std::int32_t s) { return Tools::returnTimeInHoursMinutesSecondsFormat(s); };
    auto hmsSpaced = [](std::int32_t s) { return Tools::returnTimeInHoursMinutesSecondsFormat(s, true); };
    const Case cases[] = {
        {Tools::returnTimeInMinutesSecondsFormat, 125, "2m 5s"},
        {Tools::returnTimeInMinutesSecondsFormat, 3725, "62m 5s"},
        {Tools::returnTimeInMinutesSecondsFormat, 90000, "60m 0s"},  // the whole day is not counted
        {Tools::returnTimeInMinutesSecondsFormat, 0, "0m 0s"},
        {hms, 3725, "1h 2m"},
        {hms, 3600, "1h "},
        {hms, 125, "2m"},
        {hms, 45, "45s"},
        {hms, 0, "0s"},
        {hms, 5000000, "999h 53m"},
        {hmsSpaced, 7200, "2h "},
        {hmsSpaced, 59, "59 s"},
        {Tools::returnTimeInDaysHoursMinutesSecondsFormat, 90000, "1d 1h"},
        {Tools::returnTimeInDaysHoursMinutesSecondsFormat, 86400, "1d "},
        {Tools::returnTimeInDaysHoursMinutesSecondsFormat, 86399, "23h 59m"},
        {Tools::returnTimeInDaysHoursMinutesSecondsFormat, 1000 * 86400, "999d "},
        {Tools::returnTimeInHoursMinutesSecondsFormat_SeparatedByColons, 3725, "01:02:05"},
        {Tools::returnTimeInHoursMinutesSecondsFormat_SeparatedByColons, 90061, "1.01:01:01"},
        {Tools::returnTimeInHoursMinutesSecondsFormat_SeparatedByColons, -3725, "-01:02:05"},
        {Tools::returnTimeInHoursMinutesSecondsFormat_SeparatedByColons, 0, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.format(c.seconds), c.text) << c.seconds;
}

TEST(ToolsText, NumberSpacingPricesSizesAndColours) {
    EXPECT_EQ(Tools::addNumberSpacing("12"), "12");
    EXPECT_EQ(Tools::addNumberSpacing("1 000"), "1 000");
    EXPECT_EQ(Tools::addNumberSpacing("123"), "123 ");
    EXPECT_EQ(Tools::addNumberSpacing("1234"), "1 234 ");
    EXPECT_EQ(Tools::addNumberSpacing("1234567"), "1 234 567 ");

    EXPECT_EQ(Tools::parsePrice("4,99 EUR"), "4.99");
    EXPECT_EQ(Tools::parsePrice("1,234.56"), "1.234.56");
    EXPECT_EQ(Tools::parsePrice("$0.99"), "0.99");

    EXPECT_EQ(Tools::bytesToHumanReadable(512, 1), "512B");
    EXPECT_EQ(Tools::bytesToHumanReadable(1536, 1), "1.5KB");
    EXPECT_EQ(Tools::bytesToHumanReadable(3LL * 1024 * 1024 + 512 * 1024, 2), "3.50MB");
    EXPECT_EQ(Tools::bytesToHumanReadable(1LL << 60, 0), "1");  // past petabytes: no unit

    EXPECT_EQ(Tools::returnColorHexValue({1.0f, 0.5f, 0.0f, 0.3f}), "#FF7F00");
    EXPECT_EQ(Tools::changeStringColor("hi", engine::Color{0.0f, 0.0f, 1.0f, 1.0f}), "<color=#0000FF>hi</color>");
    EXPECT_EQ(Tools::changeStringColor("hi", engine::Color32{255, 0, 255, 0}), "<color=#FF00FF>hi</color>");
}

TEST(ToolsText, PlaceholdersLinesAndPaths) {
    EXPECT_EQ(Tools::getArgumentIndexFromString("Hi {0}!"), 4);
    EXPECT_EQ(Tools::getArgumentIndexFromString("{10}"), -1);
    EXPECT_EQ(Tools::getArgumentIndexFromString("none"), -1);

    const std::string text = "alpha\r\nbeta\rgamma\ndelta";
    EXPECT_EQ(Tools::GetLineNumberContainingString(text, "mm"), 3);
    EXPECT_EQ(Tools::GetLineNumberContainingString(text, "delta"), 4);
    EXPECT_EQ(Tools::GetLineNumberContainingString(text, "Beta"), -1);  // case-sensitive
    EXPECT_EQ(Tools::GetLineNumberContainingString("", "a"), -1);

    struct Path {
        const char* path;
        const char* file;
        const char* folder;
        const char* extension;
    };
    const Path paths[] = {
        {"/dir/file.txt", "file.txt", "/dir/", ".txt"},
        {"file.txt", "ile.txt", "", ".txt"},  // no folder: the first character goes
        {"a.b", ".b", "", ""},                 // the point stands at position 1
        {"C:\\pics\\cat.tar.gz", "cat.tar.gz", "C:\\pics\\", ".gz"},
        {"x", "x", "", ""},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.path);
        EXPECT_EQ(Tools::ParseFileName(p.path), p.file);
        EXPECT_EQ(Tools::ParseFolderFromFilePath(p.path), p.folder);
        EXPECT_EQ(Tools::ParseFileExtension(p.path), p.extension);
    }
}

TEST_F(ToolsClock, VersionTextsBecomeNumbersAndFaultyPartsAreLogged) {
    std::int32_t ovi = -1;
    EXPECT_TRUE(Tools::generateApplicationVersionInt("1.2.3", ovi));
    EXPECT_EQ(ovi, 1002003);
    EXPECT_TRUE(Tools::generateApplicationVersionInt("2.0", ovi));
    EXPECT_EQ(ovi, 2000);
    EXPECT_EQ(log.Errors(), 0);

    EXPECT_FALSE(Tools::generateApplicationVersionInt("1.2000.x", ovi));
    EXPECT_EQ(ovi, 1 * 1000000 + 999 * 1000 + 0);
    EXPECT_TRUE(log.Has("version octet is too big 2000 pos 1 string 1.2000.x"));
    EXPECT_TRUE(log.Has("int parse failed at pos 2 string 1.2000.x"));
    EXPECT_EQ(log.Errors(), 2);

    EXPECT_FALSE(Tools::generateApplicationVersionInt("3.-5.1", ovi));
    EXPECT_EQ(ovi, 3000001);
    EXPECT_TRUE(log.Has("version octet is negative -5 pos 1 string 3.-5.1"));
}

TEST_F(ToolsClock, CompositeFormattingAndTheMissingDictionaryReader) {
    const std::vector<std::string> args = {"Ana", "7"};
    EXPECT_EQ(Tools::stringFormat("{0} has {1,3} coins {{{1:D2}}}", args), "Ana has   7 coins {7}");
    EXPECT_EQ(Tools::stringFormat("[{1,-3}]", args), "[7  ]");
    EXPECT_EQ(Tools::stringFormat("{2} missing", args), "{2} missing");
    EXPECT_TRUE(log.Has("stringFormat failed for {2} missing"));

    std::string error;
    EXPECT_FALSE(Tools::DeserializeDictionary(R"({"a": 1})", error));
    EXPECT_EQ(error, "No MiniJSON");
    EXPECT_TRUE(log.Has("No MiniJSON"));
}

TEST(ToolsFlags, MasksWrapAtThirtyTwoAndIndexesFoldIntoNegatives) {
    EXPECT_EQ(Tools::intToFlag(0), 1);
    EXPECT_EQ(Tools::intToFlag(33), 2);
    EXPECT_EQ(Tools::intToFlag(31), INT_MIN);
    const std::int32_t mask = Tools::flagSet(Tools::intToFlag(1), Tools::intToFlag(4));
    EXPECT_EQ(mask, 0b10010);
    EXPECT_TRUE(Tools::flagCheck(mask, Tools::intToFlag(4)));
    EXPECT_FALSE(Tools::flagCheck(mask, 0b00110));
    EXPECT_TRUE(Tools::flagContains(mask, 0b00110));
    EXPECT_FALSE(Tools::flagContains(mask, 0b01100));
    EXPECT_EQ(Tools::flagClear(mask, Tools::intToFlag(1)), 0b10000);
    for (std::int32_t x : {0, 5, -7, INT_MIN}) EXPECT_TRUE(Tools::flagCheck(x, 0));

    EXPECT_EQ(Tools::IndexToNegativeInt(0), -1);
    EXPECT_EQ(Tools::IndexToNegativeInt(1), -2);
    for (std::int32_t i : {0, 3, 99}) EXPECT_EQ(Tools::IndexToNegativeInt(Tools::IndexToNegativeInt(i)), i);

    std::vector<int> array = {1, 2, 3, 4};
    Tools::RemoveElementFromArrayIndex(1, array);
    EXPECT_EQ(array, (std::vector<int>{1, 3, 4}));
    Tools::RemoveElementFromArrayIndex(7, array);  // outside: nothing changes
    Tools::RemoveElementFromArrayIndex(-1, array);
    EXPECT_EQ(array, (std::vector<int>{1, 3, 4}));
}

}  // namespace
