/*
 * Checks the tables that turn enumeration values into names and back, and the converter that
 * matches two enumerations by name. A member prints its name and a value without one prints its
 * number; a declared bit set joins the names of its bits, but prints the number as soon as one bit
 * has no name. Hand-written cases pin chosen values and the edges of gaps, and a typed suite runs
 * the round trip over a list of enumerations.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/enums/BlockIdentifier.h"
#include "core/enums/EnumConverter.h"
#include "core/enums/Enums.h"
#include "tests/playerdata/LogCapture.h"

namespace {

using namespace Brivo::Enums;

// The tables are usable at compile time: keys built from names cost no look-up at run time.
static_assert(NameOf(Site::MiniScene_SweetTown) == "MiniScene_SweetTown");
// 50 lies in a gap of the enumeration: NameOf gives an empty name there, and only ToString falls
// back to the number.
static_assert(NameOf(static_cast<GLOBALTYPE>(50)).empty());
static_assert(TryParse<LaneObjectType>("Shared_Props_96") == LaneObjectType::Shared_Props_96);

// Compares ToString with the expected text for each value. The cases hold plain integers so that
// they can include values with no member; E cannot be deduced from them and must be named by the
// caller.
template <class E>
void ExpectNames(std::initializer_list<std::pair<int, const char*>> cases) {
    for (auto [value, text] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ToString(static_cast<E>(value)), text);
    }
}

TEST(EnumNames, MembersPrintTheirNamesAndGapsTheirNumbers) {
    // The cases sit on both sides of each edge: 32 is a member and 33 is not, 97 is not and 98 is.
    // COUNT is a member like the others and prints its name, while the value after it prints as
    // 176.
    ExpectNames<GLOBALTYPE>({{0, "None"}, {32, "Trigger_SiteChangeTeleport"}, {33, "33"}, {97, "97"},
                             {98, "Skill_Brooster"}, {102, "102"}, {104, "Skill_Pogostick"}, {130, "130"},
                             {174, "CharacterObject_GunParent"}, {175, "COUNT"}, {176, "176"}, {-3, "-3"}});
    // Each numbered run is checked at its first and last member, which shows a shift anywhere
    // between. Shared_Props_01 is 343, for example, so Shared_Props_96 must be 343 + 95 = 438.
    ExpectNames<LaneObjectType>({{39, "Prop_AntiShadow"}, {40, "40"}, {271, "271"}, {272, "S01_MT_Prop_01"},
                                 {287, "S01_MT_Prop_16"}, {288, "S01_MT_Prop_01_Left"}, {303, "S01_MT_Prop_16_Left"},
                                 {304, "S02_FM_Props_01"}, {317, "S02_FM_Props_14"}, {318, "S03_ST_Props_01"},
                                 {326, "S03_ST_Props_09"}, {327, "S03_ST_Props_01_Left"},
                                 {335, "S03_ST_Props_09_Left"}, {336, "S05_YLY_Prop_01"}, {342, "S05_YLY_Prop_07"},
                                 {343, "Shared_Props_01"}, {438, "Shared_Props_96"}, {439, "COUNT"}});
    // A real member at 0 where the vocabulary has no None.
    ExpectNames<CharacterRigType>({{0, "Brennic"}, {3, "COUNT"}});
    ExpectNames<GAMESTATE>({{0, "DatabaseLoad"}, {8, "RestartMission"}, {9, "9"}});
    ExpectNames<GameMode>({{0, "Default"}, {6, "WallRunMidWall"}});
    ExpectNames<FlightAnimationCurves>({{0, "Random"}});
    // The member names are themselves Chinese and are compared byte by byte, so this source and
    // the table must use the same encoding.
    ExpectNames<SiteCN>({{1, "迷你小镇"}, {5, "普兰特"}});
    ExpectNames<ThemeCN>({{1, "迷你场景"}, {7, "Mine"}});
    // Bit values that are not a declared bit set print combinations as numbers.
    ExpectNames<GLOBALTYPE_FLAG>({{0, "Nothing"}, {256, "IgnoreSliceBuilder"}, {6, "6"}});
}

// Road blocks are named from the identifier's name in place; an identifier without a member has
// no name and prints as its number.
TEST(EnumNames, BlockIdentifiersNameTheirMembersAndPrintOthersAsNumbers) {
    // The two texts differ only where there is no member: the name is then empty and the printed
    // form is the number, with its sign.
    struct Case {
        std::int32_t value;
        const char* name;
        const char* printed;
    };
    const Case cases[] = {{0, "None", "None"}, {10, "MINITO_000_A_Oth", "MINITO_000_A_Oth"}, {19, "MINITO_009_B_Emp", "MINITO_009_B_Emp"},
                          {1, "", "1"}, {-7, "", "-7"}};
    for (const Case& c : cases) {
        const auto id = static_cast<Brivo::BlockIdentifier>(c.value);
        EXPECT_EQ(Brivo::Enums::NameOf(id), c.name) << c.value;
        EXPECT_EQ(Brivo::Enums::ToString(id), c.printed) << c.value;
    }
}

TEST(EnumNames, BitSetsPrintTheirMembersLowestBitFirst) {
    // 6 is 2 + 4 and prints two names, the lower bit first. -1 is a member of its own, so it
    // prints Any instead of being split into bits. 7 adds bit 0, which has no name, so the whole
    // value prints as a number and the known names are not shown.
    ExpectNames<SiteFlags>({{0, "None"}, {4, "SweetTown"}, {6, "MiniTown, SweetTown"}, {-1, "Any"},
                            {62, "MiniTown, SweetTown, FossilMuseum, YouLeYuan, Plante"}, {1, "1"}, {7, "7"},
                            {64, "64"}});
    ExpectNames<AccessoryMechanicFlags>({{6, "Glide, Placeholder"}, {8, "8"}});
    // The full width of an 8-bit set: bits 0, 6 and 7 have no member.
    ExpectNames<AccessoryAppearanceFlags>({{34, "HideAntenna, FreezeEyelidMotion"}, {255, "255"}});
}

// Empty fixture for the typed suite, which runs its test once for each type in AllEnums. A new
// enumeration is covered only after it is added to that list.
template <class E>
class EveryEnumeration : public ::testing::Test {};
using AllEnums = ::testing::Types<GLOBALTYPE, GlobalTypeGroup, GLOBALTYPE_FLAG, LaneObjectType,
                                  CollectableLaneObjectType, Site, SiteFlags, SiteCN, Theme, ThemeCN, MissionType,
                                  MissionGoal, RunBonusType, RUNTIMESTAT, GAMESTATE, GameMode, STATTYPE,
                                  NOTIFICATION_TYPE, SKILLGROUP, SKILLTYPE, ITEMACTION, BlockType, BlockDifficulty,
                                  EffectType, AccessoryMechanicFlags, AccessoryAppearanceFlags, Character,
                                  CharacterRigType, AnimationClipType, UnlockType, FlightAnimationCurves>;
TYPED_TEST_SUITE(EveryEnumeration, AllEnums);

TYPED_TEST(EveryEnumeration, EveryNameIsUniqueAndParsesBackToItsMember) {
    std::set<std::string_view> seen;
    for (TypeParam member : Members<TypeParam>()) {
        const std::string_view name = NameOf(member);
        // The insertion reports false for a name already seen. Two members with one name could not
        // both parse back to themselves.
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(TryParse<TypeParam>(name), member) << name;
        EXPECT_EQ(ToString(member), name);
    }
    // Values in gaps have an empty name, so empty text must not be matched to one of them.
    EXPECT_FALSE(TryParse<TypeParam>("").has_value());
}

TEST(EnumNames, TablesHoldEveryMemberAndParsingIsExact) {
    // Counts from the authored vocabulary: a member outside a declared span would go missing here.
    EXPECT_EQ(Members<LaneObjectType>().size(), 208u);
    EXPECT_EQ(Members<RUNTIMESTAT>().size(), 30u);
    EXPECT_EQ(Members<GLOBALTYPE>().size(), 88u);
    // Members come in order of value, so Any at -1 stands before None at 0.
    EXPECT_EQ(Members<SiteFlags>().front(), SiteFlags::Any);
    // Case counts and blanks are not trimmed. A number does not parse either, so the text printed
    // for a value in a gap cannot be read back.
    EXPECT_FALSE(TryParse<Site>("miniscene_minitown").has_value());
    EXPECT_FALSE(TryParse<Site>("MiniScene_MiniTown ").has_value());
    EXPECT_FALSE(TryParse<GLOBALTYPE>("50").has_value());
}

// Each flag is 1 shifted by the value of its site: SweetTown is 4, so its site must be 2, and
// Plante is 32, so its site must be 5. Renumbering one side alone breaks this.
TEST(EnumNames, SiteBitsMatchSiteValues) {
    EXPECT_EQ(static_cast<std::int32_t>(SiteFlags::SweetTown), 1 << static_cast<int>(Site::MiniScene_SweetTown));
    EXPECT_EQ(static_cast<std::int32_t>(SiteFlags::Plante), 1 << static_cast<int>(Site::MiniScene_Plante));
}

TEST(EnumConverterTest, ConvertsByNameAndReportsWhatTheTargetLacks) {
    testing_support::LogCapture log;
    struct Case {
        int from;
        int to;
        const char* error;  // nullptr: no error line
    };
    // The same member has different numbers in the two enumerations, 37 against 2 for example, so
    // a plain cast would be wrong. A coin exists only in the source and 50 in neither; both give
    // None and one error line.
    const Case forward[] = {
        {37, 2, nullptr},
        {36, 1, nullptr},
        {38, 3, nullptr},
        {0, 0, nullptr},
        {1, 0, "LaneObjectType value 'Collectable_Coin' is not defined in CollectableLaneObjectType."},
        {50, 0, "LaneObjectType value '' is not defined in CollectableLaneObjectType."},
    };
    for (const Case& c : forward) {
        SCOPED_TRACE(c.from);
        // Cleared for each case, so the error count belongs to this conversion alone.
        log.Clear();
        EXPECT_EQ(EnumConverter::ConvertLaneObjectTypeToCollectableLaneObjectType(static_cast<LaneObjectType>(c.from)),
                  static_cast<CollectableLaneObjectType>(c.to));
        EXPECT_EQ(log.Errors(), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(log.Has(c.error)) << log.All();
        }
    }
    log.Clear();
    EXPECT_EQ(EnumConverter::ConvertCollectableLaneObjectTypeToLaneObjectType(CollectableLaneObjectType::Collectable_Letter),
              LaneObjectType::Collectable_Letter);
    // None is a valid result as well as the fallback, so only the log tells a real None from a
    // failed conversion.
    EXPECT_EQ(EnumConverter::ConvertCollectableLaneObjectTypeToLaneObjectType(CollectableLaneObjectType::None),
              LaneObjectType::None);
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(EnumConverter::ConvertCollectableLaneObjectTypeToLaneObjectType(static_cast<CollectableLaneObjectType>(9)),
              LaneObjectType::None);
    EXPECT_TRUE(log.Has("CollectableLaneObjectType value '' is not defined in LaneObjectType.")) << log.All();
}

}  // namespace
