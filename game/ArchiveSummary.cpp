/*
 * Reads the loaded archive record and prints its currencies, roles and levels as one line on
 * standard output. It changes nothing in the archive and returns silently when there is no record
 * to read.
 */
#include "game/ArchiveSummary.h"

#include <cstdio>
#include <string>

#include "framework/archive/Archive.h"
#include "framework/common/Errors.h"
#include "meta/archive/ArchiveVer1001.h"

namespace Brivo {

void PrintArchiveSummary() {
    const MorvaneArchive::ArchiveVer1001* record = nullptr;
    try {
        record = MorvaneArchive::Archive::DataAs<MorvaneArchive::ArchiveVer1001>();
    } catch (const MorvaneUtils::FrameworkError&) {
        return;  // start-up stopped before the archive was loaded
    }
    if (!record) return;
    // A role as id:sensitivity.jump.damage.lucky.hp, a level as id:stars.
    std::string roles, levels;
    // Each entry brings its own leading space, which is why the format below has none before its
    // %s. Role 3 with levels 1, 2, 0, 0 and 5 adds " 3:1.2.0.0.5".
    for (const RoleData& r : record->Roles)
        roles += " " + std::to_string(r.roleID) + ":" + std::to_string(r.sensitivityLv) + "." + std::to_string(r.jumpHeightLv) +
                 "." + std::to_string(r.damageReductionLv) + "." + std::to_string(r.luckyLv) + "." + std::to_string(r.hpLv);
    for (const GameLevelData& l : record->LevelDatas) levels += " " + std::to_string(l.mapId) + ":" + std::to_string(l.star);
    std::printf("brivo: archive coins %d diamonds %d role pieces %d equipped %d roles%s levels%s\n", record->Coin,
                record->Diamond, record->RolePiece, record->EquipRoleID, roles.empty() ? " (none)" : roles.c_str(),
                levels.empty() ? " (none)" : levels.c_str());
}

}  // namespace Brivo
