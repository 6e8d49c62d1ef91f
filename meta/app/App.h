#pragma once
// App-wide state of the meta game.
#include <string>

namespace Brivo {

class App {
public:
    // The signed-in user; names the user of the meta archive. Replaced once, at login.
    static inline std::string SDKUserID = "sdk_user_player";
};

}  // namespace Brivo
