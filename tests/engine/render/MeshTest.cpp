/*
 * Checks a Mesh on its way from plain MeshData to the back end, and the world bounds that
 * renderers derive from it. Most tests start from Quad, a small rectangle with consistent
 * channels, then change one thing and look at what the mesh, the log or the recording back end
 * shows. MeshData may be built on any thread, but Upload belongs to the main thread and refuses
 * data whose channels disagree. Bounds are stored values: a mesh keeps them until they are
 * recalculated or set, and a renderer moves them into the world through its transform.
 */
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Mesh;
using engine::MeshData;
using rendertest::RenderTest;
using rendertest::TempContent;

void ExpectBounds(const engine::Bounds& b, glm::vec3 center, glm::vec3 size) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.center[i], center[i], 1e-5f) << "center " << i;
        EXPECT_NEAR(b.size()[i], size[i], 1e-5f) << "size " << i;
    }
}

// A rectangle 1 wide and 2 high in the z plane of `offset`, with no normals. Several tests rely on
// these sizes for their expected bounds.
MeshData Quad(glm::vec3 offset) {
    MeshData d;
    d.vertices = {offset, offset + glm::vec3(1, 0, 0), offset + glm::vec3(1, 2, 0), offset + glm::vec3(0, 2, 0)};
    d.uv[0] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles run clockwise as seen from -z, so computed normals point to -z.
    d.submeshes = {{0, 2, 1, 0, 3, 2}};
    d.bounds = d.ComputeBounds();
    return d;
}

TEST_F(RenderTest, BoundsFollowTheVerticesOnlyWhenRecalculated) {
    Mesh mesh;
    ExpectBounds(mesh.bounds(), {0, 0, 0}, {0, 0, 0});
    // x runs from -1 to 3, y from -2 to 4 and z from 2 to 6, which gives centre (1, 1, 4) and size
    // (4, 6, 4) once recalculated.
    mesh.setVertices({{-1, 0, 2}, {3, 4, 2}, {1, -2, 6}});
    ExpectBounds(mesh.bounds(), {0, 0, 0}, {0, 0, 0});
    mesh.RecalculateBounds();
    ExpectBounds(mesh.bounds(), {1, 1, 4}, {4, 6, 4});
    // With a single vertex the box shrinks to that point; neither the old box nor the origin may
    // linger in it.
    mesh.setVertices({{5, 5, 5}});
    mesh.RecalculateBounds();
    ExpectBounds(mesh.bounds(), {5, 5, 5}, {0, 0, 0});
}

TEST_F(RenderTest, BadTriangleListsAreRefusedAndTheOldOnesKept) {
    Mesh mesh(Quad({0, 0, 0}));
    const auto before = mesh.triangles();
    // Three ways to be wrong: a length that is not a multiple of 3, an index equal to the vertex
    // count, and a negative index. The last one names submesh 1, which must not come into being
    // through a refused call.
    EXPECT_FALSE(mesh.SetTriangles({0, 1}, 0));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 4}, 0));
    EXPECT_FALSE(mesh.SetTriangles({0, -1, 2}, 1));
    EXPECT_EQ(mesh.triangles(), before);
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(Messages(engine::LogType::Error).size(), 3u);

    // Setting submesh 2 of a mesh that has one extends the list, leaving submesh 1 empty.
    // triangles() then joins the submeshes in order.
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}, 2));
    EXPECT_EQ(mesh.subMeshCount(), 3);
    EXPECT_TRUE(mesh.GetTriangles(1).empty());
    EXPECT_EQ(mesh.triangles(), (std::vector<std::int32_t>{0, 2, 1, 0, 3, 2, 0, 1, 2}));
}

TEST_F(RenderTest, ACopiedMeshIsIndependent) {
    Mesh original(Quad({0, 0, 0}));
    original.setName("Block");
    auto copy = original.Copy();
    EXPECT_EQ(copy->name(), "Block");
    copy->setVertices({{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}});
    copy->SetUVs(2, {{1, 1}, {1, 1}, {1, 1}, {1, 1}});
    EXPECT_EQ(original.vertices().front(), glm::vec3(0, 0, 0));
    EXPECT_TRUE(original.uv(2).empty());
    EXPECT_EQ(copy->uv(2).size(), 4u);
}

TEST_F(RenderTest, MeshDataCombinedOnAWorkerIsUploadedOnTheMainThread) {
    Mesh a(Quad({0, 0, 0})), b(Quad({5, 0, 0}));
    // The worker sees only these plain copies, captured by value, and never touches a Mesh.
    const MeshData da = a.data(), db = b.data();  // copies go to the worker
    auto combined = std::async(std::launch::async, [da, db] {
        MeshData out = da;
        // Must be read before the insert below. Here it is 4, so index 2 of the second quad
        // becomes 6; read afterwards it would be 8 and point past the end.
        const auto base = static_cast<std::int32_t>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), db.vertices.begin(), db.vertices.end());
        out.uv[0].insert(out.uv[0].end(), db.uv[0].begin(), db.uv[0].end());
        for (std::int32_t i : db.submeshes[0]) out.submeshes[0].push_back(base + i);
        out.bounds = out.ComputeBounds();
        return out;
    }).get();
    ASSERT_EQ(combined.Validate(), "");

    Mesh result;
    result.setName("Combined");
    result.SetData(std::move(combined));
    // The exception is thrown on the worker, and get() rethrows it here, where the macro can see
    // it.
    EXPECT_THROW(std::async(std::launch::async, [&] { result.Upload(); }).get(), std::logic_error);
    EXPECT_FALSE(result.isUploaded());
    EXPECT_TRUE(result.Upload());
    EXPECT_TRUE(result.isUploaded());
    ExpectBounds(result.bounds(), {3, 1, 0}, {6, 2, 0});
    const auto uploads = Backend().CommandsOf(engine::RenderCommand::Kind::UploadMesh);
    // One command in all: the attempt on the worker never reached the back end.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].object, "Combined");
    EXPECT_EQ(uploads[0].vertexCount, 8);
}

TEST_F(RenderTest, MeshesWhoseChannelsDoNotMatchTheirVerticesAreNotUploaded) {
    Mesh mesh(Quad({0, 0, 0}));
    mesh.setNormals({{0, 0, -1}});
    EXPECT_FALSE(mesh.Upload());
    EXPECT_FALSE(mesh.Upload()) << "the same contents are refused again, without a second error";
    EXPECT_EQ(Messages(engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(Logged(engine::LogType::Error, "normals has 1 entries for 4 vertices"));
    // Rebuilds one normal per vertex, which makes the channels agree again, and the changed
    // contents get a new attempt at uploading.
    mesh.RecalculateNormals();
    EXPECT_TRUE(mesh.Upload());
    EXPECT_EQ(mesh.normals()[0], glm::vec3(0, 0, -1)) << "clockwise triangles face -z, towards a camera looking +z";
}

TEST_F(RenderTest, RendererBoundsAreTheMeshBoundsMovedIntoTheWorld) {
    auto* o = engine::SceneObject::Create("Box");
    auto mesh = std::make_shared<Mesh>(Quad({0, 0, 0}));  // x 0..1, y 0..2
    o->AddComponent<engine::MeshFilter>()->setMesh(mesh);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    o->transform()->setPosition({10, 0, 0});
    o->transform()->setEulerAngles({0, 0, 90});  // x turns into y, y into -x
    // Scaled, the quad covers x 0..2 and y 0..2; turned, x -2..0 and y 0..2; moved, x 8..10 and y
    // 0..2. That is centre (9, 1, 0) and size (2, 2, 0).
    o->transform()->setLocalScale({2, 1, 1});
    ExpectBounds(r->bounds(), {9.0f, 1.0f, 0}, {2, 2, 0});

    auto* skinned = engine::SceneObject::Create("Rig")->AddComponent<engine::SkinnedMeshRenderer>();
    skinned->sharedMesh = mesh;
    ExpectBounds(skinned->bounds(), {0.5f, 1, 0}, {1, 2, 0});
    // Until local bounds are set, the skinned renderer uses those of its mesh; afterwards the set
    // ones replace them and still follow the transform.
    skinned->setLocalBounds(engine::Bounds({0, 0, 0}, {4, 4, 4}));
    skinned->transform()->setPosition({0, 3, 0});
    ExpectBounds(skinned->bounds(), {0, 3, 0}, {4, 4, 4});
}

// The renderer keeps its world bounds between reads: every change that moves them must show.
TEST_F(RenderTest, RendererBoundsFollowEveryChangeOfPoseMeshAndFilter) {
    auto* parent = engine::SceneObject::Create("Block");
    auto* o = engine::SceneObject::Create("Box");
    o->transform()->SetParent(parent->transform());
    auto mesh = std::make_shared<Mesh>(Quad({0, 0, 0}));  // x 0..1, y 0..2
    auto* filter = o->AddComponent<engine::MeshFilter>();
    filter->setMesh(mesh);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    ExpectBounds(r->bounds(), {0.5f, 1, 0}, {1, 2, 0});

    // `center` and `size` are the world bounds expected after `change`. Steps build on one
    // another, so their order matters.
    struct Step {
        const char* what;
        std::function<void()> change;
        glm::vec3 center, size;
    };
    // After three steps the parent is at x = 10 with scale 2 and the child at local z = 5, so the
    // quad's centre (0.5, 1, 0) lands on (10 + 1, 2, 10). One step assigns sharedMesh directly
    // instead of calling setMesh, and that must show as well. SetParent with false keeps the local
    // pose: without its parent the object sits at z = 5, unscaled.
    const Step steps[] = {
        {"the parent moves", [&] { parent->transform()->setPosition({10, 0, 0}); }, {10.5f, 1, 0}, {1, 2, 0}},
        {"the object moves", [&] { o->transform()->setLocalPosition({0, 0, 5}); }, {10.5f, 1, 5}, {1, 2, 0}},
        {"the parent scales", [&] { parent->transform()->setLocalScale({2, 2, 2}); }, {11, 2, 10}, {2, 4, 0}},
        {"the vertices change", [&] {
             mesh->setVertices({{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}});
             mesh->RecalculateBounds();
         }, {13, 1, 10}, {6, 2, 0}},
        {"the bounds are set", [&] { mesh->setBounds(engine::Bounds({0, 0, 0}, {1, 1, 1})); }, {10, 0, 10}, {2, 2, 2}},
        {"another mesh is put in", [&] { filter->sharedMesh = std::make_shared<Mesh>(Quad({1, 0, 0})); }, {13, 2, 10}, {2, 4, 0}},
        {"the object moves to another parent", [&] { o->transform()->SetParent(nullptr, false); }, {1.5f, 1, 5}, {1, 2, 0}},
        {"the object is switched off and on", [&] {
             o->SetActive(false);
             o->SetActive(true);
         }, {1.5f, 1, 5}, {1, 2, 0}},
        {"the object goes back under its parent", [&] { o->transform()->SetParent(parent->transform(), false); }, {13, 2, 10}, {2, 4, 0}},
        {"the parent is switched off and on", [&] {
             parent->SetActive(false);
             parent->SetActive(true);
         }, {13, 2, 10}, {2, 4, 0}},
        {"another object loses its filter", [&] {
             auto* other = engine::SceneObject::Create("Other");
             engine::SceneObject::DestroyImmediate(other->AddComponent<engine::MeshFilter>());
         }, {13, 2, 10}, {2, 4, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ExpectBounds(r->bounds(), step.center, step.size);
        // The second read, with nothing changed in between, must return the same as the first.
        ExpectBounds(r->bounds(), step.center, step.size);
    }
    engine::SceneObject::DestroyImmediate(filter);
    // Without a filter the bounds shrink to a point at the object's own world position.
    ExpectBounds(r->bounds(), {10, 0, 10}, {0, 0, 0});
    // A filter added afterwards is the one drawn.
    o->AddComponent<engine::MeshFilter>()->setMesh(std::make_shared<Mesh>(Quad({0, 0, 0})));
    ExpectBounds(r->bounds(), {11, 2, 10}, {2, 4, 0});
}

// The back end lets go of a mesh's buffers when the mesh dies, also when it dies on another thread.
TEST_F(RenderTest, ADeadMeshLeavesNothingInTheBackEnd) {
    // Counts are taken relative to this, so meshes that already exist do not matter.
    const int before = Backend().liveMeshes();
    auto kept = std::make_shared<Mesh>(Quad({0, 0, 0}));
    ASSERT_TRUE(kept->Upload());
    {
        Mesh local(Quad({1, 0, 0}));
        ASSERT_TRUE(local.Upload());
        EXPECT_EQ(Backend().liveMeshes(), before + 2);
    }
    EXPECT_EQ(Backend().liveMeshes(), before + 1);
    // The last reference moves into the thread, so the mesh dies there. join() makes sure that has
    // happened before the count is read.
    std::thread([mesh = std::move(kept)]() mutable { mesh.reset(); }).join();
    EXPECT_EQ(Backend().liveMeshes(), before);
}

TEST_F(RenderTest, MeshFilesLoadAndInconsistentOnesFailWithTheReason) {
    TempContent content({
        {"Meshes/Tri.mesh", R"({"vertices": [[0,0,0],[0,1,0],[1,1,0]], "colors": [[255,0,0,255],[0,255,0,255],[0,0,255,255]],
                               "uv2": [[0,0],[0,1],[1,1]], "submeshes": [[0,1,2]]})"},
        {"Meshes/Bad.mesh", R"({"vertices": [[0,0,0],[0,1,0]], "submeshes": [[0,1,2]]})"},
    });
    // The file gives no bounds, so the ones checked below come from its vertices. Its "uv2" is
    // read back as channel 2.
    auto tri = engine::AssetStore::Load<Mesh>("Meshes/Tri.mesh");
    ASSERT_TRUE(tri);
    EXPECT_EQ(tri->vertexCount(), 3);
    EXPECT_EQ(tri->colors32()[1], (engine::Color32{0, 255, 0, 255}));
    EXPECT_EQ(tri->uv(2).size(), 3u);
    ExpectBounds(tri->bounds(), {0.5f, 0.5f, 0}, {1, 1, 0});
    std::string error;
    EXPECT_FALSE(engine::AssetStore::Load<Mesh>("Meshes/Bad.mesh", &error));
    // Index 2 is one past the end of two vertices; the message names both the index and the count.
    EXPECT_NE(error.find("refers to vertex 2 of 2"), std::string::npos) << error;
}

}  // namespace
