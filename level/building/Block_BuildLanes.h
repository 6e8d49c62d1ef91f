#pragma once
// Lays a block's lane parts (three per 6 m piece) under the lane holder and its terrain pieces under
// the terrain holder, one unit per step. In combine mode most parts are only registered with the
// block's combine request; the first forced pieces and parts that must be objects are instantiated.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/jobs/JobQueue.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/loading/MultiTemplateLoader.h"
#include "core/enums/LANE.h"

namespace Brivo {
class BlockPromise;
class RoadBlock;
class SiteTemplate;
}  // namespace Brivo

namespace Brivo::JobQueueJobs {

class Block_BuildLanes : public Varnel::JobQueue::JobBase {
public:
    Block_BuildLanes(std::shared_ptr<Brivo::BlockPromise> blockPromise, bool forEditing);
    ~Block_BuildLanes() override;

    std::shared_ptr<Brivo::BlockPromise> MyBlockPromise;
    std::int32_t laneCount = 3;
    bool forEditing = false;
    std::int32_t PieceMaxCount = 0;
    engine::Ref<engine::Transform> Piece;
    glm::vec3 PieceDistance{0.0f, 0.0f, 6.0f};
    engine::Ref<engine::Transform> DefaultPiece;
    engine::Ref<engine::Transform> AlteredPiece;
    ::Enums::LANE DefaultLanes[3] = {::Enums::LANE::Left, ::Enums::LANE::Middle, ::Enums::LANE::Right};
    std::int32_t PieceCount = 0;
    std::uint8_t State2 = 0;
    std::uint8_t Index2 = 0;
    std::uint8_t combineOnly = 0;
    std::uint8_t forceInstantiateCount = 0;
    std::vector<std::int8_t> terrainIndexes;
    std::int16_t lanePieceIndex = 0;
    std::int16_t lanePiecePartIndex = 0;
    std::vector<std::int8_t> lanePartIndexes;
    std::optional<MultiTemplateLoader> multiLoadTerrain;
    std::optional<MultiTemplateLoader> multiLoadLaneParts;
    // The block's site, whose lane parts stand in for the mirrored ones.
    std::shared_ptr<const SiteTemplate> MirrorSite;

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.Block_BuildLanes"; }

private:
    // One step; `registered` is set when the step only registered meshes (the job may go on at once).
    UPDATE_STATUS Step(RoadBlock& block, bool& registered);
    UPDATE_STATUS SetUp(RoadBlock& block);
    // The template's pieces and terrain, read in place: the promise holds the template.
    const std::vector<BlockGroupSO::LanePiece>& Pieces() const;
    const std::vector<std::int32_t>& TerrainAssetIndexes() const;
    UPDATE_STATUS DefaultParts(RoadBlock& block);
    UPDATE_STATUS LanePieces(RoadBlock& block, bool& registered);
    UPDATE_STATUS Terrain(RoadBlock& block, bool& registered);
    // True when the part was registered for combining rather than instantiated.
    bool PlaceLanePart(RoadBlock& block, std::size_t entry, engine::Transform* parent, ::Enums::LANE lane, float m, float z);
    void PutInPlace(RoadBlock& block, engine::Transform* piece);
    std::int32_t Mirrored(RoadBlock& block, std::int32_t assetIndex) const;
    bool InstantiateMode() const { return combineOnly == 0 || PieceCount < forceInstantiateCount; }
};

}  // namespace Brivo::JobQueueJobs
