/*
 * Stands the player's character and randomly drawn companions on the menu's teleporter slots,
 * brings them in one after another and lets two of them trade places. Two timed routines do the
 * visible work; each holds a handle while it runs, and AllowInput reads both handles, so a new
 * request is refused until they are reset. charModels is the shared state: its element 0 gets the
 * fidget, while the slot a character stands on is read from its transform's parent. The effect
 * pools are filled in the background, and both routines wait on that load's handle before they
 * play anything.
 */
#include "scenes/menu/MenuCharController.h"

#include "core/config/GameConstant.h"
#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "core/resources/AssetKeys.h"
#include "core/tools/Tools.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "level/context/RunResources.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/effects/EffectPlayer.h"
#include "playerdata/data/DataHandler.h"
#include "runner/MainCharacterController.h"
#include "scenes/audio/AudioSystem.h"
#include "level/tools/GameUtil.h"
#include "core/cameras/ViewPoint.h"

namespace Brivo {

namespace {

// Upper bound on the random draws of one population. A repeated pick uses up a draw, so without
// the bound the loop would not end when there are fewer eligible characters than free slots.
constexpr int kMaxDraws = 100;
// The candidates for the background slots; each still has to pass IsEligible.
constexpr Enums::Character kMenuCharacters[] = {Enums::Character::Yolvar, Enums::Character::Roduredo,
                                                 Enums::Character::DiroVude, Enums::Character::ZuzirOreRo,
                                                 Enums::Character::RudiVe};

// Stays silent when no AudioSystem resolves, so the routines need no check of their own.
void PlaySound(AudioEffectClips clip) {
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(clip, false);
}

// Puts the transform exactly on its parent; glm takes the quaternion's w first, so (1, 0, 0, 0) is
// no rotation. PopulateCharacter calls it after SetParent, so that the re-parenting cannot alter
// the values afterwards.
void ResetLocal(engine::Transform* t) {
    t->setLocalPosition({0, 0, 0});
    t->setLocalRotation(glm::quat(1, 0, 0, 0));
    t->setLocalScale({1, 1, 1});
}

}  // namespace

void MenuCharController::Register() {
    engine::RegisterComponent<MenuCharController>("MenuCharController")
        .Field("FidgetAnimTime", &MenuCharController::FidgetAnimTime)
        .Field("characterTeleportSlots", &MenuCharController::characterTeleportSlots)
        .Field("teleportOutEffect", &MenuCharController::teleportOutEffect)
        .Field("teleportInEffect", &MenuCharController::teleportInEffect);
}

void MenuCharController::Awake() {
    // The engine has no background-loading or thread priorities to raise: loads already run on
    // their own workers.
    engine::SceneObject::DontDestroyOnLoad(gameObject());
    // The handle doubles as the loading flag: it stays valid until LoadMenuTemplates resets it,
    // and the entrance and the swap hold back for that long.
    menuTemplateLoadHandle = engine::StartRoutine(this, LoadMenuTemplates());
}

// Fills both effect pools and then clears its own handle. The wait at the top puts that reset in a
// later step than the assignment in Awake, even when no job could be made; otherwise the handle
// could be stored after the reset.
engine::Routine MenuCharController::LoadMenuTemplates() {
    co_await nullptr;
    CreateMenuEffectPool(EffectTemplates::Effect_Teleport_In, 3);
    // This second job is the one that is polled; a null job, from a missing queue, ends the wait
    // at once.
    std::shared_ptr<Varnel::JobQueue::JobBase> outJob = CreateMenuEffectPool(EffectTemplates::Effect_Teleport_Out, 2);
    while (outJob && !outJob->IsFinished()) co_await nullptr;
    Varnel::Base::ObjectPool* outPool = menuEffectPools[EffectTemplates::Effect_Teleport_Out].get();
    if (outPool && outPool->TemplateSet) {
        // Taken and given back at once, each surviving scene loads: the teleport-out effects play
        // while the level loads.
        std::vector<Varnel::Base::ObjectPool::ItemPtr> items;
        // The items are collected before one goes back, because a returned item could be handed
        // out again by the next TakeItem and another would be missed.
        for (int i = 0; i < outPool->Capacity(); ++i)
            if (auto item = outPool->TakeItem(false)) items.push_back(std::move(item));
        for (auto& item : items) {
            if (engine::Transform* t = item->GetTransform()) engine::SceneObject::DontDestroyOnLoad(t->gameObject());
            item->ReturnToPool(true);
        }
    }
    // Opens the gate for the entrance and the swap, also when the pool stayed without a template:
    // PlayMenuEffect then logs and the characters still appear.
    menuTemplateLoadHandle.Reset();
}

// Enters the pool under its effect before loading, then queues a job that loads the template and
// fills the pool. The job works through the raw pointer, which stays the same when the unique_ptr
// moves into the map. Without a queue the unfilled pool remains in the map and null is returned.
std::shared_ptr<Varnel::JobQueue::JobBase> MenuCharController::CreateMenuEffectPool(EffectTemplates effect, int count) {
    auto pool = std::make_unique<Varnel::Base::ObjectPool>(Enums::ToString(effect), count);
    Varnel::Base::ObjectPool* poolPtr = pool.get();
    menuEffectPools[effect] = std::move(pool);
    RunResources& registry = RunContext::Current().Resources();
    Varnel::JobQueue* queue = registry.JobQueue();
    if (!queue) {
        Varnel::Log::WriteError(this, "No asset registry to load the menu effect " + Enums::ToString(effect));
        return nullptr;
    }
    auto loader = registry.LoadBundleAssetAsync<engine::TemplateAsset>(AssetKeys::EffectTemplatePath(effect), ".prefab",
                                                                       0, 1, false);
    auto job = registry.PopulateObjectPool(std::move(loader), poolPtr, nullptr, static_cast<std::int16_t>(count),
                                           static_cast<std::int32_t>(effect));
    queue->AddToQueue(job, false);
    return job;
}

// The first two exits tell apart a pool that was not made and one whose template has not arrived.
EffectPlayer* MenuCharController::PlayMenuEffect(EffectTemplates type, glm::vec3 position) {
    auto found = menuEffectPools.find(type);
    if (found == menuEffectPools.end() || !found->second) {
        Varnel::Log::WriteError(this, "No object pool for effect " + Enums::ToString(type));
        return nullptr;
    }
    Varnel::Base::ObjectPool& pool = *found->second;
    if (!pool.TemplateSet) {
        Varnel::Log::WriteError(this, "Pool not populated yet " + Enums::ToString(type));
        return nullptr;
    }
    Varnel::Base::ObjectPool::ItemReference reference = pool.TakeItemReference(false);
    Varnel::Base::ObjectPool::ItemPtr item = reference.Item();
    engine::Transform* t = item ? item->GetTransform() : nullptr;
    EffectPlayer* effect = t ? t->gameObject()->GetComponent<EffectPlayer>() : nullptr;
    if (!effect) {
        Varnel::Log::WriteError(this, "The menu effect " + Enums::ToString(type) + " has no EffectPlayer");
        // An item without an EffectPlayer goes straight back, or each failed call would use up one
        // more of the pool's few items.
        if (item) item->ReturnToPool(true);
        return nullptr;
    }
    // Leaves the effect holding the reference to its own pool item. It is moved before it is
    // activated, so that it does not come alive at the place of its previous use.
    effect->MyPoolItem = reference;
    t->setPosition(position + effect->PositionOffset);
    t->gameObject()->SetActive(true);
    effect->Play(nullptr, nullptr, 0.0f);
    return effect;
}

// Reuses the player object if GameConstant already holds one, in which case the slots are left as
// they are; a newly made player also triggers the population. PopulateCharacters looks the player
// up through GameConstant::PlayerTransform rather than playerInstance_, so it depends on
// InstantiatePlayer having set that.
void MenuCharController::LoadMenuCharacter() {
    engine::Transform* player = GameConstant::PlayerTransform.Get();
    if (player) {
        playerInstance_ = player;
    } else {
        player = LevelManager::InstantiatePlayer(Enums::Character::None, AccessoryType::COUNT, true);
        playerInstance_ = player;
        if (player) PopulateCharacters();
    }
    if (!player) return;
    // Once the player has a parent, the local reset decides its final place; it also undoes the
    // zero scale that PopulateCharacters gave it.
    player->setPosition({0, 0, 0});
    ResetLocal(player);
}

// The caller passes the time in, so that one population judges its candidates by the same moment.
// Missing player data or tuning makes every character ineligible.
bool MenuCharController::IsEligible(Enums::Character character, std::int64_t now) {
    DataHandler* data = DataHandler::instance.Get();
    const GeneralConfigsAsset* tuning = RunContext::Current().Resources().GeneralConfigs();
    if (!data || !tuning) return false;
    if (character == data->SelectedCharacter() || !data->IsCharacterAvailable(character)) return false;
    const auto& values = tuning->characterUnlocks.unlockValues;
    // The unlock entries start with enum value 1, so value 3 reads element 2; value 0 gives -1 and
    // is refused.
    const int index = static_cast<int>(character) - 1;
    if (index < 0 || index >= static_cast<int>(values.size())) return false;
    // By position: the element's own characterType is not consulted.
    const GeneralConfigsAsset::CharacterUnlockValues& unlock = values[static_cast<std::size_t>(index)];
    // Applies whatever the unlock type: with RunsToGetIntoPool at 5, four completed missions are
    // too few and five are enough.
    if (data->GetCompletedMissionsCount() < unlock.RunsToGetIntoPool) return false;
    switch (unlock.UnlockType) {
        case Enums::UnlockType::Only_IAP:
            return false;
        case Enums::UnlockType::Coins_AfterTimedIAP:
        case Enums::UnlockType::OnlySingleRun_AfterTimedIAP: {
            // Without a save value there is no start time to count from, so the character stays
            // out; a stored 0 below likewise counts as a timer that has not started.
            if (unlock.GetIntoPoolTimerSaveValue == Varnel::UserDataHandling::IntValues::None) return false;
            const UserData* user = data->getUserData();
            const std::int64_t started = user ? user->getInt(unlock.GetIntoPoolTimerSaveValue) : 0;
            // The limit is exclusive: with 24 hours the difference must exceed 86400 seconds. The
            // product is formed in 64 bits, so a large hour count does not overflow an int.
            return started != 0 && now - started > static_cast<std::int64_t>(unlock.GetIntoPoolAfterHours) * 3600;
        }
        default:
            return true;
    }
}

// Lists the player's character first, hides it at scale 0 on slot 0, then fills the other slots
// and starts the entrance. ResetCharacters drops the list beforehand to get past the opening
// check.
void MenuCharController::PopulateCharacters() {
    if (charModels && !charModels->empty()) return;
    engine::Transform* player = GameConstant::PlayerTransform.Get();
    auto* playerController = player ? player->gameObject()->GetComponent<MainCharacterController>() : nullptr;
    engine::Transform* slot0 = SlotTransform(0);
    if (!playerController || !slot0) {
        Varnel::Log::WriteError(this, "PopulateCharacters without the player character or slot 0");
        return;
    }
    charModels = std::make_unique<std::vector<engine::Ref<MainCharacterController>>>();
    charModels->reserve(characterTeleportSlots.size());
    charModels->emplace_back(playerController);
    player->SetParent(slot0, true);
    player->setLocalScale({0, 0, 0});

    const std::int64_t now = Varnel::Tools::getSecondsSinceEpoch();
    std::vector<Enums::Character> eligible;
    for (Enums::Character c : kMenuCharacters)
        if (IsEligible(c, now)) eligible.push_back(c);
    if (eligible.empty()) return;

    // Marks picks by their index in `eligible`, so that one character takes at most one slot.
    std::vector<bool> placed(eligible.size(), false);
    int draws = kMaxDraws;
    // Each pass draws for the first free slot. With two eligible characters and four free slots,
    // two passes place them and the others draw repeats until 100 are used up. A character whose
    // copy fails stays marked and leaves its slot free for the next unplaced pick.
    for (int slot = GetFirstUnoccupiedSlotID(); slot >= 1 && draws > 0; slot = GetFirstUnoccupiedSlotID()) {
        --draws;
        const int pick = engine::Random::Range(0, static_cast<int>(eligible.size()));
        if (placed[static_cast<std::size_t>(pick)]) continue;
        placed[static_cast<std::size_t>(pick)] = true;
        PopulateCharacter(eligible[static_cast<std::size_t>(pick)], slot);
    }
    PlayEntranceAnims();
}

// Makes a copy of the character to stand on a slot: its controller is switched off, and scale 0
// and a hidden shadow keep it out of sight until EntranceAnimsHandler brings both back.
void MenuCharController::PopulateCharacter(Enums::Character character, int slot) {
    engine::Transform* copy = LevelManager::InstantiatePlayer(character, AccessoryType::COUNT, false);
    auto* controller = copy ? copy->gameObject()->GetComponent<MainCharacterController>() : nullptr;
    if (!controller) return;
    controller->setEnabled(false);
    // Parenting makes the slot count as occupied, and the local reset after it lands the copy on
    // the slot.
    copy->SetParent(SlotTransform(slot), false);
    ResetLocal(copy);
    copy->setLocalScale({0, 0, 0});
    // Marks the top of the hierarchy, not the copy itself, which by now is a child of the slot.
    engine::SceneObject::DontDestroyOnLoad(copy->root()->gameObject());
    if (engine::Transform* shadow = controller->Shadow.Get()) {
        shadow->setPosition(copy->position());
        shadow->gameObject()->SetActive(false);
    }
    // Only the player's character writes the view point.
    if (auto* viewPoint = copy->gameObject()->GetComponent<ViewPoint>()) viewPoint->setEnabled(false);
    charModels->emplace_back(controller);
}

// A slot is free when its transform has no child; one whose reference does not resolve is passed
// over instead of being offered.
int MenuCharController::GetFirstUnoccupiedSlotID() const {
    for (std::size_t i = 1; i < characterTeleportSlots.size(); ++i)
        if (const engine::Transform* slot = SlotTransform(static_cast<int>(i)); slot && slot->childCount() == 0)
            return static_cast<int>(i);
    return -1;
}

// False also for an index out of range or an unresolved slot, so a false answer does not mean that
// a character can be placed there.
bool MenuCharController::IsSlotOccupied(int slot) const {
    const engine::Transform* t = SlotTransform(slot);
    return t && t->childCount() > 0;
}

// The shared range check: callers may pass any index and get null for one that is out of range or
// has no animator.
engine::Transform* MenuCharController::SlotTransform(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(characterTeleportSlots.size())) return nullptr;
    engine::Animator* animator = characterTeleportSlots[static_cast<std::size_t>(slot)].Get();
    return animator ? animator->transform() : nullptr;
}

// Refused while a swap or another entrance runs, since both work on the same slots.
void MenuCharController::PlayEntranceAnims() {
    if (!AllowInput()) {
        Varnel::Log::WriteError(this, "Tried to start new EntranceAnims while animations already in progress");
        return;
    }
    entranceAnimsHandle = engine::StartRoutine(this, EntranceAnimsHandler());
}

// Shows the slots in order, a quarter of a second apart: with three characters the last one
// appears 0.5 s after the first. An empty slot is logged and skipped without a wait.
engine::Routine MenuCharController::EntranceAnimsHandler() {
    co_await nullptr;
    while (menuTemplateLoadHandle.IsValid()) co_await nullptr;
    for (std::size_t i = 0; i < characterTeleportSlots.size(); ++i) {
        engine::Animator* slot = characterTeleportSlots[i].Get();
        engine::Transform* character = slot ? slot->transform()->GetChild(0) : nullptr;
        if (!character) {
            Varnel::Log::WriteError(this, "EntranceAnimsHandler slot null or transform child out of bounds");
            continue;
        }
        slot->Play("char_select-teleport", 0, 0.5f);
        character->gameObject()->SetActive(true);
        // Brings back the scale that the population set to 0; the shadow hidden for the background
        // copies follows.
        character->setLocalScale({1, 1, 1});
        if (auto* controller = character->gameObject()->GetComponent<MainCharacterController>())
            if (engine::Transform* shadow = controller->Shadow.Get()) shadow->gameObject()->SetActive(true);
        PlayMenuEffect(EffectTemplates::Effect_Teleport_In, slot->transform()->position());
        // The sound belongs to slot 0, so it is heard once per entrance, not once per character.
        if (i == 0) PlaySound(AudioEffectClips::ChuangRu);
        co_await engine::WaitForSeconds(0.25f);
    }
    // Makes AllowInput true again; ending without this would block swaps and further entrances.
    entranceAnimsHandle.Reset();
}

// Checks what can be known at once; whether the two characters actually stand on slots is found
// out in the routine, after the load wait.
void MenuCharController::SwapPositions(Enums::Character char1, Enums::Character char2, bool startRunAfterSwap) {
    if (char1 == char2) {
        Varnel::Log::WriteError(this, "SwapPositions characters are same type " + Enums::ToString(char1));
        return;
    }
    if (!AllowInput()) {
        Varnel::Log::WriteError(this, "Tried to start new SwapPositions while animations already in progress");
        return;
    }
    swapPositionHandle = engine::StartRoutine(this, SwapPositionHandler(char1, char2, startRunAfterSwap));
}

engine::Routine MenuCharController::SwapPositionHandler(Enums::Character char1, Enums::Character char2,
                                                        bool startRunAfterSwap) {
    while (menuTemplateLoadHandle.IsValid()) co_await nullptr;
    if (startRunAfterSwap) {
        co_await nullptr;
        co_await engine::WaitForSeconds(0.5f);
    }
    if (!charModels || charModels->empty()) {
        Varnel::Log::WriteError(this, "charModels list was null during SwapPositionHandler");
        // The reset cancels this swap; the handle is cleared first so that it does not stop the
        // routine it is running in, and the swap ends here instead.
        swapPositionHandle.Reset();
        ResetCharacters();
        co_return;
    }
    // Looked up before the entries are exchanged; GetCharacterID has already logged a character
    // that is not in the list.
    const int i1 = GetCharacterID(char1);
    const int i2 = GetCharacterID(char2);
    // A character that stands on no slot cannot take part: the swap is refused as not valid.
    MainCharacterController* mc1 = i1 >= 0 ? (*charModels)[static_cast<std::size_t>(i1)].Get() : nullptr;
    MainCharacterController* mc2 = i2 >= 0 ? (*charModels)[static_cast<std::size_t>(i2)].Get() : nullptr;
    engine::Animator* a1 = nullptr;
    engine::Animator* a2 = nullptr;
    // Read while both still stand in their old places; each shadow is later given the height the
    // other one had.
    float shadowY1 = 0, shadowY2 = 0;
    if (mc1 && mc2) {
        if (mc1->Shadow) shadowY1 = mc1->Shadow->position().y;
        if (mc2->Shadow) shadowY2 = mc2->Shadow->position().y;
        // The list changes here, ahead of the visible exchange, so when element 0 takes part, a
        // fidget during the swap already goes to the character moving to the front.
        std::swap((*charModels)[static_cast<std::size_t>(i1)], (*charModels)[static_cast<std::size_t>(i2)]);
        // These animators are slots, not characters: a1 is the slot that char1 leaves and on which
        // char2 arrives. They are found through the characters' parents, so fetching them after
        // SwapChildren would return them the wrong way round.
        a1 = GetCharacterTeleporter(char1);
        a2 = GetCharacterTeleporter(char2);
    }
    // One condition gates each step, so a swap with a missing character or slot plays nothing and
    // exchanges nothing; the log line comes at the end.
    auto valid = [&] { return a1 && a2 && mc1 && mc2; };
    auto teleportOut = [&](engine::Animator* slot) {
        slot->SetTrigger("Play");
        PlayMenuEffect(EffectTemplates::Effect_Teleport_Out, slot->transform()->position());
        PlaySound(AudioEffectClips::ChuangChu);
    };
    auto teleportIn = [&](engine::Animator* slot) {
        engine::Transform* parent = slot->transform()->parent();
        PlayMenuEffect(EffectTemplates::Effect_Teleport_In, parent ? parent->position() : slot->transform()->position());
        PlaySound(AudioEffectClips::ChuangRu);
    };
    if (valid()) teleportOut(a1);
    co_await engine::WaitForSeconds(0.2f);
    if (valid()) teleportOut(a2);
    co_await engine::WaitForSeconds(0.35f);
    if (valid()) {
        auto setShadowY = [](MainCharacterController* mc, float y) {
            if (engine::Transform* shadow = mc->Shadow.Get()) {
                glm::vec3 p = shadow->position();
                p.y = y;
                shadow->setPosition(p);
            }
        };
        // The heights alone are traded here; each shadow keeps its x and z.
        setShadowY(mc1, shadowY2);
        setShadowY(mc2, shadowY1);
        GameUtil::SwapChildren(a1->transform(), a2->transform(), false);
        teleportIn(a1);
    }
    co_await engine::WaitForSeconds(0.2f);
    if (valid()) teleportIn(a2);
    co_await engine::WaitForSeconds(0.35f);
    if (!valid()) Varnel::Log::WriteError(this, "Null check failed during SwapPositionHandler");
    swapPositionHandle.Reset();
}

// The routines are cancelled first, since PlayEntranceAnims at the end of the population refuses
// to start while one of their handles is valid.
void MenuCharController::ResetCharacters() {
    CancelSwap();
    CancelEntranceAnims();
    if (charModels) {
        const engine::Transform* player = GameConstant::PlayerTransform.Get();
        // After a swap the player object can sit above index 0, so it is recognised by its
        // transform and spared. The destruction has to be immediate: PopulateCharacters runs in
        // this same call and takes a slot for free once it has no child left.
        for (std::size_t i = 1; i < charModels->size(); ++i) {
            MainCharacterController* model = (*charModels)[i].Get();
            if (model && model->transform() != player) engine::SceneObject::DestroyImmediate(model->gameObject());
        }
        charModels.reset();
    }
    engine::Log::Info("PopulateCharacters=========================");
    PopulateCharacters();
}

// Stops the routine where it waits; what the swap has done up to then stays done.
void MenuCharController::CancelSwap() {
    if (swapPositionHandle.IsValid()) engine::StopRoutine(this, swapPositionHandle);
    swapPositionHandle.Reset();
}

// Characters whose turn had not come yet stay at scale 0.
void MenuCharController::CancelEntranceAnims() {
    if (entranceAnimsHandle.IsValid()) engine::StopRoutine(this, entranceAnimsHandle);
    entranceAnimsHandle.Reset();
}

// With FidgetAnimTime at 10, the first fidget comes after 5 s, because the timer starts at 5, and
// later ones every 10 s or slightly more, as the overshoot is dropped. The timer restarts even
// when there was no one to animate.
void MenuCharController::Update() {
    m_AnimTimer += engine::Time::deltaTime();
    if (m_AnimTimer >= FidgetAnimTime) {
        TriggerFidget();
        m_AnimTimer = 0;
    }
}

// Leaves the timer alone, so a requested fidget does not postpone the timed one.
void MenuCharController::SetCharacterPlayerPlayFidget() { TriggerFidget(); }

// Before the first population, or with an unresolved reference, nothing happens. The cape is
// triggered separately from the body's animator.
void MenuCharController::TriggerFidget() {
    MainCharacterController* player = charModels && !charModels->empty() ? (*charModels)[0].Get() : nullptr;
    engine::Animator* animator = player ? player->MyAnimator.Get() : nullptr;
    if (!animator) return;
    animator->SetTrigger("Fidget");
    player->SetCapeTrigger("Fidget");
}

// Finds the slot through the hierarchy, because an index in charModels is not a slot number.
engine::Animator* MenuCharController::GetCharacterTeleporter(Enums::Character character) const {
    if (!charModels) return nullptr;
    for (const auto& ref : *charModels) {
        const MainCharacterController* model = ref.Get();
        if (!model || model->currentCharacter != character) continue;
        engine::Transform* parent = model->transform()->parent();
        if (!parent) continue;
        return parent->gameObject()->GetComponent<engine::Animator>();
    }
    return nullptr;
}

// Logs nothing when there is no match, unlike GetCharacterID and GetCharacter, so it suits a plain
// question. Element 0 is left out, as it is not in the background.
bool MenuCharController::CharacterInBackground(Enums::Character character) const {
    if (!charModels) return false;
    for (std::size_t i = 1; i < charModels->size(); ++i)
        if (const MainCharacterController* model = (*charModels)[i].Get(); model && model->currentCharacter == character)
            return true;
    return false;
}

// The result indexes charModels and holds until the next swap or reset.
int MenuCharController::GetCharacterID(Enums::Character character) const {
    if (charModels)
        for (std::size_t i = 0; i < charModels->size(); ++i)
            if (const MainCharacterController* model = (*charModels)[i].Get(); model && model->currentCharacter == character)
                return static_cast<int>(i);
    Varnel::Log::WriteError(this, "GetCharacterID character not found: " + Enums::ToString(character));
    return -1;
}

// Passes over references that no longer resolve; a character that is not found is logged as an
// error.
MainCharacterController* MenuCharController::GetCharacter(Enums::Character character) const {
    if (charModels)
        for (const auto& ref : *charModels)
            if (MainCharacterController* model = ref.Get(); model && model->currentCharacter == character) return model;
    Varnel::Log::WriteError(this, "GetCharacter character not found: " + Enums::ToString(character));
    return nullptr;
}

// Both routines draw from the pools, so they are stopped before the pools are cleared. While the
// application is quitting, none of this is done.
void MenuCharController::OnDestroy() {
    if (RunContext::Current().Host().Quitting()) return;
    CancelSwap();
    CancelEntranceAnims();
    for (auto& [type, pool] : menuEffectPools)
        if (pool) pool->Clear();
    menuEffectPools.clear();
}

}  // namespace Brivo
