/*
 * Runs the skill groups of one item asset, starting their skills in order and calling the
 * unfinished ones again frame by frame. AddSkillGroupExecution prepares an activation and starts
 * skills until one makes the group wait; Process later calls the running skills and then starts
 * more. Both start skills through ActivateNextSkillInGroup, which moves skillIndex, the border
 * between skills already passed and those still to come. Skills joined by NextSkillChained are
 * treated as a chain, and the flags in w carry what is ongoing from one step to the next. A
 * Terminate answer ends the whole group through EarlyEndGroupActivation.
 */
#include "runmodes/skills/ItemAssetActivations.h"

#include <algorithm>
#include <string>

#include "core/logging/Log.h"
#include "runmodes/ItemAsset.h"
#include "runmodes/skills/SkillGroup.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"

namespace Varnel::Skills {

using S = BaseSkill::UPDATE_STATUS;
using W = ItemAssetActivations::ExecutionStatusType;
using Mode = BaseSkill::ExecutionModeType;

namespace {

// Both answers mean that the skill wants another call; Done, Terminate and AtEnd do not.
bool Running(S r) { return r == S::CallAgain || r == S::YieldFrame; }

// A missing skill (a group built in code with an empty slot) has no mode and counts as ended.
bool Has(const BaseSkill* skill, Mode flag) { return skill && skill->Has(flag); }

// Skill indexes are bytes: a group holds at most 255 skills.
constexpr std::size_t kMaxSkills = 255;

}  // namespace

// Without an enabled set no skill is filtered out, while a set with no bits on disables every
// skill.
ItemAssetActivations::ItemAssetActivations(std::shared_ptr<const Brivo::ItemAsset> item, SkillExecuterBase* executer,
                                           std::optional<SkillEnableSet> enabled)
    : itemAsset(std::move(item)), skillExecuter(executer), skillsEnabled(enabled) {
    skillGroupActivations.reserve(1);
}

std::shared_ptr<SkillGroupActivation> ItemAssetActivations::AddSkillGroupExecution(
    std::uint8_t skillGroupIndex, std::uint16_t callerId, std::shared_ptr<SkillGroupActivation> groupActivation) {
    const SkillGroup& group = itemAsset->SkillGroups.at(skillGroupIndex);
    std::shared_ptr<SkillGroupActivation> g = std::move(groupActivation);
    const bool given = g != nullptr;
    // An activation handed in by the caller wins; otherwise a group with this flag takes up the
    // first activation in the list with its index. That one is already listed, so only a given one
    // is pushed below.
    if (!g && group.Has(SkillGroup::SkillGroupFlags::KeepEarlierSkillGroupActivation)) {
        for (const auto& a : skillGroupActivations)
            if (a->groupIndex == skillGroupIndex) {
                g = a;
                break;
            }
    }
    if (g) {
        g->skillIndex = 0;
        g->status = S::YieldFrame;
        g->frameProcessed = 0;
        // Only the bits in MaskProjectSpecific survive a restart. The activation records stay as
        // well, and ActivateNextSkillInGroup makes one only where none exists.
        for (auto& d : g->skillExecutionDatas) d.skillActivationEnded &= SkillGroupActivationBase::MaskProjectSpecific;
        g->callerGroupActivationId = callerId;
        if (given) skillGroupActivations.push_back(g);
    } else {
        if (group.Skills.size() > kMaxSkills)
            Log::WriteError("Skill group " + std::to_string(skillGroupIndex) + " of " + itemAsset->name() + " has " +
                            std::to_string(group.Skills.size()) + " skills; only the first 255 run");
        g = std::make_shared<SkillGroupActivation>();
        g->groupIndex = skillGroupIndex;
        g->itemAssetActivations = this;
        g->skillExecutionDatas.resize(std::min(group.Skills.size(), kMaxSkills));
        g->callerGroupActivationId = callerId;
        skillGroupActivations.push_back(g);
        // Taken after the push, so the first group gets 1 and the second 2, apart from the 0 that
        // callerGroupActivationId is reset to below.
        g->groupActivationId = static_cast<std::uint16_t>(skillGroupActivations.size());
    }
    if (skillsEnabled) {
        for (std::uint8_t i = 0; i < g->SkillCount(); ++i) {
            if (!group.Skills[i]) continue;
            const auto type = static_cast<std::size_t>(group.Skills[i]->skillType);
            // A type beyond the size of the set counts as disabled. Marking happens before the
            // first start, so that the start loop passes over these skills.
            if (type >= skillsEnabled->size() || !skillsEnabled->test(type)) g->MarkFullyEnded(i);
        }
    }
    W w = W::None;
    S r = S::Done;
    int calls = 0;
    // Done also covers a skill that runs on without blocking, so several skills can start in one
    // frame. After 201 calls the loop gives up, and skillIndex keeps its place.
    while (calls < 201 && r == S::Done) {
        r = ActivateNextSkillInGroup(*g, w, g->skillIndex);
        ++calls;
    }
    if (r == S::Done && calls == 201)
        Log::WriteError("endless loop " + (g->skillIndex < g->SkillCount() ? GetDebugString(*g, g->skillIndex) : GetDebugString(*g)));
    g->callerGroupActivationId = 0;
    // Stamping the frame makes a Process call in this same frame return at once, so the skills
    // just started are not called twice.
    g->frameProcessed = Brivo::RunContext::Current().Host().ByteFrameCounter();
    return g;
}

// Callers pass the group's own skillIndex as i, so stepping i moves the group on. At the end it
// answers AtEnd without stepping.
S ItemAssetActivations::ActivateNextSkillInGroup(SkillGroupActivation& g, W& w, std::uint8_t& i) {
    const std::uint8_t count = g.SkillCount();
    if (i >= count) return S::AtEnd;
    BaseSkill* skill = g.GetSkill(i);
    if (!skill || skill->Enabled == 0) g.MarkFullyEnded(i);
    S result;
    if (g.IsFullyEnded(i)) {
        // Inside a chain an ended member is passed over alone; an ended skill at the head takes
        // the rest of the chain with it.
        if (Has(w, W::InSkillChain)) {
            g.skillExecutionDatas[i].childSkillIndex = i;
        } else if (Has(skill, Mode::NextSkillChained) && i + 1 < count) {
            // A skipped chain is skipped whole, its last member too.
            do {
                // With 2 and 3 chained and 4 not, skipping 2 also marks 3 and 4, and the step at
                // the end of the method leaves i at 5.
                ++i;
                g.MarkFullyEnded(i);
            } while (i + 1 < count && Has(g.GetSkill(i), Mode::NextSkillChained));
        }
        result = S::Done;
    } else {
        if (skill->Has(Mode::NextSkillChained)) w = w | W::InSkillChain;
        auto& data = g.skillExecutionDatas[i];
        if (!data.skillActivation) {
            data.skillActivation = skill->CreateActivation(g, i);
            if (data.skillActivation) {
                // Set here for every record, so a skill's own CreateActivation need not fill in
                // these two.
                data.skillActivation->skillIndex = i;
                data.skillActivation->skillGroupActivation = &g;
            }
        }
        const S r = g.Execute(i);
        if (Running(r)) {
            // YieldFrame stops the caller's loop, which holds back the later skills. Otherwise
            // Done lets the next one start in this frame, and SkillsOngoing remembers that this
            // one still runs.
            if (skill->Has(Mode::BlockExecution) || g.BlockingRoutineRuns()) {
                result = S::YieldFrame;
            } else {
                w = w | W::SkillsOngoing;
                result = skill->Has(Mode::BlockUntilAllChainedActivated) && Has(w, W::InSkillChain) ? S::YieldFrame : S::Done;
            }
        } else if (r == S::Terminate) {
            EarlyEndGroupActivation(g, i);
            w = W::None;
            result = S::Terminate;
        } else if (g.BlockingRoutineRuns()) {
            // The skill is done but a blocking routine still runs, so it gets the done bit in
            // place of FinishSkill and the group waits.
            g.skillExecutionDatas[i].skillActivationEnded |= SkillGroupActivationBase::BitDone;
            result = S::YieldFrame;
        } else {
            g.FinishSkill(i);
            result = r;
        }
    }
    // A skill that is still running is passed too: it now lies below skillIndex, where the first
    // part of Process finds it.
    ++i;
    return result;
}

// Works in two parts: calls for the skills below skillIndex, then new starts. A blocking skill or
// routine returns early and so holds back the second part.
S ItemAssetActivations::Process(SkillGroupActivation& g) {
    if (g.frameProcessed == Brivo::RunContext::Current().Host().ByteFrameCounter()) return S::YieldFrame;
    g.frameProcessed = Brivo::RunContext::Current().Host().ByteFrameCounter();
    std::uint8_t limit = g.skillIndex;
    // While routines are unfinished, the skill started last gets no call here: with skillIndex 3
    // only skills 0 and 1 are considered.
    if (g.coroutines && !g.AllCoroutinesDone() && limit > 0) --limit;

    // Skills already started that are still running get their call for this frame.
    W w = W::None;
    std::uint8_t idx = 0;
    while (idx < limit) {
        BaseSkill* skill = g.GetSkill(idx);
        if (!Has(skill, Mode::NextSkillChained)) {
            if (!g.IsDoneBit(idx)) {
                const S r = g.Execute(idx);
                if (Running(r)) {
                    w = w | W::SkillsOngoing;
                    // Returning here also keeps the skills behind this one from getting their call
                    // in this frame.
                    if (Has(skill, Mode::BlockExecution)) return S::YieldFrame;
                } else if (r == S::Terminate) {
                    EarlyEndGroupActivation(g, idx);
                    return S::Done;
                } else {
                    g.FinishSkill(idx);
                }
            }
            ++idx;
            continue;
        }
        // A chain, processed as a unit.
        w = w | W::InSkillChain;
        if (skill->Has(Mode::BlockUntilAllChainedActivated)) w = w | W::SkillChainBlockingUntilAllActivated;
        const std::uint8_t first = idx;
        std::uint8_t m = idx;
        bool cutShort = false;
        std::uint8_t next = 0;
        while (true) {
            BaseSkill* member = g.GetSkill(m);
            if (!g.IsDoneBit(m)) {
                const S r = g.Execute(m);
                if (Running(r)) {
                    // A blocking head stops the whole group, and so does a blocking later member
                    // if the chain's head asked for it.
                    if (Has(member, Mode::BlockExecution) &&
                        (m == first || Has(w, W::SkillChainBlockingUntilAllActivated))) {
                        w = w | W::SkillsOngoing | W::SkillChainOngoing;
                        return S::YieldFrame;
                    }
                    if (Has(member, Mode::BlockExecution)) {
                        std::uint8_t k = static_cast<std::uint8_t>(m + 1);
                        for (std::size_t j = m + 2u; j < g.SkillCount() && Has(g.GetSkill(static_cast<std::uint8_t>(j)), Mode::NextSkillChained); ++j)
                            k = static_cast<std::uint8_t>(j);
                        if (g.skillIndex < k) g.skillIndex = k;
                        g.skillExecutionDatas[first].childSkillIndex = k;
                        w = W::SkillsOngoing;
                        cutShort = true;
                        next = static_cast<std::uint8_t>(k + 1);
                        break;
                    }
                    w = w | W::SkillsOngoing | W::SkillChainOngoing;
                } else if (r == S::Terminate) {
                    EarlyEndGroupActivation(g, m);
                    return S::Done;
                } else {
                    g.FinishSkill(m);
                }
            }
            // The limit keeps the walk away from members that have not been started yet.
            if (Has(member, Mode::NextSkillChained) && m + 1 < limit) {
                ++m;
                continue;
            }
            break;
        }
        if (cutShort) {
            idx = next;
            continue;
        }
        if (Has(w, W::SkillChainBlockingUntilAllActivated) && Has(w, W::SkillChainOngoing)) return S::YieldFrame;
        // Once the chain's last member is reached, the chain flags are dropped. If the limit cut
        // the walk short they stay: in a chain of 2 to 4 with limit 4, m stops at 3 and skill 4 is
        // then started as a chain member.
        if (!Has(g.GetSkill(m), Mode::NextSkillChained)) w = Has(w, W::SkillsOngoing) ? W::SkillsOngoing : W::None;
        idx = static_cast<std::uint8_t>(m + 1);
    }
    if (g.BlockingRoutineRuns()) return S::YieldFrame;

    S r = S::Done;
    int calls = 0;
    while (calls < 101 && r == S::Done) {
        // w comes in with the flags gathered above, so a half-started chain carries on as one.
        r = ActivateNextSkillInGroup(g, w, g.skillIndex);
        ++calls;
    }
    if (r == S::Done && calls == 101)
        Log::WriteError("endless loop " + (g.skillIndex < g.SkillCount() ? GetDebugString(g, g.skillIndex) : GetDebugString(g)));
    if (Running(r)) return r;
    // AtEnd only says that nothing is left to start. While earlier skills or a blocking routine
    // run on, the answer is YieldFrame, so the caller can tell the group is not finished.
    return Has(w, W::SkillsOngoing) || g.BlockingRoutineRuns() ? S::YieldFrame : r;
}

// Ends the skill that asked for it first, then the earlier ones, then the later ones, and marks
// every slot so that nothing more starts.
void ItemAssetActivations::EarlyEndGroupActivation(SkillGroupActivationBase& g, std::uint8_t currentIndex) {
    g.EndForGood(currentIndex);
    for (std::uint8_t i = 0; i < currentIndex; ++i)
        if (!g.IsFullyEnded(i)) g.EndForGood(i);
    // Later skills: those already started (still running) are undone too; the others never ran.
    for (std::size_t i = currentIndex + 1u; i < g.SkillCount(); ++i) {
        const auto at = static_cast<std::uint8_t>(i);
        if (g.IsFullyEnded(at)) continue;
        // With skillIndex 5 and a stop at 2, skills 3 and 4 are ended properly and those from 5 on
        // are only marked.
        if (at < g.skillIndex) {
            g.EndForGood(at);
        } else {
            g.MarkFullyEnded(at);
        }
    }
    // Routines go last, after the skills have been ended.
    g.DropCoroutines();
}

// Group 0 and skill 2 of an item named Magnet give "Magnet[0][2]_" followed by the skill's name,
// or by "none" for an empty slot.
std::string ItemAssetActivations::GetDebugString(const SkillGroupActivationBase& g, std::uint8_t skillIndex) const {
    const BaseSkill* skill = g.GetSkill(skillIndex);
    return GetDebugString(g) + "[" + std::to_string(skillIndex) + "]_" + (skill ? skill->SkillName() : std::string("none"));
}

std::string ItemAssetActivations::GetDebugString(const SkillGroupActivationBase& g) const {
    return (itemAsset ? itemAsset->name() : std::string("none")) + "[" + std::to_string(g.groupIndex) + "]";
}

}  // namespace Varnel::Skills
