/*
 * Sorts a site's level and transition blocks into index lists and hands out the next block of
 * track from them. A level block is referred to by its index and a transition block by -(index +
 * 1), so one signed list can hold both. CategorizeBlocks comes first, since loading draws on the
 * list of level blocks it makes. GetNextBlock then takes entries out of BlocksAvailable and calls
 * LoadBlocksToBeUsed when the list is empty or holds nothing for the speed. A mission can put its
 * own fixed sequence in place of the random choice.
 */
#include "level/site/SiteTemplate.h"

#include <algorithm>
#include <string>

#include "core/logging/Log.h"
#include "level/tools/HelperUtilities.h"
#include "level/site/SiteTemplateRun.h"
#include "playerdata/data/Mission.h"

namespace Brivo {

using Enums::BlockType;
using Varnel::Log;

namespace {

// Keeps the order in which values were first seen. The search is linear, which suits the short
// site lists it is used for.
template <class T>
void AddOnce(std::vector<T>& list, T value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

SiteTemplate::SiteTemplate() = default;

// Builds every list from scratch, so it can be run again after the groups change. Without a
// transition group it returns at once and leaves the earlier lists, those of the level blocks
// included, as they were.
void SiteTemplate::CategorizeBlocks() {
    if (!TransitionBlocks) return;
    StartingBlockIndexes.clear();
    StartingBlockIndexes.reserve(2);
    EndingBlockIndexes.clear();
    EndingBlockIndexes.reserve(2);
    ForcedSiteChangeIndexes.clear();
    ForcedSiteChangeIndexes.reserve(4);
    OptionalSiteChangeIndexes.clear();
    OptionalSiteChangeIndexes.reserve(4);
    StuntBlockIndexes.clear();
    StuntBlockIndexes.reserve(4);
    AllTransitionBlockIndexes.clear();
    AllTransitionBlockIndexes.reserve(TransitionBlocks->Blocks.size());
    TransitionsToSites.clear();
    TransitionsToSitesForced.clear();
    TransitionsToSitesOptional.clear();
    // -1 means the site has no such block; otherwise these two hold plain indexes into the
    // transition group, not negative references.
    CheckpointBlockIndex = -1;
    StuntLanesOnly = -1;

    auto& transitions = TransitionBlocks->Blocks;
    for (std::size_t n = 0; n < transitions.size(); ++n) {
        auto& t = transitions[n];
        const auto i = static_cast<std::int32_t>(n);
        // The extra 1 keeps the first transition block, -1, apart from level block 0.
        // GetBlockByReference undoes it.
        t.MyIndex = -(i + 1);
        // Set before the UsedInGame test, so unused blocks carry a valid index and flag as well.
        // Checkpoints and stunt blocks sit in this group but do not count as transitions.
        t.TransitionBlock = t.BlockType != BlockType::FreeRunCheckpoint && t.BlockType != BlockType::Stunt;
        if (!t.UsedInGame) continue;
        // None is left for blocks that the switch files by itself; the other two kinds go on to
        // the site change lists below.
        enum class Kind { None, Forced, Optional } kind = Kind::None;
        switch (t.BlockType) {
            case BlockType::Junction_Right:
            case BlockType::Junction_Left: kind = Kind::Optional; break;
            case BlockType::LowLaneEntrance:
            case BlockType::HighLaneEntrance:
            // The same block type can be either kind: only where the road ends on it is the change
            // forced.
            case BlockType::TeleportTransition: kind = t.EndOfRoad ? Kind::Forced : Kind::Optional; break;
            case BlockType::Junction_LeftAndRight:
            case BlockType::SiteEntrance: kind = Kind::Forced; break;
            // Level ending blocks go into this list too, so the sign tells the groups apart. The
            // narrow type holds references down to -128.
            case BlockType::EndingBlock: EndingBlockIndexes.push_back(static_cast<std::int8_t>(-(i + 1))); break;
            // With several checkpoints in the group, the last one wins.
            case BlockType::FreeRunCheckpoint: CheckpointBlockIndex = static_cast<std::int8_t>(i); break;
            case BlockType::Stunt:
                if (t.GetFlag(BlockFlags::StuntLanesOnly))
                    StuntLanesOnly = static_cast<std::int8_t>(i);
                else
                    StuntBlockIndexes.push_back(static_cast<std::uint8_t>(i));
                break;
            default:
                Log::WriteError("Unhandled BlockType " + Enums::ToString(t.BlockType) + " site " + Enums::ToString(site) +
                                "transition blocks index " + std::to_string(i) + " " + Enums::ToString(t.BlockIdentifier));
                continue;
        }
        if (kind == Kind::None) continue;
        const auto index = static_cast<std::uint8_t>(i);
        (kind == Kind::Forced ? ForcedSiteChangeIndexes : OptionalSiteChangeIndexes).push_back(index);
        AllTransitionBlockIndexes.push_back(index);
        // A change block without a fixed target can still be picked, but adds no site to the
        // reachable ones.
        if (t.TargetSite == Enums::Site::None) continue;
        AddOnce(kind == Kind::Forced ? TransitionsToSitesForced : TransitionsToSitesOptional, t.TargetSite);
        AddOnce(TransitionsToSites, t.TargetSite);
    }

    // Counted first so that the lists below can reserve their room in one go.
    std::size_t chosen = 0;
    if (levelBlockGroupSo) {
        auto& blocks = levelBlockGroupSo->Blocks;
        for (std::size_t n = 0; n < blocks.size(); ++n) {
            auto& t = blocks[n];
            const auto i = static_cast<std::int32_t>(n);
            t.MyIndex = i;
            if (!t.UsedInGame) continue;
            switch (t.BlockType) {
                case BlockType::Default:
                case BlockType::Corridor:
                case BlockType::Plug: ++chosen; break;
                case BlockType::StartingBlock: StartingBlockIndexes.push_back(static_cast<std::uint8_t>(i)); break;
                case BlockType::EndingBlock: EndingBlockIndexes.push_back(static_cast<std::int8_t>(i)); break;
                default:
                    Log::WriteError("unhandled blockType " + Enums::ToString(t.BlockType) + " index " + std::to_string(i) +
                                    " identifier " + Enums::ToString(t.BlockIdentifier));
                    break;
            }
        }
    }

    // Left empty on purpose: the first GetNextBlock finds nothing and loads it.
    BlocksAvailable.clear();
    BlocksAvailable.reserve(chosen);
    AllLevelBlockIndexes.clear();
    AllLevelBlockIndexes.reserve(chosen);
    if (levelBlockGroupSo) {
        const auto& blocks = levelBlockGroupSo->Blocks;
        // Indexes are stored in one byte, so this relies on a group having no more than 256
        // blocks.
        for (std::size_t n = 0; n < blocks.size(); ++n) {
            const auto& t = blocks[n];
            if (t.UsedInGame && (t.BlockType == BlockType::Default || t.BlockType == BlockType::Corridor ||
                                 t.BlockType == BlockType::Plug))
                AllLevelBlockIndexes.push_back(static_cast<std::uint8_t>(n));
        }
    }
    // All zero until LoadBlocksToBeUsed puts the real allowances in at the start of each load.
    BlocksAllowedPerDifficulty = {};
}

// The weights are created on the first call and kept afterwards. Only the pick-by-random weight
// has its accumulated value set again, to three of its own steps.
void SiteTemplate::ResetRunValues() {
    if (!WeightPickByRandom) WeightPickByRandom = std::make_shared<RandomWeight>(100.0f, 0.0f);
    if (!WeightOptionalTransition) WeightOptionalTransition = std::make_shared<RandomWeight>(100.0f, 0.25f);
    if (!WeightForcedTransition) WeightForcedTransition = std::make_shared<RandomWeight>(100.0f, 0.25f);
    WeightPickByRandom->WeightAccumulated = 3 * WeightPickByRandom->WeightAdd;
}

void SiteTemplate::ResetBlocksAvailablePerDifficulty() { BlocksAllowedPerDifficulty = kBlocksAllowedPerDifficulty; }

// Emptying the list is enough to make the next GetNextBlock load a fresh one.
void SiteTemplate::ResetBlocksAvailable() { BlocksAvailable.clear(); }

// Reference 4 is level block 4, -1 is transition block 0 and -3 is transition block 2. A missing
// group or an index past its end gives null.
SiteTemplate::BlockTemplatePtr SiteTemplate::GetBlockByReference(std::int32_t reference) const {
    const auto& group = reference >= 0 ? levelBlockGroupSo : TransitionBlocks;
    const std::int32_t index = reference >= 0 ? reference : -(reference + 1);
    if (!group || index >= static_cast<std::int32_t>(group->Blocks.size())) return nullptr;
    // The pointer shares ownership of the whole group while pointing at one block, so the group
    // lives as long as any block handed out. It points into the vector's storage, so Blocks must
    // not grow or shrink meanwhile.
    return BlockTemplatePtr(group, &group->Blocks[static_cast<std::size_t>(index)]);
}

void SiteTemplate::shuffleAvailableBlocks(std::vector<std::int16_t>& list, std::uint8_t randomIndex) {
    const auto n = static_cast<std::int32_t>(list.size());
    for (std::int32_t i = 0; i < n; ++i) {
        // Swaps each place with itself or a later one. With 4 entries and i at 1, the draw is 0 to
        // 2 and j falls in 1 to 3, which relies on RandomInt including its upper bound.
        const std::int32_t j = i + SiteTemplateRun::RandomInt(0, n - 1 - i, randomIndex);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

// Replaces whatever is left in the list, either with the mission's predefined blocks or with a
// shuffled choice of level blocks. allowToLoadNone decides whether an empty result is accepted or
// one block is forced.
void SiteTemplate::LoadBlocksToBeUsed(std::uint8_t randomIndex, bool allowMovingObstacles, bool allowToLoadNone) {
    ResetBlocksAvailablePerDifficulty();
    BlocksAvailable.clear();

    const Mission* mission = SiteTemplateRun::CurrentMission();
    if (SiteTemplateRun::IsMissionRun() && mission && mission->completion == 0 &&
        predefinedBlocksUsed == UsingPredefinedBlocks::Yes && !mission->PredefinedBlocks.empty()) {
        for (const BlockIdentifier id : mission->PredefinedBlocks) {
            std::int32_t reference = 0;
            BlockTemplate* found = nullptr;
            // Gives the first match and also sets found, which the mirror draw below needs; -1
            // means the group does not have the block.
            const auto findIn = [&](BlockGroupSO* group) -> std::int32_t {
                if (!group) return -1;
                for (std::size_t n = 0; n < group->Blocks.size(); ++n)
                    if (group->Blocks[n].BlockIdentifier == id) {
                        found = &group->Blocks[n];
                        return static_cast<std::int32_t>(n);
                    }
                return -1;
            };
            // Level blocks are searched first, so an identifier present in both groups means the
            // level block. One found in neither is left out, and the list may therefore end up
            // empty.
            if (const std::int32_t level = findIn(levelBlockGroupSo.get()); level >= 0)
                reference = level;
            else if (const std::int32_t transition = findIn(TransitionBlocks.get()); transition >= 0)
                reference = -(transition + 1);
            else
                continue;
            BlocksAvailable.push_back(static_cast<std::int16_t>(reference));
            // The flag sits on the template, not on the list entry, so an identifier listed twice
            // takes the last draw for both.
            found->Mirrored = SiteTemplateRun::RandomInt(0, 1, randomIndex) == 0;
        }
        // Leaves before the shuffle, so the mission's order is kept.
        return;
    }

    if (levelBlockGroupSo) {
        for (const std::uint8_t index : AllLevelBlockIndexes) {
            if (index >= levelBlockGroupSo->Blocks.size()) continue;
            auto& t = levelBlockGroupSo->Blocks[index];
            if (!allowMovingObstacles && t.GetFlag(BlockFlags::ContainsMoving)) continue;
            // Difficulties above 5 share the last allowance, so 7 counts as 5.
            const auto difficulty = std::min<std::size_t>(static_cast<std::size_t>(t.BlockDifficulty), 5);
            // Allowances are spent in index order, before the shuffle: with 2 left for a
            // difficulty and three such blocks, the third is not loaded.
            if (BlocksAllowedPerDifficulty[difficulty] == 0) continue;
            --BlocksAllowedPerDifficulty[difficulty];
            // Two entries per block: the list is drawn from twice as often as there are blocks.
            BlocksAvailable.push_back(index);
            BlocksAvailable.push_back(index);
            t.Mirrored = SiteTemplateRun::RandomInt(0, 1, randomIndex) == 0;
        }
    }
    // Shuffled before the cut below, so that the cut drops random entries and not those with the
    // highest indexes.
    shuffleAvailableBlocks(BlocksAvailable, randomIndex);
    // Zero or less means no limit. A limit of 8 on 20 entries keeps the first 8 of the shuffled
    // list.
    const std::int32_t maxBlocks = SiteTemplateRun::MaxBlocksInAvailableList();
    if (maxBlocks > 0 && static_cast<std::int32_t>(BlocksAvailable.size()) > maxBlocks)
        BlocksAvailable.resize(static_cast<std::size_t>(maxBlocks));

    if (!BlocksAvailable.empty()) {
        CheckEffectPools(randomIndex);
        return;
    }
    if (allowToLoadNone) return;
    if (AllLevelBlockIndexes.empty()) {
        // Nothing to force: the caller gets none from GetNextBlock and copes.
        Log::WriteError("No level blocks to load for site " + Enums::ToString(site));
        return;
    }
    // The forced block is drawn from all level blocks, past the moving-obstacle and difficulty
    // tests that left the list empty.
    const std::int32_t r = SiteTemplateRun::RandomInt(0, static_cast<std::int32_t>(AllLevelBlockIndexes.size()) - 1, randomIndex);
    Log::WriteError("No blocks loaded. Forcing block from random index " + std::to_string(r) + " site " + Enums::ToString(site));
    BlocksAvailable.push_back(AllLevelBlockIndexes[static_cast<std::size_t>(r)]);
}

// Takes the returned block out of the list, so each entry is used once per load. Null comes back
// only when there is nothing to hand out or the reference resolves to no block.
SiteTemplate::BlockTemplatePtr SiteTemplate::GetNextBlock(std::uint8_t randomIndex, std::uint8_t speed) {
    Mission* mission = SiteTemplateRun::CurrentMission();
    if (BlocksAvailable.empty()) {
        // Has to be decided before the reload, which tests this value. When it stays at Yes, the
        // mission's sequence is loaded again from its start.
        if (mission && predefinedBlocksUsed == UsingPredefinedBlocks::Yes &&
            ((static_cast<std::int32_t>(mission->Flags) & static_cast<std::int32_t>(MissionFlags::DontLoopPredefinedBlocks)) != 0 ||
             mission->completion >= 1))
            predefinedBlocksUsed = UsingPredefinedBlocks::StoppedUsing;
        LoadBlocksToBeUsed(randomIndex, true, false);
    }

    // The reference is copied before the erase, which shifts the later entries down and keeps
    // their order.
    const auto takeAt = [this](std::size_t at) {
        const std::int16_t reference = BlocksAvailable[at];
        BlocksAvailable.erase(BlocksAvailable.begin() + static_cast<std::ptrdiff_t>(at));
        return GetBlockByReference(reference);
    };

    // Predefined blocks go out from the front in mission order, with no regard to speed.
    if (SiteTemplateRun::IsMissionRun() && mission && predefinedBlocksUsed == UsingPredefinedBlocks::Yes &&
        !mission->PredefinedBlocks.empty()) {
        if (BlocksAvailable.empty()) {
            Log::WriteError("no block found " + Enums::ToString(site) + " speed " + std::to_string(speed) +
                            ": no predefined block of the mission is in the site's groups");
            return nullptr;
        }
        return takeAt(0);
    }

    // The number of passes is bounded, since a speed that none of the site's blocks accepts would
    // otherwise reload for ever.
    for (int pass = 0; pass < kNextBlockPasses; ++pass) {
        // Walks from the back, testing k before lowering it, so the unsigned counter ends cleanly
        // at zero and an empty list is skipped.
        for (std::size_t k = BlocksAvailable.size(); k-- > 0;) {
            const BlockTemplatePtr t = GetBlockByReference(BlocksAvailable[k]);
            // A MaxSpeed of 0 means no upper limit: a block with limits 10 and 0 fits speed 200,
            // one with 10 and 20 does not fit 25.
            if (t && t->MinSpeed <= speed && (t->MaxSpeed == 0 || speed <= t->MaxSpeed)) return takeAt(k);
        }
        LoadBlocksToBeUsed(randomIndex, true, false);
    }

    if (BlocksAvailable.empty()) {
        Log::WriteError("no block found " + Enums::ToString(site) + " speed " + std::to_string(speed) +
                        ": the site has no level blocks to hand out");
        return nullptr;
    }
    // Hands out the front entry whatever its speed limits, so the road still goes on.
    Log::WriteError("no block found " + Enums::ToString(site) + " speed " + std::to_string(speed));
    return takeAt(0);
}

SiteTemplate::BlockTemplatePtr SiteTemplate::GetSiteStartingBlock(std::int32_t index) {
    if (StartingBlockIndexes.empty()) return nullptr;
    // An index out of range falls back to the first starting block instead of failing.
    if (index < 0 || index >= static_cast<std::int32_t>(StartingBlockIndexes.size())) index = 0;
    BlockTemplatePtr t = GetBlockByReference(StartingBlockIndexes[static_cast<std::size_t>(index)]);
    // RoadBlock::ReleaseFromRoad clears this mark only on Default blocks, so a starting block
    // keeps it.
    if (t) t->DontPool = true;
    return t;
}

// Makes one random draw for the starting place and then goes round the list, trying each entry
// once until one passes. Null means that none suits the restrictions.
SiteTemplate::BlockTemplatePtr SiteTemplate::GetSiteChangeTemplate(std::uint8_t randomIndex, const std::vector<std::uint8_t>& list,
                                                                   std::int32_t siteRestrictions) {
    if (list.empty() || !TransitionBlocks) return nullptr;
    const auto count = static_cast<std::int32_t>(list.size());
    const std::int32_t start = SiteTemplateRun::RandomInt(0, count - 1, randomIndex);
    const auto mask = static_cast<Enums::SiteFlags>(siteRestrictions);
    for (std::int32_t k = 0; k < count; ++k) {
        // With 3 entries and a start of 2, the order is 2, 0, 1.
        const std::uint8_t index = list[static_cast<std::size_t>((start + k) % count)];
        // These lists hold plain transition indexes, so each is turned into the negative form the
        // lookup expects.
        BlockTemplatePtr t = GetBlockByReference(-(static_cast<std::int32_t>(index) + 1));
        if (!t) continue;
        if (!HelperUtilities::isSiteAvailable(t->TargetSite, mask)) continue;
        // A block that leads to two sites is offered only when both are available.
        if (t->TargetSite2 != Enums::Site::None && !HelperUtilities::isSiteAvailable(t->TargetSite2, mask)) continue;
        return t;
    }
    return nullptr;
}

void SiteTemplate::CheckEffectPools(std::uint8_t randomIndex) {
    for (const EffectForPooling& entry : UsedEffects) SiteTemplateRun::CreateEffectPool(entry, randomIndex);
}

// Gives an index into the group's Blocks, not into the filtered list: with blocks 1, 4 and 5 in
// use, a draw of 1 returns 4. The caller has to test for -1.
std::int32_t SiteTemplate::GetRandomUsedBlockIndex(const BlockGroupSO& group, std::uint8_t randomIndex) {
    std::vector<std::int32_t> used;
    for (std::size_t n = 0; n < group.Blocks.size(); ++n)
        if (group.Blocks[n].UsedInGame) used.push_back(static_cast<std::int32_t>(n));
    if (used.empty()) {
        Log::WriteError("GetRandomUsedBlockIndex: the group " + group.blockGroupName + " has no used block");
        return -1;
    }
    return used[static_cast<std::size_t>(SiteTemplateRun::RandomInt(0, static_cast<std::int32_t>(used.size()) - 1, randomIndex))];
}

}  // namespace Brivo
