// The game's side of the scene flow: the hooks of the application root's level and menu loading,
// the teleport of the menu characters into a run, and what the menu shows on arrival.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums/EffectTemplates.h"
#include "scenes/input/EventHandlerBase.h"
#include "core/config/GameConstant.h"
#include "app/loading/LoadingScreenBase.h"
#include "core/logging/Log.h"
#include "app/root/Main.h"
#include "app/resources/ResLoad.h"
#include "scenes/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "level/LevelManager.h"
#include "meta/panels/GamePanelMediator.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/IntValueFlag.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/data/Mission.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/UserData.h"
#include "runmodes/TutorialSystem.h"
#include "runner/MainCharacterController.h"
#include "scenes/cameras/CameraController.h"
#include "level/tools/GameUtil.h"
#include "level/world/CurveController.h"
#include "scenes/menu/MainMenuCamera.h"
#include "scenes/menu/MenuCharController.h"
#include "sdk/analytics/LevelEvent.h"

namespace Brivo {

namespace {

using Panel = SceneFlowPanels::Panel;
using Enums::GAMESTATE;

// A whole number as the menu-arrival argument is read: optional blanks around an optional sign
// and decimal digits, within 32 bits.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
    // The cast is needed because std::isspace is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    // The sign is taken off by hand because std::from_chars does not accept a leading plus.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Reached by an empty text, by blanks alone and by a lone sign; none of them is a number.
    if (text.empty()) return std::nullopt;
    // Held in 64 bits so that the lowest 32-bit value passes: the digits of -2147483648 alone are
    // one too large for 32 bits and fit only after the negation.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "11" gives 11, while "11a" stops at the letter and gives no
    // number.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// A character's shadow is reached through its controller and has to be moved, kept and destroyed
// separately. A null character, or one without the controller, gives null, so callers can pass on
// whatever they hold.
engine::Transform* ShadowOf(engine::Transform* character) {
    if (!character) return nullptr;
    auto* controller = character->gameObject()->GetComponent<MainCharacterController>();
    return controller ? controller->Shadow.Get() : nullptr;
}

void SurviveSceneLoads(engine::Transform* t) {
    if (t) engine::SceneObject::DontDestroyOnLoad(t->gameObject());
}

// Slot objects from index 1 on go under the menu base, which travels into the run.
void MoveExtraSlotsToZibBase(const std::vector<engine::Ref<engine::Animator>>& slots, engine::Transform* zibBase) {
    // Slot 0 is left out because the teleport start uses it for the player, who travels
    // separately.
    for (std::size_t i = 1; i < slots.size(); ++i) {
        engine::Animator* slot = slots[i].Get();
        if (!slot) continue;
        engine::Transform* slotTransform = slot->transform();
        slotTransform->SetParent(zibBase, true);
        // The slot animators switch to unscaled time, so they keep playing at their own pace
        // whatever the time scale is during the change of scenes.
        for (engine::Animator* animator : slot->gameObject()->GetComponentsInChildren<engine::Animator>(true))
            animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
        // The slot's first child is the character. Its shadow is put under the base as well, or it
        // would stay behind when the base leaves the menu.
        engine::Transform* character = slotTransform->GetChild(0);
        if (engine::Transform* shadow = ShadowOf(character)) shadow->SetParent(zibBase, true);
    }
}

}  // namespace

// Sites without a track of their own fall back to the general Game music, so a new site needs a
// case here only if it has its own track.
BackgroundMusic Main::GetBackgroundMusicBySite(Enums::Site site) {
    switch (site) {
        case Enums::Site::MiniScene_MiniTown: return BackgroundMusic::Game_MiniTown;
        case Enums::Site::MiniScene_SweetTown: return BackgroundMusic::Game_SweetTown;
        case Enums::Site::MiniScene_FossilMuseum: return BackgroundMusic::Game_FossiMuseum;
        case Enums::Site::MiniScene_YouLeYuan: return BackgroundMusic::Game_YouLeYuan;
        case Enums::Site::MiniScene_Plante: return BackgroundMusic::Game_Plante;
        default: return BackgroundMusic::Game;
    }
}

// Bit s of the mask allows the site whose value is s, and an empty mask allows the whole range.
// This relies on the sites from MiniTown to Plante having consecutive values below 32. With two
// sites allowed, index 0 or 1 is drawn. A mask without a site in the range gives MiniTown and
// draws nothing from the generator.
Enums::Site Main::GetRandomStartingSite(Enums::SiteFlags allowedSites) {
    const auto mask = static_cast<std::uint32_t>(allowedSites);
    std::vector<Enums::Site> candidates;
    for (int s = static_cast<int>(Enums::Site::MiniScene_MiniTown); s <= static_cast<int>(Enums::Site::MiniScene_Plante); ++s)
        if (mask == 0 || (mask & (1u << s)) != 0) candidates.push_back(static_cast<Enums::Site>(s));
    if (candidates.empty()) return Enums::Site::MiniScene_MiniTown;
    return candidates[static_cast<std::size_t>(RandomGenerator.RandomInt(0, static_cast<int>(candidates.size()) - 1))];
}

Enums::SiteFlags Main::UnlockedStartSites(Enums::SiteFlags allowedSites) {
    // A run opens in a site the player owns; the sites a mission names stand only when it names
    // none the player has unlocked.
    const DataHandler* data = DataHandler::instance.Get();
    // Without player data nothing can be called locked, so the sites stand as they were given.
    if (!data || !data->getUserData()) return allowedSites;
    const auto allowed = static_cast<std::uint32_t>(allowedSites);
    std::uint32_t unlocked = 0;
    for (int s = static_cast<int>(Enums::Site::MiniScene_MiniTown); s <= static_cast<int>(Enums::Site::MiniScene_Plante); ++s)
        if ((allowed == 0 || (allowed & (1u << s)) != 0) && data->IsSiteUnlocked(static_cast<Enums::Site>(s))) unlocked |= 1u << s;
    // If two sites are allowed and one is unlocked, that one alone is returned; if neither is,
    // both come back. The caller thus gets a usable mask even for a player who owns none of them.
    return unlocked != 0 ? static_cast<Enums::SiteFlags>(unlocked) : allowedSites;
}

// The stored flag says muted, hence the negation. Without user data the music stays off.
bool Main::IsMusicEnabled() const {
    const UserData* userData = UserDataInstance();
    return userData && !userData->getIntFlag(Varnel::UserDataHandling::IntValueFlag::MusicMuted);
}

void Main::PlayBackgroundMusic(BackgroundMusic music) {
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playBackgroundMusic(music, -1, ".wav", true);
}

engine::RoutineHandle Main::LevelLoading_Start() {
    flowPanels->Close(Panel::Main);
    flowPanels->Open(Panel::LevelLoading);
    RuntimeStatisticsData* stats = runtimeStatisticsDataValues;
    // Set before the routine below starts: that routine and MoveZibBaseToLoadingScreenObjects both
    // choose their steps by it.
    stats->levelStartType = LevelStartType::TeleportToTargetSite;
    auto allowedSites = Enums::SiteFlags::Any;
    // A mission narrows the choice only in mission mode and only when it names sites; otherwise
    // Any stays.
    if (stats->PlayMode == PLAYMODE::mission) {
        const Mission* mission = GameUtil::GetCurrentMission();
        if (mission && mission->SiteRestrictions != Enums::SiteFlags::None) allowedSites = mission->SiteRestrictions;
    }
    if (stats->levelStartType == LevelStartType::TeleportToTargetSite) {
        stats->levelStartingSite = GetRandomStartingSite(allowedSites);
        // A drawn site the player has not unlocked is drawn again among the unlocked ones (a
        // second draw, so that a seed that drew an unlocked site starts its run as before).
        const auto unlocked = static_cast<std::uint32_t>(UnlockedStartSites(allowedSites));
        // If site 3 was drawn while only 1 and 2 are unlocked, bit 3 is missing from the mask and
        // the second draw picks between 1 and 2.
        if ((unlocked & (1u << static_cast<int>(stats->levelStartingSite))) == 0)
            stats->levelStartingSite = GetRandomStartingSite(static_cast<Enums::SiteFlags>(unlocked));
    }
    // The root's LevelLoading waits for the returned handle, so the characters have left the menu
    // before the "LoadingScreen" scene is loaded.
    engine::Routine teleport = LevelLoading_StartRoutine(true);
    return engine::StartRoutine(this, std::move(teleport));
}

// Takes the menu characters out of the menu scene and into the run. With loadLevelAfterAnims true
// it runs ahead of the level load and hands the menu base over at the end; with false it first
// waits until a LevelManager exists. The controller can disappear during a wait, so it is held as
// a Ref and tested again before it is used.
engine::Routine Main::LevelLoading_StartRoutine(bool loadLevelAfterAnims) {
    MainMenuCamera* menu = MainMenuCamera::instance.Get();
    engine::Ref<MenuCharController> controller = menu ? menu->MenuCharacterController : engine::Ref<MenuCharController>();
    // Has to be called on the early way out as well as on the normal one, or the block on input
    // set by the start command would stay.
    auto liftInputBlock = [] {
        if (Varnel::Input::EventHandlerBase* events = Varnel::Input::EventHandlerBase::_instance.Get())
            events->inputPressDelay = 0;
    };
    if (!controller) {
        // Without the menu scene's characters there is nothing to teleport; the run starts as it is,
        // and the start command's block on input must still be lifted.
        Varnel::Log::WriteError("LevelLoading_StartRoutine: no menu character controller");
        liftInputBlock();
        co_return;
    }
    // A swap or entrance still under way would go on moving the same characters during the
    // teleport.
    controller->CancelSwap();
    controller->CancelEntranceAnims();
    // The controller must outlast a change of scene while this routine uses it. In return the
    // routine destroys it itself in its last line.
    engine::SceneObject::DontDestroyOnLoad(controller->gameObject());
    while (controller && controller->menuTemplateLoadHandle.IsValid()) co_await nullptr;
    if (!loadLevelAfterAnims)
        while (!LevelManager::Instance()) co_await nullptr;
    co_await nullptr;
    liftInputBlock();
    if (!controller) co_return;

    RuntimeStatisticsData* stats = runtimeStatisticsDataValues;
    // A reference into the controller, valid only while the controller lives: after a wait, test
    // the controller before reading the slots.
    const auto& slots = controller->characterTeleportSlots;
    // Looked up afresh after every wait: the menu scene may be gone by then.
    auto zibBase = [] {
        MainMenuCamera* menuNow = MainMenuCamera::instance.Get();
        return menuNow ? menuNow->ZibBase.Get() : nullptr;
    };
    // The shadow is kept separately from the player; keeping the player alone would lose it at the
    // next scene load.
    auto keepPlayerAcrossLoads = [] {
        engine::Transform* player = GameConstant::PlayerTransform.Get();
        SurviveSceneLoads(ShadowOf(player));
        SurviveSceneLoads(player);
    };
    switch (stats->levelStartType) {
        case LevelStartType::TeleportToTargetSite: {
            engine::Animator* slot0 = slots.empty() ? nullptr : slots[0].Get();
            if (slot0) {
                slot0->SetTrigger("Play");
                controller->PlayMenuEffect(EffectTemplates::Effect_Teleport_Out, slot0->transform()->position());
            }
            if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get())
                audio->playEffectClip(AudioEffectClips::ChuangChu, false);
            // As a child of slot 0 the player follows whatever the slot's "Play" animation does to
            // the slot.
            if (engine::Transform* player = GameConstant::PlayerTransform.Get(); player && slot0)
                player->SetParent(slot0->transform(), true);
            // Starting at -0.2 makes this a wait of 0.4 s in unscaled time. At 0.125 s a frame,
            // elapsed goes -0.075, 0.05, 0.175, 0.3, so it ends after four frames.
            for (float elapsed = -0.2f; elapsed < 0.2f;) {
                elapsed += engine::Time::unscaledDeltaTime();
                co_await nullptr;
            }
            if (!controller) co_return;
            MoveExtraSlotsToZibBase(controller->characterTeleportSlots, zibBase());
            // The player must leave slot 0 before the controller is destroyed at the end. It is
            // looked up again because the wait may have outlived it.
            if (engine::Transform* player = GameConstant::PlayerTransform.Get()) player->SetParent(nullptr, true);
            keepPlayerAcrossLoads();
            break;
        }
        // This start plays no slot animation and does not wait: the player is detached at once and
        // put at the origin, unturned and at normal size.
        case LevelStartType::RotateCameraAndRunToTargetSite:
            MoveExtraSlotsToZibBase(slots, zibBase());
            if (engine::Transform* player = GameConstant::PlayerTransform.Get()) {
                player->SetParent(nullptr, true);
                player->setLocalPosition({0, 0, 0});
                // glm::quat takes w first, so this is the identity rotation.
                player->setLocalRotation(glm::quat(1, 0, 0, 0));
                player->setLocalScale({1, 1, 1});
            }
            keepPlayerAcrossLoads();
            break;
        // An unknown start type is logged and the routine goes on, so the level still loads, but
        // the player is neither detached nor kept across the loads.
        default:
            Varnel::Log::WriteError("Unhandled levelStartType " + std::to_string(static_cast<int>(stats->levelStartType)));
            break;
    }
    // Another 0.2 s of unscaled time pass before the base leaves the menu, which is only needed
    // when the level load is still to come.
    if (loadLevelAfterAnims) {
        for (float elapsed = 0; elapsed < 0.2f;) {
            elapsed += engine::Time::unscaledDeltaTime();
            co_await nullptr;
        }
        MoveZibBaseToLoadingScreenObjects();
    }
    // Slot 0 and anything else still under the controller's object go with it; the extra slots
    // moved under the menu base stay.
    if (controller) engine::SceneObject::Destroy(controller->gameObject());
}

// Detaches the menu base from the menu scene and keeps it alive through the loads. From then on
// LoadingScreenObjects tracks it, and DestroyLoadingScreenObjects has to remove it, because no
// scene load will.
void Main::MoveZibBaseToLoadingScreenObjects() {
    MainMenuCamera* menu = MainMenuCamera::instance.Get();
    engine::Transform* zibBase = menu ? menu->ZibBase.Get() : nullptr;
    if (!zibBase) return;
    zibBase->SetParent(nullptr, true);
    StartingLevelGenZPos = menu->ZibBaseZDepth;
    engine::SceneObject::DontDestroyOnLoad(zibBase->gameObject());
    LoadingScreenObjects.emplace_back(zibBase);
    // Overrides the depth just taken from the menu: a teleport start uses -5 whatever
    // ZibBaseZDepth says, while other start types keep the menu's value.
    if (runtimeStatisticsDataValues->levelStartType == LevelStartType::TeleportToTargetSite) StartingLevelGenZPos = -5;
}

engine::RoutineHandle Main::LevelLoading_Done() {
    RuntimeStatisticsData* stats = runtimeStatisticsDataValues;
    // The music follows the site drawn in LevelLoading_Start, so this has to run after that hook.
    if (IsMusicEnabled()) PlayBackgroundMusic(GetBackgroundMusicBySite(stats->levelStartingSite));
    CurveController::SetEditorEditModeKeyword(false);
    // A run without a mission (free play) has no meter to prepare.
    if (Mission* mission = GameUtil::GetCurrentMission()) {
        mission->initMissionProgressOnLevelStart();
        LevelManager* level = LevelManager::Instance();
        if (EnergyController* energy = level ? level->energyController.Get() : nullptr) energy->InitMission(stats->MissionType);
    }
    GamePanelMediator::OpenData data;
    // Without user data the panel opens with the default MapId of OpenData.
    if (const UserData* userData = UserDataInstance())
        data.MapId = userData->getInt(Varnel::UserDataHandling::IntValues::SelectedMissionIndex);
    data.RoleId = 1001;
    flowPanels->Open(Panel::Game, data);
    // A failing analytics event is logged and must not stop the level load, which still has its
    // timing flags to set after this hook.
    try {
        Harlo::LevelEvent::Send(Harlo::LevelEvent::ConditionType::show);
    } catch (const std::exception& e) {
        Varnel::Log::WriteError(std::string("level show not sent: ") + e.what());
    }
    return {};
}

// The base version only starts the clearing routine. The seed and the lane cache are reset right
// here, without waiting for that routine to end.
void Main::ClearRunValues() {
    MainBase::ClearRunValues();
    LevelGenerationSeed = 0;
    if (ResLoad* registry = ResLoad::instance.Get()) registry->ClearLaneObjectCache();
}

// RunValueClearer calls this while runValueCleanOngoing is still set, so no scene is activated in
// between. The work must be complete on return, because the returned handle is not waited for.
engine::RoutineHandle Main::RunValueClearer_Done() {
    GameUtil::SlowMotionHandle.Reset();
    // The run's mission record started from its first stage; the menu and the next run see the best.
    if (DataHandler* data = DataHandler::instance.Get(); data && data->userData) data->RestoreMissionRecords();
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) {
        audio->BGMusicHandle.Reset();
        // A looping effect still loading would otherwise start in the menu with no handle left to stop it.
        if (audio->LoopingSoundLoadHandle.IsValid()) engine::StopRoutine(audio, audio->LoopingSoundLoadHandle);
        audio->LoopingSoundLoadHandle.Reset();
    }
    return {};
}

void Main::loadMenu(const std::string& arg, GAMESTATE overrideState) {
    // Tested here as well as in the base, because a refused call must not overwrite the override
    // and argument of the load already running.
    if (MenuLoadAlreadyRunning()) return;
    // MainMenu stands for "no override" and leaves an override set earlier in place; the argument
    // is replaced in either case.
    if (overrideState != GAMESTATE::MainMenu) OverrideGameStateOnMenuLoaded = overrideState;
    OverrideGameStateOnMenuLoadedArg = arg;
    // A level that is still being built is stopped first, or its routine would go on creating
    // objects while the run is cleared.
    if (LevelManager* level = LevelManager::Instance(); level && !level->InitializeRoutine.IsEmpty()) {
        engine::StopRoutine(level, level->InitializeRoutine);
        level->InitializeRoutine.Reset();
    }
    MainBase::loadMenu();
}

// On arrival "11" is read as a positive number, which opens the map panel. The number itself
// selects nothing further there.
void Main::loadMenuMissionCompleted() { loadMenu("11", GAMESTATE::MenuWithoutHome); }

void Main::DestroyCharacter() {
    engine::Transform* player = GameConstant::PlayerTransform.Get();
    if (!player) return;
    // The shadow goes first, because it can be found only through the player's controller.
    if (engine::Transform* shadow = ShadowOf(player)) engine::SceneObject::Destroy(shadow->gameObject());
    engine::SceneObject::Destroy(player->gameObject());
    // Later lookups, such as the one at the start of a teleport, then find no player instead of
    // one being destroyed.
    GameConstant::PlayerTransform.Reset();
}

void Main::DestroyLoadingScreenObjects() {
    // Last added goes first. Objects that are already gone give a null pointer and are skipped.
    for (auto it = LoadingScreenObjects.rbegin(); it != LoadingScreenObjects.rend(); ++it)
        if (engine::Transform* t = it->Get()) engine::SceneObject::Destroy(t->gameObject());
    LoadingScreenObjects.clear();
}

// The player and the menu base were kept across scene loads, so leaving the run does not remove
// them. They are destroyed here, before the "MainMenu" scene is loaded.
engine::RoutineHandle Main::MenuLoading_LoadingScreenActivated() {
    DestroyCharacter();
    DestroyLoadingScreenObjects();
    if (Varnel::LoadingScreenBase* screen = Varnel::LoadingScreenBase::_instance.Get();
        screen && screen->transparentLoadingScreenVisible)
        screen->SetTransparentLoadingScreenVisible(false, screen->loadingScreenReason);
    if (TutorialSystem* tutorials = TutorialSystem::Instance()) tutorials->CancelAllTutorials();
    return {};
}

engine::RoutineHandle Main::MenuLoading_Done() {
    if (DataHandler* data = DataHandler::instance.Get()) data->CheckMissionTimer();
    if (CameraController* cameras = CameraController::Instance()) cameras->EnableMenuCameras();
    if (IsMusicEnabled()) PlayBackgroundMusic(BackgroundMusic::Menu);
    // Settled before the override is applied, because the override may show the menu character or
    // start a run with it.
    SettleMenuCharacter();
    ApplyMenuArrivalOverride();
    // Cleared after use so that the next arrival is a plain one. This also holds when
    // ApplyMenuArrivalOverride returns early.
    OverrideGameStateOnMenuLoaded = GAMESTATE::MainMenu;
    OverrideGameStateOnMenuLoadedArg.clear();
    CurveController::Reset();
    return {};
}

void Main::SettleMenuCharacter() {
    DataHandler* data = DataHandler::instance.Get();
    const ResLoad* registry = ResLoad::instance.Get();
    // Without player data or character information the selection stays as it is.
    if (!data || !data->userData || !registry || !registry->characterInfoAsset) return;
    // The menu shows a copy character as the character it copies, without an accessory.
    const Enums::Character copied = registry->GetCharacterInfo(data->SelectedCharacter()).CopyValuesFrom;
    if (copied != Enums::Character::None) {
        data->SelectedCharacter(copied);
        data->TrySetCharacterEquippedAccessory(copied, AccessoryType::None);
    }
    // Asks for the selection again, as it may just have been changed to the copied character. A
    // selection that is still locked falls back to Yolvar.
    const bool unlocked = data->IsCharacterUnlocked(data->SelectedCharacter());
    Varnel::Log::WriteDebug("Main", std::string("selected character unlocked: ") + (unlocked ? "true" : "false"));
    if (!unlocked) data->SelectedCharacter(Enums::Character::Yolvar);
}

// Decides what the menu shows first. Cases that break go on to show the menu character at the end;
// cases that return skip that step, so a new case has to choose between the two on purpose.
void Main::ApplyMenuArrivalOverride() {
    auto showMenuCharacter = [] {
        if (MainMenuCamera* menu = MainMenuCamera::instance.Get()) menu->ShowMenuCharacter(true);
    };
    const std::string& arg = OverrideGameStateOnMenuLoadedArg;
    switch (OverrideGameStateOnMenuLoaded) {
        // A mission restart shows the character and opens no panel.
        case GAMESTATE::RestartMission:
            break;
        case GAMESTATE::MenuWithoutHome: {
            // With no argument this arrival opens no panel and does not show the character either.
            if (arg.empty()) return;
            const auto number = ParseWholeNumber(arg);
            // "11" opens the map, while "0", "-3" and "x" are logged as errors. The character is
            // shown in both cases.
            if (number && *number > 0)
                flowPanels->Open(Panel::Map);
            else
                Varnel::Log::WriteError("Invalid override argument on menu loaded. Arg was: '" + arg + "'");
            break;
        }
        // Goes straight into another run by sending the menu's start command. The state is
        // MainMenu and the character is shown before the command goes out, since the level start
        // needs both.
        case GAMESTATE::Game: {
            SetGameState(GAMESTATE::MainMenu);
            showMenuCharacter();
            if (Varnel::Input::EventHandlerBase* events = Varnel::Input::EventHandlerBase::_instance.Get())
                events->DefaultBehaviour(Varnel::Input::ID::Button_StartGame, arg, transform());
            return;
        }
        default:
            // The argument is only checked here: an unreadable one is logged, and the main panel
            // opens all the same.
            if (!arg.empty() && !ParseWholeNumber(arg))
                Varnel::Log::WriteError("Invalid override argument on menu loaded. Arg was: " + arg);
            flowPanels->Open(Panel::Main);
            flowPanels->Open(Panel::Toast);
            break;
    }
    showMenuCharacter();
}

}  // namespace Brivo
