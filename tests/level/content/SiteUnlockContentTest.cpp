// The shipped sites and the unlocks a player can have: a new player has more than one site, and
// from every site, whatever else is unlocked, the site-change decision finds a transition into
// another unlocked site among its optional transitions and among its forced ones.
#include <set>
#include <string>
#include <vector>

#include "tests/level/content/TrackContentSupport.h"

namespace trackcontent {
namespace {

using Varnel::UserDataHandling::IntValueFlag;

int Bit(Site s) { return 1 << static_cast<int>(s); }

// The bits of the sites a new save has: those the theme table unlocks without a save flag.
int NewPlayerSites(const Brivo::ThemeInfoAsset& themes) {
    int mask = 0;
    for (Site s : kAllSites) {
        const auto index = static_cast<std::size_t>(s);
        if (index < themes.SiteInfos.size() && themes.SiteInfos[index].UnlockValue == IntValueFlag::None) mask |= Bit(s);
    }
    return mask;
}

// The target sites of the listed transitions that the decision may lay under the mask: it draws one
// target site and asks for a block whose every route leads there.
std::set<Site> Reachable(const SiteTemplate& t, const std::vector<std::uint8_t>& indexes, int mask) {
    std::set<Site> out;
    for (std::uint8_t i : indexes) {
        const Block& b = t.TransitionBlocks->Blocks[i];
        if ((mask & Bit(b.TargetSite)) == 0) continue;
        if (b.TargetSite2 != Site::None && b.TargetSite2 != b.TargetSite) continue;
        out.insert(b.TargetSite);
    }
    return out;
}

TEST_F(TrackContent, EverySetOfUnlockedSitesLeadsOnFromEverySite) {
    const int fresh = NewPlayerSites(*registry_->themeInfoAsset);
    int count = 0;
    for (Site s : kAllSites) count += (fresh & Bit(s)) != 0;
    ASSERT_GE(count, 2) << "a new player cannot change site";

    std::vector<std::shared_ptr<SiteTemplate>> sites;
    for (Site s : kAllSites) {
        sites.push_back(LoadSite(s));
        ASSERT_TRUE(sites.back());
        sites.back()->CategorizeBlocks();
    }
    // Every set of unlocked sites a player can reach: the new player's and any of the others.
    int others = 0;
    for (Site s : kAllSites) others |= Bit(s);
    others &= ~fresh;
    for (int extra = others;; extra = (extra - 1) & others) {
        const int unlocked = fresh | extra;
        for (const auto& t : sites) {
            SCOPED_TRACE(ToString(t->site) + " with unlocked sites " + ToString(static_cast<Brivo::Enums::SiteFlags>(unlocked)));
            const int leave = unlocked & ~Bit(t->site);
            EXPECT_FALSE(Reachable(*t, t->OptionalSiteChangeIndexes, leave).empty()) << "no optional way out";
            EXPECT_FALSE(Reachable(*t, t->ForcedSiteChangeIndexes, leave).empty()) << "no forced way out";
        }
        if (extra == 0) break;
    }
}

TEST_F(TrackContent, ANewPlayersSitesOfferEveryKindOfTransitionIntoOneAnother) {
    const int fresh = NewPlayerSites(*registry_->themeInfoAsset);
    for (Site s : kAllSites) {
        if ((fresh & Bit(s)) == 0) continue;
        SCOPED_TRACE(ToString(s));
        auto t = LoadSite(s);
        ASSERT_TRUE(t);
        t->CategorizeBlocks();
        std::set<BlockType> kinds;
        for (const Block& b : t->TransitionBlocks->Blocks)
            if (b.TargetSite != s && (fresh & Bit(b.TargetSite)) != 0) kinds.insert(b.BlockType);
        for (BlockType k : {BlockType::Junction_Right, BlockType::Junction_Left, BlockType::Junction_LeftAndRight,
                            BlockType::SiteEntrance, BlockType::TeleportTransition, BlockType::HighLaneEntrance,
                            BlockType::LowLaneEntrance})
            EXPECT_TRUE(kinds.count(k)) << ToString(k) << " never leads into another site of a new player";
        EXPECT_FALSE(t->StuntBlockIndexes.empty());
    }
}

}  // namespace
}  // namespace trackcontent
