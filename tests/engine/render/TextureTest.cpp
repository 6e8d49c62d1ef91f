/*
 * Follows image bytes into textures: decoding, refusal of bad data, and loading by key both at
 * once and in the background. The images come from PngWriter, so the expected pixels are known
 * exactly, and TempContent serves them as files for the asset store.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/engine/render/PngWriter.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using rendertest::PngWriter;
using rendertest::RenderTest;
using rendertest::TempContent;

// Blue is half transparent so that a lost alpha value shows up in the comparisons.
const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 128}, kWhite{255, 255, 255, 255};

// A view, not a copy: the string must outlive the span.
std::span<const std::byte> Bytes(const std::string& s) { return std::as_bytes(std::span(s.data(), s.size())); }

TEST_F(RenderTest, APngDecodesWithRowZeroAtTheBottom) {
    // Top row: red, green; bottom row: blue (half transparent), white.
    const std::string png = PngWriter::Encode(2, 2, {kRed, kGreen, kBlue, kWhite});
    const engine::DecodedImage image = Texture2D::Decode(Bytes(png));
    Texture2D texture(image);
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 2);
    // The file's last row becomes y = 0, so blue, third in the list, sits at (0, 0).
    EXPECT_EQ(texture.GetPixel32(0, 0), kBlue);
    EXPECT_EQ(texture.GetPixel32(1, 0), kWhite);
    EXPECT_EQ(texture.GetPixel32(0, 1), kRed);
    EXPECT_EQ(texture.GetPixel32(1, 1), kGreen);
    // (5, -3) clamps to (1, 0), the white pixel.
    EXPECT_EQ(texture.GetPixel32(5, -3), kWhite) << "outside: clamped to the edge";
}

TEST_F(RenderTest, BytesThatAreNoUsableImageAreRefusedWithTheReason) {
    const std::string good = PngWriter::Encode(3, 1, {kRed, kRed, kRed});
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Cutting 20 bytes removes the 12-byte end chunk and the two 4-byte checksums closing the
    // image data. The oversized case holds a single pixel, and its header alone declares the
    // refused size.
    const Case cases[] = {
        {"empty", "", "image data is empty"},
        {"text", "hello, not an image", "not a PNG or JPEG image"},
        {"cut short", good.substr(0, good.size() - 20), "image data is damaged"},
        {"too large", PngWriter::Encode(1, 1, {kRed}, 20000, 20000), "image size 20000 x 20000 is outside 1..16384"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D texture(1, 1);
        // A green marker pixel shows afterwards whether the refused load touched the texture.
        texture.SetPixel(0, 0, {0, 1, 0, 1});
        std::string error;
        EXPECT_FALSE(texture.LoadImage(Bytes(c.bytes), &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(texture.GetPixel32(0, 0), kGreen) << "the old pixels stay";
    }
}

TEST_F(RenderTest, PngKeysLoadAsTexturesThroughTheStore) {
    TempContent content({
        {"Textures/Bg.png", PngWriter::Encode(2, 1, {kRed, kBlue})},
        {"Textures/Broken.png", "PNG? no"},
    });
    auto texture = engine::AssetStore::Load<Texture2D>("Textures/Bg.png");
    ASSERT_TRUE(texture);
    // The name is the key without its folder and extension.
    EXPECT_EQ(texture->name(), "Bg");
    EXPECT_EQ(texture->GetPixel32(1, 0), kBlue);
    texture->Apply();
    EXPECT_TRUE(texture->isApplied());
    // Exactly one upload is recorded by now, so loading and applying together do not send the
    // pixels twice.
    EXPECT_EQ(Backend().CommandsOf(engine::RenderCommand::Kind::UploadTexture).size(), 1u);

    engine::AssetStore::SetDeterministicFrames(1);  // the worker decodes; the frame after, it is done
    auto handle = engine::AssetStore::LoadAsync<Texture2D>("Textures/Broken.png");
    Frames(2);
    EXPECT_EQ(handle.status(), engine::AsyncStatus::Failed);
    // The error has to name both the key and the reason, as the caller of an asynchronous load has
    // just the handle to go by.
    EXPECT_NE(handle.error().find("Textures/Broken.png"), std::string::npos) << handle.error();
    EXPECT_NE(handle.error().find("not a PNG or JPEG image"), std::string::npos) << handle.error();
}

}  // namespace
