#include "scenes/TimelineController.h"

#include "app/enums/EnumNames.h"
#include "app/logging/Log.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace Brivo {

engine::PlayableDirector* TimelineController::PlayTimeline(TimelineType type, const std::shared_ptr<engine::TemplateAsset>& sequenceTemplate) {
    if (!sequenceTemplate) return nullptr;
    engine::SceneObject* instance = sequenceTemplate->Instantiate();
    engine::PlayableDirector* director = instance ? instance->GetComponentInChildren<engine::PlayableDirector>(true) : nullptr;
    if (!director) {
        Varnel::Log::WriteError("No playable director in the cut-scene " + Enums::ToString(type));
        if (instance) engine::SceneObject::Destroy(instance);
        return nullptr;
    }
    director->Play();
    return director;
}

}  // namespace Brivo
