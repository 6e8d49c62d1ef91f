// Every block of the shipped track content built by the building jobs over the real load queue:
// no error, a lane piece per 6 m, and an object for every record the building places.
#include <gtest/gtest.h>

#include "app/jobs/JobQueue.h"
#include "app/resources/ResLoadBase.h"
#include "engine/loop/Loop.h"
#include "level/objects/LaneObject.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "tests/level/content/TrackContentSupport.h"

namespace {

using namespace trackcontent;
using Brivo::RoadBlock;

class ContentBlocks : public TrackContent {
protected:
    void SetUp() override {
        TrackContent::SetUp();
        engine::AssetStore::SetDeterministicFrames(1);
        Varnel::ResLoadBase::CreateAsyncLoadQueues();
        // The bare registry's first frame says what it lacks; that is not the blocks' doing.
        engine::Loop::RunFrame();
        log.Clear();
    }

    RoadBlock* Build(const std::shared_ptr<Block>& t) {
        engine::SceneObject* o = engine::SceneObject::Create("Block");
        RoadBlock* b = o->AddComponent<RoadBlock>();
        for (auto* holder : {&b->LaneHolder, &b->TerrainHolder, &b->PropsHolder, &b->LaneObjectsHolder, &b->LevelTriggersHolder}) {
            engine::SceneObject* h = engine::SceneObject::Create("Holder");
            h->transform()->SetParent(o->transform(), false);
            *holder = h->transform();
        }
        auto promise = std::make_shared<Brivo::BlockPromise>(t, std::uint8_t{1});
        promise->roadBlock = b;
        b->SetData(promise);
        Varnel::JobQueue jobs;
        RoadBlock::SetupWithTemplate(jobs, 0, false, promise, false, Site::None);
        for (int frame = 0; frame < 400 && !jobs.AllDone(); ++frame) {
            engine::Loop::RunFrame();
            Varnel::ResLoadBase::asyncLoadQueue->Update();
            jobs.Update(1.0f);
            Varnel::ResLoadBase::asyncLoadQueue->LateUpdate();
        }
        EXPECT_TRUE(jobs.AllDone());
        return b;
    }
};

TEST_F(ContentBlocks, EveryBlockOfEverySiteBuildsWithoutAnError) {
    int built = 0;
    for (Site s : kAllSites) {
        auto site = LoadSite(s);
        ASSERT_TRUE(site);
        registry_->SiteTemplates[static_cast<std::size_t>(s)] = site;
        for (const auto* group : {site->levelBlockGroupSo.get(), site->TransitionBlocks.get()}) {
            for (const Block& block : group->Blocks) {
                SCOPED_TRACE(ToString(s) + " block " + ToString(block.BlockIdentifier));
                auto t = std::make_shared<Block>(block);
                RoadBlock* b = Build(t);
                EXPECT_EQ(b->LaneHolder->childCount(), static_cast<std::size_t>(t->BlockLength));
                EXPECT_EQ(b->LevelTriggersHolder->childCount(), t->LevelTriggers.size());
                for (std::size_t i = 0; i < t->LaneObjects.size(); ++i) {
                    const auto& r = t->LaneObjects[i];
                    const bool collectable = Brivo::ResLoad::GetLaneObjectAssetType(r.ObjectType) ==
                                             Brivo::LaneObjectAssetType::Collectable;
                    if (r.GroupType == Brivo::LaneObjectGroupType::SingleObject && collectable) continue;
                    EXPECT_TRUE(b->MyLaneObjects[i].Get()) << "record " << i;
                }
                EXPECT_EQ(log.Errors(), 0) << log.All();
                log.Clear();
                engine::SceneObject::DestroyImmediate(b->gameObject());
                ++built;
            }
        }
    }
    EXPECT_GT(built, 50);
}

}  // namespace
