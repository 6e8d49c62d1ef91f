#pragma once
// The CPU side of the glyph cache: one 8-bit coverage bitmap (row 0 at the top) that glyphs are
// packed into on shelves. It grows by doubling, keeping every placed glyph where it was, up to its
// largest size; past that, placing a glyph that does not fit evicts them all and starts again.
//   - version() changes whenever the pixels change: the back end re-uploads when it differs;
//   - generation() changes only on eviction: quads made in an older generation point at pixels
//     that are gone and must be shaped again.
// A back end that draws each text right after shaping it never sees a stale quad.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class GlyphAtlas {
public:
    explicit GlyphAtlas(int initialSize = 256, int maxSize = 2048);

    int width() const { return width_; }
    int height() const { return height_; }
    int maxSize() const { return maxSize_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint64_t version() const { return version_; }
    std::uint64_t generation() const { return generation_; }

    // Room for a w x h bitmap (a pixel of padding is kept around it), growing if needed; nullopt
    // when it does not fit even in an empty atlas of the largest size, or when the atlas is full
    // (call Evict and try again).
    std::optional<glm::ivec2> Place(int w, int h);
    // Copies `rows` (w x h, `pitch` bytes a row) to a spot Place gave.
    void Write(glm::ivec2 at, int w, int h, const std::uint8_t* rows, int pitch);
    // Drops every glyph; the size stays.
    void Evict();

private:
    bool Grow();

    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    int width_;
    int height_;
    int maxSize_;
    std::vector<std::uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    std::uint64_t version_ = 1;
    std::uint64_t generation_ = 1;
};

}  // namespace engine
