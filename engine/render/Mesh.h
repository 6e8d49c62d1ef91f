#pragma once
// A mesh the renderers draw. Its contents are a MeshData value: copy data() to a worker, build or
// combine there, hand the result back to the main thread, SetData and Upload. Setters check what
// they are given (bad index lists are refused with an error, as the back end could not draw them).
// Draws upload a changed mesh on their own; Upload() is for doing it at a chosen moment.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/MeshData.h"

namespace engine {

class AssetLoader;

class Mesh : public Asset {
public:
    Mesh();
    explicit Mesh(MeshData data);
    ~Mesh() override;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    // An independent copy with the same name.
    std::shared_ptr<Mesh> Copy() const;

    const MeshData& data() const { return data_; }
    // Takes the contents whole (bounds included, as the builder computed them). Main thread.
    void SetData(MeshData data);
    // Swaps the contents whole with `data` (bounds included): the caller gets the old contents
    // back with their storage, to fill and swap in again later. Main thread.
    void SwapData(MeshData& data);
    void Clear();

    const std::vector<glm::vec3>& vertices() const { return data_.vertices; }
    void setVertices(std::vector<glm::vec3> v);
    const std::vector<glm::vec3>& normals() const { return data_.normals; }
    void setNormals(std::vector<glm::vec3> v);
    const std::vector<glm::vec4>& tangents() const { return data_.tangents; }
    void setTangents(std::vector<glm::vec4> v);
    const std::vector<Color32>& colors32() const { return data_.colors; }
    void setColors32(std::vector<Color32> v);
    // Channels 1..5; others answer an empty list and are not set.
    const std::vector<glm::vec2>& uv(int channel) const;
    void SetUVs(int channel, std::vector<glm::vec2> v);
    int vertexCount() const { return static_cast<int>(data_.vertices.size()); }

    int subMeshCount() const { return static_cast<int>(data_.submeshes.size()); }
    void setSubMeshCount(int count);
    // All submeshes' indices, in submesh order, as a new list.
    std::vector<std::int32_t> triangles() const;
    // The same into `into` (cleared first), which keeps its storage from call to call.
    void GetTriangles(std::vector<std::int32_t>& into) const;
    std::size_t triangleIndexCount() const;
    // One submesh holding these indices.
    bool setTriangles(std::vector<std::int32_t> indices) { return SetTriangles(std::move(indices), 0, true); }
    const std::vector<std::int32_t>& GetTriangles(int submesh) const;
    // False, with an error and nothing changed, for a count that is no multiple of 3 or an index
    // outside the vertices. `resetCount` first drops every other submesh (submesh must be 0).
    bool SetTriangles(std::vector<std::int32_t> indices, int submesh, bool resetCount = false);

    const Bounds& bounds() const { return data_.bounds; }
    void setBounds(const Bounds& b) {
        data_.bounds = b;
        NewVersion();
    }
    void RecalculateBounds() {
        data_.bounds = data_.ComputeBounds();
        NewVersion();
    }
    // Changes with every change of the contents or bounds, and differs between meshes: what is
    // derived from a mesh (a renderer's world bounds) keys on it.
    std::uint64_t version() const { return version_; }
    // Area-weighted vertex normals from the triangles.
    void RecalculateNormals();

    // Main thread only (throws std::logic_error elsewhere). False, with the reason logged, when the
    // contents are not sound; then the back end keeps what it had.
    bool Upload();
    bool isUploaded() const { return !dirty_; }
    std::uint64_t gpuId() const { return gpuId_; }

    // ".mesh" files: {"vertices": [[x, y, z], ...], "normals": ..., "tangents": [[x, y, z, w], ...],
    //   "colors": [[r, g, b, a] in 0..255, ...], "uv1" .. "uv5": [[u, v], ...],
    //   "submeshes": [[i, j, k, ...], ...]}; bounds are computed. ".obj" files: ObjMeshReader.h.
    static std::shared_ptr<const AssetLoader> Loader();

private:
    void Touch() {
        dirty_ = true;
        refused_ = false;
        NewVersion();
    }
    void NewVersion();
    MeshData data_;
    std::uint64_t version_ = 0;
    bool dirty_ = true;
    bool refused_ = false;  // these contents failed to upload (logged once)
    std::uint64_t gpuId_;
};

}  // namespace engine
