#pragma once
// One level of the missions asset: what it asks, which track blocks it uses, the per-stage tuning
// (three stages authored; later stages use the third's) and the rewards of each stage, on top of the
// player's record of it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/enums/GLOBALTYPE.h"
#include "core/enums/MissionGoal.h"
#include "core/enums/SiteFlags.h"
#include "core/enums/BlockIdentifier.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/data/MissionBase.h"
#include "playerdata/data/MissionFlags.h"

namespace Brivo {

class Mission : public MissionBase {
public:
    struct Reward {
        Enums::GLOBALTYPE RewardType = Enums::GLOBALTYPE::None;
        std::int32_t RewardValue = 0;
    };
    // The rewards of one stage.
    struct Rewards {
        std::vector<Reward> TargetRewards;
    };

    Varnel::UserDataHandling::IntValues SaveValueInt = Varnel::UserDataHandling::IntValues::None;
    Enums::MissionGoal MissionGoal = Enums::MissionGoal::None;
    Enums::SiteFlags SiteRestrictions = Enums::SiteFlags::None;
    std::vector<BlockIdentifier> PredefinedBlocks;
    BlockIdentifier EndBlock = BlockIdentifier::None;
    std::string TargetString1;
    std::string TargetString2;
    std::string TargetString3;
    std::string MissionDesc;
    std::string ObjectiveDesc;
    float MissionDifficultyModifier = 0;
    std::int32_t TargetSpacingVariance = 0;
    std::int32_t TargetSpacing1 = 0;
    std::int32_t TargetSpacing2 = 0;
    std::int32_t TargetSpacing3 = 0;
    std::int32_t HealthSpacingVariance = 50;
    std::int32_t HealthSpacing1 = 660;
    std::int32_t HealthSpacing2 = 660;
    std::int32_t HealthSpacing3 = 660;
    std::int32_t MinSpeed1 = 1;
    std::int32_t MaxSpeed1 = 2;
    std::int32_t MinSpeed2 = 2;
    std::int32_t MaxSpeed2 = 3;
    std::int32_t MinSpeed3 = 3;
    std::int32_t MaxSpeed3 = 5;
    // Group n belongs to stage n + 1.
    std::vector<Rewards> MissionRewards;
    std::vector<Rewards> MissionClaimRewards;
    std::vector<Rewards> MissionReachedRewards;
    bool HelpsWithFixes = false;
    std::int32_t MissionEvent = 0;  // the input id the level raises
    MissionFlags Flags = MissionFlags::None;

    std::string GetMissionDescription() const { return MissionDesc; }
    // The target of the stage being played (the last stage once all are completed); 0 without targets.
    std::int32_t GetNextTarget() const;
    std::string GetNextTargetString() const;
    std::string GetTargetString(std::int32_t index) const;
    std::int32_t GetTargetSpacing(std::int32_t index) const;
    std::int32_t GetHealthSpacing(std::int32_t index) const;
    std::int32_t GetMinSpeed(std::int32_t index) const;
    std::int32_t GetMaxSpeed(std::int32_t index) const;
    // What an A/B group's replacement mission brings; rewards, pacing and progress stay.
    void CopyAllValuesExceptRewards(const Mission& source);
    void ClearRuntimeValues() {}
};

}  // namespace Brivo
