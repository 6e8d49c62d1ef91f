/*
 * Wraps engine calls for splash text, star rows, network state, time and file writes. The helpers
 * keep no state of their own; a file write reports back through its callback.
 */
#include "meta/app/RuntimeKit.h"

#include <cmath>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/event/EventKit.h"
#include "core/messages/UIMessage.h"

namespace Brivo {

void RuntimeKit::SetSplashLoadingTxt(const std::string& loadingTxt) {
    MorvaneEvent::EventKit::Publish(UIMessage::SetSplashLoadingTxt(loadingTxt));
}

void RuntimeKit::SetStarNum(engine::Transform* transform, int starNum) {
    if (!transform) return;
    // With starNum 2 and three children, indexes 0 and 1 are switched on and 2 off. Zero or less
    // switches off the whole row, and a number above the child count switches it all on.
    for (std::size_t i = 0; i < transform->childCount(); ++i)
        transform->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < starNum);
}

void RuntimeKit::SetStarNum(engine::Transform* transform, int starNum, bool child) {
    if (!child) {
        SetStarNum(transform, starNum);
        return;
    }
    if (!transform) return;
    // The child itself keeps its state; only its first child is switched, and a child whose first
    // child is null is skipped.
    for (std::size_t i = 0; i < transform->childCount(); ++i)
        if (engine::Transform* first = transform->GetChild(i)->GetChild(0))
            first->gameObject()->SetActive(static_cast<int>(i) < starNum);
}

bool RuntimeKit::NetworkConnectState() {
    return engine::AppInfo::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::int64_t RuntimeKit::GetCurrentTimestamp() {
    // Whole Unix seconds, rounded down: 10.9 gives 10.
    return static_cast<std::int64_t>(std::floor(engine::Time::UtcNowSeconds()));
}

void RuntimeKit::WriteBytesFilesAsync(const std::string& filePath, std::vector<std::uint8_t> bytes, WriteDone done) {
    // A whole-file replace: an old file longer than the new bytes must not keep its tail.
    engine::Files::WriteAllBytesAsync(filePath, std::move(bytes), [filePath, done = std::move(done)](const engine::FileResult& result) {
        if (!done) return;
        if (result.ok) {
            done(true, {});
            return;
        }
        // The caller's log line must say which file failed, whatever the system's text holds.
        std::string error = result.error.empty() ? std::string("write failed") : result.error;
        // The path is put in front only when the text lacks it, so it isn't named twice.
        if (error.find(filePath) == std::string::npos) error = filePath + ": " + error;
        done(false, error);
    });
}

}  // namespace Brivo
