/*
 * Turns the active canvases into vertex, index and batch lists for drawing, redoing as little as
 * it can. Build sorts the canvases into layers, WalkLayer walks those whose stamp changed into a
 * cached Built, and Join strings the caches together. Walk goes down the transforms, and
 * AddGraphic, AddRadialFill and AddText fill scratch_ and hand it to Append, which merges draws
 * into batches. The walks and Join share vertices_, indices_ and batches_ as working space, so the
 * joined lists are lost once a layer is walked and Join has to follow.
 */
#include "engine/render/gl/CanvasBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformWatch.h"
#include "engine/text/TextShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Labels not drawn for this many frames lose their cached shape.
constexpr std::uint64_t kLabelCacheFrames = 600;

// The clamp keeps a tint above 1 from wrapping round in eight bits: 200 times 1.5 stops at 255.
glm::u8vec4 Tinted(glm::u8vec4 c, glm::vec4 tint) {
    const glm::vec4 v = glm::vec4(c) * tint;
    return glm::u8vec4(glm::clamp(glm::round(v), glm::vec4(0.0f), glm::vec4(255.0f)));
}

// Rects are x, y, width, height. {0, 0, 100, 50} and {80, 10, 40, 20} meet in {80, 10, 20, 20}.
// Rects that do not meet give a clip that is on with a zero side, which hides everything, unlike
// one that is off, which hides nothing.
CanvasClip Intersect(const CanvasClip& a, const CanvasClip& b) {
    if (!a.on) return b;
    if (!b.on) return a;
    const int x0 = std::max(a.rect.x, b.rect.x), y0 = std::max(a.rect.y, b.rect.y);
    const int x1 = std::min(a.rect.x + a.rect.z, b.rect.x + b.rect.z);
    const int y1 = std::min(a.rect.y + a.rect.w, b.rect.y + b.rect.w);
    return {true, {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)}};
}

template <class T>
T* EnabledOn(const SceneObject* o) {
    T* found = nullptr;
    o->ForEachComponent<T>([&](T* c) {
        if (!found && c->enabled()) found = c;
    });
    return found;
}


// A radial fill's outline in the image's unit square: a fan around the fill's centre, from the
// origin's edge through the corners it passes to where the amount ends. Angles run in the unit
// square, so half of a 360 fill covers half of any rect, whatever its aspect.
void RadialFan(const Image& image, std::vector<glm::vec2>& out) {
    constexpr float kPi = 3.14159265358979f;
    // Brings any value into 0..3, negatives too (-1 becomes 3), since it indexes the tables below.
    const int origin = ((image.fillOrigin() % 4) + 4) % 4;
    glm::vec2 centre(0.5f);
    float range = 2.0f * kPi, start = 0.0f;
    const float clockwise = image.fillClockwise() ? -1.0f : 1.0f;  // y up: clockwise turns negative
    switch (image.fillMethod()) {
        case Image::FillMethod::Radial90: {
            // From a corner: bottom-left, top-left, top-right, bottom-right.
            const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float inward[4] = {0.25f * kPi, -0.25f * kPi, -0.75f * kPi, 0.75f * kPi};
            centre = corners[origin];
            range = 0.5f * kPi;
            // Half the range back from the inward direction, so a full sweep stays inside the
            // square. Bottom-left, clockwise: 45 + 45 = 90 degrees, sweeping down to 0.
            start = inward[origin] - clockwise * 0.25f * kPi;
            break;
        }
        case Image::FillMethod::Radial180: {
            // From the middle of an edge: bottom, left, top, right.
            const glm::vec2 middles[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float inward[4] = {0.5f * kPi, 0.0f, -0.5f * kPi, kPi};
            centre = middles[origin];
            range = kPi;
            start = inward[origin] - clockwise * 0.5f * kPi;
            break;
        }
        default: {
            // From the centre, starting towards the bottom, right, top or left.
            const float towards[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
            start = towards[origin];
            break;
        }
    }
    const float sweep = range * image.fillAmount();
    auto boundary = [&](float angle) {
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        // The nearest side the ray meets ends it: from (0.5, 0.5) at angle 0 that is t = 0.5,
        // giving (1, 0.5). The skip below matters for a centre on an edge: with centre.x = 0 and a
        // cosine rounded just below 0, t would be 0 and the point would fall back on the centre.
        float t = 1e30f;
        for (int a = 0; a < 2; ++a) {
            if (std::abs(d[a]) < 1e-6f) continue;  // along an edge: the other axis decides
            t = std::min(t, ((d[a] > 0.0f ? 1.0f : 0.0f) - centre[a]) / d[a]);
        }
        return glm::clamp(centre + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
    };
    out.clear();
    out.push_back(centre);
    out.push_back(boundary(start));
    // The corners the sweep passes, in the order it reaches them.
    float passed[4];
    int count = 0;
    for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
        const glm::vec2 d = corner - centre;
        if (glm::dot(d, d) < 1e-8f) continue;
        float along = clockwise * (std::atan2(d.y, d.x) - start);  // how far the sweep turns to reach it
        along = std::fmod(along, 2.0f * kPi);
        if (along < 0.0f) along += 2.0f * kPi;
        // Corners on the first or last ray are left out, as those points are added anyway. For a
        // 360 fill from the bottom, clockwise, at amount 0.5, the sweep is 180 degrees and passes
        // bottom-left at 45 and top-left at 135, so the fan covers the left half.
        if (along > 1e-5f && along < sweep - 1e-5f) passed[count++] = along;
    }
    // At most four: an insertion sort (GCC's -O3 sees past the bound of std::sort on a tiny array).
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && passed[j] < passed[j - 1]; --j) std::swap(passed[j], passed[j - 1]);
    for (int i = 0; i < count; ++i) out.push_back(boundary(start + clockwise * passed[i]));
    out.push_back(boundary(start + clockwise * sweep));
}

}  // namespace

// An empty key, or no resolver, means white. A key that starts with '#' and still resolves to
// white is not cached; it raises waitsForTexture_, which makes Build walk the layer again next
// time. Any other key is cached even when it resolves to white.
std::uint32_t CanvasBatcher::Texture(const std::string& key) {
    if (key.empty() || !resolve_) return kWhite;
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    const std::uint32_t id = resolve_(key);
    // A run-time texture not made yet is asked for again next time.
    if (id != kWhite || key[0] != '#') textures_.emplace(key, id);
    else waitsForTexture_ = true;
    return id;
}

CanvasClip CanvasBatcher::ClipOf(Transform* t, glm::vec4 padding) const {
    RectTransform* rt = RectTransform::Of(t->gameObject());
    if (!rt) return {};
    const Rect r = rt->rect();
    const glm::mat4 m = t->localToWorldMatrix();
    glm::vec2 lo(1e30f), hi(-1e30f);
    const glm::vec2 corners[4] = {{r.xMin() + padding.x, r.yMin() + padding.y},
                                  {r.xMin() + padding.x, r.yMax() - padding.w},
                                  {r.xMax() - padding.z, r.yMax() - padding.w},
                                  {r.xMax() - padding.z, r.yMin() + padding.y}};
    for (const glm::vec2& c : corners) {
        const glm::vec2 p(m * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::ivec2 a(glm::floor(lo)), b(glm::ceil(hi));
    return {true, {a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y)}};
}

// The highest draw stamp on the path from the canvas to the top; Build reuses a layer while it
// stays the same. The transforms on the path are watched too, since masks up there shape this
// canvas's clip.
std::uint64_t CanvasBatcher::StampOf(const Canvas& canvas) {
    // Whatever changes above a nested canvas (a mask's rect, a move) stamps the canvases there.
    std::uint64_t stamp = 0;
    for (const Transform* t = canvas.transform(); t; t = t->parent()) {
        transformwatch::Watch(*t);
        t->gameObject()->ForEachComponent<Canvas>([&](const Canvas* c) { stamp = std::max(stamp, c->drawStamp()); });
    }
    return stamp;
}

void CanvasBatcher::Build(glm::vec2 screen) {
    const TextShaper* shaper = TextShaper::Installed();
    const std::uint64_t generation = shaper ? shaper->atlas().generation() : 0;
    ++frame_;
    // What every layer is built with: another screen, shaper or emptied atlas builds them all anew.
    if (screen != screen_ || shaper != shaper_ || generation != generation_) {
        built_.clear();
        screen_ = screen;
        shaper_ = shaper;
        generation_ = generation;
    }
    layers_.clear();
    for (Canvas* c : Canvas::ActiveCanvases()) {
        // A canvas that sorts under another is reached by that one's walk.
        if (c->sortingCanvas() != c) continue;
        Layer l;
        l.canvas = c;
        l.world = c->rootCanvas()->renderMode() == RenderMode::WorldSpace;
        l.overlay = !l.world && c->drawingCamera() == nullptr;
        l.order = c->sortingOrder();
        l.renderOrder = c->renderOrder();
        l.stamp = StampOf(*c);
        layers_.push_back(l);
    }
    // Camera canvases come first, then overlays, then world canvases; inside a group, sorting
    // order decides, then render order. Join appends in this order.
    std::sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) {
        if (a.world != b.world) return !a.world;
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.order != b.order) return a.order < b.order;
        return a.renderOrder < b.renderOrder;
    });
    bool walked = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (const Layer& l : layers_) {
            auto [it, made] = built_.try_emplace(l.canvas->GetInstanceID());
            Built& b = it->second;
            // Reused while id, canvas pointer and stamp all match. A layer still waiting for a
            // run-time texture is walked whatever its stamp.
            if (!made && b.canvas == l.canvas && b.stamp == l.stamp && !b.waits) continue;
            WalkLayer(l, b);
            walked = true;
        }
        // An atlas emptied while labels were shaped left the ones shaped before pointing at glyphs
        // that are gone: every layer is walked again, once.
        if (!shaper || shaper->atlas().generation() == generation_) break;
        generation_ = shaper->atlas().generation();
        labels_.clear();
        built_.clear();
    }
    // Canvases gone or no longer a layer of their own keep nothing.
    if (built_.size() > layers_.size())
        std::erase_if(built_, [&](const auto& entry) {
            return std::none_of(layers_.begin(), layers_.end(),
                                [&](const Layer& l) { return l.canvas->GetInstanceID() == entry.first; });
        });
    const glm::vec2 atlasSize = shaper ? glm::vec2(shaper->atlas().width(), shaper->atlas().height()) : glm::vec2(0.0f);
    // A walk has overwritten the joined lists, a new atlas size changes the scaled glyph
    // coordinates, and the pairs catch layers added, gone, reordered or restamped. If none
    // applies, the last lists stand.
    bool same = !walked && atlasSize == joinedAtlas_ && joined_.size() == layers_.size();
    for (std::size_t i = 0; same && i < layers_.size(); ++i)
        same = joined_[i] == std::pair(layers_[i].canvas->GetInstanceID(), layers_[i].stamp);
    if (!same) Join(atlasSize);
    // Placed afresh each time: a moved world canvas needs no other lists.
    for (WorldCanvasDraw& w : world_) {
        Canvas* root = const_cast<Canvas*>(w.canvas)->rootCanvas();
        // The same root whose inverse WalkLayer put in space_, so this matrix takes the stored
        // vertices back to the world.
        w.model = root->transform()->localToWorldMatrix();
        w.layer = w.canvas->gameObject()->layer();
    }
    waitsForTexture_ = false;
    for (const Layer& l : layers_) waitsForTexture_ = waitsForTexture_ || built_[l.canvas->GetInstanceID()].waits;
    // Reused layers do not pass through AddText, so their labels are marked first; otherwise
    // labels still in use would be dropped. With a sweep every 600 frames, a label last drawn at
    // frame 500 stays at 600 (age 100) and goes at 1200 (age 700).
    if (frame_ % kLabelCacheFrames == 0) {
        // Labels of the layers kept count as drawn.
        for (const auto& [id, b] : built_)
            for (int label : b.labels)
                if (auto it = labels_.find(label); it != labels_.end()) it->second.frame = frame_;
        std::erase_if(labels_, [&](const auto& entry) { return frame_ - entry.second.frame > kLabelCacheFrames; });
    }
}

// Walks one layer into the shared working lists and swaps them into its Built. The state that Walk
// and its helpers read (stencil_, inWorld_, space_, labelsSeen_) is set here first, and the last
// three are put back afterwards.
void CanvasBatcher::WalkLayer(const Layer& l, Built& into) {
    ++walked_;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    imaged_.clear();
    into.labels.clear();
    labelsSeen_ = &into.labels;
    graphics_ = 0;
    covers_ = false;
    waitsForTexture_ = false;
    stencil_ = {};
    inWorld_ = l.world;
    // World canvases keep their vertices relative to the root canvas, so these do not depend on
    // where it stands; the others store screen positions.
    space_ = l.world ? glm::inverse(l.canvas->rootCanvas()->transform()->localToWorldMatrix()) : glm::mat4(1.0f);
    // Masks above a canvas that sorts on its own still clip it.
    CanvasClip clip;
    for (Transform* p = l.canvas->transform()->parent(); p && !inWorld_; p = p->parent()) {
        if (EnabledOn<Mask>(p->gameObject())) clip = Intersect(clip, ClipOf(p, glm::vec4(0.0f)));
        if (auto* m2 = EnabledOn<RectMask2D>(p->gameObject())) clip = Intersect(clip, ClipOf(p, m2->padding()));
    }
    // The last argument marks the root, or Walk would stop at once at this canvas as a layer of
    // its own.
    Walk(l.canvas->transform(), l.canvas, clip, true);
    labelsSeen_ = nullptr;
    inWorld_ = false;
    space_ = glm::mat4(1.0f);
    into.canvas = l.canvas;
    into.stamp = l.stamp;
    // Swapping hands over the new lists without a copy and leaves the layer's earlier ones here,
    // to be cleared by the next walk or by Join.
    into.vertices.swap(vertices_);
    into.indices.swap(indices_);
    into.batches.swap(batches_);
    into.imaged.swap(imaged_);
    into.graphics = graphics_;
    into.covers = covers_;
    into.waits = waitsForTexture_;
}

// Copies the layers' lists one after another, shifting indices and batch starts by what is already
// there. version_ rises with each new set of lists. World canvases go to lists of their own; the
// rest share one set, where neighbouring layers can merge at their seam.
void CanvasBatcher::Join(glm::vec2 atlasSize) {
    ++version_;
    joined_.clear();
    joinedAtlas_ = atlasSize;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    world_.clear();
    worldVertices_.clear();
    worldIndices_.clear();
    worldBatches_.clear();
    graphics_ = 0;
    covers_ = false;
    bool lastImaged = false;
    for (const Layer& l : layers_) {
        const Built& b = built_[l.canvas->GetInstanceID()];
        joined_.emplace_back(l.canvas->GetInstanceID(), l.stamp);
        if (l.world) {
            // Each world canvas draws with its own matrix: its batches stay its own.
            WorldCanvasDraw w;
            w.canvas = l.canvas;
            w.firstBatch = static_cast<std::uint32_t>(worldBatches_.size());
            w.batchCount = static_cast<std::uint32_t>(b.batches.size());
            const auto firstVertex = static_cast<std::uint32_t>(worldVertices_.size());
            const auto firstIndex = static_cast<std::uint32_t>(worldIndices_.size());
            // The copy is scaled, not the Built: its coordinates stay in atlas pixels, so a later
            // Join can divide them by another size. Pixel 64 in an atlas 256 wide becomes 0.25.
            worldVertices_.insert(worldVertices_.end(), b.vertices.begin(), b.vertices.end());
            if (atlasSize.x > 0.0f && atlasSize.y > 0.0f)
                for (auto v = worldVertices_.begin() + firstVertex; v != worldVertices_.end(); ++v)
                    if (v->glyph != 0.0f) v->uv /= atlasSize;
            for (std::uint32_t i : b.indices) worldIndices_.push_back(firstVertex + i);
            for (CanvasBatch batch : b.batches) {
                batch.firstVertex += firstVertex;
                batch.firstIndex += firstIndex;
                worldBatches_.push_back(batch);
            }
            if (w.batchCount > 0) world_.push_back(w);
            continue;
        }
        const auto firstVertex = static_cast<std::uint32_t>(vertices_.size());
        const auto firstIndex = static_cast<std::uint32_t>(indices_.size());
        vertices_.insert(vertices_.end(), b.vertices.begin(), b.vertices.end());
        // Atlas coordinates were kept in pixels: the atlas may have grown while labels were shaped.
        if (atlasSize.x > 0.0f && atlasSize.y > 0.0f)
            for (auto v = vertices_.begin() + firstVertex; v != vertices_.end(); ++v)
                if (v->glyph != 0.0f) v->uv /= atlasSize;
        for (std::uint32_t i : b.indices) indices_.push_back(firstVertex + i);
        for (std::size_t k = 0; k < b.batches.size(); ++k) {
            CanvasBatch batch = b.batches[k];
            batch.firstVertex += firstVertex;
            batch.firstIndex += firstIndex;
            if (k == 0 && !batches_.empty()) {
                // As one walk over both would have appended it.
                CanvasBatch& last = batches_.back();
                bool fits = last.clip == batch.clip && last.stencil == batch.stencil;
                if (fits && lastImaged && b.imaged[k]) fits = last.texture == batch.texture;
                if (fits) {
                    // The starts need no change, because this layer's vertices and indices follow
                    // directly on the last batch's.
                    last.indexCount += batch.indexCount;
                    last.vertexCount += batch.vertexCount;
                    // A batch of glyphs alone has claimed no texture and takes that of the first
                    // image to join it.
                    if (!lastImaged && b.imaged[k]) last.texture = batch.texture;
                    lastImaged = lastImaged || b.imaged[k];
                    continue;
                }
            }
            batches_.push_back(batch);
            lastImaged = b.imaged[k];
        }
        graphics_ += b.graphics;
        covers_ = covers_ || b.covers;
    }
}

// Adds an object's own graphics, then its children. clip is passed by value and narrowed after the
// object's graphics, so a mask clips its children but not itself or its siblings. A shaped mask
// uses the stencil as well: its graphic goes in as MaskIn one level deeper, the children draw at
// that level, and MaskOut takes it out again.
void CanvasBatcher::Walk(Transform* t, Canvas* layerCanvas, CanvasClip clip, bool root) {
    SceneObject* o = t->gameObject();
    if (!o->activeSelf()) return;  // its activation stamps the canvas
    // What it is drawn from: a move of it stamps the canvas.
    transformwatch::Watch(*t);
    if (!root) {
        if (Canvas* c = EnabledOn<Canvas>(o); c && c->sortingCanvas() == c) return;  // a layer of its own
    }
    const Mask* mask = EnabledOn<Mask>(o);
    const CanvasStencil outer = stencil_;
    const CanvasClip outerClip = clip;
    const bool shaped = mask && ShapedMask(*o);
    const std::size_t maskFirstBatch = batches_.size();
    if (shaped) stencil_ = {outer.level + 1, CanvasStencil::Pass::MaskIn, mask->showMaskGraphic()};
    o->ForEachComponent<Graphic>([&](Graphic* g) {
        if (!g->enabled()) return;
        // A hidden graphic is still needed as a stencil shape; with a rect clip alone it has no
        // use.
        if (mask && !mask->showMaskGraphic() && !shaped) return;
        AddGraphic(*g, clip);
    });
    if (shaped) stencil_ = {outer.level + 1, CanvasStencil::Pass::Draw, true};
    // A world canvas has no screen rect to clip to: its masks clip by the stencil alone.
    if (mask && !inWorld_) clip = Intersect(clip, ClipOf(t, glm::vec4(0.0f)));
    if (const RectMask2D* m = EnabledOn<RectMask2D>(o); m && !inWorld_) clip = Intersect(clip, ClipOf(t, m->padding()));
    if (!clip.on || (clip.rect.z > 0 && clip.rect.w > 0)) {  // else clipped away entirely
        for (Transform* child : t->children()) Walk(child, layerCanvas, clip, false);
    }
    if (shaped) {
        // The shape comes out again where it went in, so the level below holds for what follows.
        stencil_ = {outer.level + 1, CanvasStencil::Pass::MaskOut, false};
        // Counted now, as Append adds batches while the loop runs; each batch is copied below
        // because that growth may move batches_.
        const std::size_t maskBatches = batches_.size() - maskFirstBatch;
        for (std::size_t k = 0; k < maskBatches; ++k) {
            const CanvasBatch in = batches_[maskFirstBatch + k];
            // The mask's own batches come first; one with another pass or level belongs to what
            // follows them.
            if (in.stencil.pass != CanvasStencil::Pass::MaskIn || in.stencil.level != outer.level + 1) break;
            // Append inserts into vertices_, so its source cannot lie in vertices_ itself. The
            // indices are turned back to count from the batch's first vertex: 14 with firstVertex
            // 12 becomes 2.
            scratch_.assign(vertices_.begin() + in.firstVertex, vertices_.begin() + in.firstVertex + in.vertexCount);
            scratchIndices_.clear();
            for (std::uint32_t i = in.firstIndex; i < in.firstIndex + in.indexCount; ++i)
                scratchIndices_.push_back(static_cast<int>(indices_[i] - in.firstVertex));
            Append(static_cast<long>(in.texture), outerClip, scratch_.data(), scratch_.size(), scratchIndices_.data(),
                   scratchIndices_.size());
        }
    }
    stencil_ = outer;
}

// Tells whether a mask needs the stencil or is left to its rect clip. On screen, an upright
// graphic without a texture or radial cut is left to the clip; a textured, cut or turned one is
// shaped. In a world canvas there is no screen rect to use, so the stencil serves. A mask without
// an enabled graphic, or with a text, is not shaped.
bool CanvasBatcher::ShapedMask(SceneObject& o) {
    if (stencil_.level >= 255) return false;  // eight stencil bits; deeper masks clip to their rect
    Graphic* g = EnabledOn<Graphic>(&o);
    if (!g || dynamic_cast<Text*>(g)) return false;
    if (inWorld_) return true;
    const glm::mat4 m = g->transform()->localToWorldMatrix();
    if (std::abs(m[0][1]) > 1e-4f || std::abs(m[1][0]) > 1e-4f) return true;  // turned: its rect is no screen rect
    if (auto* image = dynamic_cast<Image*>(g))
        return Texture(image->activeSprite().key) != kWhite || IsRadialCut(*image);
    if (auto* raw = dynamic_cast<RawImage*>(g)) return Texture(raw->texture()) != kWhite;
    return false;
}

void CanvasBatcher::AddGraphic(Graphic& g, const CanvasClip& clip) {
    glm::vec4 tint = g.tintColor();
    tint.w *= g.inheritedAlpha();
    // A mask's shape counts however faint its graphic is.
    if (tint.w <= 0.0f && stencil_.pass == CanvasStencil::Pass::Draw) return;
    const glm::mat4 toScreen = space_ * g.transform()->localToWorldMatrix();
    if (auto* text = dynamic_cast<Text*>(&g)) {
        AddText(*text, toScreen, tint, clip);
        return;
    }
    const VertexHelper& mesh = g.mesh();
    if (mesh.indices().empty()) return;
    std::uint32_t texture = kWhite;
    if (auto* image = dynamic_cast<Image*>(&g))
        texture = Texture(image->activeSprite().key);
    else if (auto* raw = dynamic_cast<RawImage*>(&g))
        texture = Texture(raw->texture());
    // AddRadialFill adds to scratch_ without clearing it and relies on this.
    scratch_.clear();
    if (auto* image = dynamic_cast<Image*>(&g); image && IsRadialCut(*image)) {
        AddRadialFill(*image, mesh, toScreen, tint, texture, clip);
        return;
    }
    for (const UIVertex& v : mesh.vertices()) {
        CanvasVertex cv;
        cv.position = glm::vec2(toScreen * glm::vec4(v.position, 1.0f));
        cv.uv = glm::vec2(v.uv0);
        cv.color = Tinted(v.color, tint);
        scratch_.push_back(cv);
    }
    Append(texture, clip, scratch_.data(), scratch_.size(), mesh.indices().data(), mesh.indices().size());
    ++graphics_;
    // Must come while this graphic's vertices are in scratch_, which CoversScreen reads. Once a
    // graphic of the layer covers the screen, the rest are not tested.
    if (!covers_ && !inWorld_) covers_ = CoversScreen(texture, clip, mesh.indices().data(), mesh.indices().size());
}

// True when the graphic just added is sure to fill the whole screen; when in doubt, false. It must
// be an untextured quad with full alpha outside any stencil mask, its clip must contain the
// screen, and its two triangles must fill its bounds without a gap.
bool CanvasBatcher::CoversScreen(std::uint32_t texture, const CanvasClip& clip, const int* indices,
                                 std::size_t indexCount) const {
    if (texture != kWhite || stencil_.level != 0 || scratch_.size() != 4 || indexCount != 6) return false;
    if (clip.on && (clip.rect.x > 0 || clip.rect.y > 0 || static_cast<float>(clip.rect.x + clip.rect.z) < screen_.x ||
                    static_cast<float>(clip.rect.y + clip.rect.w) < screen_.y))
        return false;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const CanvasVertex& v : scratch_) {
        if (v.color.w != 255) return false;
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    if (lo.x > 0.0f || lo.y > 0.0f || hi.x < screen_.x || hi.y < screen_.y) return false;
    // An upright rectangle: its four vertices on the four corners of the bounds, cut in two along
    // a diagonal.
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 p = scratch_[i].position;
        // Four different vertices, each on a corner of the bounds, take up all four corners.
        if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (scratch_[j].position == p) return false;
    }
    int shared[2] = {-1, -1}, count = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        if (indices[i] < 0 || indices[i] > 3) return false;
        for (std::size_t j = i + 1; j < (i < 3 ? 3 : 6); ++j)
            if (indices[i] == indices[j]) return false;  // a triangle with a corner twice
    }
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 3; j < 6; ++j)
            if (indices[i] == indices[j]) {
                if (count == 2) return false;
                shared[count++] = indices[i];
            }
    if (count != 2) return false;
    // The shared corners must be a diagonal. With indices 0, 1, 2, 2, 3, 0 they are 0 and 2, which
    // differ in both x and y; triangles sharing a side of the rectangle instead would overlap and
    // leave part of it open.
    const glm::vec2 a = scratch_[static_cast<std::size_t>(shared[0])].position, b = scratch_[static_cast<std::size_t>(shared[1])].position;
    return a.x != b.x && a.y != b.y;
}

bool CanvasBatcher::IsRadialCut(const Image& image) {
    const auto m = image.fillMethod();
    return image.type() == Image::Type::Filled && image.fillAmount() < 1.0f &&
           (m == Image::FillMethod::Radial90 || m == Image::FillMethod::Radial180 || m == Image::FillMethod::Radial360);
}

void CanvasBatcher::AddRadialFill(const Image& image, const VertexHelper& mesh, const glm::mat4& toScreen,
                                  glm::vec4 tint, std::uint32_t texture, const CanvasClip& clip) {
    // The image's mesh is its whole quad (preserved aspect included); the fan is cut out of it.
    glm::vec2 lo(1e30f), hi(-1e30f), uvLo(1e30f), uvHi(-1e30f);
    for (const UIVertex& v : mesh.vertices()) {
        lo = glm::min(lo, glm::vec2(v.position));
        hi = glm::max(hi, glm::vec2(v.position));
        uvLo = glm::min(uvLo, glm::vec2(v.uv0));
        uvHi = glm::max(uvHi, glm::vec2(v.uv0));
    }
    RadialFan(image, fan_);
    const glm::u8vec4 color = Tinted(mesh.vertices().front().color, tint);
    for (const glm::vec2& p : fan_) {
        CanvasVertex cv;
        // Fan points run 0..1 over the quad: p.x = 0.5 between 10 and 30 lands on 20, and the
        // texture coordinates follow the same way.
        cv.position = glm::vec2(toScreen * glm::vec4(lo + (hi - lo) * p, 0.0f, 1.0f));
        cv.uv = uvLo + (uvHi - uvLo) * p;
        cv.color = color;
        scratch_.push_back(cv);
    }
    scratchIndices_.clear();
    // The triangles share point 0, the centre: 5 points give 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < static_cast<int>(fan_.size()); ++i)
        for (int k : {0, i, i + 1}) scratchIndices_.push_back(k);
    Append(texture, clip, scratch_.data(), scratch_.size(), scratchIndices_.data(), scratchIndices_.size());
    ++graphics_;
}

// Draws a label from its cached shape, shaping it again if its source fields or the atlas
// generation changed. The tint is applied to the cached quads, so a change of tint alone needs no
// new shaping. Without a shaper, labels are not drawn.
void CanvasBatcher::AddText(Text& text, const glm::mat4& toScreen, glm::vec4 tint, const CanvasClip& clip) {
    TextShaper* shaper = TextShaper::Installed();
    if (!shaper || text.text().empty()) return;
    const Rect r = text.GetPixelAdjustedRect();
    const glm::vec4 c = text.color();
    const bool wrap = text.horizontalOverflow() == Text::HorizontalWrapMode::Wrap;
    ShapedLabel& label = labels_[text.GetInstanceID()];
    label.frame = frame_;
    // Build uses this list to keep the labels of reused layers.
    if (labelsSeen_) labelsSeen_->push_back(text.GetInstanceID());
    LabelSource& was = label.source;
    // Compared field by field, so an unchanged label costs no copy of its text.
    const bool same = was.text == text.text() && was.fontSize == text.fontSize() &&
                      was.size == glm::vec2(r.width, r.height) && was.alignment == static_cast<int>(text.alignment()) &&
                      was.lineSpacing == text.lineSpacing() && was.color == c && was.richText == text.supportRichText() &&
                      was.wrap == wrap && was.style == static_cast<int>(text.fontStyle());
    if (!same || label.generation != shaper->atlas().generation()) {
        TextBox box;
        box.size = glm::vec2(r.width, r.height);
        box.wrapWidth = wrap ? r.width : 0.0f;
        box.lineSpacing = text.lineSpacing();
        box.alignment = text.alignment();
        label.shaped = shaper->Shape(text.Parsed(), box);
        label.source = {text.text(), text.fontSize(), glm::vec2(r.width, r.height), static_cast<int>(text.alignment()),
                        text.lineSpacing(), c, text.supportRichText(), wrap, static_cast<int>(text.fontStyle())};
        // Read after Shape, during which the atlas can be emptied; Build then sees the new
        // generation and walks the layers again.
        label.generation = shaper->atlas().generation();
    }
    if (label.shaped.quads.empty()) return;
    scratch_.clear();
    scratchIndices_.clear();
    for (const GlyphQuad& q : label.shaped.quads) {
        const int base = static_cast<int>(scratch_.size());
        const glm::u8vec4 color = Tinted(glm::u8vec4(glm::round(glm::clamp(q.color, 0.0f, 1.0f) * 255.0f)), tint);
        // Quads run y down from the box's top-left corner; the rect's y runs up.
        const glm::vec2 local[4] = {{r.xMin() + q.min.x, r.yMax() - q.max.y},
                                    {r.xMin() + q.min.x, r.yMax() - q.min.y},
                                    {r.xMin() + q.max.x, r.yMax() - q.min.y},
                                    {r.xMin() + q.max.x, r.yMax() - q.max.y}};
        // Paired with local: its first corner is the quad's lower left, at q.max.y, and so takes
        // atlasMax.y. With yMax 50, a quad from y 10 to 30 spans 40 down to 20.
        const glm::vec2 uv[4] = {{q.atlasMin.x, q.atlasMax.y}, {q.atlasMin.x, q.atlasMin.y},
                                 {q.atlasMax.x, q.atlasMin.y}, {q.atlasMax.x, q.atlasMax.y}};
        for (int i = 0; i < 4; ++i) {
            CanvasVertex v;
            v.position = glm::vec2(toScreen * glm::vec4(local[i], 0.0f, 1.0f));
            // In atlas pixels until Join divides; a glyph value of 1 marks the vertex for that.
            v.uv = uv[i];
            v.color = color;
            v.glyph = 1.0f;
            scratch_.push_back(v);
        }
        for (int i : {0, 1, 2, 2, 3, 0}) scratchIndices_.push_back(base + i);
    }
    Append(-1, clip, scratch_.data(), scratch_.size(), scratchIndices_.data(), scratchIndices_.size());
    ++graphics_;
}

// Adds triangles to the last batch if it can, else opens a new one. Clip and stencil must match;
// the texture matters between images, while glyphs (texture below 0) fit with any. Image A, a
// label, image A is one batch; image A, a label, image B is two. v must not point into vertices_,
// which grows here.
void CanvasBatcher::Append(long texture, const CanvasClip& clip, const CanvasVertex* v, std::size_t vertexCount,
                           const int* indices, std::size_t indexCount) {
    const bool glyphs = texture < 0;
    bool fits = !batches_.empty() && batches_.back().clip == clip && batches_.back().stencil == stencil_;
    if (fits && !glyphs && imaged_.back()) fits = batches_.back().texture == static_cast<std::uint32_t>(texture);
    if (!fits) {
        CanvasBatch b;
        b.texture = kWhite;
        b.clip = clip;
        b.stencil = stencil_;
        b.firstIndex = static_cast<std::uint32_t>(indices_.size());
        b.firstVertex = static_cast<std::uint32_t>(vertices_.size());
        batches_.push_back(b);
        // Runs parallel to batches_ and tells a batch with a white image from one that has no
        // image yet.
        imaged_.push_back(false);
    }
    if (!glyphs && !imaged_.back()) {
        batches_.back().texture = static_cast<std::uint32_t>(texture);
        imaged_.back() = true;
    }
    // The caller's indices count from its own first vertex: with 8 vertices stored, index 2
    // becomes 10.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i) indices_.push_back(base + static_cast<std::uint32_t>(indices[i]));
    batches_.back().indexCount += static_cast<std::uint32_t>(indexCount);
    batches_.back().vertexCount += static_cast<std::uint32_t>(vertexCount);
}

}  // namespace engine
