#pragma once
// Start-up step: channel initialisation and login. Each failure is retried after 3 s of game
// time, without limit and without a message to the player.
#include <string>

#include "framework/command/TaskCommand.h"

namespace Brivo {

class LoginCommand : public MorvaneUtils::TaskCommand {
public:
    static constexpr float kRetrySeconds = 3.0f;
    // A second way to finish, with the user given by the channel.
    void NoticeCompleteInGoogleChannel(const std::string& userId, const std::string& userName);

protected:
    void OnExecute() override { InitSdk(); }

private:
    void InitSdk();
    void RetryInitSdk();
    void Login();
    void RetryLogin();
    void OnLoginSuccess();
};

}  // namespace Brivo
