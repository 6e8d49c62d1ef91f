/*
 * Sets up the scene a look-ahead grid test needs, lets the test lay boxes in it, and compares the
 * slices of a cell with an expected list. SetUp hooks the registry, level manager and builder into
 * their global access points, and TearDown unhooks them before the scene goes. Boxes have to be
 * placed before BuildAll, because a ray meets only the colliders present when it is cast.
 * ExpectPieces then reads the cell through Pieces.
 */
#pragma once
// A look-ahead grid over a hand-laid stretch of track: the tuning's lanes (2.5 m) and layers (5 m),
// an inactive level manager whose activated track ends at z 200 (so rays run to 160), and boxes on
// the obstacle, ramp and trigger layers. Nothing runs by itself; the tests drive the ticks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/config/GameConstant.h"
#include "app/resources/ResLoad.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "level/LevelManager.h"
#include "level/building/LevelTrigger.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "runmodes/PathSliceBuilder.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/runmodes/pathslice/LookAheadGrid.h"
#include "tests/support/RunResourcesScope.h"

namespace gridtest {

using Brivo::PathSliceBuilder;
using FieldType = PathSliceBuilder::FieldType;
using ForceChange = PathSliceBuilder::ForceChange;

class GridRig : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        registry = engine::SceneObject::Create("Registry")->AddComponent<Brivo::ResLoad>();
        // Optional because the scope needs the registry, which exists only from here on; TearDown
        // ends it while the registry is still alive.
        resources_.emplace(*registry);
        registry->GeneralConfigs = std::make_shared<Brivo::GeneralConfigsAsset>();
        registry->GeneralConfigs->LaneWidth = 2.5f;
        registry->GeneralConfigs->LayerHeight = 5;

        engine::SceneObject* levelObject = engine::SceneObject::Create("Level");
        // Deactivated before the component is added, so the manager never sits on an active
        // object. The builder below follows the same order.
        levelObject->SetActive(false);
        level = levelObject->AddComponent<Brivo::LevelManager>();
        Brivo::LevelManager::SetInstance(level);
        level->zPosFarActivated = 200;

        engine::SceneObject* builderObject = engine::SceneObject::Create("PathSliceBuilder");
        builderObject->SetActive(false);
        builder = builderObject->AddComponent<PathSliceBuilder>();
        // Row-major slots: row 4, col 2 is slot 14 with offset (2.5, 16.5). The literal 2.5 has to
        // match the LaneWidth set above.
        for (int r = 0; r < PathSliceBuilder::CountRows; ++r)
            for (int c = 0; c < PathSliceBuilder::CountCols; ++c)
                builder->LaneInfos[static_cast<std::size_t>(r * 3 + c)].Offset = {(c - 1) * 2.5f, pathslicetest::kLevelRowHeights[r]};
        PathSliceBuilder::Instance = builder;
        builder->LimitNearZ = 0;
        builder->ResetToNewYHeight(0);
        // With no delay the first Advance already ticks; at 0.05 s, two steps of 1/30 s would pass
        // first.
        builder->DelaySeconds = 0;
    }

    void TearDown() override {
        // Both globals are cleared first, so neither still names an object of the scene being torn
        // down.
        PathSliceBuilder::Instance = nullptr;
        Brivo::LevelManager::SetInstance(nullptr);
        resources_.reset();
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }

    // A box from z0 to z1 in a lane (-1, 0, 1), from the ground up to height.
    engine::SceneObject* Box(const std::string& name, int layer, int lane, float z0, float z1, float height, float bottom = 0) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->setLayer(layer);
        // The position is the box's centre: z 30 to 34 at height 1 gives centre (0, 0.5, 32) and
        // length 4. A bottom lifts the box without shrinking it, so 0.25 with height 0.5 spans
        // 0.25 to 0.75.
        o->transform()->setPosition({lane * 2.5f, bottom + height / 2, (z0 + z1) / 2});
        o->AddComponent<engine::BoxCollider>()->setSize({2.0f, height, z1 - z0});
        boxes.push_back(o);
        return o;
    }
    // The height picks the rows that are blocked: 1 stops only the ray at 0.5, while 4.5 also
    // stops the one at 1.5 but not the one at 6.5.
    engine::SceneObject* Obstacle(int lane, float z0, float z1, float height) {
        return Box("Obstacle", Brivo::GameConstant::layer_Obstacle, lane, z0, z1, height);
    }
    engine::SceneObject* Trigger(int lane, float z0, float z1, bool ignored) {
        engine::SceneObject* o = Box("Trigger", Brivo::GameConstant::layer_Trigger, lane, z0, z1, 2);
        o->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
        o->AddComponent<Brivo::LevelTrigger>()->sliceBuilderIgnore = ignored;
        return o;
    }

    // Takes the track away and starts the grid again on the empty road.
    void ClearTrack() {
        // Destroyed at once, so that the next build's rays cannot meet the old colliders.
        for (engine::SceneObject* o : boxes) engine::SceneObject::DestroyImmediate(o);
        boxes.clear();
        builder->ResetToNewYHeight(0);
    }

    // Ticks at the starting speed until every cell has reached the far limit.
    void BuildAll() {
        // One tick per call makes 8 sweeps of the 15 cells. The first ray ends at z 50; at that
        // length an empty lane needs four visits to reach 160.
        for (int i = 0; i < 15 * 8; ++i) builder->Advance(1.0f / 30, 1);
    }

    struct Piece {
        float start, end;
        FieldType type;
        ForceChange kind;
    };
    // The cell's slices from the oldest to the open one.
    std::vector<Piece> Pieces(int row, int col) const {
        const Brivo::LaneSlices& cell = builder->Cell(row, col);
        std::vector<Piece> out;
        for (int k = 0; k < cell.CountSlices; ++k) {
            // The ring wraps: with the oldest slice in slot 11 of 50, k = 39 lands in slot 0.
            const auto& s = cell.Slices[static_cast<std::size_t>((cell.FirstSliceIndex() + k) % Brivo::LaneSlices::MaxSlices)];
            out.push_back({s.MyStartPosZ, s.EndZ(), s.MyFieldType, s.ForceChange});
        }
        return out;
    }
    static std::string Describe(const std::vector<Piece>& pieces) {
        std::string s;
        for (const Piece& p : pieces)
            s += "[" + std::to_string(p.start) + ".." + std::to_string(p.end) + " t" + std::to_string(static_cast<int>(p.type)) + " k" +
                 std::to_string(static_cast<int>(p.kind)) + "] ";
        return s;
    }
    void ExpectPieces(int row, int col, const std::vector<Piece>& expected) const {
        const std::vector<Piece> got = Pieces(row, col);
        SCOPED_TRACE("row " + std::to_string(row) + " col " + std::to_string(col) + ": " + Describe(got));
        // A wrong count leaves this helper before the loop can index past the end of expected; the
        // calling test carries on.
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].start, expected[i].start, 0.02f) << "slice " << i;
            EXPECT_NEAR(got[i].end, expected[i].end, 0.02f) << "slice " << i;
            EXPECT_EQ(got[i].type, expected[i].type) << "slice " << i;
            EXPECT_EQ(got[i].kind, expected[i].kind) << "slice " << i;
        }
    }

    testing_support::LogCapture log;
    Brivo::ResLoad* registry = nullptr;
    std::optional<runtest::RunResourcesScope> resources_;
    Brivo::LevelManager* level = nullptr;
    PathSliceBuilder* builder = nullptr;
    // The scene owns these objects. A test that destroys a box itself must also take it out of
    // here, or ClearTrack would destroy it twice.
    std::vector<engine::SceneObject*> boxes;
};

}  // namespace gridtest
