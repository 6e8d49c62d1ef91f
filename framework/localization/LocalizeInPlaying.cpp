/*
 * Registers the holder and sets its Impl before Initialize can throw, so after a failed load later
 * calls get that same service instead of trying the load again.
 */
#include "framework/localization/LocalizeInPlaying.h"

#include "engine/scene/SceneObject.h"

namespace MorvaneLocalize {

LocalizeInPlaying* LocalizeInPlaying::Instance() {
    if (LocalizeInPlaying* present = instance_.Get()) return present;
    engine::SceneObject* object = engine::SceneObject::Create("Localize");
    LocalizeInPlaying* created = object->AddComponent<LocalizeInPlaying>();
    instance_ = created;
    engine::SceneObject::DontDestroyOnLoad(object);
    created->Impl = std::make_shared<LocalizeImpl>();
    created->Impl->Initialize();
    return created;
}

}  // namespace MorvaneLocalize
