#pragma once
// The component that hears: the sounds of the scene reach the player through it. `volume` scales
// every sound; `pause` holds every source (their time stands still) until cleared.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static inline float volume = 1.0f;
    static inline bool pause = false;

    // Enabled listeners on active objects, in creation order; more than one is logged once per
    // change, as only the first is heard.
    static std::vector<AudioListener*> enabledListeners();

    void OnEnable() override;
    void OnDisable() override;
    ~AudioListener() override;
};

}  // namespace engine
