#pragma once
// Turns the canvases into few draws: every visible graphic's mesh, in the canvases' draw order
// (Canvas.h), as screen-pixel vertices appended to one list, cut into a new batch only where the
// texture or the clip rect changes. Untextured graphics use the white texture, so a panel of flat
// colours and its labels' glyphs come out as a handful of batches.
//   - colours: the mesh's vertex colour times the graphic's tint and its canvas groups' alpha;
//   - Mask and RectMask2D clip what lies below them to their rect on the screen (nested ones
//     intersect); a Mask whose graphic has a shape clips to that shape too (CanvasStencil); a Mask
//     that does not show its graphic hides only that graphic;
//   - images come as their meshes (simple, sliced, tiled, axis fills); a radial fill below 1 is
//     cut here as a fan out of the image's quad;
//   - labels are shaped through the installed TextShaper, cached per label until what they are
//     shaped from changes; without a shaper labels draw nothing;
//   - a graphic of one opaque colour on the white texture (an image without a sprite, at full
//     alpha after its tint and groups) whose quad, unclipped and unturned, holds the whole screen
//     covers it: whatever was drawn before the canvases cannot show (coversScreen).
// What a canvas gave is kept and used again until its draw stamp (Canvas::drawStamp, of it and the
// canvases above it) moves, the screen size, the installed shaper or its atlas's generation
// changes, or a run-time texture it showed white is made: a still menu walks no tree.
// World-space canvases are kept apart (worldCanvases()): each in its own plane, its vertices in its
// root canvas's local x and y, placed by that canvas's world matrix, so moving it re-places it
// without a walk. They take no part in covering the screen; a Mask on them clips to its graphic's
// shape through the stencil, a RectMask2D does not clip them.
// Knows no OpenGL: textures are named by a small id the caller maps (TextureOf).
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/text/ShapedText.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;
class Image;
class VertexHelper;
class Text;
class TextShaper;
class Transform;

struct CanvasVertex {
    glm::vec2 position{0.0f};  // pixels, origin bottom-left
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255};
    float glyph = 0.0f;  // 1: uv is in the glyph atlas
};

struct CanvasClip {
    bool on = false;
    glm::ivec4 rect{0};  // x, y, width, height in pixels
    bool operator==(const CanvasClip&) const = default;
};

// How a batch uses the stencil. A Mask whose graphic has a shape of its own (a sprite, a radial cut,
// a turn) writes that shape in (level + 1 where it covers) before what lies below it, and takes it
// out after; what lies below draws where the stencil holds its level. Plain rects stay a scissor.
struct CanvasStencil {
    enum class Pass : std::uint8_t { Draw, MaskIn, MaskOut };
    int level = 0;  // the masks drawn into so far, nested; 0: no stencil test
    Pass pass = Pass::Draw;
    bool color = true;  // MaskIn: whether the mask shows its graphic
    bool operator==(const CanvasStencil&) const = default;
};

struct CanvasBatch {
    std::uint32_t texture = 0;  // of the images; kWhite when they have none
    CanvasClip clip;
    CanvasStencil stencil;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t firstVertex = 0;  // a batch's vertices lie together too
    std::uint32_t vertexCount = 0;
};

// A world-space canvas as it is drawn: its batches are worldBatches()[firstBatch, +batchCount).
struct WorldCanvasDraw {
    const Canvas* canvas = nullptr;
    glm::mat4 model{1.0f};  // its vertices to the world
    int layer = 0;          // of its object, against a camera's culling mask
    std::uint32_t firstBatch = 0;
    std::uint32_t batchCount = 0;
};

class CanvasBatcher {
public:
    static constexpr std::uint32_t kWhite = 0;
    // A sprite key to a texture id of the caller's (>= 1), or kWhite when it has none.
    using TextureResolver = std::function<std::uint32_t(const std::string& spriteKey)>;

    void SetTextureResolver(TextureResolver resolver) { resolve_ = std::move(resolver); }

    // Collects every active canvas for a screen of `screen` pixels; only the canvases that changed
    // since the last Build are walked again.
    void Build(glm::vec2 screen);

    const std::vector<CanvasVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<CanvasBatch>& batches() const { return batches_; }
    int graphicsDrawn() const { return graphics_; }
    // The world-space canvases in drawing order (sorting order, then render order) and their lists.
    const std::vector<WorldCanvasDraw>& worldCanvases() const { return world_; }
    const std::vector<CanvasVertex>& worldVertices() const { return worldVertices_; }
    const std::vector<std::uint32_t>& worldIndices() const { return worldIndices_; }
    const std::vector<CanvasBatch>& worldBatches() const { return worldBatches_; }
    // Whether the last Build drew an opaque cover over the whole screen.
    bool coversScreen() const { return covers_; }
    // Whether the last Build drew a run-time texture (a camera's target) white, as it was not made
    // yet: building again once it is gives another picture.
    bool waitsForTexture() const { return waitsForTexture_; }
    // Grows each time Build gives other vertices, indices or batches than the Build before: the same
    // stamp, the same lists.
    std::uint64_t version() const { return version_; }
    // How many canvases any batcher has walked anew since the process began (tests, benchmarks).
    static std::uint64_t canvasesWalked() { return walked_; }

private:
    struct Layer {
        Canvas* canvas = nullptr;
        bool overlay = true;
        bool world = false;  // of a world-space root canvas
        int order = 0;
        int renderOrder = 0;
        std::uint64_t stamp = 0;
    };
    // Everything a label's shape is made from.
    struct LabelSource {
        std::string text;
        int fontSize = 0;
        glm::vec2 size{0.0f};
        int alignment = 0;
        float lineSpacing = 0.0f;
        glm::vec4 color{0.0f};
        bool richText = false;
        bool wrap = false;
        int style = 0;
        bool operator==(const LabelSource&) const = default;
    };
    struct ShapedLabel {
        LabelSource source;
        std::uint64_t generation = 0;
        ShapedText shaped;
        std::uint64_t frame = 0;
    };
    // What one layer's walk gave, its indices and batches counted from its own start and glyph
    // coordinates in atlas pixels, so the atlas may grow under it.
    struct Built {
        const Canvas* canvas = nullptr;
        std::uint64_t stamp = 0;
        std::vector<CanvasVertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<CanvasBatch> batches;
        std::vector<bool> imaged;  // per batch: whether an image chose its texture
        std::vector<int> labels;   // the labels it shaped, by instance id
        int graphics = 0;
        bool covers = false;
        bool waits = false;
    };

    static std::uint64_t StampOf(const Canvas& canvas);
    void WalkLayer(const Layer& layer, Built& into);
    // Joins the layers' lists in drawing order, a layer's first batch into the one before where it fits.
    void Join(glm::vec2 atlasSize);

    void Walk(Transform* t, Canvas* layerCanvas, CanvasClip clip, bool root);
    bool ShapedMask(SceneObject& o);
    void AddGraphic(Graphic& g, const CanvasClip& clip);
    static bool IsRadialCut(const Image& image);
    void AddRadialFill(const Image& image, const VertexHelper& mesh, const glm::mat4& toScreen, glm::vec4 tint,
                       std::uint32_t texture, const CanvasClip& clip);
    void AddText(Text& text, const glm::mat4& toScreen, glm::vec4 tint, const CanvasClip& clip);
    // `texture` < 0: glyphs, which fit any batch of the same clip.
    void Append(long texture, const CanvasClip& clip, const CanvasVertex* v, std::size_t vertexCount,
                const int* indices, std::size_t indexCount);
    std::uint32_t Texture(const std::string& key);
    CanvasClip ClipOf(Transform* t, glm::vec4 padding) const;
    // The graphic just put in scratch_ (with `indices`) is an opaque cover of the screen.
    bool CoversScreen(std::uint32_t texture, const CanvasClip& clip, const int* indices, std::size_t indexCount) const;

    TextureResolver resolve_;
    std::unordered_map<int, Built> built_;  // by canvas instance id
    std::vector<std::pair<int, std::uint64_t>> joined_;  // the layers and stamps the lists hold
    glm::vec2 joinedAtlas_{0.0f};
    const TextShaper* shaper_ = nullptr;  // what the kept layers were shaped with
    std::uint64_t generation_ = 0;
    std::uint64_t version_ = 0;
    inline static std::uint64_t walked_ = 0;
    std::vector<bool> imaged_;  // per batch of the layer walked now
    std::vector<int>* labelsSeen_ = nullptr;
    std::unordered_map<std::string, std::uint32_t> textures_;
    std::unordered_map<int, ShapedLabel> labels_;  // by instance id
    std::uint64_t frame_ = 0;
    glm::vec2 screen_{0.0f};
    std::vector<Layer> layers_;
    std::vector<CanvasVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<CanvasBatch> batches_;
    std::vector<WorldCanvasDraw> world_;
    std::vector<CanvasVertex> worldVertices_;
    std::vector<std::uint32_t> worldIndices_;
    std::vector<CanvasBatch> worldBatches_;
    bool inWorld_ = false;         // the layer walked now is in world space
    glm::mat4 space_{1.0f};        // the world to the walked layer's vertices
    std::vector<CanvasVertex> scratch_;
    std::vector<int> scratchIndices_;
    std::vector<glm::vec2> fan_;
    int graphics_ = 0;
    bool covers_ = false;
    bool waitsForTexture_ = false;
    CanvasStencil stencil_;  // of what is appended now
};

}  // namespace engine
