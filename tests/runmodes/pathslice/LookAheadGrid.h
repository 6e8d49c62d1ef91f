#pragma once
// A look-ahead grid with the given row heights, built at once over the colliders in place,
// for rigs whose warps need one. The activated track is taken to reach at least 100 m beyond
// nearZ, so the rays cover that much.
#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "runmodes/PathSliceBuilder.h"

namespace pathslicetest {

// The grid fixtures' row heights. The level scene's ground row now lies at 0.2 m, low enough to see
// the hole triggers; kSceneRowHeights has it.
inline constexpr float kLevelRowHeights[Brivo::PathSliceBuilder::CountRows] = {0.5f, 1.5f, 6.5f, 11.5f, 16.5f};
inline constexpr float kSceneRowHeights[Brivo::PathSliceBuilder::CountRows] = {0.2f, 1.5f, 6.5f, 11.5f, 16.5f};

// The same builder again when there is one; rebuilt from nearZ each call.
inline Brivo::PathSliceBuilder* BuildLookAheadGrid(Brivo::LevelManager& level, float nearZ, const float* rowHeights = kLevelRowHeights) {
    Brivo::PathSliceBuilder* builder = Brivo::PathSliceBuilder::Instance.Get();
    if (!builder) {
        engine::SceneObject* o = engine::SceneObject::Create("PathSliceBuilder");
        o->SetActive(false);
        builder = o->AddComponent<Brivo::PathSliceBuilder>();
        for (int r = 0; r < Brivo::PathSliceBuilder::CountRows; ++r)
            for (int c = 0; c < Brivo::PathSliceBuilder::CountCols; ++c)
                builder->LaneInfos[static_cast<std::size_t>(r * 3 + c)].Offset = {(c - 1) * Brivo::LevelManager::LaneWidth(), rowHeights[r]};
        Brivo::PathSliceBuilder::Instance = builder;
    }
    level.zPosFarActivated = std::max(level.zPosFarActivated, nearZ + 140);
    builder->ResetToNewYHeightAndZPos(level.CurrentGroundY(), nearZ);
    // Every cell reaches the far limit well within this many sweeps.
    for (int sweep = 0; sweep < 8; ++sweep)
        for (int col = 0; col < Brivo::PathSliceBuilder::CountCols; ++col)
            for (int row = 0; row < Brivo::PathSliceBuilder::CountRows; ++row) builder->TryStep(row, col);
    return builder;
}

}  // namespace pathslicetest
