#pragma once
// Plays the mission cut-scenes: instantiates a loaded cut-scene template and starts its director.
// For the mission-complete scene the player's model moves under the scene's own character (marked
// by an ObjectGlobalInfo) for the celebration, and the scene's end events run once the celebration
// clips are over.
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "core/enums/TimelineType.h"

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
    // The celebration clips in the player's animation controller; their length is taken off the
    // scene's end.
    static constexpr const char* kCelebrationClip1 = "Super_Zib_Complete_Mission_Phase_1_Airings";
    static constexpr const char* kCelebrationClip2 = "Super_Zib_Complete_Mission_Phase_2_Dance_Loop";
    static constexpr const char* kAnimationStream = "Animation Track";
    // Tilt of the scene once its end events run, degrees about its own x axis.
    static constexpr float kEndTiltDegrees = 15.0f;

    // The asynchronous load of the cut-scene template "Timeline/" + typeName. The name comes from
    // mission data: one that would make the key leave the content folder is refused with
    // "No playable director found for " + the name and the reason, and nothing is loaded (none).
    static std::shared_ptr<Varnel::AsyncABLoader> LoadTimelineTemplate(const std::string& typeName);
    // The started director, placed at the ground under the player; none (with an error) when the
    // template holds no director.
    static engine::PlayableDirector* PlayTimeline(TimelineType type, const std::shared_ptr<engine::TemplateAsset>& sequenceTemplate);
    // Waits (the scene's duration - delayModifier) seconds, then the type's end events.
    static engine::Routine TimelineEndEvents(TimelineType type, engine::PlayableDirector* director, float delayModifier);
};

}  // namespace Brivo
