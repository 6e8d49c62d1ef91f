/*
 * Declares the skill rows, which the table reader fills through Fields(); role rows refer to them
 * by Id.
 */
#pragma once
// Rows of the configuration table "skill".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

struct TableSkill : ITableValue {
    int Id = 0;
    std::string SkillLocalize;
    std::string Icon;
    // Stays 0 when the column is absent, but an explicit null is an error, because ReadValue
    // accepts only numbers for floating-point members.
    float SkillTime = 0.0f;
    std::string GameIcon;
    std::string SkillcdIcon;

    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TableSkill::Id},
            TableField{"SkillLocalize", &TableSkill::SkillLocalize},
            TableField{"Icon", &TableSkill::Icon},
            TableField{"SkillTime", &TableSkill::SkillTime},
            TableField{"GameIcon", &TableSkill::GameIcon},
            TableField{"SkillcdIcon", &TableSkill::SkillcdIcon});
    }
};

class TableListSkill : public Table<TableSkill> {};

}  // namespace Morvane::Excel2Json::Export
