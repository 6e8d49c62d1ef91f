/*
 * Builds a new player's record on top of the field defaults, taking the user id from App at the
 * time of the call.
 */
#include "meta/archive/ArchiveVer1001Creator.h"

#include "meta/app/App.h"

namespace MorvaneArchive {

std::unique_ptr<ArchiveVer1001> ArchiveVer1001Creator::CreateArchive() {
    auto data = std::make_unique<ArchiveVer1001>();
    data->UserID = Brivo::App::SDKUserID;
    data->EquipRoleID = 1001;
    // ArchiveKit finds roles only in this list, so the equipped id needs an entry here.
    data->Roles.push_back(Brivo::RoleData{.roleID = 1001});
    data->Coin = 0;
    data->RolePiece = 0;
    data->ShopFreeStartTimeMs = 0;
    data->ThemeLevel = 1;
    data->IsShake = true;
    data->LevelDatas.push_back(Brivo::GameLevelData{.score = 0, .star = 0, .mapId = 0, .propValue = "0"});
    return data;
}

}  // namespace MorvaneArchive
