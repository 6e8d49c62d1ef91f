#pragma once
// The window's back end: draws the render model with OpenGL 3.3 core in the context current on the
// main thread (engine/window/Window.h makes one).
//   - cameras clear and draw their renderers into the screen or their target texture: meshes with
//     the material's colour and main texture lit by the main directional light and the ambient,
//     fogged as RenderSettings says, bent and fogged by the world's shader globals (WorldBend.h); sprites as textured quads; transparent queues blended; then
//     the particles of the systems the camera sees, in one draw;
//   - after the cameras, the canvases (CanvasBatcher: one vertex stream, one draw per batch), then
//     the immediate-mode GUI commands (textures stretched over their rect, labels shaped by the
//     installed TextShaper), batched the same way; the canvases are batched before the cameras,
//     so a frame whose canvases cover the screen draws no camera into it;
//   - world-space canvases are drawn by each camera that sees their object's layer, after its
//     renderers: placed by their own world matrix (shifted as the bent world shifts their origin),
//     depth tested against the world but not written, blended, in their canvas order;
//   - EndFrame writes a requested screenshot of the frame, then presents it.
// A camera's renderers are drawn at its EndCamera, batched by look (texture, colour, lighting,
// blending): opaque ones are grouped by look; meshes drawn alike (matrix, mesh, look) several frames
// in a row are still: they are kept in world space in one buffer per look, so the visible ones of a
// look draw with one call for each unbroken stretch of that buffer; a mesh drawn several times in
// one look and not still is drawn instanced, one matrix per instance. Transparent renderers keep
// their order: only neighbours of one look join. A still mesh is sent to its look's buffer once,
// again after it moved and stood still again.
// GL state is tracked, so consecutive draws that share program, texture or blend set nothing again;
// the mesh program's uniforms are too, so a camera's view is set once for all its draws; its light,
// fog and bent world share one uniform buffer, sent only when they change. The canvases' vertices
// are uploaded only when the batcher made new ones. A mesh's buffers are freed when the mesh dies
// (on another thread: at the next frame).
// Each frame is closed by a fence as the next begins, and a frame begins only once the frame
// kFramesInFlight before it is done: however slow the GPU (or a software driver on a busy
// machine), the work queued in the driver, and the memory it holds, stays that of a few frames.
// What is sent again as it changes (canvas and GUI lists, instance matrices, the Scene block) goes
// into a buffer of its kind that no frame in flight draws from, and the vertices that pass
// (sprites, particles, immediate draws) into the frame's own stream: no store is made anew for a
// frame, and the driver neither waits for the draws still to come nor keeps old storage for them.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/CanvasBatcher.h"

namespace engine {

struct MeshData;

class GLRenderBackend final : public RenderBackend {
public:
    struct FrameStats {
        int drawCalls = 0;
        int canvasBatches = 0;
        int canvasGraphics = 0;
        int textureBinds = 0;
        int programBinds = 0;
        int uniformCalls = 0;
        std::int64_t bytesUploaded = 0;  // vertex, index and texture data sent to the GPU
        int batchedRenderers = 0;        // drawn in a call shared with others of their look
    };

    // A context must be current. `drawableSize` answers the screen's pixels; `present` shows a frame
    // (empty: nothing, for off-screen use).
    GLRenderBackend(std::function<glm::ivec2()> drawableSize, std::function<void()> present);
    // Vertex of meshes, sprites, particles and immediate draws.
    struct MeshVertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
        glm::u8vec4 color;
    };
    ~GLRenderBackend() override;

    // The next EndFrame writes the frame as a PNG to `path` before presenting it.
    void RequestScreenshot(std::string path);
    bool screenshotPending() const { return !screenshotPath_.empty(); }
    // After the screenshot's frame: empty when it was written, else why not (the file named).
    const std::string& screenshotError() const { return screenshotError_; }
    bool screenshotTaken() const { return screenshotTaken_; }

    const FrameStats& lastFrame() const { return last_; }
    // Off: every renderer is drawn on its own, in the camera's order (what batching must look like).
    void SetBatching(bool on) { batching_ = on; }
    // Meshes whose buffers the back end holds.
    std::size_t liveMeshes() const { return meshes_.size(); }
    // Textures and render targets whose pixels the back end holds.
    std::size_t liveTextures() const { return textures_.size(); }
    // What the back end holds in the GPU's memory, for the memory benchmark.
    struct Held {
        std::size_t meshes = 0, textures = 0, targets = 0;
        std::size_t canvasTextures = 0;               // the canvases' sprites, one for each sprite shown
        std::size_t stillBatches = 0, residents = 0;  // the looks' batches and the renderers they know
        std::size_t sentBuffers = 0;                   // the buffers of what is sent again as it changes
        std::size_t bufferBytes = 0;                   // the stores of all the buffers above
    };
    Held held() const;

    void BeginFrame() override;
    void EndFrame() override;
    bool CanvasesCoverScreen() override;
    bool CreateRenderTexture(RenderTexture& texture) override;
    void ReleaseRenderTexture(RenderTexture& texture) override;
    void UploadTexture(const Texture2D& texture) override;
    void UploadMesh(const Mesh& mesh) override;
    void ReleaseMesh(std::uint64_t meshGpuId) override;
    void ReleaseTexture(std::uint64_t textureGpuId) override;
    void SetRenderTarget(RenderTexture* target) override;
    void Clear(bool clearDepth, bool clearColor, Color background) override;
    bool SetPass(const Material& material, int pass) override;
    void DrawImmediate(const ImmediateDraw& draw) override;
    void DrawMeshNow(const Mesh& mesh, const glm::mat4& matrix, int submesh) override;
    void BeginCamera(const CameraPass& pass) override;
    void DrawRenderer(const CameraPass& pass, const DrawItem& item) override;
    void EndCamera(const CameraPass& pass) override;
    void DrawGui(const GuiCommand& command) override;

    // Draws the canvases now (EndFrame does).
    void SubmitCanvases();
    // Waits until the GPU has done what was submitted; the benchmark keeps that out of its measure.
    void Finish();
    // Frames submitted that the GPU may still be drawing when the next one begins.
    static constexpr std::size_t kFramesInFlight = 2;

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        std::size_t bytes = 0;  // of its two stores
        std::vector<std::pair<std::uint32_t, std::uint32_t>> submeshes;  // first index, count
    };
    struct GpuTarget {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    struct MeshDraw {
        glm::mat4 model{1.0f};
        glm::mat4 viewProjection{1.0f};
        Color color{1.0f};
        unsigned texture = 0;
        bool blend = false;
        bool lit = true;
        bool instanced = false;  // the model matrix comes from the instance attribute
    };
    // What draws must share to be drawn in one call.
    struct Look {
        unsigned texture = 0;
        glm::vec4 color{1.0f};
        bool blend = false;
        bool lit = true;
        bool operator==(const Look&) const = default;
    };
    // The mesh program's Scene block, std140: the light, the fog and the bent world.
    struct SceneBlock {
        glm::vec4 lightDir{0.0f}, lightColor{0.0f}, ambient{0.0f};
        glm::vec4 fogColor{0.0f}, fogParams{0.0f};  // density, start, end, mode
        glm::vec4 worldFogColor{0.0f}, worldFog{0.0f};
        glm::vec4 viewPoint{0.0f}, constantBend{0.0f};  // viewPoint.w: 1 bends
        glm::vec4 sections[4]{};
        bool operator==(const SceneBlock&) const = default;
    };
    // The still meshes of one look, in world space, appended as they come.
    struct StillBatch {
        Look look;
        unsigned vao = 0, vbo = 0, ebo = 0;
        std::uint32_t vertexCapacity = 0, indexCapacity = 0, vertices = 0, indices = 0;
        std::uint64_t lastFrame = 0;
        std::uint64_t drawnCamera = 0;                   // the last camera that drew from it
        std::uint64_t pass = 0;                          // the frame the needs below are of
        std::uint32_t needVertices = 0, needIndices = 0;  // what its held draws not in it take
    };
    // A renderer's submesh as last drawn, and where it lies in its look's batch once it held still.
    struct Resident {
        glm::mat4 model{1.0f};
        std::uint64_t meshId = 0, meshVersion = 0, lastFrame = 0;
        std::uint32_t sameDraws = 0;  // drawn alike this many times in a row
        Look look;
        StillBatch* batch = nullptr;  // nullptr: not placed
        std::uint32_t first = 0, count = 0;
    };
    // A renderer's draw, kept until the camera ends. The mesh and sprite are the render module's,
    // alive until then.
    struct QueuedDraw {
        Look look;
        glm::mat4 model{1.0f};
        const Mesh* mesh = nullptr;
        const Sprite* sprite = nullptr;
        int submesh = 0;
        unsigned vao = 0;
        std::uint32_t first = 0, count = 0;  // the submesh's indices in the mesh's own buffer
        std::uint64_t member = 0;            // renderer and submesh
        Resident* resident = nullptr;
        bool held = false;                   // as last drawn: may be drawn from its look's batch
        Resident* still = nullptr;           // placed in its batch: drawn from there
        std::uint32_t group = 0;             // its look's place among the camera's looks
        std::size_t order = 0;
    };

    void CreatePrograms();
    unsigned TextureFor(const Texture* texture);
    unsigned SpriteTexture(const std::string& key);
    // The GL name of a texture made at run time (a camera target), by its canvas key; 0 when not made.
    unsigned RuntimeTexture(const std::string& key);
    GpuMesh* MeshFor(const Mesh& mesh);
    void BindTarget(RenderTexture* target);
    void UseProgram(unsigned program);
    void BindTexture(unsigned texture);
    void SetBlend(bool on);
    void SetDepth(bool test, bool write);
    void SetScissor(const CanvasClip& clip);
    void SetStencil(const CanvasStencil& stencil);
    void SetMeshUniforms(const MeshDraw& d);
    // Frees now on the main thread, else queues for the next frame's start.
    void Release(std::uint64_t gpuId, void (GLRenderBackend::*free)(std::uint64_t), std::vector<std::uint64_t>& later);
    void FreeMesh(std::uint64_t meshGpuId);
    void FreeTexture(std::uint64_t textureGpuId);
    void FreeReleased();
    void BufferData(unsigned target, std::size_t bytes, const void* data, unsigned usage);
    // The light, the fog and the bend and fog of the world's shader globals, sent when they changed.
    void UpdateScene();
    static void WorldBendOf(SceneBlock& block);
    // Waits until the frame that ended with the fence in `slot` is drawn, then lets the fence go.
    void WaitForFrame(std::size_t slot);
    // A buffer of data sent when it changed and drawn from until it changes again, with its vertex
    // array for the kinds that are drawn from it.
    struct HeldBuffer {
        unsigned vao = 0, vbo = 0, ebo = 0;
        std::size_t vertexCapacity = 0, indexCapacity = 0;  // bytes of the two stores
        std::uint64_t lastFrame = 0;                        // the last frame that drew from it; 0: none
    };
    struct HeldBuffers {
        std::vector<HeldBuffer> buffers;
        std::size_t current = 0;  // the one that holds what is drawn now
    };
    enum class Layout { None, Mesh, Canvas };
    bool InFlight(const HeldBuffer& buffer) const;
    // One of `set` no frame in flight draws from (a new one when all are), made the current one.
    HeldBuffer& NextHeld(HeldBuffers& set, Layout layout);
    // The current one, drawn from by this frame.
    HeldBuffer& CurrentHeld(HeldBuffers& set);
    static void DeleteHeld(HeldBuffers& set);
    // Into the bound store of `target` from its start; a store too small is made larger first.
    void Fill(unsigned target, std::size_t& capacity, std::size_t bytes, const void* data);
    // Into this frame's stream of passing vertices, its vertex array bound: the first one's index.
    std::int32_t StreamVertices(const MeshVertex* vertices, std::size_t count);
    void DrawGuiCommands();
    void DrawParticles(const CameraPass& pass);
    void DrawWorldCanvases(const CameraPass& pass);
    // Into the next of `set`, its vertex array bound.
    void UploadCanvasLists(HeldBuffers& set, const std::vector<CanvasVertex>& vertices, const std::vector<std::uint32_t>& indices);
    // The batch's indices of the bound canvas lists, with its texture; stencil and scissor as set.
    void DrawCanvasBatch(const CanvasBatch& b);
    void DrawQueued(const CameraPass& pass);
    // One draw call of a camera's renderers, planned before any is made.
    struct Call {
        enum class Kind { Single, Sprite, Still, Instanced } kind = Kind::Single;
        std::size_t draw = 0;                // the queued draw (the first of an instanced run)
        const StillBatch* batch = nullptr;   // Still
        std::uint32_t first = 0, count = 0;  // Still: the stretch of the batch's indices
        std::uint32_t instance = 0;          // Instanced: its first instance in the camera's rows
        std::size_t members = 1;
    };
    void PlanSegment(std::size_t begin, std::size_t end, bool regroup);
    void UploadInstances();
    void PlaceStill(std::size_t begin, std::size_t end);
    void AppendStill(StillBatch& batch, QueuedDraw& q);
    void ReserveStill(StillBatch& batch, std::uint32_t vertices, std::uint32_t indices);
    StillBatch& StillBatchFor(const Look& look);
    void ForgetUnseen();
    void DrawSprite(const glm::mat4& viewProjection, const QueuedDraw& q);
    void DrawMeshSingle(const glm::mat4& viewProjection, const QueuedDraw& q);
    void DrawStill(const glm::mat4& viewProjection, const Call& call);
    void DrawInstanced(const glm::mat4& viewProjection, const Call& call);
    static void MeshAttributes();
    static void CanvasAttributes();
    // Makes the three names on first use (with the mesh layout), then binds the array and its buffer.
    static void BindMeshBuffers(unsigned& vao, unsigned& vbo, unsigned& ebo);
    // Vertex `i` of a mesh as the mesh program takes it.
    static MeshVertex VertexOf(const MeshData& data, std::size_t i);
    static MeshDraw LookDraw(const Look& look, const glm::mat4& viewProjection, const glm::mat4& model = glm::mat4(1.0f));
    void DrawIndexed(unsigned vao, std::uint32_t first, std::uint32_t count);
    void SyncAtlas();
    void WriteScreenshot();

    std::function<glm::ivec2()> drawableSize_;
    std::function<void()> present_;
    CanvasBatcher batcher_;
    bool canvasesBuilt_ = false;  // this frame's, before the cameras
    std::vector<unsigned> uiTextures_;  // by CanvasBatcher texture id
    std::unordered_map<std::string, std::uint32_t> spriteIds_;
    std::unordered_map<std::uint64_t, unsigned> textures_;  // Texture gpuId -> GL name
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTarget> targets_;
    std::vector<GuiCommand> gui_;
    struct GuiBatch {
        unsigned texture = 0;  // GL name; 0 while only glyphs are in it
        std::uint32_t first = 0, count = 0;
    };
    // The batcher's version the canvas buffers hold, to skip an upload of the same again.
    std::uint64_t canvasVersion_ = 0;
    bool canvasUploaded_ = false;
    std::vector<CanvasVertex> guiVertices_;
    std::vector<std::uint32_t> guiIndices_;
    std::vector<GuiBatch> guiBatches_;
    std::vector<MeshVertex> particleVertices_;
    // Batching.
    bool batching_ = true;
    std::uint64_t frame_ = 0, camera_ = 0;  // counted up
    std::vector<QueuedDraw> queue_;
    std::vector<std::size_t> drawOrder_;
    std::vector<std::size_t> stillPending_;  // held draws not yet in their batch
    std::vector<Look> segmentLooks_;
    std::unordered_map<std::uint64_t, Resident> residents_;
    std::vector<std::unique_ptr<StillBatch>> stillBatches_;
    std::vector<MeshVertex> stillVertices_;       // staged for a batch's upload
    std::vector<std::uint32_t> stillIndices_;
    std::vector<std::int32_t> stillRemap_;
    std::vector<Call> calls_;
    std::vector<glm::vec4> instanceRows_;  // the camera's instanced draws' matrices, three rows each
    std::vector<glm::vec4> instanceHeld_;  // what the current instance buffer holds
    HeldBuffers instanceBuffers_;
    unsigned meshProgram_ = 0, uiProgram_ = 0, uiWorldProgram_ = 0;
    int uiToClip_ = -1;
    HeldBuffers worldCanvasLists_;  // the world canvases' lists
    std::uint64_t worldCanvasVersion_ = 0;
    bool worldCanvasUploaded_ = false;
    HeldBuffers canvasLists_;
    HeldBuffers guiLists_;  // the GUI commands' own, so the canvases' stay
    // The passing vertices: sprites, particles, immediate draws.
    HeldBuffers streams_;
    std::size_t streamUsed_ = 0;       // bytes of the current stream written
    std::uint64_t streamFrame_ = 0;    // the frame it is written for
    unsigned white_ = 0, atlas_ = 0;
    std::uint64_t atlasVersion_ = 0;
    glm::ivec2 atlasSize_{0};
    // Tracked state.
    unsigned program_ = ~0u, texture_ = ~0u, framebuffer_ = ~0u;
    int blend_ = -1, depthTest_ = -1, depthWrite_ = -1;
    CanvasClip scissor_{};
    bool scissorKnown_ = false;
    CanvasStencil stencil_{};
    bool stencilColor_ = true;
    bool stencilKnown_ = false;
    // The pass of immediate drawing.
    Color passColor_{1.0f};
    unsigned passTexture_ = 0;
    bool passBlend_ = false;
    RenderTexture* immediateTarget_ = nullptr;
    glm::ivec2 frameSize_{0};
    FrameStats stats_, last_;
    std::string screenshotPath_, screenshotError_;
    bool screenshotTaken_ = false;
    struct MeshUniforms {
        int model = -1, viewProjection = -1, color = -1, texture = -1, lit = -1, instanced = -1;
    } mu_;
    int uiScreen_ = -1, uiTexture_ = -1;
    // The values the mesh program holds; each uniform is sent only when its value changes.
    struct MeshUniformValues {
        glm::mat4 model{1.0f}, viewProjection{1.0f};
        glm::vec4 color{0.0f};
        int lit = 0, instanced = 0;
    } meshUniforms_;
    bool meshUniformsKnown_ = false;
    SceneBlock scene_;
    bool sceneKnown_ = false;
    HeldBuffers sceneBuffers_;
    glm::vec2 uiScreenValue_{-1.0f};
    // The fences that closed the last frames (GLsync), by frame modulo kFramesInFlight.
    void* frameFences_[kFramesInFlight]{};
    // Meshes and textures that died on another thread, freed on the main thread.
    std::mutex releasedMutex_;
    std::vector<std::uint64_t> released_;
    std::vector<std::uint64_t> releasedTextures_;
};

}  // namespace engine
