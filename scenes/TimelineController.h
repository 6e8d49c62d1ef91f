#pragma once
// Plays the mission cut-scenes: instantiates a loaded cut-scene template and starts its director.
// The hand-over of the player's model to the scene's own character comes with the cut-scene work.
#include <memory>
#include <string>

#include "scenes/TimelineType.h"

namespace engine {
class PlayableDirector;
class TemplateAsset;
}  // namespace engine

namespace Varnel {
class AsyncABLoader;
}

namespace Brivo {

class TimelineController {
public:
    // The started director; none (with an error) when the template holds no director.
    // The asynchronous load of the cut-scene template "Timeline/" + typeName. The name comes from
    // mission data: one that would make the key leave the content folder is refused with
    // "No playable director found for " + the name and the reason, and nothing is loaded (none).
    static std::shared_ptr<Varnel::AsyncABLoader> LoadTimelineTemplate(const std::string& typeName);
    static engine::PlayableDirector* PlayTimeline(TimelineType type, const std::shared_ptr<engine::TemplateAsset>& sequenceTemplate);
};

}  // namespace Brivo
