#pragma once
#include <string>

namespace Pellon {

// One row of the facade's binding table.
struct SDKBindingItem {
    std::string ClassFullName;
    // When false the facade answers cloud save from the local store instead of the channel.
    bool IsSupportCloudArchive = false;
    // The channel's short code in the version text.
    std::string Abbreviation;
};

}  // namespace Pellon
