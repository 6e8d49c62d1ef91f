#pragma once

namespace Brivo {

class GameMessage {
public:
    // The channel's product information has arrived (the catalogue announces it).
    struct OnIAPInfoLoadSuccess {};
};

}  // namespace Brivo
