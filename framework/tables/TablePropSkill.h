/*
 * Declares the propSkill rows, whose text and number columns the table reader fills through
 * Fields().
 */
#pragma once
// Rows of the configuration table "propSkill".
#include <string>
#include <tuple>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

struct TablePropSkill : ITableValue {
    int Id = 0;
    std::string SkillLocalize;
    std::string Icon;
    // A JSON whole number is accepted too, so 5 reads as 5.0f; the text "5" is refused.
    float SkillTime = 0.0f;
    std::string GameIcon;
    std::string SkillcdIcon;

    // These strings are matched against the JSON member names, so renaming one without the data
    // leaves its member at the default.
    static constexpr auto Fields() {
        return std::make_tuple(
            TableField{"Id", &TablePropSkill::Id},
            TableField{"SkillLocalize", &TablePropSkill::SkillLocalize},
            TableField{"Icon", &TablePropSkill::Icon},
            TableField{"SkillTime", &TablePropSkill::SkillTime},
            TableField{"GameIcon", &TablePropSkill::GameIcon},
            TableField{"SkillcdIcon", &TablePropSkill::SkillcdIcon});
    }
};

class TableListPropSkill : public Table<TablePropSkill> {};

}  // namespace Morvane::Excel2Json::Export
