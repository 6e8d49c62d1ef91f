// The shipped track: every site and block group reads and sorts without an error, every key a block
// names is a template that builds, every power-up slot can become a pick-up, every site can start,
// and the fully built sites offer blocks at every difficulty and speed step with every kind of
// obstacle, none of them closing all three lanes.
#include <cmath>
#include <map>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "level/building/LevelTrigger.h"
#include "level/collectables/Collectable.h"
#include "level/collectables/CollectableCreator.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "tests/level/content/TrackContentSupport.h"

namespace trackcontent {
namespace {

using Brivo::BlockFlags;
using Brivo::MovementDirection;
using Brivo::Enums::BlockDifficulty;
using Brivo::Enums::LaneObjectType;

using Brivo::Enums::ToString;

std::string Name(Site s) { return ToString(s); }

// The x a lane object of that lane and width stands at: a two-lane object between its two lanes.
float LaneX(int lane, int width, float laneWidth) {
    // Lanes run from -1 to 1 and the middle lane has x 0. With a lane width of 2, a one-lane
    // object in lane -1 stands at -2. Widths other than 2 and 3 fall through to this plain value.
    const float x = static_cast<float>(lane) * laneWidth;
    // With a lane width of 2, lane 1 gives 2 / 2 = 1 and lane -1 gives -1. Lane 0 would halve to
    // 0, which is the middle of a lane and not between two, so it is paired with the lane to its
    // right and also gives 1.
    if (width == 2) return lane == 0 ? laneWidth / 2 : x / 2;
    if (width == 3) return 0;
    return x;
}

// Walks each site's two block groups once for the rules within a block, then walks the transitions
// again for the rules between sites. ASSERT is used where later lines dereference or index the
// value; the rest are EXPECTs, so one run reports as many bad blocks as it can.
TEST_F(TrackContent, EverySiteReadsAndSortsItsBlocksWithoutAnError) {
    // Lives outside the site loop, so an identifier must be unique across all sites and both
    // groups, not just within its own group.
    std::map<std::int32_t, std::string> identifiers;
    for (Site s : kAllSites) {
        SCOPED_TRACE(Name(s));
        auto site = LoadSite(s);
        ASSERT_TRUE(site);
        ASSERT_TRUE(site->levelBlockGroupSo && site->TransitionBlocks) << "both groups are named by key";
        EXPECT_EQ(site->site, s);
        // Has to come before the index lists are looked at below; the error count is read right
        // after it, so that reading and sorting are both covered.
        site->CategorizeBlocks();
        EXPECT_EQ(log.Errors(), 0) << log.All();
        EXPECT_FALSE(site->StartingBlockIndexes.empty()) << "the site cannot start a run";
        EXPECT_FALSE(site->AllLevelBlockIndexes.empty()) << "the site has nothing to hand out";
        EXPECT_FALSE(site->TransitionsToSites.empty()) << "no way out of the site";
        // Zero is a valid position in a block list, so only a negative index counts as having no
        // checkpoint block.
        EXPECT_GE(site->CheckpointBlockIndex, 0);

        for (const auto* group : {site->levelBlockGroupSo.get(), site->TransitionBlocks.get()}) {
            // The groups are told apart by pointer, which later decides both the block types
            // allowed and whether the length rule for transitions applies.
            const bool levelGroup = group == site->levelBlockGroupSo.get();
            for (std::size_t i = 0; i < group->Blocks.size(); ++i) {
                const Block& b = group->Blocks[i];
                SCOPED_TRACE(Brivo::Enums::ToString(b.BlockIdentifier) + " in group " + group->blockGroupName);
                // Only the tutorial's blocks are kept out of the random choice: a mission names them.
                EXPECT_EQ(b.UsedInGame, Brivo::Enums::ToString(b.BlockIdentifier).find("_TUT_") == std::string::npos);
                EXPECT_EQ(b.Site, s);
                // Compared as two booleans, so it fails in both directions: a transition type in
                // the level group and a level type in the transition group.
                EXPECT_EQ(IsLevelGroupType(b.BlockType), levelGroup) << "a block of the wrong group is never chosen";
                const auto id = static_cast<std::int32_t>(b.BlockIdentifier);
                EXPECT_NE(id, 0);
                // emplace leaves an existing entry alone and returns false in second, which is how
                // a repeated identifier shows up.
                EXPECT_TRUE(identifiers.emplace(id, Name(s)).second) << "identifier " << id << " used twice";
                // A block whose name reads the same as its bare number is taken to have no entry
                // in the name table.
                EXPECT_NE(ToString(b.BlockIdentifier), std::to_string(id)) << "the game's block names lack it";
                // Must stop the test when it fails: the length is cast to an unsigned size below,
                // where a negative value would turn into a huge one.
                ASSERT_GT(b.BlockLength, 0);
                // Lane pieces and terrain indexes run in parallel, one of each per unit of block
                // length. Each piece holds three parts, one per lane, and the obstacle test
                // further down indexes them by lane on that basis.
                EXPECT_EQ(b.LanePieces.size(), static_cast<std::size_t>(b.BlockLength));
                EXPECT_EQ(b.TerrainAssetIndexes.size(), static_cast<std::size_t>(b.BlockLength));
                for (const auto& piece : b.LanePieces) EXPECT_EQ(piece.LaneParts.size(), 3u);
                // A transition block of length 8 needs no flag, one of length 9 does. A short
                // block that carries the flag anyway is not rejected.
                if (!levelGroup && b.BlockLength > 8) {
                    EXPECT_TRUE(b.GetFlag(BlockFlags::AllowLongTransitionBlock));
                }

                bool towards = false, sideways = false;
                // Collects what the objects really do, so the two flags can be compared with it
                // after the loop. A flag without a matching mover fails just as a mover without
                // its flag does.
                for (const auto& o : b.LaneObjects) {
                    EXPECT_GE(o.Lane, -1);
                    EXPECT_LE(o.Lane, 1);
                    EXPECT_GE(o.Position.z, 0.0f);
                    EXPECT_LE(o.Position.z, b.Length());
                    // A direction stored on an object that stands still means nothing here, so it
                    // must not count towards either flag.
                    if (o.MovementSpeed <= 0) continue;
                    towards |= o.MovementDirection == MovementDirection::Towards;
                    sideways |= o.MovementDirection == MovementDirection::Left || o.MovementDirection == MovementDirection::Right;
                }
                // The block list leaves moving blocks out by this flag, and mirroring a sideways
                // mover would send it across the free lane.
                EXPECT_EQ(b.GetFlag(BlockFlags::ContainsMoving), towards);
                EXPECT_EQ(b.GetFlag(BlockFlags::ContainsSidewaysMoving), sideways);
                if (sideways) {
                    EXPECT_FALSE(b.CanBeMirrored());
                }
            }
        }
    }
    // Every transition leads into a site that can start.
    for (Site s : kAllSites) {
        // This second pass loads each target afresh and sorts it before looking at its starting
        // blocks, since those lists are only checked after CategorizeBlocks.
        auto site = LoadSite(s);
        ASSERT_TRUE(site);
        for (const Block& b : site->TransitionBlocks->Blocks) {
            // A block can name up to two targets. None marks an unused slot and is skipped, while
            // a target equal to the block's own site is an error.
            for (Site target : {b.TargetSite, b.TargetSite2}) {
                if (target == Site::None) continue;
                SCOPED_TRACE(Name(s) + " -> " + Name(target));
                EXPECT_NE(target, s);
                auto other = LoadSite(target);
                ASSERT_TRUE(other);
                other->CategorizeBlocks();
                EXPECT_FALSE(other->StartingBlockIndexes.empty());
            }
            // The loop above passes over None without complaint, so a two-way junction lacking its
            // second target has to be caught separately.
            if (b.BlockType == BlockType::Junction_LeftAndRight) {
                EXPECT_NE(b.TargetSite2, Site::None);
            }
        }
    }
}

// Works in two stages: first every key is gathered into one set, then each is loaded once. Keys
// shared by many blocks or sites therefore cost a single load, and a failure names the key rather
// than the block that asked for it.
TEST_F(TrackContent, EveryKeyABlockNamesIsATemplateThatBuilds) {
    std::set<std::string> keys;
    for (Site s : kAllSites) {
        auto site = LoadSite(s);
        ASSERT_TRUE(site);
        const auto& mirror = site->LanePartMirrorOverrideIndexes;
        // Captures the current site and its mirror table by reference, so it may only be used
        // within this turn of the loop.
        auto lanePart = [&](std::int32_t index) {
            // An index with this bit set stands for a gap and has no template. The test comes
            // first because such a value must neither become a path nor be used as a position in
            // the mirror table.
            if (index & BlockGroupSO::kEmptyIndexBit) return;
            keys.insert(Brivo::ThemeInfoAsset::GetSiteLanePartPath(s, index));
            // A mirrored block asks for the part the site's table gives.
            if (index < static_cast<std::int32_t>(mirror.size()))
                keys.insert(Brivo::ThemeInfoAsset::GetSiteLanePartPath(s, mirror[static_cast<std::size_t>(index)]));
        };
        for (std::int32_t lane = 0; lane < 3; ++lane) lanePart(lane);  // the default piece
        for (const auto* group : {site->levelBlockGroupSo.get(), site->TransitionBlocks.get()}) {
            for (const Block& b : group->Blocks) {
                for (const auto& piece : b.LanePieces)
                    for (const auto& part : piece.LaneParts) lanePart(part.AssetIndex);
                for (std::int32_t t : b.TerrainAssetIndexes)
                    if (!(t & BlockGroupSO::kEmptyIndexBit)) keys.insert(Brivo::ThemeInfoAsset::GetSiteTerrainPath(s, t));
                // The type is checked before its path is added, because a lane object of another
                // kind listed among the props would be looked up as something it is not.
                for (const auto& p : b.Props) {
                    EXPECT_EQ(Brivo::ResLoad::GetLaneObjectAssetType(p.PropType), Brivo::LaneObjectAssetType::Prop)
                        << ToString(p.PropType);
                    keys.insert(Brivo::ThemeInfoAsset::GetPropPath(s, p.PropType));
                }
                // This prop goes with the level triggers and is not looked for in the block's own
                // prop list, so its key has to be added here.
                if (!b.LevelTriggers.empty())
                    keys.insert(Brivo::ThemeInfoAsset::GetPropPath(s, LaneObjectType::Prop_AntiShadow));
                for (const auto& o : b.LaneObjects) {
                    using G = Brivo::LaneObjectGroupType;
                    // The 10x coin is a coin from the coin pool.
                    auto type = [](LaneObjectType t) {
                        return t == LaneObjectType::Collectable_Coin10x ? LaneObjectType::Collectable_Coin : t;
                    };
                    // The two conditions overlap on purpose. A SingleObject adds only its own key,
                    // a Group adds only the child's key, and any other group type adds both.
                    if (o.GroupType != G::Group)
                        keys.insert(Brivo::ResLoad::GetLaneObjectPath(s, type(o.ObjectType), o.UsesSharedAsset, o.ObjectAssetIndex));
                    if (o.GroupType != G::SingleObject)
                        keys.insert(Brivo::ResLoad::GetLaneObjectPath(s, type(o.ChildObjectType), o.ChildUsesSharedAsset,
                                                                      o.ChildObjectAssetIndex));
                }
            }
        }
    }
    // The pools the level fills at its start, and the mission targets, load template "01".
    for (auto t : {LaneObjectType::Collectable_Coin, LaneObjectType::Collectable_PowerUp, LaneObjectType::Collectable_Magnet,
                   LaneObjectType::Collectable_DoubleCoins, LaneObjectType::Collectable_EnergyBattery,
                   LaneObjectType::Collectable_CharSkinFragment, LaneObjectType::Collectable_Pogostick,
                   LaneObjectType::Collectable_FirstPerson, LaneObjectType::Collectable_PowerIcon,
                   LaneObjectType::Collectable_SuperHero, LaneObjectType::Collectable_Letter,
                   LaneObjectType::Collectable_VillainToken})
        keys.insert(Brivo::ResLoad::GetLaneObjectPath(Site::None, t, false, 0));

    // An empty key is reported here once and then skipped in the loop, which would otherwise try
    // to load a file called just \".prefab\".
    EXPECT_EQ(keys.count(""), 0u) << "a lane object of a type without an asset kind";
    // Guards the loop below against passing on next to nothing, should the groups come back almost
    // empty.
    EXPECT_GT(keys.size(), 50u);
    for (const std::string& key : keys) {
        if (key.empty()) continue;
        SCOPED_TRACE(key);
        std::string error;
        auto templ = engine::AssetStore::Load<engine::TemplateAsset>(key + ".prefab", &error);
        // Ends the test at the first key that does not load, so further missing templates only
        // show up once this one is there.
        ASSERT_TRUE(templ) << error;
        EXPECT_TRUE(templ->root()) << log.All();
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// A pick-up template without its Collectable is never collected, and the coin materials are copied
// from the renderer on the coin template's first child.
TEST_F(TrackContent, EveryCollectableTemplateIsAPickUpWithAMaterialOnItsFirstChild) {
    struct Case {
        // The type is used twice: to build the path of the template and to check the type written
        // on the component inside it.
        LaneObjectType type;
        // The number of template variants, tried as asset indexes 0 up to one less than this. The
        // power-up's 3 gives 0, 1 and 2, the same slots the next test expects the blocks to use.
        std::int32_t assets;
    };
    const Case cases[] = {{LaneObjectType::Collectable_Coin, 1},          {LaneObjectType::Collectable_PowerUp, 3},
                          {LaneObjectType::Collectable_Magnet, 1},        {LaneObjectType::Collectable_DoubleCoins, 1},
                          {LaneObjectType::Collectable_EnergyBattery, 1}, {LaneObjectType::Collectable_CharSkinFragment, 1},
                          {LaneObjectType::Collectable_Pogostick, 1},     {LaneObjectType::Collectable_FirstPerson, 1},
                          {LaneObjectType::Collectable_PowerIcon, 1},     {LaneObjectType::Collectable_SuperHero, 1},
                          {LaneObjectType::Collectable_Letter, 1},        {LaneObjectType::Collectable_VillainToken, 1}};
    for (const Case& c : cases) {
        for (std::int32_t asset = 0; asset < c.assets; ++asset) {
            const std::string key = Brivo::ResLoad::GetLaneObjectPath(Site::None, c.type, false, asset);
            SCOPED_TRACE(key);
            std::string error;
            auto templ = engine::AssetStore::Load<engine::TemplateAsset>(key + ".prefab", &error);
            ASSERT_TRUE(templ && templ->root()) << error;
            engine::SceneObject* root = templ->root()->gameObject();
            const auto* collectable = root->GetComponent<Brivo::Collectable>();
            ASSERT_TRUE(collectable);
            // The path and the component name the type independently, so a template copied from
            // another pick-up without changing its type is caught here.
            EXPECT_EQ(collectable->CollectableType, c.type);
            // Compares two booleans, so the creator must be present on the power-up slots and
            // absent from every other pick-up in the table.
            EXPECT_EQ(root->GetComponent<Brivo::CollectableCreator>() != nullptr, c.type == LaneObjectType::Collectable_PowerUp);
            if (c.type == LaneObjectType::Collectable_Coin) {
                // Stops before GetChild(0) is called on a template that has no children.
                ASSERT_GT(templ->root()->childCount(), 0u);
                const auto* renderer = templ->root()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
                ASSERT_TRUE(renderer);
                EXPECT_TRUE(renderer->sharedMaterial());
            }
        }
    }
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// A slot whose list is empty, or names a kind without a pick-up template, never spawns anything.
TEST_F(TrackContent, EveryPowerUpSlotCanBecomeAPickUpInEveryKindOfRun) {
    // Filled from the blocks themselves, so the rest of the test covers the slot templates the
    // track really places. Only single objects are counted.
    std::set<std::int32_t> slots;
    for (Site s : kAllSites) {
        auto site = LoadSite(s);
        ASSERT_TRUE(site);
        for (const auto* group : {site->levelBlockGroupSo.get(), site->TransitionBlocks.get()})
            for (const Block& b : group->Blocks)
                for (const auto& o : b.LaneObjects)
                    if (o.GroupType == Brivo::LaneObjectGroupType::SingleObject && o.ObjectType == LaneObjectType::Collectable_PowerUp)
                        slots.insert(o.ObjectAssetIndex);
    }
    // Set equality fails both ways: when a slot template is not used by any block, and when a
    // block names a fourth one. It is an assertion because everything after it loops over this
    // set.
    ASSERT_EQ(slots, (std::set<std::int32_t>{0, 1, 2})) << "the blocks use every slot template";

    // Gathers the kinds from all slots and mission types, so that each pick-up template is loaded
    // once after the loops instead of once per list.
    std::set<LaneObjectType> kinds;
    for (std::int32_t asset : slots) {
        const std::string key = Brivo::ResLoad::GetLaneObjectPath(Site::None, LaneObjectType::Collectable_PowerUp, false, asset);
        SCOPED_TRACE(key);
        auto templ = engine::AssetStore::Load<engine::TemplateAsset>(key + ".prefab");
        ASSERT_TRUE(templ && templ->root());
        const auto* creator = templ->root()->gameObject()->GetComponent<Brivo::CollectableCreator>();
        ASSERT_TRUE(creator);
        // Zero and COUNT are both outside the valid range, so a group left at zero fails as well.
        const auto group = static_cast<int>(creator->PowerupSpawnGroup);
        EXPECT_TRUE(group > 0 && group < static_cast<int>(Brivo::POWERUPSPAWNGROUP::COUNT)) << group;
        // Goes through the mission types by number, from 0 to Get_BreakPoint inclusive. A type
        // with a higher value would not be covered until this bound is moved.
        for (int m = 0; m <= static_cast<int>(Brivo::Enums::MissionType::Get_BreakPoint); ++m) {
            SCOPED_TRACE("mission type " + std::to_string(m));
            const auto* available = creator->GetAvailableCollectables(static_cast<Brivo::Enums::MissionType>(m));
            ASSERT_TRUE(available && !available->empty());
            // A single entry may have probability 0, but the list as a whole may not: 0.3 and 0
            // add up to 0.3 and pass, while a list of zeros fails.
            float weight = 0;
            for (const auto& a : *available) {
                weight += a.probability;
                EXPECT_EQ(Brivo::ResLoad::GetLaneObjectAssetType(a.CollectableType), Brivo::LaneObjectAssetType::Collectable)
                    << ToString(a.CollectableType);
                EXPECT_NE(a.CollectableType, LaneObjectType::Collectable_PowerUp) << "a slot inside a slot places nothing";
                kinds.insert(a.CollectableType);
            }
            EXPECT_GT(weight, 0.01f);
        }
    }
    // Each kind is checked at asset index 0, and the component must carry the kind that was asked
    // for, otherwise the slot would turn into a different pick-up.
    for (LaneObjectType kind : kinds) {
        const std::string key = Brivo::ResLoad::GetLaneObjectPath(Site::None, kind, false, 0);
        SCOPED_TRACE(key);
        auto templ = engine::AssetStore::Load<engine::TemplateAsset>(key + ".prefab");
        ASSERT_TRUE(templ && templ->root());
        const auto* collectable = templ->root()->gameObject()->GetComponent<Brivo::Collectable>();
        ASSERT_TRUE(collectable);
        EXPECT_EQ(collectable->CollectableType, kind);
    }
    for (LaneObjectType kind : {LaneObjectType::Collectable_SuperHero, LaneObjectType::Collectable_FirstPerson,
                                LaneObjectType::Collectable_PowerIcon, LaneObjectType::Collectable_Magnet})
        EXPECT_TRUE(kinds.count(kind)) << ToString(kind) << " is never drawn";
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// The flight is entered by running into the pad's game-mode trigger and walks the character to the
// pad's bone; a collider on the collectable layer would have the sweep take the pick-up first. The
// launch lifts the character with the teleporter's first child, triggered by "Play".
TEST_F(TrackContent, TheSuperHeroPadLaunchesTheFlightWithItsTeleporter) {
    auto pad = engine::AssetStore::Load<engine::TemplateAsset>(
        Brivo::ResLoad::GetLaneObjectPath(Site::None, LaneObjectType::Collectable_SuperHero, false, 0) + ".prefab");
    ASSERT_TRUE(pad && pad->root());
    engine::SceneObject* root = pad->root()->gameObject();
    for (const engine::Collider* c : root->GetComponentsInChildren<engine::Collider>(true))
        EXPECT_NE(c->gameObject()->layer(), Brivo::GameConstant::layer_Collectable) << c->gameObject()->name();
    const auto triggers = root->GetComponentsInChildren<Brivo::LevelTrigger>(true);
    // Exactly one is required, both because front() needs an element and because a second trigger
    // would leave it open which one the checks below describe.
    ASSERT_EQ(triggers.size(), 1u);
    const Brivo::LevelTrigger* trigger = triggers.front();
    EXPECT_EQ(trigger->GlobalType, Brivo::Enums::GLOBALTYPE::GameModeChanger);
    EXPECT_EQ(trigger->TargetGameMode, Brivo::Enums::GameMode::SuperHero);
    EXPECT_EQ(trigger->gameObject()->layer(), Brivo::GameConstant::layer_Trigger);
    EXPECT_TRUE(trigger->gameObject()->GetComponent<engine::BoxCollider>()) << "the runner reads the trigger's box";
    // The bone reference is resolved and checked here, before its position is read on the next
    // line.
    ASSERT_TRUE(trigger->ActivatorBone.Get());
    EXPECT_GT(trigger->ActivatorBone.Get()->localPosition().z, 0.0f) << "the bone lies on the pad, past the trigger's front";

    auto teleporter = engine::AssetStore::Load<engine::TemplateAsset>("Prefabs/Characters/Character_select_teleportation.prefab");
    ASSERT_TRUE(teleporter && teleporter->root());
    ASSERT_GT(teleporter->root()->childCount(), 0u);
    engine::Animator* rig = teleporter->root()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
    // Checked from left to right and stopping at the first null, so the loop below can follow the
    // whole chain to the graph.
    ASSERT_TRUE(rig && rig->runtimeAnimatorController() && rig->runtimeAnimatorController()->graph());
    bool play = false;
    // Name and type must match on the same parameter: a bool called \"Play\" does not count.
    for (const auto& p : rig->runtimeAnimatorController()->graph()->parameters)
        play |= p.name == "Play" && p.type == engine::AnimatorControllerParameterType::Trigger;
    EXPECT_TRUE(play);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

// Only the sites in kFullSites are held to this; the others need no more than the basic rules of
// the first test. Level blocks are read through the sorted index list, so a block that the sorting
// leaves out does not count as on offer.
TEST_F(TrackContent, FullSitesOfferBlocksAtEveryDifficultyAndSpeedStep) {
    auto configs = engine::AssetStore::Load<Brivo::GeneralConfigsAsset>("ScriptObjectAssets/GeneralConfigs.asset");
    ASSERT_TRUE(configs);
    ASSERT_GE(configs->SpeedIncreaseSteps, 2);
    for (Site s : kFullSites) {
        SCOPED_TRACE(Name(s));
        auto site = LoadSite(s);
        ASSERT_TRUE(site);
        site->CategorizeBlocks();
        std::set<BlockType> levelTypes, transitionTypes;
        std::set<BlockDifficulty> difficulties;
        // The list holds positions in the level group's Blocks, not block identifiers. They are
        // 8-bit, so they can reach no further than position 255.
        for (std::uint8_t i : site->AllLevelBlockIndexes) {
            const Block& b = site->levelBlockGroupSo->Blocks[i];
            levelTypes.insert(b.BlockType);
            difficulties.insert(b.BlockDifficulty);
        }
        for (const Block& b : site->TransitionBlocks->Blocks) transitionTypes.insert(b.BlockType);
        for (auto t : {BlockType::Default, BlockType::Corridor, BlockType::Plug}) EXPECT_TRUE(levelTypes.count(t)) << ToString(t);
        for (auto d : {BlockDifficulty::VeryEasy, BlockDifficulty::Easy, BlockDifficulty::Normal, BlockDifficulty::Hard,
                       BlockDifficulty::VeryHard})
            EXPECT_TRUE(difficulties.count(d)) << ToString(d);
        for (auto t : {BlockType::Junction_Right, BlockType::Junction_Left, BlockType::Junction_LeftAndRight,
                       BlockType::LowLaneEntrance, BlockType::HighLaneEntrance, BlockType::SiteEntrance,
                       BlockType::TeleportTransition, BlockType::FreeRunCheckpoint, BlockType::Stunt})
            EXPECT_TRUE(transitionTypes.count(t)) << ToString(t);
        EXPECT_FALSE(site->ForcedSiteChangeIndexes.empty());
        EXPECT_FALSE(site->OptionalSiteChangeIndexes.empty());
        EXPECT_FALSE(site->StuntBlockIndexes.empty());
        EXPECT_GE(site->StuntLanesOnly, 0);
        EXPECT_FALSE(site->EndingBlockIndexes.empty());

        // Several blocks fit every speed step, so the list never has to hand one out regardless.
        for (int speed = 0; speed <= configs->SpeedIncreaseSteps + 2; ++speed) {
            // Counted anew for each step. The steps run two past the configured number, so a
            // setting of 5 checks 0 to 7 and covers speeds beyond the last increase.
            int fitting = 0;
            for (std::uint8_t i : site->AllLevelBlockIndexes) {
                const Block& b = site->levelBlockGroupSo->Blocks[i];
                // A MaxSpeed of 0 means no upper limit. A block with 2 and 4 fits steps 2, 3 and
                // 4; one with 3 and 0 fits step 3 and everything above it.
                if (b.MinSpeed <= speed && (b.MaxSpeed == 0 || speed <= b.MaxSpeed)) ++fitting;
            }
            EXPECT_GE(fitting, 4) << "speed step " << speed;
        }
    }
}

// The kinds of obstacle a runner meets, told apart by what the template's colliders close.
enum class Kind { Low, High, Full, Ramp, Moving, Sideways, Hole };
// The names are picked by the enumerator's number, so their order must follow Kind: Ramp is 3 and
// gives \"ramp\". A new kind needs its name at the same place, or the lookup returns a wrong name
// or reads past the array.
const char* KindName(Kind k) {
    static const char* names[] = {"low barrier", "high barrier", "full blocker", "ramp", "moving", "sideways", "hole"};
    return names[static_cast<int>(k)];
}

// Does two jobs in one walk over the blocks: it notes which kinds of obstacle each site contains,
// and it records which stretches of each lane are closed at ground level, to be sampled along the
// block afterwards.
TEST_F(TrackContent, FullSitesHoldEveryKindOfObstacleAndNoRowClosesAllLanes) {
    auto configs = engine::AssetStore::Load<Brivo::GeneralConfigsAsset>("ScriptObjectAssets/GeneralConfigs.asset");
    ASSERT_TRUE(configs);
    const float layer = configs->LayerHeight;
    const float laneWidth = configs->LaneWidth;
    // Shapes are kept by template path for the whole test, as the same obstacle stands in many
    // blocks. A template that fails to load is stored as a default shape and not tried again.
    std::map<std::string, ObstacleShape> shapes;
    auto shapeOf = [&](Site s, const BlockGroupSO::LaneObject& o) {
        const std::string key = Brivo::ResLoad::GetLaneObjectPath(s, o.ObjectType, o.UsesSharedAsset, o.ObjectAssetIndex);
        auto it = shapes.find(key);
        if (it == shapes.end()) {
            auto templ = engine::AssetStore::Load<engine::TemplateAsset>(key + ".prefab");
            it = shapes.emplace(key, templ ? Shape(*templ) : ObstacleShape{}).first;
        }
        return it->second;
    };

    for (Site s : kAllSites) {
        SCOPED_TRACE(Name(s));
        auto site = LoadSite(s);
        ASSERT_TRUE(site);
        // Starts empty for each site, so a kind found in one site cannot make up for its absence
        // in another.
        std::set<Kind> kinds;
        for (const auto* group : {site->levelBlockGroupSo.get(), site->TransitionBlocks.get()}) {
            for (const Block& b : group->Blocks) {
                SCOPED_TRACE(Brivo::Enums::ToString(b.BlockIdentifier));
                // z spans per lane closed at ground level by a full blocker, and by a ramp's wagon.
                struct Span { float from, to; bool ramp; };
                // Slots 0, 1 and 2 stand for lanes -1, 0 and 1. The spans start afresh with each
                // block and are measured from the block's own start.
                std::vector<Span> closed[3];
                for (const auto& o : b.LaneObjects) {
                    if (Brivo::ResLoad::GetLaneObjectAssetType(o.ObjectType) != Brivo::LaneObjectAssetType::Obstacle) continue;
                    const ObstacleShape shape = shapeOf(s, o);
                    ASSERT_TRUE(shape.found) << "obstacle without a collider";
                    if (o.MovementSpeed > 0 && o.MovementDirection == MovementDirection::Towards) kinds.insert(Kind::Moving);
                    if (o.MovementSpeed > 0 &&
                        (o.MovementDirection == MovementDirection::Left || o.MovementDirection == MovementDirection::Right))
                        kinds.insert(Kind::Sideways);
                    // The kinds do not exclude each other: a ramp that moves towards the runner
                    // counts as both Ramp and Moving.
                    if (shape.ramp) kinds.insert(Kind::Ramp);
                    // Low starts at the ground and ends by 1.2, such as 0 to 1; high leaves at
                    // least 1 free below and reaches 2 or more, such as 1.2 to 2.5. A shape from 0
                    // to 1.5 is neither.
                    if (shape.bottom < 0.05f && shape.top <= 1.2f) kinds.insert(Kind::Low);
                    if (shape.bottom >= 1.0f && shape.top >= 2.0f) kinds.insert(Kind::High);
                    // Full means closed from the ground up to the next layer. The small margins
                    // keep rounding in the collider's bounds from turning a full blocker into
                    // something else.
                    const bool full = shape.bottom < 0.05f && shape.top >= layer - 0.01f;
                    // A full-height ramp is not counted as a blocker kind, yet it still gets past
                    // the next line and closes its lane, marked as climbable.
                    if (full && !shape.ramp) kinds.insert(Kind::Full);
                    // Only still, full-height objects on the bottom layer close a lane. Movers are
                    // left out because they have no fixed stretch to record.
                    if (!full || o.Layer != Brivo::LAYER::Bottom || o.MovementSpeed > 0) continue;
                    // Lanes the object covers: its width around the x its lane and width give.
                    const float x = LaneX(o.Lane, o.Width, laneWidth);
                    // A lane is covered when its centre lies within half the collider's width.
                    // With a lane width of 2, a two-lane object at x 1 and 3.6 wide reaches lanes
                    // 0 and 1, both 1 away and under 1.8, but not lane -1, which is 3 away.
                    for (int lane = -1; lane <= 1; ++lane)
                        if (std::abs(lane * laneWidth - x) < shape.width / 2)
                            closed[lane + 1].push_back({o.Position.z + shape.front, o.Position.z + shape.back, shape.ramp});
                }
                if (!b.LevelTriggers.empty()) kinds.insert(Kind::Hole);
                for (const auto& t : b.LevelTriggers) {
                    // Turns the trigger's centre into a piece and a lane. If pieces were 10 long,
                    // z 25 would fall in piece 2; with a lane width of 2, x -2 rounds to -1 and
                    // becomes lane slot 0.
                    const int piece = static_cast<int>(t.center.z / BlockGroupSO::kPieceLength);
                    const int lane = static_cast<int>(std::lround(t.center.x / laneWidth)) + 1;
                    // Both numbers come from positions in the data, so they are checked before
                    // they index the lane parts.
                    ASSERT_TRUE(piece >= 0 && piece < b.BlockLength && lane >= 0 && lane < 3);
                    EXPECT_TRUE(b.LanePieces[piece].LaneParts[lane].IsEmpty()) << "a hole under a lane part";
                }
                // Wherever all three lanes are closed, one of them must be a ramp's wagon to climb.
                for (float z = 0; z < b.Length(); z += 0.5f) {
                    // Counted for one sample point, taken every half unit along the block. Spans
                    // include their start but not their end, so one from 4 to 6 closes 4 to 5.5
                    // and leaves 6 open.
                    int blocked = 0;
                    bool climbable = false;
                    for (const auto& lane : closed) {
                        // Kept per lane so that two overlapping objects in one lane close it once.
                        // Without it, they could be counted as two closed lanes.
                        bool here = false;
                        for (const Span& sp : lane)
                            if (z >= sp.from && z < sp.to) {
                                here = true;
                                climbable |= sp.ramp;
                            }
                        blocked += here;
                    }
                    // Two blockers beside a ramp give 3 closed lanes but a way up, and pass; three
                    // blockers fail. With only two lanes closed the ramp does not matter.
                    EXPECT_FALSE(blocked == 3 && !climbable) << "every lane closed at z " << z;
                }
            }
        }
        // The rule about closed lanes has been applied to every site by now; only the full sites
        // must also show every kind of obstacle.
        const bool full = std::find(std::begin(kFullSites), std::end(kFullSites), s) != std::end(kFullSites);
        if (!full) continue;
        for (Kind k : {Kind::Low, Kind::High, Kind::Full, Kind::Ramp, Kind::Moving, Kind::Sideways, Kind::Hole})
            EXPECT_TRUE(kinds.count(k)) << "no " << KindName(k);
    }
}

}  // namespace
}  // namespace trackcontent
