#pragma once
// The loading screen, as far as the asset load queue needs it: the stuck-load message, shown while
// at least one asynchronous load is reported stuck. The fades and the transparent overlay come with
// the loading screen's own step.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace Varnel {

class AsyncABLoader;

class LoadingScreenBase : public engine::Component {
public:
    static engine::Ref<LoadingScreenBase> _instance;

    // The stuck-load message; may be absent.
    engine::Ref<engine::SceneObject> errorMessageHolder;
    std::int32_t asyncLoadsStuckCount = 0;

    void Awake() override { _instance = this; }

    void AsyncLoadStuck(const AsyncABLoader& loader);
    void StuckAsyncLoadFinished(const AsyncABLoader& loader);
};

}  // namespace Varnel
