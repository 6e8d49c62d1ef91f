/*
 * Ties a texture object to its back-end storage and recycles temporary ones. The created flag is
 * the link: Create sets it only after the back end succeeds, and release, discard and destruction
 * reach the back end only while it is set. A temporary moves between the in-use and free lists,
 * and the pool holds a shared reference in both, so it outlives a caller that lets go. The current
 * target itself is kept by Graphics.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {

struct PoolEntry {
    std::shared_ptr<RenderTexture> texture;
    // Ageing passes since the texture was given back.
    int idleFrames = 0;
};

struct Pool {
    std::vector<PoolEntry> free;
    // Lets ReleaseTemporary tell a held temporary from any other texture. Dropping the pointer
    // does not give the texture back; GetTemporary must be paired with ReleaseTemporary.
    std::vector<std::shared_ptr<RenderTexture>> inUse;
};
Pool& P() {
    // Left alive at exit: its textures would reach the back end while statics go away.
    static Pool* p = new Pool();
    return *p;
}

std::string Describe(const RenderTextureDescriptor& d) {
    return std::to_string(d.width) + " x " + std::to_string(d.height) + ", depth " + std::to_string(d.depthBufferBits);
}

bool ValidDepth(int bits) { return bits == 0 || bits == 16 || bits == 24 || bits == 32; }

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBufferBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBufferBits, format}) {}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor)
    : Texture(descriptor.width, descriptor.height), descriptor_(descriptor) {}

RenderTexture::~RenderTexture() {
    if (created_) RenderModule::backend().ReleaseRenderTexture(*this);
}

bool RenderTexture::Create() {
    if (created_) return true;
    const auto& d = descriptor_;
    // Checked here and not in the constructor, so a texture with a bad description can exist but
    // never gets storage: 0 x 64 fails, and so does 64 x 64 with depth 8.
    if (d.width < 1 || d.height < 1 || d.width > kMaxSize || d.height > kMaxSize || !ValidDepth(d.depthBufferBits)) {
        Log::Error("render texture " + Describe(d) + ": the size must be 1.." + std::to_string(kMaxSize) +
                   " and the depth 0, 16, 24 or 32");
        return false;
    }
    if (!RenderModule::backend().CreateRenderTexture(*this)) {
        Log::Error("render texture " + Describe(d) + ": the back end could not make it");
        return false;
    }
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    if (!created_) return;
    RenderModule::backend().ReleaseRenderTexture(*this);
    created_ = false;
}

void RenderTexture::DiscardContents() {
    if (created_) RenderModule::backend().DiscardContents(*this);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBufferBits,
                                                           RenderTextureFormat format) {
    return GetTemporary(RenderTextureDescriptor{width, height, depthBufferBits, format});
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    RenderModule::EnsureFrameHooks();  // the pool ages in the frame's draw step
    Pool& p = P();
    // All four fields must match: a free 256 x 256 texture with depth 0 does not serve a request
    // with depth 16.
    auto it = std::find_if(p.free.begin(), p.free.end(),
                           [&](const PoolEntry& e) { return e.texture->descriptor() == descriptor; });
    std::shared_ptr<RenderTexture> texture;
    if (it != p.free.end()) {
        texture = std::move(it->texture);
        p.free.erase(it);
    } else {
        texture = std::make_shared<RenderTexture>(descriptor);
        texture->temporary_ = true;
        texture->setName("TempBuffer " + std::to_string(texture->gpuId()) + " " + std::to_string(descriptor.width) +
                         "x" + std::to_string(descriptor.height));
    }
    // Returns at once for a pooled texture that still has its storage. On failure the texture is
    // in neither list, so the pool forgets it.
    if (!texture->Create()) return nullptr;
    p.inUse.push_back(texture);
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    Pool& p = P();
    auto it = std::find(p.inUse.begin(), p.inUse.end(), texture);
    if (it == p.inUse.end()) {
        Log::Warning("ReleaseTemporary: \"" + texture->name() + "\" is not a temporary render texture in use");
        return;
    }
    p.inUse.erase(it);
    // Once free, the texture may go to another user, so immediate drawing falls back to the screen
    // instead of drawing on into it.
    if (active() == texture) setActive(nullptr);
    p.free.push_back({texture, 0});
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return Graphics::activeRenderTarget(); }
void RenderTexture::setActive(std::shared_ptr<RenderTexture> texture) { Graphics::SetRenderTarget(std::move(texture)); }

void RenderTexture::AgeTemporaryPool() {
    Pool& p = P();
    // Counting comes before the test: with kPoolFrames at 15, a texture stays through 15 passes
    // and goes at the 16th.
    for (auto& e : p.free) ++e.idleFrames;
    std::erase_if(p.free, [](PoolEntry& e) {
        if (e.idleFrames <= kPoolFrames) return false;
        // Released explicitly, because a former user may still hold the pointer and so keep the
        // destructor from running.
        e.texture->Release();
        return true;
    });
}

std::size_t RenderTexture::temporaryPoolFreeCount() { return P().free.size(); }
std::size_t RenderTexture::temporaryInUseCount() { return P().inUse.size(); }

// Drops only the pool's references: a texture somebody still holds keeps its storage, and giving
// it back later only logs the warning.
void RenderTexture::ResetPool() {
    Pool& p = P();
    p.free.clear();
    p.inUse.clear();
}

}  // namespace engine
