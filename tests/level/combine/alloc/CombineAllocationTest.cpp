// Counts every heap allocation of this program (the combine worker's too), to pin that a warm
// combine asks the heap for nothing but the combined objects the engine makes for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "level/combine/MeshCombinerBriv.h"
#include "tests/level/combine/CombinerScene.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Brivo::MeshCombiner;

std::shared_ptr<engine::Mesh> StripMesh(int verts) {
    engine::MeshData d;
    for (int i = 0; i < verts; ++i) d.vertices.push_back({static_cast<float>(i % 2), 0.0f, static_cast<float>(i % 3)});
    d.normals.assign(static_cast<std::size_t>(verts), {0.0f, 1.0f, 0.0f});
    d.colors.assign(static_cast<std::size_t>(verts), {1, 2, 3, 4});
    d.uv[0].assign(static_cast<std::size_t>(verts), {0.5f, 0.5f});
    std::vector<std::int32_t> tris;
    for (int i = 0; i + 2 < verts; i += 3) tris.insert(tris.end(), {i, i + 1, i + 2});
    d.submeshes.push_back(tris);
    d.bounds = d.ComputeBounds();
    return std::make_shared<engine::Mesh>(std::move(d));
}

class CombineAllocation : public ::testing::Test {
protected:
    void SetUp() override {
        combiner_scene::Start();
        materials = {std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Track")),
                     std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Props"))};
        // Sources of a block as the level builds them: shared meshes, a few materials.
        for (int verts : {30, 300, 3000}) meshes.push_back(StripMesh(verts));
        combiner = engine::SceneObject::Create("Combiner")->AddComponent<Brivo::MeshCombinerBriv>();
    }
    void TearDown() override { combiner_scene::End(); }

    // A block of twelve sources, built before the count opens.
    engine::SceneObject* BuildBlock(int n) {
        engine::SceneObject* block = engine::SceneObject::Create("Block " + std::to_string(n));
        for (int i = 0; i < 12; ++i) {
            engine::SceneObject* go = engine::SceneObject::Create("source");
            go->transform()->SetParent(block->transform(), false);
            go->transform()->setLocalPosition({0.0f, 0.0f, static_cast<float>((i * 7) % 12)});
            go->AddComponent<engine::MeshFilter>()->sharedMesh = meshes[static_cast<std::size_t>(i) % meshes.size()];
            go->AddComponent<engine::MeshRenderer>()->setSharedMaterial(materials[static_cast<std::size_t>(i) % materials.size()]);
        }
        return block;
    }
    // What the engine asks the heap for to make `count` objects as the combined ones are made.
    long ObjectCost(std::size_t count) {
        engine::SceneObject* parent = BuildBlock(99);
        std::vector<engine::SceneObject*> made;
        made.reserve(count);
        long cost = 0;
        {
            allocation_counter::CountedAllocations counted;
            for (std::size_t i = 0; i < count; ++i) {
                engine::SceneObject* go = engine::SceneObject::Create("MeshCombineGroup", parent->scene());
                go->transform()->SetParent(parent->transform(), false);
                go->AddComponent<engine::MeshRenderer>()->setSharedMaterial(materials[0]);
                go->AddComponent<engine::MeshFilter>();
                made.push_back(go);
            }
            cost = counted.Count();
        }
        engine::SceneObject::Destroy(parent);
        engine::Loop::RunFrame();
        return cost;
    }

    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    Brivo::MeshCombinerBriv* combiner = nullptr;
};

TEST_F(CombineAllocation, AWarmCombineAsksForNothingButItsCombinedObjects) {
    // Blocks come, are combined and are torn down, as along a run; the first ones warm the combiner.
    struct Counted {
        long untilHandBack = 0, whole = 0;
        std::size_t outputs = 0;
    };
    std::vector<Counted> seen;
    for (int n = 0; n < 4; ++n) {
        engine::SceneObject* block = BuildBlock(n);
        Counted c;
        MeshCombiner::Request request;
        {
            allocation_counter::CountedAllocations counted;
            request = MeshCombiner::NewRequest(combiner, block->transform(), MeshCombiner::IncludeInactiveMeshes);
            combiner->CombineMeshes(request);
            // Collecting, sorting and copying the sources, and the worker's whole work.
            engine::Loop::RunFrame();
            combiner->JoinWorker();
            c.untilHandBack = counted.Count();
            for (int f = 0; f < 20 && !request->IsDone(); ++f) engine::Loop::RunFrame();
            c.whole = counted.Count();
        }
        ASSERT_TRUE(request->IsDone());
        ASSERT_FALSE(request->Failed());
        for (const auto& g : request->listGroups) c.outputs += g.ListOutput.size();
        seen.push_back(c);
        request.reset();
        engine::SceneObject::Destroy(block);
        engine::Loop::RunFrame();
    }
    ASSERT_EQ(seen.back().outputs, 2u);
    const long objects = ObjectCost(seen.back().outputs);
    for (std::size_t n = 2; n < seen.size(); ++n) {
        SCOPED_TRACE("block " + std::to_string(n));
        EXPECT_EQ(seen[n].untilHandBack, 0);
        EXPECT_EQ(seen[n].whole, objects);
    }
    EXPECT_GT(seen[0].whole, seen.back().whole) << "the first combine made what the later ones reuse";
}

}  // namespace
