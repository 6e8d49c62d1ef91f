// Every block of the shipped track content built by the building jobs over the real load queue:
// no error, a lane piece per 6 m, and an object for every record the building places. A teleport
// block's activation dresses its portal: the target site's picture and the wormhole it opens.
#include <gtest/gtest.h>

#include "core/jobs/JobQueue.h"
#include "app/resources/ResLoadBase.h"
#include "engine/loop/Loop.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "level/LevelManager.h"
#include "level/objects/LaneObject.h"
#include "level/streaming/LevelController_ActivateBlock.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "tests/level/content/TrackContentSupport.h"

namespace {

using namespace trackcontent;
using Brivo::RoadBlock;

// Drives frames, loads and jobs by hand: SetUp prepares the queues, Build makes one block and
// pushes its set-up jobs through Run, and the tests then read the finished block and the inherited
// log.
class ContentBlocks : public TrackContent {
protected:
    void SetUp() override {
        TrackContent::SetUp();
        engine::AssetStore::SetDeterministicFrames(1);
        // Run dereferences the async load queue on each pass, so the queues have to exist before a
        // test builds its first block.
        Varnel::ResLoadBase::CreateAsyncLoadQueues();
        // The bare registry's first frame says what it lacks; that is not the blocks' doing.
        engine::Loop::RunFrame();
        log.Clear();
    }

    // Pumps frames until the queue is done, at most 400 of them, so a job that cannot finish fails
    // the expectation at the end instead of hanging the test. A queue that is already done runs no
    // frame. Block set-up and block activation both go through here.
    void Run(Varnel::JobQueue& jobs) {
        for (int frame = 0; frame < 400 && !jobs.AllDone(); ++frame) {
            engine::Loop::RunFrame();
            // The jobs get their turn between the load queue's Update and its LateUpdate; keep
            // this order when adding a step.
            Varnel::ResLoadBase::asyncLoadQueue->Update();
            jobs.Update(1.0f);
            Varnel::ResLoadBase::asyncLoadQueue->LateUpdate();
        }
        EXPECT_TRUE(jobs.AllDone());
    }

    // Makes a bare block, ties it to a promise and returns it once its set-up jobs are done. The
    // pointer belongs to the component's scene object, so a caller that wants the block gone
    // destroys that object.
    RoadBlock* Build(const std::shared_ptr<Block>& t) {
        engine::SceneObject* o = engine::SceneObject::Create("Block");
        RoadBlock* b = o->AddComponent<RoadBlock>();
        // The list holds the addresses of the five holder fields, so one loop can both create a
        // holder and store it in the block. They must be set before the set-up jobs run; the tests
        // later count the children of two of them.
        for (auto* holder : {&b->LaneHolder, &b->TerrainHolder, &b->PropsHolder, &b->LaneObjectsHolder, &b->LevelTriggersHolder}) {
            engine::SceneObject* h = engine::SceneObject::Create("Holder");
            h->transform()->SetParent(o->transform(), false);
            *holder = h->transform();
        }
        auto promise = std::make_shared<Brivo::BlockPromise>(t, std::uint8_t{1});
        // SetupWithTemplate is static and is handed just the promise, so the block must be
        // reachable through it. The link runs both ways: SetData gives the promise to the block,
        // where the teleport test picks it up again as MyBlockPromise.
        promise->roadBlock = b;
        b->SetData(promise);
        Varnel::JobQueue jobs;
        RoadBlock::SetupWithTemplate(jobs, 0, false, promise, false, Site::None);
        Run(jobs);
        return b;
    }
};

TEST_F(ContentBlocks, EveryBlockOfEverySiteBuildsWithoutAnError) {
    int built = 0;
    for (Site s : kAllSites) {
        auto site = LoadSite(s);
        ASSERT_TRUE(site);
        // The enum value is the index into the registry's templates. The site is entered before
        // its first block is built, so the registry and the block under test agree.
        registry_->SiteTemplates[static_cast<std::size_t>(s)] = site;
        // Ordinary level blocks and transition blocks go through the same checks.
        for (const auto* group : {site->levelBlockGroupSo.get(), site->TransitionBlocks.get()}) {
            for (const Block& block : group->Blocks) {
                SCOPED_TRACE(ToString(s) + " block " + ToString(block.BlockIdentifier));
                // The group holds its blocks by value while the promise takes a shared pointer, so
                // each block is copied first.
                auto t = std::make_shared<Block>(block);
                RoadBlock* b = Build(t);
                // BlockLength counts lane pieces, not metres: a block of length 5 needs five
                // children here and covers 30 m.
                EXPECT_EQ(b->LaneHolder->childCount(), static_cast<std::size_t>(t->BlockLength));
                EXPECT_EQ(b->LevelTriggersHolder->childCount(), t->LevelTriggers.size());
                for (std::size_t i = 0; i < t->LaneObjects.size(); ++i) {
                    const auto& r = t->LaneObjects[i];
                    const bool collectable = Brivo::ResLoad::GetLaneObjectAssetType(r.ObjectType) ==
                                             Brivo::LaneObjectAssetType::Collectable;
                    // A single collectable has no object yet after set-up, because
                    // Block_CreateCollectables places it at activation. A collectable group is
                    // still checked: its parent object belongs to the set-up, and just its coins
                    // come later. MyLaneObjects keeps the record's index, so skipped records leave
                    // a gap and do not shift the others.
                    if (r.GroupType == Brivo::LaneObjectGroupType::SingleObject && collectable) continue;
                    EXPECT_TRUE(b->MyLaneObjects[i].Get()) << "record " << i;
                }
                EXPECT_EQ(log.Errors(), 0) << log.All();
                // Cleared per block, so an error counts against the block named in the trace and
                // not against those after it.
                log.Clear();
                engine::SceneObject::DestroyImmediate(b->gameObject());
                ++built;
            }
        }
    }
    // A floor on the count: with empty block groups the loops above would check nothing and still
    // pass.
    EXPECT_GT(built, 50);
}

TEST_F(ContentBlocks, ATeleportBlockShowsItsTargetSitesPictureAndGetsItsWormholeOnceActive) {
    // The activation reads the level's site state; an inactive manager starts no run.
    engine::SceneObject* holder = engine::SceneObject::Create("Level");
    // Switched off before the manager is added, so the component joins an object that is already
    // inactive.
    holder->SetActive(false);
    Brivo::LevelManager::SetInstance(holder->AddComponent<Brivo::LevelManager>());
    static const int theme = engine::Shader::PropertyToID("_PortalThemeTex");
    int portals = 0;
    for (Site s : kFullSites) {
        auto site = LoadSite(s);
        ASSERT_TRUE(site);
        registry_->SiteTemplates[static_cast<std::size_t>(s)] = site;
        for (const Block& block : site->TransitionBlocks->Blocks) {
            if (block.BlockType != BlockType::TeleportTransition) continue;
            SCOPED_TRACE(ToString(s) + " block " + ToString(block.BlockIdentifier));
            RoadBlock* b = Build(std::make_shared<Block>(block));
            // Empty entries are passed over by the null test, and if several trigger obstacles are
            // live the last one is taken.
            const Brivo::LaneObject* portal = nullptr;
            for (const auto& live : b->MyLaneObjects)
                if (live.Get() && live->ObjectType == Brivo::Enums::LaneObjectType::Obstacle_Trigger) portal = live.Get();
            ASSERT_TRUE(portal && portal->LaneObjectGraphics.Get());
            auto* picture = portal->LaneObjectGraphics->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>();
            ASSERT_TRUE(picture);
            // Read before the activation, so that the texture found afterwards must come from the
            // activation and not from the set-up.
            EXPECT_FALSE(picture->sharedMaterial()->GetTexture(theme)) << "undressed before it is activated";

            // Activation is a job of its own with a fresh queue; it works on the promise Build
            // left in the block.
            Varnel::JobQueue jobs;
            jobs.AddToQueue(std::make_shared<Brivo::JobQueueJobs::LevelController_ActivateBlock>(b->MyBlockPromise,
                                                                                              Brivo::MovementDirection::Forward),
                            false);
            Run(jobs);
            EXPECT_EQ(b->MyStatus, Brivo::ObjectStatus::Active);
            // The gate draws the target's picture, the one the track content writes for that site.
            const auto texture = std::dynamic_pointer_cast<engine::Texture2D>(picture->sharedMaterial()->GetTexture(theme));
            ASSERT_TRUE(texture) << log.All();
            // Both texture slots must hold the very same object, not two textures that look alike.
            EXPECT_EQ(picture->sharedMaterial()->mainTexture(), texture);
            const auto expected = engine::AssetStore::Load<engine::Texture2D>("textures/portal images/" + ToString(block.TargetSite) + ".png");
            ASSERT_TRUE(expected);
            // Compared by pixels, because the portal's texture need not be the object loaded here
            // from the file.
            EXPECT_EQ(texture->GetPixels32(), expected->GetPixels32());
            // The wormhole the teleport shows is the lane object's last child, its image first.
            const engine::Transform* last = portal->transform()->GetChild(portal->transform()->childCount() - 1);
            // Just the start of the name is compared, so a suffix on the created object does no
            // harm.
            EXPECT_TRUE(last->gameObject()->name().starts_with("WormholeCanvas")) << last->gameObject()->name();
            EXPECT_FALSE(last->gameObject()->activeSelf()) << "hidden until the teleport";
            EXPECT_TRUE(last->GetChild(0)->gameObject()->GetComponent<engine::Image>());
            EXPECT_EQ(log.Errors(), 0) << log.All();
            log.Clear();
            ++portals;
        }
    }
    EXPECT_GE(portals, 2) << "each fully built site has a teleport";
    // The instance is global to the process, so it is cleared to keep this manager out of later
    // tests.
    Brivo::LevelManager::SetInstance(nullptr);
}

}  // namespace
