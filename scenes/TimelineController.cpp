/*
 * Loads a cut-scene template by name and, once the caller has it, creates an instance and starts
 * its director. The two steps are separate calls because the load is asynchronous: the caller
 * waits for the loader and hands the template to PlayTimeline.
 */
#include "scenes/TimelineController.h"

#include "app/enums/EnumNames.h"
#include "app/logging/Log.h"
#include "app/resources/AsyncABLoader.h"
#include "app/resources/ResLoadBase.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace Brivo {

std::shared_ptr<Varnel::AsyncABLoader> TimelineController::LoadTimelineTemplate(const std::string& typeName) {
    const std::string path = "Timeline/" + typeName;
    std::string refused;
    // The check takes the full key, such as "Timeline/Intro.prefab" for "Intro", while the load
    // below takes path and extension apart.
    if (!engine::AssetKey::Check(path + ".prefab", &refused)) {
        Varnel::Log::WriteError("No playable director found for " + typeName + ": " + refused);
        return nullptr;
    }
    return Varnel::ResLoadBase::LoadBundleAssetAsync<engine::TemplateAsset>(path, ".prefab", 0, 1, false);
}

engine::PlayableDirector* TimelineController::PlayTimeline(TimelineType type, const std::shared_ptr<engine::TemplateAsset>& sequenceTemplate) {
    if (!sequenceTemplate) return nullptr;
    engine::SceneObject* instance = sequenceTemplate->Instantiate();
    engine::PlayableDirector* director = instance ? instance->GetComponentInChildren<engine::PlayableDirector>(true) : nullptr;
    if (!director) {
        Varnel::Log::WriteError("No playable director in the cut-scene " + Enums::ToString(type));
        // Without a director nothing would play the instance, so it is removed and not left in the
        // scene.
        if (instance) engine::SceneObject::Destroy(instance);
        return nullptr;
    }
    director->Play();
    return director;
}

}  // namespace Brivo
