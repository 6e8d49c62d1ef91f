/*
 * Brings up the SDK, logs in, stores the device's GAID as App::SDKUserID and completes the step. A
 * failure leads to a timed retry, and each login also starts a timer that asks again when no
 * answer came. The callbacks go through WhileRunning, so late answers and timers do nothing once
 * running_ is false.
 */
#include "meta/startup/LoginCommand.h"

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "framework/archive/ArchiveUser.h"
#include "framework/common/Errors.h"
#include "framework/timer/TimerManager.h"
#include "meta/host/MetaHost.h"
#include "meta/app/App.h"
#include "sdk/analytics/FrameEvents.h"
#include "sdk/core/PellonSdk.h"

namespace Brivo {

void LoginCommand::InitSdk() {
    Pellon::PellonSdk::Instance()->InitSdk(WhileRunning([this] { Login(); }), WhileRunning([this] { RetryInitSdk(); }));
}

void LoginCommand::RetryInitSdk() {
    MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(kRetrySeconds, WhileRunning([this] { InitSdk(); }));
}

void LoginCommand::Login() {
    // The timer below keeps its own copy of the number. If attempt 1 fails after 1 s, attempt 2
    // starts at about 4 s; when the first timer fires at 10 s, 1 != 2 and it returns instead of
    // judging the newer login.
    const int attempt = ++attempts_;
    // Cleared before the SDK is asked, so that an answer given inside that call is not wiped out.
    answered_ = false;
    MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(kAnswerSeconds, WhileRunning([this, attempt] {
        if (attempt != attempts_ || answered_) return;
        engine::Log::Warning("Login: no answer from the channel after " + std::to_string(static_cast<int>(kAnswerSeconds)) +
                             " s (attempt " + std::to_string(attempt) + "); asking again");
        Login();
    }));
    Pellon::PellonSdk::Instance()->Login(WhileRunning([this] {
                                             OnLoginAnswer();
                                             OnLoginSuccess();
                                         }),
                                         WhileRunning([this] {
                                             OnLoginAnswer();
                                             RetryLogin();
                                         }));
}

// Success and failure both count as an answer, so a failed login is repeated by RetryLogin and not
// by the answer timer as well.
void LoginCommand::OnLoginAnswer() { answered_ = true; }

void LoginCommand::RetryLogin() {
    MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(kRetrySeconds, WhileRunning([this] { Login(); }));
}

void LoginCommand::OnLoginSuccess() {
    const std::string user = Pellon::PellonSdk::Instance()->GetDeviceInfo().GAID;
    try {
        // Checked before it is stored: a refused id does not reach App::SDKUserID, and the step
        // then ends without completing.
        MorvaneArchive::ArchiveUser::Check(user);
    } catch (const MorvaneUtils::FrameworkError& e) {
        // The id names the player's save; the channel answers the same id every time.
        *running_ = false;
        MetaHost::Get().StopStartup(std::string("The channel's device id cannot name a save (") + e.what() +
                                    "): the game quits");
        return;
    }
    // Set before Finish, because the next command can start inside it and LoadArchiveCommand reads
    // this id.
    App::SDKUserID = user;
    Finish();
    // Nothing after Finish may touch a member, as the command can be gone by then.
    Harlo::FirstFrameEvent::Send(
        {.frame = 1, .has_network = engine::AppInfo::internetReachability() != engine::NetworkReachability::NotReachable});
}

// Stores the id as given; Finish then clears running_, which silences a login still under way.
void LoginCommand::NoticeCompleteInGoogleChannel(const std::string& userId, const std::string&) {
    App::SDKUserID = userId;
    Finish();
}

// The next command starts inside NoticeComplete, and the queue may let this one go there.
void LoginCommand::Finish() {
    *running_ = false;
    NoticeComplete();
}

}  // namespace Brivo
