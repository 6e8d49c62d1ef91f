// Counts every heap allocation of this program, to pin that the null back end records draws
// without allocating, also into command slots that have never been used.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Shader.h"
#include "tests/support/AllocationCounter.h"

namespace {

TEST(RecordAllocation, DrawsWithKeywordsFillFreshSlotsWithoutAllocating) {
    // A keyword past the short-string buffer, alone and among as many as a draw commonly carries.
    const std::string keywords[] = {"ANIMATED_OBJECT_WITH_A_LONG_NAME", "FOG", "K2", "K3", "K4", "K5", "K6", "K7"};
    for (std::size_t count : {std::size_t{1}, std::size(keywords)}) {
        SCOPED_TRACE(count);
        auto material = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Lit"));
        for (std::size_t k = 0; k < count; ++k) material->EnableKeyword(keywords[k]);
        engine::Mesh mesh;
        engine::NullRenderBackend backend;
        backend.SetRecordNames(true);
        ASSERT_TRUE(backend.SetPass(*material, 0));
        backend.DrawMeshNow(mesh, glm::mat4(1.0f), 0);
        ASSERT_EQ(backend.commands().back().keywords.size(), count);
        long allocations = 0;
        {
            allocation_counter::CountedAllocations counted;
            // Past the ring's end, so every slot is filled once and then reused.
            for (std::size_t i = 0; i < engine::NullRenderBackend::kMaxCommands + 100; ++i)
                backend.DrawMeshNow(mesh, glm::mat4(1.0f), 0);
            allocations = counted.Count();
        }
        EXPECT_EQ(allocations, 0) << "allocations recording draws";
        EXPECT_EQ(backend.commands().back().keywords[0], keywords[0]);
    }
}

// A mesh of `verts` points, its name short enough to be recorded without allocating.
std::unique_ptr<engine::Mesh> NamedMesh(const std::string& name, int verts) {
    engine::MeshData d;
    d.vertices.assign(static_cast<std::size_t>(verts), glm::vec3(0.0f));
    auto mesh = std::make_unique<engine::Mesh>(std::move(d));
    mesh->setName(name);
    return mesh;
}

TEST(RecordAllocation, UploadsOfNewMeshesAsOthersGoAllocateNothingAndKeepTheirRecord) {
    // As blocks come and go along a run: every upload is of a mesh never uploaded before, while
    // as many as were live before have gone.
    engine::NullRenderBackend backend;
    backend.SetRecordNames(true);
    constexpr std::size_t kLive = 64;
    std::vector<std::unique_ptr<engine::Mesh>> first, second;
    for (std::size_t i = 0; i < kLive; ++i) {
        first.push_back(NamedMesh("mesh " + std::to_string(i), static_cast<int>(i) + 3));
        second.push_back(NamedMesh("mesh " + std::to_string(kLive + i), static_cast<int>(i) + 5));
    }
    for (const auto& m : first) backend.UploadMesh(*m);
    ASSERT_EQ(backend.liveMeshes(), static_cast<int>(kLive));
    // Released out of their order, and one twice: the second release is of nothing.
    for (std::size_t i = 0; i < kLive; i += 2) backend.ReleaseMesh(first[i]->gpuId());
    for (std::size_t i = 1; i < kLive; i += 2) backend.ReleaseMesh(first[i]->gpuId());
    backend.ReleaseMesh(first[0]->gpuId());
    ASSERT_EQ(backend.liveMeshes(), 0);

    long allocations = 0;
    {
        allocation_counter::CountedAllocations counted;
        for (const auto& m : second) backend.UploadMesh(*m);
        backend.UploadMesh(*second.front());  // again: still one live mesh
        allocations = counted.Count();
    }
    EXPECT_EQ(allocations, 0) << "allocations uploading new meshes";
    EXPECT_EQ(backend.liveMeshes(), static_cast<int>(kLive));
    EXPECT_EQ(backend.Count(engine::RenderCommand::Kind::UploadMesh), 2 * kLive + 1);
    const auto uploads = backend.CommandsOf(engine::RenderCommand::Kind::UploadMesh);
    ASSERT_EQ(uploads.size(), 2 * kLive + 1);
    for (std::size_t i = 0; i < kLive; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(uploads[kLive + i].object, second[i]->name());
        EXPECT_EQ(uploads[kLive + i].vertexCount, second[i]->vertexCount());
    }
    // A middle one, the newest and the oldest go; the others stay live.
    for (std::size_t i : {kLive / 2, kLive - 1, std::size_t{0}}) backend.ReleaseMesh(second[i]->gpuId());
    EXPECT_EQ(backend.liveMeshes(), static_cast<int>(kLive) - 3);
    backend.UploadMesh(*second[kLive / 2]);
    EXPECT_EQ(backend.liveMeshes(), static_cast<int>(kLive) - 2);
}

}  // namespace
