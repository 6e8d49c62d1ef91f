/*
 * Decides whether the current site gives way to another and lays the blocks of that change. Update
 * builds a mask of allowed sites, lets their weights grow, picks a forced or optional transition
 * and a target, and passes the block found to showJunction or showSiteEntrance. Both position a
 * promise, queue its object job ahead of its setup and activation jobs, report it to the level,
 * and then fill the road behind it. The metres laid are finally booked on the level's distance
 * counters, so the weights, templates and counters are state that carries over from one decision
 * to the next.
 */
#include "level/streaming/LevelController_CheckChangeSite.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "level/tools/HelperUtilities.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/road/BlockPromise.h"
#include "level/site/SiteTemplate.h"
#include "level/streaming/LevelController_ActivateBlock.h"
#include "level/streaming/LevelController_ActivateNextBlock.h"
#include "level/streaming/LevelController_InstantiateBlock.h"
#include "level/streaming/LevelController_LoadAndActivateBlock.h"
#include "level/streaming/LevelController_ShowJunction.h"
#include "level/streaming/LoadAndActivateStartingBlock.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "level/tools/GameUtil.h"

namespace Brivo::JobQueueJobs {

namespace {

using BlockTemplatePtr = std::shared_ptr<BlockGroupSO::BlockTemplate>;
using Enums::BlockType;

bool Allowed(Enums::Site site, std::int32_t restrictions) {
    return HelperUtilities::isSiteAvailable(site, static_cast<Enums::SiteFlags>(restrictions));
}

// A missing weight counts as 0, so a site without one adds nothing to a total.
float Accumulated(const std::shared_ptr<SiteTemplate::RandomWeight>& w) { return w ? w->WeightAccumulated : 0.0f; }
float Added(const std::shared_ptr<SiteTemplate::RandomWeight>& w) { return w ? w->GetAddedWeight() : 0.0f; }

const RuntimeStatisticsData* RunStats() { return RuntimeStatisticsData::ThisRun(); }

bool InMission() {
    const RuntimeStatisticsData* stats = RunStats();
    return stats && stats->PlayMode == PLAYMODE::mission;
}

// The speed step rises with the distance run, at most one step per decision.
void SpeedStep(LevelManager& level) {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    const GeneralConfigsAsset defaults;
    // Without loaded configs the defaults of a fresh asset apply, so the step still works with no
    // player data.
    const GeneralConfigsAsset& tuning = configs ? *configs : defaults;
    if (level.speedUpDistanceCounter < tuning.RunSpeedIncreaseDistance) return;
    if (tuning.CheckFlag(BOOLEANFLAGS::PerMissionMinMaxSpeed)) {
        if (const Mission* mission = InMission() ? GameUtil::GetCurrentMission() : nullptr) {
            // The mission's own top speed comes first, and 0 there means the general mission
            // settings decide. Once the top is reached the method returns before any distance is
            // spent.
            std::int32_t top = mission->GetMaxSpeed(mission->completion);
            if (top == 0) top = tuning.missionSettings.GetMaxSpeed(mission->completion);
            if (top <= level.BlockGenSpeedIncrease) return;
        }
    }
    // Subtracting instead of zeroing keeps the surplus: with a step distance of 500 and a counter
    // at 620, 120 metres count towards the next step. The distance is spent even when the step
    // limit below has been reached.
    level.speedUpDistanceCounter -= tuning.RunSpeedIncreaseDistance;
    if (level.BlockGenSpeedIncrease < tuning.SpeedIncreaseSteps) {
        ++level.BlockGenSpeedIncrease;
        ++level.nextStartBlockIncreasesSpeedPlayer;
    }
}

// Lays one block of a fill; the metres it adds (0 when none came).
float Laid(const std::shared_ptr<BlockPromise>& p) { return p ? p->Distance() : 0.0f; }

// Lays a transition of `site` to `target` along route `direction` of junction J; its height change.
float RouteTransition(Varnel::JobQueue& jobQueue, std::uint8_t stream, SiteTemplate& site, Enums::Site target,
                      MovementDirection direction, const std::shared_ptr<BlockPromise>& junction) {
    std::vector<BlockTemplatePtr> candidates;
    for (const std::uint8_t index : site.ForcedSiteChangeIndexes) {
        // Site-change blocks are addressed by negative references: stored index 0 becomes -1 and
        // index 4 becomes -5.
        BlockTemplatePtr t = site.GetBlockByReference(-(static_cast<std::int32_t>(index) + 1));
        if (t && !t->IsJunction() && t->TargetSite == target) candidates.push_back(std::move(t));
    }
    // With no fitting transition the route starts directly with the target's blocks and no height
    // is added.
    if (candidates.empty()) return 0;
    const auto n = static_cast<std::int32_t>(candidates.size());
    const BlockTemplatePtr& t = candidates[static_cast<std::size_t>(LevelManager::RandomInt(0, n - 1, stream))];
    auto p = BlockPromise::Make(t);
    // Set before the promise is positioned and queued, so that those calls already see which
    // junction it belongs to.
    p->MyJunctionRoot = junction;
    LevelController_ActivateBlock::PositionBlock(*p, direction);
    jobQueue.AddToQueue(Varnel::MakeJob<LevelController_InstantiateBlock>(p, true)->SetRandomIndex(stream), false);
    LevelController_LoadAndActivateBlock::Update(jobQueue, stream, false, p, false, Enums::Site::None, MovementDirection::Forward);
    if (LevelManager* level = LevelManager::Instance()) level->NewBlockQueued(p, direction);
    // The caller adds this height to each block it lays on the route after the transition.
    return t->GetHeightChange();
}

}  // namespace

std::shared_ptr<SiteTemplate> LevelController_CheckChangeSite::TemplateOf(Enums::Site site) {
    return RunContext::Current().Resources().SiteTemplateOf(site);
}

void LevelController_CheckChangeSite::AddWeight(std::int32_t restrictions) {
    const auto sites = RunContext::Current().Resources().SiteTemplates();
    for (std::size_t i = 1; i < sites.size(); ++i) {
        const auto& t = sites[i];
        // The call is made for its effect on the accumulated weight. A site barred by the mask
        // gains nothing, so it builds up no backlog while it is barred.
        if (t && t->WeightPickByRandom && Allowed(t->site, restrictions)) t->WeightPickByRandom->GetAddedWeight();
    }
}

// Must skip the same sites as GetWeightedRandomSite, or the draw would be scaled to a total that
// the walk cannot match. A site listed twice counts twice in both.
float LevelController_CheckChangeSite::GetTotalWeight(const std::vector<Enums::Site>& transitionList, std::int32_t restrictions) {
    float total = 0;
    for (const Enums::Site s : transitionList) {
        if (!Allowed(s, restrictions)) continue;
        if (auto t = TemplateOf(s)) total += Accumulated(t->WeightPickByRandom);
    }
    return total;
}

std::shared_ptr<SiteTemplate> LevelController_CheckChangeSite::GetWeightedRandomSite(float randomFloat, float totalWeight,
                                                                                     const std::vector<Enums::Site>& transitionList,
                                                                                     std::int32_t restrictions) {
    // With weights 20, 30 and 50 and a random value of 0.4, x starts at 40. The first site takes
    // 20 off, and the remaining 20 is below 30, so the second is picked.
    float x = randomFloat * totalWeight;
    std::shared_ptr<SiteTemplate> last;
    for (const Enums::Site s : transitionList) {
        if (!Allowed(s, restrictions)) continue;
        auto t = TemplateOf(s);
        if (!t) continue;
        // Remembered for a walk that runs out, as when all weights are 0 or rounding leaves a
        // remainder.
        last = t;
        const float w = Accumulated(t->WeightPickByRandom);
        if (x < w) return t;
        x -= w;
    }
    return last;
}

Varnel::JobQueue::UPDATE_STATUS LevelController_CheckChangeSite::Update(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex,
                                                                        bool allowForcedChange) {
    using Status = Varnel::JobQueue::UPDATE_STATUS;
    LevelManager* level = LevelManager::Instance();
    if (!level || !level->CurrentSiteTemplate) return Status::Done;
    SiteTemplate& T = *level->CurrentSiteTemplate;

    // A mission's mask of 0 means no restriction, as in the block filter.
    std::int32_t restrictions = -1;
    if (InMission()) {
        const Mission* mission = GameUtil::GetCurrentMission();
        // A mission that is still served from its predefined blocks ends the decision here, before
        // any weight grows or the speed step is considered.
        if (mission && !mission->PredefinedBlocks.empty() && T.predefinedBlocksUsed == UsingPredefinedBlocks::Yes) return Status::Done;
        if (mission && mission->SiteRestrictions != Enums::SiteFlags::None) restrictions = static_cast<std::int32_t>(mission->SiteRestrictions);
    }
    // Without unlock flags (no player data) every site counts as unlocked. A mask left empty by
    // them allows no site: passed on as 0 it would read as every site.
    const auto unlocked = static_cast<std::int32_t>(level->unlockedSitesFlag);
    // A mission mask of 0110 with unlocked sites 0011 leaves 0010. A mission mask of 0100 would
    // leave 0, which blocks the whole draw through anyAllowed.
    if (unlocked != 0) restrictions &= unlocked;
    const bool anyAllowed = restrictions != 0;

    // One value serves both the choice between forced and optional and the pick of the site, so
    // the two are not independent.
    const float r = LevelManager::RandomFloat(RandomIndex);
    if (anyAllowed) AddWeight(restrictions);

    const bool optionalFirst = LevelManager::AlwaysTryOptionalSiteChangeFirst(T.site);
    bool chosen = true;
    bool forced = false;
    // Here the two weights act as flags that make the kinds alternate. From 0 and 0 the optional
    // flag becomes 1 and an optional change is tried. The next decision finds 1 and 0 and tries a
    // forced one if allowed, otherwise nothing. With both flags set, the pair is cleared and the
    // cycle starts over.
    if (optionalFirst) {
        auto& wO = T.WeightOptionalTransition;
        auto& wF = T.WeightForcedTransition;
        if (Accumulated(wO) > 0 && Accumulated(wF) > 0) wO->WeightAccumulated = wF->WeightAccumulated = 0;
        if (Accumulated(wO) < 1) {
            if (wO) wO->WeightAccumulated = 1;
        } else if (allowForcedChange) {
            if (wF) wF->WeightAccumulated = 1;
            forced = true;
        } else {
            chosen = false;
        }
    } else {
        const float wF = Added(T.WeightForcedTransition);
        const float wO = Added(T.WeightOptionalTransition);
        // The weights are read after both have grown. If the two calls return 30 for forced and 10
        // for optional, and the forced weight then stands at 30, forced wins for r below 0.75.
        forced = allowForcedChange && Accumulated(T.WeightForcedTransition) > r * (wF + wO);
    }

    BlockTemplatePtr b;
    std::shared_ptr<SiteTemplate> S;
    if (chosen && anyAllowed) {
        // Sets S and b together, and b stays null unless a site was picked. The shift turns that
        // site into a mask with a single bit, so only a transition to it can match.
        auto draw = [&](bool useForced) {
            const auto& sites = useForced ? T.TransitionsToSitesForced : T.TransitionsToSitesOptional;
            const auto& indexes = useForced ? T.ForcedSiteChangeIndexes : T.OptionalSiteChangeIndexes;
            S = GetWeightedRandomSite(r, GetTotalWeight(sites, restrictions), sites, restrictions);
            b = S ? T.GetSiteChangeTemplate(RandomIndex, indexes, 1 << static_cast<std::int32_t>(S->site)) : nullptr;
        };
        draw(forced);
        // A failed draw is repeated with the other kind. Going from optional to forced needs
        // allowForcedChange; without it the optional draw is simply made once more. No site weight
        // has been spent yet, so a failure costs the site nothing.
        if (!S || !b) {
            if (forced)
                forced = false;
            else if (allowForcedChange)
                forced = true;
            draw(forced);
        }
    }

    // Runs whether or not a transition was found, and before one is laid, so the laying below
    // starts from the updated step.
    SpeedStep(*level);

    // A non-null b implies a non-null S, which is why S is used unchecked.
    if (b) {
        if (S->WeightPickByRandom) S->WeightPickByRandom->Chosen();
        auto& used = forced ? T.WeightForcedTransition : T.WeightOptionalTransition;
        if (used) {
            // After a retry the kind laid can differ from the one flagged above. Marking it here
            // as well lets the next decision see both flags and restart the cycle.
            if (optionalFirst)
                used->WeightAccumulated = 1;
            else
                used->Chosen();
        }
        if (b->IsJunction())
            showJunction(jobQueue, RandomIndex, b, true);
        else
            showSiteEntrance(jobQueue, RandomIndex, b, true);
    } else if (restrictions != 0) {
        const std::int32_t own = 1 << static_cast<std::int32_t>(T.site);
        // Nothing is logged when the mask allows only the current site, since staying is then the
        // expected result, or when forced changes are not allowed.
        if (restrictions != own && allowForcedChange)
            Varnel::Log::WriteError("No BlockTemplate found for site " + Enums::ToString(T.site) + " restrictions " +
                                    Enums::ToString(static_cast<Enums::SiteFlags>(restrictions)));
    }
    return Status::Done;
}

void LevelController_CheckChangeSite::showJunction(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex, const BlockTemplatePtr& t,
                                                   bool spawnStartingBlock) {
    LevelManager* level = LevelManager::Instance();
    if (!level || !t) return;
    // The junction's own site supplies the starting block and the straight road, whatever site the
    // level currently reports.
    const std::shared_ptr<SiteTemplate> own = TemplateOf(t->Site);
    if (!own) {
        Varnel::Log::WriteError("Junction of a site without a template: " + Enums::ToString(t->Site));
        return;
    }
    SiteTemplate& T = *own;
    const BlockTemplatePtr s0 = T.GetSiteStartingBlock(0);
    const float d = Laid(LoadAndActivateStartingBlock::Update(jobQueue, RandomIndex, false, &T, 1, MovementDirection::Forward, nullptr, 1));

    // The flag sits on the shared template, so it also holds for later blocks made from it.
    t->DontPool = true;
    auto J = BlockPromise::Make(t);
    // The order matters: the first route leads to TargetSite and the second to TargetSite2. A
    // junction with only a right route therefore uses TargetSite.
    std::vector<MovementDirection> routes;
    switch (t->BlockType) {
        case BlockType::Junction_LeftAndRight: routes = {MovementDirection::Left, MovementDirection::Right}; break;
        case BlockType::Junction_Left: routes = {MovementDirection::Left}; break;
        case BlockType::Junction_Right: routes = {MovementDirection::Right}; break;
        default: Varnel::Log::WriteError("Invalid blockType when creating junction!"); break;
    }
    J->ReserveJunction(routes);
    LevelController_ActivateBlock::PositionBlock(*J, MovementDirection::Forward);
    jobQueue.AddToQueue(Varnel::MakeJob<LevelController_InstantiateBlock>(J, true)->SetRandomIndex(RandomIndex), false);
    LevelController_LoadAndActivateBlock::Update(jobQueue, RandomIndex, false, J, false, Enums::Site::None, MovementDirection::Forward);
    // Must follow PositionBlock, because the routes are opened relative to the junction's
    // Position.z, and precede the loop below, which lays blocks on them.
    LevelController_ShowJunction::Update(jobQueue, J);
    level->NewBlockQueued(J, MovementDirection::Forward);
    float a = J->Distance();

    for (std::size_t k = 0; k < routes.size() && k < 2; ++k) {
        const MovementDirection direction = routes[k];
        Enums::Site g = k == 0 ? t->TargetSite : t->TargetSite2;
        // Falling back to the junction's own site also means that no transition is laid for this
        // route.
        if (g == Enums::Site::None) {
            Varnel::Log::WriteError("No target site set. Site " + Enums::ToString(t->Site) + " forcing to use " + Enums::ToString(t->Site));
            g = t->Site;
        }
        std::shared_ptr<SiteTemplate> R = TemplateOf(g);
        if (!R) {
            Varnel::Log::WriteError("No template for the junction's target site " + Enums::ToString(g));
            R = own;
        }
        float h = 0;
        if (g != t->Site) h = RouteTransition(jobQueue, RandomIndex, T, g, direction, J);

        // y follows the height of the last block laid on the route and sum its metres. The
        // transition is not part of sum, since RouteTransition returns a height and not a length.
        float y = 0;
        float sum = 0;
        if (spawnStartingBlock) {
            if (auto p = LoadAndActivateStartingBlock::Update(jobQueue, RandomIndex, false, R.get(), 1, direction, J, 0)) {
                // The promise is shared and LevelController_InstantiateBlock reads the position
                // when its job runs, so a height added now still reaches the object.
                p->Position.y += h;
                y = p->Position.y;
                sum = p->Distance();
            }
        }
        // Calls are counted, not blocks, so the loop also ends when no block comes or blocks have
        // no length. Blocks of 30 m reach 180 after six, while blocks of 10 m stop at 120 m with
        // the error.
        for (int calls = 0; sum < kFillDistance; ++calls) {
            if (calls == kRouteFillCalls) {
                Varnel::Log::WriteError("activating too many blocks");
                break;
            }
            if (auto p = LevelController_ActivateNextBlock::Update(jobQueue, RandomIndex, false, R.get(), direction, J, false)) {
                p->Position.y += h;
                y = p->Position.y;
                sum += p->Distance();
            }
        }
        // Stores the height where the route ends, including the transition's change, as the
        // route's generation height.
        J->MyJunction->SetBlockGenY(direction, y);
    }

    // Only a junction with a single side route continues straight ahead; with two routes the road
    // forward ends here.
    if (routes.size() == 1) {
        if (spawnStartingBlock) {
            if (s0) {
                auto p = BlockPromise::Make(s0);
                LevelController_ActivateBlock::PositionBlock(*p, MovementDirection::Forward);
                jobQueue.AddToQueue(Varnel::MakeJob<LevelController_InstantiateBlock>(p, false)->SetRandomIndex(RandomIndex), false);
                LevelController_LoadAndActivateBlock::Update(jobQueue, RandomIndex, false, p, false, Enums::Site::None,
                                                             MovementDirection::Forward);
                level->NewBlockQueued(p, MovementDirection::Forward);
                a += p->Distance();
            } else {
                Varnel::Log::WriteError("No starting block on site " + Enums::ToString(T.site));
            }
        }
        // The junction's own length counts: 60 m of junction and a 30 m starting block leave 90 m,
        // or three more blocks of 30 m.
        for (int calls = 0; a < kFillDistance; ++calls) {
            if (calls == kStraightFillCalls) {
                Varnel::Log::WriteError("activating too many blocks");
                break;
            }
            a += Laid(LevelController_ActivateNextBlock::Update(jobQueue, RandomIndex, false, &T, MovementDirection::Forward, nullptr, false));
        }
    }
    if (LevelManager::AlwaysTryOptionalSiteChangeFirst(level->CurrentSite()))
        level->siteDistanceTimer -= std::floor(a);
    else
        level->SetSiteDistanceTimer(T.site, a - d);
    // This counter takes whole metres, so 187.6 m laid lowers it by 187.
    level->checkPlayerPosDistanceCounter -= static_cast<std::int32_t>(std::floor(a));
}

void LevelController_CheckChangeSite::showSiteEntrance(Varnel::JobQueue& jobQueue, std::uint8_t RandomIndex, const BlockTemplatePtr& t,
                                                       bool showStartingBlock) {
    LevelManager* level = LevelManager::Instance();
    if (!level || !t) return;
    std::shared_ptr<SiteTemplate> T = TemplateOf(t->Site);
    if (!T) {
        Varnel::Log::WriteError("Transition of a site without a template: " + Enums::ToString(t->Site));
        return;
    }
    // Read before the template may change below, so the timer choice at the end still tests the
    // site being left.
    const Enums::Site c = level->CurrentSite();

    t->DontPool = true;
    auto P = BlockPromise::Make(t);
    LevelController_ActivateBlock::PositionBlock(*P, MovementDirection::Forward);
    jobQueue.AddToQueue(Varnel::MakeJob<LevelController_InstantiateBlock>(P, false)->SetRandomIndex(RandomIndex), false);
    LevelController_LoadAndActivateBlock::Update(jobQueue, RandomIndex, false, P, false, Enums::Site::None, MovementDirection::Forward);
    level->NewBlockQueued(P, MovementDirection::Forward);
    float u = P->Distance();

    // A teleport is treated as a held transition even when its template is marked as end of road.
    const bool endOfRoad = t->EndOfRoad && t->BlockType != BlockType::TeleportTransition;
    if (endOfRoad) {
        // From here the fill and the site timer use the target site. If its template is missing,
        // the error is logged and the transition's own site carries on.
        if (auto target = TemplateOf(t->TargetSite)) T = target;
        else Varnel::Log::WriteError("End of road to a site without a template: " + Enums::ToString(t->TargetSite));
        // Raised before the fill below, so the blocks that follow are laid from the new height.
        level->BlockGenYPosition += t->GetHeightChange();
        level->ChangeCurrentSiteTemplate(T);
    } else {
        // Held until the activation job or a trigger sets the real hold.
        level->SetBlockGenerationOnHoldUntil(std::numeric_limits<float>::max());
    }
    if (showStartingBlock)
        u += Laid(LoadAndActivateStartingBlock::Update(jobQueue, RandomIndex, false, T.get(), 0, MovementDirection::Forward, nullptr, 0));
    // The transition and its starting block already count in u, so a long entrance needs fewer
    // fill blocks. The call limit ends the loop when blocks are short or do not come.
    for (int calls = 0; u < kFillDistance; ++calls) {
        if (calls == kEntranceFillCalls) {
            Varnel::Log::WriteError("activating too many blocks");
            break;
        }
        u += Laid(LevelController_ActivateNextBlock::Update(jobQueue, RandomIndex, false, T.get(), MovementDirection::Forward, nullptr, false));
    }
    // An end of road has already switched the site, so its timer is set for T even if the site
    // left tries optional changes first.
    if (endOfRoad || !LevelManager::AlwaysTryOptionalSiteChangeFirst(c))
        level->SetSiteDistanceTimer(T->site, u);
    else
        level->siteDistanceTimer -= std::floor(u);
    level->checkPlayerPosDistanceCounter -= static_cast<std::int32_t>(std::floor(u));
}

}  // namespace Brivo::JobQueueJobs
