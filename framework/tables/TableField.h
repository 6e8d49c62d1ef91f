#pragma once
// How a row type names its columns: one list, from which reading is derived.
//
//   static constexpr auto Fields() {
//       return std::make_tuple(TableField{"Id", &TableMap::Id}, TableField{"Name", &TableMap::Name});
//   }
namespace Morvane::Excel2Json::Export {

template <class Row, class Member>
struct TableField {
    const char* name;
    Member Row::*member;
};

}  // namespace Morvane::Excel2Json::Export
