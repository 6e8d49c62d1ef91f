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


// Blocks of different kinds, as along a run: how many sources, their sizes and the channels their
// meshes carry, and whether they share one material.
struct BlockKind {
    const char* name;
    std::vector<int> verts;  // per source, in turn
    int sources;
    bool tangents;  // and a second uv channel
    bool oneMaterial;
};

// A source mesh of `verts` vertices; tangents and a second uv channel on request.
std::shared_ptr<engine::Mesh> SourceMesh(int verts, bool tangents) {
    auto mesh = StripMesh(verts);
    if (tangents) {
        engine::MeshData d = mesh->data();
        d.tangents.assign(static_cast<std::size_t>(verts), {1.0f, 0.0f, 0.0f, -1.0f});
        for (int i = 0; i < verts; ++i) d.uv[1].push_back({0.25f, static_cast<float>(i)});
        mesh->SetData(std::move(d));
    }
    return mesh;
}

// All a combined block shows, mesh by mesh in order: every channel, the indices, the bounds, and the
// object and material each mesh is drawn with.
struct Shown {
    std::vector<engine::MeshData> meshes;
    std::vector<std::string> objects, materials;
};

void ExpectSame(const Shown& a, const Shown& b) {
    ASSERT_EQ(a.meshes.size(), b.meshes.size());
    EXPECT_EQ(a.objects, b.objects);
    EXPECT_EQ(a.materials, b.materials);
    for (std::size_t i = 0; i < a.meshes.size(); ++i) {
        SCOPED_TRACE("mesh " + std::to_string(i));
        const engine::MeshData &x = a.meshes[i], &y = b.meshes[i];
        EXPECT_EQ(x.vertices, y.vertices);
        EXPECT_EQ(x.normals, y.normals);
        EXPECT_EQ(x.tangents, y.tangents);
        EXPECT_EQ(x.colors, y.colors);
        for (int k = 0; k < engine::MeshData::kUvChannels; ++k) EXPECT_EQ(x.uv[k], y.uv[k]) << "uv" << k + 1;
        EXPECT_EQ(x.submeshes, y.submeshes);
        EXPECT_EQ(x.bounds, y.bounds);
    }
}

class FreshBlocks : public CombineAllocation {
protected:
    const std::vector<BlockKind> kinds = {
        {"lanes", {30, 300, 3000}, 12, false, false},
        {"props", {1200, 90}, 7, true, true},
        {"junction", {4000}, 6, false, true},  // past one mesh's 20,000 vertices
    };

    // A block of this kind built anew: new source objects and new source meshes.
    engine::SceneObject* BuildFresh(const BlockKind& kind, int n) {
        engine::SceneObject* block = engine::SceneObject::Create(std::string(kind.name) + " " + std::to_string(n));
        block->transform()->setPosition({0.0f, 0.0f, 10.0f * static_cast<float>(n)});
        for (int i = 0; i < kind.sources; ++i) {
            engine::SceneObject* go = engine::SceneObject::Create("source");
            go->transform()->SetParent(block->transform(), false);
            go->transform()->setLocalPosition({0.0f, 0.0f, static_cast<float>((i * 7) % 12)});
            const int verts = kind.verts[static_cast<std::size_t>(i) % kind.verts.size()];
            go->AddComponent<engine::MeshFilter>()->sharedMesh = SourceMesh(verts, kind.tangents);
            go->AddComponent<engine::MeshRenderer>()->setSharedMaterial(
                materials[kind.oneMaterial ? 1 : static_cast<std::size_t>(i) % materials.size()]);
        }
        return block;
    }

    static Shown ShownBy(const MeshCombiner::CombineGroupList& request) {
        Shown shown;
        for (const auto& g : request.listGroups)
            for (const auto& out : g.ListOutput) {
                engine::SceneObject* go = out.ParentTransform->gameObject();
                shown.meshes.push_back(go->GetComponent<engine::MeshFilter>()->sharedMesh->data());
                shown.objects.push_back(go->name());
                shown.materials.push_back(go->GetComponent<engine::MeshRenderer>()->sharedMaterial()->shader()->name());
            }
        return shown;
    }
};

TEST_F(FreshBlocks, AWarmCombineOfAFreshBlockAsksForNothingButItsObjectsAndShowsAsACold) {
    // Each kind on a combiner of its own that has combined nothing before: what it must show.
    std::vector<Shown> cold;
    for (const BlockKind& kind : kinds) {
        engine::SceneObject* holder = engine::SceneObject::Create("Cold combiner");
        auto* coldCombiner = holder->AddComponent<Brivo::MeshCombinerBriv>();
        engine::SceneObject* block = BuildFresh(kind, 0);
        auto request = MeshCombiner::NewRequest(coldCombiner, block->transform(), MeshCombiner::IncludeInactiveMeshes);
        coldCombiner->CombineMeshes(request);
        for (int f = 0; f < 30 && !request->IsDone(); ++f) engine::Loop::RunFrame();
        ASSERT_TRUE(request->IsDone() && !request->Failed()) << kind.name;
        cold.push_back(ShownBy(*request));
        request.reset();
        engine::SceneObject::Destroy(block);
        engine::SceneObject::Destroy(holder);
        engine::Loop::RunFrame();
    }
    ASSERT_EQ(cold[2].meshes.size(), 2u) << "the junction splits";

    // The kinds in turn, each block built fresh and torn down after its combine; the first rounds warm.
    constexpr int kRounds = 4, kWarmRounds = 2;
    for (int round = 0; round < kRounds; ++round)
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            SCOPED_TRACE(std::string(kinds[k].name) + " round " + std::to_string(round));
            engine::SceneObject* block = BuildFresh(kinds[k], round + 1);
            MeshCombiner::Request request;
            long untilHandBack = 0, whole = 0;
            {
                allocation_counter::CountedAllocations counted;
                request = MeshCombiner::NewRequest(combiner, block->transform(), MeshCombiner::IncludeInactiveMeshes);
                combiner->CombineMeshes(request);
                engine::Loop::RunFrame();
                combiner->JoinWorker();
                untilHandBack = counted.Count();
                for (int f = 0; f < 30 && !request->IsDone(); ++f) engine::Loop::RunFrame();
                whole = counted.Count();
            }
            ASSERT_TRUE(request->IsDone());
            ASSERT_FALSE(request->Failed());
            const Shown shown = ShownBy(*request);
            ExpectSame(shown, cold[k]);
            request.reset();
            engine::SceneObject::Destroy(block);
            engine::Loop::RunFrame();
            if (round < kWarmRounds) continue;
            EXPECT_EQ(untilHandBack, 0) << "collecting, copying and the worker";
            EXPECT_EQ(whole, ObjectCost(shown.meshes.size())) << "more than the combined objects";
        }
}

}  // namespace
