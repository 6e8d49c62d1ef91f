// Block templates: what may be mirrored, flag checks of several bits, junctions and height changes,
// the block name table, and block groups and site templates read from data files, where a broken
// file is refused with its name and the data already loaded stays as it was.
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "core/enums/BlockIdentifier.h"
#include "tests/level/blocks/BlockTestKit.h"

namespace {

using namespace blocktest;
using Brivo::BlockFlags;
using Template = BlockGroupSO::BlockTemplate;

// Builds a template with no lane pieces, props or triggers, so a result depends only on type,
// flags and what the test sets afterwards. The 3 is the block length, which the Length() check
// further down relies on.
Template Make(BlockType type, BlockFlags flags = BlockFlags::None) {
    return Template(Site::MiniScene_MiniTown, Brivo::BlockIdentifier::None, type, Site::None, Site::None, BlockDifficulty::Easy,
                    0, 0, false, flags, 3, {}, {}, {}, {}, {});
}

TEST(BlockTemplate, MirroringIsRefusedForTransitionsCheckpointsStuntsAndSidewaysMovers) {
    struct Case {
        const char* name;
        BlockType type;
        BlockFlags flags;
        bool transition;
        bool mirrorable;
    };
    // Forward movers stay mirrorable while sideways movers do not, so the two flags must be kept
    // apart.
    for (const Case& c : {Case{"default", BlockType::Default, BlockFlags::None, false, true},
                          Case{"corridor moving forward", BlockType::Corridor, BlockFlags::ContainsMoving, false, true},
                          Case{"transition", BlockType::Junction_Right, BlockFlags::None, true, false},
                          Case{"checkpoint", BlockType::FreeRunCheckpoint, BlockFlags::None, false, false},
                          Case{"stunt", BlockType::Stunt, BlockFlags::None, false, false},
                          Case{"mirroring disabled", BlockType::Default, BlockFlags::DisableMirroring, false, false},
                          Case{"sideways movers", BlockType::Plug, BlockFlags::ContainsSidewaysMoving, false, false}}) {
        SCOPED_TRACE(c.name);
        Template t = Make(c.type, c.flags);
        // Set by hand, because being a transition is a field of its own and not one of the values
        // passed to Make.
        t.TransitionBlock = c.transition;
        t.Mirrored = true;  // what the template says does not matter
        EXPECT_EQ(t.CanBeMirrored(), c.mirrorable);
    }
}

TEST(BlockTemplate, FlagChecksAskForEveryBit) {
    Template t = Make(BlockType::Default, BlockFlags::ContainsSidewaysMoving);
    // 12 is 8 + 4, two separate bits. The steps below show them to be ContainsSidewaysMoving and
    // DisableMirroring: setting both satisfies the mask, and clearing the mask leaves None.
    const auto both = static_cast<BlockFlags>(12);
    // One of the two bits is set. A check for "any bit in common" would answer true here; GetFlag
    // must compare the masked value with the whole mask.
    EXPECT_FALSE(t.GetFlag(both));
    // Mirroring is the opposite case: either flag alone is enough to refuse it, so CanBeMirrored
    // cannot ask for both in one GetFlag call.
    EXPECT_FALSE(t.CanBeMirrored());
    t.SetFlag(BlockFlags::DisableMirroring, true);
    EXPECT_TRUE(t.GetFlag(both));
    // Clearing takes a combined mask as well and removes both bits in one call.
    t.SetFlag(both, false);
    EXPECT_EQ(t.objectFlags, BlockFlags::None);
    EXPECT_TRUE(t.CanBeMirrored());
}

TEST(BlockTemplate, JunctionsAndHeightChangesByType) {
    struct Case {
        BlockType type;
        bool junction;
        float change;
    };
    // The height change is eight times the height passed in, up for the high lane and down for the
    // low lane. With 1.5 that gives 12 and -12; the other types listed stay level.
    for (const Case& c : {Case{BlockType::Junction_Right, true, 0}, Case{BlockType::Junction_Left, true, 0},
                          Case{BlockType::Junction_LeftAndRight, true, 0}, Case{BlockType::SiteEntrance, false, 0},
                          Case{BlockType::HighLaneEntrance, false, 8 * 1.5f}, Case{BlockType::LowLaneEntrance, false, -8 * 1.5f}}) {
        SCOPED_TRACE(Brivo::Enums::ToString(c.type));
        const Template t = Make(c.type);
        EXPECT_EQ(t.IsJunction(), c.junction);
        EXPECT_FLOAT_EQ(t.GetHeightChange(1.5f), c.change);
    }
    // Make passes a block length of 3, so one unit of block length measures 6 in the world.
    EXPECT_FLOAT_EQ(Make(BlockType::Default).Length(), 18.0f);
}

TEST(BlockTemplate, EmptyLanePartsAndTheIdentifierNames) {
    // Usable asset indexes run from 0 to 127. Anything outside, negative values included, counts
    // as a gap; the data files below write 128 for it.
    for (int index : {128, 200, -1}) EXPECT_TRUE((BlockGroupSO::LanePart{index, 0}.IsEmpty())) << index;
    for (int index : {0, 127}) EXPECT_FALSE((BlockGroupSO::LanePart{index, 0}.IsEmpty())) << index;
    EXPECT_EQ(Brivo::Enums::ToString(Brivo::BlockIdentifier::MINITO_002_A_Emp), "MINITO_002_A_Emp");
    // A value without a name prints as its number, so a message still identifies the block.
    EXPECT_EQ(Brivo::Enums::ToString(static_cast<Brivo::BlockIdentifier>(99999)), "99999");
    EXPECT_EQ(Brivo::Enums::TryParseBlockIdentifier("MINITO_002_A_Emp"), Brivo::BlockIdentifier::MINITO_002_A_Emp);
    // An unknown name gives an empty result that the caller must test before using it.
    EXPECT_FALSE(Brivo::Enums::TryParseBlockIdentifier("MINITO_999_Z_Nope"));
}

// -- Data files

constexpr const char* kGroup = R"({"$type": "BlockGroupSO", "blockGroupName": "Town level",
  "Blocks": [
    {"UsedInGame": true, "Site": 1, "BlockIdentifier": 12, "BlockType": 11, "BlockDifficulty": 3, "MinSpeed": 1, "MaxSpeed": 4,
     "objectFlags": 6, "BlockLength": 2,
     "LanePieces": [{"LaneParts": [{"AssetIndex": 0, "LayerMultiplier": 0}, {"AssetIndex": 128}, {"AssetIndex": 3, "LayerMultiplier": 1}]}],
     "TerrainAssetIndexes": [1, 128],
     "Props": [{"PropType": 272, "LocalPosition": [1, 2, 3]}],
     "LaneObjects": [{"GroupType": 1, "ObjectType": 1, "Lane": -1, "Layer": 2, "Position": [0, 0, 4], "ChildObjectType": 1,
                      "ChildObjectCount": 5, "ChildrenZBounds": 1.5, "GroupCurve": 5, "MovementDirection": 2}],
     "LevelTriggers": [{"center": [0, -1, 6], "size": [3, 1, 2]}]},
    {"Site": 1, "BlockIdentifier": 1, "BlockType": 6, "BlockLength": 1}
  ]})";

class BlockFiles : public LevelFixture {
protected:
    // Must run before the first Load of a test, since it supplies the files and points the asset
    // store at their folder. Keys such as "Groups/Town.asset" are relative to that root.
    void Use(std::map<std::string, std::string> files) {
        content_ = std::make_unique<apptest::TempContent>(std::move(files));
        engine::AssetStore::SetContentRoot(content_->root());
    }
    // Held by the fixture, not by Use, so the content remains in place while the test body loads
    // from it.
    std::unique_ptr<apptest::TempContent> content_;
};

TEST_F(BlockFiles, AGroupReadsEveryAuthoredField) {
    Use({{"Groups/Town.asset", kGroup}});
    std::string error;
    auto group = engine::AssetStore::Load<BlockGroupSO>("Groups/Town.asset", &error);
    // ASSERT, because the lines after it dereference the group; the loader's own message is shown
    // on failure.
    ASSERT_TRUE(group) << error;
    EXPECT_EQ(group->blockGroupName, "Town level");
    ASSERT_EQ(group->Blocks.size(), 2u);
    const Template& t = group->Blocks[0];
    EXPECT_TRUE(t.UsedInGame);
    // Enums are stored as numbers in the file: 12 here is the same block whose name was parsed in
    // the test above.
    EXPECT_EQ(t.BlockIdentifier, Brivo::BlockIdentifier::MINITO_002_A_Emp);
    EXPECT_EQ(t.BlockType, BlockType::Corridor);
    EXPECT_EQ(t.BlockDifficulty, BlockDifficulty::Normal);
    EXPECT_EQ(t.MaxSpeed, 4);
    // objectFlags is 6, that is 4 + 2, so ContainsMoving must be recognised while another bit is
    // set beside it.
    EXPECT_TRUE(t.GetFlag(BlockFlags::ContainsMoving));
    ASSERT_EQ(t.LanePieces.size(), 1u);
    ASSERT_EQ(t.LanePieces[0].LaneParts.size(), 3u);
    // The middle part has asset index 128, the gap marker. It is kept as an entry, so the parts
    // after it hold their positions.
    EXPECT_TRUE(t.LanePieces[0].LaneParts[1].IsEmpty());
    EXPECT_FLOAT_EQ(t.LanePieces[0].LaneParts[2].LayerMultiplier, 1);
    EXPECT_EQ(t.TerrainAssetIndexes, (std::vector<std::int32_t>{1, 128}));
    EXPECT_EQ(t.Props.at(0).LocalPosition, glm::vec3(1, 2, 3));
    // The file gives no scale for the prop. The default has to be one, since a zero scale would
    // make it vanish.
    EXPECT_EQ(t.Props.at(0).LocalScale, glm::vec3(1, 1, 1));
    const auto& lo = t.LaneObjects.at(0);
    EXPECT_EQ(lo.GroupType, Brivo::LaneObjectGroupType::Group);
    EXPECT_EQ(lo.Lane, -1);
    EXPECT_EQ(lo.Layer, Brivo::LAYER::Top);
    EXPECT_EQ(lo.GroupCurve, Brivo::GroupCurve::FullJump);
    EXPECT_EQ(lo.MovementDirection, Brivo::MovementDirection::Right);
    EXPECT_FLOAT_EQ(lo.ChildrenZBounds, 1.5f);
    // Also absent from the file, so this is the field's default, -1, and not a distance that was
    // read.
    EXPECT_FLOAT_EQ(lo.StoppingDistance, -1);
    EXPECT_EQ(t.LevelTriggers.at(0).size, glm::vec3(3, 1, 2));
    // Absent: not used in the game, the run-time fields at their defaults.
    EXPECT_FALSE(group->Blocks[1].UsedInGame);
    // This is the second block, yet MyIndex is 0: loading does not number the blocks by their
    // position.
    EXPECT_EQ(group->Blocks[1].MyIndex, 0);
}

TEST_F(BlockFiles, ASiteReadsItsGroupsByKeyAndCategorisesThem) {
    Use({{"Groups/Town.asset", kGroup},
         {"Groups/TownTransitions.asset", R"({"$type": "BlockGroupSO", "Blocks": [{"UsedInGame": true, "BlockType": 8, "TargetSite": 2}]})"},
         {"Sites/Town.asset", R"({"$type": "SiteTemplate", "site": 1, "levelBlockGroupSo": "Groups/Town.asset",
            "TransitionBlocks": "Groups/TownTransitions.asset", "FogDistance": 90, "BlockOffsetAfterJunction": [12, 0, 30],
            "UsedEffects": [{"Effect": 1, "NeededPoolSize": 4}], "LanePartMirrorOverrideIndexes": [2, 1, 0]})"}});
    std::string error;
    auto site = engine::AssetStore::Load<Brivo::SiteTemplate>("Sites/Town.asset", &error);
    ASSERT_TRUE(site) << error;
    // The site file names its groups by key only. Loading the site loads them too, so both
    // pointers must be set before CategorizeBlocks is called.
    ASSERT_TRUE(site->levelBlockGroupSo && site->TransitionBlocks);
    EXPECT_FLOAT_EQ(site->FogDistance, 90);
    // FogDensity is missing from the file and keeps its default, while FogDistance beside it is
    // overwritten.
    EXPECT_FLOAT_EQ(site->FogDensity, 0.07f);
    EXPECT_EQ(site->BlockOffsetAfterJunction, glm::vec3(12, 0, 30));
    ASSERT_EQ(site->UsedEffects.size(), 1u);
    EXPECT_EQ(site->UsedEffects[0].NeededPoolSize, 4);
    EXPECT_EQ(site->LanePartMirrorOverrideIndexes, (std::vector<std::int8_t>{2, 1, 0}));
    // The lists checked below are filled by this call. They hold 8-bit positions within a group,
    // so a position above 255 would not fit.
    site->CategorizeBlocks();
    // The town group has two blocks, but the second lacks UsedInGame, so only position 0 is
    // listed.
    EXPECT_EQ(site->AllLevelBlockIndexes, std::vector<std::uint8_t>{0});
    EXPECT_EQ(site->ForcedSiteChangeIndexes, std::vector<std::uint8_t>{0});
    // Comes from the transition group's single block, whose TargetSite is 2.
    EXPECT_EQ(site->TransitionsToSites, std::vector<Site>{Site::MiniScene_SweetTown});
}

TEST_F(BlockFiles, BrokenFilesAreRefusedWithTheirNameAndLoseNothing) {
    struct Case {
        const char* name;
        std::string key;
        std::string text;
        std::string mentions;
    };
    // Text where a number belongs. The error is expected to name the top-level member, "Blocks",
    // not the field nested inside it.
    const std::string brokenBlock = R"({"$type": "BlockGroupSO", "Blocks": [{"BlockLength": "long"}]})";
    const std::string brokenVector = R"({"$type": "BlockGroupSO", "Blocks": [{"Props": [{"LocalPosition": [1, 2]}]}]})";
    // This file is well formed in itself; it fails because the group it refers to is absent. The
    // message must then hold both keys, the site's and the missing group's.
    const std::string missingGroup = R"({"$type": "SiteTemplate", "site": 1, "levelBlockGroupSo": "Groups/Nowhere.asset"})";
    Use({{"Groups/Bad.asset", brokenBlock}, {"Groups/BadVector.asset", brokenVector}, {"Sites/Lost.asset", missingGroup}});
    for (const Case& c : {Case{"a field of the wrong type", "Groups/Bad.asset", brokenBlock, "Blocks"},
                          Case{"a vector of two numbers", "Groups/BadVector.asset", brokenVector, "Blocks"},
                          Case{"a group key that does not exist", "Sites/Lost.asset", missingGroup, "Groups/Nowhere.asset"}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(engine::AssetStore::Load(c.key, &error));
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // Read into a group already in use, a broken member changes nothing.
    auto group = Group(Site::MiniScene_MiniTown, {{}, {}});
    std::string error;
    // Called directly on a live group, without the asset store. The broken text holds one block,
    // so a list replaced before the error was noticed would no longer have size 2.
    EXPECT_FALSE(group->FromJsonText(brokenBlock, &error));
    EXPECT_EQ(group->Blocks.size(), 2u);
    // 2 is the length the Group helper gives its blocks, so the old contents have survived and not
    // just their count.
    EXPECT_EQ(group->Blocks[0].BlockLength, 2);
}

}  // namespace
