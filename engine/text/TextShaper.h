#pragma once
// Text through FreeType and HarfBuzz. A chain of faces is tried in order per character: the first
// face that has it draws it, so a Latin face asked for Thai or CJK falls back to the faces after it.
// Runs come from the canvas model's rich text (RichText.h): each run's size, colour, bold (the
// face's bold file, else an emboldened outline) and italic (a slanted outline; advances unchanged).
// Lines break as TextLayout breaks them: after spaces, around wide glyphs, inside a word only when
// it alone is wider than the line. The measure is the pen's extent, the same numbers the quads are
// placed with. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/ShapedText.h"
#include "engine/ui/RichText.h"

namespace engine {

struct FontFile {
    std::string path;
    int index = 0;         // face inside a collection (.ttc)
    std::string boldPath;  // empty: embolden the regular outline
    int boldIndex = 0;
};

struct TextBox {
    glm::vec2 size{0.0f};    // the rect the alignment places the block in
    float wrapWidth = 0.0f;  // <= 0 does not wrap
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class TextShaper {
public:
    // The faces scripts/setup installs: DejaVu Sans (Latin, Vietnamese, Turkish), Loma (Thai),
    // Noto Sans CJK (Chinese, Japanese). Files that are missing are left out.
    static std::vector<FontFile> DefaultFonts();

    // Throws std::runtime_error naming the file when a face cannot be opened.
    explicit TextShaper(std::vector<FontFile> fonts, int atlasMaxSize = 2048);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    ShapedText Shape(const ParsedRichText& text, const TextBox& box);
    // Shape without rasterising: the same size and lines, no quads, the atlas untouched.
    ShapedText Measure(const ParsedRichText& text, const TextBox& box);

    const GlyphAtlas& atlas() const;
    std::size_t faceCount() const;

    // The shaper window runs install so labels measure with the faces they are drawn with; none
    // (headless runs) keeps the fixed metric, so layouts do not depend on a machine's fonts.
    static TextShaper* Installed();
    static void Install(TextShaper* shaper);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
