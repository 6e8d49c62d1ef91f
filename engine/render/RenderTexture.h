#pragma once
// A texture drawn into: a camera target or the target of immediate drawing. The back end allocates
// it on Create() (or on first use as a target) and frees it on Release() or destruction.
// Temporary textures come from a pool: GetTemporary hands out a free one of the same description
// before making a new one; ReleaseTemporary gives it back. Pooled textures nobody took again for
// kPoolFrames frames are freed.
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { Default, ARGB32, ARGBHalf, RGB565, R8, RHalf, Depth, DefaultHDR };

struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    int depthBufferBits = 0;  // 0, 16, 24 or 32
    RenderTextureFormat format = RenderTextureFormat::Default;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

class RenderTexture : public Texture {
public:
    static constexpr int kPoolFrames = 15;

    RenderTexture(int width, int height, int depthBufferBits, RenderTextureFormat format = RenderTextureFormat::Default);
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    ~RenderTexture() override;

    const RenderTextureDescriptor& descriptor() const { return descriptor_; }
    int depth() const { return descriptor_.depthBufferBits; }
    RenderTextureFormat format() const { return descriptor_.format; }

    // False, with the reason logged, for a bad description or when the back end cannot make it.
    bool Create();
    bool IsCreated() const { return created_; }
    void Release();
    // The contents need not be kept (the next draw overwrites them).
    void DiscardContents();
    bool isTemporary() const { return temporary_; }

    // nullptr, with the reason logged, when no texture of that description can be made.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBufferBits = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::Default);
    static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    // A texture that is not a held temporary is left alone (with a warning).
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    // The target of immediate drawing; nullptr is the screen (same as Graphics::SetRenderTarget).
    static std::shared_ptr<RenderTexture> active();
    static void setActive(std::shared_ptr<RenderTexture> texture);

    // Pool bookkeeping: ages free textures once per frame and frees the old ones.
    static void AgeTemporaryPool();
    static std::size_t temporaryPoolFreeCount();
    static std::size_t temporaryInUseCount();
    static void ResetPool();

private:
    RenderTextureDescriptor descriptor_;
    bool created_ = false;
    bool temporary_ = false;
};

}  // namespace engine
