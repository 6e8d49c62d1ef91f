#pragma once
#include <cstdint>
#include <vector>

namespace Brivo {

// Claims of the online-time rewards in the meta archive: one count per reward slot.
struct OnlineRewardData {
    std::vector<std::int32_t> recivedTimesArray = std::vector<std::int32_t>(5, 0);

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("recivedTimesArray", self.recivedTimesArray);
    }
};

}  // namespace Brivo
