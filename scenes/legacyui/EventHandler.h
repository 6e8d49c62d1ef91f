#pragma once
// The game's legacy command table: the handlers of the input ids the game serves, filled on the
// table's first frame before the framework's own (None and Button_Back). The handlers keep no state
// of their own: each acts on the current table (`instance`) and the application root, so the same
// functions serve every table a scene makes.
//
// Mission data may name one command to run when its level starts; only the commands a mission
// legitimately raises (the tutorial starters and the chase target) are accepted from there, any other id is refused with
// a message naming it, so content can never reach a purchase, a quit or a scene load.
#include <cstdint>
#include <optional>
#include <string>

#include "scenes/input/EventHandlerBase.h"
#include "engine/core/Ref.h"

namespace Brivo {

class EventHandler : public Varnel::Input::EventHandlerBase {
public:
    using ID = Varnel::Input::ID;

    static inline engine::Ref<EventHandler> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Binds the game's handlers; the framework's two follow in Start.
    void SetHandlers();

    // Whether mission data may name this command.
    static bool AllowedFromMissionData(ID id);
    // The level start's mission command: runs it at once on the current table when mission data may
    // name it; otherwise logs and does nothing. False when it did not run.
    static bool RunMissionEvent(std::int32_t id, engine::Transform* sender);

    // A signed 32-bit decimal number, the whole text; none otherwise.
    static std::optional<std::int32_t> ParseInt(const std::string& text);

    // Prepares the run statistics for the play mode in `arg` ("2": the selected mission), counts
    // the run and loads the level.
    static void Button_StartGame(const std::string& arg);
    // Ends a running run first; in the menu it only clears the objects carried from the last run.
    static void Button_Menu(const std::string& arg);
    static void Button_BackToMenu();
    static void Button_ToggleMusic();
    static void Button_ToggleEffects();
    static void Button_ToggleNotifications();
    static void Event_MainMenuCharacterClicked(const std::string& arg);
    static void Event_ClosePanel(const std::string& arg);
    static void Event_Open_MissionsArea();
    static void Event_FixMissionAsset();
    static void Button_TryToDoRepairs();
    static void Button_CloseApplication();
    // Makes sure the run has a tutorial system (65 and 66).
    static void Event_Mission_Tutorial();
    static void Event_Mission_StuntTutorial();
    // The level start of a chase mission: the mission's chase target joins the run. Its template is
    // named after the mission's number ("Mission_1" for the first) in the missions' template folder.
    static void Event_Mission_Chase();
    static std::string ChaseTemplatePath(std::int32_t missionIndex);
    // Buys, for coins, what the player lacks of one resource for the next town repair level.
    static void Button_BuyResources(const std::string& arg);
};

}  // namespace Brivo
