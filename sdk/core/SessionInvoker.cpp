#include "sdk/core/SessionInvoker.h"

#include "engine/core/Log.h"
#include "sdk/core/PellonSdk.h"

namespace Pellon {
namespace {
std::int64_t sessionCounter = 0;
std::int64_t pendingSession = -1;
std::map<std::int64_t, std::shared_ptr<SessionResultBase>>& Table() {
    static std::map<std::int64_t, std::shared_ptr<SessionResultBase>> table;
    return table;
}
}  // namespace

std::int64_t SessionInvoker::NextSession() { return ++sessionCounter; }

void SessionInvoker::Register(std::int64_t session, std::shared_ptr<SessionResultBase> result) {
    Table()[session] = std::move(result);
}

void SessionInvoker::ReceiveSession(std::int64_t session) { pendingSession = session; }

void SessionInvoker::Invoke(const std::string& msg) {
    PellonSdk::Log("SessionInvoker:" + msg);
    if (pendingSession == -1) return;
    const std::int64_t session = pendingSession;
    pendingSession = -1;
    auto it = Table().find(session);
    if (it == Table().end()) return;
    std::shared_ptr<SessionResultBase> result = std::move(it->second);
    Table().erase(it);
    std::string error;
    if (!result->Parser(msg, error)) {
        engine::Log::Error("[SessionInvoker] answer of session " + std::to_string(session) + " unreadable: " + error);
        return;
    }
    result->Execute();
}

std::int64_t SessionInvoker::PendingSession() { return pendingSession; }
bool SessionInvoker::IsRegistered(std::int64_t session) { return Table().count(session) != 0; }

}  // namespace Pellon
