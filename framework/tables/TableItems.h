#pragma once
// Records held in object columns: not tables, no keys.
#include <string>
#include <tuple>
#include <vector>

#include "framework/tables/TableField.h"

namespace Morvane::Excel2Json::Export {

// A level's three task thresholds (or, for a letters task, its three words).
struct TableItemTask {
    std::string Arg1;
    std::string Arg2;
    std::string Arg3;

    static constexpr auto Fields() {
        return std::make_tuple(TableField{"Arg1", &TableItemTask::Arg1}, TableField{"Arg2", &TableItemTask::Arg2},
                               TableField{"Arg3", &TableItemTask::Arg3});
    }
};

struct TableItemVector3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    static constexpr auto Fields() {
        return std::make_tuple(TableField{"X", &TableItemVector3::X}, TableField{"Y", &TableItemVector3::Y},
                               TableField{"Z", &TableItemVector3::Z});
    }
};

struct TableItemVector3Array {
    std::vector<TableItemVector3> Vector3;

    static constexpr auto Fields() { return std::make_tuple(TableField{"Vector3", &TableItemVector3Array::Vector3}); }
};

}  // namespace Morvane::Excel2Json::Export
