/*
 * Turns styled text into positioned glyph quads, with HarfBuzz for shaping and FreeType for
 * bitmaps. Run calls Lay, which decodes the runs, splits them at newlines, shapes each paragraph
 * into clusters, breaks those into lines, measures the lines and, when drawing, gets each glyph
 * from Rasterize. Shape and Measure take the same path, but Measure does not rasterize and so
 * leaves the atlas alone. The glyph cache holds atlas positions, so evicting the atlas means
 * clearing the cache with it.
 */
#include "engine/text/TextShaper.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <tuple>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

TextShaper* gInstalled = nullptr;

// Sideways shift per unit of height: a point 10 px above the baseline moves 2 px right.
constexpr float kItalicSlant = 0.2f;
// Larger glyphs are measured but not drawn: one would take megabytes of atlas.
constexpr float kMaxDrawnSize = 512.0f;

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// A FreeType face and the HarfBuzz font over it, which share one current size. Copies share the
// bare pointers; the copy stored in Impl::faces is the one that gets released.
struct Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    long size = -1;  // 26.6 size last set

    void SetSize(float px) {
        // 16 px becomes 1024. At 72 dpi a point is one pixel, so the size passed on is in pixels.
        const long s = std::lround(px * 64.0f);
        if (s == size) return;
        size = s;
        FT_Set_Char_Size(ft, 0, s, 72, 72);
        // HarfBuzz keeps its own scale; untold, it would go on giving advances for the previous
        // size.
        hb_ft_font_changed(hb);
    }
};

struct FaceSet {
    Face regular;
    Face bold;
    bool hasBold = false;
    // Without a bold file this gives the regular face, and Rasterize thickens its outline instead.
    Face& Pick(bool wantBold) { return wantBold && hasBold ? bold : regular; }
};

// Everything that makes two bitmaps differ. Bold is kept even when the set has no bold file,
// because the thickened outline is a different bitmap. Sizes that round to the same 1/64 px share
// an entry.
struct GlyphKey {
    int face;
    bool bold;
    bool italic;
    unsigned glyph;
    long size;
    auto operator<=>(const GlyphKey&) const = default;
};

// A glyph without pixels is kept too, with w or h 0, so that it is not loaded again.
struct CachedGlyph {
    glm::ivec2 at{0};
    int w = 0, h = 0;
    int left = 0, top = 0;  // bitmap offset from the pen, y up
};

// One cluster after shaping: what breaks and advances as a unit.
struct Cluster {
    // The first character of the cluster: an fi ligature is one cluster with cp 'f'.
    char32_t cp = 0;
    std::size_t run = 0;
    int face = 0;
    float size = 0.0f;
    float advance = 0.0f;
    // A range in the glyph list that all paragraphs of the text share.
    std::size_t firstGlyph = 0, glyphCount = 0;
};

struct ShapedGlyph {
    unsigned id = 0;
    float xOffset = 0.0f, yOffset = 0.0f, xAdvance = 0.0f;
};

struct PlannedLine {
    // Indices into the cluster list, trailing spaces included, although width leaves those out.
    std::vector<std::size_t> clusters;
    float width = 0.0f;
    float maxSize = 0.0f;
};

}  // namespace

// Owns the library, the faces, the atlas and the cache. A constructor failure in TextShaper still
// runs this destructor, so it copes with a null library and half-filled sets.
struct TextShaper::Impl {
    FT_Library library = nullptr;
    std::vector<FaceSet> faces;
    GlyphAtlas atlas;
    std::map<GlyphKey, CachedGlyph> cache;
    float ascent = 0.8f;       // per pixel of size, from the first face
    float lineHeight = 1.2f;

    explicit Impl(int atlasMaxSize) : atlas(256, atlasMaxSize) {}
    ~Impl() {
        for (FaceSet& set : faces)
            for (Face* f : {&set.regular, &set.bold}) {
                // HarfBuzz fonts hold a reference to their face, so they go first, then the face,
                // and the library last.
                if (f->hb) hb_font_destroy(f->hb);
                if (f->ft) FT_Done_Face(f->ft);
            }
        if (library) FT_Done_FreeType(library);
    }

    Face Open(const std::string& path, int index) {
        Face f;
        if (FT_New_Face(library, path.c_str(), index, &f.ft) != 0)
            throw std::runtime_error("cannot open font '" + path + "' (face " + std::to_string(index) + ")");
        f.hb = hb_ft_font_create_referenced(f.ft);
        return f;
    }

    // Picks the first face in chain order that has the character, judged by its regular file. If
    // none has it, the current face stays, or the first one at the start of a paragraph, and
    // shaping then yields glyph 0.
    int FaceFor(char32_t cp, int current) const {
        const auto has = [&](int i) { return FT_Get_Char_Index(faces[static_cast<std::size_t>(i)].regular.ft, cp) != 0; };
        // Marks and spaces stay with the face of what they attach to, so a cluster is never split.
        const auto category = hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
        const bool attaches = IsSpace(cp) || category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
                              category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
                              category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || cp == 0x200D || cp == 0xFE0F;
        if (current >= 0 && attaches && has(current)) return current;
        for (int i = 0; i < static_cast<int>(faces.size()); ++i)
            if (has(i)) return i;
        return current >= 0 ? current : 0;
    }

    // Shapes one paragraph (no newlines) into clusters.
    void ShapeParagraph(const std::vector<char32_t>& cps, const std::vector<std::size_t>& runOf,
                        const ParsedRichText& text, std::vector<Cluster>& clusters, std::vector<ShapedGlyph>& glyphs,
                        int& missing) {
        std::vector<int> faceOf(cps.size());
        int current = -1;
        for (std::size_t i = 0; i < cps.size(); ++i) current = faceOf[i] = FaceFor(cps[i], current);
        hb_buffer_t* buffer = hb_buffer_create();
        std::vector<uint32_t> codepoints(cps.begin(), cps.end());
        // Each HarfBuzz call covers the longest stretch with one run and one face, since a font
        // and its size hold for a whole call.
        for (std::size_t start = 0; start < cps.size();) {
            std::size_t end = start + 1;
            while (end < cps.size() && runOf[end] == runOf[start] && faceOf[end] == faceOf[start]) ++end;
            const TextRun& run = text.runs[runOf[start]];
            Face& face = faces[static_cast<std::size_t>(faceOf[start])].Pick(run.bold);
            face.SetSize(run.size);
            hb_buffer_clear_contents(buffer);
            // The whole paragraph is passed with the stretch marked inside it, so shaping sees the
            // neighbours as context. Cluster values therefore count from the paragraph's start and
            // can index cps and runOf directly.
            hb_buffer_add_codepoints(buffer, codepoints.data(), static_cast<int>(codepoints.size()),
                                     static_cast<unsigned>(start), static_cast<int>(end - start));
            // Script and direction are guessed from the contents, so this has to follow the
            // adding, and is redone for each stretch.
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(face.hb, buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
            for (unsigned g = 0; g < count; ++g) {
                const std::size_t cluster = info[g].cluster;
                // A base letter and its mark can be two glyphs with one cluster value and are kept
                // together. The first glyph of a stretch opens a cluster whatever came before it.
                if (clusters.empty() || g == 0 || info[g].cluster != info[g - 1].cluster) {
                    Cluster c;
                    c.cp = cps[cluster];
                    c.run = runOf[cluster];
                    c.face = faceOf[start];
                    c.size = run.size;
                    c.firstGlyph = glyphs.size();
                    clusters.push_back(c);
                }
                Cluster& c = clusters.back();
                // HarfBuzz positions are 26.6 here too: 640 is 10 px.
                ShapedGlyph sg{info[g].codepoint, pos[g].x_offset / 64.0f, pos[g].y_offset / 64.0f,
                               pos[g].x_advance / 64.0f};
                // Glyph 0 is the font's missing glyph. Spaces and control characters do not count
                // as missing.
                if (sg.id == 0 && !IsSpace(c.cp) && c.cp >= 0x20) ++missing;
                c.advance += sg.xAdvance;
                ++c.glyphCount;
                glyphs.push_back(sg);
            }
            start = end;
        }
        hb_buffer_destroy(buffer);
    }

    // Breaks as TextLayout does: after spaces, around wide glyphs, inside a word only when the word
    // alone is wider than the line.
    static void Break(const std::vector<Cluster>& clusters, std::size_t from, std::size_t to, float wrapWidth,
                      std::vector<PlannedLine>& lines) {
        const bool wrap = wrapWidth > 0.0f;
        PlannedLine line;
        // Width of spaces seen since the last word. It joins the line when another word follows,
        // so trailing spaces do not count in the width.
        float pending = 0.0f;
        auto endLine = [&] {
            lines.push_back(std::move(line));
            line = PlannedLine{};
            pending = 0.0f;
        };
        for (std::size_t i = from; i < to;) {
            const Cluster& c = clusters[i];
            if (IsSpace(c.cp)) {
                pending += c.advance;
                line.maxSize = std::max(line.maxSize, c.size);
                line.clusters.push_back(i++);
                continue;
            }
            std::size_t end = i + 1;
            // A wide glyph is a word by itself, so a line can break on either side of it.
            if (!TextLayout::IsWide(c.cp))
                while (end < to && !IsSpace(clusters[end].cp) && !TextLayout::IsWide(clusters[end].cp)) ++end;
            float wordWidth = 0.0f, wordSize = 0.0f;
            for (std::size_t k = i; k < end; ++k) {
                wordWidth += clusters[k].advance;
                wordSize = std::max(wordSize, clusters[k].size);
            }
            // With a wrap width of 80, words of 40 and a space of 5, the second word would reach
            // 85 and starts a new line. The space stays on the first line, whose width remains 40.
            if (wrap && line.width > 0.0f && line.width + pending + wordWidth > wrapWidth) endLine();
            if (wrap && wordWidth > wrapWidth) {
                for (std::size_t k = i; k < end; ++k) {
                    // Five clusters of 10 in a width of 25 give lines of 20, 20 and 10. Asking for
                    // a non-empty line first lets a cluster wider than the wrap width take a line
                    // of its own.
                    if (line.width > 0.0f && line.width + pending + clusters[k].advance > wrapWidth) endLine();
                    line.width += pending + clusters[k].advance;
                    pending = 0.0f;
                    line.maxSize = std::max(line.maxSize, clusters[k].size);
                    line.clusters.push_back(k);
                }
            } else {
                line.width += pending + wordWidth;
                pending = 0.0f;
                line.maxSize = std::max(line.maxSize, wordSize);
                for (std::size_t k = i; k < end; ++k) line.clusters.push_back(k);
            }
            i = end;
        }
        // Runs for an empty range as well, so an empty paragraph still yields one line.
        lines.push_back(std::move(line));
    }

    // Returns the glyph's cache entry, making it on first use. Null means the glyph is not drawn;
    // `full` tells a full atlas apart from the other reasons. Entries stay where they are as the
    // map grows, so the pointer is good until the cache is cleared.
    const CachedGlyph* Rasterize(int faceIndex, const TextRun& run, unsigned glyphId, bool& full) {
        // Written as a negated range test so that a NaN size is refused too.
        if (!(run.size > 0.0f && run.size <= kMaxDrawnSize)) return nullptr;
        FaceSet& set = faces[static_cast<std::size_t>(faceIndex)];
        Face& face = set.Pick(run.bold);
        face.SetSize(run.size);
        const GlyphKey key{faceIndex, run.bold, run.italic, glyphId, face.size};
        if (auto it = cache.find(key); it != cache.end()) return &it->second;
        // Embedded bitmaps are declined because thickening and slanting need an outline.
        if (FT_Load_Glyph(face.ft, glyphId, FT_LOAD_NO_BITMAP) != 0) return nullptr;
        FT_GlyphSlot slot = face.ft->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // One 24th of the size: at 24 px that is 1536 / 24 = 64, one pixel. The floor of 1
            // keeps very small sizes from getting no thickening.
            if (run.bold && !set.hasBold) FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(1, face.size / 24));
            if (run.italic) {
                // A 16.16 matrix that adds a share of y to x, leaving heights and the baseline as
                // they are.
                FT_Matrix slant{0x10000, static_cast<FT_Fixed>(kItalicSlant * 0x10000), 0, 0x10000};
                FT_Outline_Transform(&slot->outline, &slant);
            }
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
        const FT_Bitmap& bitmap = slot->bitmap;
        CachedGlyph out;
        out.w = static_cast<int>(bitmap.width);
        out.h = static_cast<int>(bitmap.rows);
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        if (out.w > 0 && out.h > 0) {
            auto at = atlas.Place(out.w, out.h);
            if (!at) {
                full = true;
                return nullptr;
            }
            out.at = *at;
            // Copied at once, since the next glyph loaded into this face reuses the slot and its
            // bitmap.
            atlas.Write(*at, out.w, out.h, bitmap.buffer, bitmap.pitch);
        }
        return &cache.emplace(key, out).first->second;
    }

    // Makes at most two attempts. The first result is thrown away if the atlas filled up; the
    // second is returned even if some glyphs found no room.
    ShapedText Run(const ParsedRichText& text, const TextBox& box, bool draw) {
        for (int attempt = 0;; ++attempt) {
            bool full = false;
            ShapedText out = Lay(text, box, draw, attempt == 0, full);
            if (!full || attempt > 0) return out;
            // The atlas is at its largest and full: start again empty, so this text at least draws whole.
            atlas.Evict();
            // The entries point at pixels just wiped, and a later hit would draw whatever lands
            // there next.
            cache.clear();
        }
    }

    // On the first attempt a full atlas stops the layout (to evict and start again); after that,
    // glyphs that do not fit are left out.
    ShapedText Lay(const ParsedRichText& text, const TextBox& box, bool draw, bool stopWhenFull, bool& full) {
        ShapedText out;
        out.atlasGeneration = atlas.generation();
        if (faces.empty()) return out;
        std::vector<char32_t> cps;
        std::vector<std::size_t> runOf;
        for (std::size_t r = 0; r < text.runs.size(); ++r)
            for (char32_t cp : TextLayout::DecodeUtf8(text.runs[r].text)) {
                // Dropping carriage returns makes "\r\n" a single newline.
                if (cp == U'\r') continue;
                cps.push_back(cp);
                runOf.push_back(r);
            }
        if (cps.empty()) return out;

        std::vector<Cluster> clusters;
        std::vector<ShapedGlyph> glyphs;
        std::vector<PlannedLine> lines;
        std::vector<float> emptySize;  // the size an empty line takes
        // Each pass handles one paragraph: "a", newline, newline, "b" gives three lines, the
        // middle one empty.
        for (std::size_t start = 0; start <= cps.size();) {
            std::size_t end = start;
            while (end < cps.size() && cps[end] != U'\n') ++end;
            const std::size_t first = clusters.size();
            std::vector<char32_t> para(cps.begin() + static_cast<std::ptrdiff_t>(start),
                                       cps.begin() + static_cast<std::ptrdiff_t>(end));
            std::vector<std::size_t> paraRuns(runOf.begin() + static_cast<std::ptrdiff_t>(start),
                                              runOf.begin() + static_cast<std::ptrdiff_t>(end));
            ShapeParagraph(para, paraRuns, text, clusters, glyphs, out.missingGlyphs);
            Break(clusters, first, clusters.size(), box.wrapWidth, lines);
            // An empty line is as high as the newline's run.
            const float size = text.runs[runOf[std::min(end, cps.size() - 1)]].size;
            while (emptySize.size() < lines.size()) emptySize.push_back(size);
            // The text ended without a newline after this paragraph, so no further line opens.
            if (end >= cps.size()) break;
            start = end + 1;
            if (start == cps.size()) {
                // A trailing newline opens one more, empty line.
                lines.emplace_back();
                emptySize.push_back(text.runs[runOf.back()].size);
                break;
            }
        }

        for (std::size_t l = 0; l < lines.size(); ++l) {
            // maxSize is 0 for a line without clusters; emptySize runs parallel to lines to supply
            // its height.
            const float size = lines[l].maxSize > 0.0f ? lines[l].maxSize : emptySize[l];
            ShapedLine line;
            line.width = lines[l].width;
            line.glyphCount = lines[l].clusters.size();
            line.height = size * lineHeight * box.lineSpacing;
            // out.size.y is still the top of this line here. At size 10 with ascent 0.8, line
            // height 1.2 and spacing 1, the baselines are 8 and 20 and the block is 24 high.
            line.baseline = out.size.y + size * ascent;
            out.size.x = std::max(out.size.x, line.width);
            out.size.y += line.height;
            out.lines.push_back(line);
        }

        const int anchor = static_cast<int>(box.alignment);
        // The alignment value counts anchors row by row, three to a row: 5 gives hx 1 and vy 0.5,
        // the right edge at mid height. An oversized text gets a negative offset and spills over
        // accordingly.
        const float hx = static_cast<float>(anchor % 3) * 0.5f;
        const float vy = static_cast<float>(anchor / 3) * 0.5f;
        // The x offset stays 0 because each line is aligned by its own left.
        out.offset = {0.0f, std::round((box.size.y - out.size.y) * vy)};
        for (std::size_t l = 0; l < lines.size(); ++l) {
            ShapedLine& line = out.lines[l];
            line.left = std::round((box.size.x - line.width) * hx);
            line.firstQuad = out.quads.size();
            if (draw) {
                float pen = 0.0f;
                const float baseline = std::round(out.offset.y + line.baseline);
                for (std::size_t ci : lines[l].clusters) {
                    const Cluster& c = clusters[ci];
                    const TextRun& run = text.runs[c.run];
                    for (std::size_t g = c.firstGlyph; g < c.firstGlyph + c.glyphCount; ++g) {
                        const ShapedGlyph& sg = glyphs[g];
                        if (!IsSpace(c.cp)) {
                            const CachedGlyph* cached = Rasterize(c.face, run, sg.id, full);
                            // The partial result is safe to drop here because Run evicts and lays
                            // the text out again.
                            if (full && stopWhenFull) return out;
                            if (cached && cached->w > 0 && cached->h > 0) {
                                GlyphQuad q;
                                // The pen keeps its fraction and just the drawn position is
                                // rounded, so rounding errors do not add up along the line while
                                // bitmaps still land on whole pixels.
                                const float x = std::round(line.left + pen + sg.xOffset) + static_cast<float>(cached->left);
                                // Font offsets point up and the box's y points down, hence the
                                // minus signs: baseline 20 with top 12 starts the quad at 8.
                                const float y = baseline - std::round(sg.yOffset) - static_cast<float>(cached->top);
                                q.min = {x, y};
                                q.max = {x + static_cast<float>(cached->w), y + static_cast<float>(cached->h)};
                                q.atlasMin = cached->at;
                                q.atlasMax = cached->at + glm::ivec2(cached->w, cached->h);
                                q.color = run.color;
                                q.face = c.face;
                                out.quads.push_back(q);
                            }
                        }
                        // Spaces advance the pen as well, though they make no quad.
                        pen += sg.xAdvance;
                    }
                }
            }
            line.quadCount = out.quads.size() - line.firstQuad;
        }
        out.atlasGeneration = atlas.generation();
        return out;
    }
};

std::vector<FontFile> TextShaper::DefaultFonts() {
    const std::vector<FontFile> wanted = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0},
        {"/usr/share/fonts/truetype/tlwg/Loma.ttf", 0, "/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf", 0},
        // Index 2 of the collection is the simplified Chinese face; it has the kana too.
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2},
    };
    std::vector<FontFile> out;
    std::error_code ec;
    // The order is the fallback order: earlier faces win where several have a character.
    for (FontFile f : wanted) {
        // With an error code, exists returns false instead of throwing, so an unreadable path
        // counts as absent. A missing bold file merely clears boldPath, which leaves bold to be
        // made from the regular face.
        if (!std::filesystem::exists(f.path, ec)) continue;
        if (!std::filesystem::exists(f.boldPath, ec)) f.boldPath.clear();
        out.push_back(f);
    }
    return out;
}

TextShaper::TextShaper(std::vector<FontFile> fonts, int atlasMaxSize) : impl_(std::make_unique<Impl>(atlasMaxSize)) {
    if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("cannot start FreeType");
    for (const FontFile& f : fonts) {
        FaceSet set;
        set.regular = impl_->Open(f.path, f.index);
        impl_->faces.push_back(set);  // owned from here, so a failing bold file leaks nothing
        if (!f.boldPath.empty()) {
            impl_->faces.back().bold = impl_->Open(f.boldPath, f.boldIndex);
            impl_->faces.back().hasBold = true;
        }
    }
    if (!impl_->faces.empty()) {
        // The first face sets the metrics for the whole chain, so a fallback glyph does not change
        // the line height. The descender is normally negative: 800 and -200 in an em of 1000 give
        // an ascent of 0.8 and a line height of 1.
        const FT_Face first = impl_->faces.front().regular.ft;
        const float em = static_cast<float>(first->units_per_EM > 0 ? first->units_per_EM : 1000);
        impl_->ascent = static_cast<float>(first->ascender) / em;
        impl_->lineHeight = static_cast<float>(first->ascender - first->descender) / em;
    }
}

TextShaper::~TextShaper() = default;

ShapedText TextShaper::Shape(const ParsedRichText& text, const TextBox& box) { return impl_->Run(text, box, true); }
ShapedText TextShaper::Measure(const ParsedRichText& text, const TextBox& box) { return impl_->Run(text, box, false); }
const GlyphAtlas& TextShaper::atlas() const { return impl_->atlas; }
std::size_t TextShaper::faceCount() const { return impl_->faces.size(); }
TextShaper* TextShaper::Installed() { return gInstalled; }
// Keeps a bare pointer without owning it: the shaper must stay alive while installed, and null
// uninstalls it.
void TextShaper::Install(TextShaper* shaper) { gInstalled = shaper; }

}  // namespace engine
