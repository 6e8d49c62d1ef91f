#pragma once
// The meta panels the scene flow opens and closes around its scene changes. The game's own goes
// through the UI manager; a test puts a recorder in its place (Main::flowPanels).
#include <any>
#include <cstdint>

namespace Brivo {

class SceneFlowPanels {
public:
    enum class Panel : std::uint8_t { Main, Map, LevelLoading, Game, Toast };

    virtual ~SceneFlowPanels() = default;
    // Without a UI manager (no meta start-up ran) nothing opens; a panel that fails to open is
    // logged and the flow goes on.
    virtual void Open(Panel panel, std::any data = {});
    virtual void Close(Panel panel);
};

}  // namespace Brivo
