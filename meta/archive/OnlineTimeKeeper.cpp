#include "meta/archive/OnlineTimeKeeper.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/archive/ArchiveInRuntime.h"
#include "framework/archive/ArchiveWriter.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/host/MetaHost.h"

namespace Brivo {

void OnlineTimeKeeper::Attach() {
    MorvaneArchive::ArchiveInRuntime* archive = MorvaneArchive::ArchiveInRuntime::Instance();
    engine::SceneObject* holder = archive ? archive->gameObject() : nullptr;
    if (!holder || holder->GetComponent<OnlineTimeKeeper>()) return;
    holder->AddComponent<OnlineTimeKeeper>();
}

double OnlineTimeKeeper::UncountedSeconds() {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // A clock that went back is a new process clock (tests restart it): all of it is uncounted.
    return now >= countedUpTo_ ? now - countedUpTo_ : now;
}

double OnlineTimeKeeper::TakeUncountedSeconds() {
    const double seconds = UncountedSeconds();
    countedUpTo_ = engine::Time::realtimeSinceStartupAsDouble();
    return seconds;
}

void OnlineTimeKeeper::OnApplicationPause(bool paused) {
    if (paused) Keep();
}

void OnlineTimeKeeper::OnApplicationQuit() { Keep(); }

void OnlineTimeKeeper::Keep() {
    // A start-up that stopped on broken content leaves the player's files as they were; nobody
    // played in it.
    if (MetaHost::Get().StartupStopped()) return;
    try {
        ArchiveKit::UpdateOnlineTime();
        // The archive service may already have stored its buffer for this notice; no frame follows
        // a quit, so the new time is stored here.
        if (MorvaneArchive::ArchiveWriter* writer = MorvaneArchive::ArchiveInRuntime::Instance()->Writer()) writer->Flush();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("online time not kept: ") + e.what());
    }
}

}  // namespace Brivo
