/*
 * Registers ObjectGlobalInfo with its one field, globalType.
 */
#include "scenes/helpers/ObjectGlobalInfo.h"

#include "engine/scene/ComponentRegistry.h"

namespace Brivo {

void ObjectGlobalInfo::Register() {
    // The field is inherited, so the cast turns the base's member pointer into one of this class.
    engine::RegisterComponent<ObjectGlobalInfo>("ObjectGlobalInfo").Field(
        "globalType", static_cast<Enums::GLOBALTYPE ObjectGlobalInfo::*>(&ObjectGlobalInfo::globalType));
}

}  // namespace Brivo
