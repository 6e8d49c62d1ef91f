#pragma once
// The remote A/B switches, as text. Set once during start-up; only rc_showbanner changes
// behaviour ("1" = the panels show the banner).
#include <map>
#include <string>

#include "sdk/core/PelValue.h"

namespace Brivo {

enum class ShuShuUserName : int { rc_showbanner = 0, rc_is_firebase = 1 };

class ABTest {
public:
    static inline std::string rc_showbanner = "0";
    static inline std::string rc_is_firebase = "0";

    static void Parser(const std::map<std::string, Pellon::PelValue>& dic);
    static void SetUserProperty();
    static void ResetForTests() {
        rc_showbanner = "0";
        rc_is_firebase = "0";
    }
};

}  // namespace Brivo
