/*
 * Keeps the stuck-load message visible while the count of stuck loads is above zero. The first
 * report switches it on and the last finish switches it off, so reports and finishes must come in
 * pairs.
 */
#include "app/LoadingScreenBase.h"

#include "engine/scene/SceneObject.h"

namespace Varnel {

engine::Ref<LoadingScreenBase> LoadingScreenBase::_instance;

void LoadingScreenBase::AsyncLoadStuck(const AsyncABLoader&) {
    if (asyncLoadsStuckCount <= 0) {
        asyncLoadsStuckCount = 0;
        if (engine::SceneObject* message = errorMessageHolder.Get(); message && !message->activeSelf())
            message->SetActive(true);
    }
    ++asyncLoadsStuckCount;
}

void LoadingScreenBase::StuckAsyncLoadFinished(const AsyncABLoader&) {
    const std::int32_t before = asyncLoadsStuckCount--;
    // A finish with no open report takes the count from 0 to -1; it is set back to 0 so the next
    // report still shows the message.
    if (before <= 1) {
        asyncLoadsStuckCount = 0;
        if (engine::SceneObject* message = errorMessageHolder.Get(); message && message->activeSelf())
            message->SetActive(false);
    }
}

}  // namespace Varnel
