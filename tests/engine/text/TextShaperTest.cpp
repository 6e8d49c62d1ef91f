/*
 * Shapes text with real fonts and checks the resulting quads, line sizes and atlas pixels. Text is
 * first parsed into styled rich text, then Shape gives quads that point into the shaper's atlas,
 * while Measure gives the same sizes without quads. Most tests share one shaper, whose atlas keeps
 * filling from test to test; those about fallback limits, growth and eviction build their own.
 * Quad coordinates can be read from the atlas only as long as no eviction has happened since
 * shaping.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/TextMetrics.h"
#include "engine/text/TextShaper.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace {

using engine::ParsedRichText;
using engine::RichText;
using engine::ShapedText;
using engine::TextBox;
using engine::TextShaper;

// Positions in the list from DefaultFonts, which a quad's face index refers to; reordering that
// list breaks the fallback tests.
constexpr int kLatin = 0, kThai = 1, kCjk = 2;

// White is the base colour, which untagged text is expected to keep in the colour test below.
ParsedRichText Parse(const std::string& text, float size = 24.0f, bool rich = true) {
    return RichText::Parse(text, size, glm::vec4(1.0f), rich);
}

// The fonts are opened once for the whole suite. A test must not rely on an empty atlas here,
// since earlier tests may have placed glyphs in it.
class TextShaperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto fonts = TextShaper::DefaultFonts();
        ASSERT_EQ(fonts.size(), 3u) << "the fonts scripts/setup installs are missing";
        shared_ = std::make_unique<TextShaper>(fonts);
    }
    static void TearDownTestSuite() { shared_.reset(); }
    static TextShaper& shaper() { return *shared_; }

    // Sum of the atlas coverage under the quads: the ink drawn.
    static long Ink(const TextShaper& s, const ShapedText& t) {
        // The atlas is stored row by row and atlasMax is exclusive. The quads hold positions and
        // not pixels, so the sum is right only while the atlas generation is the one they were
        // shaped in.
        long sum = 0;
        for (const auto& q : t.quads)
            for (int y = q.atlasMin.y; y < q.atlasMax.y; ++y)
                for (int x = q.atlasMin.x; x < q.atlasMax.x; ++x) sum += s.atlas().pixels()[static_cast<std::size_t>(y * s.atlas().width() + x)];
        return sum;
    }

    static inline std::unique_ptr<TextShaper> shared_;
};

nlohmann::json Localisation() {
    const char* root = std::getenv("BRIVO_CONTENT_DIR");
    // Gives a null value when the variable is unset, and a discarded one when the file is missing
    // or malformed, since parsing is told not to throw. Neither contains a key, so the caller's
    // first assertion reports both.
    if (!root) return {};
    std::ifstream in(std::string(root) + "/MorvaneLocalize_AllInOne.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// Every string of every shipped language finds a glyph in some face of the chain.
TEST_F(TextShaperTest, EveryStringOfEveryLanguageHasAllItsGlyphs) {
    const nlohmann::json table = Localisation();
    ASSERT_TRUE(table.contains("DataDictionary")) << "BRIVO_CONTENT_DIR is not set or the localisation is unreadable";
    std::size_t languages = 0;
    for (const auto& [language, strings] : table["DataDictionary"].items()) {
        ++languages;
        for (std::size_t i = 0; i < strings.size(); ++i) {
            const std::string text = strings[i].get<std::string>();
            SCOPED_TRACE(language + " #" + std::to_string(i) + ": " + text);
            // Parsed as rich text, so markup inside a string is not looked up as glyphs.
            const ShapedText shaped = shaper().Shape(Parse(text), TextBox{});
            EXPECT_EQ(shaped.missingGlyphs, 0);
        }
    }
    // Without this an empty dictionary would pass, as the loops above would check nothing.
    EXPECT_GE(languages, 8u);
}

TEST_F(TextShaperTest, AFaceWithoutTheScriptShowsTheGlyphAsMissing) {
    // With a single face there is nothing to fall back to. The Vietnamese and Turkish letters must
    // still be found, which shows that the count reports missing scripts and not merely accented
    // letters.
    TextShaper latinOnly({TextShaper::DefaultFonts().front()});
    EXPECT_GT(latinOnly.Shape(Parse("กำลังโหลด"), TextBox{}).missingGlyphs, 0);
    EXPECT_GT(latinOnly.Shape(Parse("正在加载"), TextBox{}).missingGlyphs, 0);
    EXPECT_EQ(latinOnly.Shape(Parse("Tiếng Việt İndirme"), TextBox{}).missingGlyphs, 0);
}

TEST_F(TextShaperTest, FallsBackFromTheLatinFaceToTheFaceThatHasTheScript) {
    struct Case {
        const char* text;
        int face;
    } cases[] = {
        {"Loading", kLatin},
        {"Đang tải", kLatin},
        {"Yükleniyor", kLatin},
        {"กำลังโหลด", kThai},
        {"加载中", kCjk},
        {"読み込み中", kCjk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ShapedText shaped = shaper().Shape(Parse(c.text), TextBox{});
        ASSERT_FALSE(shaped.quads.empty());
        for (const auto& q : shaped.quads) EXPECT_EQ(q.face, c.face);
    }
    // Mixed: each script from its own face, in order.
    const ShapedText mixed = shaper().Shape(Parse("A中ก"), TextBox{});
    // One quad for each character, so the index of a quad is also the place of its character in
    // the string.
    ASSERT_EQ(mixed.quads.size(), 3u);
    EXPECT_EQ(mixed.quads[0].face, kLatin);
    EXPECT_EQ(mixed.quads[1].face, kCjk);
    EXPECT_EQ(mixed.quads[2].face, kThai);
    // Right edges must increase, so a change of face does not set the pen back.
    EXPECT_LT(mixed.quads[0].max.x, mixed.quads[1].max.x);
    EXPECT_LT(mixed.quads[1].max.x, mixed.quads[2].max.x);
}

TEST_F(TextShaperTest, RichTextColoursSizesAndStylesTheDrawnGlyphs) {
    const ShapedText colour = shaper().Shape(Parse("<color=#ff0000>A</color>A<color=#00ff0080>A</color>"), TextBox{});
    ASSERT_EQ(colour.quads.size(), 3u);
    EXPECT_EQ(colour.quads[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(colour.quads[1].color, glm::vec4(1));
    // The alpha byte 80 is hexadecimal, 128 of 255, about 0.502.
    EXPECT_NEAR(colour.quads[2].color.w, 128.0f / 255.0f, 1e-6f);

    const ShapedText size = shaper().Shape(Parse("<size=48>H</size>H"), TextBox{});
    ASSERT_EQ(size.quads.size(), 2u);
    // y grows downwards, so max.y is the foot of the glyph. An H stands flat on the baseline,
    // which lets the next checks compare the feet of both sizes directly.
    const float big = size.quads[0].max.y - size.quads[0].min.y, small = size.quads[1].max.y - size.quads[1].min.y;
    // The tag asks for 48 against the default of 24, so the ratio is 2; the slack accepts 1.85 to
    // 2.15.
    EXPECT_NEAR(big / small, 2.0f, 0.15f);
    EXPECT_NEAR(size.quads[0].max.y, size.quads[1].max.y, 1.0f) << "one baseline";
    EXPECT_NEAR(size.lines.at(0).height, shaper().Shape(Parse("H", 48.0f), TextBox{}).lines.at(0).height, 1e-3f)
        << "the line is as high as its largest glyph";

    // Bold draws more ink than regular; italic slants: the top of an 'l' sits right of its foot.
    for (const char* script : {"l", "ก", "中"}) {
        // One character for each face, so bold is checked in the Latin, Thai and Chinese fonts
        // alike.
        SCOPED_TRACE(script);
        const ShapedText regular = shaper().Shape(Parse(script), TextBox{});
        const ShapedText bold = shaper().Shape(Parse(std::string("<b>") + script + "</b>"), TextBox{});
        // Bold must add more than a tenth: regular ink of 1000 needs a bold sum above 1100. The
        // multiplication comes first because this is integer division.
        EXPECT_GT(Ink(shaper(), bold), Ink(shaper(), regular) * 11 / 10);
    }
    const ShapedText upright = shaper().Shape(Parse("l", 40.0f), TextBox{});
    const ShapedText italic = shaper().Shape(Parse("<i>l</i>", 40.0f), TextBox{});
    ASSERT_EQ(italic.quads.size(), 1u);
    const auto& q = italic.quads[0];
    // The mean x of a row, weighted by coverage, so soft edges count only in part. With coverage
    // 100 at x = 10 and 300 at x = 12 it gives 11.5. A row without ink gives 0 instead of dividing
    // by zero.
    auto inkCentre = [&](int row) {
        double sum = 0, weight = 0;
        for (int x = q.atlasMin.x; x < q.atlasMax.x; ++x) {
            const double v = shaper().atlas().pixels()[static_cast<std::size_t>(row * shaper().atlas().width() + x)];
            sum += v * x;
            weight += v;
        }
        return weight > 0 ? sum / weight : 0.0;
    };
    // Both rows lie one in from the edge of the quad, where coverage may be faint; atlasMax is
    // exclusive, so the last row is atlasMax.y - 1. The top must lean more than 3 pixels to the
    // right of the foot.
    EXPECT_GT(inkCentre(q.atlasMin.y + 1) - inkCentre(q.atlasMax.y - 2), 3.0);
    EXPECT_GT(q.max.x - q.min.x, upright.quads.at(0).max.x - upright.quads.at(0).min.x);
    EXPECT_EQ(italic.size, upright.size) << "slanting keeps the advances";
}

// What is measured is what is drawn: the same size and lines, with the ink inside the measured block.
TEST_F(TextShaperTest, MeasureAgreesWithTheDrawnGlyphs) {
    struct Case {
        const char* text;
        float wrap;
        engine::TextAnchor alignment;
    } cases[] = {
        {"Loading core resources", 0.0f, engine::TextAnchor::UpperLeft},
        {"Loading core resources", 120.0f, engine::TextAnchor::MiddleCenter},
        {"กำลังโหลดทรัพยากรหลัก", 100.0f, engine::TextAnchor::UpperRight},
        {"正在加载核心资源", 90.0f, engine::TextAnchor::LowerLeft},
        {"Đang tải tài nguyên chính\nİndirme", 0.0f, engine::TextAnchor::UpperLeft},
        {"<size=40>Big</size> and <b>bold</b> <i>slanted</i>", 150.0f, engine::TextAnchor::LowerRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Shape and Measure get the same box, so a difference between them cannot come from the
        // input.
        const TextBox box{{300.0f, 200.0f}, c.wrap, 1.0f, c.alignment};
        const ShapedText drawn = shaper().Shape(Parse(c.text), box);
        const ShapedText measured = shaper().Measure(Parse(c.text), box);
        EXPECT_EQ(measured.size, drawn.size);
        ASSERT_EQ(measured.lines.size(), drawn.lines.size());
        EXPECT_TRUE(measured.quads.empty());
        // Only cases with a wrap width have to break. Their widest line must also fit, which
        // catches a break taken one word too late.
        if (c.wrap > 0.0f) {
            EXPECT_GT(drawn.lines.size(), 1u);
            EXPECT_LE(drawn.size.x, c.wrap);
        }
        for (const auto& line : drawn.lines) {
            SCOPED_TRACE(line.baseline);
            // A line without quads would leave left and right at their starting values and fail
            // the checks below.
            if (line.quadCount == 0) continue;
            float left = 1e9f, right = -1e9f;
            // Each line owns a run of quads given by its first index and a count.
            for (std::size_t k = line.firstQuad; k < line.firstQuad + line.quadCount; ++k) {
                left = std::min(left, drawn.quads[k].min.x);
                right = std::max(right, drawn.quads[k].max.x);
                // Quads are placed within the box while size is that of the text block alone, so
                // the block's top is offset.y. Two pixels of slack are left above and below.
                EXPECT_GE(drawn.quads[k].min.y, drawn.offset.y - 2.0f);
                EXPECT_LE(drawn.quads[k].max.y, drawn.offset.y + drawn.size.y + 2.0f);
            }
            // Side bearings and slant are a few pixels at these sizes; a wrong advance is a glyph.
            EXPECT_NEAR(left, line.left, 4.0f);
            EXPECT_NEAR(right, line.left + line.width, 6.0f);
        }
    }
}

TEST_F(TextShaperTest, LabelsMeasureWithTheInstalledShaperAndWithTheFixedMetricWithout) {
    const ParsedRichText text = Parse("Loading core resources", 20.0f);
    // Taken before a shaper is installed, as the reference for the fixed metric both here and
    // after removal.
    const engine::TextLayoutResult fixed = engine::TextLayout::Layout(text, 100.0f, 1.0f);
    const glm::vec2 fixedLabel = engine::TextMetrics::Measure("Loading", 20, true);
    // Seven letters at size 20 come to 70 wide, 10 for each letter whatever its shape.
    EXPECT_EQ(fixedLabel, glm::vec2(70.0f, 24.0f)) << "headless runs keep the fixed metric";

    TextShaper::Install(&shaper());
    const engine::TextLayoutResult real = engine::TextLayout::Layout(text, 100.0f, 1.0f);
    const glm::vec2 label = engine::TextMetrics::Measure("Loading", 20, true);
    const glm::vec2 empty = engine::TextMetrics::Measure("", 20, true);
    // Removed before the checks, because a failing ASSERT leaves the test at once and a shaper
    // still installed would change the metrics of later tests.
    TextShaper::Install(nullptr);
    EXPECT_EQ(empty.x, 0.0f);
    EXPECT_EQ(empty.y, shaper().Measure(Parse("x", 20.0f), TextBox{}).size.y) << "empty text is one line high";

    const ShapedText shaped = shaper().Measure(text, TextBox{{0, 0}, 100.0f, 1.0f});
    EXPECT_EQ(real.width, shaped.size.x);
    EXPECT_EQ(real.height, shaped.size.y);
    ASSERT_EQ(real.lines.size(), shaped.lines.size());
    // Shows that installing had an effect: real widths must not happen to equal the fixed ones.
    EXPECT_NE(real.width, fixed.width);
    EXPECT_EQ(label, shaper().Measure(Parse("Loading", 20.0f), TextBox{}).size);
    EXPECT_EQ(engine::TextLayout::Layout(text, 100.0f, 1.0f).width, fixed.width) << "uninstalled again";
}

// Glyphs placed before the atlas grows or is emptied still show what they showed.
TEST_F(TextShaperTest, AtlasGrowthAndEvictionNeverCorruptGlyphs) {
    auto fonts = TextShaper::DefaultFonts();
    // Copies the coverage out quad by quad, leaving positions aside, so glyphs can be compared
    // between atlases that placed them differently.
    auto pixelsOf = [](const TextShaper& s, const ShapedText& t) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& q : t.quads) {
            std::vector<std::uint8_t> p;
            for (int y = q.atlasMin.y; y < q.atlasMax.y; ++y)
                for (int x = q.atlasMin.x; x < q.atlasMax.x; ++x) p.push_back(s.atlas().pixels()[static_cast<std::size_t>(y * s.atlas().width() + x)]);
            out.push_back(std::move(p));
        }
        return out;
    };
    const std::string filler = "的一是不了人我在有他这中大来上国个到说们为子和你地出道也时年得就那要下以生会自着去之过家学对可里后小么心多天而能好都然没日于起还发成事只作当想看文无开手十用主行方又如前所本见经头面公同三已老从动两长";

    TextShaper reference(fonts);
    const ShapedText expected = reference.Shape(Parse("Sample กข 中文", 32.0f), TextBox{});
    const auto expectedPixels = pixelsOf(reference, expected);

    // The larger limit leaves room to grow, so the filler should enlarge this atlas without
    // evicting; the unchanged generation below confirms it.
    TextShaper growing(fonts, 4096);
    const ShapedText early = growing.Shape(Parse("Sample กข 中文", 32.0f), TextBox{});
    const int width = growing.atlas().width(), height = growing.atlas().height();
    growing.Shape(Parse(filler, 48.0f), TextBox{});
    EXPECT_GT(growing.atlas().width() * growing.atlas().height(), width * height);
    EXPECT_EQ(growing.atlas().generation(), early.atlasGeneration);
    // The quads shaped before growth are read from the enlarged atlas. Their old coordinates must
    // still find the same pixels, although the row width used to index them may have changed.
    EXPECT_EQ(pixelsOf(growing, early), expectedPixels);

    TextShaper tiny(fonts, 256);
    tiny.Shape(Parse(filler.substr(0, filler.size() / 2), 40.0f), TextBox{});
    const ShapedText late = tiny.Shape(Parse(filler.substr(filler.size() / 2) + "Sample กข 中文", 40.0f), TextBox{});
    EXPECT_GT(late.atlasGeneration, 1u) << "the small atlas had to evict";
    // An eviction may fall in the middle of shaping. The result must carry the generation that is
    // current at the end, or its quads would point at pixels already cleared.
    EXPECT_EQ(late.atlasGeneration, tiny.atlas().generation());
    // Shaped again at 32, the size of the reference; the text above used 40, and its pixels could
    // not be compared.
    const ShapedText again = tiny.Shape(Parse("Sample กข 中文", 32.0f), TextBox{});
    EXPECT_EQ(pixelsOf(tiny, again), expectedPixels);
}

TEST_F(TextShaperTest, AHugeSizeIsMeasuredButNotDrawnAndTheRestStillDraws) {
    const ShapedText shaped = shaper().Shape(Parse("a<size=5000>B</size>c"), TextBox{});
    // The width includes the glyph that is not drawn, so the c after it keeps its proper place.
    // The two quads counted next are a and c.
    EXPECT_GT(shaped.size.x, 2000.0f);
    EXPECT_EQ(shaped.quads.size(), 2u);
    // The oversized glyph must not have driven up the shared atlas either.
    EXPECT_LE(shaper().atlas().width(), 2048);
}

// A plain test without the fixture, so it needs none of the installed fonts.
TEST(TextShaperFiles, AFontThatCannotBeOpenedNamesTheFile) {
    try {
        TextShaper broken({{"/nonexistent/Broken.ttf", 0, "", 0}});
        FAIL() << "opened a missing font";
    } catch (const std::runtime_error& e) {
        // The path has to appear in the message, so that a failed start tells which font to look
        // for. An exception of another type is not caught here and fails the test.
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Broken.ttf"), std::string::npos) << e.what();
    }
}

}  // namespace
