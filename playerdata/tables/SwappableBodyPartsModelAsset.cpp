/*
 * Builds a character mesh from randomly chosen parts and bakes lighting curves into a small
 * look-up texture. The two jobs are independent: the first leaves the asset unchanged and writes
 * only to the given renderer, while the second keeps its values, colours and texture in the asset
 * so that the next bake can compare against them and reuse them.
 */
#include "playerdata/tables/SwappableBodyPartsModelAsset.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace Brivo {

namespace {

constexpr std::size_t kLookupCurves = 3;
constexpr std::size_t kLookupSamples = 256;
constexpr std::size_t kLookupRows = 8;
constexpr std::size_t kLookupValues = kLookupCurves * kLookupSamples;
constexpr float kSampleStep = 0.003921569f;  // 1 / 255, summed per sample

// A channel copied into the combined one at the vertex offset; a mesh without it leaves zeros.
template <typename T>
void CopyChannel(const std::vector<T>& from, std::size_t vertexCount, std::vector<T>& to, std::size_t offset) {
    // The size test also protects the copy: the target was sized from the vertex counts, so a
    // channel of another length could misalign or overrun it.
    if (from.size() == vertexCount) std::copy(from.begin(), from.end(), to.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

void SwappableBodyPartsModelAsset::instantiateRandom(engine::SkinnedMeshRenderer* targetRenderer) const {
    std::vector<const engine::Mesh*> picked;
    for (const BodyPartCollection& part : BodyPartCollections) {
        // A part without meshes, or whose picked entry is null, is left out of the combined mesh.
        if (part.MeshesList.empty()) continue;
        const int i = engine::Random::Range(0, static_cast<int>(part.MeshesList.size()));
        if (const engine::Mesh* mesh = part.MeshesList[static_cast<std::size_t>(i)].get()) picked.push_back(mesh);
    }
    // Totals come first because CopyChannel writes into storage that must already have its full
    // size.
    std::size_t vertexTotal = 0;
    std::size_t indexTotal = 0;
    for (const engine::Mesh* mesh : picked) {
        vertexTotal += mesh->data().vertexCount();
        indexTotal += mesh->triangles().size();
    }
    engine::MeshData combined;
    combined.vertices.resize(vertexTotal);
    combined.normals.resize(vertexTotal);
    combined.uv[0].resize(vertexTotal);
    combined.colors.resize(vertexTotal);
    std::vector<std::int32_t> indices;
    indices.reserve(indexTotal);
    std::size_t offset = 0;
    for (const engine::Mesh* mesh : picked) {
        const engine::MeshData& d = mesh->data();
        const std::size_t n = d.vertexCount();
        CopyChannel(d.vertices, n, combined.vertices, offset);
        CopyChannel(d.normals, n, combined.normals, offset);
        CopyChannel(d.uv[0], n, combined.uv[0], offset);
        CopyChannel(d.colors, n, combined.colors, offset);
        // Indices count from the start of their own mesh, so they are shifted by the vertices
        // already placed. If the first mesh has 100 vertices, index 5 of the second becomes 105.
        for (const std::int32_t index : mesh->triangles()) indices.push_back(index + static_cast<std::int32_t>(offset));
        offset += n;
    }
    combined.submeshes.push_back(std::move(indices));
    auto mesh = std::make_shared<engine::Mesh>(std::move(combined));
    mesh->setName("Combined mesh");
    mesh->RecalculateBounds();
    // Without a renderer the new mesh is simply released on return.
    if (!targetRenderer) return;
    targetRenderer->sharedMesh = mesh;
    targetRenderer->setLocalBounds(mesh->bounds());
}

void SwappableBodyPartsModelAsset::SetLightingLookupValues() {
    if (LightingLookupCurves.empty()) return;
    if (LightingLookupValues.size() < kLookupValues) LightingLookupValues.resize(kLookupValues, 0.0f);
    // Sized for the whole texture, 256 * 8 = 2048 entries, although the three curves fill at most
    // the first 768. Blue is not written by the bake and stays at the 0 set here.
    if (LightingColors.size() != kLookupSamples * kLookupRows) LightingColors.assign(kLookupSamples * kLookupRows, {0, 0, 0, 0});
    if (!LightingTex) {
        LightingTex = std::make_shared<engine::Texture2D>(static_cast<int>(kLookupSamples), static_cast<int>(kLookupRows));
        LightingTex->setFilterMode(engine::FilterMode::Point);
        LightingTex->setWrapMode(engine::TextureWrapMode::Clamp);
    }
    float change = 0;
    const std::size_t curves = std::min(LightingLookupCurves.size(), kLookupCurves);
    for (std::size_t i = 0; i < curves; ++i) {
        float t = 0;
        // 256 samples have 255 gaps between them, so t runs from 0 to about 1 and both ends of the
        // curve are sampled. Sample 10 of the second curve lands at index 256 + 10 = 266.
        for (std::size_t k = 0; k < kLookupSamples; ++k, t += kSampleStep) {
            const float v = LightingLookupCurves[i].Curve.Evaluate(t);
            const std::size_t index = i * kLookupSamples + k;
            // The difference must be taken before the stored value is overwritten.
            change += v - LightingLookupValues[index];
            LightingLookupValues[index] = v;
            const float whole = std::trunc(v);
            auto& c = LightingColors[index];
            // A value of 2.5 gives red 2 and green 127, since 0.5 * 255 = 127.5 is cut to a whole
            // number.
            c[0] = static_cast<std::uint8_t>(static_cast<int>(whole));
            c[1] = static_cast<std::uint8_t>(std::clamp((v - whole) * 255.0f, 0.0f, 255.0f));
            c[3] = 255;
        }
    }
    if (change == 0) return;
    std::vector<engine::Color32> pixels;
    pixels.reserve(LightingColors.size());
    for (const auto& c : LightingColors) pixels.push_back({c[0], c[1], c[2], c[3]});
    LightingTex->SetPixels32(std::move(pixels));
    LightingTex->Apply();
    engine::Shader::SetGlobalTexture("_LightingTex", LightingTex);
}

}  // namespace Brivo
