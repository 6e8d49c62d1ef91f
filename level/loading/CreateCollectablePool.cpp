#include "level/loading/CreateCollectablePool.h"

namespace Brivo {

CreateCollectablePool::CreateCollectablePool(Enums::LaneObjectType collectableType_, std::int32_t count_, engine::Transform* parent_,
                                             std::uint8_t assetIndex_, std::uint8_t type_)
    : collectableType(collectableType_), count(count_), parent(parent_), assetIndex(assetIndex_), type(type_) {}

CreateCollectablePool::UPDATE_STATUS CreateCollectablePool::Update(Varnel::JobQueue&) { return UPDATE_STATUS::Done; }

CreateCollectablePool::UPDATE_STATUS CreateCollectablePool::Fill() { return UPDATE_STATUS::Done; }

}  // namespace Brivo
