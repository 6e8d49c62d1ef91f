#pragma once
// A level without a runner: the application root with a fixed level seed, a player object whose z
// the rig moves forward on the fixed frame clock (reporting whole metres as the mover does), and a
// level manager on a given site. It records every frame: the track laid and activated ahead, the
// road blocks built, the level step's time and the blocks removed. Shared by the streaming tests
// and the streaming benchmark.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/root/Main.h"
#include "app/root/MainBase.h"
#include "app/root/RegisterSceneFlowComponents.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"
#include "runner/MainCharacterController.h"

namespace leveltest {

using Brivo::BlockGroupSO;
using Brivo::Enums::BlockType;

struct BuiltBlock {
    std::int32_t id = 0;
    bool mirroredBlock = false;     // the block's own lane multiplier is -1
    bool canBeMirrored = false;
    std::string name;
    float z = 0;
    int frame = 0;
};

struct FrameRecord {
    float playerZ = 0;
    float queuedAhead = 0;     // end of the committed track minus the player's z
    float activeAhead = 0;     // end of the activated main track minus the player's z
    int blocksBuilt = 0;       // road blocks that appeared under the level root this frame
    double levelStepSeconds = 0;  // the whole frame, which holds little besides the level
    float budget = 0;
};

// A site of plain blocks from 2 to 8 pieces, some that may be mirrored and some that may not, with
// a starting block and an empty transition group.
inline std::shared_ptr<Brivo::SiteTemplate> MakeFixtureSite() {
    auto site = std::make_shared<Brivo::SiteTemplate>();
    site->site = Brivo::Enums::Site::MiniScene_MiniTown;
    site->levelBlockGroupSo = std::make_shared<BlockGroupSO>();
    site->TransitionBlocks = std::make_shared<BlockGroupSO>();
    auto add = [&](std::int32_t id, BlockType type, std::int32_t length, Brivo::BlockFlags flags) {
        BlockGroupSO::BlockTemplate t(site->site, static_cast<Brivo::BlockIdentifier>(id), type, Brivo::Enums::Site::None,
                                      Brivo::Enums::Site::None, Brivo::Enums::BlockDifficulty::VeryEasy, 0, 0, false, flags,
                                      length, {}, {}, {}, {}, {});
        t.UsedInGame = true;
        site->levelBlockGroupSo->Blocks.push_back(std::move(t));
    };
    add(1001, BlockType::StartingBlock, 5, Brivo::BlockFlags::None);
    add(1002, BlockType::Default, 4, Brivo::BlockFlags::None);
    add(1003, BlockType::Default, 6, Brivo::BlockFlags::None);
    add(1004, BlockType::Corridor, 3, Brivo::BlockFlags::None);
    add(1005, BlockType::Plug, 2, Brivo::BlockFlags::None);
    add(1006, BlockType::Default, 8, Brivo::BlockFlags::ContainsSidewaysMoving);  // never mirrored
    add(1007, BlockType::Default, 5, Brivo::BlockFlags::None);
    add(1008, BlockType::Corridor, 7, Brivo::BlockFlags::None);
    site->CategorizeBlocks();
    site->ResetRunValues();
    return site;
}

class StreamRig {
public:
    // speed in metres per second, on 1/60 s frames.
    StreamRig(std::uint32_t seed, std::shared_ptr<Brivo::SiteTemplate> site, float speed) : speed_(speed) {
        engine::Loop::ResetForTests();
        engine::Loop::SetFixedFrameTime(1.0 / 60.0);
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::Time::ResetForTests();
        Varnel::MainBase::ResetStaticsForTests();
        Brivo::RegisterSceneFlowComponents();
        Brivo::RoadBlock::RegisterComponentType();
        root_ = engine::SceneObject::Create("Main")->AddComponent<Brivo::Main>();
        root_->LevelGenerationSeed = seed;

        player_ = engine::SceneObject::Create("Player")->AddComponent<Brivo::MainCharacterController>();
        engine::SceneObject* levelObject = engine::SceneObject::Create("LevelManager");
        engine::SceneObject* levelRoot = engine::SceneObject::Create("Level");
        engine::SceneObject* block = engine::SceneObject::Create("Block");
        // The level scene's empty block: its holders, wired as the block's own.
        Brivo::RoadBlock* road = block->AddComponent<Brivo::RoadBlock>();
        const std::pair<const char*, engine::Ref<engine::Transform>*> holders[] = {
            {"LaneHolder", &road->LaneHolder},
            {"TerrainHolder", &road->TerrainHolder},
            {"PropsHolder", &road->PropsHolder},
            {"LaneObjectsHolder", &road->LaneObjectsHolder},
            {"LevelTriggersHolder", &road->LevelTriggersHolder}};
        for (const auto& [name, ref] : holders) {
            engine::Transform* holder = engine::SceneObject::Create(name)->transform();
            holder->SetParent(block->transform(), false);
            *ref = holder;
        }
        block->SetActive(false);
        block->transform()->SetParent(levelObject->transform(), false);
        levelRoot_ = levelRoot->transform();

        level_ = levelObject->AddComponent<Brivo::LevelManager>();
        level_->Level = levelRoot_;
        level_->BlockObjectTemplate = block->transform();
        level_->MainCharacterController = player_;
        level_->CurrentSiteTemplate = std::move(site);
    }
    ~StreamRig() {
        engine::SceneManager::ResetAll();
        engine::Frame::FlushDestroyed();
        engine::Loop::SetFixedFrameTime(0);
        engine::Time::ResetForTests();
        Varnel::MainBase::ResetStaticsForTests();
    }

    Brivo::LevelManager& level() { return *level_; }
    float playerZ() const { return player_->transform()->position().z; }
    const std::vector<BuiltBlock>& built() const { return built_; }
    const std::vector<FrameRecord>& frames() const { return frames_; }
    // Frames from a block's promise to its activation, one entry per activated block.
    const std::vector<int>& promiseToActiveFrames() const { return promiseToActive_; }
    // z of every removed block's end, with the player's z at the frame it went.
    const std::vector<std::pair<float, float>>& removed() const { return removed_; }

    // Frames until the start-up has handed over; false when it did not within the limit.
    bool Start(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !level_->InitializeDone(); ++i) Frame(false);
        return level_->InitializeDone();
    }

    // Runs the player forward until it has passed z.
    void DriveTo(float z) {
        while (playerZ() < z) Frame(true);
    }

    void Frame(bool move) {
        if (move) {
            engine::Transform* t = player_->transform();
            glm::vec3 p = t->position();
            p.z += speed_ / 60.0f;
            t->setPosition(p);
            metres_ += speed_ / 60.0f;
            const auto whole = static_cast<std::int32_t>(metres_);
            if (whole > 0) {
                metres_ -= static_cast<float>(whole);
                level_->PlayerMovedForward(whole);
            }
        }
        const auto before = Snapshot();
        const auto start = std::chrono::steady_clock::now();
        engine::Loop::RunFrame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Record(before, seconds);
    }

private:
    // One use of a road block: a block parked and laid again is the same object under a new name
    // ("Block_<identifier>_<number>", the number counting every block laid).
    static std::string UseOf(const Brivo::RoadBlock& b) { return std::to_string(b.GetInstanceID()) + " " + b.gameObject()->name(); }

    // Use of a road block -> end z of its block.
    std::map<std::string, float> Snapshot() const {
        std::map<std::string, float> now;
        for (const auto& p : level_->ActiveBlocks)
            if (const Brivo::RoadBlock* b = p->roadBlock.Get()) now[UseOf(*b)] = p->Position.z + p->Template->Length();
        return now;
    }

    void Record(const std::map<std::string, float>& before, double seconds) {
        FrameRecord f;
        f.playerZ = playerZ();
        f.queuedAhead = level_->LastBlockPosZ() - f.playerZ;
        f.activeAhead = level_->LastActiveBlockPosZ() - f.playerZ;
        f.levelStepSeconds = seconds;
        f.budget = Brivo::LevelManager::JobQueueBudget(engine::Time::unscaledDeltaTime(), 0.0f);
        std::set<std::string> alive;
        const int frame = static_cast<int>(frames_.size());
        for (const auto& p : level_->ActiveBlocks) {
            if (!activated_.count(p.get())) {
                const auto [it, added] = queuedAt_.try_emplace(p.get(), frame);
                if (p->Activated()) {
                    promiseToActive_.push_back(frame - it->second);
                    activated_.insert(p.get());
                    queuedAt_.erase(it);
                }
                (void)added;
            }
        }
        // Promises that left the list can be freed and their addresses reused.
        std::set<const Brivo::BlockPromise*> listed;
        for (const auto& p : level_->ActiveBlocks) listed.insert(p.get());
        for (auto it = activated_.begin(); it != activated_.end();) it = listed.count(*it) ? std::next(it) : activated_.erase(it);
        for (const auto& p : level_->ActiveBlocks) {
            const Brivo::RoadBlock* b = p->roadBlock.Get();
            if (!b) continue;
            const std::string use = UseOf(*b);
            alive.insert(use);
            if (seen_.insert(use).second) {
                ++f.blocksBuilt;
                BuiltBlock r;
                r.id = static_cast<std::int32_t>(p->Template->BlockIdentifier);
                r.mirroredBlock = b->LaneObjectPosMult < 0;
                r.canBeMirrored = p->Template->CanBeMirrored();
                r.name = b->gameObject()->name();
                r.z = p->Position.z;
                r.frame = static_cast<int>(frames_.size());
                built_.push_back(r);
            }
        }
        for (const auto& [id, endZ] : before)
            if (!alive.count(id)) removed_.emplace_back(endZ, f.playerZ);
        frames_.push_back(f);
    }

    float speed_;
    float metres_ = 0;
    Brivo::Main* root_ = nullptr;
    Brivo::MainCharacterController* player_ = nullptr;
    Brivo::LevelManager* level_ = nullptr;
    engine::Transform* levelRoot_ = nullptr;
    std::set<std::string> seen_;
    std::vector<BuiltBlock> built_;
    std::vector<FrameRecord> frames_;
    std::vector<std::pair<float, float>> removed_;
    std::map<const Brivo::BlockPromise*, int> queuedAt_;
    std::set<const Brivo::BlockPromise*> activated_;
    std::vector<int> promiseToActive_;
};

}  // namespace leveltest
