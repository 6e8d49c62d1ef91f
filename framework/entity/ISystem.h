#pragma once

namespace MorvaneEntitySystem {

// A plain object hosted by a world: woken once, stepped each frame and physics step while the
// world runs, and destroyed with the world.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void OnAwake() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
    virtual void OnDestroy() = 0;
};

}  // namespace MorvaneEntitySystem
