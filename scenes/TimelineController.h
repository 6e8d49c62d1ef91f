#pragma once
// Plays the mission cut-scenes: instantiates a loaded cut-scene template and starts its director.
// The hand-over of the player's model to the scene's own character comes with the cut-scene work.
#include <memory>

#include "scenes/TimelineType.h"

namespace engine {
class PlayableDirector;
class TemplateAsset;
}  // namespace engine

namespace Brivo {

class TimelineController {
public:
    // The started director; none (with an error) when the template holds no director.
    static engine::PlayableDirector* PlayTimeline(TimelineType type, const std::shared_ptr<engine::TemplateAsset>& sequenceTemplate);
};

}  // namespace Brivo
