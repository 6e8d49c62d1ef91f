#include "sdk/core/CallBackHandler.h"

namespace Pellon {
namespace {
std::int64_t lastId = 0;
std::map<std::int64_t, std::shared_ptr<CallBackHandler>>& Table() {
    static std::map<std::int64_t, std::shared_ptr<CallBackHandler>> table;
    return table;
}
}  // namespace

CallBackHandler::CallBackHandler() : id_(++lastId) {}

void CallBackHandler::Register(std::shared_ptr<CallBackHandler> handler) {
    const std::int64_t id = handler->id_;
    Table()[id] = std::move(handler);
}

void CallBackHandler::Run(std::int64_t callbackId, const std::any& data) {
    auto it = Table().find(callbackId);
    if (it == Table().end()) return;
    std::shared_ptr<CallBackHandler> handler = it->second;  // kept alive while it runs
    handler->Execute(data);
}

void CallBackHandler::Execute(const std::any& data) {
    Table().erase(id_);
    OnExecute(data);
}

bool CallBackHandler::IsRegistered(std::int64_t callbackId) { return Table().count(callbackId) != 0; }
std::size_t CallBackHandler::RegisteredCount() { return Table().size(); }

}  // namespace Pellon
