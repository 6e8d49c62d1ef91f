#pragma once
// A texture with its pixels in memory: RGBA8, row 0 at the bottom (as texture coordinates run).
// Changes reach the back end on Apply(). PNG and JPEG bytes decode through stb_image; the ".png"
// and ".jpg" loaders decode on the reading thread.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class AssetLoader;

// Pixels decoded from a file, bottom row first; made on any thread.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

class Texture2D : public Texture {
public:
    // Transparent black. Sizes outside 1..kMaxSize throw std::invalid_argument.
    Texture2D(int width, int height);
    explicit Texture2D(DecodedImage image);
    // The back end lets go of its copy.
    ~Texture2D() override;

    // Outside the texture, coordinates are clamped to the edge.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return ToColor(GetPixel32(x, y)); }
    // Outside the texture: ignored.
    void SetPixel(int x, int y, Color c);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // False (nothing changed) unless exactly width x height pixels are given.
    bool SetPixels32(std::vector<Color32> pixels);
    // Hands the pixels to the back end.
    void Apply();
    bool isApplied() const { return !dirty_; }

    // Replaces size and pixels with a decoded PNG or JPEG; false with the reason, keeping the old
    // pixels, when the bytes are no such image.
    bool LoadImage(std::span<const std::byte> bytes, std::string* error = nullptr);

    // Throws std::runtime_error naming what is wrong.
    static DecodedImage Decode(std::span<const std::byte> bytes);

    static std::shared_ptr<const AssetLoader> Loader();

private:
    std::vector<Color32> pixels_;
    bool dirty_ = true;
};

}  // namespace engine
