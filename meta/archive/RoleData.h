#pragma once
#include <cstdint>

namespace Brivo {

// One unlocked role in the meta archive, with its attribute levels.
struct RoleData {
    std::int32_t roleID = 0;
    std::int32_t sensitivityLv = 0;
    std::int32_t jumpHeightLv = 0;
    std::int32_t damageReductionLv = 0;
    std::int32_t luckyLv = 0;
    std::int32_t hpLv = 0;

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("roleID", self.roleID);
        v("sensitivityLv", self.sensitivityLv);
        v("jumpHeightLv", self.jumpHeightLv);
        v("damageReductionLv", self.damageReductionLv);
        v("luckyLv", self.luckyLv);
        v("hpLv", self.hpLv);
    }
};

}  // namespace Brivo
