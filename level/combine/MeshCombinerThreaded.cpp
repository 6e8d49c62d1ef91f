// The worker's side of a combine: only copies and plain values, no engine object.
#include "level/combine/MeshCombiner.h"

namespace Brivo {

namespace {

// The length test keeps a collapsed vector from being divided by nearly zero: it comes back as
// zero instead of NaN or infinity.
glm::vec3 Normalised(glm::vec3 v) {
    const float len = glm::length(v);
    return len > 0.00001f ? v / len : glm::vec3(0.0f);
}

glm::vec4 Normalised(glm::vec4 v) {
    const float len = glm::length(v);
    return len > 0.00001f ? v / len : glm::vec4(0.0f);
}

}  // namespace

// Walks the sources in order and gives each one whole to the current output, opening another when
// BeginNewOutput_Threaded asks for it. The counts summed here are what Thread_CombineMeshes sizes
// its lists from, so they must be complete before any data is copied.
void MeshCombiner::Thread_GenerateOutputs(CombineGroup& group, CombineGroupList&) {
    auto newOutput = [&group]() -> MeshCombineOutput& {
        // A spare output of an earlier combine first, with its storage.
        if (group.SpareOutputs.empty()) {
            group.ListOutput.emplace_back();
        } else {
            group.ListOutput.push_back(std::move(group.SpareOutputs.back()));
            group.SpareOutputs.pop_back();
        }
        MeshCombineOutput& out = group.ListOutput.back();
        out.W2l = group.ParentW2l;
        out.ListMeshIndexesToCombine.reserve(10);
        out.boundsCalculator.ResetBounds();
        return out;
    };
    // An index rather than a reference, because newOutput appends to the list and may move its
    // elements. It names the output the next call adds; those already in the list are left alone.
    std::size_t current = group.ListOutput.size();
    newOutput();
    for (std::size_t i = 0; i < group.MeshDatas.size(); ++i) {
        const MeshData& md = group.MeshDatas[i];
        if (!md.HasMesh) continue;
        // The bounds grow before the split is decided, so BeginNewOutput_Threaded sees them with
        // this source included, while VertexCount does not count it yet.
        group.ListOutput[current].boundsCalculator.AddPointsFromBounds(md.L2w, md.bounds);
        // An output without vertices is never closed, so a source too big for any limit still gets
        // one instead of leaving an empty output behind.
        if (group.ListOutput[current].VertexCount > 0 &&
            BeginNewOutput_Threaded(group.ListOutput[current], md.VertexCount)) {
            current = group.ListOutput.size();
            newOutput();
        }
        MeshCombineOutput& out = group.ListOutput[current];
        out.ListMeshIndexesToCombine.push_back(static_cast<std::int32_t>(i));
        out.VertexCount += md.VertexCount;
        out.TriangleIndiceCount += static_cast<std::int32_t>(md.Tris.size());
        const auto n = static_cast<std::size_t>(md.VertexCount);
        // With n at 0 every size test below would hold and switch on channels that the source does
        // not have.
        if (n == 0) continue;
        if (md.Colors.size() >= n) out.HasColors = true;
        if (md.Tangents.size() >= n) out.HasTangents = true;
        // Channel k sets bit k + 1: a source with channels 0 and 2 adds 2 and 8, making 10.
        for (int k = 0; k < 5; ++k)
            if (md.Uv[k].size() >= n) out.HasUv |= 1 << (k + 1);
    }
}

void MeshCombiner::Thread_CombineMeshes(CombineGroup& group, CombineGroupList& request) {
    // Outputs already listed keep their data; only those appended from here on are filled.
    const std::size_t firstOutput = group.ListOutput.size();
    Thread_GenerateOutputs(group, request);
    for (std::size_t oi = firstOutput; oi < group.ListOutput.size(); ++oi) {
        MeshCombineOutput& out = group.ListOutput[oi];
        // The grouping pass grew these bounds from whole source boxes; they are built again below
        // from the vertices themselves.
        out.boundsCalculator.ResetBounds();
        TakeSpareContents(out);
        engine::MeshData& d = out.Data;
        // Every list as new (zeros, or empty for a channel no source has), in the storage it has.
        auto fresh = [](auto& list, std::size_t n) {
            list.clear();
            list.resize(n);
        };
        out.ForEachVertexList(d, fresh);
        d.submeshes.resize(1);
        fresh(d.submeshes[0], static_cast<std::size_t>(out.TriangleIndiceCount));
        std::vector<glm::vec3>& pos = d.vertices;
        std::vector<glm::vec3>& normals = d.normals;
        std::vector<glm::vec2>* uv = d.uv;
        std::vector<engine::Color32>& colors = d.colors;
        std::vector<glm::vec4>& tangents = d.tangents;
        std::vector<std::int32_t>& tris = d.submeshes[0];

        // The next free vertex and the next free index, both running on across the sources of one
        // output.
        std::size_t o = 0, t = 0;
        for (std::size_t q = 0; q < out.ListMeshIndexesToCombine.size(); ++q) {
            const MeshData& md = group.MeshDatas[static_cast<std::size_t>(out.ListMeshIndexesToCombine[q])];
            const glm::mat4& L = md.L2w;
            // A negative determinant means an odd number of flipped axes: scale (-1, 1, 1)
            // reverses the winding, (-1, -1, 1) does not.
            const bool mirrored = glm::determinant(L) < 0.0f;
            const std::size_t n = md.Vertices.size();
            for (std::size_t j = 0; j < n; ++j) {
                // The point passes through world space, which the bounds calculator needs, and is
                // then stored relative to the parent. If L moves x by 5 and W2l by -3, a vertex at
                // x 1 adds 6 to the bounds and is stored at 3.
                const glm::vec4 w = L * glm::vec4(md.Vertices[j], 1.0f);
                out.boundsCalculator.AddPoint(glm::vec3(w));
                pos[o + j] = glm::vec3(out.W2l * w);
            }
            // Cutting the matrix to 3x3 drops the translation, which must not shift directions.
            const glm::mat3 M(out.W2l * L);
            if (md.Normals.size() < n) {
                std::fill_n(normals.begin() + static_cast<std::ptrdiff_t>(o), n, M * glm::vec3(0.0f, 1.0f, 0.0f));
            } else {
                for (std::size_t j = 0; j < n; ++j) normals[o + j] = Normalised(M * md.Normals[j]);
            }
            if (out.HasTangents) {
                if (md.Tangents.size() < n) {
                    std::fill_n(tangents.begin() + static_cast<std::ptrdiff_t>(o), n,
                                glm::vec4(M * glm::vec3(0.0f, 0.0f, 1.0f), 0.0f));
                } else {
                    for (std::size_t j = 0; j < n; ++j)
                        tangents[o + j] = Normalised(glm::vec4(M * glm::vec3(md.Tangents[j]), 0.0f));
                }
            }
            // Vertex lists run parallel, so once one source has colours the others need filler for
            // their share; white stands in. A list shorter than n counts as missing altogether.
            if (out.HasColors) {
                if (md.Colors.size() < n)
                    std::fill_n(colors.begin() + static_cast<std::ptrdiff_t>(o), n, engine::Color32{255, 255, 255, 255});
                else
                    std::copy_n(md.Colors.begin(), n, colors.begin() + static_cast<std::ptrdiff_t>(o));
            }
            for (int k = 0; k < 5; ++k) {
                // An empty list means no source of this output has the channel, and there is no
                // room to write filler into.
                if (uv[k].empty()) continue;
                if (md.Uv[k].size() < n)
                    std::fill_n(uv[k].begin() + static_cast<std::ptrdiff_t>(o), n,
                                GetDefaultUv_Threaded(out, static_cast<int>(q)));
                else
                    std::copy_n(md.Uv[k].begin(), n, uv[k].begin() + static_cast<std::ptrdiff_t>(o));
            }
            // Source indices count from the source's own first vertex. After 100 vertices,
            // triangle 0, 1, 2 becomes 100, 101, 102, or 102, 101, 100 when mirrored.
            const auto off = static_cast<std::int32_t>(o);
            for (std::size_t k = 0; k + 2 < md.Tris.size(); k += 3) {
                const std::int32_t a = md.Tris[k] + off, b = md.Tris[k + 1] + off, c = md.Tris[k + 2] + off;
                // A mirrored source would face away once flattened into the parent: reverse it.
                tris[t++] = mirrored ? c : a;
                tris[t++] = b;
                tris[t++] = mirrored ? a : c;
            }
            o += n;
        }
        d.bounds = d.ComputeBounds();
        OutputDone_Threaded(out, request);
        // The main thread reads outputs only after this thread has ended, which orders every write
        // here before its reads; Done marks an output the worker finished before any throw.
        out.Done = true;
    }
}

}  // namespace Brivo
