#pragma once
// The back end of headless runs and tests: draws nothing and records every call as a RenderCommand
// (names, not pointers). Tests read the record: the newest kMaxCommands, in a ring whose slots are
// reused with their storage, so a long run neither grows nor allocates per frame.
// It can be told to fail render-texture creation or to refuse shaders by name, for the callers'
// failure paths. The names and texts of a command (target, camera, object, material, shader,
// keywords, label text) are copied only when asked for (SetRecordNames; the render module's test
// reset asks): a headless game reads none of them, and copying them cost every draw.
#include <array>
#include <cstdint>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderKeywords.h"

namespace engine {

struct RenderCommand {
    enum class Kind {
        CreateRenderTexture, ReleaseRenderTexture, UploadTexture, UploadMesh,
        SetRenderTarget, Clear, SetPass, DrawImmediate, DrawMeshNow, Flush,
        BeginCamera, DrawRenderer, EndCamera, GuiLabel, GuiTexture
    };
    static constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::GuiTexture) + 1;
    Kind kind = Kind::Flush;
    std::int64_t frame = 0;
    std::string target;    // render texture name; "" for the screen
    std::string camera;    // camera object name (camera commands)
    float cameraDepth = 0.0f;
    std::string object;    // renderer object, mesh or texture name
    std::string material;
    std::string shader;
    RenderKeywords keywords;  // material keywords, then enabled global ones
    int pass = -1;
    int submesh = -1;
    int mode = 0;
    int vertexCount = 0;
    std::vector<glm::vec3> vertices;  // immediate draws
    std::string text;
    Rect rect;
    int depth = 0;
    int fontSize = 0;
    Color color{1.0f};
};

class NullRenderBackend final : public RenderBackend {
public:
    static constexpr std::size_t kMaxCommands = 4096;

    // The kept commands, oldest first.
    class CommandRing {
    public:
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = RenderCommand;
            using difference_type = std::ptrdiff_t;
            using pointer = const RenderCommand*;
            using reference = const RenderCommand&;
            Iterator() = default;
            reference operator*() const { return (*ring_)[index_]; }
            pointer operator->() const { return &(*ring_)[index_]; }
            Iterator& operator++() {
                ++index_;
                return *this;
            }
            Iterator operator++(int) {
                Iterator old = *this;
                ++index_;
                return old;
            }
            bool operator==(const Iterator& other) const { return index_ == other.index_; }

        private:
            friend class CommandRing;
            Iterator(const CommandRing* ring, std::size_t index) : ring_(ring), index_(index) {}
            const CommandRing* ring_ = nullptr;
            std::size_t index_ = 0;
        };

        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const RenderCommand& operator[](std::size_t i) const { return slots_[(first_ + i) % slots_.size()]; }
        const RenderCommand& front() const { return (*this)[0]; }
        const RenderCommand& back() const { return (*this)[size_ - 1]; }
        Iterator begin() const { return Iterator(this, 0); }
        Iterator end() const { return Iterator(this, size_); }

    private:
        friend class NullRenderBackend;
        RenderCommand& Push();
        void Clear() {
            first_ = 0;
            size_ = 0;
        }
        std::vector<RenderCommand> slots_;  // kMaxCommands once the first command comes
        std::size_t first_ = 0;
        std::size_t size_ = 0;
    };

    const CommandRing& commands() const { return commands_; }
    std::vector<RenderCommand> CommandsOf(RenderCommand::Kind kind) const;
    void ClearCommands() { commands_.Clear(); }
    // Counts of every call since creation, also of commands no longer kept.
    std::uint64_t Count(RenderCommand::Kind kind) const;
    int liveRenderTextures() const { return static_cast<int>(liveTextures_.size()); }
    // Meshes uploaded and not yet released.
    int liveMeshes() const;

    void SetRecordNames(bool record) { recordNames_ = record; }
    bool recordNames() const { return recordNames_; }
    void SetFailRenderTextureCreation(bool fail) { failTextures_ = fail; }
    void RejectShader(const std::string& name) { rejected_.insert(name); }

    bool CreateRenderTexture(RenderTexture& texture) override;
    void ReleaseRenderTexture(RenderTexture& texture) override;
    void UploadTexture(const Texture2D& texture) override;
    void UploadMesh(const Mesh& mesh) override;
    void ReleaseMesh(std::uint64_t meshGpuId) override;
    void SetRenderTarget(RenderTexture* target) override;
    void Clear(bool clearDepth, bool clearColor, Color background) override;
    bool SetPass(const Material& material, int pass) override;
    void DrawImmediate(const ImmediateDraw& draw) override;
    void DrawMeshNow(const Mesh& mesh, const glm::mat4& matrix, int submesh) override;
    void Flush() override;
    void BeginCamera(const CameraPass& pass) override;
    void DrawRenderer(const CameraPass& pass, const DrawItem& item) override;
    void EndCamera(const CameraPass& pass) override;
    void DrawGui(const GuiCommand& command) override;

private:
    RenderCommand& Record(RenderCommand::Kind kind);
    void FillPass(RenderCommand& c) const;

    CommandRing commands_;
    std::array<std::uint64_t, RenderCommand::kKinds> counts_{};
    std::set<std::uint64_t> liveTextures_;
    mutable std::mutex meshesMutex_;  // a mesh may die on any thread
    // Ascending; ids are handed out in order, so a new mesh goes at the end. Kept at its largest,
    // so uploads of new meshes as others go ask the heap for nothing.
    std::vector<std::uint64_t> liveMeshes_;
    std::set<std::string> rejected_;
    bool failTextures_ = false;
    bool recordNames_ = false;
    std::string target_;  // of immediate drawing
    // The pass last set, for immediate draws.
    std::string passMaterial_, passShader_;
    RenderKeywords passKeywords_;
    int pass_ = -1;
};

}  // namespace engine
