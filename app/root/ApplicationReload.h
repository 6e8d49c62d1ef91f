#pragma once
// The soft restart: shuts the runner's long-lived objects down one step per frame, loads the app's
// first scene again and removes itself. Its own object survives that load, so the last step still
// runs in the restarted app. A second restart while one runs is refused.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Varnel {

class ApplicationReload : public engine::Component {
public:
    // One step: called with how many times it was called before; true when it is finished.
    using ReloadMethod = std::function<bool(std::int32_t count)>;

    static constexpr float kPingTimeoutSeconds = 5.0f;

    static engine::Ref<ApplicationReload> instance;

    std::int32_t countCalls = 0;
    // The steps still to run, the first one current.
    std::vector<ReloadMethod> listMethods;
    std::vector<engine::Ref<engine::SceneObject>> listDisableDestroy;
    // UTC ticks of the ping waited for; 0 when none.
    std::int64_t ticksWaitPing = 0;
    float timeWaitingPing = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The network layer's answer to the ping.
    void pingFinished(std::int64_t ticks);

    bool reload_waitLoadingClosed(std::int32_t count);
    bool reload_closeNetwork(std::int32_t count);
    bool reload_disableObjects(std::int32_t count);
    bool reload_closeUI(std::int32_t count);
    bool reload_destroyObjects(std::int32_t count);
    bool reload_loadScene(std::int32_t count);
    bool reload_finish(std::int32_t count);

private:
    bool refused_ = false;
};

}  // namespace Varnel
