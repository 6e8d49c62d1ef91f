#pragma once
// A site's data asset and its block picker. It names the site's two block groups, its fog and
// light colours and the effects its blocks need; it sorts its blocks into index lists once when the
// assets are loaded (CategorizeBlocks), keeps a shuffled list of blocks still to be used in the run,
// hands out the next block that fits the speed step, and keeps the three accumulating weights the
// site-change decision reads. The weights are normally the very objects of the tuning's per-site
// values, so tuning and template share them. Main thread only.
//
// A block reference (BlocksAvailable, EndingBlockIndexes) is signed: r >= 0 is level block r,
// r < 0 is transition block -(r + 1). The index lists refer to the groups current at the last
// categorisation.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/enums/GameMode.h"
#include "core/enums/Site.h"
#include "core/enums/SiteFlags.h"
#include "core/enums/EffectTemplates.h"
#include "engine/assets/DataAsset.h"
#include "core/structs/RandomWeight.h"
#include "level/blocks/BlockGroupSO.h"

namespace Brivo {

// Whether the current mission's predefined blocks feed a site.
enum class UsingPredefinedBlocks : std::uint8_t { No = 0, Yes = 1, StoppedUsing = 2 };

class SiteTemplate : public engine::DataAsset {
public:
    using BlockTemplate = BlockGroupSO::BlockTemplate;
    // A template handed out keeps its group alive (an A/B swap may replace the group meanwhile).
    using BlockTemplatePtr = std::shared_ptr<BlockTemplate>;

    using RandomWeight = Brivo::RandomWeight;

    struct EffectForPooling {
        EffectTemplates Effect = EffectTemplates::None;
        std::int32_t NeededPoolSize = 0;
    };

    // Declared by the authored data; nothing reads it.
    class GameModeInfo {
    public:
        Enums::GameMode GameMode = Enums::GameMode::Default;
        std::shared_ptr<BlockGroupSO> blockGroupSo;
        std::int32_t MaxBlockCount = 0;
    };

    // Per-load budget of each difficulty class, None .. VeryHard.
    static constexpr std::array<std::uint8_t, 6> kBlocksAllowedPerDifficulty{255, 200, 200, 200, 200, 200};
    // Refills GetNextBlock tries before handing out a block whatever its speed window.
    static constexpr int kNextBlockPasses = 5;

    SiteTemplate();
    // Registers "SiteTemplate" and its authored fields for reading from data files.
    static void RegisterDataAssetType();

    // -- Authored
    Enums::Site site = Enums::Site::None;
    std::shared_ptr<BlockGroupSO> levelBlockGroupSo;
    // The authored groups while an A/B group has replaced them; none otherwise.
    std::shared_ptr<BlockGroupSO> LevelBlockGroupSoOriginal;
    // x: sideways offset of a junction's side route, z: its distance from the junction block's start.
    glm::vec3 BlockOffsetAfterJunction{0.0f};
    std::vector<EffectForPooling> UsedEffects;
    std::shared_ptr<BlockGroupSO> TransitionBlocks;
    std::shared_ptr<BlockGroupSO> TransitionBlocksOriginal;
    bool FogColorIsBackgroundColor = false;
    glm::vec4 FogColor{1.0f};
    float FogDistance = 70;
    float FogDensity = 0.07f;
    glm::vec4 PortalColor{1.0f};
    glm::vec4 TopLightColor{1.0f};
    glm::vec4 BottomLightColor{1.0f};
    // In layer heights.
    float startingHeight = 0;
    // Lane-part index i of a mirrored block becomes entry i when i is below the length.
    std::vector<std::int8_t> LanePartMirrorOverrideIndexes;
    std::shared_ptr<RandomWeight> WeightPickByRandom;
    std::shared_ptr<RandomWeight> WeightOptionalTransition;
    std::shared_ptr<RandomWeight> WeightForcedTransition;

    // -- Written by the game
    std::vector<std::int16_t> BlocksAvailable;
    std::array<std::uint8_t, 6> BlocksAllowedPerDifficulty{};
    std::vector<std::uint8_t> StartingBlockIndexes;
    std::vector<std::int8_t> EndingBlockIndexes;
    std::vector<std::uint8_t> ForcedSiteChangeIndexes;
    std::vector<std::uint8_t> OptionalSiteChangeIndexes;
    std::vector<std::uint8_t> StuntBlockIndexes;
    std::vector<std::uint8_t> AllTransitionBlockIndexes;
    std::vector<std::uint8_t> AllLevelBlockIndexes;
    std::vector<Enums::Site> TransitionsToSites;
    std::vector<Enums::Site> TransitionsToSitesForced;
    std::vector<Enums::Site> TransitionsToSitesOptional;
    std::int8_t CheckpointBlockIndex = -1;
    std::int8_t StuntLanesOnly = -1;
    UsingPredefinedBlocks predefinedBlocksUsed = UsingPredefinedBlocks::No;

    // Rebuilds every index list from the two groups; nothing without a transition group.
    void CategorizeBlocks();
    // Creates missing weights and primes WeightPickByRandom; once, when the assets are loaded.
    void ResetRunValues();
    void ResetBlocksAvailablePerDifficulty();
    void ResetBlocksAvailable();
    // Refills BlocksAvailable from the mission's predefined blocks or the level blocks.
    void LoadBlocksToBeUsed(std::uint8_t randomIndex, bool allowMovingObstacles, bool allowToLoadNone);
    static void shuffleAvailableBlocks(std::vector<std::int16_t>& list, std::uint8_t randomIndex);
    std::int32_t BlocksAvailableCount() const { return static_cast<std::int32_t>(BlocksAvailable.size()); }
    // The next block for the speed step, taken out of the list; none (logged with the site and the
    // speed step) only when the site has nothing to hand out.
    BlockTemplatePtr GetNextBlock(std::uint8_t randomIndex, std::uint8_t speed);
    // Marks the template DontPool; none when the site has no starting block.
    BlockTemplatePtr GetSiteStartingBlock(std::int32_t index);
    // A transition from `list` (transition-group indexes) whose target sites the mask allows; a mask
    // of 0 allows every site. The site-change decision that picks the target site must read the
    // mission's mask the same way (HelperUtilities::isSiteAvailable), or a mission without
    // restrictions could never change site.
    BlockTemplatePtr GetSiteChangeTemplate(std::uint8_t randomIndex, const std::vector<std::uint8_t>& list,
                                           std::int32_t siteRestrictions);
    void CheckEffectPools(std::uint8_t randomIndex);
    static std::int32_t GetRandomUsedBlockIndex(const BlockGroupSO& group, std::uint8_t randomIndex);
    void LevelSpeedChanged(std::int32_t) {}

    // The template a block reference names, sharing its group; none when out of range.
    BlockTemplatePtr GetBlockByReference(std::int32_t reference) const;
};

}  // namespace Brivo
