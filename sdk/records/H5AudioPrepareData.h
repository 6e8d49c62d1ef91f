#pragma once
// One element of a prepare request of the web-audio bridge.
#include <string>

#include "sdk/net/PelJson.h"

namespace Pellon {

struct H5AudioPrepareData {
    std::string url;
    bool isLong = false;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("url", self.url);
        field("isLong", self.isLong);
    }
};

}  // namespace Pellon
