// Resource jobs over the real load queue and job queue: each waits for its load, then applies it;
// a missing asset is reported and leaves the target as it was; pool filling adds one item a step.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "app/root/Main.h"
#include "app/resources/ResLoadJobs.h"
#include "core/pool/ObjectPool.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteInfo.h"
#include "tests/app/resources/support/AssetTestSupport.h"
#include "tests/engine/render/PngWriter.h"

namespace {

using Varnel::AsyncABLoader;
using Varnel::JobQueue;
using Varnel::ResLoadBase;
using namespace Varnel::ResLoadJobs;

// Compares each component with a tolerance of 0.0001, because positions and scales pass through
// parent transforms in floating point.
bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

class ResJobs : public apptest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The prefab's root has a scale of 3, unlike any scale passed in, so a test can see
        // whether the template's scale or the given one was used.
        content_ = std::make_unique<apptest::TempContent>(std::map<std::string, std::string>{
            {"Sprites/Coin.png", rendertest::PngWriter::Encode(2, 2, std::vector<engine::Color32>(4, engine::Color32{255, 200, 0, 255}))},
            {"Prefabs/Spark.prefab", R"({"name": "Spark", "transform": {"scale": [3, 3, 3]}, "children": [{"name": "Glow"}]})"},
        });
        engine::AssetStore::SetContentRoot(content_->root());
        engine::AssetStore::SetDeterministicFrames(1);
        ResLoadBase::CreateAsyncLoadQueues();
    }
    // Some tests create a Main root, which is reachable through this static instance. It is
    // cleared so that the next test starts without a root.
    void TearDown() override {
        Varnel::MainBase::_instance.Reset();
        AssetTest::TearDown();
    }

    // One frame as the registry drives it: completions, collection, jobs, starts.
    void Frame() {
        // The order lets a result move on within one frame: RunFrame completes loads, the queue's
        // Update collects them, the jobs then see them, and LateUpdate starts whatever was
        // requested meanwhile. A load asked for by a job therefore starts in the same frame but
        // cannot finish before the next.
        engine::Loop::RunFrame();
        ResLoadBase::asyncLoadQueue->Update();
        jobs.Update(1.0f);
        ResLoadBase::asyncLoadQueue->LateUpdate();
    }
    // Frames until the job finished (at most `max`); the number of frames it took.
    int RunUntilDone(const JobQueue::JobBase& job, int max = 20) {
        for (int i = 1; i <= max; ++i) {
            Frame();
            if (job.IsFinished()) return i;
        }
        // The frame numbers start at 1, so -1 makes the callers' "greater than 0" check fail when
        // a job never finishes.
        return -1;
    }
    // This goes through the real queue, so the load does not start before the queue's next
    // LateUpdate. Finished, below, makes a loader without queue or store.
    static std::shared_ptr<AsyncABLoader> Load(const std::string& path, const std::string& extension) {
        return ResLoadBase::LoadBundleAssetAsync(path, extension, 0, 1, false);
    }
    // A loader that has finished with `asset` (nullptr: a failed load).
    static std::shared_ptr<AsyncABLoader> Finished(const std::string& path, std::shared_ptr<engine::Asset> asset) {
        // The state is written by hand: started at 2 stands for a finished load, and a null asset
        // then means that it failed. This lets a test call a job's Update directly, without
        // running frames.
        auto loader = std::make_shared<AsyncABLoader>(path, 1);
        loader->started = 2;
        loader->asset = std::move(asset);
        return loader;
    }
    // The parent is moved to x = 10 so that world and local positions differ. With scale 2, world
    // position (1, 2, 3) is local (-4.5, 1, 1.5), and mixing up the two would show.
    static engine::Transform* Parent(glm::vec3 scale) {
        engine::Transform* parent = engine::SceneObject::Create("Parent")->transform();
        parent->setLocalPosition({10, 0, 0});
        parent->setLocalScale(scale);
        return parent;
    }
    // rfind with start 0 matches only at the beginning of the name, so copies whose names have
    // something appended are counted too.
    static std::size_t CountNamed(const std::string& name) {
        std::size_t n = 0;
        for (engine::SceneObject* o : engine::SceneObject::AllObjects()) n += o->name().rfind(name, 0) == 0 ? 1 : 0;
        return n;
    }

    JobQueue jobs;
    std::unique_ptr<apptest::TempContent> content_;
};

TEST_F(ResJobs, InstantiateWaitsForItsLoadThenPlacesTheCopyByTheScaleRules) {
    // wantLocalScale is the expected scale relative to the parent, after any conversion from world
    // scale.
    struct Case {
        const char* name;
        bool withParent, useTemplateScale, localPosition;
        glm::vec3 wantLocalScale;
    };
    const glm::vec3 given{2, 4, 6};
    // In a world pose the scale is divided by the parent's: the given (2, 4, 6) under 2 becomes
    // (1, 2, 3), and the template's 3 becomes 1.5. In a local pose, or without a parent, it is
    // used as it is.
    for (const Case& c : {Case{"world pose under a parent scaled 2", true, false, false, {1, 2, 3}},
                          Case{"local pose under a parent scaled 2", true, false, true, {2, 4, 6}},
                          Case{"template scale wins over the given one", false, true, false, {3, 3, 3}},
                          Case{"template scale under a parent, world pose", true, true, false, {1.5f, 1.5f, 1.5f}},
                          Case{"no parent", false, false, false, {2, 4, 6}}}) {
        SCOPED_TRACE(c.name);
        ResLoadBase::asyncLoadQueue->ClearCache();  // a load of its own for every case
        engine::Transform* parent = c.withParent ? Parent({2, 2, 2}) : nullptr;
        auto job = InstantiateTemplate::LoadAndInstantiate(Load("Prefabs/Spark", ".prefab"), parent, {1, 2, 3},
                                                           glm::quat(1, 0, 0, 0), given, c.useTemplateScale,
                                                           c.localPosition);
        int doneCalls = 0;
        // Adds 1 when the callback receives this very job and 100 otherwise, so a total of 1
        // proves one call with the right job. The job is captured by reference; a captured
        // shared_ptr would make the job own itself through its callback.
        job->onDone = [&](InstantiateTemplate& done) { doneCalls += &done == job.get() ? 1 : 100; };
        jobs.AddToQueue(job, false);
        // No frame has run yet, so the queue has not started the load. The job must report that it
        // is waiting and not treat the missing result as a failure.
        jobs.Update(1.0f);
        EXPECT_EQ(job->LastStatus, JobQueue::UPDATE_STATUS::AsyncLoad) << "the load has not even started";
        EXPECT_GT(RunUntilDone(*job), 0);
        ASSERT_TRUE(job->IsDone());
        EXPECT_EQ(doneCalls, 1);
        engine::Transform* copy = job->instance.Get();
        ASSERT_TRUE(copy);
        EXPECT_NE(copy, job->template_.Get()) << "a copy, not the template itself";
        EXPECT_EQ(copy->parent(), parent);
        EXPECT_TRUE(Near(copy->localScale(), c.wantLocalScale));
        // The same numbers are checked in the space the case asked for: relative to the parent, or
        // in the world.
        if (c.localPosition)
            EXPECT_TRUE(Near(copy->localPosition(), {1, 2, 3}));
        else
            EXPECT_TRUE(Near(copy->position(), {1, 2, 3}));
        EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
        // The scene is emptied after each case so that copies and parents do not carry over into
        // the next.
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
    }
}

// A null error in a case means that nothing may be logged. The job finishes and calls onDone in
// all three cases; only the report depends on whether the menu is loading.
TEST_F(ResJobs, InstantiateWithoutTemplateReportsTheKeyUnlessFailuresAreExpected) {
    struct Case {
        const char* name;
        bool withLoader, menuLoading;
        const char* error;
    };
    for (const Case& c : {Case{"missing key", true, false, "no prefab to instantiate 'Prefabs/Nope.prefab'"},
                          Case{"no loader, no template", false, false, "no prefab to instantiate "},
                          Case{"while the menu loads", true, true, nullptr}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Varnel::MainBase* root = nullptr;
        if (c.menuLoading) {
            root = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
            root->menuIsLoading = true;
        }
        // Counted after the optional root was made, so the root is not mistaken for an object
        // created by the job.
        const std::size_t before = engine::SceneObject::AllObjects().size();
        // Without a loader and without a template there is no key to name, so the expected message
        // ends after its fixed text.
        auto job = c.withLoader ? InstantiateTemplate::LoadAndInstantiate(Load("Prefabs/Nope", ".prefab"), nullptr, {},
                                                                          glm::quat(1, 0, 0, 0), glm::vec3(1), false, false)
                                : InstantiateTemplate::Instantiate(nullptr, nullptr, {}, glm::quat(1, 0, 0, 0),
                                                                   glm::vec3(1), false, false);
        bool done = false;
        job->onDone = [&](InstantiateTemplate&) { done = true; };
        jobs.AddToQueue(job, false);
        EXPECT_GT(RunUntilDone(*job), 0);
        // Callers that wait for the job still get to go on, and have to look at instance to learn
        // whether there is a copy.
        EXPECT_TRUE(job->IsDone()) << "a missing asset does not fail the job";
        EXPECT_TRUE(done);
        EXPECT_FALSE(job->instance.Get());
        EXPECT_EQ(engine::SceneObject::AllObjects().size(), before);
        if (c.error)
            EXPECT_TRUE(log.Has(c.error)) << log.All();
        else
            EXPECT_EQ(log.Errors(), 0) << log.All();
        // The root goes at once, since its loading flag would silence the report in any case that
        // ran after it.
        if (root) engine::SceneObject::DestroyImmediate(root->gameObject());
    }
}

// The parent is destroyed between queuing the job and the end of its load. The job has to notice
// this when it applies the result, since the pointer it was given no longer leads to a live
// object.
TEST_F(ResJobs, InstantiateUnderAParentDestroyedMeanwhileMakesNoCopy) {
    engine::Transform* doomed = Parent({1, 1, 1});
    auto job = InstantiateTemplate::LoadAndInstantiate(Load("Prefabs/Spark", ".prefab"), doomed, {}, glm::quat(1, 0, 0, 0),
                                                       glm::vec3(1), false, false);
    bool done = false;
    job->onDone = [&](InstantiateTemplate&) { done = true; };
    jobs.AddToQueue(job, false);
    engine::SceneObject::DestroyImmediate(doomed->gameObject());
    EXPECT_GT(RunUntilDone(*job), 0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(job->instance.Get());
    // A count of zero also rules out a copy left at the top of the scene without a parent.
    EXPECT_EQ(CountNamed("Spark"), 0u);
}

// The jobs here are stepped by hand with prepared loaders, one for each state: loading, failed and
// loaded. The portal starts inactive so that the moment of its activation can be seen.
TEST_F(ResJobs, TextureJobPutsTheTextureOnTheMaterialAndAMissingOneKeepsTheOld) {
    auto shader = engine::Shader::Find("Sprites/Default");
    ASSERT_TRUE(shader);
    auto material = std::make_shared<engine::Material>(shader);
    const int property = engine::Shader::PropertyToID("_PortalThemeTex");
    auto old = std::make_shared<engine::Texture2D>(2, 2);
    material->SetTexture(property, old);
    auto fresh = std::make_shared<engine::Texture2D>(4, 4);
    engine::SceneObject* portal = engine::SceneObject::Create("Portal");
    portal->SetActive(false);

    // Still loading: nothing changes.
    auto loading = std::make_shared<AsyncABLoader>("textures/portal images/Town.png", 3);
    // Started but without a result: the job must keep waiting and leave the material alone.
    loading->started = 1;
    auto waiting = std::make_shared<LoadAndSetTexture>(loading, material, property, portal);
    EXPECT_EQ(waiting->Update(jobs), JobQueue::UPDATE_STATUS::AsyncLoad);
    EXPECT_EQ(material->GetTexture(property), old);

    // Missing: reported with its key, the material keeps its texture, the object still shows.
    LoadAndSetTexture missing(Finished("textures/portal images/Town.png", nullptr), material, property, portal);
    // A missing texture ends the job as Done, and the portal is still switched on, so a lost file
    // costs the picture but not the object.
    EXPECT_EQ(missing.Update(jobs), JobQueue::UPDATE_STATUS::Done);
    EXPECT_TRUE(log.Has("Texture not found textures/portal images/Town.png")) << log.All();
    EXPECT_EQ(material->GetTexture(property), old);
    EXPECT_TRUE(portal->activeSelf());

    // The failed load has just activated the portal. Without switching it off again the last check
    // would pass whatever the job did.
    portal->SetActive(false);
    LoadAndSetTexture found(Finished("textures/portal images/Town.png", fresh), material, property, portal);
    EXPECT_EQ(found.Update(jobs), JobQueue::UPDATE_STATUS::Done);
    EXPECT_EQ(material->GetTexture(property), fresh);
    EXPECT_TRUE(portal->activeSelf());
}

// One job serves two targets of different kinds: the renderer holds a sprite object, the image
// refers to its sprite by key. Both get known values first so that a failed load can be shown to
// change neither.
TEST_F(ResJobs, SpriteJobSetsImageAndRendererAndAFailedLoadLeavesThem) {
    engine::SceneObject* holder = engine::SceneObject::Create("Icon");
    auto* renderer = holder->AddComponent<engine::SpriteRenderer>();
    auto before = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
    renderer->sprite = before;
    auto* image = engine::SceneObject::Create("Badge")->AddComponent<engine::Image>();
    image->setSprite(engine::SpriteInfo::FromKey("Sprites/Old.png"));

    SpriteLoad failed(Finished("Sprites/Gone.png", nullptr), image, renderer, nullptr);
    EXPECT_EQ(failed.Update(jobs), JobQueue::UPDATE_STATUS::Done);
    EXPECT_EQ(renderer->sprite, before);
    EXPECT_EQ(image->sprite().key, "Sprites/Old.png");
    EXPECT_TRUE(log.Has("Sprite not found Sprites/Gone.png")) << log.All();

    // A texture as the store loads it: stamped with its key.
    auto texture = engine::AssetStore::Load<engine::Texture2D>("Sprites/Coin.png");
    ASSERT_TRUE(texture) << log.All();
    // The loaded asset is a texture, not a sprite. The job makes a sprite around that same texture
    // for the renderer and hands the texture's key to the image.
    SpriteLoad loaded(Finished("Sprites/Coin.png", texture), image, renderer, nullptr);
    EXPECT_EQ(loaded.Update(jobs), JobQueue::UPDATE_STATUS::Done);
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(renderer->sprite->texture(), texture);
    EXPECT_EQ(image->sprite().key, "Sprites/Coin.png");
}

TEST_F(ResJobs, TemplateLoadParentsTheCopyAndSkipsADestroyedParentOrMissingTemplate) {
    engine::Transform* parent = Parent({1, 1, 1});
    engine::Transform* got = nullptr;
    // The given scale of 0.5 replaces the prefab's own 3. The parent has scale 1, so local and
    // world scale are equal here.
    auto job = std::make_shared<TemplateLoad>(Load("Prefabs/Spark", ".prefab"), parent, glm::vec3(0.5f),
                                              [&](engine::Transform* t) { got = t; });
    jobs.AddToQueue(job, false);
    EXPECT_GT(RunUntilDone(*job), 0);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->parent(), parent);
    EXPECT_TRUE(Near(got->localScale(), glm::vec3(0.5f)));

    // The parent goes away while the load runs: nothing is made.
    engine::Transform* doomed = Parent({1, 1, 1});
    got = nullptr;
    auto orphan = std::make_shared<TemplateLoad>(Load("Prefabs/Spark", ".prefab"), doomed,
                                                 [&](engine::Transform* t) { got = t; });
    // Destroyed before the job is even queued, so the job meets a dead parent at its first step.
    engine::SceneObject::DestroyImmediate(doomed->gameObject());
    // The copy from the first part is still in the scene, so the test compares with this count and
    // not with zero.
    const std::size_t sparks = CountNamed("Spark");
    jobs.AddToQueue(orphan, false);
    EXPECT_GT(RunUntilDone(*orphan), 0);
    EXPECT_FALSE(got);
    EXPECT_EQ(CountNamed("Spark"), sparks);

    // The callback is not run when there is no template: got was reset before the orphan job and
    // must still be null after this one.
    auto missing = std::make_shared<TemplateLoad>(Load("Prefabs/Nope", ".prefab"), parent,
                                                  [&](engine::Transform* t) { got = t; });
    jobs.AddToQueue(missing, false);
    EXPECT_GT(RunUntilDone(*missing), 0);
    EXPECT_FALSE(got);
    EXPECT_TRUE(log.Has("Prefab not found")) << log.All();
}

class PoolJobs : public ResJobs {
protected:
    // Returns a copy of the list, a snapshot that later queue steps do not change.
    std::vector<std::shared_ptr<AsyncABLoader>> Requests() const { return ResLoadBase::asyncLoadQueue->listLoads; }
    Varnel::Base::ObjectPool pool{"effects", 8};
};

TEST_F(PoolJobs, PoolWithTemplateGetsOnlyTheMissingItemsAndLoadsNothing) {
    auto loaded = Load("Prefabs/Spark", ".prefab");
    // The template is fetched through the queue first, with at most three frames to arrive.
    for (int i = 0; i < 3 && !loaded->isDone(); ++i) Frame();
    ASSERT_TRUE(loaded->transform());
    pool.SetTemplate(loaded->transform());
    // Three of the five wanted items already exist, which leaves two steps for the job.
    for (int i = 0; i < 3; ++i) pool.AddItemToPool(true);
    // The cache and the list are emptied so that a request made by the job would show up in the
    // list below.
    ResLoadBase::asyncLoadQueue->ClearCache();
    ResLoadBase::asyncLoadQueue->listLoads.clear();

    // No prefab exists under this path. That does no harm, because a pool with a template is
    // filled from that template.
    PopulateObjectPool job("Prefabs/Other", nullptr, &pool, nullptr, 5, 0, 0);
    EXPECT_EQ(job.Update(jobs), JobQueue::UPDATE_STATUS::CallAgain) << "one item per step";
    EXPECT_EQ(pool.CountAvailable(), 4);
    // The step that adds the last item reports Done itself: 3 items become 4 with CallAgain, then
    // 5 with Done. No extra step is needed to find out that the pool is full.
    EXPECT_EQ(job.Update(jobs), JobQueue::UPDATE_STATUS::Done);
    EXPECT_EQ(pool.CountAvailable(), 5);
    EXPECT_EQ(job.State, PopulateObjectPool::kStateDone);
    EXPECT_TRUE(Requests().empty());

    // The pool already holds five, so the job ends at its first step and adds nothing.
    PopulateObjectPool enough("Prefabs/Other", nullptr, &pool, nullptr, 5, 0, 0);
    EXPECT_EQ(enough.Update(jobs), JobQueue::UPDATE_STATUS::Done);
    EXPECT_EQ(pool.CountAvailable(), 5);
}

TEST_F(PoolJobs, PoolWithoutTemplateLoadsItConfiguresParkingAndFills) {
    struct Case {
        // ensure is the number of items wanted, and 0 still has to load and set the template. id
        // moves the parking place, and givenLoader chooses between a ready request and a path the
        // job must load itself.
        std::int16_t ensure;
        std::int32_t id;
        bool givenLoader;
    };
    for (const Case& c : {Case{0, 0, false}, Case{2, 3, false}, Case{3, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "ensure " << c.ensure << " id " << c.id);
        Varnel::Base::ObjectPool fresh("effects", 8);
        engine::Transform* parkHere = engine::SceneObject::Create("Parking")->transform();
        // With a loader the path is left empty, and the job takes over the loader's full key,
        // extension included. Without one, its own path stays as given.
        auto loader = c.givenLoader ? Load("Prefabs/Spark", ".prefab") : nullptr;
        auto job = std::make_shared<PopulateObjectPool>(c.givenLoader ? "" : "Prefabs/Spark", loader, &fresh, parkHere,
                                                        c.ensure, c.id, 0);
        jobs.AddToQueue(job, false);
        EXPECT_GT(RunUntilDone(*job), 0);
        EXPECT_TRUE(job->IsDone());
        EXPECT_EQ(job->templatePath, c.givenLoader ? "Prefabs/Spark.prefab" : "Prefabs/Spark");
        ASSERT_TRUE(fresh.TemplateSet);
        EXPECT_EQ(fresh.DefaultParent.Get(), parkHere);
        EXPECT_EQ(fresh.CountAvailable(), c.ensure);
        // Each id gets its own depth, 10 units apart: id 0 parks at -10, id 1 at -20 and id 3 at
        // -40, so pools with different ids do not overlap.
        const float z = -10.0f - 10.0f * static_cast<float>(c.id);
        // Along y the places are 2 units apart, with index 0 at height 0.
        EXPECT_TRUE(Near(fresh.ParkingPosition(0), {-60, 0, z}));
        EXPECT_TRUE(Near(fresh.ParkingPosition(1), {-60, 2, z}));
        // Items are numbered from 1 and parked under the given parent.
        int slot = 0;
        // slot is raised before it is used, so the first item is expected at y = 2 and the place
        // with index 0 stays free. Parked items have to be inactive as well.
        for (engine::Transform* child : parkHere->children()) {
            ++slot;
            EXPECT_FALSE(child->gameObject()->activeSelf());
            EXPECT_TRUE(Near(child->position(), {-60, 2.0f * static_cast<float>(slot), z}));
        }
        // Guards against a loop that ran too few times: with ensure 3 there must be three
        // children, with ensure 0 none.
        EXPECT_EQ(slot, c.ensure);
    }
}

// The job must not keep the pool alive or use it after its end. It finds out at a later step, ends
// as Done and logs nothing, since losing a level's pool is normal.
TEST_F(PoolJobs, APoolDestroyedWhileItsTemplateLoadsEndsTheJobQuietly) {
    auto doomed = std::make_unique<Varnel::Base::ObjectPool>("level effects", 4);
    auto job = std::make_shared<PopulateObjectPool>("Prefabs/Spark", nullptr, doomed.get(), nullptr, 4, 0, 0);
    jobs.AddToQueue(job, false);
    // One frame is enough for the job to request its template, but not to receive it, because the
    // queue starts the load at the end of that frame.
    Frame();
    ASSERT_FALSE(job->IsFinished()) << "still waiting for the template";
    doomed.reset();  // the level goes away
    EXPECT_GT(RunUntilDone(*job), 0);
    EXPECT_TRUE(job->IsDone());
    EXPECT_EQ(job->pool(), nullptr);
    EXPECT_EQ(CountNamed("Spark"), 0u) << "nothing made for a pool that is gone";
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// A missing template ends the job instead of leaving it waiting. The pool is left without a
// template or items, so users of the pool have to check TemplateSet.
TEST_F(PoolJobs, MissingPoolTemplateIsReportedAndThePoolStaysEmpty) {
    auto job = std::make_shared<PopulateObjectPool>("Prefabs/Nope", nullptr, &pool, nullptr, 4, 0, 0);
    jobs.AddToQueue(job, false);
    EXPECT_GT(RunUntilDone(*job), 0);
    EXPECT_TRUE(job->IsDone());
    EXPECT_TRUE(log.Has("Prefab not found Prefabs/Nope")) << log.All();
    EXPECT_FALSE(pool.TemplateSet);
    EXPECT_EQ(pool.CountAvailable(), 0);
}

}  // namespace
