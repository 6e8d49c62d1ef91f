/*
 * Answers questions about an accessory from the authored list: save flag, unlock type, price,
 * name, mechanics and appearance. The queries go through Find and give a neutral answer (None, 0,
 * empty text or false) when the type has no record; the save flag query also logs an error then.
 */
#include "playerdata/tables/AccessoriesAsset.h"

#include "core/logging/Log.h"

namespace Brivo {

const AccessoriesAsset::Accessory* AccessoriesAsset::Find(Brivo::AccessoryType t) const {
    // Outside the list (COUNT, a short authored list) there is no record to read.
    const auto index = static_cast<std::size_t>(t);
    // Types count from 1 and records from 0: with 5 records, type 5 reads Accessories[4] and type
    // 6 gives null.
    if (t == Brivo::AccessoryType::None || index > Accessories.size()) return nullptr;
    // Points into the list itself, so the result must not be kept across a change to the list.
    return &Accessories[index - 1];
}

Varnel::UserDataHandling::IntValueFlag AccessoriesAsset::GetAccessoryUnlockSaveValue(Brivo::AccessoryType t) const {
    if (const Accessory* a = Find(t)) return a->UnlockSaveValue;
    Varnel::Log::WriteError("Invalid accessoryType");
    return Varnel::UserDataHandling::IntValueFlag::None;
}

Enums::UnlockType AccessoriesAsset::GetAccessoryUnlockType(Brivo::AccessoryType t) const {
    const Accessory* a = Find(t);
    return a ? a->UnlockType : Enums::UnlockType::None;
}

std::int32_t AccessoriesAsset::GetAccessoryUnlockPrice(Brivo::AccessoryType t) const {
    const Accessory* a = Find(t);
    return a ? a->UnlockPrice : 0;
}

std::string AccessoriesAsset::GetAccessoryName(Brivo::AccessoryType t) const {
    const Accessory* a = Find(t);
    return a ? a->AccessoryName : std::string();
}

bool AccessoriesAsset::HasAccessoryThisMechanic(Brivo::AccessoryType t, Enums::AccessoryMechanicFlags mechanic) const {
    const Accessory* a = Find(t);
    const auto bits = static_cast<std::uint32_t>(mechanic);
    // All requested bits must be present: asking for 6 of a record holding 2 gives false, while
    // asking for 0 gives true for any type with a record.
    return a && (static_cast<std::uint32_t>(a->AccessoryMechanics) & bits) == bits;
}

bool AccessoriesAsset::HasAppearanceFlag(Brivo::AccessoryType t, Enums::AccessoryAppearanceFlags appearanceFlag) const {
    const Accessory* a = Find(t);
    const auto bits = static_cast<std::uint8_t>(appearanceFlag);
    return a && (static_cast<std::uint8_t>(a->AppearanceFlags) & bits) == bits;
}

}  // namespace Brivo
