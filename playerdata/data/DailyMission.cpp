/*
 * Moves the mission's progress between the record and an integer slot, leaving the packing and
 * unpacking to inherited methods.
 */
#include "playerdata/data/DailyMission.h"

#include "playerdata/data/UserDataBase.h"

namespace Brivo {

void DailyMission::StoreProgress(Varnel::UserDataHandling::UserDataBase& data, Varnel::UserDataHandling::IntValues slot) const {
    data.setInt(slot, GetPackedSaveValue());
}

void DailyMission::LoadProgress(const Varnel::UserDataHandling::UserDataBase& data, Varnel::UserDataHandling::IntValues slot) {
    initMissionProgress(data.getInt(slot));
}

}  // namespace Brivo
