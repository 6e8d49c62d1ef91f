// A small fixture block built by the four building jobs and dumped against a checked-in file: plain
// and mirrored (lane x and single-object y rotation flip, props stay), curved and straight group
// children, a group of count 0 with its one child, a parent with its row, hole triggers with their
// anti-shadow, empty lane slots. Then combine mode (meshes registered, forced and stunt parts real)
// and a template lacking the component a step reads. Last, a block parked once the player left it
// and used again: it comes back as built whatever the run changed, and the store stays bounded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/jobs/JobQueue.h"
#include "core/utils/LaneAsset.h"
#include "core/utils/RegisterRunnerFrameworkComponents.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/loop/Loop.h"
#include "level/LevelDataAssets.h"
#include "level/building/Block_BuildLanes.h"
#include "level/building/Block_InstantiateLaneObjects.h"
#include "level/building/Block_InstantiateLevelTriggers.h"
#include "level/building/Block_InstantiateProps.h"
#include "level/combine/MeshCombinerBriv.h"
#include "level/streaming/LevelController_ActivateBlock.h"
#include "level/streaming/LevelController_InstantiateBlock.h"
#include "level/streaming/LevelController_LoadAndActivateBlock.h"
#include "level/building/LevelTrigger.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/world/CurveController.h"
#include "tests/level/blocks/BlockTestKit.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/support/AllocationCounterScope.h"

namespace {

using namespace blocktest;
using Brivo::RoadBlock;
using LOT = LaneObjectType;

// The caches filled in SetUp and the template made by Template() both use this site. They have to
// agree, because the template refers to its parts only by index within a site.
constexpr Site kSite = Site::MiniScene_MiniTown;
// Rooted at the source tree given at build time, so the dump file is found whatever directory the
// test is started from.
const std::filesystem::path kHere = std::filesystem::path(BRIVO_SOURCE_DIR) / "tests/level/building";

// A malformed literal makes parse throw, so a mistyped fixture fails its test at once instead of
// giving an empty template.
std::shared_ptr<engine::TemplateAsset> Prefab(const std::string& json) {
    return std::make_shared<engine::TemplateAsset>(nlohmann::json::parse(json));
}

// The position is pasted in as raw JSON, so it must be a whole array such as "[0, -0.1, 3]". The
// material is one that Building::SetUp registers, under the same name without the "builtin:"
// prefix.
std::string Mesh(const std::string& name, const std::string& pos) {
    return R"({"name": ")" + name + R"(", "transform": {"position": )" + pos +
           R"(}, "components": [{"type": "MeshFilter", "fields": {"mesh": "builtin:Mesh/Box"}},
              {"type": "MeshRenderer", "fields": {"materials": ["builtin:Material/BuildingTest"]}}]})";
}

// The entry in Renderers must match the name of the child made by Mesh. The stunt flag changes two
// fields together: LaneType becomes 8 and CannotOptimizeInstantiate becomes true, and the combine
// test expects such a part to remain an object.
std::string LanePart(const std::string& name, bool stunt) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "LaneAsset", "fields": {"LaneType": )" +
           (stunt ? "8" : "0") + R"(, "CannotOptimizeInstantiate": )" + (stunt ? "true" : "false") +
           R"(, "Renderers": ["Surface"]}}], "children": [)" + Mesh("Surface", "[0, -0.1, 3]") + "]}";
}

// The mesh name is used twice, for the child and for the Renderers entry that refers to it, so the
// two cannot drift apart.
std::string Terrain(const std::string& name, const std::string& mesh) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "LaneAsset", "fields": {"Renderers": [")" + mesh +
           R"("]}}], "children": [)" + Mesh(mesh, "[8, 0, 3]") + "]}";
}

// The component finds its parts by path from the root, so renaming Graphics, Colliders or Box
// means changing the fields too. The box centre lies off zero on x; with a centred box, a flipped
// and an unflipped centre would read the same in the dump.
std::string Obstacle(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "LaneObject", "fields": {
        "LaneObjectGraphics": "Graphics", "MyColliderHolder": "Colliders", "MyCollider": "Colliders/Box"}}],
      "children": [{"name": "Graphics"}, {"name": "Colliders", "children": [{"name": "Box", "components": [
        {"type": "BoxCollider", "fields": {"size": [2, 1, 1], "center": [0.5, 0.5, 0.5]}}]}]}]})";
}

// Two decimals keep float noise out of the compared text. Values that would round to zero are set
// to plain zero first, because -0.003 would otherwise print as "-0.00" and differ from "0.00" in a
// text comparison.
std::string F(float v) {
    if (std::fabs(v) < 0.005f) v = 0;
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}
std::string V(glm::vec3 v) { return "(" + F(v.x) + " " + F(v.y) + " " + F(v.z) + ")"; }

// Writes the object, then its children in sibling order, two spaces deeper for each level, so a
// changed order or parent shows up as well as a changed value. Inactive objects are walked too and
// marked [off].
void Dump(const engine::Transform& t, int depth, std::ostringstream& out) {
    const engine::SceneObject& o = *t.gameObject();
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name() << (o.activeSelf() ? "" : " [off]") << " at "
        << V(t.localPosition());
    // Rotation and scale are written only when they differ from none and from one by more than a
    // small tolerance. A missing "rot" in the expected file therefore means unrotated, not
    // unchecked.
    if (glm::length(t.localEulerAngles()) > 0.01f) out << " rot " << V(t.localEulerAngles());
    if (glm::length(t.localScale() - glm::vec3(1.0f)) > 0.001f) out << " scale " << V(t.localScale());
    if (const auto* box = o.GetComponent<engine::BoxCollider>())
        out << " box" << (box->isTrigger() ? " trigger" : "") << " size " << V(box->size()) << " center " << V(box->center());
    if (const auto* trigger = o.GetComponent<Brivo::LevelTrigger>()) out << " trigger " << Brivo::Enums::ToString(trigger->GlobalType);
    if (const auto* lane = o.GetComponent<Brivo::LaneObject>()) out << " lane object " << Brivo::Enums::ToString(lane->ObjectType);
    out << "\n";
    for (const engine::Transform* c : t.children()) Dump(*c, depth + 1, out);
}

class Building : public LevelFixture {
protected:
    // Fills the caches the building jobs draw from, so that the whole fixture is made of the small
    // templates above. The base SetUp comes first, as the lines after it write into the registry.
    // Component types and the test material are registered before any template that names them is
    // built.
    void SetUp() override {
        LevelFixture::SetUp();
        Varnel::RegisterRunnerFrameworkComponents();
        engine::AssetStore::RegisterBuiltin("Material/BuildingTest", [] {
            return std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Track"));
        });
        Brivo::RegisterLevelDataAssets();
        auto siteTemplate = std::make_shared<Brivo::SiteTemplate>();
        // Parts 0 and 2 trade places when mirrored and part 1 maps to itself. Parts 3 (Deck) and 4
        // (Stunt) lie past the end of this list, so the mirrored dump also covers indexes without
        // an entry.
        siteTemplate->LanePartMirrorOverrideIndexes = {2, 1, 0};
        // Offsets elsewhere are chosen to fit this width: x 2.5 in the curved row and in the
        // moved-obstacle case is exactly one lane.
        registry->GeneralConfigs->LaneWidth = 2.5f;
        registry->SiteTemplates[static_cast<std::size_t>(kSite)] = siteTemplate;
        // The number passed here is the one the lane pieces in Template() use, so 0 to 2 are the
        // roads, 3 the deck and 4 the stunt part. Changing the order here changes what the fixture
        // block is made of.
        for (int i = 0; i < 3; ++i) registry->AddLanePartCached(kSite, i, Prefab(LanePart("Road" + std::to_string(i), false)));
        registry->AddLanePartCached(kSite, 3, Prefab(LanePart("Deck", false)));
        registry->AddLanePartCached(kSite, 4, Prefab(LanePart("Stunt", true)));
        registry->AddSiteTerrainCached(kSite, 0, Prefab(Terrain("Verge", "Grass")));
        registry->AddSiteTerrainCached(kSite, 1, Prefab(Terrain("Houses", "House")));
        registry->AddPropCached(kSite, LOT::Prop_AntiShadow, Prefab(R"({"name": "AntiShadow"})"));
        registry->AddPropCached(kSite, kTree, Prefab(R"({"name": "Tree", "components": [{"type": "Prop", "fields": {"Shadow": "Shadow"}},
              {"type": "MeshFilter", "fields": {"mesh": "builtin:Mesh/Box"}},
              {"type": "MeshRenderer", "fields": {"materials": ["builtin:Material/BuildingTest"]}}],
            "children": [{"name": "Shadow", "children": [)" + Mesh("Plate", "[0, 0.02, 0]") + "]}]}"));
        Brivo::ResLoad::AddLaneObjectCached(kSite, LOT::Obstacle_H1, false, 0, Prefab(Obstacle("Barrier")));
        Brivo::ResLoad::AddLaneObjectCached(kSite, LOT::Obstacle_H2, false, 0, Prefab(Obstacle("Wall")));
        // This template has no LaneObject component on purpose. Only the test for skipped records
        // uses Obstacle_H3; the common template leaves it out, so the other tests do not log its
        // errors.
        Brivo::ResLoad::AddLaneObjectCached(kSite, LOT::Obstacle_H3, false, 0, Prefab(R"({"name": "NoBehaviour"})"));
        curves = engine::SceneObject::Create("Curves")->AddComponent<Brivo::CurveController>();
        Brivo::CurveController::SetInstance(curves);
        // Entry 0 stays as constructed; entry 1 carries LeftOneLane, the curve the curved row in
        // Template() asks for.
        curves->GroupCurves2.resize(2);
        curves->GroupCurves2[1] = {Brivo::GroupCurve::LeftOneLane, 2.0f, engine::AnimationCurve::Linear(0, 0, 4, 1)};
        // The counter is static, so without this reset it would carry on from whatever test ran
        // earlier in the same process.
        Brivo::RoadBlock::LaneObjectCounter = 0;
    }
    // The instance is held statically. It is cleared before the base teardown, so that no later
    // test starts with this test's controller.
    void TearDown() override {
        Brivo::CurveController::SetInstance(nullptr);
        LevelFixture::TearDown();
    }

    // SetUp caches the tree under this type and Template() asks for it by the same one.
    static constexpr LOT kTree = LOT::S01_MT_Prop_01;

    // Each call makes a new template, so a test may change its own copy freely. Tests address the
    // lane objects by position: 0 left, 1 custom, 2 row, 3 curved, 4 none, 5 parent, 6 coin.
    // Inserting or moving a record means correcting those numbers, here and in PoolableTemplate().
    std::shared_ptr<BlockGroupSO::BlockTemplate> Template() {
        using BG = BlockGroupSO;
        auto t = std::make_shared<BG::BlockTemplate>();
        t->Site = kSite;
        t->BlockIdentifier = static_cast<Brivo::BlockIdentifier>(1);
        t->BlockLength = 3;
        // Three pieces, as many as BlockLength, with three slots each. The first number of a slot
        // is the part index from SetUp, and 128 marks an empty slot. So piece 1 is deck, nothing,
        // road 2, and piece 2 ends in the stunt part.
        t->LanePieces = {BG::LanePiece{{{0, 0}, {1, 0}, {2, 0}}}, BG::LanePiece{{{3, 1}, {128, 0}, {2, 0}}},
                         BG::LanePiece{{{0, 0}, {1, 0}, {4, 0}}}};
        // One entry per piece: the verge, nothing (128 again), then the houses.
        t->TerrainAssetIndexes = {0, 128, 1};
        BG::Prop tree;
        tree.PropType = kTree;
        tree.LocalPosition = {6, 0, 3};
        tree.LocalRotation = {0, 30, 0};
        tree.LocalScale = {2, 2, 2};
        t->Props = {tree};
        BG::LaneObject left;
        left.ObjectType = LOT::Obstacle_H1;
        left.Lane = -1;
        left.Position.z = 4;
        BG::LaneObject custom;
        custom.ObjectType = LOT::Obstacle_H2;
        custom.CustomPosition = true;
        custom.Position = {1.5f, 0, 8};
        // Different angles on two axes let the dump tell a flip of y from a flip of z; the
        // negative x scale shows what mirroring does to an object that is already flipped.
        custom.Rotation = {0, 20, 5};
        custom.Scale = {-1, 1, 1};
        BG::LaneObject row;
        row.GroupType = Brivo::LaneObjectGroupType::Group;
        row.ChildObjectType = LOT::Obstacle_H1;
        row.ChildObjectCount = 3;
        row.ChildrenZBounds = 2;
        row.Lane = 1;
        row.Position.z = 10;
        // Copied once the row is complete, so it keeps the child type, the count of 3, the bounds
        // and the lane, and only the lines below differ. A field set on the row after this point
        // would not reach the copy.
        BG::LaneObject curved = row;
        curved.GroupCurve = Brivo::GroupCurve::LeftOneLane;
        curved.CustomPosition = true;
        curved.Position = {2.5f, 0, 12};
        curved.Rotation = {0, 15, 0};
        BG::LaneObject none = row;
        // Copied from the row like the curved one, so it still names a child type and bounds; only
        // the count is zero.
        none.ChildObjectCount = 0;
        none.Position.z = 14;
        BG::LaneObject parent;
        parent.GroupType = Brivo::LaneObjectGroupType::GroupWithParent;
        parent.ObjectType = LOT::Obstacle_H2;
        parent.ChildObjectType = LOT::Obstacle_H1;
        parent.ChildObjectCount = 2;
        parent.ParentZBounds = 1;
        parent.ChildrenZBounds = 1;
        parent.Position.z = 16;
        BG::LaneObject coin;
        coin.ObjectType = LOT::Collectable_Coin;
        // The coin has to stay last. The dump test expects just the last record to be without an
        // object, and the test of the committed lay removes the coin with pop_back.
        t->LaneObjects = {left, custom, row, curved, none, parent, coin};
        t->LevelTriggers = {BG::LaneTrigger{{1.5f, 0, 9}, {2.5f, 1, 3}}};
        return t;
    }

    // Makes a block by hand and runs its building jobs to the end. The holders, the mirroring
    // factor and the promise must be in place before the jobs run, since these build into the
    // block they find through the promise. Activation is not part of this; tests that need it call
    // Activate afterwards.
    RoadBlock* Build(const std::shared_ptr<BlockGroupSO::BlockTemplate>& t, bool mirrored, const std::string& name) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        RoadBlock* b = o->AddComponent<RoadBlock>();
        b->LaneHolder = BlockTransform(o, "Lanes");
        b->TerrainHolder = BlockTransform(o, "Terrain");
        b->PropsHolder = BlockTransform(o, "Props");
        b->LaneObjectsHolder = BlockTransform(o, "LaneObjects");
        b->LevelTriggersHolder = BlockTransform(o, "LevelTriggers");
        // This factor is how a test chooses mirroring: -1 turns a position at x 1.5 into x -1.5,
        // while 1 leaves it.
        b->LaneObjectPosMult = mirrored ? -1.0f : 1.0f;
        auto promise = std::make_shared<Brivo::BlockPromise>(t, std::uint8_t{1});
        promise->roadBlock = b;
        b->SetData(promise);
        // The name is set again after SetData, so the block carries the test's name whatever
        // SetData did to it. The skipped-record test counts log lines by that name.
        o->setName(name);
        Varnel::JobQueue jobs;
        // This fills only the local queue; the loop below does the work. The limit of 200 frames
        // turns a job that never ends into a failed expectation instead of a hanging test.
        RoadBlock::SetupWithTemplate(jobs, 0, false, promise, false, Site::None);
        for (int frame = 0; frame < 200 && !jobs.AllDone(); ++frame) jobs.Update(1.0f);
        EXPECT_TRUE(jobs.AllDone());
        return b;
    }
    static engine::Transform* BlockTransform(engine::SceneObject* block, const std::string& name) {
        engine::SceneObject* h = engine::SceneObject::Create(name);
        h->transform()->SetParent(block->transform(), false);
        return h->transform();
    }
    // Sets or clears both batching bits together. The other bits of the flags are kept, so the
    // call can be combined with flags a test sets itself.
    void Batching(bool on) {
        auto flags = static_cast<std::int32_t>(Brivo::BOOLEANFLAGS::ObjectBatchingEnabled) |
                     static_cast<std::int32_t>(Brivo::BOOLEANFLAGS::ObjectBatchingCombine);
        auto& configFlags = registry->GeneralConfigs->BooleanFlags;
        configFlags = on ? (configFlags | flags) : (configFlags & ~flags);
    }

    Brivo::CurveController* curves = nullptr;
};

TEST_F(Building, FixtureBlockBuildsAsTheExpectedDump) {
    const auto t = Template();
    // One stream takes both builds, so the expected file holds the plain block followed by the
    // mirrored one. Swapping the two would change the file.
    std::ostringstream out;
    for (bool mirrored : {false, true}) {
        RoadBlock* b = Build(t, mirrored, mirrored ? "Mirrored" : "Plain");
        Dump(*b->transform(), 0, out);
        // The collectable is left for the collectables job; every other record has its object.
        for (std::size_t i = 0; i + 1 < t->LaneObjects.size(); ++i) EXPECT_TRUE(b->MyLaneObjects[i].Get()) << "record " << i;
        EXPECT_FALSE(b->MyLaneObjects.back().Get());
        ASSERT_TRUE(b->stuntAreas);
        EXPECT_EQ(b->stuntAreas->size(), 1u);
        // Stops the test here if the parent is missing, as the next line goes through the pointer.
        // The dump made so far is printed to show what was built instead.
        ASSERT_TRUE(b->MyLaneObjects[5].Get()) << out.str();
        EXPECT_EQ(b->MyLaneObjects[5]->MyChildObjects.size(), 2u);
    }
    const std::filesystem::path expectedFile = kHere / "FixtureBlock.dump";
    std::ifstream in(expectedFile);
    std::stringstream expected;
    expected << in.rdbuf();
    // The expected text has already been read at this point, so a refreshing run still compares
    // with the old content and fails if anything changed. The run after it passes. A missing file
    // reads as empty text and fails the same way.
    if (std::getenv("BRIVO_WRITE_DUMP")) std::ofstream(expectedFile) << out.str();
    EXPECT_EQ(out.str(), expected.str()) << "written to compare: set BRIVO_WRITE_DUMP=1 to refresh " << expectedFile;
}

TEST_F(Building, CombineModeRegistersMeshesAndKeepsForcedAndStuntPartsAsObjects) {
    Batching(true);
    // The build uses this count up: one forced piece takes it from 1 to 0, which the expectation
    // after the build checks. Piece 0 is then made of real objects although batching is on.
    level->forceInstantiateLanePieces = 1;
    RoadBlock* b = Build(Template(), false, "Combined");
    EXPECT_EQ(level->forceInstantiateLanePieces, 0);
    ASSERT_TRUE(b->meshCombineGroupList);
    std::size_t registered = 0;
    for (const auto& group : b->meshCombineGroupList->listGroups) registered += group.ListSceneObjectDatas.size();
    // Piece 0 is forced; pieces 1 and 2 register 2 + 2 parts (one empty slot, one stunt part),
    // terrain piece 2 (piece 0 forced, piece 1 empty) and the tree with its shadow.
    EXPECT_EQ(registered, 4u + 1u + 2u);
    std::ostringstream lanes;
    Dump(*b->LaneHolder, 0, lanes);
    EXPECT_NE(lanes.str().find("Stunt"), std::string::npos) << lanes.str();
    // A registered part leaves no object behind. The tree went to the combiner whole, shadow
    // included, so its holder is empty, while the terrain holder keeps just the verge of the
    // forced piece.
    EXPECT_EQ(b->PropsHolder->childCount(), 0u);
    EXPECT_EQ(b->TerrainHolder->childCount(), 1u);
}

TEST_F(Building, ALaneObjectTemplateWithoutItsComponentIsReportedAndSkipped) {
    auto t = Template();
    BlockGroupSO::LaneObject bare;
    bare.ObjectType = LOT::Obstacle_H3;
    BlockGroupSO::LaneObject bareRow;
    bareRow.GroupType = Brivo::LaneObjectGroupType::Group;
    bareRow.ChildObjectType = LOT::Obstacle_H3;
    bareRow.ChildObjectCount = 2;
    // Replaces the common records with two that share the bare template, once as a single object
    // and once as children of a row, so both ways of making an object meet the missing component.
    t->LaneObjects = {bare, bareRow};
    t->LevelTriggers.clear();
    // Made before the build, because the messages to be counted are written while the jobs run.
    testing_support::LogCapture errors;
    RoadBlock* b = Build(t, false, "Bare");
    EXPECT_FALSE(b->MyLaneObjects[0].Get());
    // The row's own object is still made, and its list of children keeps a slot for a child that
    // could not be made. The slot is empty, so code that walks the children has to check each one.
    ASSERT_TRUE(b->MyLaneObjects[1].Get());
    EXPECT_TRUE(b->MyLaneObjects[1]->MyChildObjects[0].Get() == nullptr);
    // The record, then each of the row's two children, named with their block.
    EXPECT_EQ(errors.Count("skipped"), 3) << errors.All();
    EXPECT_EQ(errors.Count("Bare"), 3) << errors.All();
}

// The activation waits for the block's combine; whether the combine goes through or is dropped
// (its combiner gone mid-way), the block ends Active and nothing waits for ever.
class Activation : public Building {
protected:
    // Batching is on before a test calls Build, so parts are registered for combining from the
    // start. The combiner sits on an object of its own, which lets a test destroy it without
    // touching the block or the level.
    void SetUp() override {
        Building::SetUp();
        Batching(true);
        Brivo::MeshCombiner::SetHandBackInFrame(true);
        combinerObject = engine::SceneObject::Create("Combiner");
        level->MyMeshCombiner = combinerObject->AddComponent<Brivo::MeshCombinerBriv>();
    }
    void TearDown() override {
        // The switch is static and would otherwise stay on for tests that run later in the
        // process.
        Brivo::MeshCombiner::SetHandBackInFrame(false);
        Building::TearDown();
    }
    // Frames of the activation job until it is done; the combiner steps in the same frames.
    int Activate(RoadBlock& b, const std::function<void(int)>& eachFrame = {}) {
        // The activation job takes the promise from the block, so SetData must have run first, as
        // Build and Again both do.
        Varnel::JobQueue jobs;
        jobs.AddToQueue(std::make_shared<Brivo::JobQueueJobs::LevelController_ActivateBlock>(b.MyBlockPromise,
                                                                                          Brivo::MovementDirection::Forward),
                        false);
        int frame = 0;
        for (; frame < 300 && !jobs.AllDone(); ++frame) {
            // The hook runs before the frame's work, so what it does in frame n is already seen by
            // the engine loop and the job of that same frame.
            if (eachFrame) eachFrame(frame);
            engine::Loop::RunFrame();
            jobs.Update(1.0f);
        }
        // The result is the number of frames used: a job that finishes in the first frame gives 1.
        // A result of 300 means the limit was reached, so callers test for less than 300.
        return frame;
    }
    // Set to null by the test that destroys it, so the hook cannot destroy it a second time.
    engine::SceneObject* combinerObject = nullptr;
};

TEST_F(Activation, ACombinedBlockKeepsItsCombinedMeshesAndActivates) {
    RoadBlock* b = Build(Template(), false, "Combined");
    EXPECT_LT(Activate(*b), 300);
    EXPECT_EQ(b->MyStatus, Brivo::ObjectStatus::Active);
    EXPECT_TRUE(b->Combined);
    EXPECT_FALSE(b->CombineOngoing);
    ASSERT_TRUE(b->ExtraResources);
    EXPECT_FALSE(b->ExtraResources->empty());
}

TEST_F(Activation, ADroppedCombineLeavesTheBlockUncombinedAndActive) {
    RoadBlock* b = Build(Template(), false, "Dropped");
    testing_support::LogCapture errors;
    EXPECT_LT(Activate(*b, [&](int frame) {
                  // Frame 0 has passed by now, so the activation has had one update before the
                  // combiner disappears under it.
                  if (frame == 1 && combinerObject) {
                      engine::SceneObject::DestroyImmediate(combinerObject);
                      combinerObject = nullptr;
                  }
              }),
              300);
    EXPECT_EQ(b->MyStatus, Brivo::ObjectStatus::Active);
    EXPECT_FALSE(b->CombineOngoing);
    // Passes both when the block has no list of extra resources and when the list is empty; what
    // counts is that no half-made combined mesh is kept.
    EXPECT_FALSE(b->ExtraResources && !b->ExtraResources->empty());
    EXPECT_EQ(errors.Count("stays uncombined"), 1) << errors.All();
}

}  // namespace

// What a player sees of a block: every object with its place and switches, the collider and
// renderer switches included.
void Look(const engine::Transform& t, int depth, std::ostringstream& out) {
    // Unlike Dump, this writes rotation and scale for every object and adds the enabled switches
    // of boxes and renderers. It is compared with text from the same run, not with a file, so its
    // length does not matter.
    const engine::SceneObject& o = *t.gameObject();
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name() << (o.activeSelf() ? "" : " [off]") << " at "
        << V(t.localPosition()) << " rot " << V(t.localEulerAngles()) << " scale " << V(t.localScale());
    if (const auto* box = o.GetComponent<engine::BoxCollider>())
        out << " box " << V(box->size()) << (box->enabled() ? "" : " [box off]");
    if (const auto* renderer = o.GetComponent<engine::MeshRenderer>()) out << (renderer->enabled() ? " drawn" : " [not drawn]");
    out << "\n";
    for (const engine::Transform* c : t.children()) Look(*c, depth + 1, out);
}

// Starts at the block's children. The block's own name, place and active switch are left out
// because they rightly differ from one lay to the next; a test that cares about them checks them
// separately.
std::string LookOf(const RoadBlock& b) {
    std::ostringstream out;
    for (const engine::Transform* c : b.transform()->children()) Look(*c, 0, out);
    return out.str();
}

// A block the player has left is parked and used again for the next block of its template and
// mirroring: whatever the run changed on it, it comes back as it was first built and combined.
class Reuse : public Activation {
protected:
    // The fixture block without its curved row, whose children follow the speed.
    std::shared_ptr<BlockGroupSO::BlockTemplate> PoolableTemplate() {
        auto t = Template();
        // Everything after the curved row moves down by one. In the tests built on this template
        // record 2 is still the row, but 3 is the empty group, 4 the parent with its row and 5 the
        // coin.
        t->LaneObjects.erase(t->LaneObjects.begin() + 3);
        return t;
    }
    // As the road does once the player is past the block.
    bool Park(RoadBlock& b) {
        // Collectables go back before the block is stored, and the block is switched off and taken
        // out of its parent, so nothing of it stays in the running level. If the store refuses,
        // the block still exists and the caller has to dispose of it.
        b.ReturnCollectablesToPool(false);
        b.gameObject()->SetActive(false);
        b.transform()->SetParent(nullptr, false);
        return level->ParkedBlocks.Park(b);
    }
    // As the next block of the template is made: taken from the store, bound, built and activated.
    RoadBlock* Again(const std::shared_ptr<BlockGroupSO::BlockTemplate>& t, bool mirrored) {
        // Gives null if nothing with this template and this mirroring is parked. A block that is
        // taken has left the store, so the tests destroy it themselves.
        RoadBlock* b = level->ParkedBlocks.Take(*t, mirrored);
        if (!b) return nullptr;
        // Set before SetData and the building jobs so that they treat the block as already built.
        // The lay clears it again, which the reuse test checks at the end.
        b->Reused = true;
        b->gameObject()->SetActive(true);
        auto promise = std::make_shared<Brivo::BlockPromise>(t, std::uint8_t{1});
        promise->roadBlock = b;
        b->SetData(promise);
        Varnel::JobQueue jobs;
        RoadBlock::SetupWithTemplate(jobs, 0, false, promise, false, Site::None);
        for (int frame = 0; frame < 200 && !jobs.AllDone(); ++frame) jobs.Update(1.0f);
        EXPECT_TRUE(jobs.AllDone());
        EXPECT_LT(Activate(*b), 300);
        return b;
    }
    // The record is the position in PoolableTemplate(), not in Template(). The result is null once
    // the object has been destroyed.
    static Brivo::LaneObject* Object(RoadBlock& b, std::size_t record) { return b.MyLaneObjects[record].Get(); }
    static Brivo::LaneObject* Child(RoadBlock& b, std::size_t record, std::size_t k) {
        return b.MyLaneObjects[record]->MyChildObjects[k].Get();
    }
};

TEST_F(Reuse, AParkedBlockComesBackAsItWasBuilt) {
    struct Case {
        const char* what;
        std::function<void(RoadBlock&)> run;
    };
    const Case cases[] = {
        {"nothing changed", [](RoadBlock&) {}},
        {"an obstacle flown off and its flight ended",
         [](RoadBlock& b) {
             Object(b, 0)->FlyOff(false, false);
             // Five frames let the flight finish. The case after this one runs a single frame, so
             // that the obstacle is parked in mid-flight.
             for (int i = 0; i < 5; ++i) engine::Loop::RunFrame();
         }},
        {"an obstacle still flying", [](RoadBlock& b) { Object(b, 1)->FlyOff(false, false); engine::Loop::RunFrame(); }},
        {"obstacles cleared off the road",
         [](RoadBlock& b) {
             Object(b, 0)->gameObject()->SetActive(false);
             Child(b, 2, 1)->gameObject()->SetActive(false);
         }},
        {"colliders switched off", [](RoadBlock& b) { for (std::size_t k = 0; k < 3; ++k) Child(b, 2, k)->EnableColliders(false); }},
        {"an obstacle moved, turned and its holder squeezed",
         [](RoadBlock& b) {
             // Record 4 is the parent of a row here. It is moved one lane sideways and 3 back, so
             // position, rotation and the scale of an inner holder all have to be restored.
             engine::Transform* t = Object(b, 4)->transform();
             t->setLocalPosition(t->localPosition() + glm::vec3(2.5f, 0, -3));
             t->setLocalEulerAngles({0, 90, 0});
             Object(b, 4)->MyColliderHolder->setLocalScale({1, 1, 0.25f});
         }},
        {"a stunt lane's box and picture switched off",
         [](RoadBlock& b) {
             // The argument true takes in inactive objects as well, so no box or renderer below
             // the lanes keeps its switch.
             for (auto* box : b.LaneHolder->gameObject()->GetComponentsInChildren<engine::BoxCollider>(true)) box->setEnabled(false);
             for (auto* r : b.LaneHolder->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) r->setEnabled(false);
         }},
        {"an obstacle taken out of the block", [](RoadBlock& b) { Object(b, 0)->transform()->SetParent(nullptr, true); }},
        {"the lane objects reordered", [](RoadBlock& b) { b.LaneObjectsHolder->GetChild(0)->SetAsLastSibling(); }},
        {"turned with its junction and made the road ahead",
         [](RoadBlock& b) {
             // Turning and moving the block itself does not show in LookOf. What this case
             // compares is whatever the change of route did to the objects below it.
             b.transform()->setLocalEulerAngles({0, 90, 0});
             b.transform()->setLocalPosition({-12, 0, 40});
             b.AlternativeRoute = true;
             b.SetAsDefaultRoute();
         }},
    };
    struct Kind {
        const char* what;
        Brivo::Enums::BlockType type;
        bool transition;
        bool mirrored;
    };
    using BT = Brivo::Enums::BlockType;
    const Kind kinds[] = {
        {"plain", BT::Default, false, false},         {"mirrored", BT::Default, false, true},
        {"site entrance", BT::SiteEntrance, true, false}, {"ramp down", BT::LowLaneEntrance, true, false},
        {"ramp up", BT::HighLaneEntrance, true, false},  {"junction", BT::Junction_LeftAndRight, true, false},
    };
    // Every kind is run with every case, 6 times 10 blocks. Each run builds a new block, so a
    // change left over from one case cannot hide or cause a failure in the next.
    for (const Kind& kind : kinds) {
        auto t = PoolableTemplate();
        t->BlockType = kind.type;
        t->TransitionBlock = kind.transition;
        const bool mirrored = kind.mirrored;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + kind.what);
            RoadBlock* b = Build(t, mirrored, "Block");
            ASSERT_LT(Activate(*b), 300);
            // Taken after the activation, so the look to be restored includes the result of
            // combining and not just the bare build.
            const std::string built = LookOf(*b);
            c.run(*b);
            ASSERT_TRUE(Park(*b));
            // A request for the other mirroring must come back empty and must also leave the
            // parked block where it is, since the next line still has to find it.
            EXPECT_EQ(level->ParkedBlocks.Take(*t, !mirrored), nullptr) << "the other mirroring is built anew";
            RoadBlock* again = Again(t, mirrored);
            ASSERT_EQ(again, b) << "the parked block is used again";
            EXPECT_EQ(again->MyStatus, Brivo::ObjectStatus::Active);
            EXPECT_FALSE(again->Reused);
            // The text follows the order of the children, so an obstacle that was taken out must
            // be back under its holder and at its old position among its siblings, not just
            // present.
            EXPECT_EQ(LookOf(*again), built);
            ASSERT_TRUE(again->stuntAreas) << "the stunt lane keeps its tips and arrows";
            EXPECT_EQ(again->stuntAreas->size(), 1u);
            for (const auto& made : again->BuiltLaneObjects) {
                ASSERT_TRUE(made.object.Get());
                EXPECT_FALSE(made.object->IsFlyingOff());
                EXPECT_EQ(made.object->myRoadBlock.Get(), again);
            }
            engine::SceneObject::DestroyImmediate(again->gameObject());
        }
    }
}

TEST_F(Reuse, OnlyBlocksThatCanComeBackAsBuiltAreParked) {
    struct Case {
        const char* what;
        std::function<void(BlockGroupSO::BlockTemplate&)> shape;
        std::function<void(RoadBlock&)> run;
        bool parked;
    };
    const auto none = [](auto&) {};
    using BT = Brivo::Enums::BlockType;
    // The inner function captures by value because it outlives this call: it is stored in the
    // table and run later.
    const auto Kind = [](BT type, bool transition) {
        return [type, transition](BlockGroupSO::BlockTemplate& t) {
            t.BlockType = type;
            t.TransitionBlock = transition;
        };
    };
    const Case cases[] = {
        {"a plain block", none, none, true},
        {"a row whose curve follows the speed", [this](BlockGroupSO::BlockTemplate& t) { t.LaneObjects = Template()->LaneObjects; }, none,
         false},
        {"a starting block", Kind(BT::StartingBlock, false), none, true},
        {"a corridor", Kind(BT::Corridor, false), none, true},
        {"a plug", Kind(BT::Plug, false), none, true},
        {"a site entrance", Kind(BT::SiteEntrance, true), none, true},
        {"a ramp down to another site", Kind(BT::LowLaneEntrance, true), none, true},
        {"a ramp up to another site", Kind(BT::HighLaneEntrance, true), none, true},
        {"a junction to the right", Kind(BT::Junction_Right, true), none, true},
        {"a junction to the left", Kind(BT::Junction_Left, true), none, true},
        {"a junction both ways", Kind(BT::Junction_LeftAndRight, true), none, true},
        {"a teleport, whose portal the teleport strips", Kind(BT::TeleportTransition, true), none, false},
        {"a stunt area, whose trigger loads the scooter once", Kind(BT::Stunt, false), none, false},
        {"a checkpoint", Kind(BT::FreeRunCheckpoint, false), none, false},
        {"an ending block", Kind(BT::EndingBlock, false), none, false},
        {"a block a junction turn left behind", none, [](RoadBlock& b) { b.MyStatus = Brivo::ObjectStatus::ToBeDestoyed; }, true},
        {"a block still combining", none, [](RoadBlock& b) { b.CombineOngoing = true; }, false},
        {"a block that lost one of its obstacles",
         none, [](RoadBlock& b) { engine::SceneObject::DestroyImmediate(Object(b, 0)->gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = PoolableTemplate();
        // The shape is applied before the build, so the block is made from the changed template.
        // The run step comes after activation and changes the finished block. The store's answer
        // can depend on either.
        c.shape(*t);
        RoadBlock* b = Build(t, false, "Block");
        ASSERT_LT(Activate(*b), 300);
        c.run(*b);
        EXPECT_EQ(Park(*b), c.parked);
        // Checks that the answer of Park was true to what happened: a stored block can be taken
        // and a refused one cannot. Taking it also leaves the store empty for the next case.
        EXPECT_EQ(level->ParkedBlocks.Take(*t, false) == b, c.parked);
        engine::SceneObject::DestroyImmediate(b->gameObject());
    }
}

// Parking a block and laying it again, with the replay of its building jobs over what it built
// (lanes, props, lane objects and group children set up as new), takes no heap once the block has
// been round once: the store, the block's lists and its names reuse their storage.
TEST_F(Reuse, ParkingAndLayingAgainTakeNoHeapOnceWarm) {
    using BT = Brivo::Enums::BlockType;
    struct Case {
        const char* what;
        BT type;
        bool transition;
        bool mirrored;
    };
    const Case cases[] = {
        {"a plain block", BT::Default, false, false},
        {"a mirrored block", BT::Default, false, true},
        {"a starting block", BT::StartingBlock, false, false},
        {"a site entrance", BT::SiteEntrance, true, false},
        {"a ramp to another site", BT::LowLaneEntrance, true, false},
        {"a junction", BT::Junction_LeftAndRight, true, false},
    };
    using namespace Brivo::JobQueueJobs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = PoolableTemplate();
        t->BlockType = c.type;
        t->TransitionBlock = c.transition;
        RoadBlock* b = Build(t, c.mirrored, "Block");
        ASSERT_LT(Activate(*b), 300);
        const std::string built = LookOf(*b);
        // Round 0 may allocate while lists grow to their size. Rounds 1 and 2 must find that
        // storage still there, which is why the count is compared only from the second round on.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // The jobs are made as the road makes them for any block, new or parked.
            auto promise = std::make_shared<Brivo::BlockPromise>(t, std::uint8_t{1});
            // Made before counting starts, so that only their work is measured and not their
            // creation. The promise has no block yet; it gets one inside the counted part, before
            // any job is updated.
            Block_BuildLanes lanes(promise, false);
            Block_InstantiateProps props(promise, false);
            Block_InstantiateLaneObjects laneObjects(promise, false);
            Block_InstantiateLevelTriggers triggers(promise, Site::None);
            Varnel::JobQueue jobs;
            RoadBlock* again = nullptr;
            long allocations = 0;
            {
                // Counting covers just this scope. The braces end it before the assertions and the
                // comparison of looks, whose strings would be counted otherwise.
                allocation_counter::CountedAllocations counted;
                b->ReturnCollectablesToPool(false);
                b->gameObject()->SetActive(false);
                b->transform()->SetParent(nullptr, false);
                const bool parked = level->ParkedBlocks.Park(*b);
                again = parked ? level->ParkedBlocks.Take(*t, c.mirrored) : nullptr;
                if (again) {
                    again->Reused = true;
                    again->gameObject()->SetActive(true);
                    promise->roadBlock = again;
                    again->SetData(promise);
                    // The jobs are updated by hand, once each, and the queue is never run.
                    // Replaying a parked block must therefore be finished in a single update per
                    // job, or the comparison of looks below fails.
                    lanes.Update(jobs);
                    props.Update(jobs);
                    laneObjects.Update(jobs);
                    triggers.Update(jobs);
                }
                allocations = counted.Count();
            }
            ASSERT_EQ(again, b) << "the parked block is laid again";
            if (round > 0) {
                EXPECT_EQ(allocations, 0);
            }
            // The activation runs outside the count, and it brings the block back to its active
            // state before the next round parks it.
            ASSERT_LT(Activate(*again), 300);
            EXPECT_EQ(LookOf(*again), built);
        }
        engine::SceneObject::DestroyImmediate(b->gameObject());
    }
}

// The whole lay of a parked block as the road commits it: the promise placed, the instantiation,
// building, collectables and activation jobs made and queued, and the queue run until it is empty.
// Once the block has been round, none of it takes the heap, and the block comes back as built,
// named as a new one, in its place and active.
TEST_F(Reuse, CommittingAndLayingAParkedBlockTakeNoHeapOnceWarm) {
    using namespace Brivo::JobQueueJobs;
    auto& configFlags = registry->GeneralConfigs->BooleanFlags;
    // The stored block is a plain one, and the store does not hand it out for a mirrored lay. With
    // mirroring disabled, the promise made below can ask for nothing else.
    configFlags |= static_cast<std::int32_t>(Brivo::BOOLEANFLAGS::DisableMirroredBlocks);
    engine::SceneObject* world = engine::SceneObject::Create("World");
    // The laid block is expected to end up below this object, which is checked after each round.
    level->Level = world->transform();
    engine::SceneObject* emptyBlock = engine::SceneObject::Create("EmptyBlock");
    emptyBlock->AddComponent<RoadBlock>();
    level->BlockObjectTemplate = emptyBlock->transform();
    auto t = PoolableTemplate();
    // Coins come from the level's pools, which this fixture has none of.
    t->LaneObjects.pop_back();
    // An authored identifier: its name is longer than a string keeps in place.
    t->BlockIdentifier = Brivo::BlockIdentifier::MINITO_000_A_Oth;
    RoadBlock* b = Build(t, false, "Block");
    ASSERT_LT(Activate(*b), 300);
    const std::string built = LookOf(*b);
    // The capture copies every line the lay writes: that would be counted with the lay.
    log.Stop();
    // Made once for all rounds, so the queue's own storage grows in round 0 and is reused
    // afterwards. A queue made inside the loop would allocate anew each time.
    Varnel::JobQueue jobs;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The position and the counter are read before the lay, as both move on with it. If the
        // counter stands at 4, the laid block's name must end in "_5".
        const float z = level->zPosForNextBlock;
        const std::int32_t number = level->ActivatedBlocksCounter + 1;
        std::shared_ptr<Brivo::BlockPromise> promise;
        long allocations = 0;
        {
            allocation_counter::CountedAllocations counted;
            ASSERT_TRUE(Park(*b));
            // Here the promise and the jobs are created inside the count, unlike in the test
            // before. Make and MakeJob must therefore get along without new heap memory from the
            // second round on.
            promise = Brivo::BlockPromise::Make(t);
            LevelController_ActivateBlock::PositionBlock(*promise, Brivo::MovementDirection::Forward);
            jobs.AddToQueue(Varnel::MakeJob<LevelController_InstantiateBlock>(promise, false), false);
            LevelController_LoadAndActivateBlock::Update(jobs, 0, false, promise, false, Site::None, Brivo::MovementDirection::Forward);
            // Only the queue runs here, not the engine loop in which the combiner steps. The lay
            // can finish because the block brings its combined meshes with it and has no combine
            // to wait for.
            for (int frame = 0; frame < 100 && !jobs.AllDone(); ++frame) jobs.Update(1.0f);
            allocations = counted.Count();
        }
        ASSERT_TRUE(jobs.AllDone());
        ASSERT_EQ(promise->roadBlock.Get(), b) << "the parked block is laid again";
        if (round > 0) {
            EXPECT_EQ(allocations, 0);
        }
        EXPECT_EQ(b->MyStatus, Brivo::ObjectStatus::Active);
        EXPECT_EQ(b->transform()->parent(), world->transform());
        EXPECT_EQ(b->transform()->localPosition().z, z);
        EXPECT_EQ(b->gameObject()->name(), "Block_" + Brivo::Enums::ToString(t->BlockIdentifier) + "_" + std::to_string(number));
        EXPECT_EQ(LookOf(*b), built);
    }
    engine::SceneObject::DestroyImmediate(b->gameObject());
}

TEST_F(Reuse, TheStoreStaysBoundedAndDestroysWhatItDropsOrTheLevelLeaves) {
    std::vector<std::shared_ptr<BlockGroupSO::BlockTemplate>> templates;
    std::vector<engine::Ref<RoadBlock>> built;
    // The first template gets one block more than the store keeps for a template, and the others
    // get one each, enough to pass the total limit as well. That makes kTotal + kPerTemplate + 2
    // blocks, of which kPerTemplate + 2 must be dropped.
    for (std::size_t i = 0; i < Brivo::BlockPool::kTotal + 2; ++i) {
        templates.push_back(PoolableTemplate());
        for (std::size_t k = 0; k < (i == 0 ? Brivo::BlockPool::kPerTemplate + 1 : 1); ++k) {
            RoadBlock* b = Build(templates.back(), false, "Block");
            ASSERT_LT(Activate(*b), 300);
            // Parking succeeds even when the store is full: the limit is kept by dropping a block,
            // not by refusing one.
            ASSERT_TRUE(Park(*b));
            built.emplace_back(b);
            EXPECT_LE(level->ParkedBlocks.Count(), Brivo::BlockPool::kTotal);
        }
    }
    // What the store dropped is off at once and destroyed over the next frames, a few a frame.
    const std::size_t dropped = built.size() - Brivo::BlockPool::kTotal;
    EXPECT_EQ(level->Teardown.Count(), dropped);
    std::size_t active = 0;
    // The references can still be followed here because the dropped blocks wait in the teardown
    // list and are not destroyed yet.
    for (const auto& ref : built) active += ref->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 0u);
    const auto alive = [&built] {
        std::size_t n = 0;
        for (const auto& ref : built) n += ref.Get() ? 1 : 0;
        return n;
    };
    for (int frame = 0; frame < 60 && level->Teardown.Count() > 0; ++frame) {
        // Counted before the step and again after the frame, so a block is noticed whether it goes
        // in the step or in the frame that follows. No blocks are made in this loop, so the
        // unsigned difference cannot wrap.
        const std::size_t before = alive();
        level->Teardown.Step();
        engine::Loop::RunFrame();
        EXPECT_LE(before - alive(), Brivo::BlockTeardown::kPerFrame) << "blocks destroyed in frame " << frame;
    }
    EXPECT_EQ(alive(), Brivo::BlockPool::kTotal) << "every dropped block is destroyed";
    // The store is emptied first, so that anything it passes on to the teardown is there when that
    // is cleared in turn. One more frame then runs before the references are checked.
    level->ParkedBlocks.Clear();
    level->Teardown.Clear();
    engine::Loop::RunFrame();
    for (const auto& ref : built) EXPECT_FALSE(ref.Get());
    EXPECT_EQ(level->ParkedBlocks.Count(), 0u);
}
