/*
 * Runs as a job in steps: it finds or creates the level's pool for one collectable type, then
 * instantiates one item per call. Update does the finding and hands over to Fill, with State
 * remembering the phase between calls. The pool is held through its anchor, so Fill can tell when
 * it has gone.
 */
#include "level/loading/CreateCollectablePool.h"

#include <glm/gtc/quaternion.hpp>

#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"

namespace Brivo {

using Varnel::Log;
using Varnel::Base::ObjectPool;

CreateCollectablePool::CreateCollectablePool(Enums::LaneObjectType collectableType_, std::int32_t count_, engine::Transform* parent_,
                                             std::uint8_t assetIndex_, std::uint8_t type_)
    : collectableType(collectableType_), count(count_), parent(parent_), assetIndex(assetIndex_), type(type_) {}

CreateCollectablePool::UPDATE_STATUS CreateCollectablePool::Update(Varnel::JobQueue&) {
    if (State == kStateFilling) return Fill();
    if (State == kStateFinished) return UPDATE_STATUS::Done;

    LevelManager* level = LevelManager::Instance();
    if (!level) {
        Log::WriteError("CreateCollectablePool " + Enums::ToString(collectableType) + " outside a run");
        return UPDATE_STATUS::Done;
    }
    const auto key = static_cast<std::int16_t>(collectableType);
    // An existing pool keeps its capacity, template and default position; only items are added,
    // the first in this same call.
    if (const auto existing = level->DictObjectPools.Get(key)) {
        pool = existing->Anchor();
        State = kStateFilling;
        return Fill();
    }

    engine::SceneObject* holder = engine::SceneObject::Create(Enums::ToString(collectableType) + " pool holder");
    if (engine::Transform* p = parent.Get()) holder->transform()->SetParent(p, false);

    const auto templates = RunContext::Current().Resources().CollectableTemplates(collectableType);
    if (!templates) {
        Log::WriteError("CreateCollectablePool " + Enums::ToString(collectableType) + ": the template array was not found");
        return UPDATE_STATUS::Done;
    }
    const auto objectTemplate = templates->Get(assetIndex);
    if (!objectTemplate || !objectTemplate->root()) {
        Log::WriteError("CreateCollectablePool " + Enums::ToString(collectableType) + ": the template " + std::to_string(assetIndex) +
                        " was not found");
        return UPDATE_STATUS::Done;
    }

    auto created = std::make_shared<ObjectPool>(objectTemplate->root(), Enums::ToString(collectableType), count);
    created->DefaultParent = holder->transform();
    // Each type gets its own row off to the side: key 3 lies at z = -30, key 4 at z = -40.
    created->DefaultPosition = glm::vec3(-50.0f, 0.0f, -10.0f * static_cast<float>(key));
    created->DefaultPositionOffsetPerItem = glm::vec3(0.0f, 2.0f, 0.0f);
    // The anchor is taken before the pool is moved into the dictionary, as `created` is empty
    // afterwards.
    pool = created->Anchor();
    level->DictObjectPools.Add(key, std::move(created));
    State = kStateFilling;
    // The first instance waits for the next call, which keeps the template lookup and the
    // instantiation in separate steps.
    return UPDATE_STATUS::CallAgain;
}

CreateCollectablePool::UPDATE_STATUS CreateCollectablePool::Fill() {
    // Read anew on each step, since the level's pools may be gone between two calls.
    ObjectPool* target = pool ? *pool : nullptr;
    engine::Transform* objectTemplate = target ? target->Template.Get() : nullptr;
    if (!target || !objectTemplate) {
        Log::WriteError("CreateCollectablePool " + Enums::ToString(collectableType) + ": the pool or its template is gone");
        State = kStateFinished;
        return UPDATE_STATUS::Done;
    }
    engine::SceneObject* instance = engine::SceneObject::Instantiate(*objectTemplate->gameObject(), target->DefaultPosition,
                                                                     glm::quat(1, 0, 0, 0), target->DefaultParent.Get());
    if (instance) target->AddItemToPool(instance->transform(), type, true);
    // Counts attempts, not successes, so a failed instantiation cannot keep the job running
    // forever.
    ++i;
    // Tested after adding: count 3 from i = 0 makes three attempts, i = 2 with count 5 also three,
    // and count 0 still one.
    if (i < count) return UPDATE_STATUS::CallAgain;
    State = kStateFinished;
    return UPDATE_STATUS::Done;
}

}  // namespace Brivo
