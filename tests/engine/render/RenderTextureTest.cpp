/*
 * Checks how temporary render textures move between use and the free pool, and when the back end
 * really lets them go. The tests compare shared pointers to see whether a texture was reused, and
 * read the pool's counters beside the null back end's count of live textures.
 */
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::RenderTexture;
using rendertest::RenderTest;

TEST_F(RenderTest, AReleasedTemporaryIsHandedOutAgainForTheSameDescription) {
    auto a = RenderTexture::GetTemporary(256, 128, 16);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->IsCreated());
    auto other = RenderTexture::GetTemporary(256, 128, 24);  // another depth: another texture
    EXPECT_NE(other, a);
    // The test keeps its pointer after the release, which is what lets it recognise the same
    // texture in b.
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::temporaryPoolFreeCount(), 1u);

    auto b = RenderTexture::GetTemporary(256, 128, 16);
    EXPECT_EQ(b, a);
    EXPECT_EQ(RenderTexture::temporaryPoolFreeCount(), 0u);
    auto c = RenderTexture::GetTemporary(256, 128, 16);  // the first one is taken: a new one
    EXPECT_NE(c, a);
    // Three textures exist: the one shared by a and b, the 24-bit one, and c.
    EXPECT_EQ(Backend().liveRenderTextures(), 3);
    EXPECT_EQ(RenderTexture::temporaryInUseCount(), 3u);
}

TEST_F(RenderTest, PooledTemporariesNobodyTakesAgainAreFreedAfterAFewFrames) {
    auto t = RenderTexture::GetTemporary(64, 64);
    RenderTexture::ReleaseTemporary(t);
    // Drops the test's own reference, leaving the pool's, so that the live count can fall to 0.
    t.reset();
    // A free texture survives exactly kPoolFrames frames; the single frame after that frees it.
    Frames(RenderTexture::kPoolFrames);
    EXPECT_EQ(RenderTexture::temporaryPoolFreeCount(), 1u);
    EXPECT_EQ(Backend().liveRenderTextures(), 1);
    Frames(1);
    EXPECT_EQ(RenderTexture::temporaryPoolFreeCount(), 0u);
    EXPECT_EQ(Backend().liveRenderTextures(), 0);
}

TEST_F(RenderTest, ReleasingSomethingThatIsNoHeldTemporaryChangesNothing) {
    auto own = std::make_shared<RenderTexture>(32, 32, 0);
    RenderTexture::ReleaseTemporary(own);
    auto t = RenderTexture::GetTemporary(32, 32);
    RenderTexture::ReleaseTemporary(t);
    RenderTexture::ReleaseTemporary(t);  // twice: the pool must not hold it twice
    EXPECT_EQ(RenderTexture::temporaryPoolFreeCount(), 1u);
    // One warning for the texture made directly, one for the second release of t.
    EXPECT_EQ(Messages(engine::LogType::Warning).size(), 2u);
    // Were t in the pool twice, both calls would return the same texture to two users.
    auto again = RenderTexture::GetTemporary(32, 32);
    auto another = RenderTexture::GetTemporary(32, 32);
    EXPECT_NE(again, another);
}

TEST_F(RenderTest, ATextureThatCannotBeMadeIsReportedAndNotHandedOut) {
    EXPECT_EQ(RenderTexture::GetTemporary(0, 8), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "render texture 0 x 8"));
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8, 7), nullptr) << "depth must be 0, 16, 24 or 32";

    // The size and depth are valid here, so the failure comes from the back end; the failed
    // request must not stay counted as in use.
    Backend().SetFailRenderTextureCreation(true);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8, 32), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "the back end could not make it"));
    EXPECT_EQ(RenderTexture::temporaryInUseCount(), 0u);
}

}  // namespace
