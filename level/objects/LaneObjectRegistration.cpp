// The authored fields of lane object templates, by their field names.
#include "core/utils/ShaderValuesSetter.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "level/objects/LaneObject.h"

namespace Brivo {

// Ties the authored field names of a lane object template to members of LaneObject, under the
// component name "LaneObject". Each string is the key for one member pointer, so a member can be
// renamed in code as long as its string stays the same. Run state such as myRoadBlock, m_triggered
// and flyOffRoutineHandle is not in the list, since the other methods set it during play.
void LaneObject::RegisterComponentType() {
    // A second call finds the name and returns, so the fields are registered once however often
    // this runs.
    if (engine::ComponentRegistry::Find("LaneObject")) return;
    // Some of these values also change during play: ProcessHit can set destroyType to
    // Indestructible, so the member may differ from what was authored.
    engine::RegisterComponent<LaneObject>("LaneObject")
        .Field("ObjectType", &LaneObject::ObjectType)
        .Field("GroupType", &LaneObject::GroupType)
        .Field("destroyType", &LaneObject::destroyType)
        .Field("HitEffect", &LaneObject::HitEffect)
        .Field("SoundEffect", &LaneObject::SoundEffect)
        .Field("SoundEffectOnReact", &LaneObject::SoundEffectOnReact)
        .Field("LaneObjectGraphics", &LaneObject::LaneObjectGraphics)
        .Field("MyCollider", &LaneObject::MyCollider)
        .Field("MyColliderHolder", &LaneObject::MyColliderHolder)
        .Field("RampCollider", &LaneObject::RampCollider)
        .Field("Shadow", &LaneObject::Shadow)
        .Field("LaneObjectHeight", &LaneObject::LaneObjectHeight)
        .Field("LaneObjectWidth", &LaneObject::LaneObjectWidth)
        .Field("HoleSize", &LaneObject::HoleSize)
        .Field("CustomShape", &LaneObject::CustomShape)
        .Field("MyShaderValueSetter", &LaneObject::MyShaderValueSetter)
        .Field("RandomizeColorRenderer", &LaneObject::RandomizeColorRenderer)
        .Field("ExtraCoinsOnDestroy", &LaneObject::ExtraCoinsOnDestroy)
        .Field("ObstacleEffectType", &LaneObject::ObstacleEffectType)
        .Field("ParticleEffect", &LaneObject::ParticleEffect)
        .Field("EffectAnimator", &LaneObject::EffectAnimator)
        .Field("EffectTriggeredByCol", &LaneObject::EffectTriggeredByCol)
        .Field("TriggeredOnce", &LaneObject::TriggeredOnce)
        .Field("MinimumReactDist", &LaneObject::MinimumReactDist)
        .Field("ReactionSpeed", &LaneObject::ReactionSpeed)
        .Field("DistanceBetweenEffects", &LaneObject::DistanceBetweenEffects)
        .Field("BreakPoint", &LaneObject::BreakPoint)
        .Field("InteractDistance", &LaneObject::InteractDistance);
}

}  // namespace Brivo
