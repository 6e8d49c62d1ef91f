#pragma once
// One power-up or item, as far as the asset registry files it: the global type it belongs to. Its
// skill groups come with the skill system.
#include "app/enums/GLOBALTYPE.h"
#include "engine/assets/DataAsset.h"

namespace Brivo {

class ItemAsset : public engine::DataAsset {
public:
    Enums::GLOBALTYPE globalType = Enums::GLOBALTYPE::None;
};

}  // namespace Brivo

namespace Brivo {
// Registers the data asset "ItemAsset". Idempotent.
void RegisterItemAsset();
}  // namespace Brivo
