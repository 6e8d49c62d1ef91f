/*
 * Packs boxes of varied sizes into glyph atlases and checks the pixels against the value each box
 * was filled with. Fill places and writes boxes until the atlas refuses one, and Intact and
 * Overlap then judge what it returned. Growth must leave placed boxes where they were, while
 * eviction clears the pixels and raises the generation, which ends the use of earlier positions.
 * The version is the separate signal that pixels changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/text/GlyphAtlas.h"

namespace {

struct Box {
    glm::ivec2 at;
    int w, h;
    std::uint8_t value;
};

bool Overlap(const Box& a, const Box& b) {
    // Boxes are half-open, so two that merely share an edge do not overlap.
    return a.at.x < b.at.x + b.w && b.at.x < a.at.x + a.w && a.at.y < b.at.y + b.h && b.at.y < a.at.y + a.h;
}

// Glyph-like boxes of mixed sizes, each filled with its own value.
std::vector<Box> Fill(engine::GlyphAtlas& atlas, int count) {
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) {
        // Widths run from 3 to 15 and heights from 4 to 14. For i = 2 the box is 3 + 14 % 13 = 4
        // wide and 4 + 10 % 11 = 14 high.
        const int w = 3 + (i * 7) % 13, h = 4 + (i * 5) % 11;
        auto at = atlas.Place(w, h);
        if (!at) break;
        // Values run from 1 to 250 and never hit 0, the value of a cleared pixel. They repeat
        // after 250 boxes, so box 250 carries 1 again.
        const auto value = static_cast<std::uint8_t>(1 + i % 250);
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(w * h), value);
        atlas.Write(*at, w, h, rows.data(), w);
        boxes.push_back({*at, w, h, value});
    }
    return boxes;
}

bool Intact(const engine::GlyphAtlas& atlas, const Box& b) {
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x)
            if (atlas.pixels()[static_cast<std::size_t>((b.at.y + y) * atlas.width() + b.at.x + x)] != b.value) return false;
    return true;
}

TEST(GlyphAtlas, GrowsKeepingEveryPlacedGlyphWhereItWas) {
    engine::GlyphAtlas atlas(32, 256);
    const auto generation = atlas.generation();
    const std::vector<Box> boxes = Fill(atlas, 300);
    ASSERT_EQ(boxes.size(), 300u);
    EXPECT_GT(atlas.width(), 32);
    EXPECT_GT(atlas.height(), 32);
    EXPECT_EQ(atlas.generation(), generation) << "growing is no eviction";
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Intact(atlas, boxes[i]));
        EXPECT_LE(boxes[i].at.x + boxes[i].w, atlas.width());
        EXPECT_LE(boxes[i].at.y + boxes[i].h, atlas.height());
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << "with " << j;
    }
}

TEST(GlyphAtlas, FullAtItsLargestSizeAsksForEvictionThenStartsEmpty) {
    engine::GlyphAtlas atlas(32, 64);
    const std::vector<Box> boxes = Fill(atlas, 1000);
    ASSERT_LT(boxes.size(), 1000u);
    EXPECT_EQ(atlas.width(), 64);
    const int n = static_cast<int>(boxes.size());
    // Fill stopped at the first refusal, so n is the index of the refused box and these formulas
    // give its size again.
    EXPECT_FALSE(atlas.Place(3 + (n * 7) % 13, 4 + (n * 5) % 11)) << "still full";
    const auto version = atlas.version();
    const auto generation = atlas.generation();
    atlas.Evict();
    EXPECT_NE(atlas.version(), version);
    EXPECT_EQ(atlas.generation(), generation + 1);
    EXPECT_TRUE(std::all_of(atlas.pixels().begin(), atlas.pixels().end(), [](auto p) { return p == 0; }));
    EXPECT_TRUE(atlas.Place(10, 10));
    EXPECT_FALSE(atlas.Place(64, 8)) << "wider than the largest atlas with its padding";
}

TEST(GlyphAtlas, VersionChangesWithThePixels) {
    engine::GlyphAtlas atlas(32, 64);
    // Taken before Place, so the check below covers placing and writing together.
    auto version = atlas.version();
    auto at = atlas.Place(4, 4);
    ASSERT_TRUE(at);
    const std::uint8_t rows[16] = {255};
    atlas.Write(*at, 4, 4, rows, 4);
    EXPECT_NE(atlas.version(), version);
    version = atlas.version();
    // 62 + 4 = 66 passes even the largest side of 64.
    atlas.Write({62, 62}, 4, 4, rows, 4);  // outside: ignored
    EXPECT_EQ(atlas.version(), version);
}

}  // namespace
