/*
 * Supplies the behaviour of a run without a registry. Synchronous loads return null, asynchronous
 * ones return a loader already marked as failed, and the resource jobs are replaced by one that
 * reports Done at its first update, so callers can follow their normal waiting path without null
 * checks. SiteTemplateOf is not virtual: it works on whatever span the active object's
 * SiteTemplates returns.
 */
#include "level/context/RunResources.h"

#include "level/context/GivenSlot.h"

namespace Brivo {

namespace {

// A loader whose load has failed: its requester stops waiting and finds nothing.
std::shared_ptr<Varnel::AsyncABLoader> FailedLoader(std::string key, std::uint8_t cost) {
    auto failed = std::make_shared<Varnel::AsyncABLoader>(std::move(key), cost);
    failed->started = 2;
    return failed;
}

// A job with nothing to do.
class NoJob final : public Varnel::JobQueue::JobBase {
public:
    UPDATE_STATUS Update(Varnel::JobQueue&) override { return UPDATE_STATUS::Done; }
};

}  // namespace

std::shared_ptr<engine::Asset> RunResources::LoadBundleAsset(const std::string&, const engine::AssetType&) {
    return nullptr;
}

std::shared_ptr<Varnel::AsyncABLoader> RunResources::LoadBundleAssetAsync(const std::string& path,
                                                                          const std::string& extension, std::int32_t,
                                                                          std::uint8_t cost, bool) {
    // Each call makes a fresh loader. It must not be null, because the typed overload writes
    // typeOverride through the pointer without checking it.
    return FailedLoader(path + extension, cost);
}

std::shared_ptr<Varnel::JobQueue::JobBase> RunResources::PopulateObjectPool(std::shared_ptr<Varnel::AsyncABLoader>,
                                                                           Varnel::Base::ObjectPool*,
                                                                           engine::Transform*, std::int16_t,
                                                                           std::int32_t) {
    // The pool is left untouched, so a finished job is no proof that items are free.
    return std::make_shared<NoJob>();
}

std::shared_ptr<Varnel::JobQueue::JobBase> RunResources::LoadAndSetTexture(std::shared_ptr<Varnel::AsyncABLoader>,
                                                                          std::shared_ptr<engine::Material>,
                                                                          std::int32_t) {
    return std::make_shared<NoJob>();
}

std::shared_ptr<Varnel::JobQueue::JobBase> RunResources::LoadAndInstantiate(std::shared_ptr<Varnel::AsyncABLoader>,
                                                                           engine::Transform*, glm::vec3, glm::quat,
                                                                           glm::vec3, bool, bool) {
    return std::make_shared<NoJob>();
}

std::shared_ptr<engine::Sprite> RunResources::GetImage(ResLoadImages) { return nullptr; }

std::shared_ptr<Varnel::AsyncABLoader> RunResources::GetImageAsync(ResLoadImages image) {
    return FailedLoader("Sprites/" + Enums::ToString(image) + ".png", 1);
}

std::shared_ptr<SiteTemplate> RunResources::SiteTemplateOf(Enums::Site site) const {
    const auto sites = SiteTemplates();
    // A negative value would wrap to a huge index, so the one upper-bound test below covers both
    // ends. With 6 entries, site 5 reads the last one and site 6 gives null; with the default
    // empty span, every site gives null.
    const auto at = static_cast<std::size_t>(site);
    return site == Enums::Site::None || at >= sites.size() ? nullptr : sites[at];
}

RunResources& RunResources::Given() { return GivenSlot<RunResources>::Get(None()); }

void RunResources::Give(RunResources* resources) { GivenSlot<RunResources>::Give(resources); }

RunResources& RunResources::None() {
    static RunResources none;
    return none;
}

}  // namespace Brivo
