// Meshes by key: OBJ files (the fixture crate, broken and hostile files) and the generated
// primitives under built-in keys.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/TemplateAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TemplateFormat.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::AssetStore;
using engine::Mesh;
using engine::MeshData;
using rendertest::RenderTest;
using rendertest::TempContent;

// `size` is the full extent along each axis, not the half extent. The checks are EXPECT, so one
// call reports all the axes that are off.
void ExpectBounds(const engine::Bounds& b, glm::vec3 center, glm::vec3 size) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.center[i], center[i], 1e-5f) << "center " << i;
        EXPECT_NEAR(b.size()[i], size[i], 1e-5f) << "size " << i;
    }
}

// Every triangle faces the way its corners' normals point (clockwise towards the viewer), and
// every normal is a unit vector pointing away from `inside(p)`.
void ExpectOutwardSurface(const MeshData& d, const std::function<glm::vec3(glm::vec3)>& inside) {
    // The loops index normals by vertex number, so the sizes must match first. A failed ASSERT
    // leaves only this helper; the calling test carries on.
    ASSERT_EQ(d.normals.size(), d.vertices.size());
    for (std::size_t i = 0; i < d.vertices.size(); ++i) {
        ASSERT_NEAR(glm::length(d.normals[i]), 1.0f, 1e-5f) << "vertex " << i;
        // `inside` is asked once per vertex, so a long or open shape can answer with a different
        // reference point for each one. The dot product must be strictly positive: a reference
        // point in the plane of the face would give 0 and fail.
        ASSERT_GT(glm::dot(d.normals[i], d.vertices[i] - inside(d.vertices[i])), 0.0f) << "vertex " << i;
    }
    for (const auto& tris : d.submeshes)
        for (std::size_t t = 0; t < tris.size(); t += 3) {
            const glm::vec3 a = d.vertices[tris[t]], b = d.vertices[tris[t + 1]], c = d.vertices[tris[t + 2]];
            // In these axes the cross product points to the side from which a, b, c run clockwise.
            // For (0,0,0), (0,1,0), (1,1,0) it is (0,0,-1), towards a viewer who looks along +z.
            const glm::vec3 face = glm::cross(b - a, c - a);
            // The cross product's length is twice the triangle's area. A triangle with no area has
            // no facing to compare, so it is skipped.
            if (glm::length(face) < 1e-9f) continue;
            // The sum of the three normals stands for the whole triangle, so a smoothed normal
            // that leans away at one corner does not decide the result alone.
            const glm::vec3 n = d.normals[tris[t]] + d.normals[tris[t + 1]] + d.normals[tris[t + 2]];
            ASSERT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3 << " is wound inside out";
        }
}

class MeshAssetTest : public RenderTest {};

TEST_F(MeshAssetTest, TheCrateFixtureReadsBackMirroredIntoTheEngineAxes) {
    // This test reads the checked-in content folder; the other tests that load files write their
    // own through TempContent.
    AssetStore::SetContentRoot(BRIVO_SOURCE_DIR "/content");
    std::string error;
    auto crate = AssetStore::Load<Mesh>("Meshes/Tests/Crate.obj", &error);
    ASSERT_TRUE(crate) << error;
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(crate->vertexCount(), 24) << "four corners per face, each with the face's own normal";
    ASSERT_EQ(crate->subMeshCount(), 2);
    // Four sides of two triangles each give 4 * 2 * 3 = 24 indices; top and bottom give 2 * 2 * 3
    // = 12.
    EXPECT_EQ(crate->GetTriangles(0).size(), 24u) << "the four wooden sides, in the order Wood first appears";
    EXPECT_EQ(crate->GetTriangles(1).size(), 12u) << "metal top and bottom";
    // The file's x 0..2 becomes -2..0: right-handed to left-handed.
    ExpectBounds(crate->bounds(), {-1.0f, 0.5f, 1.5f}, {2, 1, 3});
    // The crate is convex, so its centre lies behind all of its faces and can serve every vertex.
    // Mirroring x alone would turn the triangles inside out, so this also shows that the winding
    // was reversed along with the axis.
    ExpectOutwardSurface(crate->data(), [](glm::vec3) { return glm::vec3(-1.0f, 0.5f, 1.5f); });
    EXPECT_EQ(crate->uv(1).size(), 24u);
    ASSERT_EQ(crate->colors32().size(), 24u);
    for (int i = 0; i < crate->vertexCount(); ++i) {
        // The box spans y 0 to 1, so 0.5 separates the lower corners, red in the file, from the
        // upper ones.
        const engine::Color32 expected = crate->vertices()[i].y < 0.5f ? engine::Color32{255, 0, 0, 255}
                                                                       : engine::Color32{0, 128, 255, 255};
        EXPECT_EQ(crate->colors32()[i], expected) << "vertex " << i;
    }
    // The metal top keeps its file normal; the file's +x side now faces -x.
    int up = 0, left = 0;
    // Each comparison adds 0 or 1. A face has four corners of its own, so exactly four normals
    // must match in each direction.
    for (const glm::vec3& n : crate->normals()) {
        up += n == glm::vec3(0, 1, 0);
        left += n == glm::vec3(-1, 0, 0);
    }
    EXPECT_EQ(up, 4);
    EXPECT_EQ(left, 4);
    EXPECT_TRUE(crate->Upload());
}

// The slope uses relative indices: with six vertices read, -6 -2 -1 -5 mean vertices 1 5 6 2. It
// therefore shares vertices 1 and 2 with the floor. Each four-cornered face becomes two triangles,
// hence six indices per group.
TEST_F(MeshAssetTest, FilesWithoutNormalsOrMaterialsGetComputedNormalsAndASubmeshPerGroup) {
    TempContent content(std::map<std::string, std::string>{{"Meshes/Ramp.obj",
                          "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nv 0 1 1\nv 1 1 1\n"
                          "g Floor\nf 1 4 3 2\ng Slope\nf -6 -2 -1 -5\n"}});
    auto ramp = AssetStore::Load<Mesh>("Meshes/Ramp.obj");
    ASSERT_TRUE(ramp);
    ASSERT_EQ(ramp->subMeshCount(), 2);
    EXPECT_EQ(ramp->GetTriangles(0).size(), 6u);
    EXPECT_EQ(ramp->GetTriangles(1).size(), 6u);
    EXPECT_TRUE(ramp->uv(1).empty()) << "no texture coordinates in the file, no uv channel";
    EXPECT_TRUE(ramp->colors32().empty());
    // The bottom edge is shared, so its normals are smoothed between the two faces.
    const auto& d = ramp->data();
    for (int i : ramp->GetTriangles(0)) {
        // Skips the shared edge at z = 0, where the smoothed normal is not straight up. The two
        // corners at z = 1 belong to the floor alone.
        if (d.vertices[i].z < 0.5f) continue;
        EXPECT_NEAR(d.normals[i].y, 1.0f, 1e-5f) << "the floor faces up";
    }
    for (int i : ramp->GetTriangles(1)) {
        // Skips the same shared edge, this time by height. The corners left are at y = 1, and the
        // plane rises by 1 over a depth of 1, so its unit normal is (0, √0.5, -√0.5).
        if (d.vertices[i].y < 0.5f) continue;
        EXPECT_NEAR(d.normals[i].y, std::sqrt(0.5f), 1e-5f) << "the slope faces up and back, towards -z";
        EXPECT_NEAR(d.normals[i].z, -std::sqrt(0.5f), 1e-5f);
    }
    // The ramp is open and has no inside. A reference point one unit below each vertex reduces the
    // check to "the normal has a positive y".
    ExpectOutwardSurface(d, [](glm::vec3 p) { return p - glm::vec3(0, 1, 0); });
}

struct BrokenCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // A std::string, because one case holds a zero byte that a plain C string would end at.
    std::string text;
    std::string expected;  // after "Meshes/Bad.obj: "
};

class BrokenObjTest : public RenderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenObjTest, FailsNamingTheFileAndLine) {
    TempContent content(std::map<std::string, std::string>{{"Meshes/Bad.obj", GetParam().text}});
    // With 2 set here, the asynchronous load below is still pending after one frame and finished
    // after the second.
    AssetStore::SetDeterministicFrames(2);
    std::string error;
    EXPECT_FALSE(AssetStore::Load<Mesh>("Meshes/Bad.obj", &error));
    EXPECT_EQ(error, "Meshes/Bad.obj: " + GetParam().expected);
    // The text handed back through `error` must also reach the log as an error.
    EXPECT_TRUE(Logged(engine::LogType::Error, error));

    // The same answer asynchronously, as a failed handle with no result.
    engine::AssetHandle h = AssetStore::LoadAsync<Mesh>("Meshes/Bad.obj");
    Frames(1);
    EXPECT_FALSE(h.isDone());
    Frames(1);
    ASSERT_TRUE(h.isDone());
    EXPECT_EQ(h.status(), engine::AsyncStatus::Failed);
    EXPECT_EQ(h.result(), nullptr);
}

const std::string kTriangle = "v 0 0 0\nv 0 1 0\nv 1 1 0\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenObjTest,
    ::testing::Values(
        BrokenCase{"IndexPastTheVertices", kTriangle + "f 1 2 9\n", "line 4: vertex 9 does not exist (3 so far)"},
        BrokenCase{"RelativeIndexTooFarBack", kTriangle + "f -1 -2 -4\n", "line 4: vertex -4 does not exist (3 so far)"},
        BrokenCase{"ZeroIndex", kTriangle + "f 0 1 2\n", "line 4: vertex 0 does not exist (3 so far)"},
        BrokenCase{"ForwardReference", "v 0 0 0\nf 1 2 3\nv 0 1 0\nv 1 1 0\n", "line 2: vertex 2 does not exist (1 so far)"},
        BrokenCase{"MissingTextureCoordinate", kTriangle + "f 1/1 2/1 3/1\n",
                   "line 4: texture coordinate 1 does not exist (0 so far)"},
        BrokenCase{"MissingNormal", kTriangle + "vn 0 0 1\nf 1//1 2//2 3//1\n", "line 5: normal 2 does not exist (1 so far)"},
        BrokenCase{"EmptyIndex", kTriangle + "f 1/ 2/ 3/\n", "line 4: corner \"1/\" has an empty index"},
        BrokenCase{"IndexOutOfRangeOfAnyInteger", kTriangle + "f 1 2 99999999999999999999\n",
                   "line 4: vertex index \"99999999999999999999\" is not a whole number"},
        BrokenCase{"TwoCornerFace", kTriangle + "f 1 2\n", "line 4: a face needs at least 3 corners"},
        BrokenCase{"WordForANumber", "v 0 0 0\nv 1 x 2\n", "line 2: \"x\" is not a finite number"},
        BrokenCase{"OverflowingNumber", "v 1e39 0 0\n", "line 1: \"1e39\" is not a finite number"},
        BrokenCase{"NotANumber", "v nan 0 0\n", "line 1: \"nan\" is not a finite number"},
        BrokenCase{"FourCoordinates", "v 0 0 0 1\n", "line 1: a vertex needs x y z, or x y z r g b"},
        BrokenCase{"UnknownStatement", kTriangle + "vp 0.5 0.5\n", "line 4: unsupported statement \"vp\""},
        BrokenCase{"BinaryBytes", std::string("v 0 0 0\nv \x01\x02\0 0\n", 16), "line 2: binary data (byte 0x01); not an OBJ text file"},
        BrokenCase{"CarriageReturnsAreLineEndsNotData", "v 0 0 0\r\nv 0 1 0\r\nv 1 1 0\r\nf 1 2 4\r\n",
                   "line 4: vertex 4 does not exist (3 so far)"},
        BrokenCase{"OldMacLineEnds", "v 0 0 0\rv 0 1 0\r", "line 1: binary data (byte 0x0D); not an OBJ text file"},
        BrokenCase{"ByteOrderMarkThenABadLine", "\xEF\xBB\xBFv 0 0 0\nf 1 1 2\n", "line 2: vertex 2 does not exist (1 so far)"},
        BrokenCase{"TrailingComment", "v 0 0 0 # origin\n", "line 1: a vertex needs x y z, or x y z r g b"},
        BrokenCase{"NoFaces", kTriangle, "the file has no faces"},
        BrokenCase{"Empty", "", "the file has no faces"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(MeshAssetTest, AByteOrderMarkIsSkippedNotCountedAsAStatement) {
    TempContent content(std::map<std::string, std::string>{{"Meshes/Marked.obj", "\xEF\xBB\xBF" + kTriangle + "f 1 2 3\n"}});
    std::string error;
    auto mesh = AssetStore::Load<Mesh>("Meshes/Marked.obj", &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->vertexCount(), 3) << "the first vertex, behind the mark, is read";
}

TEST_F(MeshAssetTest, HugeAndBinaryInputFailsOrLoadsWithoutHanging) {
    // A fixed seed makes the noise the same in every run.
    std::mt19937 random(7);
    std::string noise(1 << 20, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string manyCorners = kTriangle + "f";
    // The indices cycle through 1, 2, 3 and all exist, so the count is the only thing wrong: 256
    // corners, one over the limit. The text also ends without a newline, and the last line must
    // still be read.
    for (int i = 0; i < 256; ++i) manyCorners += " " + std::to_string(1 + i % 3);
    // A line a megabyte long: nothing but its length is odd about it.
    std::string longLine = "v 0 0 0" + std::string(1 << 20, ' ') + "\n" + kTriangle + "f 2 3 4\n";
    std::string grid;
    constexpr int kCells = 200;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) grid += "v " + std::to_string(x) + " 0 " + std::to_string(z) + "\n";
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            // OBJ indices start at 1 and a row holds kCells + 1 = 201 vertices. Cell x = 2, z = 1
            // gives a = 204 and the face 204 405 406 205: the corner, the one a row further, its
            // neighbour in x, and back to the first row.
            const int a = z * (kCells + 1) + x + 1;
            grid += "f " + std::to_string(a) + " " + std::to_string(a + kCells + 1) + " " + std::to_string(a + kCells + 2) +
                    " " + std::to_string(a + 1) + "\n";
        }
    TempContent content({{"Meshes/Noise.obj", noise},
                         {"Meshes/ManyCorners.obj", manyCorners},
                         {"Meshes/LongLine.obj", longLine},
                         {"Meshes/Grid.obj", grid}});
    std::string error;
    EXPECT_FALSE(AssetStore::Load<Mesh>("Meshes/Noise.obj", &error));
    // Only the start of the message is compared, since the noise decides which line fails and why.
    EXPECT_TRUE(error.starts_with("Meshes/Noise.obj: line ")) << error;
    EXPECT_FALSE(AssetStore::Load<Mesh>("Meshes/ManyCorners.obj", &error));
    EXPECT_EQ(error, "Meshes/ManyCorners.obj: line 4: a face has at most 255 corners");
    auto longOne = AssetStore::Load<Mesh>("Meshes/LongLine.obj", &error);
    ASSERT_TRUE(longOne) << error;
    // The file has four vertices, but the face uses only 2, 3 and 4. A vertex no face refers to
    // does not get into the mesh.
    EXPECT_EQ(longOne->vertexCount(), 3);
    auto big = AssetStore::Load<Mesh>("Meshes/Grid.obj", &error);
    ASSERT_TRUE(big) << error;
    // Neighbouring cells share their corners: 201 * 201 = 40401 vertices, not four for each of the
    // 40000 cells.
    EXPECT_EQ(big->vertexCount(), (kCells + 1) * (kCells + 1));
    EXPECT_EQ(big->triangles().size(), static_cast<std::size_t>(kCells * kCells * 6));
    // The file's x runs from 0 to 200 and is mirrored, so the centre is at x = -100, while z keeps
    // its sign.
    ExpectBounds(big->bounds(), {-kCells / 2.0f, 0, kCells / 2.0f}, {kCells, 0, kCells});
}

struct PrimitiveCase {
    // Used twice: as the test's suffix and as the last part of the built-in key, so it must match
    // the registered name exactly.
    const char* name;
    MeshData (*make)();
    int vertices;
    // Triangles, not indices; the test multiplies by 3.
    int triangles;
    glm::vec3 size;
    // The reference point behind the surface at p, as ExpectOutwardSurface wants it.
    glm::vec3 (*inside)(glm::vec3 p);
};

class PrimitiveTest : public RenderTest, public ::testing::WithParamInterface<PrimitiveCase> {};

TEST_P(PrimitiveTest, CountsBoundsAndOutwardNormals) {
    const PrimitiveCase& c = GetParam();
    const MeshData d = c.make();
    EXPECT_EQ(d.Validate(), "");
    EXPECT_EQ(static_cast<int>(d.vertices.size()), c.vertices);
    ASSERT_EQ(d.submeshes.size(), 1u);
    EXPECT_EQ(static_cast<int>(d.submeshes[0].size()), c.triangles * 3);
    ExpectBounds(d.bounds, {0, 0, 0}, c.size);
    // The bounds the generator stored and those worked out afresh from its vertices must agree, so
    // neither can drift from the shape.
    ExpectBounds(d.ComputeBounds(), {0, 0, 0}, c.size);
    ExpectOutwardSurface(d, c.inside);
    ASSERT_EQ(d.uv[0].size(), d.vertices.size());
    for (const glm::vec2& uv : d.uv[0]) {
        EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << uv.x << ", " << uv.y;
    }
    // Smooth where the generator says so: the normals it gives agree with the triangles'.
    const auto computed = d.ComputeNormals();
    // The given normals are already known to be unit vectors. Against a computed unit normal, 0.7
    // allows an angle of about 45 degrees, enough for coarse facets but not for a normal taken
    // from an adjoining face at a right angle.
    for (std::size_t i = 0; i < computed.size(); ++i)
        ASSERT_GT(glm::dot(computed[i], d.normals[i]), 0.7f) << "vertex " << i;

    // The same mesh by its built-in key, shared, and kept when unused assets are dropped.
    const std::string key = std::string("builtin:Mesh/") + c.name;
    std::string error;
    auto mesh = AssetStore::Load<Mesh>(key, &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->key(), key);
    EXPECT_EQ(mesh->name(), c.name);
    EXPECT_EQ(mesh->vertexCount(), c.vertices);
    // Only the address is kept, to be compared and never dereferenced. With the shared pointer
    // reset, this test no longer keeps the mesh alive during the unload.
    const Mesh* first = mesh.get();
    mesh.reset();
    auto unload = AssetStore::UnloadUnusedAssets();
    Frames(2);
    ASSERT_TRUE(unload->isDone());
    EXPECT_EQ(AssetStore::Load<Mesh>(key).get(), first);
}

glm::vec3 Origin(glm::vec3) { return {0, 0, 0}; }
// The caps lie at y = -1 and 1, so the axis point stops just short of them. For a cap vertex (0.5,
// 1, 0) with normal (0, 1, 0) the dot product is 0.01; with an axis reaching up to 1 it would be 0
// and fail.
glm::vec3 CylinderAxis(glm::vec3 p) { return {0, std::clamp(p.y, -0.99f, 0.99f), 0}; }
// The capsule is 2 high and 1 wide, so its half spheres are centred at y = -0.5 and 0.5, and the
// axis ends just inside them. The pole at y = 1 gets a point 0.51 below it.
glm::vec3 CapsuleAxis(glm::vec3 p) { return {0, std::clamp(p.y, -0.49f, 0.49f), 0}; }
// A plane has no inside, so a point straight below each vertex makes the check ask for normals
// that point up.
glm::vec3 Below(glm::vec3 p) { return p - glm::vec3(0, 1, 0); }

// The box has 6 faces of 4 corners and 2 triangles. The plane's 11 * 11 vertices enclose 10 * 10
// cells of 2 triangles. The products are left written out so that each part of a shape can be
// matched to its term.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"Box", engine::MeshPrimitives::Box, 24, 12, {1, 1, 1}, Origin},
                      // Side with a doubled seam, then two capped fans.
                      PrimitiveCase{"Cylinder", engine::MeshPrimitives::Cylinder, 2 * 25 + 2 * 25, 48 + 2 * 24, {1, 2, 1},
                                    CylinderAxis},
                      // 16 rings of 25 between a pole row of 24 at each end; a fan at each pole,
                      // quads between.
                      PrimitiveCase{"Capsule", engine::MeshPrimitives::Capsule, 2 * 24 + 16 * 25, 2 * 24 + 15 * 48, {1, 2, 1},
                                    CapsuleAxis},
                      PrimitiveCase{"Plane", engine::MeshPrimitives::Plane, 11 * 11, 200, {10, 0, 10}, Below}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(MeshAssetTest, BuiltinKeysAreCheckedAndServeContentFieldsAndAsynchronousLoads) {
    TempContent content({{"Prefabs/Post.prefab",
                          R"({"name": "Post", "components": [{"type": "MeshFilter", "fields": {"mesh": "builtin:Mesh/Cylinder"}}]})"},
                         {"Prefabs/Typo.prefab",
                          R"({"name": "Typo", "components": [{"type": "MeshFilter", "fields": {"mesh": "builtin:Mesh/Cylindre"}}]})"}});
    std::string error;
    // A key that climbs out with ".." is refused as a key, whereas a well-formed but unknown name
    // gets as far as the lookup and has its own message.
    EXPECT_FALSE(AssetStore::Load<Mesh>("builtin:../Meshes/Crate.obj", &error));
    EXPECT_NE(error.find("refused asset key"), std::string::npos) << error;
    EXPECT_FALSE(AssetStore::Load<Mesh>("builtin:Mesh/Sphere", &error));
    EXPECT_EQ(error, "no built-in resource named \"Mesh/Sphere\"");
    EXPECT_TRUE(AssetStore::Exists("builtin:Mesh/Plane"));
    EXPECT_FALSE(AssetStore::Exists("builtin:Mesh/Sphere"));
    EXPECT_FALSE(AssetStore::Load<engine::Texture2D>("builtin:Mesh/Box", &error)) << "a mesh is not a texture";

    auto* post = engine::TemplateFormat::Instantiate(
        AssetStore::Load<engine::TemplateAsset>("Prefabs/Post.prefab")->node(), "Prefabs/Post.prefab", nullptr, false);
    ASSERT_TRUE(post);
    auto* filter = post->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh);
    // Compares pointers: the field and a direct load share one mesh.
    EXPECT_EQ(filter->sharedMesh, AssetStore::Load<Mesh>("builtin:Mesh/Cylinder"));
    // Writing the object back yields the key it came from, not the mesh's contents.
    EXPECT_EQ(engine::TemplateFormat::Write(*post)["components"][0]["fields"]["mesh"], "builtin:Mesh/Cylinder");
    // A mesh key that cannot be resolved fails the whole instantiation; no object with an empty
    // mesh comes back.
    EXPECT_FALSE(engine::TemplateFormat::Instantiate(
        AssetStore::Load<engine::TemplateAsset>("Prefabs/Typo.prefab")->node(), "Prefabs/Typo.prefab", nullptr, false));
    EXPECT_TRUE(Logged(engine::LogType::Error, "no built-in resource named \"Mesh/Cylindre\""));

    engine::AssetHandle box = AssetStore::LoadAsync<Mesh>("builtin:Mesh/Box");
    // A refused key does not fail inside the call either: it returns a handle, which reports the
    // failure a frame later like any other result.
    engine::AssetHandle refused = AssetStore::LoadAsync<Mesh>("builtin:Mesh/../../x");
    EXPECT_FALSE(box.isDone()) << "never inside the call";
    Frames(1);
    ASSERT_TRUE(box.isDone());
    EXPECT_EQ(box.status(), engine::AsyncStatus::Succeeded);
    EXPECT_EQ(box.result(), AssetStore::Load<Mesh>("builtin:Mesh/Box"));
    ASSERT_TRUE(refused.isDone());
    EXPECT_EQ(refused.status(), engine::AsyncStatus::Failed);
}

}  // namespace
