#pragma once
// Start-up step: channel initialisation and login. Each failure is retried after 3 s of game
// time, without limit; a login the channel does not answer within 10 s is logged and asked again.
// A device id the archive cannot take as a user stops the start-up with the reason.
#include <memory>
#include <string>

#include "framework/command/TaskCommand.h"

namespace Brivo {

class LoginCommand : public MorvaneUtils::TaskCommand {
public:
    static constexpr float kRetrySeconds = 3.0f;
    static constexpr float kAnswerSeconds = 10.0f;
    // A second way to finish, with the user given by the channel.
    void NoticeCompleteInGoogleChannel(const std::string& userId, const std::string& userName);

protected:
    void OnExecute() override { InitSdk(); }

private:
    void InitSdk();
    void RetryInitSdk();
    void Login();
    void RetryLogin();
    void OnLoginAnswer();
    void OnLoginSuccess();
    void Finish();
    // `action` on this command, as long as it lives and has not finished: the channel and the
    // timers may call back late, after the queue let the command go.
    template <class F>
    std::function<void()> WhileRunning(F action) {
        return [alive = std::weak_ptr<bool>(running_), action] {
            if (const auto running = alive.lock(); running && *running) action();
        };
    }

    std::shared_ptr<bool> running_ = std::make_shared<bool>(true);
    int attempts_ = 0;      // logins asked for so far
    bool answered_ = true;  // the latest login has its answer
};

}  // namespace Brivo
