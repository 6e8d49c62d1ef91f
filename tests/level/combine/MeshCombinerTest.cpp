#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/logging/Log.h"
#include "engine/core/Stopwatch.h"
#include "engine/loop/Loop.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "level/combine/MeshCombiner.h"
#include "level/combine/MeshCombinerBriv.h"
#include "level/objects/LaneObject.h"
#include "tests/level/combine/CombinerScene.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using Brivo::MeshCombiner;
using Brivo::MeshCombinerBriv;

// A strip of `verts` vertices along x at y = 0 (one unit apart, rising 1 in z every other vertex),
// with one triangle per three vertices.
std::shared_ptr<engine::Mesh> StripMesh(int verts, bool withColors = false, bool withNormals = true) {
    engine::MeshData d;
    for (int i = 0; i < verts; ++i) d.vertices.push_back({static_cast<float>(i % 2), 0.0f, static_cast<float>(i % 3) * 0.5f});
    if (withNormals) d.normals.assign(static_cast<std::size_t>(verts), {0.0f, 0.0f, 1.0f});
    if (withColors)
        for (int i = 0; i < verts; ++i) d.colors.push_back({static_cast<std::uint8_t>(i), 10, 20, 30});
    std::vector<std::int32_t> tris;
    for (int i = 0; i + 2 < verts; i += 3) tris.insert(tris.end(), {i, i + 1, i + 2});
    d.submeshes.push_back(tris);
    d.bounds = d.ComputeBounds();
    return std::make_shared<engine::Mesh>(std::move(d));
}

// Worker and step failures on demand, and a count of workers running at once.
class ProbeCombiner : public MeshCombinerBriv {
public:
    bool throwInWorker = false;
    bool throwInSort = false;
    int workerSleepMs = 0;
    static inline std::atomic<int> running{0};
    static inline std::atomic<int> mostAtOnce{0};

    void SortCombineGroup(CombineGroup& group) override {
        if (throwInSort) throw std::runtime_error("sort broke");
        MeshCombinerBriv::SortCombineGroup(group);
    }
    bool BeginNewOutput_Threaded(const MeshCombineOutput& output, std::int32_t vertsNext) override {
        const int now = ++running;
        int seen = mostAtOnce.load();
        while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
        }
        if (workerSleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(workerSleepMs));
        --running;
        return MeshCombinerBriv::BeginNewOutput_Threaded(output, vertsNext);
    }
    void OutputDone_Threaded(MeshCombineOutput&, CombineGroupList&) override {
        if (throwInWorker) throw std::runtime_error("worker broke");
    }
    int throwInFillAt = 0;  // the nth filled output throws
    int filled = 0;
    void OutputDoneMeshDataSet(MeshCombineOutput& output, CombineGroupList& request) override {
        if (++filled == throwInFillAt) throw std::runtime_error("fill broke");
        MeshCombinerBriv::OutputDoneMeshDataSet(output, request);
    }
};

class MeshCombinerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        combiner_scene::Start();
        material = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Track"));
        other = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Props"));
        block = engine::SceneObject::Create("Block 7");
        block->transform()->setPosition({0.0f, 0.0f, 100.0f});
        combinerObject = engine::SceneObject::Create("Combiner");
        combiner = combinerObject->AddComponent<ProbeCombiner>();
    }
    void TearDown() override { combiner_scene::End(); }

    engine::MeshRenderer* AddSource(const std::string& name, std::shared_ptr<engine::Mesh> mesh, glm::vec3 localPos,
                                    glm::vec3 scale = glm::vec3(1.0f), std::shared_ptr<engine::Material> mat = nullptr) {
        engine::SceneObject* go = engine::SceneObject::Create(name);
        go->transform()->SetParent(block->transform(), false);
        go->transform()->setLocalPosition(localPos);
        go->transform()->setLocalScale(scale);
        go->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->setSharedMaterial(mat ? mat : material);
        return r;
    }

    // Runs frames until the request is done; answers how many it took (-1: never).
    int RunUntilDone(const MeshCombiner::Request& request, int maxFrames = 200) {
        for (int f = 1; f <= maxFrames; ++f) {
            engine::Loop::RunFrame();
            if (request->IsDone()) return f;
        }
        return -1;
    }
    // As a block asks: inactive meshes too.
    MeshCombiner::Request Combine() {
        auto request = std::make_shared<MeshCombiner::CombineGroupList>(block->transform(), MeshCombiner::IncludeInactiveMeshes);
        combiner->CombineMeshes(request);
        return request;
    }
    std::vector<engine::MeshFilter*> CombinedMeshes() const {
        std::vector<engine::MeshFilter*> out;
        for (engine::Transform* c : block->transform()->children())
            if (c->gameObject()->name() == "MeshCombineGroup" && !c->gameObject()->isDestroying())
                out.push_back(c->gameObject()->GetComponent<engine::MeshFilter>());
        return out;
    }
    std::vector<int> OutputSizes(const MeshCombiner::Request& request, std::size_t group = 0) const {
        std::vector<int> sizes;
        for (const auto& o : request->listGroups.at(group).ListOutput) sizes.push_back(o.VertexCount);
        return sizes;
    }

    testing_support::LogCapture log;
    std::shared_ptr<engine::Material> material, other;
    engine::SceneObject* block = nullptr;
    engine::SceneObject* combinerObject = nullptr;
    ProbeCombiner* combiner = nullptr;
};

TEST_F(MeshCombinerFixture, SourcesAreMergedPerMaterialIntoTheBlocksSpaceAndSwitchedOff) {
    engine::MeshRenderer* a = AddSource("a", StripMesh(3), {0, 0, 0});
    engine::MeshRenderer* b = AddSource("b", StripMesh(6), {2, 0, 10});
    engine::MeshRenderer* c = AddSource("c", StripMesh(3), {0, 1, 5}, glm::vec3(1.0f), other);
    const auto request = Combine();
    ASSERT_NE(RunUntilDone(request), -1);
    EXPECT_FALSE(request->Failed());
    ASSERT_EQ(request->listGroups.size(), 2u);
    const auto meshes = CombinedMeshes();
    ASSERT_EQ(meshes.size(), 2u);
    const engine::Mesh& merged = *meshes[0]->sharedMesh;
    ASSERT_EQ(merged.vertexCount(), 9);
    // Vertices sit in the block's local space: b's first vertex at its local offset.
    EXPECT_EQ(merged.vertices()[3], glm::vec3(2.0f, 0.0f, 10.0f));
    EXPECT_EQ(merged.triangles(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(meshes[0]->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
    EXPECT_EQ(meshes[1]->sharedMesh->vertexCount(), 3);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    EXPECT_FALSE(c->enabled());
    EXPECT_TRUE(meshes[0]->sharedMesh->isUploaded());
}

TEST_F(MeshCombinerFixture, MirroredSourcesKeepTheirFacesAndMissingNormalsPointUp) {
    struct Case {
        const char* name;
        glm::vec3 scale;
        std::vector<std::int32_t> tris;
        glm::vec3 normal;  // of a source without normals: the transformed up direction
    };
    const Case cases[] = {
        {"plain", {1, 1, 1}, {0, 1, 2, 3, 4, 5}, {0, 1, 0}},
        {"mirrored in x", {-1, 1, 1}, {2, 1, 0, 5, 4, 3}, {0, 1, 0}},
        {"mirrored in y", {1, -1, 1}, {2, 1, 0, 5, 4, 3}, {0, -1, 0}},
        {"mirrored twice", {-1, -1, 1}, {0, 1, 2, 3, 4, 5}, {0, -1, 0}},
        {"scaled up", {2, 2, 2}, {0, 1, 2, 3, 4, 5}, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block = engine::SceneObject::Create(std::string("Block ") + c.name);
        AddSource("s", StripMesh(6, false, false), {0, 0, 0}, c.scale);
        const auto request = Combine();
        ASSERT_NE(RunUntilDone(request), -1);
        const auto meshes = CombinedMeshes();
        ASSERT_EQ(meshes.size(), 1u);
        EXPECT_EQ(meshes[0]->sharedMesh->triangles(), c.tris);
        EXPECT_EQ(meshes[0]->sharedMesh->normals().at(0), c.normal);
    }
}

TEST_F(MeshCombinerFixture, OutputsSplitAtTwentyThousandVerticesAndAt210Metres) {
    struct Source {
        int verts;
        float z;
    };
    struct Case {
        const char* name;
        std::vector<Source> sources;
        std::vector<int> outputs;
    };
    const Case cases[] = {
        {"under the limit", {{8000, 0}, {8000, 1}}, {16000}},
        {"the third reaches it", {{8000, 0}, {8000, 1}, {4000, 2}}, {16000, 4000}},
        {"exactly 20000 starts a new one", {{10000, 0}, {10000, 1}}, {10000, 10000}},
        {"a big source alone", {{100, 0}, {25000, 1}, {100, 2}}, {100, 25000, 100}},
        {"within 210 m", {{3, 0}, {3, 100}, {3, 200}}, {9}},
        {"past 210 m", {{3, 0}, {3, 100}, {3, 200}, {3, 210}}, {9, 3}},
        // Sorted by depth first: the far one is last whatever the order they were found in.
        {"found out of order", {{3, 250}, {3, 0}, {3, 20}}, {6, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block = engine::SceneObject::Create(std::string("Block ") + c.name);
        int i = 0;
        for (const Source& s : c.sources) AddSource("s" + std::to_string(i++), StripMesh(s.verts), {0, 0, s.z});
        const auto request = Combine();
        ASSERT_NE(RunUntilDone(request), -1);
        EXPECT_EQ(OutputSizes(request), c.outputs);
        const auto meshes = CombinedMeshes();
        ASSERT_EQ(meshes.size(), c.outputs.size());
        for (std::size_t k = 0; k < meshes.size(); ++k) EXPECT_EQ(meshes[k]->sharedMesh->vertexCount(), c.outputs[k]);
    }
}

TEST_F(MeshCombinerFixture, ColoursComeFromTheSourcesAndWhiteFillsTheOnesWithout) {
    AddSource("coloured", StripMesh(3, true), {0, 0, 0});
    AddSource("plain", StripMesh(3, false), {0, 0, 1});
    const auto request = Combine();
    ASSERT_NE(RunUntilDone(request), -1);
    const auto meshes = CombinedMeshes();
    ASSERT_EQ(meshes.size(), 1u);
    const std::vector<engine::Color32> want = {{0, 10, 20, 30},    {1, 10, 20, 30},    {2, 10, 20, 30},
                                               {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
    EXPECT_EQ(meshes[0]->sharedMesh->colors32(), want);

    block = engine::SceneObject::Create("Block without colours");
    AddSource("plain", StripMesh(3, false), {0, 0, 0});
    const auto second = Combine();
    ASSERT_NE(RunUntilDone(second), -1);
    ASSERT_EQ(CombinedMeshes().size(), 1u);
    EXPECT_TRUE(CombinedMeshes()[0]->sharedMesh->colors32().empty());
}

TEST_F(MeshCombinerFixture, CombinedBoundsAreTwelveTimesWiderAndHigherWithTheSameDepth) {
    AddSource("a", StripMesh(3), {0, 0, 0});
    AddSource("b", StripMesh(3), {3, 2, 40});
    const auto request = Combine();
    ASSERT_NE(RunUntilDone(request), -1);
    const auto meshes = CombinedMeshes();
    ASSERT_EQ(meshes.size(), 1u);
    const engine::Bounds b = meshes[0]->sharedMesh->bounds();
    // Vertices span x 0..4, y 0..2, z 0..41.
    EXPECT_EQ(b.center, glm::vec3(2.0f, 1.0f, 20.5f));
    EXPECT_EQ(b.size(), glm::vec3(48.0f, 24.0f, 41.0f));
    // The output's own world bounds follow the block's place.
    const auto& calc = request->listGroups[0].ListOutput[0].boundsCalculator;
    EXPECT_FLOAT_EQ(calc.BoundsMinZ, 100.0f);
    EXPECT_FLOAT_EQ(calc.BoundsMaxZ, 141.0f);
}

TEST_F(MeshCombinerFixture, TaggedEmptyAndSwitchedOffSourcesStayOutAndKeepTheirRenderers) {
    engine::MeshRenderer* tagged = AddSource("tagged", StripMesh(3), {0, 0, 0});
    tagged->gameObject()->setTag("NoAtlas");
    engine::MeshRenderer* off = AddSource("off", StripMesh(3), {0, 0, 1});
    off->setEnabled(false);
    engine::MeshRenderer* noTris = AddSource("no tris", std::make_shared<engine::Mesh>(), {0, 0, 2});
    engine::MeshRenderer* kept = AddSource("kept", StripMesh(3), {0, 0, 3});
    // A lane object's mesh, also below a switched-off lane object.
    engine::MeshRenderer* obstacle = AddSource("obstacle", StripMesh(3), {0, 0, 4});
    obstacle->gameObject()->AddComponent<Brivo::LaneObject>();
    engine::MeshRenderer* hidden = AddSource("coin", StripMesh(3), {0, 0, 5});
    engine::SceneObject* group = engine::SceneObject::Create("group");
    group->transform()->SetParent(block->transform(), false);
    group->AddComponent<Brivo::LaneObject>();
    group->SetActive(false);
    hidden->transform()->SetParent(group->transform(), false);
    const auto request = Combine();
    ASSERT_NE(RunUntilDone(request), -1);
    EXPECT_TRUE(tagged->enabled());
    EXPECT_FALSE(off->enabled());
    EXPECT_TRUE(noTris->enabled());
    EXPECT_FALSE(kept->enabled());
    EXPECT_TRUE(obstacle->enabled());
    EXPECT_TRUE(hidden->enabled());
    EXPECT_TRUE(log.Has("no tris /Block 7/no tris"));
    EXPECT_EQ(OutputSizes(request), std::vector<int>{3});

    // A block whose only source is empty gets an empty output: reported with the block, the
    // source keeps drawing, and the request still ends.
    block = engine::SceneObject::Create("Block 8");
    engine::MeshRenderer* alone = AddSource("empty", std::make_shared<engine::Mesh>(), {0, 0, 0});
    const auto empty = Combine();
    ASSERT_NE(RunUntilDone(empty), -1);
    EXPECT_TRUE(alone->enabled());
    EXPECT_EQ(OutputSizes(empty), std::vector<int>{0});
    EXPECT_TRUE(log.Has("no verts for combine id " + std::to_string(empty->Id) + " group 0 outputIndex 0 outputVertsTotal 0 array null True /Block 8"));
}

TEST_F(MeshCombinerFixture, AMovingGroupGetsACombinedMeshOfItsOwnUnderTheParentsGraphics) {
    struct Case {
        const char* name;
        bool childOfOtherMaterial;
        bool missingChild;
        bool combined;
    };
    const Case cases[] = {
        {"a moving group", false, false, true},
        {"a missing child is passed over", false, true, true},
        {"a child of another material keeps the whole group out", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block = engine::SceneObject::Create(std::string("Block ") + c.name);
        engine::MeshRenderer* ground = AddSource("ground", StripMesh(3), {0, 0, 0});
        // A parent lane object (not yet switched on) with its graphics and two moving children.
        engine::SceneObject* parentObject = engine::SceneObject::Create("train");
        parentObject->transform()->SetParent(block->transform(), false);
        parentObject->transform()->setLocalPosition({2.5f, 0, 20});
        auto* parent = parentObject->AddComponent<Brivo::LaneObject>();
        parent->GroupParent = true;
        parent->MovementDirection = Brivo::MovementDirection::Towards;
        parent->MovementSpeed = 5;
        engine::MeshRenderer* engineCar = AddSource("engine", StripMesh(3), {0, 0, 0});
        engineCar->transform()->SetParent(parentObject->transform(), false);
        parent->LaneObjectGraphics = engineCar->transform();
        std::vector<engine::MeshRenderer*> cars;
        for (int k = 0; k < 2; ++k) {
            engine::MeshRenderer* car = AddSource("car " + std::to_string(k), StripMesh(3), {0, 0, 4.0f * (k + 1)}, glm::vec3(1.0f),
                                                  c.childOfOtherMaterial && k == 1 ? other : nullptr);
            car->transform()->SetParent(parentObject->transform(), false);
            auto* child = car->gameObject()->AddComponent<Brivo::LaneObject>();
            child->LaneObjectGraphics = car->transform();
            child->MyParentObject = parent;
            parent->MyChildObjects.push_back(child);
            cars.push_back(car);
        }
        if (c.missingChild) parent->MyChildObjects.insert(parent->MyChildObjects.begin() + 1, engine::Ref<Brivo::LaneObject>());
        parentObject->SetActive(false);

        const auto request = Combine();
        ASSERT_NE(RunUntilDone(request), -1);
        EXPECT_FALSE(ground->enabled());
        EXPECT_EQ(CombinedMeshes().size(), 1u) << "the block's own mesh holds none of the group";
        std::vector<engine::MeshFilter*> own;
        for (engine::Transform* t : engineCar->transform()->children())
            if (t->gameObject()->name() == "MeshCombineGroup") own.push_back(t->gameObject()->GetComponent<engine::MeshFilter>());
        EXPECT_EQ(log.Has("Null child at index 1 of /Block " + std::string(c.name) + "/train type"), c.missingChild);
        if (!c.combined) {
            EXPECT_TRUE(own.empty());
            EXPECT_TRUE(engineCar->enabled() && cars[0]->enabled() && cars[1]->enabled());
            EXPECT_EQ(request->listGroups.size(), 1u);
            continue;
        }
        ASSERT_EQ(request->listGroups.size(), 2u);
        EXPECT_EQ(request->listGroups[1].FirstOneIsParent, 1);
        ASSERT_EQ(own.size(), 1u);
        ASSERT_TRUE(own[0]->sharedMesh);
        EXPECT_EQ(own[0]->sharedMesh->vertexCount(), 9) << "the parent's graphics and both cars";
        EXPECT_FALSE(engineCar->enabled() || cars[0]->enabled() || cars[1]->enabled());
        // In the graphics object's own space: the last car's vertices sit 8 m ahead of it.
        float farZ = 0;
        for (const glm::vec3& v : own[0]->sharedMesh->vertices()) farZ = std::max(farZ, v.z);
        EXPECT_FLOAT_EQ(farZ, 9);
        log.Clear();
    }
}

TEST_F(MeshCombinerFixture, ARequestWithNothingToCombineIsDoneInItsFirstFrame) {
    AddSource("tagged", StripMesh(3), {0, 0, 0})->gameObject()->setTag("NoAtlas");
    const auto request = Combine();
    EXPECT_EQ(RunUntilDone(request), 1);
    EXPECT_TRUE(request->listGroups.empty());
    EXPECT_FALSE(request->Failed());
}

TEST_F(MeshCombinerFixture, RegisteredMeshesAreCombinedAtTheirPlaceRelativeToTheParent) {
    const auto request = std::make_shared<MeshCombiner::CombineGroupList>(block->transform());
    EXPECT_FALSE(MeshCombiner::AddMeshToCombineList(*request, {}, {1, 0, 0, 0}, {1, 1, 1}, block->transform(), nullptr, material));
    ASSERT_TRUE(MeshCombiner::AddMeshToCombineList(*request, {1, 0, 6}, {1, 0, 0, 0}, {1, 1, 1}, block->transform(),
                                                   StripMesh(3), material));
    combiner->CombineMeshes(request);
    ASSERT_NE(RunUntilDone(request), -1);
    const auto meshes = CombinedMeshes();
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->sharedMesh->vertices()[0], glm::vec3(1.0f, 0.0f, 6.0f));
}

// Two blocks in a row: the second request's worker starts only once the first one's has ended.
// Handed back in frame, the results come at fixed frames however long the workers take.
TEST_F(MeshCombinerFixture, OneWorkerAtATimeAndFixedHandBackFrames) {
    for (const bool handBack : {true, false}) {
        SCOPED_TRACE(handBack ? "handed back in frame" : "polled");
        MeshCombiner::SetHandBackInFrame(handBack);
        ProbeCombiner::running = 0;
        ProbeCombiner::mostAtOnce = 0;
        combiner->workerSleepMs = 15;
        block = engine::SceneObject::Create("Block 8");
        engine::SceneObject* firstBlock = block;
        AddSource("a", StripMesh(3), {0, 0, 0});
        AddSource("b", StripMesh(3), {0, 0, 1});
        const auto first = Combine();
        block = engine::SceneObject::Create("Block 9");
        AddSource("a", StripMesh(3), {0, 0, 0});
        AddSource("b", StripMesh(3), {0, 0, 1});
        const auto second = Combine();
        int firstDone = -1, secondDone = -1;
        for (int f = 1; f <= 100 && secondDone < 0; ++f) {
            engine::Loop::RunFrame();
            if (firstDone < 0 && first->IsDone()) firstDone = f;
            if (second->IsDone()) secondDone = f;
            if (!handBack) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(ProbeCombiner::mostAtOnce.load(), 1);
        ASSERT_NE(secondDone, -1);
        if (handBack) {
            EXPECT_EQ(firstDone, 3);
            EXPECT_EQ(secondDone, 3);
        }
        EXPECT_EQ(firstBlock->transform()->childCount(), 3u);
        EXPECT_EQ(block->transform()->childCount(), 3u);
    }
}

TEST_F(MeshCombinerFixture, AFailedCombineLeavesTheSourcesDrawingAndStillEnds) {
    struct Case {
        const char* name;
        bool throwInWorker;
        bool throwInSort;
        bool destroyCombiner;
        const char* reason;
    };
    const Case cases[] = {
        {"the worker throws", true, false, false, "the worker threw: worker broke"},
        {"a step throws", false, true, false, "copying its meshes threw: sort broke"},
        {"the combiner goes away", false, false, true, "the mesh combiner was destroyed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block = engine::SceneObject::Create(std::string("Block ") + c.name);
        combinerObject = engine::SceneObject::Create("Combiner");
        combiner = combinerObject->AddComponent<ProbeCombiner>();
        combiner->throwInWorker = c.throwInWorker;
        combiner->throwInSort = c.throwInSort;
        engine::MeshRenderer* a = AddSource("a", StripMesh(3), {0, 0, 0});
        engine::MeshRenderer* b = AddSource("b", StripMesh(30), {0, 0, 1}, glm::vec3(1.0f), other);
        const auto request = Combine();
        if (c.destroyCombiner) {
            engine::Loop::RunFrame();
            engine::SceneObject::Destroy(combinerObject);
        }
        ASSERT_NE(RunUntilDone(request), -1);
        EXPECT_EQ(request->failure, c.reason);
        EXPECT_TRUE(a->enabled());
        EXPECT_TRUE(b->enabled());
        engine::Loop::RunFrame();  // deferred destruction of anything already made
        EXPECT_TRUE(CombinedMeshes().empty());
        EXPECT_TRUE(log.Has(std::string("of /Block ") + c.name + " dropped, its meshes draw uncombined: " + c.reason));
    }
}

TEST_F(MeshCombinerFixture, AFailureWhileFillingUndoesTheOutputsAlreadyDone) {
    // Two materials: the first output is switched over before the second one's fill throws.
    combiner->throwInFillAt = 2;
    engine::MeshRenderer* a = AddSource("a", StripMesh(3), {0, 0, 0});
    engine::MeshRenderer* b = AddSource("b", StripMesh(3), {0, 0, 1}, glm::vec3(1.0f), other);
    const auto request = Combine();
    ASSERT_NE(RunUntilDone(request), -1);
    EXPECT_EQ(request->failure, "filling its combined meshes threw: fill broke");
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(b->enabled());
    engine::Loop::RunFrame();
    EXPECT_TRUE(CombinedMeshes().empty());
}

// What a player sees of a combined block: its meshes' vertices, indices and bounds, in order.
struct Combined {
    std::vector<std::vector<glm::vec3>> vertices;
    std::vector<std::vector<std::int32_t>> indices;
    std::vector<engine::Bounds> bounds;
    bool operator==(const Combined&) const = default;
};

class RecycledMeshFixture : public MeshCombinerFixture {
protected:
    // A block of `verts`-vertex strips in two materials, combined; answers its combined meshes.
    std::vector<std::shared_ptr<engine::Mesh>> CombineBlock(const std::string& name, int verts) {
        block = engine::SceneObject::Create(name);
        block->transform()->setPosition({0.0f, 0.0f, 40.0f});
        AddSource("a", StripMesh(verts, true), {0, 0, 0});
        AddSource("b", StripMesh(verts), {1, 0, 8}, glm::vec3(-1.0f, 1.0f, 1.0f));
        AddSource("c", StripMesh(verts), {0, 2, 3}, glm::vec3(1.0f), other);
        const auto request = Combine();
        EXPECT_NE(RunUntilDone(request), -1);
        EXPECT_FALSE(request->Failed());
        std::vector<std::shared_ptr<engine::Mesh>> meshes;
        for (engine::MeshFilter* f : CombinedMeshes()) meshes.push_back(f->sharedMesh);
        return meshes;
    }
    static Combined Seen(const std::vector<std::shared_ptr<engine::Mesh>>& meshes) {
        Combined c;
        for (const auto& m : meshes) {
            c.vertices.push_back(m->vertices());
            c.indices.push_back(m->triangles());
            c.bounds.push_back(m->bounds());
        }
        return c;
    }
    // The block torn down as the level does it; its objects go at the frame's end.
    void TearDownBlock() {
        engine::SceneObject::Destroy(block);
        engine::Loop::RunFrame();
    }
};

TEST_F(RecycledMeshFixture, ABlockCombinedIntoRecycledMeshesLooksAsOneCombinedAfresh) {
    // The same blocks on a combiner of their own that never recycles: what they must look like.
    const Combined small = Seen(CombineBlock("Block small", 6));
    const Combined big = Seen(CombineBlock("Block big", 600));
    combinerObject = engine::SceneObject::Create("Recycling combiner");
    combiner = combinerObject->AddComponent<ProbeCombiner>();

    // A big block first, torn down: the small one is combined into the meshes and storage it left.
    auto first = CombineBlock("Block 1", 600);
    ASSERT_EQ(Seen(first), big);
    std::vector<const engine::Mesh*> used;
    for (const auto& m : first) used.push_back(m.get());
    first.clear();  // only the block holds its meshes, as in the level
    const auto recycled = [&used](const std::vector<std::shared_ptr<engine::Mesh>>& meshes) {
        for (const auto& m : meshes) {
            EXPECT_NE(std::find(used.begin(), used.end(), m.get()), used.end()) << "a mesh of the first block";
            EXPECT_TRUE(m->isUploaded());
        }
    };
    TearDownBlock();
    auto second = CombineBlock("Block 2", 6);
    EXPECT_EQ(Seen(second), small);
    recycled(second);
    second.clear();
    // Small into big storage and back to big: nothing of the earlier contents stays.
    TearDownBlock();
    const auto third = CombineBlock("Block 3", 600);
    EXPECT_EQ(Seen(third), big);
    recycled(third);
}

TEST_F(RecycledMeshFixture, AMeshStillHeldIsNeverCombinedInto) {
    auto first = CombineBlock("Block 1", 30);
    const Combined before = Seen(first);
    // A draw or a pooled block that still holds one of the block's meshes when the block goes.
    std::shared_ptr<engine::Mesh> held = first[0];
    first.clear();
    const std::uint64_t version = held->version();
    TearDownBlock();
    auto second = CombineBlock("Block 2", 90);
    const Combined secondSeen = Seen(second);
    for (const auto& m : second) EXPECT_NE(m, held);
    second.clear();
    EXPECT_EQ(held->version(), version);
    EXPECT_EQ(Seen({held}), (Combined{{before.vertices[0]}, {before.indices[0]}, {before.bounds[0]}}));
    // Let go of, it is free again once the block that shows it is gone too.
    const engine::Mesh* heldAtRaw = held.get();
    held.reset();
    TearDownBlock();
    const auto third = CombineBlock("Block 3", 90);
    EXPECT_EQ(Seen(third), secondSeen);
    EXPECT_TRUE(std::any_of(third.begin(), third.end(), [heldAtRaw](const auto& m) { return m.get() == heldAtRaw; })) << "the mesh let go of is used again";
}


}  // namespace
