#pragma once
// Base of the textures: a size, sampling settings and an id the back end keys its copy by.
#include <cstdint>

#include "engine/assets/Asset.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture : public Asset {
public:
    ~Texture() override = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    void setFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

    // Unique for the process; never reused.
    std::uint64_t gpuId() const { return gpuId_; }

    // Largest side the engine accepts (decoding refuses bigger images before allocating).
    static constexpr int kMaxSize = 16384;

protected:
    Texture(int width, int height);
    int width_;
    int height_;

private:
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    std::uint64_t gpuId_;
};

}  // namespace engine
