/*
 * Keeps one chest in the save's slot on an opening timer, with further chests held as one count
 * per type. AddNewChest fills an empty slot and starts the timer, or raises a count when the slot
 * is taken. TryOpenSlotOneChest releases the slot's type once the time has come and moves the best
 * stored chest in. It pays nothing itself: OpenChest turns a type into rewards and touches neither
 * slot, counts nor timer, so chests from missions or the calendar can go straight to it.
 */
#include <string>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/DataHandlerLookups.h"

namespace Brivo {

using Varnel::Log;
using Varnel::Tools;
using Varnel::UserDataHandling::IntValues;
using Enums::GLOBALTYPE;

// The value is a moment in epoch seconds, not a remaining duration; TryOpenSlotOneChest compares
// it with the current time.
std::int32_t DataHandler::ChestTimerOpeningSeconds() const { return userData->getInt(IntValues::Chest_Timer_Seconds); }

void DataHandler::ChestTimerOpeningSeconds(std::int32_t seconds) { userData->setInt(IntValues::Chest_Timer_Seconds, seconds); }

bool DataHandler::IsChestTypeValid(GLOBALTYPE type) const {
    const CurrenciesAsset* currencies = DataHandlerLookups::Currencies();
    return currencies && currencies->IsChest(type);
}

// None means the type has no count of its own; callers test for it before they touch the save.
IntValues DataHandler::GetChestTypeSaveValue(GLOBALTYPE type) {
    switch (type) {
        case GLOBALTYPE::Chest_Good: return IntValues::Good_Chest_Count;
        case GLOBALTYPE::Chest_Better: return IntValues::Better_Chest_Count;
        case GLOBALTYPE::Chest_Best: return IntValues::Best_Chest_Count;
        default:
            Log::WriteError("Unknown chest type " + std::to_string(static_cast<std::int32_t>(type)));
            return IntValues::None;
    }
}

std::int32_t DataHandler::GetChestCount(GLOBALTYPE type) const {
    const IntValues slot = GetChestTypeSaveValue(type);
    return slot == IntValues::None ? 0 : userData->getInt(slot);
}

IntValues DataHandler::GetSlotSaveValue(std::int32_t slotIndex) {
    // Only the first slot is in use; the other two stay in the save for older layouts.
    if (slotIndex == 0) return IntValues::Chest_Slot_1;
    Log::WriteError("Invalid slotIndex " + std::to_string(slotIndex));
    return IntValues::None;
}

GLOBALTYPE DataHandler::GetSlotChestType(std::int32_t slotIndex) const {
    const IntValues slot = GetSlotSaveValue(slotIndex);
    return slot == IntValues::None ? GLOBALTYPE::None : static_cast<GLOBALTYPE>(userData->getInt(slot));
}

// With ChestTimerInHours at 4 the chest opens 4 * 3600 = 14400 seconds from now.
void DataHandler::ResetChestTimer() {
    userData->setInt(IntValues::Chest_Timer_Seconds,
                     Tools::getSecondsSinceEpoch() + DataHandlerLookups::Tuning().ChestTimerInHours * 3600);
}

// One second in the past is enough for the time check in TryOpenSlotOneChest to pass at once.
void DataHandler::SkipChestTimer() { userData->setInt(IntValues::Chest_Timer_Seconds, Tools::getSecondsSinceEpoch() - 1); }

void DataHandler::AddNewChest(GLOBALTYPE type) {
    // A chest already waits in the slot, so the new one is counted and the running timer stays as
    // it is.
    if (IsChestTypeValid(GetSlotChestType(0))) {
        const IntValues count = GetChestTypeSaveValue(type);
        if (count != IntValues::None) userData->modifyInt(count, 1);
        return;
    }
    if (!IsChestTypeValid(type)) {
        Log::WriteError("Unknown chest type " + std::to_string(static_cast<std::int32_t>(type)));
        return;
    }
    userData->setInt(IntValues::Chest_Slot_1, static_cast<std::int32_t>(type));
    ResetChestTimer();
}

GLOBALTYPE DataHandler::TryOpenSlotOneChest() {
    if (Tools::getSecondsSinceEpoch() < ChestTimerOpeningSeconds()) return GLOBALTYPE::None;
    const GLOBALTYPE type = GetSlotChestType(0);
    if (type == GLOBALTYPE::None || !IsChestTypeValid(type)) {
        Log::WriteError("Tried to open invalid chestType. Type was: " + Enums::ToString(type));
        return GLOBALTYPE::None;
    }
    GLOBALTYPE next = GLOBALTYPE::None;
    // Best goes first: with counts Best 0, Better 2 and Good 5, Better drops to 1 and a Better
    // chest moves into the slot.
    for (GLOBALTYPE stored : {GLOBALTYPE::Chest_Best, GLOBALTYPE::Chest_Better, GLOBALTYPE::Chest_Good}) {
        const IntValues count = GetChestTypeSaveValue(stored);
        if (userData->getInt(count) > 0) {
            userData->modifyInt(count, -1);
            next = stored;
            break;
        }
    }
    userData->setInt(IntValues::Chest_Slot_1, static_cast<std::int32_t>(next));
    // An emptied slot keeps the expired time; AddNewChest sets a fresh one when it fills the slot.
    if (next != GLOBALTYPE::None) ResetChestTimer();
    return type;
}

std::vector<Structs::Value> DataHandler::OpenChest(GLOBALTYPE type) {
    if (type == GLOBALTYPE::None) return {};
    const CurrenciesAsset* currencies = DataHandlerLookups::Currencies();
    std::vector<Structs::Value> rewards;
    if (currencies) rewards = currencies->CreateChestRewards(type);
    // A missing currencies asset also ends here, since the list was then never filled.
    if (rewards.empty()) {
        Log::WriteError("Failed to create rewards from chest");
        return rewards;
    }
    // Under tight energy a chest's energy is shown but not given.
    const bool tightEnergy = DataHandlerLookups::Tuning().CheckFlag(BOOLEANFLAGS::TightEnergy);
    for (const Structs::Value& reward : rewards) {
        if (reward.Type == GLOBALTYPE::Currency_Energy && tightEnergy) continue;
        GiveCurrency(reward.Type, reward.Amount, false);
    }
    return rewards;
}

}  // namespace Brivo
