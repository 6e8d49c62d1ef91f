#pragma once
// The game's legacy command table: the handlers of the input ids the game serves, filled on the
// table's first frame before the framework's own. The start-game command blocks every later user
// event of the table (the teleport into the run lifts the block); the back-to-menu commands return
// to the menu through the application root.
#include <string>

#include "app/input/EventHandlerBase.h"
#include "engine/core/Ref.h"

namespace Brivo {

class EventHandler : public Varnel::Input::EventHandlerBase {
public:
    static inline engine::Ref<EventHandler> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetHandlers();

    // Prepares the run statistics for the play mode in `arg` ("2": the selected mission), counts
    // the run and loads the level.
    void Button_StartGame(const std::string& arg);
    // Ends a running run first; in the menu it only clears the objects carried from the last run.
    void Button_Menu(const std::string& arg);
    void Button_BackToMenu();
};

}  // namespace Brivo
