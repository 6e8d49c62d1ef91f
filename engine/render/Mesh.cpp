/*
 * Owns a mesh's contents and tracks whether the back end's copy is stale. Content setters change
 * the data and call Touch, which marks the mesh dirty, lifts an earlier refusal and takes a new
 * version. Upload validates the data, sends it and clears the dirty mark. Bounds changes take a
 * new version without asking for an upload.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/MeshCount.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> nextMeshId{1};
// One counter serves all meshes, so a cache that compares only versions also notices when one mesh
// is replaced by another.
std::atomic<std::uint64_t> nextVersion{1};
std::atomic<std::size_t> liveMeshes{0};
// These empty lists are returned by reference for bad channels and submeshes, so they must outlive
// the call.
const std::vector<glm::vec2> kNoUv;
const std::vector<std::int32_t> kNoIndices;
}  // namespace

std::size_t LiveMeshCount() { return liveMeshes.load(std::memory_order_relaxed); }

Mesh::Mesh() : version_(nextVersion++), gpuId_(nextMeshId++) { liveMeshes.fetch_add(1, std::memory_order_relaxed); }
Mesh::Mesh(MeshData data) : data_(std::move(data)), version_(nextVersion++), gpuId_(nextMeshId++) {
    liveMeshes.fetch_add(1, std::memory_order_relaxed);
}

// The back end's buffers for this mesh go with it.
Mesh::~Mesh() {
    liveMeshes.fetch_sub(1, std::memory_order_relaxed);
    // Runs for a mesh that was never uploaded too, so the back end must accept an id it has no
    // buffers for.
    RenderModule::backend().ReleaseMesh(gpuId_);
}

void Mesh::NewVersion() { version_ = nextVersion.fetch_add(1, std::memory_order_relaxed); }

std::shared_ptr<Mesh> Mesh::Copy() const {
    // Built through the MeshData constructor, so the copy has its own id and version and starts
    // out dirty.
    auto copy = std::make_shared<Mesh>(data_);
    copy->setName(name());
    return copy;
}

void Mesh::SetData(MeshData data) {
    data_ = std::move(data);
    Touch();
}

void Mesh::SwapData(MeshData& data) {
    std::swap(data_, data);
    Touch();
}

void Mesh::Clear() {
    data_ = MeshData{};
    Touch();
}

void Mesh::setVertices(std::vector<glm::vec3> v) {
    // Existing triangle indices are not rechecked here. SetTriangles tests against the vertices
    // present at the time, so set the vertices first.
    data_.vertices = std::move(v);
    Touch();
}
void Mesh::setNormals(std::vector<glm::vec3> v) {
    data_.normals = std::move(v);
    Touch();
}
void Mesh::setTangents(std::vector<glm::vec4> v) {
    data_.tangents = std::move(v);
    Touch();
}
void Mesh::setColors32(std::vector<Color32> v) {
    data_.colors = std::move(v);
    Touch();
}

const std::vector<glm::vec2>& Mesh::uv(int channel) const {
    if (channel < 1 || channel > MeshData::kUvChannels) return kNoUv;
    // Channels count from 1 and the array from 0, so channel 1 is uv[0].
    return data_.uv[channel - 1];
}

void Mesh::SetUVs(int channel, std::vector<glm::vec2> v) {
    if (channel < 1 || channel > MeshData::kUvChannels) {
        Log::Error("Mesh::SetUVs: there is no uv channel " + std::to_string(channel) + " (1..5)");
        return;
    }
    data_.uv[channel - 1] = std::move(v);
    Touch();
}

void Mesh::setSubMeshCount(int count) {
    // Growing adds empty submeshes, shrinking drops the last ones with their indices, and a
    // negative count acts as 0.
    data_.submeshes.resize(static_cast<std::size_t>(std::max(0, count)));
    Touch();
}

std::vector<std::int32_t> Mesh::triangles() const {
    std::vector<std::int32_t> all;
    GetTriangles(all);
    return all;
}

void Mesh::GetTriangles(std::vector<std::int32_t>& into) const {
    into.clear();
    into.reserve(triangleIndexCount());
    for (const auto& s : data_.submeshes) into.insert(into.end(), s.begin(), s.end());
}

std::size_t Mesh::triangleIndexCount() const {
    std::size_t n = 0;
    for (const auto& s : data_.submeshes) n += s.size();
    return n;
}

const std::vector<std::int32_t>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) return kNoIndices;
    return data_.submeshes[static_cast<std::size_t>(submesh)];
}

bool Mesh::SetTriangles(std::vector<std::int32_t> indices, int submesh, bool resetCount) {
    const std::string prefix = "Mesh \"" + name() + "\": ";
    if (submesh < 0 || (resetCount && submesh != 0)) {
        Log::Error(prefix + "no submesh " + std::to_string(submesh));
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error(prefix + std::to_string(indices.size()) + " triangle indices are not a multiple of 3");
        return false;
    }
    // Every index is checked before anything is changed, so a refusal keeps the old triangles;
    // with 4 vertices, 0 to 3 pass.
    for (std::int32_t i : indices) {
        if (i < 0 || i >= vertexCount()) {
            Log::Error(prefix + "triangle index " + std::to_string(i) + " is outside the " +
                       std::to_string(vertexCount()) + " vertices");
            return false;
        }
    }
    if (resetCount) data_.submeshes.clear();
    // Setting submesh 2 on a mesh that has one grows the list to 3 and leaves submesh 1 empty.
    if (static_cast<std::size_t>(submesh) >= data_.submeshes.size())
        data_.submeshes.resize(static_cast<std::size_t>(submesh) + 1);
    data_.submeshes[static_cast<std::size_t>(submesh)] = std::move(indices);
    Touch();
    return true;
}

void Mesh::RecalculateNormals() {
    data_.normals = data_.ComputeNormals();
    Touch();
}

bool Mesh::Upload() {
    if (!Loop::IsMainThread()) throw std::logic_error("Mesh::Upload must run on the main thread");
    // Refused contents fail quietly from here on, so a mesh drawn every frame does not log every
    // frame; the next Touch allows a new try.
    if (refused_) return false;
    if (const std::string problem = data_.Validate(); !problem.empty()) {
        Log::Error("Mesh \"" + name() + "\" cannot be uploaded: " + problem);
        refused_ = true;
        return false;
    }
    RenderModule::backend().UploadMesh(*this);
    // Cleared only after the back end returns, so an exception from it leaves the mesh dirty and
    // the next draw tries again.
    dirty_ = false;
    return true;
}

}  // namespace engine
