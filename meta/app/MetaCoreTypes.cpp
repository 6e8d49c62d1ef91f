/*
 * Registers the meta game's types by name, so that content and the archive service can create
 * them: the archive binding first, then cameras, level core, resources, asset packs and widgets.
 */
#include "meta/app/MetaCoreTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "meta/app/AppCoreSource.h"
#include "meta/archive/Binding.h"
#include "meta/camera/GameCamera.h"
#include "meta/camera/HomeCamera.h"
#include "meta/camera/LevelCore.h"
#include "meta/camera/RoleSkinCamera.h"
#include "meta/widgets/RegisterMetaWidgets.h"
#include "sdk/pad/PadEventHandler.h"

namespace Brivo {

namespace {

template <class T>
void RegisterCamera(const char* name) {
    // CameraName is declared in BasicCamera, so its member pointer is converted to one of T, the
    // type being registered.
    engine::RegisterComponent<T>(name).Field("CameraName", static_cast<Brivo::CameraName T::*>(&BasicCamera::CameraName));
}

}  // namespace

void RegisterMetaCoreTypes() {
    MorvaneArchive::Binding::RegisterByName();
    RegisterCamera<GameCamera>("GameCamera");
    RegisterCamera<HomeCamera>("HomeCamera");
    RegisterCamera<RoleSkinCamera>("RoleSkinCamera");
    engine::RegisterComponent<LevelCore>("LevelCore");
    AppCoreSource::RegisterType();
    Pellon::PadEventHandler::RegisterTypes();
    RegisterMetaWidgets();
}

}  // namespace Brivo
