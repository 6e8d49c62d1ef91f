#pragma once
// Resource jobs: an asynchronous load followed by its use, queued as one job of a JobQueue so that
// loading never blocks a frame. Each job returns AsyncLoad while its loader runs, applies the asset
// in one step and is Done; filling a pool adds one item per step so the queue's budget bounds the
// work per frame. A missing asset never stops a job: it is reported (unless the registry expects
// loads to fail) and the target is left as it was. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/resources/AsyncABLoader.h"
#include "core/jobs/JobQueue.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class Image;
class Material;
class SceneObject;
class SpriteRenderer;
}  // namespace engine
namespace Varnel::Base {
class ObjectPool;
}

namespace Varnel::ResLoadJobs {

// Copies an object template, from a loader or given directly.
class InstantiateTemplate : public JobQueue::JobBase {
public:
    using OnDoneDelegate = std::function<void(InstantiateTemplate&)>;

    // A job that waits for the loader and then copies its template.
    static std::shared_ptr<InstantiateTemplate> LoadAndInstantiate(std::shared_ptr<AsyncABLoader> asyncAbLoader,
                                                                   engine::Transform* parent, glm::vec3 position,
                                                                   glm::quat rotation, glm::vec3 scale,
                                                                   bool useTemplateScale, bool localPosition);
    // A job that copies `objectTemplate` at its first step.
    static std::shared_ptr<InstantiateTemplate> Instantiate(engine::Transform* objectTemplate, engine::Transform* parent,
                                                            glm::vec3 position, glm::quat rotation, glm::vec3 scale,
                                                            bool useTemplateScale, bool localPosition);

    UPDATE_STATUS Update(JobQueue& jobQueue) override;
    std::string ToString() const override { return "ResLoadJobs.InstantiateTemplate"; }

    std::shared_ptr<AsyncABLoader> asyncAbLoader;
    engine::Ref<engine::Transform> template_;  // "template" is a keyword
    engine::Ref<engine::Transform> instance;
    engine::Ref<engine::Transform> parent;
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool localPosition = false;
    bool useTemplateScale = false;
    OnDoneDelegate onDone;

private:
    // A parent destroyed while the load ran (its level unloaded) means no copy at all, rather
    // than one left at the scene's root.
    bool parentWasGiven_ = false;
};

// Puts a loaded image on a UI image and on a sprite renderer.
class SpriteLoad : public JobQueue::JobBase {
public:
    SpriteLoad(std::shared_ptr<AsyncABLoader> asyncAbLoader, engine::Image* image,
               engine::SpriteRenderer* spriteRenderer, engine::SceneObject* enableObject);

    UPDATE_STATUS Update(JobQueue& jobQueue) override;
    std::string ToString() const override { return "ResLoadJobs.SpriteLoad"; }

    std::shared_ptr<AsyncABLoader> asyncAbLoader;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SceneObject> enableObject;
};

// Puts a loaded texture on a material's texture property.
class LoadAndSetTexture : public JobQueue::JobBase {
public:
    LoadAndSetTexture(std::shared_ptr<AsyncABLoader> asyncAbLoader, std::shared_ptr<engine::Material> targetMaterial,
                      std::int32_t textureNameId, engine::SceneObject* enableObject);

    UPDATE_STATUS Update(JobQueue& jobQueue) override;
    std::string ToString() const override { return "ResLoadJobs.LoadAndSetTexture"; }

    std::shared_ptr<AsyncABLoader> asyncAbLoader;
    std::shared_ptr<engine::Material> targetMaterial;
    std::int32_t textureNameId = 0;
    engine::Ref<engine::SceneObject> enableObject;
};

// Copies a loaded template under a parent and hands the copy to a setter.
class TemplateLoad : public JobQueue::JobBase {
public:
    using TargetParameterSetter = std::function<void(engine::Transform*)>;

    TemplateLoad(std::shared_ptr<AsyncABLoader> asyncAbLoader, engine::Transform* parentObject,
                 TargetParameterSetter targetParamaterSetter);
    TemplateLoad(std::shared_ptr<AsyncABLoader> asyncAbLoader, engine::Transform* parentObject, glm::vec3 localScale,
                 TargetParameterSetter targetParamaterSetter);

    UPDATE_STATUS Update(JobQueue& jobQueue) override;
    std::string ToString() const override { return "ResLoadJobs.TemplateLoad"; }

    std::shared_ptr<AsyncABLoader> asyncAbLoader;
    engine::Ref<engine::Transform> parentObject;
    glm::vec3 localScale{1.0f};
    engine::Ref<engine::Transform> targetRef;
    TargetParameterSetter targetParamaterSetter;
    bool parentWasGiven = false;
};

// Makes sure a pool has its template and at least `ensureItemsAvailable` free items.
class PopulateObjectPool : public JobQueue::JobBase {
public:
    // Either templatePath (key without extension) or abLoaderTemplate is given.
    PopulateObjectPool(std::string templatePath, std::shared_ptr<AsyncABLoader> abLoaderTemplate,
                       Base::ObjectPool* pool, engine::Transform* defaultParent, std::int16_t ensureItemsAvailable,
                       std::int32_t id, std::uint8_t resourcesIndex);

    UPDATE_STATUS Update(JobQueue& jobQueue) override;
    std::string ToString() const override { return "ResLoadJobs.PopulateObjectPool"; }

    static constexpr std::uint8_t kStateStart = 0;
    static constexpr std::uint8_t kStateWaitTemplate = 1;
    static constexpr std::uint8_t kStateAdding = 2;
    static constexpr std::uint8_t kStateAddingToReadyPool = 254;
    static constexpr std::uint8_t kStateDone = 255;

    engine::Ref<engine::Transform> defaultParent;
    std::int16_t ensureItemsAvailable = 0;
    engine::Ref<engine::Transform> effectTemplate;
    std::shared_ptr<AsyncABLoader> _abLoaderTemplate;
    std::int16_t countToAdd = 0;
    std::string templatePath;
    // None once the pool's owner destroyed it (a level unloaded while the job waited).
    Base::ObjectPool* pool() const { return poolAnchor_ ? *poolAnchor_ : nullptr; }
    std::uint8_t resourcesIndex = 0;
    std::int32_t id = 0;

private:
    UPDATE_STATUS AddOne(Base::ObjectPool& target);

    std::shared_ptr<Base::ObjectPool*> poolAnchor_;
};

}  // namespace Varnel::ResLoadJobs
