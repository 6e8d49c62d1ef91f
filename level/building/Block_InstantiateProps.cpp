/*
 * Requests the templates of all props in the first step and then handles one record per call,
 * waiting on its load if need be. In combine mode a prop that allows it is only registered as a
 * mesh with the block and gets no object of its own; the others are instantiated under
 * PropsHolder. Those with a Prop component are added to BuiltProps, the list a reused block
 * dresses again.
 */
#include "level/building/Block_InstantiateProps.h"

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "level/building/BlockBuild.h"
#include "level/building/Prop.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"

namespace Brivo::JobQueueJobs {

// Hands back the loader taken in the first step. The optional is still empty when the job ended
// before that, as on a reused block.
Block_InstantiateProps::~Block_InstantiateProps() { KeptLoaders<MultiTemplateLoader>::Give(multiLoader); }

Varnel::JobQueue::UPDATE_STATUS Block_InstantiateProps::Update(Varnel::JobQueue&) {
    RoadBlock* block = MyBlockPromise ? MyBlockPromise->roadBlock.Get() : nullptr;
    if (!block || !MyBlockPromise->Template) {
        Varnel::Log::WriteError("Block_InstantiateProps without a road block or template");
        return UPDATE_STATUS::Done;
    }
    const BlockGroupSO::BlockTemplate& t = *MyBlockPromise->Template;
    const auto count = static_cast<std::int32_t>(t.Props.size());
    if (block->Reused) {
        // The props stand as built; each is dressed again as a new one is.
        for (const RoadBlock::BuiltProp& built : block->BuiltProps)
            if (Prop* prop = built.prop.Get(); prop && built.record >= 0 && built.record < count)
                prop->Init(t.Props[static_cast<std::size_t>(built.record)]);
        return UPDATE_STATUS::Done;
    }
    if (Index >= count) return UPDATE_STATUS::Done;
    // The combine mode is read once, so it stays the same for the whole block. Slot numbers equal
    // record numbers here, so Index serves for both.
    if (State == 0) {
        combineOnly = BlockBuild::CombineMode(forEditing) ? 1 : 0;
        State = 1;
        KeptLoaders<MultiTemplateLoader>::Take(multiLoader, count);
        for (std::int32_t i = 0; i < count; ++i) multiLoader->LoadProp(i, t.Site, t.Props[static_cast<std::size_t>(i)].PropType);
        return UPDATE_STATUS::CallAgain;
    }

    const auto i = static_cast<std::size_t>(Index);
    const BlockGroupSO::Prop& record = t.Props[i];
    auto& request = multiLoader->resourceRequests[i];
    if (!multiLoader->templates[i] && request) {
        // Index has not moved yet, so the next call comes back to the same prop.
        if (!request->isDone()) return UPDATE_STATUS::AsyncLoad;
        // Only a slot that was collected goes into the cache. Resetting the request then keeps it
        // from being collected twice.
        if (multiLoader->CollectSlot(Index, static_cast<std::int16_t>(record.PropType)))
            RunContext::Current().Resources().AddPropCached(t.Site, record.PropType, multiLoader->templates[i]);
        request.reset();
    }
    const auto& tmpl = multiLoader->templates[i];
    const engine::Transform* root = tmpl ? tmpl->root() : nullptr;
    // Read from the template itself, because whether an instance can be skipped has to be known
    // before one is made.
    const Prop* prop = root && root->gameObject() ? root->gameObject()->GetComponent<Prop>() : nullptr;
    // A missing template is logged and the record passed over, with no empty object in its place.
    if (!tmpl) {
        Varnel::Log::WriteError("Prop not found site " + Enums::ToString(t.Site) + " objectType " + Enums::ToString(record.PropType) +
                                " blockId " + Enums::ToString(t.BlockIdentifier) + " index " + std::to_string(t.MyIndex));
    } else {
        const glm::quat r = engine::Transform::EulerToQuat(record.LocalRotation);
        bool registered = false;
        if (combineOnly && prop && prop->CanSkipInstantiate()) {
            registered = BlockBuild::RegisterMesh(*block, *root, record.LocalPosition, r, record.LocalScale);
            const engine::Transform* shadow = prop->Shadow.Get();
            // The shadow is registered only if the main mesh was. If not, the prop is instantiated
            // below and handles DisableShadow through its record in Init.
            if (registered && !record.DisableShadow && shadow && shadow->childCount() > 0) {
                const engine::Transform* c = shadow->GetChild(0);
                BlockBuild::RegisterMesh(*block, *c, record.LocalPosition + record.LocalScale * (c->position() - root->position()),
                                         r * (c->rotation() * glm::inverse(root->localRotation())), record.LocalScale);
            }
        }
        // Reached both when the prop may not be merged and when RegisterMesh refused it, so a
        // refused mesh still gets an object.
        if (!registered) {
            if (!prop)
                // Placed all the same: only the shadow switch and the colour are lost.
                Varnel::Log::WriteError("Prop template without Prop component site " + Enums::ToString(t.Site) + " objectType " +
                                        Enums::ToString(record.PropType) + " block " + BlockBuild::BlockName(*MyBlockPromise));
            if (engine::SceneObject* made = tmpl->Instantiate(block->PropsHolder.Get())) {
                engine::Transform* m = made->transform();
                m->setLocalRotation(r);
                m->setLocalPosition(record.LocalPosition);
                m->setLocalScale(record.LocalScale);
                // Merged props and those without the component never enter BuiltProps, so a reused
                // block does not run Init for them.
                if (Prop* placed = made->GetComponent<Prop>()) {
                    placed->Init(record);
                    block->BuiltProps.push_back({engine::Ref<Prop>(placed), Index});
                }
            }
        }
    }
    // Moves on after a missing template as well, so every record is tried once.
    ++Index;
    return Index < count ? UPDATE_STATUS::CallAgain : UPDATE_STATUS::Done;
}

}  // namespace Brivo::JobQueueJobs
