#include "meta/startup/LoginCommand.h"

#include "engine/platform/AppInfo.h"
#include "framework/timer/TimerManager.h"
#include "meta/app/App.h"
#include "sdk/analytics/FrameEvents.h"
#include "sdk/core/PellonSdk.h"

namespace Brivo {

// The queue keeps a started command alive until the queue goes, so the channel's and the timer's
// callbacks may hold `this`.
void LoginCommand::InitSdk() {
    Pellon::PellonSdk::Instance()->InitSdk([this] { Login(); }, [this] { RetryInitSdk(); });
}

void LoginCommand::RetryInitSdk() {
    MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(kRetrySeconds, [this] { InitSdk(); });
}

void LoginCommand::Login() {
    Pellon::PellonSdk::Instance()->Login([this] { OnLoginSuccess(); }, [this] { RetryLogin(); });
}

void LoginCommand::RetryLogin() {
    MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(kRetrySeconds, [this] { Login(); });
}

void LoginCommand::OnLoginSuccess() {
    App::SDKUserID = Pellon::PellonSdk::Instance()->GetDeviceInfo().GAID;
    NoticeComplete();
    Harlo::FirstFrameEvent::Send(
        {.frame = 1, .has_network = engine::AppInfo::internetReachability() != engine::NetworkReachability::NotReachable});
}

void LoginCommand::NoticeCompleteInGoogleChannel(const std::string& userId, const std::string&) {
    App::SDKUserID = userId;
    NoticeComplete();
}

}  // namespace Brivo
