/*
 * Declares role rows with their base values and a link to a skill row. The table reader fills the
 * plain columns through Fields(); the link is not stored but asked for through __SkillID().
 */
#pragma once
// Rows of the configuration table "role".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

// A forward declaration is enough for the pointer returned below; code that uses the skill's
// members must include its full definition.
struct TableSkill;

struct TableRole : ITableValue {
    int Id = 0;
    std::string Name;
    std::string RoleAnimatorName;
    std::string Icon;
    int SkillID = 0;
    int Piece = 0;
    // The base values are whole numbers: 2.0 in the JSON reads as 2, while 2.5 stops the load with
    // a TableFormatError.
    int BaseSensitivity = 0;
    int BaseJumpHeight = 0;
    int BaseDamageReduction = 0;
    int BaseLucky = 0;
    int BaseHp = 0;

    // The "skill" row whose "id" is SkillID (0 is looked up like any id).
    const TableSkill* __SkillID() const;

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableRole::Id},
            TableField{"Name", &TableRole::Name},
            TableField{"RoleAnimatorName", &TableRole::RoleAnimatorName},
            TableField{"Icon", &TableRole::Icon},
            TableField{"SkillID", &TableRole::SkillID},
            TableField{"Piece", &TableRole::Piece},
            TableField{"BaseSensitivity", &TableRole::BaseSensitivity},
            TableField{"BaseJumpHeight", &TableRole::BaseJumpHeight},
            TableField{"BaseDamageReduction", &TableRole::BaseDamageReduction},
            TableField{"BaseLucky", &TableRole::BaseLucky},
            TableField{"BaseHp", &TableRole::BaseHp});
    }
};

class TableListRole : public Table<TableRole> {};

}  // namespace Morvane::Excel2Json::Export
