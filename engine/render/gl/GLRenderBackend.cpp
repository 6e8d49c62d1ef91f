/*
 * Draws the engine's frames with OpenGL: meshes, sprites, particles, canvases, GUI commands and
 * immediate draws, with textures and meshes uploaded when first needed. A frame starts with
 * BeginFrame, which waits for an older frame and marks the cached GL state unknown; each camera
 * then queues its items between BeginCamera and EndCamera, and EndFrame lays canvases and GUI on
 * top before presenting. The Use, Bind and Set helpers skip GL calls whose value is already held,
 * so code that touches GL directly must correct or reset the cached member. Buffers that change
 * often come from HeldBuffers sets, which give out a buffer again once the frames that read it are
 * drawn.
 */
#include "engine/render/gl/GLRenderBackend.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/CanvasSpriteMetrics.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLShaderSources.h"
#include "engine/render/gl/WorldBend.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RichText.h"

namespace engine {

namespace {

// Blending (and so no depth writes) follows the shader: a material moved to a later queue only
// draws later, its near faces still hiding its far ones.
bool Blends(const Material& material) {
    const int queue = material.shader() ? material.shader()->renderQueue() : material.renderQueue();
    return queue >= RenderQueue::kFirstTransparent;
}

using MeshVertex = GLRenderBackend::MeshVertex;

// Rows are whole RGBA pixels of 4 bytes, so the unpack alignment of 4 fits any width. A null rgba
// only reserves storage, as render targets need. Neither filter uses mipmaps: just level 0 is
// supplied, and a mipmapped filter would leave the texture incomplete.
unsigned MakeTexture(int w, int h, const void* rgba, bool repeat, bool smooth) {
    unsigned t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

// Records the canvas vertex layout in the bound vertex array, reading from the buffer bound to
// GL_ARRAY_BUFFER at this moment; both must be bound before the call. Colour bytes are normalised,
// so 255 reaches the shader as 1.0.
void GLRenderBackend::CanvasAttributes() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<void*>(offsetof(CanvasVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<void*>(offsetof(CanvasVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(CanvasVertex), reinterpret_cast<void*>(offsetof(CanvasVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<void*>(offsetof(CanvasVertex, glyph)));
}

// The same contract as CanvasAttributes, for mesh vertices: the vertex array and its vertex buffer
// are bound first. Locations 0 to 3 carry position, normal, uv and colour.
void GLRenderBackend::MeshAttributes() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, color)));
}

// A GL context must be current, since programs and textures are made at once. Throws if a program
// does not build.
GLRenderBackend::GLRenderBackend(std::function<glm::ivec2()> drawableSize, std::function<void()> present)
    : drawableSize_(std::move(drawableSize)), present_(std::move(present)) {
    CreatePrograms();
    const std::uint32_t whitePixel = 0xFFFFFFFFu;
    white_ = MakeTexture(1, 1, &whitePixel, true, false);
    glGenTextures(1, &atlas_);
    // Batches name their texture by its index in this list, and index 0 is the white pixel, which
    // leaves a batch's vertex colours as they are.
    uiTextures_ = {white_};

    // Turns an image key into an index in uiTextures_, which DrawCanvasBatch later looks up. The
    // rfind from position 0 tests whether the key starts with the runtime texture prefix; other
    // keys are loaded as assets.
    batcher_.SetTextureResolver([this](const std::string& key) -> std::uint32_t {
        const unsigned t = key.rfind(RawImage::kTextureObjectPrefix, 0) == 0 ? RuntimeTexture(key) : SpriteTexture(key);
        // A texture that cannot be had adds nothing to the list, so the image is drawn in its
        // vertex colour alone.
        if (t == 0) return CanvasBatcher::kWhite;
        uiTextures_.push_back(t);
        return static_cast<std::uint32_t>(uiTextures_.size() - 1);
    });
    // Before the first scene loads, so the canvases read their sprites with sizes and borders.
    SpriteInfo::SetResolver(CanvasSpriteMetrics);
}

// Needs the context still current. Names of 0 in the delete calls are ignored by GL, so resources
// whose buffers were only partly made need no special case.
GLRenderBackend::~GLRenderBackend() {
    SpriteInfo::SetResolver(nullptr);
    for (void*& fence : frameFences_)
        if (fence) glDeleteSync(static_cast<GLsync>(fence));
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    // A render target's colour texture is listed here under the target's id as well; GL ignores a
    // delete of a name that is already gone.
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t);
    // Starts at 1 because entry 0 is white_, deleted by its own call below.
    for (std::size_t i = 1; i < uiTextures_.size(); ++i) glDeleteTextures(1, &uiTextures_[i]);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &atlas_);
    for (HeldBuffers* set : {&canvasLists_, &worldCanvasLists_, &guiLists_, &streams_, &instanceBuffers_, &sceneBuffers_})
        DeleteHeld(*set);
    for (const auto& b : stillBatches_) {
        glDeleteVertexArrays(1, &b->vao);
        glDeleteBuffers(1, &b->vbo);
        glDeleteBuffers(1, &b->ebo);
    }
    glDeleteProgram(meshProgram_);
    glDeleteProgram(uiProgram_);
    glDeleteProgram(uiWorldProgram_);
}

// Links the three programs and sets what stays fixed for their lifetime: uniform locations,
// sampler units and the Scene block's binding point. glUniform calls act on the program in use,
// hence the glUseProgram before each group.
void GLRenderBackend::CreatePrograms() {
    std::string error;
    meshProgram_ = GLProgram::Link(GLShaderSources::kMeshVertex, GLShaderSources::kMeshFragment, error);
    if (!meshProgram_) throw std::runtime_error("the mesh shader does not build: " + error);
    uiProgram_ = GLProgram::Link(GLShaderSources::kUiVertex, GLShaderSources::kUiFragment, error);
    if (!uiProgram_) throw std::runtime_error("the canvas shader does not build: " + error);
    uiWorldProgram_ = GLProgram::Link(GLShaderSources::kUiWorldVertex, GLShaderSources::kUiFragment, error);
    if (!uiWorldProgram_) throw std::runtime_error("the world canvas shader does not build: " + error);
    auto u = [&](const char* name) { return glGetUniformLocation(meshProgram_, name); };
    mu_.model = u("uModel");
    mu_.viewProjection = u("uViewProjection");
    mu_.color = u("uColor");
    mu_.texture = u("uTexture");
    mu_.lit = u("uLit");
    mu_.instanced = u("uInstanced");
    // Binding point 0 is where UpdateScene binds its buffer; the two numbers must stay equal or
    // the mesh shader reads no scene data.
    glUniformBlockBinding(meshProgram_, glGetUniformBlockIndex(meshProgram_, "Scene"), 0);
    uiScreen_ = glGetUniformLocation(uiProgram_, "uScreen");
    uiTexture_ = glGetUniformLocation(uiProgram_, "uTexture");
    glUseProgram(uiProgram_);
    glUniform1i(uiTexture_, 0);
    // Both canvas programs sample images from unit 0 and glyphs from unit 1, where BeginFrame and
    // SyncAtlas bind the atlas.
    glUniform1i(glGetUniformLocation(uiProgram_, "uAtlas"), 1);
    uiToClip_ = glGetUniformLocation(uiWorldProgram_, "uToClip");
    glUseProgram(uiWorldProgram_);
    glUniform1i(glGetUniformLocation(uiWorldProgram_, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(uiWorldProgram_, "uAtlas"), 1);
    glUseProgram(meshProgram_);
    glUniform1i(mu_.texture, 0);
    glUseProgram(0);
}

// The picture is taken by the next EndFrame. A second request before then replaces the path, and
// the outcome of an earlier one is cleared here.
void GLRenderBackend::RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
    screenshotError_.clear();
    screenshotTaken_ = false;
}

// --- state ------------------------------------------------------------------------------------

void GLRenderBackend::UseProgram(unsigned program) {
    // BeginFrame sets program_ to ~0u, a name no program here has, so the first use in a frame
    // goes to GL and counts as a bind.
    if (program_ == program) return;
    program_ = program;
    glUseProgram(program);
    ++stats_.programBinds;
}

// Tracks what is bound on unit 0 only, so that unit has to be the active one. Code that binds or
// deletes textures by other means sets texture_ to ~0u, or a later call here could wrongly skip
// its bind.
void GLRenderBackend::BindTexture(unsigned texture) {
    if (texture_ == texture) return;
    texture_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
    ++stats_.textureBinds;
}

void GLRenderBackend::SetBlend(bool on) {
    // blend_ is -1 while unknown, which equals neither 0 nor 1, so the first call after BeginFrame
    // always reaches GL.
    if (blend_ == static_cast<int>(on)) return;
    blend_ = on;
    if (on) {
        glEnable(GL_BLEND);
        // Alpha is blended with a source factor of ONE so that coverage adds up: alpha 0.5 over an
        // empty target leaves 0.5, where GL_SRC_ALPHA would leave 0.25. This matters for render
        // textures that are sampled later.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

// Test and write are cached apart, each with -1 for unknown. The write mask also governs glClear,
// so whoever clears depth turns writing on first.
void GLRenderBackend::SetDepth(bool test, bool write) {
    if (depthTest_ != static_cast<int>(test)) {
        depthTest_ = test;
        test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    }
    if (depthWrite_ != static_cast<int>(write)) {
        depthWrite_ = write;
        glDepthMask(write ? GL_TRUE : GL_FALSE);
    }
}

// Rectangles are in pixels of the bound framebuffer, from its lower left corner. The enable bit is
// touched only when it changes or is unknown, while the rectangle is sent for any clip that is on
// and differs from the one held.
void GLRenderBackend::SetScissor(const CanvasClip& clip) {
    if (scissorKnown_ && scissor_ == clip) return;
    if (!scissorKnown_ || scissor_.on != clip.on) clip.on ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    if (clip.on) glScissor(clip.rect.x, clip.rect.y, clip.rect.z, clip.rect.w);
    scissor_ = clip;
    scissorKnown_ = true;
}

// Binds a render texture, making its GL side on first use, or the window for null. A target that
// cannot be made also ends up as framebuffer 0 with the window's size.
void GLRenderBackend::BindTarget(RenderTexture* target) {
    unsigned fbo = 0;
    glm::ivec2 size = frameSize_;
    if (target) {
        auto it = targets_.find(target->gpuId());
        if (it == targets_.end() && CreateRenderTexture(*target)) it = targets_.find(target->gpuId());
        if (it != targets_.end()) {
            fbo = it->second.fbo;
            size = {it->second.width, it->second.height};
        }
    }
    if (framebuffer_ != fbo) {
        framebuffer_ = fbo;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    }
    // Set on every call, even when the framebuffer stays the same, because BeginCamera narrows the
    // viewport to its own rectangle.
    glViewport(0, 0, size.x, size.y);
}

// --- frame ------------------------------------------------------------------------------------

void GLRenderBackend::BeginFrame() {
    stats_ = FrameStats{};
    // The fence closes the frame before with what was drawn after it (made here, not at its end, so
    // that frame's flush is the next frame's and not part of the frame).
    if (frame_ > 0) frameFences_[frame_ % kFramesInFlight] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Slots go round by frame number. With two frames in flight, starting frame 8 stores frame 7's
    // fence in slot 1 and then waits on slot 0, which holds frame 6's; the buffers frame 6 read
    // may then be written again.
    ++frame_;
    WaitForFrame(frame_ % kFramesInFlight);
    ForgetUnseen();
    canvasesBuilt_ = false;
    // Frees what other threads released since the last frame, here where GL calls are allowed.
    FreeReleased();
    meshUniformsKnown_ = false;
    // No screen has a negative size, so the canvas program's uScreen is sent again at its first
    // use in the frame.
    uiScreenValue_ = glm::vec2(-1.0f);
    frameSize_ = drawableSize_ ? drawableSize_() : glm::ivec2(0);
    // The window may have been resized or the context touched elsewhere: state is set afresh.
    program_ = texture_ = framebuffer_ = ~0u;
    // -1 matches neither true nor false, so the next SetBlend and SetDepth calls are sent whatever
    // GL holds.
    blend_ = depthTest_ = depthWrite_ = -1;
    scissorKnown_ = false;
    stencilKnown_ = false;
    gui_.clear();
    BindTarget(nullptr);
    SetScissor({});
    // Depth writes have to be on before the clear below, since glClear leaves the depth buffer
    // alone while the depth mask is off.
    SetDepth(true, true);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    // The glyph atlas keeps unit 1 for itself; everything else binds on unit 0.
    glActiveTexture(GL_TEXTURE1);
    // Bound directly, past BindTexture, whose cache describes unit 0. Unit 0 is made active again
    // right after, as the rest of the code expects.
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glActiveTexture(GL_TEXTURE0);
}

// The order gives the layering: cameras have drawn already, canvases go over them and GUI commands
// over the canvases. The screenshot is read before present_, because the back buffer's contents
// are not defined once it has been swapped.
void GLRenderBackend::EndFrame() {
    BindTarget(nullptr);
    SubmitCanvases();
    DrawGuiCommands();
    SetScissor({});
    if (!screenshotPath_.empty()) WriteScreenshot();
    // Copied when all drawing is done, so last_ holds whole frames while stats_ is still being
    // counted.
    last_ = stats_;
    if (present_) present_();
}

void GLRenderBackend::WaitForFrame(std::size_t slot) {
    auto fence = static_cast<GLsync>(frameFences_[slot]);
    // An empty slot means no frame has been fenced there yet, as in the first frames, or its fence
    // was already waited for.
    if (!fence) return;
    // The slot gives up the fence before it is deleted below, so the destructor cannot delete it a
    // second time.
    frameFences_[slot] = nullptr;
    // The first wait flushes what is queued, so the fence is sure to come. A GPU that takes longer
    // than this for one frame is lost: the frame goes on rather than hang.
    constexpr GLuint64 kLostAfterNs = 5'000'000'000ull;
    // Only a timeout is reported. Other results carry on in the same way, and the fence is deleted
    // in each case.
    if (glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kLostAfterNs) == GL_TIMEOUT_EXPIRED)
        Log::Warning("the GPU has not drawn the frame before last in 5 s; drawing on");
    glDeleteSync(fence);
}

void GLRenderBackend::Finish() { glFinish(); }

// --- buffers sent again ---------------------------------------------------------------------------

bool GLRenderBackend::InFlight(const HeldBuffer& b) const {
    // The frame kFramesInFlight back is drawn: BeginFrame waited for it.
    return b.lastFrame != 0 && b.lastFrame + kFramesInFlight > frame_;
}

// Hands out the first buffer in the set that no unfinished frame reads, or makes one. With two
// frames in flight, a buffer last used in frame 5 is still taken in frame 6 (5 + 2 > 6) and free
// in frame 7. As the result is stamped with the current frame, two calls in one frame give two
// different buffers.
GLRenderBackend::HeldBuffer& GLRenderBackend::NextHeld(HeldBuffers& set, Layout layout) {
    std::size_t i = 0;
    while (i < set.buffers.size() && InFlight(set.buffers[i])) ++i;
    if (i == set.buffers.size()) {
        HeldBuffer& b = set.buffers.emplace_back();
        glGenBuffers(1, &b.vbo);
        // Layout::None is for plain data buffers such as the scene block: they get no vertex array
        // and no attributes.
        if (layout != Layout::None) {
            glGenVertexArrays(1, &b.vao);
            glBindVertexArray(b.vao);
            glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
            if (layout == Layout::Canvas) {
                glGenBuffers(1, &b.ebo);
                // The element buffer binding belongs to the vertex array, so it is made while
                // b.vao is bound. Binding that array later brings the index buffer back with it.
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
                CanvasAttributes();
            } else {
                MeshAttributes();
            }
        }
    }
    set.current = i;
    return CurrentHeld(set);
}

// Returns the buffer handed out last and stamps it with this frame. Drawing from a buffer kept
// over several frames has to pass through here, or NextHeld would take it for free while the GPU
// still reads it. NextHeld must have been called on the set before.
GLRenderBackend::HeldBuffer& GLRenderBackend::CurrentHeld(HeldBuffers& set) {
    HeldBuffer& b = set.buffers[set.current];
    b.lastFrame = frame_;
    return b;
}

// Deletes at once, without regard to InFlight; GL itself keeps a deleted buffer's store until
// pending draws are done with it. The vao and ebo of sets without a layout are 0 and ignored.
void GLRenderBackend::DeleteHeld(HeldBuffers& set) {
    for (HeldBuffer& b : set.buffers) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ebo);
    }
    set.buffers.clear();
}

// Writes data at the start of the buffer bound to target, which must be the one capacity (in
// bytes) belongs to. Growing drops the old contents, which is fine because the whole list is sent
// each time. 1000 bytes reserve 1500, so a later 1200 fits without a new store; 100 bytes reserve
// the minimum of 256.
void GLRenderBackend::Fill(unsigned target, std::size_t& capacity, std::size_t bytes, const void* data) {
    if (bytes > capacity) {
        // With room to grow, so lists that grow a little take the same store next time.
        capacity = std::max<std::size_t>(bytes + bytes / 2, 256);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    // An empty list keeps its store and sends nothing.
    if (bytes == 0) return;
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    stats_.bytesUploaded += static_cast<std::int64_t>(bytes);
}

// Appends vertices to this frame's stream and returns the index of the first, ready for
// glDrawArrays. After two sprites of 6 vertices the third begins at 12. The stream's vertex array
// is left bound, so the draw should follow before anything else binds another.
std::int32_t GLRenderBackend::StreamVertices(const MeshVertex* vertices, std::size_t count) {
    constexpr std::size_t kFirstStream = 64 * 1024;
    const std::size_t bytes = count * sizeof(MeshVertex);
    // The first call in a frame never continues the last frame's buffer, which the GPU may still
    // be reading.
    const bool open = streamFrame_ == frame_ && !streams_.buffers.empty();
    std::size_t capacity = open ? streams_.buffers[streams_.current].vertexCapacity : 0;
    // The wanted size is the largest of this request, twice the full stream and 64 KiB. A full 64
    // KiB stream is thus followed by one of 128 KiB, and a single larger request gets at least its
    // own size.
    if (!open || streamUsed_ + bytes > capacity) {
        // A full stream is drawn from by this frame already: another takes what follows.
        const std::size_t want = std::max({bytes, 2 * capacity, kFirstStream});
        HeldBuffer& b = NextHeld(streams_, Layout::Mesh);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        // A reused buffer that is already large enough keeps its store, so a steady scene soon
        // stops allocating.
        if (b.vertexCapacity < want) {
            b.vertexCapacity = want;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(want), nullptr, GL_DYNAMIC_DRAW);
        }
        streamUsed_ = 0;
        streamFrame_ = frame_;
    } else {
        // Stamps the stream as read by this frame and binds its array again, as other draws may
        // have bound theirs in between.
        const HeldBuffer& b = CurrentHeld(streams_);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    }
    // Past what this frame's draws read: they keep theirs.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(streamUsed_), static_cast<GLsizeiptr>(bytes), vertices);
    stats_.bytesUploaded += static_cast<std::int64_t>(bytes);
    // The division leaves no remainder, since streamUsed_ starts at 0 and grows by whole vertices.
    const auto first = static_cast<std::int32_t>(streamUsed_ / sizeof(MeshVertex));
    streamUsed_ += bytes;
    return first;
}

void GLRenderBackend::WriteScreenshot() {
    const glm::ivec2 size = frameSize_;
    // The path is moved out first, so each request gives one attempt, failed ones included.
    // screenshotTaken_ is set in both cases and screenshotError_ tells them apart.
    const std::string path = std::move(screenshotPath_);
    screenshotPath_.clear();
    screenshotTaken_ = true;
    if (size.x <= 0 || size.y <= 0) {
        screenshotError_ = "no screenshot written to " + path + ": the window has no pixels";
        return;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    // Rows are read tightly packed, matching the size.x * 4 stride handed to the PNG writer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The screen's alpha is what blending left there; a picture is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // GL rows run bottom up, PNG rows top down.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4);
    // The flip flag is global to stb_image_write, so it is put back for other writers in the
    // process.
    stbi_flip_vertically_on_write(0);
    if (!ok) screenshotError_ = "the screenshot could not be written to " + path;
}

// --- resources --------------------------------------------------------------------------------

bool GLRenderBackend::CreateRenderTexture(RenderTexture& texture) {
    // A texture that already has its GL side is left as it is, whatever size it reports now.
    if (targets_.count(texture.gpuId())) return true;
    GpuTarget t;
    t.width = texture.width();
    t.height = texture.height();
    if (t.width <= 0 || t.height <= 0) return false;
    // No pixels are given, so the contents are undefined until the target is cleared or drawn to.
    // Clamped and linear, for being shown as an image.
    t.color = MakeTexture(t.width, t.height, nullptr, false, true);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The framebuffer was bound here without telling the cache, so the one the cache believes in
    // is bound again. If that is unknown (~0u), the window is bound and the cache stays unknown,
    // which makes the next BindTarget bind for itself.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_ == ~0u ? 0 : framebuffer_);
    // MakeTexture has bound the new colour texture on the active unit, so the cached name no
    // longer holds.
    texture_ = ~0u;
    if (!complete) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
        return false;
    }
    targets_.emplace(texture.gpuId(), t);
    // Listing the colour texture under the same id lets TextureFor and RuntimeTexture find a
    // render target like any other texture.
    textures_[texture.gpuId()] = t.color;
    return true;
}

void GLRenderBackend::ReleaseRenderTexture(RenderTexture& texture) {
    auto it = targets_.find(texture.gpuId());
    if (it == targets_.end()) return;
    if (immediateTarget_ == &texture) immediateTarget_ = nullptr;
    // GL falls back to framebuffer 0 when the bound one is deleted; binding it explicitly keeps
    // framebuffer_ in step. Otherwise a later framebuffer given the same name would be taken as
    // already bound.
    if (framebuffer_ == it->second.fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        framebuffer_ = 0;
    }
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteTextures(1, &it->second.color);
    glDeleteRenderbuffers(1, &it->second.depth);
    // Just the entry is erased: the texture it names was deleted above as the target's colour.
    textures_.erase(texture.gpuId());
    targets_.erase(it);
    texture_ = ~0u;
}

void GLRenderBackend::UploadTexture(const Texture2D& texture) {
    // A new entry starts at 0, so the same path serves a first upload and a replacement. The
    // reference writes the new name straight into the map.
    unsigned& t = textures_[texture.gpuId()];
    if (t) glDeleteTextures(1, &t);
    t = MakeTexture(texture.width(), texture.height(), texture.GetPixels32().data(),
                    texture.wrapMode() == TextureWrapMode::Repeat, texture.filterMode() != FilterMode::Point);
    stats_.bytesUploaded += static_cast<std::int64_t>(texture.width()) * texture.height() * 4;
    texture_ = ~0u;
}

// Finds the GL texture by id and uploads a Texture2D the first time it is asked for. Null, or
// another kind of texture with no GL side yet, gives the white pixel, so the draw shows its colour
// alone.
unsigned GLRenderBackend::TextureFor(const Texture* texture) {
    if (!texture) return white_;
    auto it = textures_.find(texture->gpuId());
    if (it != textures_.end()) return it->second;
    if (auto* t2d = dynamic_cast<const Texture2D*>(texture)) {
        UploadTexture(*t2d);
        return textures_[texture->gpuId()];
    }
    return white_;
}

// Reads the id that follows the prefix in the key: a rest of "42" looks up texture 42. It only
// finds textures already on the GPU and uploads none; 0 tells the resolver there is nothing to
// show.
unsigned GLRenderBackend::RuntimeTexture(const std::string& key) {
    const std::string id = key.substr(std::char_traits<char>::length(RawImage::kTextureObjectPrefix));
    char* end = nullptr;
    const unsigned long long gpuId = std::strtoull(id.c_str(), &end, 10);
    // Trailing characters make the key invalid, as "42x" does. An empty id needs its own test,
    // since strtoull then stops at the terminator and looks like a success.
    if (id.empty() || *end != '\0') return 0;
    auto it = textures_.find(gpuId);
    return it == textures_.end() ? 0 : it->second;
}

// Loads the asset and makes a separate GL texture for the canvases, which the resolver adds to
// uiTextures_ and the destructor deletes. A Sprite gives its whole texture and a Texture2D itself;
// anything else is logged and gives 0.
unsigned GLRenderBackend::SpriteTexture(const std::string& key) {
    std::string error;
    const std::shared_ptr<Asset> asset = AssetStore::Load(key, &error);
    std::shared_ptr<Texture2D> texture = std::dynamic_pointer_cast<Texture2D>(asset);
    if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset)) texture = sprite->texture();
    if (!texture) {
        if (asset && error.empty()) error = "not an image";
        Log::Warning("canvas image \"" + key + "\" is drawn in its colour alone: " + error);
        return 0;
    }
    return MakeTexture(texture->width(), texture->height(), texture->GetPixels32().data(), false,
                       texture->filterMode() != FilterMode::Point);
}

// A vao of 0 means the buffers are not made yet. Either way the vertex array and its vertex buffer
// are bound on return, ready for upload.
void GLRenderBackend::BindMeshBuffers(unsigned& vao, unsigned& vbo, unsigned& ebo) {
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        MeshAttributes();
    } else {
        glBindVertexArray(vao);
        // The GL_ARRAY_BUFFER binding is not part of the vertex array, so it is bound by hand; the
        // element buffer came back with the array.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
    }
}

// Packs vertex i from the mesh's separate arrays; i must be below vertices.size(). Where an
// optional array is too short, the vertex gets an upward normal, uv (0, 0) or opaque white.
GLRenderBackend::MeshVertex GLRenderBackend::VertexOf(const MeshData& d, std::size_t i) {
    MeshVertex v;
    v.position = d.vertices[i];
    v.normal = i < d.normals.size() ? d.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    v.uv = i < d.uv[0].size() ? d.uv[0][i] : glm::vec2(0.0f);
    v.color = i < d.colors.size() ? glm::u8vec4(d.colors[i].r, d.colors[i].g, d.colors[i].b, d.colors[i].a) : glm::u8vec4(255);
    return v;
}

// Sends the whole mesh, reusing the buffers if this id had some. All submeshes share one vertex
// and one index buffer and are told apart by (first index, count): submeshes of 6 and 3 indices
// become (0, 6) and (6, 3).
void GLRenderBackend::UploadMesh(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.gpuId()];
    BindMeshBuffers(g.vao, g.vbo, g.ebo);
    const MeshData& d = mesh.data();
    std::vector<MeshVertex> vertices(d.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) vertices[i] = VertexOf(d, i);
    std::vector<std::uint32_t> indices;
    g.submeshes.clear();
    for (const auto& sub : d.submeshes) {
        g.submeshes.emplace_back(static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(sub.size()));
        for (std::int32_t i : sub) indices.push_back(static_cast<std::uint32_t>(i));
    }
    BufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(MeshVertex), vertices.data(), GL_STATIC_DRAW);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint32_t), indices.data(), GL_STATIC_DRAW);
    g.bytes = vertices.size() * sizeof(MeshVertex) + indices.size() * sizeof(std::uint32_t);
    // Unbound so that a later element buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
}

// GL calls need the thread that holds the context. On the main thread the resource is freed at
// once; from any other, its id waits in the given list until BeginFrame calls FreeReleased.
void GLRenderBackend::Release(std::uint64_t gpuId, void (GLRenderBackend::*free)(std::uint64_t), std::vector<std::uint64_t>& later) {
    if (Loop::IsMainThread()) {
        (this->*free)(gpuId);
        return;
    }
    std::lock_guard lock(releasedMutex_);
    later.push_back(gpuId);
}

void GLRenderBackend::ReleaseMesh(std::uint64_t meshGpuId) { Release(meshGpuId, &GLRenderBackend::FreeMesh, released_); }

void GLRenderBackend::FreeMesh(std::uint64_t meshGpuId) {
    auto it = meshes_.find(meshGpuId);
    // A mesh that was never drawn has nothing on the GPU, so an unknown id is no error.
    if (it == meshes_.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    meshes_.erase(it);
}

void GLRenderBackend::ReleaseTexture(std::uint64_t textureGpuId) {
    Release(textureGpuId, &GLRenderBackend::FreeTexture, releasedTextures_);
}

void GLRenderBackend::FreeTexture(std::uint64_t textureGpuId) {
    auto it = textures_.find(textureGpuId);
    if (it == textures_.end()) return;
    glDeleteTextures(1, &it->second);
    textures_.erase(it);
    // The name may come back for another texture: the binding known is no longer known.
    texture_ = ~0u;
}

void GLRenderBackend::FreeReleased() {
    std::vector<std::uint64_t> meshes, textures;
    {
        // The lists are swapped out under the lock and freed after it, so releasing threads never
        // wait for GL calls. The swap also leaves both lists empty for new releases.
        std::lock_guard lock(releasedMutex_);
        meshes.swap(released_);
        textures.swap(releasedTextures_);
    }
    for (std::uint64_t id : meshes) FreeMesh(id);
    for (std::uint64_t id : textures) FreeTexture(id);
}

void GLRenderBackend::BufferData(unsigned target, std::size_t bytes, const void* data, unsigned usage) {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
    stats_.bytesUploaded += static_cast<std::int64_t>(bytes);
}

// Tallies what the back end keeps, for diagnostics. bufferBytes covers vertex, index and other
// buffers but not texture memory, and a render target counts in both targets and textures.
GLRenderBackend::Held GLRenderBackend::held() const {
    Held h;
    h.meshes = meshes_.size();
    h.textures = textures_.size();
    h.targets = targets_.size();
    h.canvasTextures = uiTextures_.size() - 1;  // the white one is the back end's own
    h.stillBatches = stillBatches_.size();
    h.residents = residents_.size();
    for (const auto& [id, m] : meshes_) h.bufferBytes += m.bytes;
    // Capacities of still batches count vertices and indices, so they are multiplied by element
    // size; those of HeldBuffers below are bytes already.
    for (const auto& b : stillBatches_)
        h.bufferBytes +=
            std::size_t{b->vertexCapacity} * sizeof(MeshVertex) + std::size_t{b->indexCapacity} * sizeof(std::uint32_t);
    for (const HeldBuffers* set : {&canvasLists_, &worldCanvasLists_, &guiLists_, &streams_, &instanceBuffers_, &sceneBuffers_})
        for (const HeldBuffer& b : set->buffers) {
            ++h.sentBuffers;
            h.bufferBytes += b.vertexCapacity + b.indexCapacity;
        }
    return h;
}

GLRenderBackend::GpuMesh* GLRenderBackend::MeshFor(const Mesh& mesh) {
    auto it = meshes_.find(mesh.gpuId());
    if (it == meshes_.end()) {
        UploadMesh(mesh);
        it = meshes_.find(mesh.gpuId());
    }
    return &it->second;
}

// --- meshes and sprites -----------------------------------------------------------------------

void GLRenderBackend::SetMeshUniforms(const MeshDraw& d) {
    // Brings the program, uniforms, texture, blending and depth to what a draw needs, sending just
    // what differs. glUniform calls act on the program in use, so the program comes first.
    UseProgram(meshProgram_);
    MeshUniformValues& u = meshUniforms_;
    // After BeginFrame every value is sent once, in case the context was touched elsewhere.
    const bool all = !meshUniformsKnown_;
    meshUniformsKnown_ = true;
    // Compares with the value last sent, stores the new one and counts the call; the caller sends
    // the uniform only when this returns true.
    auto changed = [&](auto& held, const auto& value) {
        if (!all && held == value) return false;
        held = value;
        ++stats_.uniformCalls;
        return true;
    };
    if (d.instanced) {
        // Not sent: the next matrix is, whatever the program held.
        if (all) u.model = glm::mat4(std::nanf(""));
    } else if (changed(u.model, d.model)) {
        glUniformMatrix4fv(mu_.model, 1, GL_FALSE, &d.model[0][0]);
    }
    if (changed(u.viewProjection, d.viewProjection)) glUniformMatrix4fv(mu_.viewProjection, 1, GL_FALSE, &d.viewProjection[0][0]);
    if (changed(u.color, glm::vec4(d.color))) glUniform4fv(mu_.color, 1, &u.color[0]);
    if (changed(u.lit, d.lit ? 1 : 0)) glUniform1i(mu_.lit, u.lit);
    if (changed(u.instanced, d.instanced ? 1 : 0)) glUniform1i(mu_.instanced, u.instanced);
    BindTexture(d.texture);
    SetBlend(d.blend);
    // Blended draws are hidden by nearer opaque surfaces but write no depth, so they do not hide
    // what is drawn behind them later.
    SetDepth(true, !d.blend);
}

void GLRenderBackend::UpdateScene() {
    SceneBlock block;
    // Without a directional light the colour stays black and ambient light alone remains. The
    // direction still has unit length.
    glm::vec3 dir(0.0f, -1.0f, 0.0f), color(0.0f);
    if (const Light* sun = Light::mainDirectional()) {
        dir = glm::normalize(sun->direction());
        color = glm::vec3(sun->color) * sun->intensity;
    }
    block.lightDir = glm::vec4(dir, 0.0f);
    block.lightColor = glm::vec4(color, 0.0f);
    block.ambient = glm::vec4(glm::vec3(RenderSettings::ambientLight) * RenderSettings::ambientIntensity, 0.0f);
    if (RenderSettings::fog) {
        block.fogColor = RenderSettings::fogColor;
        block.fogParams = {RenderSettings::fogDensity, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                           static_cast<float>(static_cast<int>(RenderSettings::fogMode))};
    }
    WorldBendOf(block);
    // The buffer keeps what it was sent whatever else touched the context; its binding is set anew.
    if (!sceneKnown_ || !(block == scene_)) {
        // Changed values go to another buffer, because draws already issued this frame may still
        // have to read the old ones. Calls with an unchanged block send nothing, so calling this
        // before each camera or immediate draw is cheap.
        HeldBuffer& b = NextHeld(sceneBuffers_, Layout::None);
        glBindBuffer(GL_UNIFORM_BUFFER, b.vbo);
        Fill(GL_UNIFORM_BUFFER, b.vertexCapacity, sizeof block, &block);
        scene_ = block;
        sceneKnown_ = true;
    }
    // CurrentHeld also stamps the buffer as used this frame. A scene that never changes keeps its
    // one buffer out of NextHeld's reach this way.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, CurrentHeld(sceneBuffers_).vbo);
}

// Prepares scene data, target and pixel rectangle, then clears as the camera asks. Items are only
// queued between this and EndCamera.
void GLRenderBackend::BeginCamera(const CameraPass& pass) {
    UpdateScene();
    BindTarget(pass.target);
    const Rect r = pass.pixelRect;
    // Replaces the full-size viewport that BindTarget has just set, so it must come after it.
    glViewport(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height));
    // glClear ignores the viewport but obeys the scissor. Without it, a camera covering half the
    // window would also clear the other half.
    SetScissor({true, {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)}});
    GLbitfield clear = 0;
    // Skybox and SolidColor clear alike to the background colour, Depth keeps the colour already
    // there, and the remaining flags clear nothing.
    if (pass.clearFlags == CameraClearFlags::Skybox || pass.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(pass.background.x, pass.background.y, pass.background.z, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (pass.clearFlags == CameraClearFlags::Depth) {
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) {
        // The depth mask must be on for a depth clear; the test is kept as it was.
        SetDepth(depthTest_ == 1, true);
        glClear(clear);
    }
}

// Turns an item into a QueuedDraw that EndCamera draws through DrawQueued; nothing is drawn here,
// though a missing texture or mesh is uploaded. Items without a material, without mesh and sprite,
// or with an empty or unknown submesh are dropped.
void GLRenderBackend::DrawRenderer(const CameraPass&, const DrawItem& item) {
    if (!item.material) return;
    QueuedDraw q;
    q.look.color = glm::vec4(item.material->color() * item.color);
    q.look.texture = TextureFor(item.material->mainTexture().get());
    // Sprites blend whatever their material's queue, so their transparent edges are respected.
    q.look.blend = Blends(*item.material) || item.sprite;
    q.model = item.localToWorld;
    if (item.mesh) {
        GpuMesh* g = MeshFor(*item.mesh);
        if (item.submesh < 0 || item.submesh >= static_cast<int>(g->submeshes.size())) return;
        std::tie(q.first, q.count) = g->submeshes[static_cast<std::size_t>(item.submesh)];
        if (q.count == 0) return;
        q.vao = g->vao;
        q.mesh = item.mesh;
        q.submesh = item.submesh;
        // Unlit and sprite shaders show their colour as it is.
        const std::string& shader = item.material->shader() ? item.material->shader()->name() : std::string();
        // Lighting needs normals, so a mesh without them is shown in plain colour whatever its
        // shader.
        q.look.lit = !item.mesh->normals().empty() && !shader.starts_with("Unlit/") && !shader.starts_with("Sprites/");
        const auto id = static_cast<std::uint32_t>(item.renderer ? item.renderer->GetInstanceID() : 0);
        // Packs the renderer's id above 16 bits of submesh: id 5 with submesh 2 gives 5 * 65536 +
        // 2 = 327682. The id goes through 32 unsigned bits first, so a negative one does not fill
        // the upper half with ones.
        q.member = (static_cast<std::uint64_t>(id) << 16) | static_cast<std::uint64_t>(item.submesh & 0xffff);
    } else if (item.sprite) {
        if (!item.sprite->texture()) return;
        q.sprite = item.sprite;
        // The sprite's own texture takes the place of the material's.
        q.look.texture = TextureFor(item.sprite->texture().get());
        q.look.lit = false;
    } else {
        return;
    }
    // Remembers the item's place in the queue, so the order of arrival can still be told after
    // sorting.
    q.order = queue_.size();
    queue_.push_back(q);
}

// Draws one sprite as two triangles in its local plane, placed by the draw's model matrix.
void GLRenderBackend::DrawSprite(const glm::mat4& viewProjection, const QueuedDraw& q) {
    const Sprite& s = *q.sprite;
    const MeshDraw d = LookDraw(q.look, viewProjection, q.model);
    const Rect r = s.rect();
    const float ppu = s.pixelsPerUnit() > 0.0f ? s.pixelsPerUnit() : 100.0f;
    // Rect and pivot are in pixels, and the pivot becomes the local origin. A 64 x 64 rect with
    // pivot (32, 32) at 100 pixels per unit spans -0.32 to 0.32.
    const glm::vec2 lo = -s.pivot() / ppu, hi = (r.size() - s.pivot()) / ppu;
    const glm::vec2 tex(static_cast<float>(s.texture()->width()), static_cast<float>(s.texture()->height()));
    // The rect's place in its texture: 64 pixels starting at x = 64 in a texture 256 wide give u
    // from 0.25 to 0.5.
    const glm::vec2 uvLo = r.min() / tex, uvHi = r.max() / tex;
    const glm::u8vec4 white(255);
    const glm::vec3 n(0.0f, 0.0f, -1.0f);
    const MeshVertex quad[6] = {{{lo.x, lo.y, 0}, n, uvLo, white},           {{lo.x, hi.y, 0}, n, {uvLo.x, uvHi.y}, white},
                                {{hi.x, hi.y, 0}, n, uvHi, white},           {{hi.x, hi.y, 0}, n, uvHi, white},
                                {{hi.x, lo.y, 0}, n, {uvHi.x, uvLo.y}, white}, {{lo.x, lo.y, 0}, n, uvLo, white}};
    SetMeshUniforms(d);
    glDrawArrays(GL_TRIANGLES, StreamVertices(quad, 6), 6);
    ++stats_.drawCalls;
}

// Meshes and sprites come first, so their depth is in place when canvases and particles are tested
// against it. Neither of those writes depth, so particles blend over the canvases regardless of
// distance.
void GLRenderBackend::EndCamera(const CameraPass& pass) {
    DrawQueued(pass);
    DrawWorldCanvases(pass);
    DrawParticles(pass);
    glBindVertexArray(0);
}

void GLRenderBackend::DrawParticles(const CameraPass& pass) {
    // The model knows only how old each particle is: they rise from the system's origin, spread on
    // a fixed pattern at the system's speed and fade out over their lifetime, as camera-facing
    // squares of its size and colour.
    constexpr float kRise = 1.0f, kSpread = 0.4f;
    particleVertices_.clear();
    // The inverse view's first two columns are the camera's right and up axes in the world, along
    // which the squares are spread to face it.
    const glm::mat4 cameraToWorld = glm::inverse(pass.view);
    const glm::vec3 n = -glm::vec3(cameraToWorld[2]);
    for (const ParticleSystem* p : ParticleSystem::enabledSystems()) {
        if (!p->isActiveAndEnabled() || p->particleAges().empty()) continue;
        // The bit of the object's layer must be set in the camera's mask. The & 31 keeps the shift
        // within 32 bits.
        if (((pass.camera->cullingMask >> (p->gameObject()->layer() & 31)) & 1u) == 0) continue;
        const glm::vec3 right = glm::vec3(cameraToWorld[0]) * (p->startSize * 0.5f);
        const glm::vec3 up = glm::vec3(cameraToWorld[1]) * (p->startSize * 0.5f);
        const float rise = kRise * p->startSpeed, spread = kSpread * p->startSpeed;
        const glm::vec4 tint = glm::clamp(glm::vec4(p->startColor), 0.0f, 1.0f) * 255.0f;
        const glm::vec3 origin = p->transform()->position();
        // Keeps the fade below from dividing by zero when the lifetime is 0.
        const float lifetime = std::max(p->startLifetime, 1e-3f);
        // The sequence starts from the system's id for every camera and frame, so the n-th age
        // gets the same direction each time without storing it, and two systems differ.
        std::uint32_t slot = static_cast<std::uint32_t>(p->GetInstanceID()) * 2654435761u;
        for (const float age : p->particleAges()) {
            slot = slot * 1664525u + 1013904223u;
            // The upper 24 bits, which a float holds exactly, are spread over a full turn: 8388608
            // of 16777216 gives half a turn.
            const float angle = static_cast<float>(slot >> 8) * (6.2831853f / 16777216.0f);
            // At startSpeed 2 and age 1.5 a particle has risen 2 * 1.5 = 3 units and moved 0.8 *
            // 1.5 = 1.2 sideways.
            const glm::vec3 centre = origin + glm::vec3(std::cos(angle) * spread * age, rise * age, std::sin(angle) * spread * age);
            // Fades in a straight line: at age 1 of 4, three quarters remain, so a tint alpha of
            // 255 becomes 191. Ages past the lifetime clamp to 0.
            const auto alpha = static_cast<std::uint8_t>(tint.w * std::clamp(1.0f - age / lifetime, 0.0f, 1.0f));
            const glm::u8vec4 c(static_cast<std::uint8_t>(tint.x), static_cast<std::uint8_t>(tint.y), static_cast<std::uint8_t>(tint.z), alpha);
            const MeshVertex a{centre - right - up, n, {0, 0}, c}, b{centre - right + up, n, {0, 1}, c},
                d{centre + right + up, n, {1, 1}, c}, e{centre + right - up, n, {1, 0}, c};
            particleVertices_.insert(particleVertices_.end(), {a, b, d, d, e, a});
        }
    }
    if (particleVertices_.empty()) return;
    MeshDraw d;
    d.viewProjection = pass.projection * pass.view;
    d.texture = white_;
    d.blend = true;
    d.lit = false;
    SetMeshUniforms(d);
    // All systems this camera sees share one upload and one draw call. The model matrix stays at
    // its default, as the vertices are already in world space.
    const std::int32_t first = StreamVertices(particleVertices_.data(), particleVertices_.size());
    glDrawArrays(GL_TRIANGLES, first, static_cast<GLsizei>(particleVertices_.size()));
    ++stats_.drawCalls;
}

// --- immediate drawing ------------------------------------------------------------------------

void GLRenderBackend::SetRenderTarget(RenderTexture* target) {
    // Kept besides the binding so that ReleaseRenderTexture can drop the pointer before the
    // texture goes away.
    immediateTarget_ = target;
    BindTarget(target);
}

void GLRenderBackend::Clear(bool clearDepth, bool clearColor, Color background) {
    GLbitfield bits = 0;
    if (clearColor) {
        glClearColor(background.x, background.y, background.z, background.w);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        // Without depth writes glClear would skip the depth buffer. The test is left as it was.
        SetDepth(depthTest_ == 1, true);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    SetScissor({});
    if (bits) glClear(bits);
}

// Draws nothing: it only stores the colour, texture and blending that DrawImmediate and
// DrawMeshNow use. A pass out of range returns false and leaves the former choice in place.
bool GLRenderBackend::SetPass(const Material& material, int pass) {
    if (pass < 0 || pass >= material.passCount()) return false;
    passColor_ = material.color();
    passTexture_ = TextureFor(material.mainTexture().get());
    passBlend_ = Blends(material);
    return true;
}

void GLRenderBackend::DrawImmediate(const ImmediateDraw& draw) {
    if (draw.vertices.empty()) return;
    UpdateScene();
    std::vector<MeshVertex> vertices;
    vertices.reserve(draw.vertices.size());
    for (const glm::vec3& p : draw.vertices) vertices.push_back({p, glm::vec3(0.0f, 0.0f, -1.0f), glm::vec2(0.0f), glm::u8vec4(255)});
    MeshDraw d;
    // The caller's matrix already includes the view, so it goes in as the model and the projection
    // alone as viewProjection; their product places the vertices as usual.
    d.model = draw.modelView;
    d.viewProjection = draw.projection;
    d.color = passColor_;
    d.texture = passTexture_ ? passTexture_ : white_;
    d.blend = passBlend_;
    d.lit = false;
    SetMeshUniforms(d);
    const std::int32_t first = StreamVertices(vertices.data(), vertices.size());
    // The mode numbers are GL's own: 1 is GL_LINES and 5 is GL_TRIANGLE_STRIP. Any other is drawn
    // as separate triangles.
    GLenum mode = GL_TRIANGLES;
    if (draw.mode == 1) mode = GL_LINES;
    else if (draw.mode == 5) mode = GL_TRIANGLE_STRIP;
    glDrawArrays(mode, first, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

// Draws one submesh at once, past the queue, with what SetPass stored. A submesh out of range
// draws nothing.
void GLRenderBackend::DrawMeshNow(const Mesh& mesh, const glm::mat4& matrix, int submesh) {
    GpuMesh* g = MeshFor(mesh);
    if (submesh < 0 || submesh >= static_cast<int>(g->submeshes.size())) return;
    const auto [first, count] = g->submeshes[static_cast<std::size_t>(submesh)];
    UpdateScene();
    MeshDraw d;
    d.model = matrix;
    // With an identity here, matrix alone has to take the mesh into clip space.
    d.viewProjection = glm::mat4(1.0f);
    d.color = passColor_;
    d.texture = passTexture_ ? passTexture_ : white_;
    d.blend = passBlend_;
    d.lit = false;
    SetMeshUniforms(d);
    glBindVertexArray(g->vao);
    // The last argument is a byte offset into the index buffer: a submesh starting at index 6
    // begins at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

// --- canvases and the GUI ---------------------------------------------------------------------

void GLRenderBackend::SyncAtlas() {
    const TextShaper* shaper = TextShaper::Installed();
    if (!shaper) return;
    const GlyphAtlas& atlas = shaper->atlas();
    // Compares the size as well as the version, so the upload is skipped only when both are as
    // last sent.
    if (atlas.version() == atlasVersion_ && atlasSize_ == glm::ivec2(atlas.width(), atlas.height())) return;
    atlasVersion_ = atlas.version();
    atlasSize_ = {atlas.width(), atlas.height()};
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Atlas texels are one byte, so a width that is no multiple of 4 would be read skewed with the
    // usual alignment, which is restored after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage in red: drawn as white with that alpha, so glyphs tint like any canvas vertex.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // BindTexture and its cache work on unit 0, so it must be active again on return.
    glActiveTexture(GL_TEXTURE0);
}

// Builds the canvases early to learn whether they hide everything behind them. The flag lets
// DrawWorldCanvases and SubmitCanvases use the same lists instead of building again.
bool GLRenderBackend::CanvasesCoverScreen() {
    batcher_.Build(Canvas::screenSize());
    canvasesBuilt_ = true;
    return batcher_.coversScreen();
}

void GLRenderBackend::SubmitCanvases() {
    const glm::vec2 canvasScreen = Canvas::screenSize();
    // Built before the cameras unless a camera's target was not there yet to be shown.
    if (!canvasesBuilt_ || batcher_.waitsForTexture()) batcher_.Build(canvasScreen);
    canvasesBuilt_ = false;
    // Comes after the build, so glyphs the build may have added to the atlas are uploaded before
    // they are drawn.
    SyncAtlas();
    stats_.canvasGraphics = batcher_.graphicsDrawn();
    const auto& batches = batcher_.batches();
    if (batches.empty()) return;
    const auto& vertices = batcher_.vertices();
    const auto& indices = batcher_.indices();
    UseProgram(uiProgram_);
    // DrawGuiCommands sends the same uniform with the drawable's size, so the value held is shared
    // between the two and compared by both.
    if (uiScreenValue_ != canvasScreen) {
        glUniform2f(uiScreen_, canvasScreen.x, canvasScreen.y);
        uiScreenValue_ = canvasScreen;
        ++stats_.uniformCalls;
    }
    SetBlend(true);
    SetDepth(false, false);
    // A settled menu keeps its lists frame after frame: the buffers keep them.
    if (!canvasUploaded_ || batcher_.version() != canvasVersion_) {
        UploadCanvasLists(canvasLists_, vertices, indices);
        canvasVersion_ = batcher_.version();
        canvasUploaded_ = true;
    } else {
        // Nothing is sent, but the lists are read by this frame too, and CurrentHeld records that.
        glBindVertexArray(CurrentHeld(canvasLists_).vao);
    }
    // Canvas pixels onto the drawable, which may differ while a resize is on its way.
    const glm::vec2 scale = glm::vec2(frameSize_) / canvasScreen;
    for (const CanvasBatch& b : batches) {
        if (b.indexCount == 0) continue;
        CanvasClip clip = b.clip;
        if (clip.on)
            clip.rect = glm::ivec4(glm::vec4(clip.rect) * glm::vec4(scale.x, scale.y, scale.x, scale.y));
        SetScissor(clip);
        SetStencil(b.stencil);
        DrawCanvasBatch(b);
    }
    // Ends the last batch's stencil state, so the GUI commands that follow do not inherit it.
    SetStencil({});
    glBindVertexArray(0);
}

// Puts the lists in a buffer no unfinished frame reads and leaves its vertex array bound for the
// draws that follow. The array must be bound before the index upload, because it decides which
// element buffer is filled.
void GLRenderBackend::UploadCanvasLists(HeldBuffers& set, const std::vector<CanvasVertex>& vertices,
                                        const std::vector<std::uint32_t>& indices) {
    HeldBuffer& b = NextHeld(set, Layout::Canvas);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    Fill(GL_ARRAY_BUFFER, b.vertexCapacity, vertices.size() * sizeof(CanvasVertex), vertices.data());
    Fill(GL_ELEMENT_ARRAY_BUFFER, b.indexCapacity, indices.size() * sizeof(std::uint32_t), indices.data());
}

void GLRenderBackend::DrawCanvasBatch(const CanvasBatch& b) {
    // b.texture is an index given out by the texture resolver, not a GL name. One outside the list
    // falls back to white.
    BindTexture(b.texture < uiTextures_.size() ? uiTextures_[b.texture] : white_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    ++stats_.canvasBatches;
}

void GLRenderBackend::DrawWorldCanvases(const CameraPass& pass) {
    // Built once a frame, before the first camera that asks (CanvasesCoverScreen may have already).
    if (!canvasesBuilt_) {
        batcher_.Build(Canvas::screenSize());
        canvasesBuilt_ = true;
    }
    const auto& canvases = batcher_.worldCanvases();
    bool any = false;
    // A camera whose mask shows no canvas layer returns before any state change or upload.
    for (const WorldCanvasDraw& w : canvases) any = any || ((pass.camera->cullingMask >> (w.layer & 31)) & 1u) != 0;
    if (!any) return;
    SyncAtlas();
    UseProgram(uiWorldProgram_);
    SetBlend(true);
    // Nearer meshes hide a world canvas, but it writes no depth, so its own overlapping graphics
    // on one plane do not cut each other out.
    SetDepth(true, false);
    // World lists keep their own record of the version sent, apart from the screen lists: they are
    // uploaded only when a camera sees them, so the two can lag differently.
    if (!worldCanvasUploaded_ || batcher_.version() != worldCanvasVersion_) {
        UploadCanvasLists(worldCanvasLists_, batcher_.worldVertices(), batcher_.worldIndices());
        worldCanvasVersion_ = batcher_.version();
        worldCanvasUploaded_ = true;
    } else {
        glBindVertexArray(CurrentHeld(worldCanvasLists_).vao);
    }
    const WorldBend bend = WorldBend::FromGlobals();
    const glm::mat4 viewProjection = pass.projection * pass.view;
    const auto& batches = batcher_.worldBatches();
    for (const WorldCanvasDraw& w : canvases) {
        if (((pass.camera->cullingMask >> (w.layer & 31)) & 1u) == 0) continue;
        // The bent world moves the canvas as it moves the ground under its origin.
        glm::mat4 model = w.model;
        const glm::vec3 origin(model[3]);
        // The whole canvas is shifted by the bend at its origin and stays flat. The added w of 0
        // keeps the matrix's last element as it was.
        model[3] += glm::vec4(bend.Apply(origin) - origin, 0.0f);
        const glm::mat4 toClip = viewProjection * model;
        glUniformMatrix4fv(uiToClip_, 1, GL_FALSE, &toClip[0][0]);
        ++stats_.uniformCalls;
        for (std::uint32_t k = w.firstBatch; k < w.firstBatch + w.batchCount; ++k) {
            const CanvasBatch& b = batches[k];
            if (b.indexCount == 0) continue;
            SetStencil(b.stencil);
            DrawCanvasBatch(b);
        }
    }
    SetStencil({});
    glBindVertexArray(0);
}

// Nested masks count in the stencil buffer, where the value at a pixel is the number of masks
// covering it. An outer mask turns 0 into 1 and an inner one at level 2 turns 1 into 2; content at
// level 2 draws where the value is 2, and the inner MaskOut brings it back to 1. Level 0 means no
// test.
void GLRenderBackend::SetStencil(const CanvasStencil& stencil) {
    if (stencilKnown_ && stencil_ == stencil) return;
    const bool test = stencil.level > 0;
    if (!stencilKnown_ || (stencil_.level > 0) != test) test ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST);
    if (test) {
        switch (stencil.pass) {
            case CanvasStencil::Pass::Draw:
                glStencilFunc(GL_EQUAL, stencil.level, 0xff);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                break;
            case CanvasStencil::Pass::MaskIn:
                // Testing for one level less confines a mask to its parent. Overlapping triangles
                // of one mask cannot count twice either, since the first has already raised the
                // value.
                glStencilFunc(GL_EQUAL, stencil.level - 1, 0xff);
                glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
                break;
            case CanvasStencil::Pass::MaskOut:
                glStencilFunc(GL_EQUAL, stencil.level, 0xff);
                glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
                break;
        }
    }
    // A mask shows itself only when its color flag asks for it, and taking a mask away never
    // paints.
    const bool color = stencil.pass == CanvasStencil::Pass::Draw || (stencil.pass == CanvasStencil::Pass::MaskIn && stencil.color);
    if (!stencilKnown_ || stencilColor_ != color) glColorMask(color, color, color, color);
    stencil_ = stencil;
    stencilColor_ = color;
    stencilKnown_ = true;
}

void GLRenderBackend::DrawGui(const GuiCommand& command) {
    // Drawn after the canvases, at the end of the frame.
    gui_.push_back(command);
}

// Turns the stored commands into one vertex and index list with as few batches as their order
// allows, then draws it over the canvases using the canvas program.
void GLRenderBackend::DrawGuiCommands() {
    if (gui_.empty()) return;
    const glm::vec2 screen(frameSize_);
    TextShaper* shaper = TextShaper::Installed();
    guiVertices_.clear();
    guiIndices_.clear();
    guiBatches_.clear();
    auto quad = [&](unsigned texture, const CanvasVertex (&v)[4]) {
        // Glyphs (texture 0) fit any batch; a texture starts one unless the last has the same.
        if (guiBatches_.empty() || (texture != 0 && guiBatches_.back().texture != 0 && guiBatches_.back().texture != texture))
            guiBatches_.push_back({texture, static_cast<std::uint32_t>(guiIndices_.size()), 0});
        // A batch begun by glyphs takes on the first texture that joins it. Text, icon A and text
        // again make one batch, and icon B then starts a second. This works because glyphs read
        // the atlas on unit 1 and leave unit 0 free.
        if (texture != 0) guiBatches_.back().texture = texture;
        const auto base = static_cast<std::uint32_t>(guiVertices_.size());
        guiVertices_.insert(guiVertices_.end(), v, v + 4);
        // Two triangles per quad, over its four corners in the order the corners lambda writes
        // them.
        for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) guiIndices_.push_back(base + i);
        guiBatches_.back().count += 6;
    };
    // GUI rects run y down from the top-left corner.
    auto corners = [&](float x0, float top, float x1, float bottom, glm::vec2 uv0, glm::vec2 uv1, glm::u8vec4 c, float glyph,
                       CanvasVertex (&v)[4]) {
        // Flips to the canvas shader's upward y. On a screen 600 high, a rect from 10 to 30 below
        // the top spans y 570 to 590. uv0 belongs to the top edge, so the lower corners take
        // uv1.y.
        const float y0 = screen.y - bottom, y1 = screen.y - top;
        v[0] = {{x0, y0}, {uv0.x, uv1.y}, c, glyph};
        v[1] = {{x0, y1}, {uv0.x, uv0.y}, c, glyph};
        v[2] = {{x1, y1}, {uv1.x, uv0.y}, c, glyph};
        v[3] = {{x1, y0}, {uv1.x, uv1.y}, c, glyph};
    };
    for (const GuiCommand& c : gui_) {
        const glm::u8vec4 colour(glm::round(glm::clamp(c.color, 0.0f, 1.0f) * 255.0f));
        CanvasVertex v[4];
        if (c.kind == GuiCommand::Kind::Texture) {
            if (!c.texture) continue;
            // Texture rows run bottom up: v 1 at the top.
            corners(c.rect.x, c.rect.y, c.rect.x + c.rect.width, c.rect.y + c.rect.height, {0, 1}, {1, 0}, colour, 0.0f, v);
            quad(TextureFor(c.texture.get()), v);
            continue;
        }
        if (!shaper || c.text.empty()) continue;
        TextBox box;
        // The text is laid out inside the padding, and the glyph positions below are offset by its
        // left and top to match.
        box.size = {c.rect.width - static_cast<float>(c.padding.horizontal()),
                    c.rect.height - static_cast<float>(c.padding.top + c.padding.bottom)};
        box.wrapWidth = c.wordWrap ? box.size.x : 0.0f;
        box.alignment = c.alignment;
        const ShapedText shaped =
            shaper->Shape(RichText::Parse(c.text, static_cast<float>(c.fontSize), c.color, c.richText), box);
        const float left = c.rect.x + static_cast<float>(c.padding.left), top = c.rect.y + static_cast<float>(c.padding.top);
        for (const GlyphQuad& q : shaped.quads) {
            // The colour is taken per glyph, as rich text may change it within one command.
            const glm::u8vec4 glyphColour(glm::round(glm::clamp(q.color, 0.0f, 1.0f) * 255.0f));
            // Glyph uvs are still in atlas texels here; they are scaled once the atlas's final
            // size is known.
            corners(left + q.min.x, top + q.min.y, left + q.max.x, top + q.max.y, glm::vec2(q.atlasMin), glm::vec2(q.atlasMax),
                    glyphColour, 1.0f, v);
            quad(0, v);
        }
    }
    if (guiBatches_.empty()) return;
    // Must follow all shaping above, which may add glyphs or change the atlas's size, and precede
    // the division below.
    SyncAtlas();
    // Texels become texture coordinates: 128 in an atlas 512 wide gives 0.25. The minimum of 1
    // guards the division while no atlas has been uploaded.
    const glm::vec2 atlasSize(glm::max(atlasSize_, glm::ivec2(1)));
    for (CanvasVertex& v : guiVertices_)
        if (v.glyph != 0.0f) v.uv /= atlasSize;
    UseProgram(uiProgram_);
    if (uiScreenValue_ != screen) {
        glUniform2f(uiScreen_, screen.x, screen.y);
        uiScreenValue_ = screen;
        ++stats_.uniformCalls;
    }
    SetBlend(true);
    SetDepth(false, false);
    SetScissor({});
    UploadCanvasLists(guiLists_, guiVertices_, guiIndices_);
    for (const GuiBatch& b : guiBatches_) {
        // A texture of 0 here means the batch holds glyphs alone, so the white pixel is bound in
        // place of whatever was last used.
        BindTexture(b.texture ? b.texture : white_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.first) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
}

}  // namespace engine
