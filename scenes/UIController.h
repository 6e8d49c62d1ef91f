#pragma once
// The legacy HUD, as far as the run reaches it: the power count text.
#include <cstdint>
#include <string>

#include "app/root/ComponentSingletonEx.h"

namespace Brivo {

class UIController : public Varnel::ComponentSingletonEx<UIController> {
public:
    // What the power text shows.
    std::string powerCountText = "x0";

    static void Register();

    // "x" followed by max(0, count).
    void UpdatePowerCountText(std::int32_t count);
};

}  // namespace Brivo
