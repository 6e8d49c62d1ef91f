#pragma once
// A cut-scene sequence: a duration and named tracks. Content form (".playable", JSON):
//   {"duration": 6.5, "tracks": [
//     {"name": "Animation Track", "type": "Animation", "clips": [{"start": 0, "state": "Dance"}]},
//     {"name": "Camera Signals", "type": "Signal", "markers": [{"time": 2, "method": "ChangeCamera"}]}]}
// An animation track plays each clip's state on the animator of the object bound to it when the
// sequence's time reaches the clip's start; a signal track calls each marker's method by name on
// the components of its bound object. Track names need not be unique (bindings go by track).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Asset.h"

namespace engine {

class AssetLoader;

enum class TimelineTrackType { Animation, Signal };

struct TimelineItem {
    float time = 0.0f;
    std::string name;  // the state (animation track) or the method (signal track)
};

struct TimelineTrack {
    std::string name;
    TimelineTrackType type = TimelineTrackType::Animation;
    std::vector<TimelineItem> items;  // sorted by time
    // What bindings call the track's output stream ("Animation Track" for animation tracks).
    std::string streamName() const { return name; }
};

class TimelineAsset : public Asset {
public:
    float duration = 0.0f;
    std::vector<TimelineTrack> tracks;

    static std::shared_ptr<TimelineAsset> FromJson(const nlohmann::json& json);
    static std::shared_ptr<const AssetLoader> Loader();
};

}  // namespace engine
