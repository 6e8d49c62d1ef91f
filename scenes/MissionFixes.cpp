/*
 * Keeps the reference to the current repair component. The last one to awake takes it, with an
 * error if another held it, and on destruction a component clears it only if it still holds it.
 */
#include "scenes/MissionFixes.h"

#include "app/logging/Log.h"

namespace Brivo {

void MissionFixes::Awake() {
    if (instance.Get()) Varnel::Log::WriteError(this, "multiple instances of MissionFixes");
    instance = this;
}

void MissionFixes::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void MissionFixes::TestFixes() { Varnel::Log::WriteWarning("MissionFixes", "TestFixes: the town's build routine is not there yet"); }

bool MissionFixes::TryToDoRepairs() {
    Varnel::Log::WriteWarning("MissionFixes", "TryToDoRepairs: the town's repair sequence is not there yet");
    return false;
}

}  // namespace Brivo
