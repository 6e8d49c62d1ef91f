// What a canvas gives the window once something under it changes: a canvas that stays still is
// not walked again; after each kind of change it is, and its lists match those of a batcher that
// never saw the canvas before (the window's tests show the same changes on the screen).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/CanvasBatcher.h"
#include "engine/text/TextShaper.h"
#include "tests/engine/render/gl/CanvasChanges.h"
#include "tests/engine/ui/UiTestKit.h"

namespace {

using canvaschange::Change;
using canvaschange::Changes;
using canvaschange::Stage;
using canvaschange::kGreenTexture;
using canvaschange::kRedTexture;
using engine::Canvas;
using engine::CanvasBatcher;

// Compares in order and exactly, with no tolerance for rounding: the same quads in another drawing
// order count as different, as they would look different where they overlap.
bool SameVertices(const std::vector<engine::CanvasVertex>& a, const std::vector<engine::CanvasVertex>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].uv != b[i].uv || a[i].color != b[i].color || a[i].glyph != b[i].glyph)
            return false;
    return true;
}

// Ranges count as well as state, so two lists that draw the same triangles but cut them into
// batches at other places do not match.
bool SameBatches(const std::vector<engine::CanvasBatch>& a, const std::vector<engine::CanvasBatch>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].texture != b[i].texture || a[i].clip != b[i].clip || a[i].stencil != b[i].stencil ||
            a[i].firstIndex != b[i].firstIndex || a[i].indexCount != b[i].indexCount ||
            a[i].firstVertex != b[i].firstVertex || a[i].vertexCount != b[i].vertexCount)
            return false;
    return true;
}

// The version is left out: it belongs to one batcher's own run of builds, and a batcher that has
// built several times must still match one that has built once.
bool SameLists(const CanvasBatcher& a, const CanvasBatcher& b) {
    return SameVertices(a.vertices(), b.vertices()) && a.indices() == b.indices() && SameBatches(a.batches(), b.batches()) &&
           a.graphicsDrawn() == b.graphicsDrawn() && a.coversScreen() == b.coversScreen();
}

class CanvasChangeListsTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvaschange::RegisterTextures();
        fonts = engine::TextShaper::DefaultFonts();
        if (!fonts.empty()) {
            shaper = std::make_unique<engine::TextShaper>(fonts);
            engine::TextShaper::Install(shaper.get());
        }
    }
    void TearDown() override {
        // The installed pointer is a bare one into this fixture, which frees the shaper when it is
        // destroyed after this call; left installed, it would dangle.
        engine::TextShaper::Install(nullptr);
        UiFixture::TearDown();
    }
    // Needs no real textures: the two keys get distinct numbers, so swapping one for the other
    // shows in a batch's texture, and other keys fall back to white.
    static void Resolve(CanvasBatcher& b) {
        b.SetTextureResolver([](const std::string& key) {
            return key == kGreenTexture ? 2u : key == kRedTexture ? 3u : CanvasBatcher::kWhite;
        });
    }
    // Layout is brought up to date before the lists are made, and the screen size is read anew on
    // each call, so a row that changes it reaches the batcher.
    static void Build(CanvasBatcher& b) {
        Canvas::ForceUpdateCanvases();
        b.Build(Canvas::screenSize());
    }

    std::vector<engine::FontFile> fonts;
    std::unique_ptr<engine::TextShaper> shaper;
};

TEST_F(CanvasChangeListsTest, AStillCanvasIsWalkedOnceAndEachChangeWalksItAgainAsIfNew) {
    for (const Change& c : Changes()) {
        SCOPED_TRACE(c.what);
        if (c.label && !shaper) continue;  // no font files: labels draw nothing
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        // One row halves the screen size, which is static and outlives the scene; without this
        // line the rows after it would start at 400 by 300.
        Canvas::SetScreenSize({800.0f, 600.0f});
        Stage stage = Stage::Make(shaper != nullptr);
        CanvasBatcher kept;
        Resolve(kept);
        Build(kept);
        // This count is shared by all batchers while the version is each batcher's own, so the
        // test compares readings taken around a build and never absolute numbers.
        const std::uint64_t walked = CanvasBatcher::canvasesWalked();
        const std::uint64_t version = kept.version();
        Build(kept);
        EXPECT_EQ(CanvasBatcher::canvasesWalked(), walked) << "nothing changed: no canvas is walked";
        EXPECT_EQ(kept.version(), version);
        // Copies, since the next build of the same batcher replaces its lists.
        const std::vector<engine::CanvasVertex> before = kept.vertices();
        const std::vector<engine::CanvasBatch> beforeBatches = kept.batches();

        c.change(stage);
        Build(kept);
        EXPECT_NE(kept.version(), version) << "the lists are made again";
        CanvasBatcher fresh;
        Resolve(fresh);
        Build(fresh);
        EXPECT_TRUE(SameLists(kept, fresh)) << "what was kept is stale";
        EXPECT_FALSE(SameVertices(before, kept.vertices()) && SameBatches(beforeBatches, kept.batches()))
            << "the change draws something else";

        // Read only now because building the fresh batcher has also raised the shared count.
        const std::uint64_t settled = CanvasBatcher::canvasesWalked();
        Build(kept);
        EXPECT_EQ(CanvasBatcher::canvasesWalked(), settled) << "after the change the canvas is still again";
    }
}

}  // namespace

namespace {

// A camera's target drawn before it was made shows white, and the canvas is walked again each
// time until the target is there, though nothing under it changed; then it is still again.
TEST_F(CanvasChangeListsTest, ACanvasWaitingForARunTimeTextureIsWalkedUntilTheTextureIsMade) {
    // The resolver holds this by reference, so flipping it changes the answer without touching the
    // scene or setting a new resolver.
    bool made = false;
    CanvasBatcher batcher;
    batcher.SetTextureResolver([&made](const std::string& key) {
        return key == "#texture:7" && made ? 5u : CanvasBatcher::kWhite;
    });
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvaschange::Place(canvas, "Picture", {100, 100}, {40, 40})->AddComponent<engine::RawImage>()->setTexture("#texture:7");
    // With no batches this gives a number that matches neither white nor 5, so an empty list fails
    // the checks instead of being read out of bounds.
    const auto texture = [&] { return batcher.batches().empty() ? ~0u : batcher.batches()[0].texture; };
    Build(batcher);
    EXPECT_TRUE(batcher.waitsForTexture());
    EXPECT_EQ(texture(), CanvasBatcher::kWhite);
    std::uint64_t walked = CanvasBatcher::canvasesWalked();
    Build(batcher);
    EXPECT_EQ(CanvasBatcher::canvasesWalked(), walked + 1) << "still waiting: walked again";
    made = true;
    Build(batcher);
    EXPECT_FALSE(batcher.waitsForTexture());
    EXPECT_EQ(texture(), 5u) << "the target shows once it is made";
    // Taken again because the build that picked up the texture walked the canvas once more.
    walked = CanvasBatcher::canvasesWalked();
    Build(batcher);
    EXPECT_EQ(CanvasBatcher::canvasesWalked(), walked);
    EXPECT_EQ(texture(), 5u);
}

}  // namespace
