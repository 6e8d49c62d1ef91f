#include "engine/text/TextShaper.h"

namespace engine {
namespace {
TextShaper* gInstalled = nullptr;
}

struct TextShaper::Impl {
    GlyphAtlas atlas;
    std::size_t faces = 0;
};

std::vector<FontFile> TextShaper::DefaultFonts() { return {}; }
TextShaper::TextShaper(std::vector<FontFile> fonts, int atlasMaxSize)
    : impl_(std::make_unique<Impl>(Impl{GlyphAtlas(256, atlasMaxSize), fonts.size()})) {}
TextShaper::~TextShaper() = default;
ShapedText TextShaper::Shape(const ParsedRichText&, const TextBox&) { return {}; }
ShapedText TextShaper::Measure(const ParsedRichText&, const TextBox&) { return {}; }
const GlyphAtlas& TextShaper::atlas() const { return impl_->atlas; }
std::size_t TextShaper::faceCount() const { return impl_->faces; }
TextShaper* TextShaper::Installed() { return gInstalled; }
void TextShaper::Install(TextShaper* shaper) { gInstalled = shaper; }

}  // namespace engine
