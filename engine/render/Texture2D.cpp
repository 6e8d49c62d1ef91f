/*
 * Creates, edits and decodes textures held in memory. Decode turns file bytes into a DecodedImage
 * without touching any texture, so the loader can run it apart from Create, and LoadImage can fail
 * without loss. SetPixel, SetPixels32 and LoadImage set dirty_; the back end gets the change at
 * the next Apply(). The size is held to 1..kMaxSize and pixels_ to width x height entries, which
 * the pixel index y * width + x depends on.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <stdexcept>

#include <stb_image.h>

#include "engine/assets/AssetLoader.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {
void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > Texture::kMaxSize || height > Texture::kMaxSize)
        throw std::invalid_argument("texture size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 1.." + std::to_string(Texture::kMaxSize));
}

// Two steps joined by std::any: Decode returns a DecodedImage, and Create must cast to that same
// type or std::any_cast throws.
class ImageLoader final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override {
        return Texture2D::Decode(std::as_bytes(std::span(bytes.data(), bytes.size())));
    }
    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType&) const override {
        return std::make_shared<Texture2D>(std::any_cast<DecodedImage>(std::move(payload)));
    }
};
}  // namespace

Texture2D::Texture2D(int width, int height) : Texture(width, height) {
    // Runs before the product below, so a negative size never reaches the cast to std::size_t.
    CheckSize(width, height);
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32{});
}

Texture2D::Texture2D(DecodedImage image) : Texture(image.width, image.height), pixels_(std::move(image.pixels)) {
    // If a check throws here the destructor does not run, so no release is sent for a texture that
    // was never built.
    CheckSize(width_, height_);
    if (pixels_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        throw std::invalid_argument("decoded image has the wrong number of pixels");
}

Texture2D::~Texture2D() { RenderModule::backend().ReleaseTexture(gpuId()); }

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = ToColor32(c);
    dirty_ = true;
}

bool Texture2D::SetPixels32(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size()) return false;
    pixels_ = std::move(pixels);
    dirty_ = true;
    return true;
}

void Texture2D::Apply() {
    RenderModule::backend().UploadTexture(*this);
    // Cleared after the upload, so an upload that throws leaves the flag set.
    dirty_ = false;
}

bool Texture2D::LoadImage(std::span<const std::byte> bytes, std::string* error) {
    try {
        // Decode throws before any member is changed, which is what keeps the old pixels on
        // failure.
        DecodedImage image = Decode(bytes);
        width_ = image.width;
        height_ = image.height;
        pixels_ = std::move(image.pixels);
        dirty_ = true;
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

DecodedImage Texture2D::Decode(std::span<const std::byte> bytes) {
    if (bytes.empty()) throw std::runtime_error("image data is empty");
    // stb_image takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) throw std::runtime_error("image data is too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    auto refuseSize = [](std::uint64_t w, std::uint64_t h) {
        if (w >= 1 && h >= 1 && w <= kMaxSize && h <= kMaxSize) return;
        throw std::runtime_error("image size " + std::to_string(w) + " x " + std::to_string(h) + " is outside 1.." +
                                 std::to_string(kMaxSize));
    };
    // The size is checked before anything is allocated for the pixels; a PNG header is read here
    // so that the message gives the size even where the decoder would refuse it on its own.
    static constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A PNG opens with 8 signature bytes, a 4-byte chunk length and the chunk name at 12; width
    // follows at 16 and height at 20, hence at least 24 bytes.
    if (bytes.size() >= 24 && std::memcmp(data, kPngSignature, 8) == 0 && std::memcmp(data + 12, "IHDR", 4) == 0) {
        // Big-endian: bytes 0, 0, 2, 0 give 512.
        auto be32 = [data](std::size_t at) {
            return (std::uint64_t(data[at]) << 24) | (std::uint64_t(data[at + 1]) << 16) | (std::uint64_t(data[at + 2]) << 8) |
                   std::uint64_t(data[at + 3]);
        };
        refuseSize(be32(16), be32(20));
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        const char* reason = stbi_failure_reason();
        if (reason && std::string_view(reason) == "too large") throw std::runtime_error("image is too large to decode");
        throw std::runtime_error("not a PNG or JPEG image");
    }
    // Covers JPEG too, which the header check above passes by.
    refuseSize(std::uint64_t(w), std::uint64_t(h));
    // The last argument asks for 4 channels whatever the file has, so the copy below can step 4
    // bytes per pixel.
    stbi_uc* decoded = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!decoded) {
        const char* reason = stbi_failure_reason();
        throw std::runtime_error(std::string("image data is damaged") + (reason ? std::string(" (") + reason + ")" : ""));
    }
    DecodedImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Files store the top row first.
    for (int y = 0; y < h; ++y) {
        // With h = 3, y = 0 reads file row 2 and y = 2 reads row 0.
        const stbi_uc* row = decoded + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = row + static_cast<std::size_t>(x) * 4;
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = {p[0], p[1], p[2], p[3]};
        }
    }
    stbi_image_free(decoded);
    return image;
}

std::shared_ptr<const AssetLoader> Texture2D::Loader() {
    // One loader for the process, made at the first call.
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<ImageLoader>();
    return loader;
}

}  // namespace engine
