/*
 * Packs glyph bitmaps into one 8-bit image on horizontal shelves. Place picks a position, growing
 * the image when needed, and the caller hands that position to Write, which copies the pixels in.
 * Shelves are stacked downwards in the order they are made, so the bottom of the last one is where
 * free height begins.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding a neighbour in
}

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : width_(std::max(16, initialSize)), height_(width_), maxSize_(std::max(width_, maxSize)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

std::optional<glm::ivec2> GlyphAtlas::Place(int w, int h) {
    if (w < 0 || h < 0) return std::nullopt;
    const int pw = w + kPadding, ph = h + kPadding;
    // Padding counts: a bitmap as wide as the largest atlas does not fit.
    if (pw > maxSize_ || ph > maxSize_) return std::nullopt;
    for (;;) {
        // The shortest shelf it fits on, so small glyphs do not waste tall shelves.
        Shelf* best = nullptr;
        for (Shelf& s : shelves_)
            if (s.height >= ph && s.x + pw <= width_ && (!best || s.height < best->height)) best = &s;
        // A shelf up to half as tall again is a good fit: a glyph 10 high needs 11 and takes
        // shelves up to 16. A taller shelf is used when no new one fits, and growing comes last.
        if (best && best->height <= ph + ph / 2) {
            const glm::ivec2 at{best->x, best->y};
            best->x += pw;
            return at;
        }
        const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (top + ph <= height_ && pw <= width_) {
            shelves_.push_back({top, ph, pw});
            return glm::ivec2{0, top};
        }
        if (best) {
            const glm::ivec2 at{best->x, best->y};
            best->x += pw;
            return at;
        }
        if (!Grow()) return std::nullopt;
    }
}

// A 256 x 256 atlas goes to 256 x 512, then 512 x 512, then 512 x 1024.
bool GlyphAtlas::Grow() {
    if (width_ >= maxSize_ && height_ >= maxSize_) return false;
    // Height and width take turns doubling; every placed glyph keeps its pixel position.
    const int newWidth = height_ > width_ ? std::min(maxSize_, width_ * 2) : width_;
    const int newHeight = height_ > width_ ? height_ : std::min(maxSize_, height_ * 2);
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), 0);
    for (int y = 0; y < height_; ++y)
        std::memcpy(grown.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(newWidth),
                    pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_),
                    static_cast<std::size_t>(width_));
    pixels_ = std::move(grown);
    width_ = newWidth;
    height_ = newHeight;
    ++version_;
    return true;
}

void GlyphAtlas::Write(glm::ivec2 at, int w, int h, const std::uint8_t* rows, int pitch) {
    if (!rows || w <= 0 || h <= 0 || at.x < 0 || at.y < 0 || at.x + w > width_ || at.y + h > height_) return;
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels_.data() + static_cast<std::size_t>(at.y + y) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(at.x),
                    rows + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(w));
    ++version_;
}

void GlyphAtlas::Evict() {
    // Write fills just the glyph's own pixels, so old coverage would otherwise show in the
    // padding.
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelves_.clear();
    ++version_;
    ++generation_;
}

}  // namespace engine
