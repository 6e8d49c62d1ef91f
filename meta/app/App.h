#pragma once
// App-wide state of the meta game.
#include <string>

#include "engine/core/Ref.h"

namespace Brivo {

class Blackboard;

class App {
public:
    // The signed-in user; names the user of the meta archive. Replaced once, at login.
    static inline std::string SDKUserID = "sdk_user_player";

    // The first blackboard of the entity registry, looked up once it exists; none before start-up.
    static Brivo::Blackboard* Blackboard();

private:
    static inline engine::Ref<Brivo::Blackboard> blackboard_;
};

}  // namespace Brivo
