#pragma once
// The streaming rig with sites to change to: the registry holds the site templates and the tuning
// (site distances and weights), and the player has a default runner that stays still, whose base
// speed the junction turn reads and which records what the level asks of it. The rig stands the
// player still while the level turns at a junction, as the runner does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resources/ResLoad.h"
#include "app/resources/ResLoadBase.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/streaming/JunctionRotationDone.h"
#include "runner/GeneralRunner.h"
#include "tests/level/streaming/StreamRig.h"
#include "tests/support/PlayerDataTablesScope.h"
#include "tests/support/RunResourcesScope.h"

namespace leveltest {

using Brivo::Enums::Site;

class StandingRunner : public Brivo::GeneralRunner {
public:
    std::vector<std::string> calls;

    void Start() override {}
    void OnEnable() override {}
    void OnDisable() override {}
    void Update() override {}
    void LateUpdate() override {}
    void AdjustCameraToLane(::Enums::LANE) override {}
    void ForceStopAllMovement() override { calls.push_back("stop"); }
    void CancelJump(float, bool) override {}
    void WarpToLane(::Enums::LANE lane, float) override { calls.push_back("warp " + std::to_string(static_cast<int>(lane))); }
    void ChangeMovementState(MOVEMENTSTATE nextState) override {
        MovementState = nextState;
        if (nextState == MOVEMENTSTATE::Running) calls.push_back("running");
    }
    UPDATE_STATUS CheckStartStatus() override { return UPDATE_STATUS::Done; }
};

struct SiteBlock {
    std::int32_t id;
    BlockType type;
    std::int32_t length;
    Site target = Site::None;
    Site target2 = Site::None;
    bool endOfRoad = false;
};

// A site of the given blocks: level blocks go into the level group, transitions (junctions,
// entrances) into the transition group.
inline std::shared_ptr<Brivo::SiteTemplate> MakeSite(Site site, const std::vector<SiteBlock>& blocks, glm::vec3 junctionOffset) {
    auto t = std::make_shared<Brivo::SiteTemplate>();
    t->site = site;
    t->BlockOffsetAfterJunction = junctionOffset;
    t->levelBlockGroupSo = std::make_shared<BlockGroupSO>();
    t->TransitionBlocks = std::make_shared<BlockGroupSO>();
    for (const SiteBlock& b : blocks) {
        BlockGroupSO::BlockTemplate record(site, static_cast<Brivo::BlockIdentifier>(b.id), b.type, b.target, b.target2,
                                           Brivo::Enums::BlockDifficulty::VeryEasy, 0, 0, b.endOfRoad, Brivo::BlockFlags::None,
                                           b.length, {}, {}, {}, {}, {});
        record.UsedInGame = true;
        const bool transition = b.target != Site::None || b.type == BlockType::FreeRunCheckpoint;
        (transition ? t->TransitionBlocks : t->levelBlockGroupSo)->Blocks.push_back(std::move(record));
    }
    t->CategorizeBlocks();
    t->ResetRunValues();
    return t;
}

// A tuning whose sites are never left on their own: the tests lay their transitions themselves.
inline std::shared_ptr<Brivo::GeneralConfigsAsset> QuietTuning() {
    auto tuning = std::make_shared<Brivo::GeneralConfigsAsset>();
    for (int s = 1; s < static_cast<int>(Site::COUNT); ++s) {
        Brivo::GeneralConfigsAsset::SiteValue v;
        v.site = static_cast<Site>(s);
        v.distance = 1000000;
        tuning->siteValues.sites.push_back(v);
    }
    return tuning;
}

class SiteRig {
public:
    // The player's base speed in m/s; the rig drives it at that speed too.
    SiteRig(std::uint32_t seed, std::vector<std::shared_ptr<Brivo::SiteTemplate>> sites, float speed,
            std::shared_ptr<Brivo::GeneralConfigsAsset> tuning = QuietTuning())
        : stream(seed, sites.front(), speed), tuning_(std::move(tuning)) {
        engine::SceneObject* registryObject = engine::SceneObject::Create("Registry");
        registryObject->SetActive(false);
        registry = registryObject->AddComponent<Brivo::ResLoad>();
        resources_.emplace(*registry);
        // The run reads its tuning and the missions through the player's data, which a host of the rig's own
        // answers from this registry: the registry's globals stay null.
        tables_.emplace(*registry);
        registry->GeneralConfigs = tuning_;
        for (const auto& s : sites) registry->SiteTemplates[static_cast<std::size_t>(s->site)] = s;

        settings_.MovementSpeed = speed;
        settings_.MaxMovementSpeed = speed;
        Brivo::MainCharacterController* player = stream.level().MainCharacterController.Get();
        runner = player->gameObject()->AddComponent<StandingRunner>();
        runner->BaseSettings = &settings_;
        player->generalRunner = runner;
        player->ActiveController = runner;
    }
    ~SiteRig() {
        tables_.reset();
        resources_.reset();
    }

    Brivo::LevelManager& level() { return stream.level(); }
    float playerZ() const { return stream.playerZ(); }

    // A frame: the player runs unless the level is turning at a junction.
    void Frame() { stream.Frame(!level().RotatingWithJunction); }
    // Frames until the turn and its clean-up are over; false past the limit.
    bool FinishTurn(int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!level().RotatingWithJunction) return true;
            stream.Frame(false);
        }
        return !level().RotatingWithJunction;
    }

    StreamRig stream;
    Brivo::ResLoad* registry = nullptr;
    // The run reaches the rig's registry through its context.
    std::optional<runtest::RunResourcesScope> resources_;
    // The player's data reaches its tables through a host of the rig's own.
    std::optional<runtest::PlayerDataTablesScope> tables_;
    StandingRunner* runner = nullptr;

private:
    std::shared_ptr<Brivo::GeneralConfigsAsset> tuning_;
    Brivo::GeneralRunner::BaseMovementSettings settings_;
};

// Where the road the player can run on ends: the level's last activated block of the straight track,
// or, further on, an activated junction block of the straight track (the level lays a junction's
// block with its side routes and so does not count it as straight track, yet the player runs onto
// it; one with no way straight on is where the road ends and the turn begins).
inline float RoadEndZ(const Brivo::LevelManager& level) {
    float end = level.LastActiveBlockPosZ();
    for (const auto& p : level.ActiveBlocks) {
        const Brivo::RoadBlock* b = p->roadBlock.Get();
        if (!p->MyJunction || !p->Activated() || !b || b->MyStatus != Brivo::ObjectStatus::Active || !p->Template) continue;
        end = std::max(end, p->Position.z + p->Template->Length());
    }
    return end;
}

}  // namespace leveltest
