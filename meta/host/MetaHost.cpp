/*
 * Keeps the pointer to the host in use and the defaults that apply without one; Get falls back to
 * a constant object, so callers need no null check.
 */
#include "meta/host/MetaHost.h"

#include <atomic>

#include "core/logging/Log.h"
#include "engine/time/Time.h"

namespace Brivo {

namespace {

class NoGameHost final : public MetaHost {};

// Constant-initialized, so Get can return it even during static initialization.
constinit const NoGameHost kNoGameHost;
std::atomic<const MetaHost*> gHost{nullptr};

}  // namespace

void MetaHost::SetTimescale(float timeScale, bool /*killSlomo*/) const { engine::Time::setTimeScale(timeScale); }

void MetaHost::StopStartup(const std::string& reason) const { Varnel::Log::WriteError(reason); }

const MetaHost& MetaHost::Get() {
    const MetaHost* host = gHost.load(std::memory_order_acquire);
    return host ? *host : kNoGameHost;
}

// Stores the pointer only, without taking ownership; null brings the fallback back.
void MetaHost::SetHost(const MetaHost* host) { gHost.store(host, std::memory_order_release); }

}  // namespace Brivo
