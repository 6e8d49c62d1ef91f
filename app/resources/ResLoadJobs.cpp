/*
 * Does the work that follows a load: copying a prefab into the scene, giving a sprite or texture
 * to its target, or filling an object pool. A job's Update answers AsyncLoad while its loader is
 * busy, so nothing blocks, and Done when there is nothing left to do. Scene objects are looked up
 * again through their references once the load is over, since they may have been destroyed
 * meanwhile; a target material is instead kept alive by its job. PopulateObjectPool also divides
 * its own work over several calls, with State and Index as its memory.
 */
#include "app/resources/ResLoadJobs.h"

#include "core/logging/Log.h"
#include "app/resources/ResLoadBase.h"
#include "core/resources/SpriteFromImage.h"
#include "core/pool/ObjectPool.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteInfo.h"

namespace Varnel::ResLoadJobs {

namespace {

using Status = JobQueue::UPDATE_STATUS;

// A null loader counts as not waiting, so the job goes on to its "not found" path instead of
// staying in the queue forever.
bool Waiting(const std::shared_ptr<AsyncABLoader>& loader) { return loader && !loader->isDone(); }

// The object is optional and may be gone by now; in both cases there is nothing to switch on.
void Activate(const engine::Ref<engine::SceneObject>& object) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(true);
}

}  // namespace

// -- InstantiateTemplate

std::shared_ptr<InstantiateTemplate> InstantiateTemplate::LoadAndInstantiate(std::shared_ptr<AsyncABLoader> asyncAbLoader,
                                                                             engine::Transform* parent, glm::vec3 position,
                                                                             glm::quat rotation, glm::vec3 scale,
                                                                             bool useTemplateScale, bool localPosition) {
    // The template is left null here; Update fills it in from the loader once the load is done.
    auto job = Instantiate(nullptr, parent, position, rotation, scale, useTemplateScale, localPosition);
    job->asyncAbLoader = std::move(asyncAbLoader);
    return job;
}

std::shared_ptr<InstantiateTemplate> InstantiateTemplate::Instantiate(engine::Transform* objectTemplate,
                                                                      engine::Transform* parent, glm::vec3 position,
                                                                      glm::quat rotation, glm::vec3 scale,
                                                                      bool useTemplateScale, bool localPosition) {
    auto job = std::make_shared<InstantiateTemplate>();
    job->template_ = objectTemplate;
    job->parent = parent;
    // A null reference cannot tell a parent that was never given from one destroyed since, so the
    // difference is recorded now, while the pointer is at hand.
    job->parentWasGiven_ = parent != nullptr;
    job->position = position;
    job->rotation = rotation;
    job->scale = scale;
    job->useTemplateScale = useTemplateScale;
    job->localPosition = localPosition;
    return job;
}

JobQueue::UPDATE_STATUS InstantiateTemplate::Update(JobQueue&) {
    if (Waiting(asyncAbLoader)) return Status::AsyncLoad;
    // When there is a loader, its result replaces any template set before, even if that result is
    // null.
    if (asyncAbLoader) template_ = asyncAbLoader->transform();

    engine::Transform* original = template_.Get();
    engine::Transform* under = parent.Get();
    // The parent was destroyed during the wait. A copy made now would have no parent and stay
    // behind in the scene, so none is made; onDone still runs, without a new instance.
    if (original && parentWasGiven_ && !under) {
        if (onDone) onDone(*this);
        return Status::Done;
    }
    if (original) {
        // The template's own scale overwrites the requested one in the job itself, so onDone sees
        // the scale that was used.
        if (useTemplateScale) scale = original->localScale();
        engine::SceneObject* copy = nullptr;
        if (localPosition) {
            // Position, rotation and scale are relative to the parent here, so they are set once
            // the copy hangs under it.
            copy = engine::SceneObject::Instantiate(*original->gameObject(), under, false);
            if (copy) {
                copy->transform()->setLocalPosition(position);
                copy->transform()->setLocalRotation(rotation);
                copy->transform()->setLocalScale(scale);
            }
        } else {
            copy = engine::SceneObject::Instantiate(*original->gameObject(), position, rotation, under);
            if (copy) {
                // The scale is meant in world units and is converted to the parent's space. The 0
                // in the fourth place keeps the parent's position out of it: under an unrotated
                // parent at x = 5 with scale 2, a scale of 1 becomes 0.5, while a 1 there would
                // give -2 for x.
                const glm::vec3 local = under ? glm::vec3(under->worldToLocalMatrix() * glm::vec4(scale, 0.0f)) : scale;
                copy->transform()->setLocalScale(local);
            }
        }
        // The instance is null when copying failed, so onDone has to check it.
        instance = copy ? copy->transform() : nullptr;
    } else if (!ResLoadBase::ExpectResourceLoadFail()) {
        if (asyncAbLoader)
            Log::WriteError("no prefab to instantiate '" + asyncAbLoader->path + "'");
        else
            Log::WriteError("no prefab to instantiate ");
    }
    // Runs after a failure as well as a success, so a requester that counts its outstanding jobs
    // is not left waiting.
    if (onDone) onDone(*this);
    return Status::Done;
}

// -- SpriteLoad

SpriteLoad::SpriteLoad(std::shared_ptr<AsyncABLoader> asyncAbLoaderArg, engine::Image* imageArg,
                       engine::SpriteRenderer* spriteRendererArg, engine::SceneObject* enableObjectArg)
    : asyncAbLoader(std::move(asyncAbLoaderArg)), image(imageArg), spriteRenderer(spriteRendererArg), enableObject(enableObjectArg) {}

JobQueue::UPDATE_STATUS SpriteLoad::Update(JobQueue&) {
    if (Waiting(asyncAbLoader)) return Status::AsyncLoad;
    std::shared_ptr<engine::Sprite> sprite = asyncAbLoader ? asyncAbLoader->sprite() : nullptr;
    if (sprite) {
        // The two targets take different things: the image a SpriteInfo made from the asset's key,
        // the renderer the loaded sprite itself. Either may be absent. A sprite can only have come
        // from a loader, so the loader needs no check here.
        if (engine::Image* target = image.Get()) target->setSprite(engine::SpriteInfo::FromKey(asyncAbLoader->asset->key()));
        if (engine::SpriteRenderer* target = spriteRenderer.Get()) target->sprite = sprite;
    } else if (!ResLoadBase::ExpectResourceLoadFail()) {
        // Blanking the image would hide what it showed before: it keeps its sprite.
        Log::WriteError("Sprite not found " + (asyncAbLoader ? asyncAbLoader->path : std::string()));
    }
    // The object is switched on even if the sprite is missing, so something hidden during the load
    // does not stay hidden.
    Activate(enableObject);
    return Status::Done;
}

// -- LoadAndSetTexture

LoadAndSetTexture::LoadAndSetTexture(std::shared_ptr<AsyncABLoader> asyncAbLoaderArg,
                                     std::shared_ptr<engine::Material> targetMaterialArg, std::int32_t textureNameIdArg,
                                     engine::SceneObject* enableObjectArg)
    : asyncAbLoader(std::move(asyncAbLoaderArg)),
      targetMaterial(std::move(targetMaterialArg)),
      textureNameId(textureNameIdArg),
      enableObject(enableObjectArg) {}

JobQueue::UPDATE_STATUS LoadAndSetTexture::Update(JobQueue&) {
    if (Waiting(asyncAbLoader)) return Status::AsyncLoad;
    std::shared_ptr<engine::Texture> texture = asyncAbLoader ? asyncAbLoader->AssetAs<engine::Texture>() : nullptr;
    if (texture) {
        // The texture is set on the material itself, not on a copy, so everything drawn with that
        // material changes.
        if (targetMaterial) targetMaterial->SetTexture(textureNameId, texture);
    } else if (!ResLoadBase::ExpectResourceLoadFail()) {
        // The material keeps the texture it had rather than drawing with none.
        Log::WriteError("Texture not found " + (asyncAbLoader ? asyncAbLoader->path : std::string()));
    }
    Activate(enableObject);
    return Status::Done;
}

// -- TemplateLoad

TemplateLoad::TemplateLoad(std::shared_ptr<AsyncABLoader> asyncAbLoaderArg, engine::Transform* parentObjectArg,
                           TargetParameterSetter targetParamaterSetterArg)
    : TemplateLoad(std::move(asyncAbLoaderArg), parentObjectArg, glm::vec3(1.0f), std::move(targetParamaterSetterArg)) {}

// The parent is kept both as a reference and as a flag, so that Update can tell "no parent wanted"
// from "parent destroyed since".
TemplateLoad::TemplateLoad(std::shared_ptr<AsyncABLoader> asyncAbLoaderArg, engine::Transform* parentObjectArg,
                           glm::vec3 localScaleArg, TargetParameterSetter targetParamaterSetterArg)
    : asyncAbLoader(std::move(asyncAbLoaderArg)),
      parentObject(parentObjectArg),
      localScale(localScaleArg),
      targetParamaterSetter(std::move(targetParamaterSetterArg)),
      parentWasGiven(parentObjectArg != nullptr) {}

JobQueue::UPDATE_STATUS TemplateLoad::Update(JobQueue&) {
    if (Waiting(asyncAbLoader)) return Status::AsyncLoad;
    engine::Transform* original = asyncAbLoader ? asyncAbLoader->transform() : nullptr;
    if (!original) {
        Log::WriteError("Prefab not found");
        return Status::Done;
    }
    engine::Transform* parentNow = parentObject.Get();
    // Nothing is left to attach to, so the job ends quietly. As on the other early ways out, the
    // setter is not called; a requester cannot count on hearing from it.
    if (parentWasGiven && !parentNow) return Status::Done;
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*original->gameObject(), nullptr, false);
    if (!copy) return Status::Done;
    copy->transform()->setLocalScale(localScale);
    if (parentNow) copy->transform()->SetParent(parentNow, false);
    // Called last, so the setter receives a copy that already has its scale and its parent.
    if (targetParamaterSetter) targetParamaterSetter(copy->transform());
    return Status::Done;
}

// -- PopulateObjectPool

PopulateObjectPool::PopulateObjectPool(std::string templatePathArg, std::shared_ptr<AsyncABLoader> abLoaderTemplate,
                                       Base::ObjectPool* pool, engine::Transform* defaultParentArg,
                                       std::int16_t ensureItemsAvailableArg, std::int32_t idArg, std::uint8_t resourcesIndexArg)
    : defaultParent(defaultParentArg),
      ensureItemsAvailable(ensureItemsAvailableArg),
      _abLoaderTemplate(std::move(abLoaderTemplate)),
      templatePath(std::move(templatePathArg)),
      resourcesIndex(resourcesIndexArg),
      id(idArg),
      poolAnchor_(pool ? pool->Anchor() : nullptr) {}

// A pool without a template goes from start through waiting to adding; one that has its template
// goes straight to adding what it lacks. At most one item is added per call, which gives control
// back to the queue between items.
JobQueue::UPDATE_STATUS PopulateObjectPool::Update(JobQueue&) {
    // The pool is looked up again on every call, as it may disappear between two of them. That
    // ends the job silently; only a job that was never given a pool logs an error.
    Base::ObjectPool* target = pool();
    if (!target) {
        if (!poolAnchor_) Log::WriteError("PopulateObjectPool without a pool " + templatePath);
        State = kStateDone;
        return Status::Done;
    }
    Base::ObjectPool& pool = *target;
    switch (State) {
        case kStateStart:
            if (!pool.TemplateSet) {
                // A pool without a template gets the full number of items. If a loader was handed
                // in, its path replaces templatePath, so that a later error names what was really
                // loaded.
                countToAdd = ensureItemsAvailable;
                if (_abLoaderTemplate)
                    templatePath = _abLoaderTemplate->path;
                else
                    _abLoaderTemplate = ResLoadBase::LoadBundleAssetAsync(templatePath, ".prefab", resourcesIndex, 1, false);
                State = kStateWaitTemplate;
                return Status::CallAgain;
            }
            // Only the shortfall is added: with 8 wanted and 5 available, countToAdd is 3. The
            // first of them is added in this same call.
            if (pool.CountAvailable() < ensureItemsAvailable) {
                countToAdd = static_cast<std::int16_t>(ensureItemsAvailable - pool.CountAvailable());
                State = kStateAddingToReadyPool;
                return AddOne(pool);
            }
            State = kStateDone;
            return Status::Done;
        case kStateWaitTemplate: {
            if (Waiting(_abLoaderTemplate)) return Status::AsyncLoad;
            engine::Transform* loaded = _abLoaderTemplate ? _abLoaderTemplate->transform() : nullptr;
            effectTemplate = loaded;
            if (!loaded) {
                Log::WriteError("Prefab not found " + templatePath);
                State = kStateDone;
                return Status::Done;
            }
            State = kStateAdding;
            // The template has to be in place before the first AddItemToPool, which happens on a
            // later call.
            pool.SetTemplate(loaded);
            pool.DefaultParent = defaultParent;
            pool.DefaultPosition.x = -60.0f;
            // Each id gets its own place along z, 10 units from the next: id 0 stands at -10, id 2
            // at -30.
            pool.DefaultPosition.z = -10.0f - 10.0f * static_cast<float>(id);
            pool.DefaultPositionOffsetPerItem = glm::vec3(0.0f, 2.0f, 0.0f);
            // With nothing to add the job ends here, leaving a pool that has its template but no
            // new items.
            if (Index < countToAdd) return Status::CallAgain;
            State = kStateDone;
            return Status::Done;
        }
        case kStateDone:
            return Status::Done;
        // Both adding states end up here; they differ only in how countToAdd was worked out.
        default:
            return AddOne(pool);
    }
}

JobQueue::UPDATE_STATUS PopulateObjectPool::AddOne(Base::ObjectPool& pool) {
    // The template may have been destroyed with its asset since it was set: adding would fail for
    // every remaining item, so the job ends at the first failure instead of spinning.
    if (!pool.AddItemToPool(true)) {
        State = kStateDone;
        return Status::Done;
    }
    // Only items really added are counted. With countToAdd at 3, the first two calls answer
    // CallAgain and the third Done.
    ++Index;
    if (Index < countToAdd) return Status::CallAgain;
    State = kStateDone;
    return Status::Done;
}

}  // namespace Varnel::ResLoadJobs
