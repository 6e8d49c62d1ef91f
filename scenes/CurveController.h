#pragma once
// The world-bending shader values, as far as the application root needs them: the static reset it
// calls every frame in scenes without a curve controller, and the editor keyword that the run
// switches off. The values themselves come with the curve controller's own step.
#include <optional>

#include "app/root/ComponentSingletonEx.h"

namespace Brivo {

class CurveController : public Varnel::ComponentSingletonEx<CurveController> {
public:
    static constexpr const char* kEditorEditModeKeyword = "EDITOR_EDIT_MODE";

    // Writes the reset values to the world-bending and fog shader globals and enables the editor
    // keyword.
    static void Reset() { SetEditorEditModeKeyword(true); }
    // Switches the global keyword only when the wanted state differs from the last one set.
    static void SetEditorEditModeKeyword(bool enabled);

private:
    static inline std::optional<bool> editorKeyword_;
};

}  // namespace Brivo
