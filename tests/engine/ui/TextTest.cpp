/*
 * Tests rich text parsing and text measurement with tables of cases. The first test compares the
 * plain text and the styled runs that RichText::Parse returns for a base size of 20 and a white
 * base colour. The second puts a Text component in a box of a given width and compares its
 * preferred size with numbers worked out by hand from the font size.
 */
#include "UiTestKit.h"

namespace uitest {
namespace {

using engine::ParsedRichText;
using engine::RichText;
using engine::Text;
using engine::TextRun;

TEST(RichText, TagsStyleRunsAndAnythingMalformedStaysText) {
    const glm::vec4 white{1, 1, 1, 1};
    // A run lists text, size and colour, then bold and italic, which are false when left out.
    // Neighbouring text of one style is expected as a single run, so a malformed tag merges with
    // the text around it. In a colour, the alpha digits 80 are hexadecimal for 128, hence 128 /
    // 255, and the short form #00f means #0000ff.
    struct Case {
        const char* source;
        const char* plain;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"Hello", "Hello", {{"Hello", 20, white}}},
        {"<color=#ff0000>red</color> plain", "red plain", {{"red", 20, {1, 0, 0, 1}}, {" plain", 20, white}}},
        {"<color=#00FF0080>x</color>", "x", {{"x", 20, {0, 1, 0, 128.0f / 255.0f}}}},
        {"<color=#00f>x</color>", "x", {{"x", 20, {0, 0, 1, 1}}}},
        {"<color=yellow>x</color>", "x", {{"x", 20, {1, 1, 0, 1}}}},
        {"120<size=\"22\">M</size>", "120M", {{"120", 20, white}, {"M", 22, white}}},
        {"<size=30>a</size>b", "ab", {{"a", 30, white}, {"b", 20, white}}},
        {"<size=20><color=#0000ff><b>b</b></color>c</size>", "bc",
         {{"b", 20, {0, 0, 1, 1}, true}, {"c", 20, white}}},
        {"<color=#ff0000>never closed", "<color=#ff0000>never closed", {{"<color=#ff0000>never closed", 20, white}}},
        {"<color=#zz0000>x</color>", "<color=#zz0000>x</color>", {{"<color=#zz0000>x</color>", 20, white}}},
        {"<size=big>x</size>", "<size=big>x</size>", {{"<size=big>x</size>", 20, white}}},
        {"<u>x</u>", "<u>x</u>", {{"<u>x</u>", 20, white}}},
        // Misnested: the inner pair holds, the outer tags stay as text.
        {"<b><i>x</b></i>", "<b>x</b>", {{"<b>", 20, white}, {"x</b>", 20, white, false, true}}},
        {"a < b > c", "a < b > c", {{"a < b > c", 20, white}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const ParsedRichText parsed = RichText::Parse(c.source, 20, white);
        EXPECT_EQ(parsed.plainText, c.plain);
        // Stops the test on a different count, as the loop below indexes both lists by the same i.
        ASSERT_EQ(parsed.runs.size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(parsed.runs[i].text, c.runs[i].text);
            EXPECT_FLOAT_EQ(parsed.runs[i].size, c.runs[i].size);
            ExpectNear(glm::vec3(parsed.runs[i].color), glm::vec3(c.runs[i].color));
            EXPECT_FLOAT_EQ(parsed.runs[i].color.w, c.runs[i].color.w);
            EXPECT_EQ(parsed.runs[i].bold, c.runs[i].bold);
            EXPECT_EQ(parsed.runs[i].italic, c.runs[i].italic);
        }
    }
    // The last argument turns tags off, so even a well-formed pair stays in the plain text.
    const ParsedRichText off = RichText::Parse("<b>x</b>", 20, white, false);
    EXPECT_EQ(off.plainText, "<b>x</b>");
}

class TextFixture : public UiFixture {};

TEST_F(TextFixture, PreferredSizeComesFromTheFixedAdvanceMetric) {
    struct Case {
        const char* text;
        int fontSize;
        float rectWidth;
        float lineSpacing;
        bool wrap;
        glm::vec2 preferred;
    };
    // A narrow glyph is half the font size wide and a wide one the full size: "Hello" at 20 is 5 *
    // 10 = 50. The width is that of the longest unwrapped line, so "aaaa bbbb" stays 45 in a 25
    // wide box, while its height counts the wrapped lines: 2 * 10 * 1.5 = 30 at spacing 1.5. In
    // mixed sizes the tallest run sets the height. The broken bytes are a separate literal because
    // "\xfe" followed directly by "ab" would be read as one longer hex escape.
    const Case cases[] = {
        {"Hello", 20, 500, 1, true, {50, 20}},
        {"你好", 20, 500, 1, true, {40, 20}},
        {"ab\ncd", 10, 500, 1, true, {10, 20}},
        {"<size=\"30\">M</size>x", 20, 500, 1, true, {25, 30}},
        {"aaaa bbbb", 10, 25, 1, true, {45, 20}},           // wraps at the space
        {"你好世界", 10, 25, 1, true, {40, 20}},            // wide glyphs wrap anywhere
        {"abcdefgh", 10, 22, 1, true, {40, 20}},            // a word longer than the line breaks inside
        {"aaaa bbbb", 10, 25, 1.5f, true, {45, 30}},
        {"aaaa bbbb", 10, 25, 1, false, {45, 10}},          // overflow: one line
        {"a\n", 10, 500, 1, true, {5, 20}},                 // a trailing line break opens a line
        {"", 10, 500, 1, true, {0, 0}},
        {"\xff\xfe" "ab", 10, 500, 1, true, {20, 10}},      // broken bytes measure as narrow glyphs
    };
    SceneObject* canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The box's width is what the text wraps against, so it affects the preferred height.
        SceneObject* o = MakeBox(canvas, "Label", {400, 300}, {c.rectWidth, 50});
        auto* text = o->AddComponent<Text>();
        text->setFontSize(c.fontSize);
        text->setLineSpacing(c.lineSpacing);
        text->setHorizontalOverflow(c.wrap ? Text::HorizontalWrapMode::Wrap : Text::HorizontalWrapMode::Overflow);
        text->setText(c.text);
        ExpectNear({text->preferredWidth(), text->preferredHeight()}, c.preferred);
        // Removed at once so that labels of earlier cases do not pile up on the shared canvas.
        SceneObject::DestroyImmediate(o);
    }
}

}  // namespace
}  // namespace uitest
