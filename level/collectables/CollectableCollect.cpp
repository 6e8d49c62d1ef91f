// The pick-up of a collectable: what each kind gives, the flight of the deferred ones to their HUD
// counter, the power-up skills and the giant mode from batteries.
#include <algorithm>
#include <string>
#include <utility>

#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "level/context/RunAudio.h"
#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "playerdata/data/RuntimeStatisticsBase.h"
#include "core/tools/Tools.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/event/EventKit.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "level/collectables/Collectable.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/objects/LaneObject.h"
#include "level/road/RoadBlock.h"
#include "core/messages/StandAloneMessages.h"
#include "core/messages/UIMessage.h"
#include "level/context/RunScreens.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/ItemAsset.h"
#include "runmodes/skills/FirstPersonSkill.h"
#include "runmodes/skills/SkillExecuter.h"
#include "level/tools/GameUtil.h"
#include "level/context/RunHost.h"

namespace Brivo {

using Enums::LaneObjectType;
using RUNTIMESTAT = Enums::RUNTIMESTAT;
using ItemReference = Varnel::Base::ObjectPool::ItemReference;

namespace {

RuntimeStatisticsData* RunStats() { return RuntimeStatisticsData::ThisRun(); }

void AddStat(RUNTIMESTAT stat, std::int32_t value) {
    if (RuntimeStatisticsData* stats = RunStats()) stats->AddValue(stat, value);
}

// Reads as 0 when there is no run, the same as a statistic that has not been raised.
std::int32_t GetStat(RUNTIMESTAT stat) {
    const RuntimeStatisticsData* stats = RunStats();
    return stats ? stats->GetValue(stat) : 0;
}

EnergyController* LevelEnergy() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->energyController.Get() : nullptr;
}

bool RunEnding() {
    const LevelManager* level = LevelManager::Instance();
    return level && level->RunEnding;
}

// Gives callers a reference in every case: without loaded configs they get the default-constructed
// values. The static instance keeps that reference valid after the return.
const GeneralConfigsAsset& Tuning() {
    static const GeneralConfigsAsset defaults;
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? *configs : defaults;
}

// The run's statistic is raised in both cases; after that exactly one of the two branches counts
// the pick-up on the level.
void GiveCoins(std::int32_t amount) {
    AddStat(RUNTIMESTAT::CoinsCollected, amount);
    if (DataHandler* data = DataHandler::instance.Get()) {
        // Also counts the pick-up on the level's counter.
        data->CoinsGiven(amount, false);
    } else if (LevelManager* level = LevelManager::Instance()) {
        // No player record to pay into: the run still counts its pick-ups.
        ++level->currentLevelGetCoinNum;
    }
}

std::string Vec(glm::vec3 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")"; }

// What the flight's end does with the object when no flight ended: a pooled object goes back to its
// pool unless that already happened, any other is destroyed.
struct FlownObject {
    ItemReference item;
    engine::Ref<engine::SceneObject> object;

    // A valid pool reference decides the route. The item goes back just while it still has a
    // transform, and an object without such a reference is hidden first and then destroyed.
    void PutAway() const {
        if (item.IsValid()) {
            const auto poolItem = item.Item();
            if (poolItem && poolItem->GetTransform()) poolItem->ReturnToPool(true);
        } else if (engine::SceneObject* o = object.Get()) {
            o->SetActive(false);
            engine::SceneObject::Destroy(o);
        }
    }
};

// A flight's reward, paid exactly once. The HUD calls Arrived at the flight's end; a request it
// never took is settled at once; a request dropped before its end (the object destroyed midway, the
// HUD torn down) is settled on the next frame, since the drop may happen inside the HUD's teardown.
class FlightReward {
public:
    FlightReward(std::function<void()> reward, FlownObject flown) : reward_(std::move(reward)), flown_(std::move(flown)) {}
    // Not copyable, because a copy would have its own paid_ flag and could pay the same reward
    // again.
    FlightReward(const FlightReward&) = delete;
    FlightReward& operator=(const FlightReward&) = delete;

    // Runs when the last holder lets go. If nothing was paid yet, the reward and the object are
    // moved into the queued call, since this instance no longer exists when the call runs. While
    // the program is quitting, the reward is dropped.
    ~FlightReward() {
        if (paid_ || !reward_ || engine::Loop::isQuitting()) return;
        engine::Loop::CallOnMainThread([reward = std::move(reward_), flown = std::move(flown_)] {
            flown.PutAway();
            reward();
        });
    }

    // Arrived leaves the object to the flight, which was asked to destroy it at its end. NotFlown
    // has no flight behind it, so it puts the object away itself.
    void Arrived() { Pay(false); }
    void NotFlown() { Pay(true); }

private:
    void Pay(bool returnObject) {
        if (paid_) return;
        // Set before the reward runs, so a reward that leads back here finds it already paid. The
        // function is moved into a local for a similar reason: it stays alive even if running it
        // releases this instance.
        paid_ = true;
        if (returnObject) flown_.PutAway();
        std::function<void()> reward = std::move(reward_);
        if (reward) reward();
    }

    std::function<void()> reward_;
    FlownObject flown_;
    bool paid_ = false;
};

std::shared_ptr<ItemAsset> FindItem(Enums::GLOBALTYPE type) {
    return RunContext::Current().Resources().FindItemAsset(type);
}

// A null asset is looked up by type. If that finds nothing either, ExecuteItemAssetSkills ignores
// the null and no skill starts.
void StartSkill(std::shared_ptr<ItemAsset> itemAsset, Enums::GLOBALTYPE type) {
    if (!itemAsset) itemAsset = FindItem(type);
    Collectable::ExecuteItemAssetSkills(std::move(itemAsset));
}

}  // namespace

// GiveReward must run first: it reads the letter, the material and the lane object while the
// object still belongs to its block, and its result tells TryReturningToPool whether to leave the
// object to a flight.
void Collectable::CollectedByPlayer() {
    TryReturningToPool(GiveReward());
    // A flight nobody took ends here, once the object has left its block.
    if (unflown_) std::exchange(unflown_, nullptr)();
}

// False means the object can be put away now; true means FlyToHud has taken charge of both the
// object and the reward.
bool Collectable::GiveReward() {
    LevelManager* level = LevelManager::Instance();
    RunScreens& hud = RunContext::Current().Screens();
    switch (CollectableType) {
        case LaneObjectType::Collectable_Coin: {
            const std::shared_ptr<engine::Material> regular = level ? level->Effects.CoinMaterial : nullptr;
            if (!meshRenderer.Get())
                if (engine::SceneObject* o = gameObject()) meshRenderer = o->GetComponentInChildren<engine::MeshRenderer>(true);
            const engine::MeshRenderer* renderer = meshRenderer.Get();
            // What the coin actually wears decides its value; the remembered overrideMaterial is
            // asked when there is no renderer. A coin wearing CoinMaterial10x differs from
            // CoinMaterial and pays 10, one wearing CoinMaterial pays 1, and while first person is
            // active either pays 10.
            const std::shared_ptr<engine::Material> own = renderer ? renderer->sharedMaterial() : overrideMaterial;
            // Without a regular material there is nothing for a tenfold coin to differ from.
            const bool tenfold = Varnel::Skills::FirstPersonSkill::FirstPersonActive || (regular && own != regular);
            // The regular material is put back at once, so the coin does not return to the pool
            // still looking tenfold.
            if (tenfold) {
                GiveCoins(10);
                SetMaterial(regular);
                overrideMaterial = nullptr;
            } else {
                GiveCoins(1);
            }
            return false;
        }
        case LaneObjectType::Collectable_DoubleCoins:
        case LaneObjectType::Collectable_Magnet:
        case LaneObjectType::Collectable_Pogostick:
        case LaneObjectType::Collectable_FirstPerson:
            // The pick-up is counted even when the run is ending; it is the skill that no longer
            // starts.
            AddStat(RUNTIMESTAT::CountPowerupsCollected, 1);
            if (RunEnding()) return false;
            if (CollectableType == LaneObjectType::Collectable_DoubleCoins) StartSkill_DoubleCoins(nullptr);
            else if (CollectableType == LaneObjectType::Collectable_Magnet) StartSkill_Magnet(nullptr);
            else if (CollectableType == LaneObjectType::Collectable_Pogostick) StartSkill_Pogostick(nullptr);
            else StartSkill_FirstPerson(nullptr);
            return false;
        case LaneObjectType::Collectable_PowerIcon:
            AddStat(RUNTIMESTAT::CountPowerCollected, 1);
            if (EnergyController* energy = LevelEnergy()) energy->AddToEnergyValue(EnergyType::Power, 1);
            if (level) level->CheckHidableCollectablesVisibility(gameObject());
            return false;
        case LaneObjectType::Collectable_CharSkinFragment:
            FlyToHud(hud.SkinFragmentTarget(), [] {
                if (DataHandler* data = DataHandler::instance.Get()) data->CharSkinFragmentGiven(1);
            });
            return true;
        case LaneObjectType::Collectable_Letter: {
            // Letters are counted at the pick-up, unlike cups and batteries, which are counted
            // when their flight ends.
            AddStat(RUNTIMESTAT::CountMissionItemCollected, 1);
            if (level) level->CheckLettersFromBlocks(gameObject()->GetComponent<LaneObject>());
            // Copied for the callback: by the time the flight lands, this pooled object may
            // already show another letter.
            const char16_t picked = letter;
            FlyToHud(hud.WordTarget(Collectable::LetterAsText(picked)), [picked] { LetterReward(picked); });
            return true;
        }
        case LaneObjectType::Collectable_EnergyBattery:
            // The count already stored may be enough to start the giant mode. This battery then
            // needs no flight and is not added to the count.
            if (CheckStartBrooster()) return false;
            FlyToHud(hud.EnergyBatteryTarget(), [] { BatteryReward(); });
            return true;
        default: break;
    }

    // Types without a case above give something just when they are the current mission's target;
    // otherwise the object is put away without a reward.
    const RuntimeStatisticsData* stats = RunStats();
    if (!stats || stats->MissionType == Enums::MissionType::None) return false;
    if (CollectableType != RunContext::Current().Resources().GetCurrentMissionTargetType()) return false;
    engine::SceneObject* target = nullptr;
    std::function<void()> reward;
    if (stats->MissionType == Enums::MissionType::Collect_Cup) {
        // Counts on from the saved cups: with 3 saved and 2 collected in this run, the next cup
        // flies to slot 5. Cups still in flight are not in the count yet.
        const std::int32_t slot = stats->GrindMissionSavedTargetValue + stats->GetValue(RUNTIMESTAT::CountMissionItemCollected);
        target = hud.CupTarget(slot);
        const engine::Transform* t = target ? target->transform() : nullptr;
        engine::Log::Info("11111---------flyAnimationTarget" + (t ? Vec(t->position()) : std::string("(none)")));
        reward = [] { CupReward(); };
    }
    FlyToHud(target, std::move(reward));
    return true;
}

// Wraps the reward so that it is paid once, publishes a flight request and then finds out whether
// anybody kept it. A null target is logged, but the request still goes out.
void Collectable::FlyToHud(engine::SceneObject* target, std::function<void()> reward) {
    if (!target) Varnel::Log::WriteError(Enums::ToString(CollectableType) + " 的飞行目标为空");
    const LaneObject* laneObject = gameObject()->GetComponent<LaneObject>();
    // The pool reference is taken now, while the lane object still holds its item;
    // TryReturningToPool detaches the object right after this.
    FlownObject flown{laneObject && laneObject->MyPoolItem ? laneObject->MyPoolItem->GetReference() : ItemReference(), gameObject()};
    auto pending = std::make_shared<FlightReward>(std::move(reward), std::move(flown));

    auto args = std::make_shared<CollectableObjFlyToTargetArgs>();
    args->objectToFly = gameObject();
    args->targetRect = target;
    args->allowChangingParent = true;
    args->viewportPosition = true;
    args->startPositionOffset = glm::vec3(0.0f);
    args->startPositionOffsetDuration = 0;
    args->flightCurve = FlightAnimationCurves::CollectableFlyStraight;
    args->useDummyObject = true;
    args->destroyAtEnd = true;
    // The callback shares ownership of the pending reward. If the HUD drops the request without
    // calling it, the last owner disappears and the destructor of FlightReward settles the
    // payment.
    args->CallbackEnd = [pending] { pending->Arrived(); };
    // The publish call is synchronous as far as the test below goes: whoever wants the request
    // must hold a reference to it by the time this returns, or it counts as not taken.
    MorvaneEvent::EventKit::Publish(CollectableObjFlyToTargetArgsRef(args));
    // Nobody kept the request: no HUD flies it, so the object is put away and pays at once.
    if (args.use_count() == 1) {
        args->CallbackEnd = nullptr;
        // Stored instead of run, because NotFlown returns the object to its pool and the object is
        // still attached to its block here. CollectedByPlayer runs it after TryReturningToPool.
        unflown_ = [pending] { pending->NotFlown(); };
    }
}

// Plays the effects, detaches the object from its block and, without a flight, gives it back. With
// a flight the object stays out of the pool, and the flight's end or FlightReward takes care of
// it.
void Collectable::TryReturningToPool(bool doFlyAnimation) {
    LaneObject* laneObject = gameObject()->GetComponent<LaneObject>();
    if (laneObject && laneObject->MyPoolItem) {
        LevelManager* level = LevelManager::Instance();
        if (laneObject->HitEffect != EffectTemplates::None && level) {
            // The effect is given the player's transform if there is one. It plays before the
            // detaching below, while the object still stands where it was hit.
            engine::Transform* player = level->MainCharacterController.Get() ? level->MainCharacterController.Get()->transform() : nullptr;
            level->PlayEffect(laneObject->HitEffect, transform()->position(), player, nullptr, 0, false);
        }
        if (laneObject->SoundEffect != AudioEffectClips::None)
            RunContext::Current().Audio().playEffectClip(laneObject->SoundEffect, false);
        // Detach first: the pool hands the object to the next block at once.
        Varnel::Base::ObjectPool::ItemPtr item = laneObject->MyPoolItem;
        // The local copy keeps the item at hand for the return below, whatever this call does to
        // the lane object's own reference.
        laneObject->AboutToReturnToPool(laneObject->myRoadBlock.Get());
        if (!doFlyAnimation) item->ReturnToPool(true);
        return;
    }
    // An object without a pool item has no block to leave and no pool to return to, so it is
    // logged and, unless it flies, hidden and destroyed.
    Varnel::Log::WriteError("collectable without pooling " + Varnel::Tools::getFullPath(gameObject()) + " pos " + Vec(transform()->position()));
    if (!doFlyAnimation) {
        gameObject()->SetActive(false);
        engine::SceneObject::Destroy(gameObject());
    }
}

// --- deferred rewards ---

void Collectable::LetterReward(char16_t picked) {
    // The HUD is told about the letter before the checks further down, so the change is published
    // even when no mission or energy controller is there to record it.
    const Mission* mission = GameUtil::GetCurrentMission();
    UIMessage::PlotFragmentChange change;
    change.Letter = Collectable::LetterAsText(picked);
    change.Stage = mission ? mission->completion : 0;
    MorvaneEvent::EventKit::Publish(change);

    EnergyController* energy = LevelEnergy();
    if (!energy || !mission) return;
    const std::u16string word = EnergyController::ToLetters(mission->GetNextTargetString());
    // Fills the first place that wants this letter and does not have it yet. For the word LOOK
    // with the first O collected, a second O passes over index 1 and lands at index 2. A letter
    // with no open place changes nothing.
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != picked) continue;
        if (i < energy->lettersCollected.size() && energy->lettersCollected[i] == picked) continue;
        // Spaces mark the open places, so each letter keeps the index it has in the word even when
        // letters arrive out of order.
        if (energy->lettersCollected.size() < word.size()) energy->lettersCollected.resize(word.size(), u' ');
        energy->lettersCollected[i] = picked;
        auto& left = energy->lettersLeft;
        // Removes a single entry, so a letter that is needed twice stays available to new blocks
        // until its second copy is collected.
        if (auto it = std::find(left.begin(), left.end(), picked); it != left.end()) left.erase(it);
        energy->CheckMissionWinLose(EnergyType::Mission_Collect_Letters);
        return;
    }
}

// The order matters: the event carries the new count, and CheckStartBrooster may then set that
// count back to 0.
void Collectable::BatteryReward() {
    AddStat(RUNTIMESTAT::CountEnergyBattery, 1);
    MorvaneEvent::EventKit::Publish(RefreshEnergyBattery{GetStat(RUNTIMESTAT::CountEnergyBattery)});
    CheckStartBrooster();
}

// The count is raised first, because the win check behind HandleMissionReward and the event after
// it both go by the new number.
void Collectable::CupReward() {
    AddStat(RUNTIMESTAT::CountMissionItemCollected, 1);
    HandleMissionReward();
    MorvaneEvent::EventKit::Publish(UIMessage::GoldCupChange(GetStat(RUNTIMESTAT::CountMissionItemCollected)));
}

// Adds one item's share to the meter of the current mission type. Without statistics, player data
// or an energy controller, nothing is added.
void Collectable::HandleMissionReward() {
    const RuntimeStatisticsData* stats = RunStats();
    const DataHandler* data = DataHandler::instance.Get();
    EnergyController* energy = LevelEnergy();
    if (!stats || !data || !energy) return;
    const std::int32_t target = data->GetMissionTargetValue(stats->CurrentMissionIndex);
    const bool cups = stats->MissionType == Enums::MissionType::Collect_Cup;
    const EnergyType meter = cups ? EnergyType::Mission_Collect : EnergyType::Mission_Run;
    // For cups the saved value is part of the whole: 10 saved and a target of 5 give 15, so each
    // cup adds 1.001 / 15, about 0.0667. The sum is made in 64 bits so that two large values
    // cannot overflow.
    const std::int64_t whole = cups ? static_cast<std::int64_t>(stats->GrindMissionSavedTargetValue) + target : target;
    if (whole <= 0) {
        // A mission without a target (-1) or a zero one: no share to add, the count still decides.
        Varnel::Log::WriteError("HandleMissionReward: mission " + std::to_string(stats->CurrentMissionIndex) + " has target " +
                                std::to_string(whole));
        // With no share to add, the win check is called directly, but not while the energy
        // controller is paused.
        if (!energy->paused) energy->CheckMissionWinLose(meter);
        return;
    }
    // 1.001 so that the meter passes 1 at the last item despite rounding.
    energy->AddToEnergyValue(meter, 1.001f / static_cast<float>(whole), false);
}

// --- power-ups ---

void Collectable::StartSkill_DoubleCoins(std::shared_ptr<ItemAsset> itemAsset) { StartSkill(std::move(itemAsset), Enums::GLOBALTYPE::Skill_DoubleCoins); }
void Collectable::StartSkill_Magnet(std::shared_ptr<ItemAsset> itemAsset) { StartSkill(std::move(itemAsset), Enums::GLOBALTYPE::Skill_Magnet); }
void Collectable::StartSkill_Pogostick(std::shared_ptr<ItemAsset> itemAsset) { StartSkill(std::move(itemAsset), Enums::GLOBALTYPE::Skill_Pogostick); }
void Collectable::StartSkill_Brooster(std::shared_ptr<ItemAsset> itemAsset) { StartSkill(std::move(itemAsset), Enums::GLOBALTYPE::Skill_Brooster); }
void Collectable::StartSkill_SuperPowers(std::shared_ptr<ItemAsset> itemAsset) { StartSkill(std::move(itemAsset), Enums::GLOBALTYPE::Skill_SuperPowers); }

void Collectable::StartSkill_FirstPerson(std::shared_ptr<ItemAsset> itemAsset) {
    // The first-person item has no global type of its own; the registry keeps it under None.
    if (!itemAsset) itemAsset = FindItem(Enums::GLOBALTYPE::None);
    // Reported here because ExecuteItemAssetSkills would pass over a null asset without a word.
    if (!itemAsset) {
        Varnel::Log::WriteError("StartSkill_FirstPerson without an item asset");
        return;
    }
    ExecuteItemAssetSkills(std::move(itemAsset));
}

// The common end of the StartSkill functions. The asset's global type identifies the skill group,
// both for the running test and for the restart.
void Collectable::ExecuteItemAssetSkills(std::shared_ptr<ItemAsset> itemAsset) {
    if (!itemAsset) return;
    Varnel::Skills::SkillExecuter* executer = RunContext::Current().Host().SkillExecuter();
    if (!executer) {
        Varnel::Log::WriteError("ExecuteItemAssetSkills without a skill executer " + Enums::ToString(itemAsset->globalType));
        return;
    }
    if (executer->IsFirstSkillGroupRunning(itemAsset->globalType)) {
        executer->RestartFirstSkill(itemAsset->globalType);
        return;
    }
    // The asset is moved away here, so this has to stay the last use of it.
    executer->ActivateNewItemAssetSkills(std::move(itemAsset));
}

// Called at a battery pick-up and again when a battery lands. Nothing changes unless the count has
// reached the configured number and the run is not ending.
bool Collectable::CheckStartBrooster() {
    if (GetStat(RUNTIMESTAT::CountEnergyBattery) < Tuning().EnergyBatteryNumForBrooster || RunEnding()) return false;
    engine::Log::Info("varnels-------- 进入倍化状态 ");
    // The count goes back to 0 instead of down by the threshold: with a threshold of 5 and a count
    // of 6, the sixth battery is used up as well. It is reset before the skill starts, so a check
    // made during the start sees 0.
    if (RuntimeStatisticsData* stats = RunStats()) stats->SetValue(RUNTIMESTAT::CountEnergyBattery, 0);
    StartSkill_Brooster(nullptr);
    return true;
}

}  // namespace Brivo
