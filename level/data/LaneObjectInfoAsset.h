#pragma once
// Per lane object type its asset kind and power-up mark; entry t belongs to the type of value t.
#include <vector>

#include "core/enums/LaneObjectType.h"
#include "engine/assets/DataAsset.h"
#include "level/data/LaneObjectAssetType.h"

namespace Brivo {

class LaneObjectInfoAsset : public engine::DataAsset {
public:
    struct LaneObjectInfo {
        Enums::LaneObjectType LaneObjectType = Enums::LaneObjectType::None;
        Brivo::LaneObjectAssetType LaneObjectAssetType = Brivo::LaneObjectAssetType::None;
        bool PowerUp = false;
    };

    std::vector<LaneObjectInfo> infos;

    // Outside the table: "LaneObjectType oob " + number + " " + name, and None.
    Brivo::LaneObjectAssetType GetLaneObjectAssetType(Enums::LaneObjectType type) const;
    // A collectable marked as power-up; outside the table the same error and false.
    bool IsLaneObjectPowerUp(Enums::LaneObjectType type) const;

private:
    const LaneObjectInfo* Find(Enums::LaneObjectType type) const;
};

}  // namespace Brivo
