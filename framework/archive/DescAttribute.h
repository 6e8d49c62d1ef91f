#pragma once
// A description attached to a record field for the archive editing tools; nothing reads it at run
// time. Given as the optional third argument of a field in a record's field list.
#include <string_view>

namespace MorvaneArchive {

struct DescAttribute {
    std::string_view Desc;
};

}  // namespace MorvaneArchive
