/*
 * Scrolls city pieces and clouds sideways at speeds chosen from the track's bend, and wraps those
 * that leave on the +x side. InitBackgrounds must run first, because it measures the width that
 * the wrap test uses and sets the base speeds. After that, each UpdateBackground call refreshes
 * the speeds and then moves the pieces by the frame time.
 */
#include "level/effects/BackgroundHander.h"

#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/world/CurveController.h"

namespace Brivo {

void BackgroundHander::Register() {
    engine::RegisterComponent<BackgroundHander>("BackgroundHander")
        .Field("cityBackgroundHolder", &BackgroundHander::cityBackgroundHolder)
        .Field("cloudsHolder", &BackgroundHander::cloudsHolder)
        .Field("cloudsMinHeight", &BackgroundHander::cloudsMinHeight)
        .Field("cloudsMaxHeight", &BackgroundHander::cloudsMaxHeight)
        .Field("backgroundYPos", &BackgroundHander::backgroundYPos)
        .Field("backgroundZPos", &BackgroundHander::backgroundZPos)
        .Field("cityBackgrounds", &BackgroundHander::cityBackgrounds)
        .Field("clouds", &BackgroundHander::clouds)
        .Field("citySpeedBase", &BackgroundHander::citySpeedBase)
        .Field("cloudSpeedBase", &BackgroundHander::cloudSpeedBase)
        .Field("cityExtentsX", &BackgroundHander::cityExtentsX)
        .Field("cloudExtentsX", &BackgroundHander::cloudExtentsX);
}

void BackgroundHander::OnEnable() { InitBackgrounds(); }

void BackgroundHander::InitBackgrounds() {
    // Without a mesh renderer of its own the half-width is 0, and pieces wrap as soon as their
    // left edge reaches the centre.
    const engine::MeshRenderer* own = gameObject()->GetComponent<engine::MeshRenderer>();
    screenWidth = own ? own->bounds().extents.x : 0.0f;
    citySpeed = {citySpeedBase, 0.0f, 0.0f};
    cloudSpeed = {cloudSpeedBase, 0.0f, 0.0f};
    myTransform = transform();
    prevDeviationX = -1.0f;
}

void BackgroundHander::UpdateDeviation() {
    const CurveController* curves = CurveController::Instance();
    const float d = curves ? curves->GetXDeviation() : 0.0f;
    // The speeds depend on the deviation alone, so an unchanged value needs no new choice.
    if (d == prevDeviationX) return;
    prevDeviationX = d;
    // Against the bend: the skyline drifts the other way the track turns.
    const float factor = d > 0.0f ? -10.0f : (d < 0.0f ? 10.0f : 1.0f);
    // Only the bend's sign counts, not its size. With a base of 0.1, a positive deviation gives
    // -1, a negative one +1, and a straight track 0.1.
    citySpeed = {factor * citySpeedBase, 0.0f, 0.0f};
    cloudSpeed = {factor * cloudSpeedBase, 0.0f, 0.0f};
}

void BackgroundHander::UpdateBackground() {
    UpdateDeviation();
    const float dt = engine::Time::deltaTime();
    for (const engine::Ref<engine::Transform>& piece : cityBackgrounds) {
        engine::Transform* t = piece.Get();
        if (!t) continue;
        glm::vec3 p = t->localPosition() + citySpeed * dt;
        // The test is on the piece's left edge. With a half-width of 30 and a screenWidth of 100,
        // the piece wraps once x reaches 130 and restarts at -60.
        if (p.x - cityExtentsX >= screenWidth) p.x = -2.0f * cityExtentsX;
        t->setLocalPosition(p);
    }
    for (const engine::Ref<engine::Transform>& cloud : clouds) {
        engine::Transform* t = cloud.Get();
        if (!t) continue;
        glm::vec3 p = t->localPosition() + cloudSpeed * dt;
        if (p.x - cloudExtentsX >= screenWidth) {
            p.x = -2.0f * cloudExtentsX;
            // A returning cloud gets a fresh height, so the same cloud does not keep to one line.
            p.y = engine::Random::Range(cloudsMinHeight, cloudsMaxHeight);
        }
        t->setLocalPosition(p);
    }
}

}  // namespace Brivo
