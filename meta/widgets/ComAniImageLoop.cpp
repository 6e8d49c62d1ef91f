/*
 * Update drives the animation: it counts changeInteval down by the frame time and, when that runs
 * out, shows the sprite at showIdx and steps the index. Stepping past the last sprite ends the
 * pass in onOnceComplete, which rewinds and either lets the loop go on or stops it. playOnce
 * restarts the same timer and index.
 */
#include "meta/widgets/ComAniImageLoop.h"

#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIFieldCodecs.h"
#include "engine/time/Time.h"

namespace Brivo {

void ComAniImageLoop::ResetInterval() {
    // No rate: the timer never runs down, so nothing advances.
    changeIntevalTotal = fps > 0 ? 1.0f / static_cast<float>(fps) : 0.0f;
    changeInteval = changeIntevalTotal;
    // The image field wins; the component on this object is looked up only when the field is
    // unset.
    if (!image) image = GetComponent<engine::Image>();
}

void ComAniImageLoop::Awake() { ResetInterval(); }

void ComAniImageLoop::playOnce(std::function<void()> onComplete) {
    ResetInterval();
    onOnceCompleteCallBack = std::move(onComplete);
    showIdx = 0;
    playing = true;
}

void ComAniImageLoop::onOnceComplete() {
    // Rewinding and stopping come before the callback, so a playOnce made inside it isn't undone
    // afterwards.
    showIdx = 0;
    if (!aotuPlay) playing = false;
    if (onOnceCompleteCallBack) {
        // A copy: the callback may start the next pass with a new one.
        const auto callback = onOnceCompleteCallBack;
        callback();
    }
}

void ComAniImageLoop::Update() {
    if (!aotuPlay && !playing) return;
    // Without a rate every frame would change the picture.
    if (changeIntevalTotal <= 0.0f) return;
    changeInteval -= engine::Time::deltaTime();
    if (changeInteval > 0.0f) return;
    // Without frames the timer stays run down, so frames added later start at once.
    if (sprites.empty()) return;
    // Adding keeps the overshoot: at 10 fps a timer at -0.02 next waits 0.08 s. One call shows one
    // sprite at most.
    changeInteval += changeIntevalTotal;
    if (engine::Image* target = image.Get()) target->setSprite(sprites[static_cast<std::size_t>(showIdx)]);
    ++showIdx;
    // The pass ends in the same Update that shows the last sprite, not one interval later.
    if (showIdx >= static_cast<int>(sprites.size())) onOnceComplete();
}

void ComAniImageLoop::Register() {
    engine::RegisterComponent<ComAniImageLoop>("ComAniImageLoop")
        .Field("fps", &ComAniImageLoop::fps)
        .Field("image", &ComAniImageLoop::image)
        .Field("aotuPlay", &ComAniImageLoop::aotuPlay)
        .Custom({"sprites",
                 [](engine::Component& c, const nlohmann::json& j, const engine::FieldContext& ctx) {
                     if (!j.is_array()) throw std::runtime_error("field \"sprites\": expected an array, found " + j.dump());
                     // Filled aside and moved in at the end, so an exception midway leaves the old
                     // list in place.
                     std::vector<engine::SpriteInfo> frames(j.size());
                     for (std::size_t i = 0; i < j.size(); ++i) engine::uifields::Codec<engine::SpriteInfo>::Read(frames[i], j[i], ctx);
                     static_cast<ComAniImageLoop&>(c).sprites = std::move(frames);
                 },
                 [](const engine::Component& c, const engine::FieldContext& ctx) {
                     nlohmann::json out = nlohmann::json::array();
                     for (const engine::SpriteInfo& s : static_cast<const ComAniImageLoop&>(c).sprites)
                         out.push_back(engine::uifields::Codec<engine::SpriteInfo>::Write(s, ctx));
                     return out;
                 }});
}

}  // namespace Brivo
