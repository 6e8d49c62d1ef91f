/*
 * Pins the arithmetic of the text measurements, which needs no font files: a narrow character
 * advances half the font size, a wide one the full size, and a line is 1.2 times the size high.
 * Rich text, wrapping and GuiStyle sizes are checked against the same figures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/GuiStyle.h"
#include "engine/render/TextMetrics.h"

namespace {

using engine::TextMetrics;

TEST(TextMetricsTest, WidthsCountCjkAndFullWidthCharactersDouble) {
    struct Case {
        const char* text;
        int size;
        float width;
        float height;
    };
    // "FPS 60" at size 20 is 6 x 10 = 60 wide. Empty text has no width but still the height of one
    // line.
    const Case cases[] = {
        {"", 20, 0, 24},
        {"FPS 60", 20, 60, 24},
        {"金币", 20, 40, 24},           // two ideographs
        {"Hi 世界!", 10, 5 * 4 + 10 * 2, 12},
        {"ｶﾀｶﾅ", 10, 20, 12},           // half-width katakana are narrow
        {"ＡＢ", 10, 20, 12},           // full-width Latin is wide
        {"ab\ncdef", 10, 20, 24},
        {"\xff\xfe", 10, 10, 12},       // broken bytes: one narrow character each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const glm::vec2 size = TextMetrics::Measure(c.text, c.size, false);
        EXPECT_FLOAT_EQ(size.x, c.width);
        EXPECT_FLOAT_EQ(size.y, c.height);
    }
}

TEST(TextMetricsTest, RichTextTagsTakeNoRoomAndSizeTagsChangeTheAdvance) {
    EXPECT_FLOAT_EQ(TextMetrics::Measure("<color=#ff0000>ab</color>", 10, true).x, 10);
    // The opening tag has 15 characters, the closing one 8, and "ab" makes 25.
    EXPECT_FLOAT_EQ(TextMetrics::Measure("<color=#ff0000>ab</color>", 10, false).x, 25 * 5) << "off: tags are text";
    const glm::vec2 sized = TextMetrics::Measure("a<size=\"40\">b</size>c", 10, true);
    EXPECT_FLOAT_EQ(sized.x, 5 + 20 + 5);
    EXPECT_FLOAT_EQ(sized.y, 48) << "the line is as high as its largest size";
    // All ten characters count, the eight of the unreadable tag included.
    EXPECT_FLOAT_EQ(TextMetrics::Measure("a<size=x>b", 10, true).x, 10 * 5) << "a malformed tag is text";
    EXPECT_EQ(TextMetrics::StripRichText("<b>Win</b> <size=30>x3</size>"), "Win x3");
}

TEST(TextMetricsTest, WrappingBreaksAtTheLastSpaceThatFitsElseInsideTheWord) {
    // At size 10 a width of 40 holds 8 narrow characters: "one two" takes 7, and the space at the
    // break is dropped.
    EXPECT_EQ(TextMetrics::Lines("one two three", 10, false, 40),
              (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(TextMetrics::Lines("abcdefghij", 10, false, 25), (std::vector<std::string>{"abcde", "fghij"}));
    EXPECT_EQ(TextMetrics::Lines("恭喜获得奖励", 10, false, 30), (std::vector<std::string>{"恭喜获", "得奖励"}));
    EXPECT_FLOAT_EQ(TextMetrics::Measure("one two three", 10, false, 40).y, 24);
}

TEST(TextMetricsTest, StyleSizesAddThePaddingAndDefaultTheFontSize) {
    engine::GuiStyle style;
    EXPECT_EQ(style.effectiveFontSize(), engine::GuiStyle::kDefaultFontSize);
    style.fontSize = 20;
    style.padding = {2, 2, 2, 2};
    // Four characters of 10 plus 2 + 2 padding give 44; one line of 24 plus 4 gives 28.
    EXPECT_EQ(style.CalcSize("abcd"), glm::vec2(44, 28));
    style.wordWrap = true;
    // Padding leaves 30 of the 34 for text; "aa aa" needs 50, so it wraps into two lines.
    EXPECT_FLOAT_EQ(style.CalcHeight("aa aa", 34), 2 * 24 + 4);
}

// The toast overlay picks the largest font size whose text fits in 80 % of its background.
TEST(TextMetricsTest, AFontSizeThatFitsIsFoundByTryingSizesInOrder) {
    const int sizes[] = {118, 102, 96, 80, 64, 48, 32, 24};
    auto fit = [&sizes](const std::string& text, float width) {
        engine::GuiStyle style;
        style.padding = {2, 2, 2, 2};
        // The sizes descend, so the first that fits is the largest that fits.
        for (int s : sizes) {
            style.fontSize = s;
            if (style.CalcSize(text).x < 0.8f * width) return s;
        }
        // When none fits, the smallest is used anyway: 200 letters at 24 are 2404 wide against a
        // limit of 480.
        return sizes[7];
    };
    EXPECT_EQ(fit("OK", 600), 118);
    EXPECT_EQ(fit("网络连接失败，请稍后再试", 600), 32);  // 12 wide characters: 388 at 32, 580 at 48
    EXPECT_EQ(fit(std::string(200, 'x'), 600), 24);
}

}  // namespace
