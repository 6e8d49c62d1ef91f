#include "sdk/core/SessionItem.h"

#include <map>

namespace Pellon {
namespace {
std::int64_t counter = 0;
std::map<std::int64_t, std::shared_ptr<SessionItem>>& SessionsMap() {
    static std::map<std::int64_t, std::shared_ptr<SessionItem>> map;
    return map;
}
}  // namespace

SessionItem::SessionItem(std::int64_t id, std::string method, std::any sendData, Callback cb)
    : SessionId(id), methodName_(std::move(method)), sendData_(std::move(sendData)), onExecute_(std::move(cb)) {}

std::shared_ptr<SessionItem> SessionItem::Create(std::string method, std::any sendData, Callback cb) {
    const bool hasCallback = static_cast<bool>(cb);
    auto item = std::shared_ptr<SessionItem>(new SessionItem(++counter, std::move(method), std::move(sendData), std::move(cb)));
    if (hasCallback) SessionsMap()[item->SessionId] = item;
    return item;
}

void SessionItem::Dispose() {
    sendData_.reset();
    onExecute_ = nullptr;
}

void SessionItem::Invoke(std::int64_t session, const std::string& json) {
    auto it = SessionsMap().find(session);
    if (it == SessionsMap().end()) return;
    std::shared_ptr<SessionItem> item = it->second;
    Callback cb = std::move(item->onExecute_);
    item->Dispose();
    KillSession(session);
    if (cb) cb(json);
}

void SessionItem::KillSession(std::int64_t session) {
    auto it = SessionsMap().find(session);
    if (it == SessionsMap().end()) return;
    it->second->Dispose();
    SessionsMap().erase(it);
}

bool SessionItem::IsRegistered(std::int64_t session) { return SessionsMap().count(session) != 0; }

}  // namespace Pellon
