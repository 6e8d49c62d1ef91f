/*
 * Ties record version 1001 to its type and creator, and registers this class under the name
 * ArchiveInRuntime defines.
 */
#include "meta/archive/Binding.h"

#include "engine/core/TypeRegistry.h"
#include "framework/archive/ArchiveInRuntime.h"
#include "meta/archive/ArchiveVer1001Creator.h"

namespace MorvaneArchive {

Binding::Binding() { Register<ArchiveVer1001, ArchiveVer1001Creator>(1001); }

void Binding::RegisterByName() { engine::RegisterType<Binding>(ArchiveInRuntime::kBindingTypeName); }

}  // namespace MorvaneArchive
