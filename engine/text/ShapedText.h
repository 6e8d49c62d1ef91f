#pragma once
// A text laid out for drawing: positioned glyph quads with atlas coordinates and colours.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct GlyphQuad {
    glm::vec2 min{0.0f};  // pixels, y down, from the top-left corner of the text's box
    glm::vec2 max{0.0f};
    glm::ivec2 atlasMin{0};  // atlas pixels; divide by the atlas size when drawing (the atlas may grow)
    glm::ivec2 atlasMax{0};
    glm::vec4 color{1.0f};
    int face = 0;  // index into the shaper's font chain
};

struct ShapedLine {
    float width = 0.0f;     // pen advance at the end of the line, trailing spaces excluded
    float height = 0.0f;    // line height times the line spacing
    float baseline = 0.0f;  // from the top of the block
    float left = 0.0f;      // alignment offset inside the box
    std::size_t glyphCount = 0;  // characters (clusters) on the line, spaces included
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

struct ShapedText {
    std::vector<GlyphQuad> quads;
    std::vector<ShapedLine> lines;
    glm::vec2 size{0.0f};  // the measure: widest line, sum of the line heights
    glm::vec2 offset{0.0f};  // where the block's top-left sits in the box (alignment)
    std::uint64_t atlasGeneration = 0;  // quads are valid while the atlas is still in this generation
    int missingGlyphs = 0;  // characters no face of the chain has (drawn as the last face's .notdef)
};

}  // namespace engine
