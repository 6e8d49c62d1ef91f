#include "playerdata/host/PlayerDataHost.h"

#include <atomic>
#include <thread>

namespace Varnel {

namespace {

// The main thread is the one that loaded the library until the app says it resumed on another.
std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};

class NoGameHost final : public PlayerDataHost {
public:
    bool IsMainThread() const override { return std::this_thread::get_id() == gMainThread.load(); }
    void MainThreadIsThisThread() const override { gMainThread.store(std::this_thread::get_id()); }
};

constinit const NoGameHost kNoGameHost;
std::atomic<const PlayerDataHost*> gHost{nullptr};

}  // namespace

const PlayerDataHost& PlayerDataHost::Get() {
    const PlayerDataHost* host = gHost.load(std::memory_order_acquire);
    return host ? *host : kNoGameHost;
}

void PlayerDataHost::SetHost(const PlayerDataHost* host) { gHost.store(host, std::memory_order_release); }

}  // namespace Varnel
