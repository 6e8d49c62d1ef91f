#pragma once
// The wearable accessories with their unlock rule, mechanics and appearance flags. Entry k belongs
// to the accessory of value k + 1; None and types past the list answer without reading.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enums/AccessoryAppearanceFlags.h"
#include "core/enums/AccessoryMechanicFlags.h"
#include "core/enums/UnlockType.h"
#include "core/resources/ResLoadImages.h"
#include "engine/assets/DataAsset.h"
#include "playerdata/tables/AccessoryType.h"
#include "playerdata/data/IntValueFlag.h"

namespace engine {
class Sprite;
}

namespace Brivo {

class AccessoriesAsset : public engine::DataAsset {
public:
    struct Accessory {
        Brivo::AccessoryType AccessoryType = Brivo::AccessoryType::None;
        std::string AccessoryName;
        ResLoadImages AccesoryImage = ResLoadImages::None;
        Varnel::UserDataHandling::IntValueFlag UnlockSaveValue = Varnel::UserDataHandling::IntValueFlag::None;
        Enums::UnlockType UnlockType = Enums::UnlockType::None;
        std::int32_t UnlockPrice = 0;
        Enums::AccessoryMechanicFlags AccessoryMechanics = Enums::AccessoryMechanicFlags::None;
        Enums::AccessoryAppearanceFlags AppearanceFlags = Enums::AccessoryAppearanceFlags::None;
    };

    std::vector<Accessory> Accessories;

    // None or a type without a record: "Invalid accessoryType" and None.
    Varnel::UserDataHandling::IntValueFlag GetAccessoryUnlockSaveValue(Brivo::AccessoryType t) const;
    Enums::UnlockType GetAccessoryUnlockType(Brivo::AccessoryType t) const;
    std::int32_t GetAccessoryUnlockPrice(Brivo::AccessoryType t) const;
    std::string GetAccessoryName(Brivo::AccessoryType t) const;
    std::shared_ptr<engine::Sprite> GetAccessoryImage(Brivo::AccessoryType t) const;
    // Every bit of the mask set (the mask 0 always is); None: false.
    bool HasAccessoryThisMechanic(Brivo::AccessoryType t, Enums::AccessoryMechanicFlags mechanic) const;
    bool HasAppearanceFlag(Brivo::AccessoryType t, Enums::AccessoryAppearanceFlags appearanceFlag) const;

private:
    const Accessory* Find(Brivo::AccessoryType t) const;
};

}  // namespace Brivo
