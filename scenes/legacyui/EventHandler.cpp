/*
 * Fills the input table with the game's handlers and lets mission data raise a small set of its
 * commands. One shared GameHandlers table is built on first use, and Start copies it into the
 * handlers of each EventHandler before the base adds its own. RunMissionEvent finds the current
 * table through the static instance, which Awake sets and OnDestroy clears. The handlers capture
 * no table, which is what makes sharing them possible.
 */
#include "scenes/legacyui/EventHandler.h"

#include <array>
#include <charconv>

#include "core/logging/Log.h"

namespace Brivo {

namespace {

using Varnel::Input::ID;
using DBehaviour = Varnel::Input::EventHandlerBase::DBehaviour;

// The commands a mission's start may raise: the tutorial starters and the chase target. Nothing a
// mission names may buy, quit or load a scene.
constexpr std::array kMissionCommands{ID::Event_Mission_Collectable_Tutorial, ID::Event_Mission_Letter_Tutorial,
                                      ID::Event_Mission_StuntTutorial, ID::Event_Mission_Chase};

// Bound so that the legacy buttons that still send them are accepted without a message.
constexpr std::array kAcceptedWithoutEffect{
    ID::Button_Settings, ID::Button_ClosePanel, ID::Event_ChangeCameraMore, ID::Button_ContinueRun_AdButton,
    ID::Button_ContinueRun_Close, ID::Button_SelectMission, ID::Button_MissionsMenu,
    ID::Event_MissionCompletePanelClicked, ID::Button_MissionPanelClose, ID::Button_MissionCompleted,
    ID::Button_RunClicked, ID::Event_SkipBriefingAppear, ID::Event_CharacterMenuSelectClicked,
    ID::Button_UpgradePowerUp, ID::Button_Chests, ID::Button_CloseJournal, ID::Button_FreeChest, ID::Button_BuyChest,
    ID::Button_OpenNowChest, ID::Button_UnlockCharacter, ID::Button_CloseCharacterUpgrade, ID::Button_SelectCharacter,
    ID::Button_ChangeJournalPage, ID::Button_ShowPauseMenu, ID::Button_ContinueRun, ID::Button_RateMeYes,
    ID::Button_RateMeNo, ID::Button_Popup_OK, ID::Button_Joural_MissionClicked, ID::Button_Journal_Show_MissionArea,
    ID::Button_ClosePopupClicked, ID::Button_RestartRunClicked, ID::Button_RestartRunCloseClicked,
    ID::Button_SiteUnlockInfo, ID::Button_SelectAccessory, ID::Button_OpenChestPanel, ID::Event_ComicIntroPanelClicked,
    ID::Button_ShowFreeMysteryChestPopup, ID::Button_OpenFreeMysteryChest, ID::Button_UnlockAccessory,
    ID::Button_AccessoryUnlockInfo, ID::Button_Unlock_Cape, ID::Button_Journal_SelectMission, ID::Button_Menu_FreeRun,
    ID::Button_Menu_Mission, ID::Button_UpgradeStunt, ID::Button_CharacterUnlockInfo,
    ID::Button_CharacterSelect_CloseButton, ID::Button_Character, ID::Button_ChangeCharacter, ID::Button_ViewStunt,
    ID::Button_OpenRuntimeBonus, ID::Button_GetForOneRun, ID::Button_PopupWatchAd, ID::Button_SpinWheelOfFortune,
    ID::Button_DoubleCoinsWithAd, ID::Button_DoubleEnergyWithAd, ID::Button_Shop_SpecialOfferClicked,
    ID::Button_Shop_FreeItemClicked, ID::Button_Shop_ShopItemClicked, ID::Button_RestorePurchases,
    ID::Button_OfferBuyClicked, ID::Button_ChangeLanguage, ID::Button_Tos, ID::Button_UserData, ID::Button_AgeGate_Play,
    ID::Button_AgeGate_Accept, ID::Button_AgeGate_Deny, ID::Button_SelectLanguage, ID::Button_MenuOffer,
    ID::Button_Offer_RestorePurchases, ID::Button_Offer_PrivacyPolicy, ID::Button_Offer_ToS, ID::Button_GiveUp,
};

// Commands whose argument is read as a number and not used further.
constexpr std::array kParseOnly{ID::Event_OpenPanel, ID::Event_ChangeStampCardVisibility, ID::Button_CancelDailyMission,
                                ID::Button_Panel_CloseButton_Clicked};

// The handler functions are made once and shared by every table.
struct GameHandlers {
    // Fits a function without parameters to the handler signature by dropping the id, argument and
    // transform.
    static DBehaviour Plain(void (*action)()) {
        return [action](ID, const std::string&, engine::Transform*) { action(); };
    }
    // As Plain, but passes the event's argument on.
    static DBehaviour WithArg(void (*action)(const std::string&)) {
        return [action](ID, const std::string& arg, engine::Transform*) { action(arg); };
    }

    std::array<DBehaviour, static_cast<std::size_t>(ID::LAST)> table{};

    // There is no range check: the id must lie below LAST, the size of the table.
    void Set(ID id, DBehaviour handler) { table[static_cast<std::size_t>(id)] = std::move(handler); }

    // The two loops at the end overwrite, so an id that is also in one of their lists would lose
    // the action set for it above.
    GameHandlers() {
        Set(ID::Button_Menu, WithArg(&EventHandler::Button_Menu));
        Set(ID::Button_StartGame, WithArg(&EventHandler::Button_StartGame));
        Set(ID::Button_ToggleMusic, Plain(&EventHandler::Button_ToggleMusic));
        Set(ID::Button_ToggleEffects, Plain(&EventHandler::Button_ToggleEffects));
        Set(ID::Button_BackToMenu, Plain(&EventHandler::Button_BackToMenu));
        Set(ID::Event_Open_MissionsArea, Plain(&EventHandler::Event_Open_MissionsArea));
        Set(ID::Event_FixMissionAsset, Plain(&EventHandler::Event_FixMissionAsset));
        Set(ID::Event_MainMenuCharacterClicked, WithArg(&EventHandler::Event_MainMenuCharacterClicked));
        Set(ID::Button_CloseApplication, Plain(&EventHandler::Button_CloseApplication));
        Set(ID::Event_ClosePanel, WithArg(&EventHandler::Event_ClosePanel));
        Set(ID::Button_TryToDoRepairs, Plain(&EventHandler::Button_TryToDoRepairs));
        Set(ID::Event_Mission_Collectable_Tutorial, Plain(&EventHandler::Event_Mission_Tutorial));
        Set(ID::Event_Mission_Letter_Tutorial, Plain(&EventHandler::Event_Mission_Tutorial));
        Set(ID::Button_BuyResources, WithArg(&EventHandler::Button_BuyResources));
        Set(ID::Event_Mission_StuntTutorial, Plain(&EventHandler::Event_Mission_StuntTutorial));
        Set(ID::Event_Mission_Chase, Plain(&EventHandler::Event_Mission_Chase));
        Set(ID::Button_ToggleNotifications, Plain(&EventHandler::Button_ToggleNotifications));
        // The parsed value is discarded, so text that is not a number changes nothing and is not
        // reported.
        for (ID id : kParseOnly)
            Set(id, [](ID, const std::string& arg, engine::Transform*) { (void)EventHandler::ParseInt(arg); });
        for (ID id : kAcceptedWithoutEffect) Set(id, [](ID, const std::string&, engine::Transform*) {});
    }
};

const GameHandlers& Handlers() {
    static const GameHandlers handlers;
    return handlers;
}

}  // namespace

void EventHandler::Awake() {
    // The base call empties the handler table and the queue, so it must come before any handler is
    // installed.
    EventHandlerBase::Awake();
    instance = this;
}

void EventHandler::OnDestroy() {
    // Another table may have awoken and taken over the reference before this one is destroyed;
    // that newer reference must stay.
    if (instance.Get() == this) instance.Reset();
}

void EventHandler::Start() {
    // The game's handlers go in first because SetHandlersBase has the last word on None and
    // Button_Back and logs an error if it finds either already set. Before Start the entries are
    // empty, and an event run then is only logged as having no handler.
    SetHandlers();
    SetHandlersBase();
}

void EventHandler::SetHandlers() {
    const auto& table = Handlers().table;
    if (handlers.size() < table.size()) handlers.resize(table.size());
    // Ids without a game handler are skipped, so a handler already installed for them is kept.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i]) handlers[i] = table[i];
}

bool EventHandler::AllowedFromMissionData(ID id) {
    for (ID allowed : kMissionCommands)
        if (allowed == id) return true;
    return false;
}

// Takes a raw number from mission data and runs it only if it is in range and in kMissionCommands.
// Button_CloseApplication, for example, has a handler here but is refused. The result is false
// when the command is refused or no table exists.
bool EventHandler::RunMissionEvent(std::int32_t id, engine::Transform* sender) {
    const auto command = static_cast<ID>(id);
    if (id < 0 || id >= kHandlerCount || !AllowedFromMissionData(command)) {
        // Only an id in range is turned into a name; for others the message carries the bare
        // number.
        const std::string name = id >= 0 && id < kHandlerCount ? " " + Enums::ToString(command) : std::string();
        Varnel::Log::WriteError("MissionEvent " + std::to_string(id) + name +
                                " is not a mission command; the mission data names it and it is ignored");
        return false;
    }
    EventHandler* table = instance.Get();
    if (!table) {
        Varnel::Log::WriteError("MissionEvent " + Enums::ToString(command) + " without a command table");
        return false;
    }
    // Runs at once with an empty argument, past the queue, the press delay and the input blockers.
    // It still counts towards the frame's limit for queued events. True means the command was
    // handed over, even if its entry turns out to be empty.
    table->DefaultBehaviour(command, "", sender);
    return true;
}

// Reads the whole text as a decimal number or gives nothing: "+5" is 5 and "-5" is -5, while
// "12a", " 5" and "3000000000" give nothing. Unlike the click listener's reader, it does not trim
// blanks and keeps a failure distinct from 0.
std::optional<std::int32_t> EventHandler::ParseInt(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // A leading '+' reads as a sign, as the legacy texts write it.
    if (last - first > 1 && *first == '+' && first[1] != '-') ++first;
    std::int32_t value = 0;
    // from_chars rejects a plus sign, which is why one is skipped above. In "+-5" it is left in
    // place, so the text fails here instead of reading as -5.
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace Brivo
