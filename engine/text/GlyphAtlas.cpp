#include "engine/text/GlyphAtlas.h"

namespace engine {

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : width_(initialSize), height_(initialSize), maxSize_(maxSize < initialSize ? initialSize : maxSize),
      pixels_(static_cast<std::size_t>(initialSize) * static_cast<std::size_t>(initialSize), 0) {}

std::optional<glm::ivec2> GlyphAtlas::Place(int, int) { return std::nullopt; }
void GlyphAtlas::Write(glm::ivec2, int, int, const std::uint8_t*, int) {}
void GlyphAtlas::Evict() {}
bool GlyphAtlas::Grow() { return false; }

}  // namespace engine
