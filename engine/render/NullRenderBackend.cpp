/*
 * Turns each drawing call into a record in a fixed ring and keeps a count per kind. Record() takes
 * a slot, stamps it with kind, frame and current target, and the calling method fills in the rest.
 * SetRenderTarget and SetPass leave state behind that later immediate draws copy, so their order
 * shows in the record. Live textures and meshes are tracked by id beside the ring, and clearing
 * the commands does not touch them.
 */
#include "engine/render/NullRenderBackend.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
void AssignName(std::string& to, const RenderTexture* t) {
    if (t)
        to = t->name();
    else
        to.clear();
}

void AssignKeywords(RenderKeywords& out, const Material& m) {
    out.clear();
    for (const auto& k : m.keywordSet()) out.push_back(k);
    for (const auto& k : Shader::enabledGlobalKeywordSet()) out.push_back(k);
}

void AssignShader(std::string& to, const Material& m) {
    if (m.shader())
        to = m.shader()->name();
    else
        to.clear();
}
}  // namespace

// Hands out the slot for the next command with its fields reset, except kind, which Record() sets.
// A field added to RenderCommand needs a reset here too, or it would show the value of an older
// command.
RenderCommand& NullRenderBackend::CommandRing::Push() {
    // Every slot made at once, so the ring's memory is all there from the first frame on.
    if (slots_.empty()) slots_.resize(kMaxCommands);
    RenderCommand* c;
    // While there is room the new command goes behind the newest: with first_ 0 and size_ 10 it
    // takes slot 10.
    if (size_ < slots_.size()) {
        c = &slots_[(first_ + size_) % slots_.size()];
        ++size_;
    } else {
        // A full ring overwrites its oldest command. With first_ 0 the new one takes slot 0 and
        // first_ moves to 1, so reading from first_ still runs from oldest to newest.
        c = &slots_[first_];
        first_ = (first_ + 1) % slots_.size();
    }
    // Cleared, not replaced: the strings and vectors keep their storage.
    c->frame = 0;
    c->target.clear();
    c->camera.clear();
    c->cameraDepth = 0.0f;
    c->object.clear();
    c->material.clear();
    c->shader.clear();
    c->keywords.clear();
    c->pass = -1;
    c->submesh = -1;
    c->mode = 0;
    c->vertexCount = 0;
    c->vertices.clear();
    c->text.clear();
    c->rect = Rect();
    c->depth = 0;
    c->fontSize = 0;
    c->color = Color(1.0f);
    return *c;
}

// The count goes up for good, while the slot may be overwritten later. The returned reference
// points into the ring, so fill it before recording further commands.
RenderCommand& NullRenderBackend::Record(RenderCommand::Kind kind) {
    ++counts_[static_cast<std::size_t>(kind)];
    RenderCommand& c = commands_.Push();
    c.kind = kind;
    c.frame = Time::frameCount();
    if (recordNames_) c.target = target_;
    return c;
}

// Copies what the last accepted SetPass left; the pass is -1 if there was none.
void NullRenderBackend::FillPass(RenderCommand& c) const {
    if (recordNames_) {
        c.material = passMaterial_;
        c.shader = passShader_;
        c.keywords = passKeywords_;
    }
    c.pass = pass_;
}

// Returns copies, which stay as they are when the ring reuses its slots.
std::vector<RenderCommand> NullRenderBackend::CommandsOf(RenderCommand::Kind kind) const {
    std::vector<RenderCommand> out;
    for (const auto& c : commands_)
        if (c.kind == kind) out.push_back(c);
    return out;
}

std::uint64_t NullRenderBackend::Count(RenderCommand::Kind kind) const { return counts_[static_cast<std::size_t>(kind)]; }

bool NullRenderBackend::CreateRenderTexture(RenderTexture& texture) {
    // A refused creation leaves no trace: no command, no count and no live id.
    if (failTextures_) return false;
    liveTextures_.insert(texture.gpuId());
    RenderCommand& c = Record(RenderCommand::Kind::CreateRenderTexture);
    if (recordNames_) c.object = texture.name();
    return true;
}

void NullRenderBackend::ReleaseRenderTexture(RenderTexture& texture) {
    liveTextures_.erase(texture.gpuId());
    RenderCommand& c = Record(RenderCommand::Kind::ReleaseRenderTexture);
    if (recordNames_) c.object = texture.name();
    // Done after recording, so the release itself still shows the old target, while later commands
    // show the screen's empty name.
    if (target_ == texture.name()) target_.clear();
}

void NullRenderBackend::UploadTexture(const Texture2D& texture) {
    RenderCommand& c = Record(RenderCommand::Kind::UploadTexture);
    if (recordNames_) c.object = texture.name();
}

int NullRenderBackend::liveMeshes() const {
    std::lock_guard lock(meshesMutex_);
    return static_cast<int>(liveMeshes_.size());
}

// Adds no command, as a mesh may be released on any thread and the mutex guards the id list but
// not the ring. An id that is not in the list is ignored.
void NullRenderBackend::ReleaseMesh(std::uint64_t meshGpuId) {
    std::lock_guard lock(meshesMutex_);
    const auto at = std::lower_bound(liveMeshes_.begin(), liveMeshes_.end(), meshGpuId);
    if (at != liveMeshes_.end() && *at == meshGpuId) liveMeshes_.erase(at);
}

void NullRenderBackend::UploadMesh(const Mesh& mesh) {
    {
        // The lock ends with this block, before anything is recorded. Uploading a mesh again finds
        // its id present and adds no second entry, so liveMeshes() counts meshes and not uploads.
        std::lock_guard lock(meshesMutex_);
        const std::uint64_t id = mesh.gpuId();
        const auto at = std::lower_bound(liveMeshes_.begin(), liveMeshes_.end(), id);
        if (at == liveMeshes_.end() || *at != id) liveMeshes_.insert(at, id);
    }
    auto& c = Record(RenderCommand::Kind::UploadMesh);
    if (recordNames_) c.object = mesh.name();
    c.vertexCount = mesh.vertexCount();
}

void NullRenderBackend::SetRenderTarget(RenderTexture* target) {
    // Set before recording, so the command already names the new target.
    if (recordNames_) AssignName(target_, target);
    Record(RenderCommand::Kind::SetRenderTarget);
}

void NullRenderBackend::Clear(bool, bool, Color background) { Record(RenderCommand::Kind::Clear).color = background; }

bool NullRenderBackend::SetPass(const Material& material, int pass) {
    // A refusal returns before the pass state changes: nothing is recorded, and later immediate
    // draws still carry the previous pass. A material without a shader is never refused.
    if (!rejected_.empty() && material.shader() && rejected_.count(material.shader()->name())) return false;
    if (recordNames_) {
        passMaterial_ = material.name();
        AssignShader(passShader_, material);
        AssignKeywords(passKeywords_, material);
    }
    pass_ = pass;
    FillPass(Record(RenderCommand::Kind::SetPass));
    return true;
}

void NullRenderBackend::DrawImmediate(const ImmediateDraw& draw) {
    auto& c = Record(RenderCommand::Kind::DrawImmediate);
    FillPass(c);
    c.mode = draw.mode;
    c.vertexCount = static_cast<int>(draw.vertices.size());
    // The vertices are copied whether or not names are recorded, into storage the slot keeps for
    // reuse.
    c.vertices.assign(draw.vertices.begin(), draw.vertices.end());
}

void NullRenderBackend::DrawMeshNow(const Mesh& mesh, const glm::mat4&, int submesh) {
    auto& c = Record(RenderCommand::Kind::DrawMeshNow);
    FillPass(c);
    if (recordNames_) c.object = mesh.name();
    c.submesh = submesh;
    c.vertexCount = mesh.vertexCount();
}

void NullRenderBackend::Flush() { Record(RenderCommand::Kind::Flush); }

void NullRenderBackend::BeginCamera(const CameraPass& pass) {
    auto& c = Record(RenderCommand::Kind::BeginCamera);
    if (recordNames_) {
        // Replaces the immediate target that Record() put in; target_ itself stays, so immediate
        // drawing after the camera still reports its own.
        AssignName(c.target, pass.target);
        c.camera = pass.camera->gameObject()->name();
    }
    c.cameraDepth = pass.camera->depth;
    c.rect = pass.pixelRect;
    c.color = pass.background;
}

void NullRenderBackend::DrawRenderer(const CameraPass& pass, const DrawItem& item) {
    auto& c = Record(RenderCommand::Kind::DrawRenderer);
    if (recordNames_) {
        AssignName(c.target, pass.target);
        c.camera = pass.camera->gameObject()->name();
        c.object = item.renderer->gameObject()->name();
        c.material = item.material->name();
        AssignShader(c.shader, *item.material);
        AssignKeywords(c.keywords, *item.material);
    }
    c.cameraDepth = pass.camera->depth;
    c.submesh = item.submesh;
    // A sprite without a mesh counts as 4 vertices, a draw with neither as 0.
    c.vertexCount = item.mesh ? item.mesh->vertexCount() : (item.sprite ? 4 : 0);
    c.color = item.color;
    c.depth = item.sortingOrder;
}

void NullRenderBackend::EndCamera(const CameraPass& pass) {
    auto& c = Record(RenderCommand::Kind::EndCamera);
    if (recordNames_) {
        AssignName(c.target, pass.target);
        c.camera = pass.camera->gameObject()->name();
    }
    c.cameraDepth = pass.camera->depth;
}

void NullRenderBackend::DrawGui(const GuiCommand& command) {
    const bool label = command.kind == GuiCommand::Kind::Label;
    auto& c = Record(label ? RenderCommand::Kind::GuiLabel : RenderCommand::Kind::GuiTexture);
    // Record() filled in the immediate target, which does not apply to GUI commands.
    c.target.clear();
    c.rect = command.rect;
    c.depth = command.depth;
    c.color = command.color;
    c.fontSize = command.fontSize;
    // Rect, depth, colour and font size are kept even without names; the text and texture name are
    // copied only with them.
    if (!recordNames_) return;
    c.text = command.text;
    if (!label && command.texture) c.object = command.texture->name();
}

}  // namespace engine
