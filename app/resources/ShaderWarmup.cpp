/*
 * Draws one small triangle per shader, and one more per listed keyword, into an off-screen target.
 * The routine walks the list and gives the frame back whenever its time slice is spent; a static
 * helper does the single draw and restores the render target that was active before.
 */
#include "app/resources/ShaderWarmup.h"

#include "core/logging/Log.h"
#include "app/resources/ResLoadBase.h"
#include "engine/core/Stopwatch.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Varnel {

namespace {

std::string Quoted(const std::string* text) { return text ? "'" + *text + "'" : "null"; }

}  // namespace

engine::Routine ShaderWarmup::WarmupShaders() {
    if (ShaderInfos.empty()) co_return;
    // The frame's real-time value stands still within a frame; the stopwatch runs.
    engine::Stopwatch slice = engine::Stopwatch::StartNew();
    // The limit is 0.005 * 1000 = 5 ms. It is tested only between draws, so a draw begun at 4.9 ms
    // still completes and the slice runs over.
    const auto sliceUsedUp = [&slice] { return slice.ElapsedMilliseconds() >= kSliceSeconds * 1000.0; };

    auto renderTex = std::make_shared<engine::RenderTexture>(8, 8, 32, engine::RenderTextureFormat::ARGB32);
    renderTex->setName("ShaderWarmup");
    if (!renderTex->Create()) {
        Log::WriteError("Cannot create render texture");
        co_return;
    }
    if (sliceUsedUp()) {
        co_await nullptr;
        slice.Restart();
    }

    // Indexes, not iterators: the list may grow while the routine waits.
    for (std::size_t i = 0; i < ShaderInfos.size(); ++i) {
        {
            // The inner block ends before the wait, so neither the shader reference nor the
            // material is held while the routine is suspended.
            const std::shared_ptr<engine::Shader> shader = ShaderInfos[i].Shader;
            WarmupShader(renderTex, ResLoadBase::InstantiateMaterial(shader), nullptr);
        }
        if (sliceUsedUp()) {
            co_await nullptr;
            slice.Restart();
        }
        // The test of i is repeated because the list may have changed during the wait. Each
        // keyword gets a fresh material, so keywords never add up: a shader with two keywords
        // takes three draws.
        for (std::size_t k = 0; i < ShaderInfos.size() && k < ShaderInfos[i].Keywords.size(); ++k) {
            {
                const std::string keyword = ShaderInfos[i].Keywords[k];
                auto material = ResLoadBase::InstantiateMaterial(ShaderInfos[i].Shader);
                material->EnableKeyword(keyword);
                WarmupShader(renderTex, material, &keyword);
            }
            if (sliceUsedUp()) {
                co_await nullptr;
                slice.Restart();
            }
        }
    }
    renderTex->Release();
}

void ShaderWarmup::WarmupShader(const std::shared_ptr<engine::RenderTexture>& renderTex,
                                const std::shared_ptr<engine::Material>& mat, const std::string* keyWord) {
    // Reported and skipped, so one bad entry does not end the warm-up.
    if (!mat || !mat->shader()) {
        const std::string* name = mat ? &mat->name() : nullptr;
        Log::WriteError("material with null shader " + Quoted(name) + " keyword " + Quoted(keyWord));
        return;
    }
    // Remembered before the switch and set again at the end, also when SetPass fails; otherwise
    // later drawing would land in the tiny texture.
    const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
    engine::RenderTexture::setActive(renderTex);
    if (renderTex) renderTex->DiscardContents();
    engine::GL::PushMatrix();
    engine::GL::LoadOrtho();
    // Only pass 0 is set and drawn.
    if (mat->SetPass(0)) {
        engine::GL::Begin(engine::GL::kTriangles);
        engine::GL::Vertex3(0.0f, 0.0f, 0.0f);
        engine::GL::Vertex3(0.0f, 1.0f, 0.0f);
        engine::GL::Vertex3(1.0f, 1.0f, 0.0f);
        engine::GL::End();
    } else {
        Log::WriteError("setPass call failed " + Quoted(&mat->shader()->name()) + " keyword " + Quoted(keyWord));
    }
    engine::GL::PopMatrix();
    engine::GL::Flush();
    engine::RenderTexture::setActive(previous);
}

}  // namespace Varnel
